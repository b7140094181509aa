#pragma once
// Sent on its StaticCh by the inventory manager, once the first inventory of a start has been applied. No fields.

namespace Ruvadi::State
{

struct EvtInventoryReceived
{
};

} // namespace Ruvadi::State
