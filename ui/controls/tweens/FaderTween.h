#pragma once
// A full-screen fader: Setup starts a free colour tween of the fader image, to clear over _fadeDuration when
// "OPEN" (or _open) is true, to the curtain colour at once otherwise, and makes an empty free main sequence. Play
// puts the finish callback on the main sequence and plays it, so the finish comes at the next update, without
// waiting for the fade; once the main sequence has gone, Play reports the finish at once. Stop completes the main
// sequence with its callbacks; Reset rewinds and discards it.

#include "engine/Color.h"
#include "engine/tween/SequenceHandle.h"
#include "ui/controls/tweens/AbstractTweenSequence.h"

namespace Ruvadi::Engine
{
class Image;
}

namespace Ruvadi::UI::Controls::Tweens
{

class FaderTween final : public AbstractTweenSequence
{
public:
    SequenceResult Setup() override;
    SequenceResult SetContextualData(const ContextualData& contextualData) override;
    SequenceResult Play(SequenceFinished onSequenceFinished) override;
    SequenceResult Stop() override;
    SequenceResult Reset() override;

    Engine::Image* _faderImage = nullptr;
    bool _open = false;
    float _fadeDuration = 0.25f;
    Engine::Color _clearColor{0.0f, 0.0f, 0.0f, 0.0f};
    Engine::Color _curtainColor{0.0f, 0.0f, 0.0f, 1.0f};

private:
    Engine::SequenceHandle _mainSequence;
};

} // namespace Ruvadi::UI::Controls::Tweens
