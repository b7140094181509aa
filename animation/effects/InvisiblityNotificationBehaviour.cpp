/*
 * Turns an animator state's enter, update and exit callbacks into at most one notification per
 * visit to the state. Type selects which callback may send it, and notificationSent, reset on
 * entry, blocks repeats until the state is entered again. Each callback first looks up the
 * controller and logs an error when the animator's object has none.
 */
#include "animation/effects/InvisiblityNotificationBehaviour.h"

#include "core/LogGroup.h"
#include "engine/GameObject.h"
#include "engine/tween/Animator.h"

namespace Ruvadi::Animation::Effects
{
namespace
{

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log =
        Core::LogGroup::Create("vfx.InvisibilityNotificationBehaviour", Core::LogLevel::Error);
    return s_log;
}

void LogMissing(const Engine::Animator& animator)
{
    Log().Error("Unable to send animator notification, could not find instance of [GlimwarpVisibilityControl] on "
                "object [{0}]",
                animator.Owner().Name());
}

} // namespace

void InvisiblityNotificationBehaviour::OnValidate()
{
    if (Type == AnimatorInvisibilityNotificationType::EnterState)
        normalizedTime = 0.0f;
    else if (Type == AnimatorInvisibilityNotificationType::ExitState)
        normalizedTime = 1.0f;
}

GlimwarpVisibilityController* InvisiblityNotificationBehaviour::GetInvisibilityControl(Engine::Animator& animator)
{
    // The cached controller is returned without looking at the animator argument, which relies on
    // each animator having its own behaviour instance. A failed search is repeated on the next
    // call, so a controller added later is still found.
    if (GlimwarpVisibilityController* cached = _animatorInvisibilityControl.Get())
        return cached;
    auto* found = animator.Owner().GetComponent<GlimwarpVisibilityController>();
    _animatorInvisibilityControl = Engine::MakeWeakRef(found);
    return found;
}

void InvisiblityNotificationBehaviour::OnStateEnter(Engine::Animator& animator, const Engine::AnimatorStateInfo& state)
{
    // Reset before the lookup, so the new visit starts fresh even when no controller is found on
    // entry.
    notificationSent = false;
    GlimwarpVisibilityController* controller = GetInvisibilityControl(animator);
    if (controller == nullptr)
    {
        LogMissing(animator);
        return;
    }
    if (Type == AnimatorInvisibilityNotificationType::EnterState)
        Notify(animator, state, *controller);
}

void InvisiblityNotificationBehaviour::OnStateUpdate(Engine::Animator& animator, const Engine::AnimatorStateInfo& state)
{
    GlimwarpVisibilityController* controller = GetInvisibilityControl(animator);
    if (controller == nullptr)
    {
        LogMissing(animator);
        return;
    }
    // Compares with >= because frames rarely land on the exact time: with a mark of 0.5 and
    // updates at 0.48 and 0.53, the second one sends. A state left before its mark sends nothing.
    if (Type == AnimatorInvisibilityNotificationType::NormalizedTime && !notificationSent &&
        state.NormalizedTime >= normalizedTime)
        Notify(animator, state, *controller);
}

void InvisiblityNotificationBehaviour::OnStateExit(Engine::Animator& animator, const Engine::AnimatorStateInfo& state)
{
    GlimwarpVisibilityController* controller = GetInvisibilityControl(animator);
    if (controller == nullptr)
    {
        LogMissing(animator);
        return;
    }
    if (Type == AnimatorInvisibilityNotificationType::ExitState && !notificationSent)
        Notify(animator, state, *controller);
}

void InvisiblityNotificationBehaviour::Notify(Engine::Animator& animator, const Engine::AnimatorStateInfo& state,
                                              GlimwarpVisibilityController& controller)
{
    // Marked before the call, so the flag is already set while the controller reacts.
    notificationSent = true;
    controller.SendNotification(AnimatorInvisibilityNotification{&animator, state});
}

} // namespace Ruvadi::Animation::Effects
