#pragma once
// The dissolve transition of a character: a marker object's local position drives the dissolve of every material
// under the character that exposes the dissolve properties. The marker's height also switches the global
// transition keyword (on while it is not 0) and sets the grey level of the dissolve edge: the height over one world
// unit, clamped to [0, 1], so the edge is fully lit once the marker is a unit up. Materials are gathered when the
// object is enabled; later ones are not touched. Main thread only.

#include "engine/Component.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Engine
{
class Material;
class Transform;
} // namespace Ruvadi::Engine

namespace Ruvadi::Boot::Presentation
{

class CharVisibilityController final : public Engine::Component
{
public:
    static constexpr const char* kTransitionKeyword = "_TRANSITION_ON";
    static constexpr const char* kDissolveTextureResource = "VFX_T_Dissolve_Character";
    // World units of marker height at which the grey level reaches 1.
    static constexpr float kGreyScale = 1.0f;

    // The marker; borrowed from the character's own hierarchy, which outlives the controller.
    Engine::Transform* objectPosition = nullptr;
    std::string objectPos = "_ObjPos";
    std::string emissionColorProperty = "_DissolveEmission";
    std::string emissionColorRadius = "_Radius";
    std::string materialScrollProperty = "_DissolveTex";
    std::string materialScrollSpeed = "_ScrollSpeed";
    std::string dissolveTexture = "_DissolveTex";
    float scrollSpeed = 0.5f;

    [[nodiscard]] const std::vector<std::shared_ptr<Engine::Material>>& Materials() const { return mat; }

protected:
    void OnEnable() override;
    void Update() override;

private:
    std::vector<std::shared_ptr<Engine::Material>> mat;
    std::int32_t propertyLocA = -1; // objectPos
    std::int32_t propertyLocB = -1; // emissionColorProperty
    std::int32_t propertyLocC = -1; // materialScrollSpeed
    std::int32_t propertyLocD = -1; // emissionColorRadius (resolved; the script never writes it)
    std::int32_t propertyLocE = -1; // dissolveTexture
};

} // namespace Ruvadi::Boot::Presentation
