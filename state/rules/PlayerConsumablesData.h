#pragma once
// The player's consumables that one fight starts with: under each vault item id, the item's template once per owned
// unit, in the order the items were given. Built per fight and not changed afterwards; a value, any thread.
//
//     Protocol::Map<std::string, Protos::Gmt::VaultItemProto> items;
//     items["potion"] = potion;
//     const PlayerConsumablesData owned(items);
//     Session session(record, constants, onLog, &owned, false);

#include "protocol/heroes/VaultItem.msg.h"
#include "protocol/inventory/PlayerVaultItem.msg.h"
#include "protocol/runtime/Map.h"

#include <string>
#include <vector>

namespace Ruvadi::State
{
class IGmtManager;
}

namespace Ruvadi::State::Rules
{

struct PlayerConsumablesData
{
    using Owned = Protocol::Map<std::string, std::vector<Protos::Gmt::VaultItemProto>>;

    PlayerConsumablesData() = default;
    // Every entry becomes a list holding that one template.
    explicit PlayerConsumablesData(const Protocol::Map<std::string, Protos::Gmt::VaultItemProto>& items);
    // Each record, in list order, becomes its quantity of references to its item's template (none for 0 or less);
    // a record whose item has no template in templates is left out.
    PlayerConsumablesData(const std::vector<Protos::Inventory::PlayerVaultItem>& records, const IGmtManager& templates);

    Owned ConsumablesOwned;
};

} // namespace Ruvadi::State::Rules
