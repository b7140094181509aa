#pragma once
// A material as data: named colour and float properties ("_Color" is the main colour), a main texture, and how a
// mesh renderer draws with it (transparent or opaque, back faces culled or not). Tweens and presentation code set the
// properties; the headless renderer draws meshes unlit with the main colour and texture. Main thread only.

#include "engine/Color.h"
#include "engine/LiveCount.h"
#include "engine/Object.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace Ruvadi::Engine
{

class Texture2D;

class Material final : public Object, public LiveCount<Material>
{
public:
    static constexpr std::string_view kMainColor = "_Color";

    explicit Material(std::string name) : m_name(std::move(name)) {}

    [[nodiscard]] const std::string& Name() const override { return m_name; }

    // An unset property reads as white (colours) or 0 (floats), as an unset shader property does.
    [[nodiscard]] Color GetColor(std::string_view property = kMainColor) const
    {
        const auto found = m_colors.find(property);
        return found != m_colors.end() ? found->second : Color::White();
    }
    void SetColor(std::string_view property, Color color) { m_colors.insert_or_assign(std::string(property), color); }
    [[nodiscard]] float GetFloat(std::string_view property) const
    {
        const auto found = m_floats.find(property);
        return found != m_floats.end() ? found->second : 0.0f;
    }
    void SetFloat(std::string_view property, float value) { m_floats.insert_or_assign(std::string(property), value); }

    // The main texture (none: plain white), shared with whoever loaded it.
    [[nodiscard]] Texture2D* MainTexture() const { return m_mainTexture.get(); }
    void SetMainTexture(std::shared_ptr<Texture2D> texture) { m_mainTexture = std::move(texture); }

    // Transparent: blended over what is drawn, after every opaque mesh, farthest first, without writing depth.
    bool Transparent = false;
    // Triangles that wind counter-clockwise as the camera sees them are not drawn.
    bool CullBackFaces = true;

private:
    std::string m_name;
    std::map<std::string, Color, std::less<>> m_colors;
    std::map<std::string, float, std::less<>> m_floats;
    std::shared_ptr<Texture2D> m_mainTexture;
};

} // namespace Ruvadi::Engine
