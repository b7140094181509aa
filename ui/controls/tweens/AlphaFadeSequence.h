#pragma once
// Fades an image's alpha to _toValue over _fadeDuration. Stop kills the fade with completion.

#include "ui/controls/tweens/HeldTweenSequence.h"

namespace Ruvadi::Engine
{
class Image;
}

namespace Ruvadi::UI::Controls::Tweens
{

class AlphaFadeSequence final : public HeldTweenSequence
{
public:
    SequenceResult Stop() override
    {
        Sequence().Kill(true);
        return SequenceResult::Ok();
    }

    Engine::Image* _image = nullptr;
    float _fadeDuration = 0.25f;
    float _toValue = 0.0f;

protected:
    bool AddContent(Engine::SequenceHandle& sequence) override;
};

} // namespace Ruvadi::UI::Controls::Tweens
