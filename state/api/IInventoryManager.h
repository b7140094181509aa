#pragma once
// The player's stored records as the server last sent them: one record per kind and key, kept current by every
// inventory-changing reply and every push, and announced on the record channels (StateChannels). Features read;
// they never change a record in place. Installed at boot as Singleton<IInventoryManager>; main thread only.
//
//     const auto* level = inventory.Get<PlayerEntitlement>("PlayerLevel");   // null when not held
//     auto changes = inventory.LocalChange(editedProfile);                  // shown until the server answers

#include "core/Result.h"
#include "protocol/inventory/InventoryRecordKeys.h"
#include "state/api/IInventoryLocalChanges.h"
#include "state/api/IRecordCursor.h"
#include "state/api/InventoryEnumeration.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace Ruvadi::State
{

class IInventoryManager
{
public:
    virtual ~IInventoryManager() = default;

    // The current record (the newest local version, else the server's) of kind number kind under key, or nothing.
    [[nodiscard]] virtual std::optional<Protocol::MessageRef> FindRecord(std::int32_t kind,
                                                                         std::string_view key) const = 0;
    [[nodiscard]] virtual std::unique_ptr<IRecordCursor> EnumerateKind(std::int32_t kind) const = 0;
    // Adds each record as the newest local version of its entry. Every record must have an entry; when one has
    // none, nothing changes and the error names it.
    [[nodiscard]] virtual Core::Result<std::unique_ptr<IInventoryLocalChanges>>
    LocalChangeRecords(std::vector<Protos::Inventory::RuvadiInventoryItemProto> records) = 0;
    // The newTimestamp of the last delta applied; 0 before the first of a start.
    [[nodiscard]] virtual std::int64_t LastTimestamp() const = 0;

    template <class T> [[nodiscard]] const T* Get(std::string_view key) const
    {
        const auto kind = Protos::Inventory::Type2Enum<T>();
        if (!kind)
            return nullptr;
        const auto record = FindRecord(*kind, key);
        return record ? record->template As<T>() : nullptr;
    }
    // A T that is not a record type walks nothing.
    template <class T> [[nodiscard]] InventoryEnumeration<T> Enumerate() const
    {
        return InventoryEnumeration<T>(EnumerateKind(Protos::Inventory::Type2Enum<T>().value_or(0)));
    }
    template <class... T>
    [[nodiscard]] Core::Result<std::unique_ptr<IInventoryLocalChanges>> LocalChange(const T&... records)
    {
        std::vector<Protos::Inventory::RuvadiInventoryItemProto> unions(sizeof...(T));
        std::size_t at = 0;
        const bool typed = (Protos::Inventory::SetOneofItem(unions[at++], Protocol::RefTo(records)) && ...);
        if (!typed)
            return Core::Result<std::unique_ptr<IInventoryLocalChanges>>::Fail(Core::ErrorCode::InvalidInput,
                                                                               "not an inventory record type");
        return LocalChangeRecords(std::move(unions));
    }
};

} // namespace Ruvadi::State
