#pragma once
// A short highlight flash on an image, built at every Play: the image fades in over _fadeinDuration while it grows
// to _scaleFactor over (_fadeinDuration + _fadeoutDuration) x _scaleDurationMultiplier, then fades out over
// _fadeoutDuration; the finish follows (0.25 s with the defaults). Stop completes with the finish; Reset rewinds
// and discards; the end of the component resets and drops the callback.

#include "engine/tween/SequenceHandle.h"
#include "ui/controls/tweens/AbstractTweenSequence.h"

namespace Ruvadi::Engine
{
class Image;
}

namespace Ruvadi::UI::Controls::Tweens
{

class ImageHighlightSequence final : public AbstractTweenSequence
{
public:
    SequenceResult Setup() override { return SequenceResult::Ok(); }
    SequenceResult SetContextualData(const ContextualData& /*contextualData*/) override { return SequenceResult::Ok(); }
    SequenceResult Play(SequenceFinished onSequenceFinished) override;
    SequenceResult Stop() override;
    SequenceResult Reset() override;

    Engine::Image* _imageHighlight = nullptr;
    float _fadeinDuration = 0.2f;
    float _fadeoutDuration = 0.05f;
    float _scaleFactor = 2.5f;
    float _scaleDurationMultiplier = 0.75f;

protected:
    void OnDestroy() override;

private:
    Engine::SequenceHandle _tween;
    SequenceFinished _onFinished;
};

} // namespace Ruvadi::UI::Controls::Tweens
