#pragma once
// What the dissolve controllers and the UI material drivers share: the material instances of every renderer on an
// object and below it that expose at least one of a set of properties, the material the first UI graphic on an
// object or below it renders with, and the built-in dissolve texture by name. Main thread only.

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string_view>
#include <vector>

namespace Ruvadi::Engine
{
class GameObject;
class Material;
class Runtime;
class Texture2D;
} // namespace Ruvadi::Engine

namespace Ruvadi::Boot::Presentation
{

class DissolveMaterials
{
public:
    // The renderers' own instances (made on this call where needed) that have any of the property ids.
    [[nodiscard]] static std::vector<std::shared_ptr<Engine::Material>>
    WithAnyProperty(Engine::GameObject& object, std::initializer_list<std::int32_t> propertyIds);
    // The material of the first UI graphic on the object or below it (active ones); none without one.
    [[nodiscard]] static std::shared_ptr<Engine::Material> OfFirstGraphic(Engine::GameObject& object);
    // A texture built into the application (a texture asset among the runtime's resources); none when missing.
    [[nodiscard]] static std::shared_ptr<const Engine::Texture2D> BuiltInTexture(Engine::Runtime& runtime,
                                                                                 std::string_view name);
};

} // namespace Ruvadi::Boot::Presentation
