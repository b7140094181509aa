/*
 * Scans the components of a rect's object for layout elements and settles on one number per
 * property. The public size getters choose a width or height member by axis and pass it to
 * GetLayoutProperty, which makes the choice. Nothing is cached, so each call scans the components
 * again.
 */
#include "engine/ui/LayoutUtility.h"

#include "engine/GameObject.h"
#include "engine/ui/UiKinds.h"

#include <algorithm>
#include <climits>

namespace Ruvadi::Engine
{

float LayoutUtility::GetLayoutProperty(const RectTransform& rect, Property property, float defaultValue)
{
    float result = defaultValue;
    int bestPriority = INT_MIN;
    for (const auto& component : rect.Owner().Components())
    {
        const ILayoutElement* element = UiKind::AsLayoutElement(*component);
        if (element == nullptr || !component->IsActiveAndEnabled())
            continue;
        const int priority = element->LayoutPriority();
        // bestPriority rises only for an element that supplies a value, so an unset one hides
        // nothing: priority 1 returning -1 and priority 0 returning 30 give 30.
        if (priority < bestPriority)
            continue;
        const float value = (element->*property)();
        // Written as a negation so that NaN is skipped too.
        if (!(value >= 0.0f))
            continue;
        if (priority > bestPriority)
        {
            result = value;
            bestPriority = priority;
        }
        else if (value > result)
            result = value;
    }
    return result;
}

float LayoutUtility::GetMinSize(const RectTransform& rect, RectAxis axis)
{
    return GetLayoutProperty(
        rect, axis == RectAxis::Horizontal ? &ILayoutElement::MinWidth : &ILayoutElement::MinHeight, 0.0f);
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, RectAxis axis)
{
    // Minimum 50 and preferred 30 give 50.
    const bool horizontal = axis == RectAxis::Horizontal;
    return std::max(
        GetMinSize(rect, axis),
        GetLayoutProperty(rect, horizontal ? &ILayoutElement::PreferredWidth : &ILayoutElement::PreferredHeight, 0.0f));
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, RectAxis axis)
{
    return GetLayoutProperty(
        rect, axis == RectAxis::Horizontal ? &ILayoutElement::FlexibleWidth : &ILayoutElement::FlexibleHeight, 0.0f);
}

} // namespace Ruvadi::Engine
