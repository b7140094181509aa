/*
 * Supplies the steps StartValueFadeTween leaves open, for a canvas group.
 */
#include "ui/controls/tweens/CanvasGroupFadeTween.h"

#include "engine/tween/UiShortcuts.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/controls/tweens/SequenceTweens.h"

namespace Ruvadi::UI::Controls::Tweens
{

bool CanvasGroupFadeTween::SetAlpha(float alpha)
{
    if (canvasGroup == nullptr)
        return false;
    canvasGroup->SetAlpha(alpha);
    return true;
}

// Needs canvasGroup to be set, as it is dereferenced here; SetAlpha reports a missing one by
// returning false.
Engine::TweenHandle CanvasGroupFadeTween::MakeFade(float alpha, double duration)
{
    return Engine::CanvasGroupFade(SequenceTweens(*this), *canvasGroup, alpha, duration);
}

} // namespace Ruvadi::UI::Controls::Tweens
