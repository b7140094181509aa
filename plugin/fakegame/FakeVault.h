#pragma once
// A vault item as the fake server hands it back among a reply's changed records: the item's id with the quantity the
// handler holds of it (0 once it holds none). Any thread.
//
//     answer.ChangedItems.push_back(VaultItemRecord(m_vault, reward.Item));

#include "protocol/inventory/RuvadiInventory.msg.h"

#include <cstdint>
#include <map>
#include <string>

namespace Ruvadi::FakeGame
{

// Vault item id to quantity.
using VaultQuantities = std::map<std::string, std::int32_t>;

[[nodiscard]] inline std::string VaultItemRecord(const VaultQuantities& vault, const std::string& itemId)
{
    Protos::Inventory::RuvadiInventoryItemProto item;
    auto& held = item.MutablePlayerVaultItem();
    held.RefViId = itemId;
    const auto found = vault.find(itemId);
    held.Quantity = found != vault.end() ? found->second : 0;
    return item.ToByteArray();
}

} // namespace Ruvadi::FakeGame
