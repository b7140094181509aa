#pragma once
// Fades an image's alpha from a start value (see StartValueFadeTween).
//
//     auto& fade = object.AddComponent<ImageFadeTween>();
//     fade.fadeImage = &image;
//     fade.fadeDuration = 0.4f;

#include "ui/controls/tweens/StartValueFadeTween.h"

namespace Ruvadi::Engine
{
class Image;
}

namespace Ruvadi::UI::Controls::Tweens
{

class ImageFadeTween final : public StartValueFadeTween
{
public:
    Engine::Image* fadeImage = nullptr;

protected:
    bool SetAlpha(float alpha) override;
    Engine::TweenHandle MakeFade(float alpha, double duration) override;
};

} // namespace Ruvadi::UI::Controls::Tweens
