#pragma once
// The player's consumables that one fight starts with: under each vault item id, the item's template once per owned
// unit, in the order the items were given. Built per fight and not changed afterwards; a value, any thread.
//
//     Protocol::Map<std::string, Protos::Gmt::VaultItemProto> items;
//     items["potion"] = potion;
//     const PlayerConsumablesData owned(items);
//     Session session(record, constants, onLog, &owned, false);

#include "protocol/heroes/VaultItem.msg.h"
#include "protocol/runtime/Map.h"

#include <string>
#include <vector>

namespace Ruvadi::State::Rules
{

struct PlayerConsumablesData
{
    using Owned = Protocol::Map<std::string, std::vector<Protos::Gmt::VaultItemProto>>;

    PlayerConsumablesData() = default;
    // Every entry becomes a list holding that one template.
    explicit PlayerConsumablesData(const Protocol::Map<std::string, Protos::Gmt::VaultItemProto>& items);

    Owned ConsumablesOwned;
};

} // namespace Ruvadi::State::Rules
