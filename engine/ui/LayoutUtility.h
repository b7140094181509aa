#pragma once
// Reads an object's layout sizes over its active layout elements: the highest priority wins, and among equal
// priorities the largest value; negative values are unset. The preferred size is at least the minimum size.
// Main thread only.

#include "engine/ui/ILayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace Ruvadi::Engine
{

class LayoutUtility
{
public:
    [[nodiscard]] static float GetMinSize(const RectTransform& rect, RectAxis axis);
    [[nodiscard]] static float GetPreferredSize(const RectTransform& rect, RectAxis axis);
    [[nodiscard]] static float GetFlexibleSize(const RectTransform& rect, RectAxis axis);
    using Property = float (ILayoutElement::*)() const;
    [[nodiscard]] static float GetLayoutProperty(const RectTransform& rect, Property property, float defaultValue);
};

} // namespace Ruvadi::Engine
