#pragma once
// A fill shown by scale: Play sets the local scale of the image's transform at once to "fill_from" ((0, 0, 0)
// when absent), then tweens it to "fill_to" ((1, 1, 1) when absent) over fillDuration with the library's default
// ease; the tween's completion calls the finish callback. Stop completes it; Reset rewinds and discards it.

#include "engine/Vector3.h"
#include "engine/tween/TweenHandle.h"
#include "ui/controls/tweens/AbstractTweenSequence.h"

namespace Ruvadi::Engine
{
class Image;
}

namespace Ruvadi::UI::Controls::Tweens
{

class ImageFillTweenScaled final : public AbstractTweenSequence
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

    Engine::Image* fillImage = nullptr;
    float fillDuration = 1.0f;

    [[nodiscard]] const Engine::TweenHandle& Timeline() const { return _tween; }

protected:
    void OnDestroy() override;

private:
    Engine::Vector3 _fillFrom{0.0f, 0.0f, 0.0f};
    Engine::Vector3 _fillTo{1.0f, 1.0f, 1.0f};
    Engine::TweenHandle _tween;
    SequenceFinished _onSequenceFinished;
};

} // namespace Ruvadi::UI::Controls::Tweens
