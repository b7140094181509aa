/*
 * Gives StartValueFadeTween its two image steps: setting an alpha at once and making the fade
 * tween.
 */
#include "ui/controls/tweens/ImageFadeTween.h"

#include "engine/tween/UiShortcuts.h"
#include "engine/ui/Image.h"
#include "ui/controls/tweens/SequenceTweens.h"

namespace Ruvadi::UI::Controls::Tweens
{

bool ImageFadeTween::SetAlpha(float alpha)
{
    // False tells the caller that no image is set and nothing changed.
    if (fadeImage == nullptr)
        return false;
    Engine::Color color = fadeImage->Color();
    color.a = alpha;
    fadeImage->SetColor(color);
    return true;
}

Engine::TweenHandle ImageFadeTween::MakeFade(float alpha, double duration)
{
    // fadeImage is dereferenced untested here, so it must be set.
    return Engine::GraphicFade(SequenceTweens(*this), *fadeImage, alpha, duration);
}

} // namespace Ruvadi::UI::Controls::Tweens
