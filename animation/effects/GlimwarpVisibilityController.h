#pragma once
// The invisibility effect on one renderer of a character: at start it prepares the renderer's own materials (the
// dissolve texture, rim colour and rim power of the dissolve shaders, the material keyword "_TRANSITION_ON") and
// toggles the effect's visible state, which drives the boolean "Visibility" of the authored animator controller
// the invisibility action gave the object. When the controller's animation is over, a notification behaviour on
// one of its states (InvisiblityNotificationBehaviour) tells it, and the controller removes the animator (with its
// override clips) and itself. The stand-in engine steps only the animators handed to a driver, so the controller
// steps the animator of its own object each frame, on game time at the animator's speed. Main thread only.
//
//     auto& controller = renderer.Owner().AddComponent<GlimwarpVisibilityController>();
//     controller.dissolveTextures = {texture};   // Start: materials prepared, first toggle (turning invisible)

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/WeakRef.h"
#include "engine/tween/IStateBehaviour.h"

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

namespace Ruvadi::Animation::Effects
{

// What a notification behaviour hands the controller: the animator and the state that sent it.
struct AnimatorInvisibilityNotification
{
    Engine::Animator* Animator = nullptr;
    Engine::AnimatorStateInfo StateInfo;
};

class GlimwarpVisibilityController final : public Engine::Component
{
public:
    static constexpr std::string_view VISIBILITY_PARAM = "Visibility";
    // The animator's hash of VISIBILITY_PARAM, taken once.
    static const int _visibleHash;
    static constexpr std::string_view kTransitionKeyword = "_TRANSITION_ON";

    // Authored values (the invisibility action sets dissolveTextures, animationSpeed, rimTint and rimPower on the
    // controllers it adds). alphaValue, rimStrength, transitionRimTint and transitionRimPower are carried for the
    // content and applied by no step.
    std::int32_t textureToBeUsed = 0;
    std::vector<std::shared_ptr<const Engine::Texture2D>> dissolveTextures;
    float alphaValue = 0.25f;
    Engine::Color rimTint = Engine::Color::White();
    float rimStrength = 1.5f;
    float rimPower = 2.0f;
    float animationSpeed = 1.0f;
    // The effect's visible state.
    bool materializeIn = true;
    Engine::Color transitionRimTint = Engine::Color::White();
    float transitionRimPower = 1.0f;
    std::string dissolveTexture = "_DissolveTex";
    std::string transitionRimColor = "_TransitionRimColor";
    std::string _TransitionRimPower = "_TransitionRimPower";

    // The animator on the same object (cached), the property ids, the materials, the keyword on; at start.
    void InitializeController();
    // Flips the visible state and hands it to the animator's "Visibility" at the effect's speed.
    void ToggleVisibility();
    // Flips the visible state only.
    void Toggle() { materializeIn = !materializeIn; }
    // The animation is over: the keyword goes off and the animator, its override and this controller go.
    void SendNotification(const AnimatorInvisibilityNotification& notification);

    // The renderer's own material instances it works on, in order.
    [[nodiscard]] const std::vector<std::shared_ptr<Engine::Material>>& Materials() const { return mat; }
    [[nodiscard]] Engine::Animator* GetAnimator() const;

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;
    [[nodiscard]] std::shared_ptr<Engine::Component> Clone() const override;

private:
    void GatherMaterials();
    void TransitionOn();
    void TransitionOff();
    void Cleanup();

    std::vector<std::shared_ptr<Engine::Material>> mat;
    std::int32_t propertyLocA = -1;
    std::int32_t propertyLocB = -1;
    std::int32_t propertyLocC = -1;
    Engine::WeakRef<Engine::Animator> anim;
    bool m_cleanedUp = false;
};

} // namespace Ruvadi::Animation::Effects
