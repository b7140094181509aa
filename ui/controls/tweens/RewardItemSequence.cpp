/*
 * Shows a reward item after a delay by setting a bool on its animator, and reports back once
 * OnShowComplete is called. The delayed call and the callback belong to the current play: a new
 * Play replaces both, and the replaced callback is never called.
 */
#include "ui/controls/tweens/RewardItemSequence.h"

#include "engine/tween/Animator.h"
#include "engine/tween/TweenLibrary.h"
#include "platform/debugging/Log.h"
#include "ui/controls/tweens/SequenceTweens.h"

namespace Ruvadi::UI::Controls::Tweens
{

RewardItemSequence::RewardItemSequence() : visibilityHash(Engine::Animator::StringToHash("Visibility")) {}

void RewardItemSequence::LogRefusedPlay()
{
    Corvane::Platform::Debugging::Log::Error(kRefusedPlay);
}

void RewardItemSequence::Play(SequenceFinished onSequenceFinished)
{
    if (IsDestroyed())
    {
        LogRefusedPlay();
        return;
    }
    _onSequenceFinished = std::move(onSequenceFinished);
    // A replay starts the wait again from zero.
    KillSequence(m_routine);
    m_routine = SequenceTweens(*this).DelayedCall(Seconds(interval), [this] { SetVisibility(true); });
}

void RewardItemSequence::OnShowComplete()
{
    // The callback may reset or replay this item: take it first.
    auto finished = std::move(_onSequenceFinished);
    // A moved-from callback may still hold its target, so it is emptied explicitly.
    _onSequenceFinished = nullptr;
    if (finished)
        finished();
    SetVisibility(true);
}

void RewardItemSequence::ResetSequence()
{
    KillSequence(m_routine);
    _onSequenceFinished = nullptr;
    SetVisibility(false);
}

void RewardItemSequence::SetVisibility(bool visible)
{
    // A reset also runs from OnDestroy, when the animator may already be gone.
    if (rewardItemAnimator != nullptr && !rewardItemAnimator->IsDestroyed())
        rewardItemAnimator->SetBool(visibilityHash, visible);
}

} // namespace Ruvadi::UI::Controls::Tweens
