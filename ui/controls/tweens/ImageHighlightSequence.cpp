/*
 * Flashes an image with a timeline of two overlapping tweens, a fade-in and a growth, followed by
 * a fade-out and the finish callback. Play discards the previous timeline and builds a new one, so
 * changed durations take effect at the next Play.
 */
#include "ui/controls/tweens/ImageHighlightSequence.h"

#include "engine/GameObject.h"
#include "engine/tween/TweenLibrary.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/UiShortcuts.h"
#include "engine/ui/Image.h"
#include "ui/controls/tweens/SequenceTweens.h"

namespace Ruvadi::UI::Controls::Tweens
{

SequenceResult ImageHighlightSequence::Play(SequenceFinished onSequenceFinished)
{
    _onFinished = std::move(onSequenceFinished);
    KillSequence(_tween);
    Engine::TweenLibrary& tweens = SequenceTweens(*this);
    _tween = tweens.CreateSequence();
    if (_imageHighlight != nullptr)
    {
        // With the defaults (0.2 + 0.05) x 0.75 = 0.1875 s, so the growth ends just before the
        // fade-in does.
        const float grow = (_fadeinDuration + _fadeoutDuration) * _scaleDurationMultiplier;
        _tween.Insert(0.0, Engine::GraphicFade(tweens, *_imageHighlight, 1.0f, Seconds(_fadeinDuration)));
        _tween.Insert(0.0, Engine::Scale(tweens, _imageHighlight->Owner().GetTransform(),
                                         {_scaleFactor, _scaleFactor, _scaleFactor}, Seconds(grow)));
        // Append starts after the longer of the two inserted tweens: at 0.2 s with the defaults,
        // but at 0.25 s if the multiplier were 1.
        _tween.Append(Engine::GraphicFade(tweens, *_imageHighlight, 0.0f, Seconds(_fadeoutDuration)));
    }
    // Added outside the null test, so a sequence without an image still reports its finish.
    _tween.AppendCallback(
        [this]
        {
            if (_onFinished)
                _onFinished();
        });
    _tween.Play();
    return SequenceResult::Ok();
}

SequenceResult ImageHighlightSequence::Stop()
{
    if (_tween.IsActive())
        _tween.Complete(true);
    return SequenceResult::Ok();
}

SequenceResult ImageHighlightSequence::Reset()
{
    if (_tween.IsActive())
        _tween.Rewind();
    KillSequence(_tween);
    return SequenceResult::Ok();
}

void ImageHighlightSequence::OnDestroy()
{
    (void)Reset();
    // Cleared after Reset has discarded the timeline whose callback reads it.
    _onFinished = nullptr;
}

} // namespace Ruvadi::UI::Controls::Tweens
