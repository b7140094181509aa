/*
 * Keeps faces and styles by name in maps that own them, and hands out plain pointers to what the
 * maps hold.
 */
#include "engine/ui/FontRegistry.h"

#include "engine/ui/BoxFont.h"

namespace Ruvadi::Engine
{

FontRegistry::FontRegistry(Runtime& /*runtime*/) : m_default(std::make_shared<BoxFont>())
{
    m_faces.emplace(BoxFont::kName, m_default);
}

// A null face is ignored. Reusing a name replaces its face in the map but leaves the default
// alone, even for the box font's name.
void FontRegistry::Register(std::string name, std::shared_ptr<const IFontFace> face)
{
    if (face != nullptr)
        m_faces[std::move(name)] = std::move(face);
}

const IFontFace* FontRegistry::Find(std::string_view name) const
{
    const auto found = m_faces.find(name);
    return found != m_faces.end() ? found->second.get() : nullptr;
}

void FontRegistry::SetDefault(std::shared_ptr<const IFontFace> face)
{
    if (face != nullptr)
        m_default = std::move(face);
}

void FontRegistry::SetStyle(std::string name, TextStyle style)
{
    m_styles[std::move(name)] = std::move(style);
}

const TextStyle* FontRegistry::FindStyle(std::string_view name) const
{
    const auto found = m_styles.find(name);
    return found != m_styles.end() ? &found->second : nullptr;
}

} // namespace Ruvadi::Engine
