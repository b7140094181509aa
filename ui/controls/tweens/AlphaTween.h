#pragma once
// Fades an image's alpha on (to 1) or off (to 0) over _duration. Setup builds the fade, Play plays it forward and
// Reset plays it backwards, so it can play forward again. It takes no contextual data and cannot be stopped: both
// fail as not implemented and change nothing.

#include "engine/tween/SequenceHandle.h"
#include "ui/controls/tweens/AbstractTweenSequence.h"

namespace Ruvadi::Engine
{
class Image;
}

namespace Ruvadi::UI::Controls::Tweens
{

class AlphaTween final : public AbstractTweenSequence
{
public:
    SequenceResult Setup() override;
    SequenceResult SetContextualData(const ContextualData& contextualData) override;
    SequenceResult Play(SequenceFinished onSequenceFinished) override;
    SequenceResult Stop() override;
    SequenceResult Reset() override;

    Engine::Image* _image = nullptr;
    float _duration = 0.25f;
    bool _tweenOn = false;

    [[nodiscard]] const Engine::SequenceHandle& Timeline() const { return _sequence; }

protected:
    void OnDestroy() override;

private:
    Engine::SequenceHandle _sequence;
    SequenceFinished _onSequenceFinished;
};

} // namespace Ruvadi::UI::Controls::Tweens
