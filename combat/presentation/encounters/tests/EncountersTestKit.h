/*
 * Answers entitlement lookups from a plain vector that the test fills, directly or through the
 * level helper. Other record kinds are not found, and local changes are refused with an error.
 */
#pragma once
// What the encounters' tests share: an inventory that holds only the player's entitlements. Test-only.

#include "protocol/inventory/InventoryRecordKeys.h"
#include "protocol/inventory/PlayerEntitlement.msg.h"
#include "state/api/IInventoryManager.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Combat::Presentation::Testing
{

// The player's entitlements, nothing else.
class EntitlementInventory final : public State::IInventoryManager
{
public:
    std::vector<Protos::Inventory::PlayerEntitlement> Entitlements;

    [[nodiscard]] std::optional<Protocol::MessageRef> FindRecord(std::int32_t kind, std::string_view key) const override
    {
        if (kind != Protos::Inventory::Type2Enum<Protos::Inventory::PlayerEntitlement>())
            return std::nullopt;
        // Searches in insertion order and the first match wins, so a later entry with the same Id
        // stays hidden.
        for (const auto& entitlement : Entitlements)
            if (entitlement.Id == key)
                return Protocol::RefTo(entitlement);
        return std::nullopt;
    }
    // Callers get a null cursor, not an empty one.
    [[nodiscard]] std::unique_ptr<State::IRecordCursor> EnumerateKind(std::int32_t) const override { return nullptr; }
    [[nodiscard]] Ruvadi::Core::Result<std::unique_ptr<State::IInventoryLocalChanges>>
    LocalChangeRecords(std::vector<Protos::Inventory::RuvadiInventoryItemProto>) override
    {
        return Ruvadi::Core::Result<std::unique_ptr<State::IInventoryLocalChanges>>::Fail(
            Ruvadi::Core::ErrorCode::InvalidInput, "read only");
    }
    [[nodiscard]] std::int64_t LastTimestamp() const override { return 0; }

    // Appends without replacing: after calls with 3 and then 5, a lookup of "PlayerLevel" still
    // finds 3. Call it once per inventory.
    void SetPlayerLevelIndex(int value)
    {
        auto& entitlement = Entitlements.emplace_back();
        entitlement.Id = "PlayerLevel";
        entitlement.RefEnEntitlementId = entitlement.Id;
        entitlement.Value = value;
    }
};

} // namespace Ruvadi::Combat::Presentation::Testing
