#pragma once
// A component that sets rects in the layout steps, top-down, horizontal before vertical. A layout group drives its
// children (ILayoutGroup); a self controller drives its own rect (ILayoutSelfController) and runs before the other
// controllers of its object. Main thread only.

namespace Ruvadi::Engine
{

class ILayoutController
{
public:
    virtual ~ILayoutController() = default;

    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

// Drives the rects of its children; marking a child for a layout rebuild walks up through these.
class ILayoutGroup : public ILayoutController
{
};

// Drives its own rect.
class ILayoutSelfController : public ILayoutController
{
};

} // namespace Ruvadi::Engine
