#pragma once
// Sent on its StaticCh by the store screen when the player asked to buy a slot.

#include <string>

namespace Ruvadi::State
{

struct EvtSlotPurchaseRequested
{
    std::string SlotId;
};

} // namespace Ruvadi::State
