/*
 * Lets the accessor shortcuts work directly on UI components. Each overload wraps a component's
 * getter and setter in an accessor through one helper, then calls the shortcut of the same name,
 * which overload resolution finds because the argument is now an accessor. No tween is set up
 * here, so the end value and duration pass through unchanged.
 */
#include "engine/tween/UiShortcuts.h"

#include "engine/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"

namespace Ruvadi::Engine
{
namespace
{

// The accessor of one value of a component: read and written through the component's own members.
template <typename T, typename C, typename Getter, typename Setter> Accessor<T> Of(C& component, Getter get, Setter set)
{
    // Both lambdas hold the component by reference and do not keep it alive; the life token of its
    // owner is what tells the tween that the object has gone. The getter and setter types are
    // deduced, so a member with several overloads would not compile here without a cast. The cast
    // to void drops whatever the setter returns.
    return Accessor<T>{[&component, get] { return (component.*get)(); },
                       [&component, set](T value) { (void)(component.*set)(value); }, &component,
                       component.Owner().LifeToken()};
}

} // namespace

TweenHandle AnchorPos(TweenLibrary& library, RectTransform& rect, Vector2 end, double duration)
{
    return AnchorPos(library, Of<Vector2>(rect, &RectTransform::AnchoredPosition, &RectTransform::SetAnchoredPosition),
                     end, duration);
}

TweenHandle SizeDelta(TweenLibrary& library, RectTransform& rect, Vector2 end, double duration)
{
    return SizeDelta(library, Of<Vector2>(rect, &RectTransform::SizeDelta, &RectTransform::SetSizeDelta), end,
                     duration);
}

TweenHandle GraphicColor(TweenLibrary& library, Graphic& graphic, Color end, double duration)
{
    return GraphicColor(library, Of<Color>(graphic, &Graphic::Color, &Graphic::SetColor), end, duration);
}

TweenHandle GraphicFade(TweenLibrary& library, Graphic& graphic, float alpha, double duration)
{
    // The whole colour goes through the accessor even though only alpha is tweened, so a red,
    // green or blue set by other code during the fade survives.
    return GraphicFade(library, Of<Color>(graphic, &Graphic::Color, &Graphic::SetColor), alpha, duration);
}

TweenHandle CanvasGroupFade(TweenLibrary& library, CanvasGroup& group, float alpha, double duration)
{
    return CanvasGroupFade(library, Of<float>(group, &CanvasGroup::Alpha, &CanvasGroup::SetAlpha), alpha, duration);
}

TweenHandle FillAmount(TweenLibrary& library, Image& image, float end, double duration)
{
    // The accessor overload clamps the end, so asking for 1.5 fills to 1.
    return FillAmount(library, Of<float>(image, &Image::FillAmount, &Image::SetFillAmount), end, duration);
}

TweenHandle NormalizedPosition(TweenLibrary& library, ScrollRect& scroll, Vector2 end, double duration)
{
    return NormalizedPosition(library,
                              Of<Vector2>(scroll, &ScrollRect::NormalizedPosition, &ScrollRect::SetNormalizedPosition),
                              end, duration);
}

TweenHandle HorizontalNormalizedPosition(TweenLibrary& library, ScrollRect& scroll, float end, double duration)
{
    // The target is the scroll view itself, as in the other two scroll shortcuts, so a kill by
    // target does not tell the axes apart.
    return HorizontalNormalizedPosition(
        library,
        Of<float>(scroll, &ScrollRect::HorizontalNormalizedPosition, &ScrollRect::SetHorizontalNormalizedPosition), end,
        duration);
}

TweenHandle VerticalNormalizedPosition(TweenLibrary& library, ScrollRect& scroll, float end, double duration)
{
    return VerticalNormalizedPosition(
        library, Of<float>(scroll, &ScrollRect::VerticalNormalizedPosition, &ScrollRect::SetVerticalNormalizedPosition),
        end, duration);
}

TweenHandle SliderValue(TweenLibrary& library, Slider& slider, float end, double duration, bool snapping)
{
    // A snapping value tween rounds after interpolating and before calling the setter, halves away
    // from zero: 2.5 is written as 3.
    return SliderValue(library, Of<float>(slider, &Slider::Value, &Slider::SetValue), end, duration, snapping);
}

} // namespace Ruvadi::Engine
