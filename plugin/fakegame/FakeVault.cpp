/*
 * Keeps one locked map of vault quantities, filled once from serialized records, and builds the
 * record of a changed item before the lock is released.
 */
#include "plugin/fakegame/FakeVault.h"

#include <algorithm>
#include <limits>

namespace Ruvadi::Plugin::FakeGame
{

SharedVault::SharedVault(const std::vector<std::string>& inventoryRecords)
{
    using Kind = Protos::Inventory::RuvadiInventoryItemProto::TypeOneofCase;
    // Records that do not parse or are of another kind are passed over; a second record of an item
    // replaces the first quantity.
    for (const auto& bytes : inventoryRecords)
        if (const auto item = Protos::Inventory::RuvadiInventoryItemProto::ParseFrom(bytes);
            item && item->TypeCase() == Kind::PlayerVaultItem)
            m_held[item->PlayerVaultItem().RefViId] = item->PlayerVaultItem().Quantity;
}

std::int32_t SharedVault::Held(std::string_view itemId) const
{
    std::lock_guard lock(m_lock);
    const auto found = m_held.find(std::string(itemId));
    return found != m_held.end() ? found->second : 0;
}

std::string SharedVault::Add(const std::string& itemId, std::int32_t delta)
{
    std::lock_guard lock(m_lock);
    auto& held = m_held[itemId];
    // The sum is taken in 64 bits so that it cannot overflow before the clamp: 3 held with a delta
    // of -5 gives -2, stored as 0.
    const std::int64_t next = static_cast<std::int64_t>(held) + delta;
    held = static_cast<std::int32_t>(std::clamp<std::int64_t>(next, 0, std::numeric_limits<std::int32_t>::max()));
    return VaultItemRecord(m_held, itemId);
}

std::string SharedVault::Record(const std::string& itemId) const
{
    std::lock_guard lock(m_lock);
    return VaultItemRecord(m_held, itemId);
}

} // namespace Ruvadi::Plugin::FakeGame
