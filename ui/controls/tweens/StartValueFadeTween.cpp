/*
 * Builds a one-shot alpha fade as a paused timeline: wait, fade, finish callback. Setup reads the
 * public settings, so contextual data has to be applied before it, and Play then stores the
 * callback and starts the timeline. Derived classes supply the target through SetAlpha and
 * MakeFade.
 */
#include "ui/controls/tweens/StartValueFadeTween.h"

#include "engine/tween/TweenLibrary.h"
#include "ui/controls/tweens/SequenceTweens.h"

namespace Ruvadi::UI::Controls::Tweens
{

SequenceResult StartValueFadeTween::Setup()
{
    _seq = SequenceTweens(*this).CreateSequence().SetHeld();
    const float start = fadeIn ? fadeInStartValue : fadeOutStartValue;
    // SetAlpha doubles as the check for a target: MakeFade is reached only after it has succeeded.
    if (!SetAlpha(start))
        return SequenceResult::Ok();
    _seq.PrependInterval(Seconds(waitBeforeFade));
    _seq.Append(MakeFade(fadeIn ? fadeInAmount : fadeOutAmount, Seconds(fadeDuration)));
    // The callback member is read when this step runs, which lets Play set it after the timeline
    // was built.
    _seq.AppendCallback(
        [this]
        {
            if (_onSequenceFinished)
                _onSequenceFinished();
        });
    _seq.Pause();
    return SequenceResult::Ok();
}

SequenceResult StartValueFadeTween::SetContextualData(const ContextualData& contextualData)
{
    // Every value is read before any is kept, so a value of another type changes nothing.
    bool in = fadeIn;
    // The locals start from the current settings, so a read that leaves its variable untouched
    // keeps that setting.
    float duration = fadeDuration;
    float wait = waitBeforeFade;
    for (auto read : {ReadContextualValue(contextualData, ContextKeys::FADE_IN_KEY, in),
                      ReadContextualValue(contextualData, ContextKeys::FADE_DURATION_KEY, duration),
                      ReadContextualValue(contextualData, ContextKeys::WAIT_BEFORE_FADE_KEY, wait)})
    {
        if (!read)
            return read;
    }
    fadeIn = in;
    fadeDuration = duration;
    waitBeforeFade = wait;
    return SequenceResult::Ok();
}

SequenceResult StartValueFadeTween::Play(SequenceFinished onSequenceFinished)
{
    _onSequenceFinished = std::move(onSequenceFinished);
    _seq.Play();
    return SequenceResult::Ok();
}

SequenceResult StartValueFadeTween::Reset()
{
    _seq.Kill();
    return SequenceResult::Ok();
}

void StartValueFadeTween::OnDestroy()
{
    // The last step captures this component, so a timeline still active must not outlive it.
    if (_seq.IsActive())
        _seq.Kill();
}

} // namespace Ruvadi::UI::Controls::Tweens
