#pragma once
// The consumables popup closed. No fields. Sent on its StaticCh; main thread only.

namespace Ruvadi::UI::Framework
{

struct EvtConsumablePopupClose
{
};

} // namespace Ruvadi::UI::Framework
