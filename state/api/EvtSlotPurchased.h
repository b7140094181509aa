#pragma once
// Sent on its StaticCh by the store-slot manager when a slot purchase finished: on success every field but Error is
// set; on failure only Error (a status name, "ERR_SLOT_MISSING" or "ERR_LOCATION_MISSING").

#include "protocol/gamerpc/RewardSystemRpc.msg.h"
#include "protocol/inventory/PlayerStoreSlots.msg.h"

#include <optional>
#include <string>
#include <utility>

namespace Ruvadi::State
{

struct EvtSlotPurchased
{
    // A failed purchase.
    explicit EvtSlotPurchased(std::string error) : Error(std::move(error)) {}
    // A finished purchase; error is none on success.
    EvtSlotPurchased(std::string locationId, std::string slotId, Protos::Rpc::RewardBoxResultsProto rewards,
                     Protos::Inventory::PlayerStoreSlot slot, std::optional<std::string> error)
        : Error(std::move(error)), LocationId(std::move(locationId)), SlotId(std::move(slotId)),
          Rewards(std::move(rewards)), Slot(std::move(slot))
    {
    }

    std::optional<std::string> Error;
    std::string LocationId;
    std::string SlotId;
    Protos::Rpc::RewardBoxResultsProto Rewards;
    Protos::Inventory::PlayerStoreSlot Slot;
};

} // namespace Ruvadi::State
