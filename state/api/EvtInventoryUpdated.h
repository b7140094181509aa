#pragma once
// Sent on its StaticCh by the inventory manager, after a delta with at least one entry has been applied. No fields.

namespace Ruvadi::State
{

struct EvtInventoryUpdated
{
};

} // namespace Ruvadi::State
