/*
 * Runs a linear or eased fill as a single tween that Play builds from the stored context values.
 * Stop, Reset and SetTimeScale act on that tween through the shared handle, so they matter once
 * Play has made it.
 */
#include "ui/controls/tweens/ImageFillTween.h"

#include "engine/tween/UiShortcuts.h"
#include "engine/ui/Image.h"
#include "ui/controls/tweens/SequenceTweens.h"

#include <algorithm>

namespace Ruvadi::UI::Controls::Tweens
{

SequenceResult ImageFillTween::SetContextualData(const ContextualData& contextualData)
{
    float from = 0.0f;
    float to = 0.0f;
    // Both values go into locals first, so a failed read leaves the stored pair as it was.
    for (auto read : {ReadContextualValue(contextualData, ContextKeys::FILL_FROM_KEY, from),
                      ReadContextualValue(contextualData, ContextKeys::FILL_TO_KEY, to)})
    {
        if (!read)
            return read;
    }
    _fillFrom = from;
    // A "fill_to" of 1.4 is stored as 1, and -0.2 as 0.
    _fillTo = std::clamp(to, 0.0f, 1.0f);
    return SequenceResult::Ok();
}

SequenceResult ImageFillTween::Play(SequenceFinished onSequenceFinished)
{
    _onSequenceFinished = std::move(onSequenceFinished);
    if (fillImage == nullptr)
        return SequenceResult::Ok();
    fillImage->SetFillAmount(_fillFrom);
    _tween = Engine::FillAmount(SequenceTweens(*this), *fillImage, _fillTo, Seconds(fillDuration))
                 .SetEase(ease)
                 .SetHeld()
                 .OnComplete(
                     [this]
                     {
                         // The member is read at completion, so the callback stored last is the
                         // one called.
                         if (_onSequenceFinished)
                             _onSequenceFinished();
                     });
    _tween.Pause();
    _tween.Play();
    return SequenceResult::Ok();
}

SequenceResult ImageFillTween::Stop()
{
    _tween.Complete(true);
    return SequenceResult::Ok();
}

SequenceResult ImageFillTween::Reset()
{
    // Rewinding needs the live tween, so it comes before Kill.
    _tween.Rewind();
    _tween.Kill();
    return SequenceResult::Ok();
}

void ImageFillTween::SetTimeScale(float timeScale)
{
    // The scale is not stored, so a tween built by a later Play does not inherit it.
    if (_tween.IsActive())
        _tween.SetTimeScale(timeScale);
}

void ImageFillTween::OnDestroy()
{
    if (_tween.IsActive())
        _tween.Kill();
}

} // namespace Ruvadi::UI::Controls::Tweens
