#pragma once
// The vault items a reward box template grants, as the fake server's resolve answers read them: each entry that is a
// player vault item, with its quantity, in the box's order (nested boxes and other kinds are left out). A free
// function over the template; any thread.

#include "protocol/gmt/RewardBox.msg.h"
#include "protocol/inventory/RuvadiInventory.msg.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::Plugin::FakeGame
{

[[nodiscard]] inline std::vector<std::pair<std::string, std::int32_t>>
VaultItemsOf(const Protos::Gmt::RewardBoxProto& box)
{
    std::vector<std::pair<std::string, std::int32_t>> items;
    for (const auto& item : box.Items)
        if (item.RewardTypeCase() == Protos::Gmt::RewardBoxItemProto::RewardTypeOneofCase::Item &&
            item.Item().TypeCase() == Protos::Inventory::RuvadiInventoryItemProto::TypeOneofCase::PlayerVaultItem)
            items.emplace_back(item.Item().PlayerVaultItem().RefViId, item.Item().PlayerVaultItem().Quantity);
    return items;
}

} // namespace Ruvadi::Plugin::FakeGame
