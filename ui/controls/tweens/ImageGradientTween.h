#pragma once
// Sets the four colours of a gradient effect at once ("gradient_color1" to "gradient_color4", or the component's
// own) and reports the finish within Play. It has no timeline: Setup, Stop and Reset do nothing.

#include "engine/Color.h"
#include "ui/controls/tweens/AbstractTweenSequence.h"

namespace Ruvadi::Engine
{
class UIGradient;
}

namespace Ruvadi::UI::Controls::Tweens
{

class ImageGradientTween final : public AbstractTweenSequence
{
public:
    SequenceResult Setup() override { return SequenceResult::Ok(); }
    SequenceResult SetContextualData(const ContextualData& contextualData) override;
    SequenceResult Play(SequenceFinished onSequenceFinished) override;
    SequenceResult Stop() override { return SequenceResult::Ok(); }
    SequenceResult Reset() override { return SequenceResult::Ok(); }

    Engine::UIGradient* _uiGradient = nullptr;
    Engine::Color _color1 = Engine::Color::White();
    Engine::Color m_color2 = Engine::Color::White();
    Engine::Color m_color3 = Engine::Color::White();
    Engine::Color _color4 = Engine::Color::White();

private:
    SequenceFinished _onSequenceFinished;
};

} // namespace Ruvadi::UI::Controls::Tweens
