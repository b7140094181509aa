/*
 * Grows or shrinks an image by tweening its transform's local scale between two stored vectors.
 * SetContextualData fills the vectors, Play applies the first and builds a tween toward the
 * second, and the other operations work on that tween's handle.
 */
#include "ui/controls/tweens/ImageFillTweenScaled.h"

#include "engine/GameObject.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Image.h"
#include "ui/controls/tweens/SequenceTweens.h"

namespace Ruvadi::UI::Controls::Tweens
{

SequenceResult ImageFillTweenScaled::SetContextualData(const ContextualData& contextualData)
{
    // The defaults are set afresh on each call, so a value from an earlier request does not carry
    // over when its key is absent.
    Engine::Vector3 from{0.0f, 0.0f, 0.0f};
    Engine::Vector3 to{1.0f, 1.0f, 1.0f};
    for (auto read : {ReadContextualValue(contextualData, ContextKeys::FILL_FROM_KEY, from),
                      ReadContextualValue(contextualData, ContextKeys::FILL_TO_KEY, to)})
    {
        if (!read)
            return read;
    }
    // Reached when both reads succeeded, so the pair changes together or not at all.
    _fillFrom = from;
    _fillTo = to;
    return SequenceResult::Ok();
}

SequenceResult ImageFillTweenScaled::Play(SequenceFinished onSequenceFinished)
{
    _onSequenceFinished = std::move(onSequenceFinished);
    if (fillImage == nullptr)
        return SequenceResult::Ok();
    Engine::Transform& transform = fillImage->Owner().GetTransform();
    // Set before the tween is made, so that it starts from this scale and not from where the last
    // play left it.
    transform.LocalScale = _fillFrom;
    _tween = Engine::Scale(SequenceTweens(*this), transform, _fillTo, Seconds(fillDuration))
                 .SetHeld()
                 .OnComplete(
                     [this]
                     {
                         if (_onSequenceFinished)
                             _onSequenceFinished();
                     });
    _tween.Play();
    return SequenceResult::Ok();
}

SequenceResult ImageFillTweenScaled::Stop()
{
    _tween.Complete(true);
    return SequenceResult::Ok();
}

SequenceResult ImageFillTweenScaled::Reset()
{
    // The rewind restores the start scale and must come before Kill discards the tween.
    _tween.Rewind();
    _tween.Kill();
    return SequenceResult::Ok();
}

void ImageFillTweenScaled::OnDestroy()
{
    if (_tween.IsActive())
        _tween.Kill();
}

} // namespace Ruvadi::UI::Controls::Tweens
