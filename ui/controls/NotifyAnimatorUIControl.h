#pragma once
// A behaviour on an animator state that sends one named notification per visit of the state through the
// AnimatorUIControl on the animator's object: when the state is entered, when it reaches a point of its playback,
// or when it is left; a visit that ends before its point sends at the exit. Added to a state with
// Animator::AddBehaviour; the animator calls it on the main thread.
//
//     auto notifier = std::make_shared<NotifyAnimatorUIControl>(
//         "panel-half", AnimatorUIControlNotificationType::NormalizedTime, 0.5f);
//     animator.AddBehaviour(shownState, notifier);

#include "engine/WeakRef.h"
#include "engine/tween/IStateBehaviour.h"

#include <cstdint>
#include <string>

namespace Ruvadi::UI::Controls
{

class AnimatorUIControl;

enum class AnimatorUIControlNotificationType : std::int32_t
{
    EnterState = 0,
    ExitState = 1,
    NormalizedTime = 2,
};

class NotifyAnimatorUIControl final : public Engine::IStateBehaviour
{
public:
    NotifyAnimatorUIControl() = default;
    NotifyAnimatorUIControl(std::string id, AnimatorUIControlNotificationType type, float point = 0.0f);

    // The settings check: EnterState puts the point at 0, ExitState at 1; NormalizedTime keeps it.
    void OnValidate();

    // Whether a control is known, looking it up on the animator's object the first time.
    bool HasUIControl(Engine::Animator& animator);

    void OnStateEnter(Engine::Animator& animator, const Engine::AnimatorStateInfo& state) override;
    void OnStateUpdate(Engine::Animator& animator, const Engine::AnimatorStateInfo& state) override;
    void OnStateExit(Engine::Animator& animator, const Engine::AnimatorStateInfo& state) override;

    std::string _id;
    AnimatorUIControlNotificationType Type = AnimatorUIControlNotificationType::EnterState;
    float normalizedTime = 0.0f;
    [[nodiscard]] bool NotificationSent() const { return notificationSent; }

private:
    void Send(Engine::Animator& animator, const Engine::AnimatorStateInfo& state);
    void ReportMissing(const Engine::Animator& animator) const;

    bool notificationSent = false;
    Engine::WeakRef<AnimatorUIControl> _animatorUIControl;
};

} // namespace Ruvadi::UI::Controls
