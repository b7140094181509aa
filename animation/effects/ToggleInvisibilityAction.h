#pragma once
// The animation-event action that switches a character's invisibility effect: every active renderer below the
// source (itself included) gets the authored invisibility animator controller with this action's in and out clips
// in place of the controller's own, and a GlimwarpVisibilityController with this action's texture, speed and rim;
// a controller that was already there is toggled (a new one toggles itself at its start). A shared template
// component: it keeps nothing per model. Main thread only.

#include "animation/events/IAnimEventAction.h"
#include "engine/Color.h"

#include <memory>
#include <string_view>

namespace Ruvadi::Engine
{
class AnimationClip;
class AnimatorController;
class Texture2D;
} // namespace Ruvadi::Engine

namespace Ruvadi::Animation::Effects
{

class ToggleInvisibilityAction final : public Events::IAnimEventAction
{
public:
    static constexpr std::string_view defaultInClipName = "PlayAnim_Invisibility_In";
    static constexpr std::string_view defaultOutClipName = "PlayAnim_Invisibility_Out";

    float _animationSpeed = 1.0f;
    Engine::Color rimTint = Engine::Color::White();
    float rimPower = 2.0f;
    std::shared_ptr<const Engine::AnimatorController> _animController;
    std::shared_ptr<const Engine::AnimationClip> _animationOverrideIn;
    std::shared_ptr<const Engine::AnimationClip> _animationOverrideOut;
    std::shared_ptr<const Engine::Texture2D> _texture;

    void OnEvent(Engine::Transform* src, Events::IAnimEventContextList* ctx, const Engine::FiredAnimationEvent* e,
                 Avatar::Mesh::AttachPoint defaultAttach) const override;

protected:
    [[nodiscard]] std::shared_ptr<Engine::Component> Clone() const override;
};

} // namespace Ruvadi::Animation::Effects
