#pragma once
// The dissolve transition of a prop: while enabled the global transition keyword is on and the prop's state
// machine plays its "in" or "out" state every frame; the materials under the prop that expose the dissolve texture
// get the chosen dissolve texture when the object is enabled. Disabling switches the keyword off for every material
// of the scene (it is global). Main thread only.

#include "engine/Component.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Engine
{
class Animator;
class Material;
class Texture2D;
} // namespace Ruvadi::Engine

namespace Ruvadi::Boot::Presentation
{

class PropVisibilityController final : public Engine::Component
{
public:
    static constexpr const char* kTransitionKeyword = "_TRANSITION_ON";
    static constexpr const char* kPropInState = "Base Layer.PropIn";
    static constexpr const char* kPropOutState = "Base Layer.PropOut";

    int textureToBeUsed = 0;
    std::vector<std::shared_ptr<const Engine::Texture2D>> dissolveTextures;
    bool materializeIn = false;
    std::string dissolveTexture = "_DissolveTex";

    [[nodiscard]] const std::vector<std::shared_ptr<Engine::Material>>& Materials() const { return mat; }

protected:
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    std::vector<std::shared_ptr<Engine::Material>> mat;
    std::int32_t propertyLocA = -1;
    Engine::Animator* anim = nullptr; // on this object
};

} // namespace Ruvadi::Boot::Presentation
