/*
 * Applies four stored colours to a gradient in one step, with no tween between old and new.
 * SetContextualData changes the stored colours, and Play pushes them to the gradient and reports
 * the finish before it returns.
 */
#include "ui/controls/tweens/ImageGradientTween.h"

#include "engine/ui/UIGradient.h"

namespace Ruvadi::UI::Controls::Tweens
{

SequenceResult ImageGradientTween::SetContextualData(const ContextualData& contextualData)
{
    // Seeded with the present colours, so one whose key is absent keeps its value.
    Engine::Color colors[] = {_color1, m_color2, m_color3, _color4};
    for (auto read : {ReadContextualValue(contextualData, ContextKeys::GRADIENT_COLOR1_CONTEXT, colors[0]),
                      ReadContextualValue(contextualData, ContextKeys::GRADIENT_COLOR2_CONTEXT, colors[1]),
                      ReadContextualValue(contextualData, ContextKeys::GRADIENT_COLOR3_CONTEXT, colors[2]),
                      ReadContextualValue(contextualData, ContextKeys::GRADIENT_COLOR4_CONTEXT, colors[3])})
    {
        if (!read)
            return read;
    }
    // Written back after the four reads succeeded, so a bad value in the fourth does not leave the
    // first three changed.
    _color1 = colors[0];
    m_color2 = colors[1];
    m_color3 = colors[2];
    _color4 = colors[3];
    return SequenceResult::Ok();
}

SequenceResult ImageGradientTween::Play(SequenceFinished onSequenceFinished)
{
    _onSequenceFinished = std::move(onSequenceFinished);
    if (_uiGradient != nullptr)
    {
        _uiGradient->SetColor1(_color1);
        _uiGradient->SetColor2(m_color2);
        _uiGradient->SetColor3(m_color3);
        _uiGradient->SetColor4(_color4);
    }
    // Outside the null test: the finish is reported even without a gradient.
    if (_onSequenceFinished)
        _onSequenceFinished();
    return SequenceResult::Ok();
}

} // namespace Ruvadi::UI::Controls::Tweens
