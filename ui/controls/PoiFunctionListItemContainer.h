#pragma once
// The component on every row of a map point's function list: places the row's label and icon on the left or the
// right. The map screens derive the real row; the list control finds it on each row it builds. Main thread only.

#include "engine/Component.h"

namespace Ruvadi::UI::Controls
{

class PoiFunctionListItemContainer : public Engine::Component
{
public:
    // Label and icon on the left layout positions when `labelOnLeft`, else on the right; a row without them does
    // nothing.
    virtual void Setup(bool labelOnLeft) = 0;
};

} // namespace Ruvadi::UI::Controls
