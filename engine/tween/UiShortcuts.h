#pragma once
// The UI shortcuts on the toolkit's own components: each tweens the component's value through its setter (so the
// toolkit's checks and dirty marks apply), with the component as the target for kills by target, and stops when the
// component's object goes. Each is an overload of the accessor shortcut of the same name.
//
//     GraphicFade(library, image, 0.0f, 0.5).SetEase(Ease::Linear);

#include "engine/tween/TweenShortcuts.h"

namespace Ruvadi::Engine
{
class CanvasGroup;
class Graphic;
class Image;
class RectTransform;
class ScrollRect;
class Slider;

TweenHandle AnchorPos(TweenLibrary& library, RectTransform& rect, Vector2 end, double duration);
TweenHandle SizeDelta(TweenLibrary& library, RectTransform& rect, Vector2 end, double duration);
TweenHandle GraphicColor(TweenLibrary& library, Graphic& graphic, Color end, double duration);
// The alpha alone; red, green and blue keep whatever they are at each step.
TweenHandle GraphicFade(TweenLibrary& library, Graphic& graphic, float alpha, double duration);
TweenHandle CanvasGroupFade(TweenLibrary& library, CanvasGroup& group, float alpha, double duration);
TweenHandle FillAmount(TweenLibrary& library, Image& image, float end, double duration);
TweenHandle NormalizedPosition(TweenLibrary& library, ScrollRect& scroll, Vector2 end, double duration);
TweenHandle HorizontalNormalizedPosition(TweenLibrary& library, ScrollRect& scroll, float end, double duration);
TweenHandle VerticalNormalizedPosition(TweenLibrary& library, ScrollRect& scroll, float end, double duration);
TweenHandle SliderValue(TweenLibrary& library, Slider& slider, float end, double duration, bool snapping = false);

} // namespace Ruvadi::Engine
