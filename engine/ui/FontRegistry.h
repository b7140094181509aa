#pragma once
// The fonts a text can name, one registry per runtime (Runtime::Extension), and the global style sheet of named
// rich-text styles (<style="upgradePos">). The box font is always there under its name and is the default face.
// Main thread only.

#include "engine/ui/IFontFace.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace Ruvadi::Engine
{

class Runtime;

struct TextStyle
{
    std::string Opening; // rich text put before the styled text
    std::string Closing; // and after it
};

class FontRegistry
{
public:
    explicit FontRegistry(Runtime& runtime);

    void Register(std::string name, std::shared_ptr<const IFontFace> face);
    // The face of that name, or null.
    [[nodiscard]] const IFontFace* Find(std::string_view name) const;
    [[nodiscard]] const IFontFace& Default() const { return *m_default; }
    [[nodiscard]] const std::shared_ptr<const IFontFace>& DefaultShared() const { return m_default; }
    // The face of texts that name none (or an unknown one); null keeps the current default.
    void SetDefault(std::shared_ptr<const IFontFace> face);

    void SetStyle(std::string name, TextStyle style);
    [[nodiscard]] const TextStyle* FindStyle(std::string_view name) const;

private:
    std::shared_ptr<const IFontFace> m_default;
    std::map<std::string, std::shared_ptr<const IFontFace>, std::less<>> m_faces;
    std::map<std::string, TextStyle, std::less<>> m_styles;
};

} // namespace Ruvadi::Engine
