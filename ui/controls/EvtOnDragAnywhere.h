#pragma once
// A finger has moved somewhere on the screen (once per touch; screens close their tooltips on it). Sent by
// DraggingBehavior on its StaticCh; main thread only.

namespace Ruvadi::UI::Controls
{

struct EvtOnDragAnywhere
{
};

} // namespace Ruvadi::UI::Controls
