#pragma once
// A behaviour on states of the invisibility animator controllers: tells the object's GlimwarpVisibilityController
// that the animation is over, when its state is entered, left, or reaches a normalised time; once per entry of the
// state. Each animator gets its own instance (AnimatorController::StateBehaviours). Main thread only.
//
//     controller->StateBehaviours.push_back({"Out", [] {
//         return
//         std::make_shared<InvisiblityNotificationBehaviour>(AnimatorInvisibilityNotificationType::NormalizedTime,
//         0.5f);
//     }});

#include "animation/effects/GlimwarpVisibilityController.h"
#include "engine/WeakRef.h"
#include "engine/tween/IStateBehaviour.h"

#include <cstdint>

namespace Ruvadi::Animation::Effects
{

enum class AnimatorInvisibilityNotificationType : std::int32_t
{
    EnterState = 0,
    ExitState = 1,
    NormalizedTime = 2,
};

class InvisiblityNotificationBehaviour final : public Engine::IStateBehaviour
{
public:
    InvisiblityNotificationBehaviour() = default;
    InvisiblityNotificationBehaviour(AnimatorInvisibilityNotificationType type, float time)
        : Type(type), normalizedTime(time)
    {
    }

    AnimatorInvisibilityNotificationType Type = AnimatorInvisibilityNotificationType::EnterState;
    float normalizedTime = 0.0f;
    bool notificationSent = false;

    // What the authoring tools apply when the type changes: entry notifies at 0, exit at 1.
    void OnValidate();

    void OnStateEnter(Engine::Animator& animator, const Engine::AnimatorStateInfo& state) override;
    void OnStateUpdate(Engine::Animator& animator, const Engine::AnimatorStateInfo& state) override;
    void OnStateExit(Engine::Animator& animator, const Engine::AnimatorStateInfo& state) override;

    // The cached controller, or the one on the animator's object; null when there is none.
    [[nodiscard]] GlimwarpVisibilityController* GetInvisibilityControl(Engine::Animator& animator);

private:
    void Notify(Engine::Animator& animator, const Engine::AnimatorStateInfo& state,
                GlimwarpVisibilityController& controller);

    Engine::WeakRef<GlimwarpVisibilityController> _animatorInvisibilityControl;
};

} // namespace Ruvadi::Animation::Effects
