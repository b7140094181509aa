/*
 * Runs two timelines side by side: seq1 carries the background drift and seq2 the entrance, which
 * alone reports the finish. Setup builds both, from Start or from a Play that finds seq2 inactive.
 * ResetGameObjects sets the visibility that the callbacks of seq2 later change, so it runs before
 * each playback.
 */
#include "ui/controls/tweens/MessageDetailSequence.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/tween/TweenLibrary.h"
#include "engine/tween/TweenShortcuts.h"
#include "ui/controls/tweens/SequenceTweens.h"

namespace Ruvadi::UI::Controls::Tweens
{

void MessageDetailSequence::Start()
{
    // A Play that came before Start has already built the timelines, and building again would kill
    // them in mid-run.
    if (!seq2.IsActive())
        (void)Setup();
}

// Marker positions are read here, so a marker moved later counts only after another Setup.
SequenceResult MessageDetailSequence::Setup()
{
    OnDestroy();
    Engine::TweenLibrary& tweens = SequenceTweens(*this);
    seq1 = tweens.CreateSequence().SetHeld();
    seq2 = tweens.CreateSequence().SetHeld();
    // The drift works in local space, so the marker's local position is applied as it stands under
    // the background's own parent; the name lines below use world positions.
    if (charBackground != nullptr && charBackgroundTarget != nullptr)
        seq1.Append(Engine::LocalMove(tweens, *charBackground, charBackgroundTarget->LocalPosition,
                                      Seconds(charBackgroundDuration)));

    seq2.AppendCallback(
        [this]
        {
            if (charNameTop != nullptr)
                charNameTop->Owner().SetActive(true);
        });
    // Everything inserted at 0 runs in parallel, so the longest tween sets the length: with the
    // defaults, the echo's 0.3 outlasts 0.25 and 0.2.
    if (charNameTop != nullptr && charNameTopTarget != nullptr)
        seq2.Insert(0.0, Engine::Move(tweens, *charNameTop, charNameTopTarget->Position(), Seconds(charNameDuration)));
    if (charNameBottom != nullptr && charNameBottomTarget != nullptr)
        seq2.Insert(0.0,
                    Engine::Move(tweens, *charNameBottom, charNameBottomTarget->Position(), Seconds(charNameDuration)));
    if (charPortrait != nullptr)
        seq2.Insert(0.0, Engine::Scale(tweens, *charPortrait, {1.0f, 1.0f, 1.0f}, Seconds(charPortraitDuration)));
    // The echo hides when its own tween ends, which may be before the entrance does;
    // ResetGameObjects shows it again.
    if (charEcho != nullptr)
        seq2.Insert(0.0, Engine::Scale(tweens, *charEcho, maxCharEchoScale, Seconds(charEchoDuration))
                             .OnComplete(
                                 [echo = &charEcho->Owner(), life = charEcho->Owner().LifeToken()]
                                 {
                                     if (!life.expired())
                                         echo->SetActive(false);
                                 }));
    seq2.AppendCallback(
        [this]
        {
            if (infoText != nullptr)
                infoText->SetActive(true);
        });
    // The stored callback is read when this fires, so one timeline can serve later Plays with
    // other callbacks.
    seq2.AppendCallback(
        [this]
        {
            if (_onSequenceFinished)
                _onSequenceFinished();
        });
    return SequenceResult::Ok();
}

void MessageDetailSequence::ResetGameObjects()
{
    if (charNameTop != nullptr)
        charNameTop->Owner().SetActive(false);
    if (charEcho != nullptr)
        charEcho->Owner().SetActive(true);
    if (infoText != nullptr)
        infoText->SetActive(false);
}

SequenceResult MessageDetailSequence::Play(SequenceFinished onSequenceFinished)
{
    _onSequenceFinished = std::move(onSequenceFinished);
    if (!seq2.IsActive())
        (void)Setup();
    // The name must be hidden before seq2 starts, since the first callback of seq2 shows it.
    ResetGameObjects();
    seq1.Play();
    seq2.Play();
    return SequenceResult::Ok();
}

SequenceResult MessageDetailSequence::Stop()
{
    if (seq1.IsActive())
        seq1.Complete();
    // Passing true lets the callbacks run, so the info text appears and the finish is reported.
    if (seq2.IsActive())
        seq2.Complete(true);
    return SequenceResult::Ok();
}

SequenceResult MessageDetailSequence::Reset()
{
    ResetGameObjects();
    if (seq1.IsActive())
        seq1.Rewind();
    if (seq2.IsActive())
        seq2.Rewind();
    return SequenceResult::Ok();
}

// Also called by Setup, to drop the old pair before new handles are stored.
void MessageDetailSequence::OnDestroy()
{
    KillSequence(seq1);
    KillSequence(seq2);
}

} // namespace Ruvadi::UI::Controls::Tweens
