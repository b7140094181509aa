/*
 * Sends one notification per visit of an animator state, at the moment its type selects. Entering
 * clears the sent flag, each callback checks whether its moment has come, and Send sets the flag
 * and passes the id and state to the control on the animator's object. A callback that finds no
 * such control logs an error and sends nothing.
 */
#include "ui/controls/NotifyAnimatorUIControl.h"

#include "engine/EngineLog.h"
#include "engine/GameObject.h"
#include "engine/tween/Animator.h"
#include "ui/controls/AnimatorUIControl.h"
#include "ui/framework/elements/AnimatorElement.h"

#include <utility>

namespace Ruvadi::UI::Controls
{

NotifyAnimatorUIControl::NotifyAnimatorUIControl(std::string id, AnimatorUIControlNotificationType type, float point)
    : _id(std::move(id)), Type(type), normalizedTime(point)
{
    OnValidate();
}

void NotifyAnimatorUIControl::OnValidate()
{
    // The fields are public, so a Type changed after construction needs another call here for the
    // point to follow.
    if (Type == AnimatorUIControlNotificationType::EnterState)
        normalizedTime = 0.0f;
    else if (Type == AnimatorUIControlNotificationType::ExitState)
        normalizedTime = 1.0f;
}

bool NotifyAnimatorUIControl::HasUIControl(Engine::Animator& animator)
{
    // A failed lookup is not remembered: each callback tries again, so a control added later, or
    // in place of one that has gone, is found.
    if (_animatorUIControl.Get() == nullptr)
        _animatorUIControl = Engine::MakeWeakRef(animator.Owner().GetComponent<AnimatorUIControl>());
    return _animatorUIControl.Get() != nullptr;
}

void NotifyAnimatorUIControl::ReportMissing(const Engine::Animator& animator) const
{
    Engine::EngineLog::Write(Engine::LogType::Error,
                             "Unable to send animator notification, could not find instance of [AnimatorUIControl] "
                             "on object [" +
                                 animator.Owner().Name() + "]");
}

void NotifyAnimatorUIControl::Send(Engine::Animator& animator, const Engine::AnimatorStateInfo& state)
{
    // Set before the call, so a callback that leads back here during it finds the visit already
    // reported.
    notificationSent = true;
    if (AnimatorUIControl* control = _animatorUIControl.Get())
        control->SendNotification(Framework::AnimatorUIControlNotification(_id, Engine::MakeWeakRef(&animator), state));
}

void NotifyAnimatorUIControl::OnStateEnter(Engine::Animator& animator, const Engine::AnimatorStateInfo& state)
{
    // Cleared before the lookup, so a visit that finds no control on entry can still send at its
    // exit.
    notificationSent = false;
    if (!HasUIControl(animator))
    {
        ReportMissing(animator);
        return;
    }
    if (Type == AnimatorUIControlNotificationType::EnterState && !notificationSent)
        Send(animator, state);
}

void NotifyAnimatorUIControl::OnStateUpdate(Engine::Animator& animator, const Engine::AnimatorStateInfo& state)
{
    if (!HasUIControl(animator))
    {
        ReportMissing(animator);
        return;
    }
    // Playback moves in steps and may jump over the point: with 0.5, updates at 0.48 and 0.53 send
    // at 0.53, and the flag blocks the later ones.
    if (Type == AnimatorUIControlNotificationType::NormalizedTime && !notificationSent &&
        state.NormalizedTime >= normalizedTime)
        Send(animator, state);
}

void NotifyAnimatorUIControl::OnStateExit(Engine::Animator& animator, const Engine::AnimatorStateInfo& state)
{
    if (!HasUIControl(animator))
    {
        ReportMissing(animator);
        return;
    }
    // The type is not asked: besides ExitState, this serves a NormalizedTime visit left at 0.3
    // with its point at 0.5.
    if (!notificationSent)
        Send(animator, state);
}

} // namespace Ruvadi::UI::Controls
