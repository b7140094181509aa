#pragma once
// Fades a canvas group's alpha from a start value (see StartValueFadeTween).

#include "ui/controls/tweens/StartValueFadeTween.h"

namespace Ruvadi::Engine
{
class CanvasGroup;
}

namespace Ruvadi::UI::Controls::Tweens
{

class CanvasGroupFadeTween final : public StartValueFadeTween
{
public:
    Engine::CanvasGroup* canvasGroup = nullptr;

protected:
    bool SetAlpha(float alpha) override;
    Engine::TweenHandle MakeFade(float alpha, double duration) override;
};

} // namespace Ruvadi::UI::Controls::Tweens
