#pragma once
// Fills an image: Play sets the fill at once to "fill_from" (not clamped), then tweens it to "fill_to" (clamped to
// [0, 1]) over fillDuration with ease; the tween's completion calls the finish callback. Stop completes it (the
// fill jumps to its end and the finish is reported); Reset rewinds and discards it.
//
//     auto& fill = object.AddComponent<ImageFillTween>();
//     fill.fillImage = &bar;

#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"
#include "ui/controls/tweens/AbstractTweenSequence.h"

namespace Ruvadi::Engine
{
class Image;
}

namespace Ruvadi::UI::Controls::Tweens
{

class ImageFillTween final : public AbstractTweenSequence
{
public:
    SequenceResult Setup() override
    {
        return SequenceResult::Ok();
    }
    SequenceResult SetContextualData(const ContextualData& contextualData) override;
    SequenceResult Play(SequenceFinished onSequenceFinished) override;
    SequenceResult Stop() override;
    SequenceResult Reset() override;
    void SetTimeScale(float timeScale);

    Engine::Image* fillImage = nullptr;
    float fillDuration = 1.0f;
    Engine::Ease ease = Engine::Ease::Linear;

    [[nodiscard]] const Engine::TweenHandle& Timeline() const { return _tween; }

protected:
    void OnDestroy() override;

private:
    float _fillFrom = 0.0f;
    float _fillTo = 0.0f;
    Engine::TweenHandle _tween;
    SequenceFinished _onSequenceFinished;
};

} // namespace Ruvadi::UI::Controls::Tweens
