#pragma once
// Scales objectToScale to scaleSize over duration with ease. Stop only clears the timeline's kill handler.

#include "engine/Vector3.h"
#include "engine/tween/Ease.h"
#include "ui/controls/tweens/HeldTweenSequence.h"

namespace Ruvadi::Engine
{
class RectTransform;
}

namespace Ruvadi::UI::Controls::Tweens
{

class ScaleToTween final : public HeldTweenSequence
{
public:
    SequenceResult Stop() override;

    Engine::RectTransform* objectToScale = nullptr;
    Engine::Vector3 scaleSize;
    float duration = 1.0f;
    Engine::Ease ease = Engine::Ease::Linear;

protected:
    bool AddContent(Engine::SequenceHandle& sequence) override;
};

} // namespace Ruvadi::UI::Controls::Tweens
