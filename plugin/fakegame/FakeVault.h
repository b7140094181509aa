#pragma once
// A vault item as the fake server hands it back among a reply's changed records: the item's id with the quantity the
// handler holds of it (0 once it holds none). Any thread.
//
//     answer.ChangedItems.push_back(VaultItemRecord(m_vault, reward.Item));

#include "protocol/inventory/RuvadiInventory.msg.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Plugin::FakeGame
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

// The vault quantities that several handlers read and change (the economy's briefcases, beacons and keys), one copy
// for the server so that one handler's change is the next one's starting point. Starts from the new player's
// vault records. Any thread: it locks.
class SharedVault
{
public:
    // The quantities of the PlayerVaultItem records among the serialized inventory records.
    explicit SharedVault(const std::vector<std::string>& inventoryRecords);

    [[nodiscard]] std::int32_t Held(std::string_view itemId) const;
    // Changes the quantity by delta (never below 0) and answers the changed record.
    std::string Add(const std::string& itemId, std::int32_t delta);
    // The item's record as a reply's delta carries it.
    [[nodiscard]] std::string Record(const std::string& itemId) const;

private:
    mutable std::mutex m_lock;
    VaultQuantities m_held;
};

} // namespace Ruvadi::Plugin::FakeGame
