#pragma once
// The numbering of the player's stored state records by kind and the key text under which each record is
// filed within its kind. The kind number of a record is its member's field number in the item union; the key
// union names the same record with the member of the same number. For every record, AsKeyString(ExtractKey(r))
// equals ExtractKeyString(r), so a deletion finds the record that an update filed. Pure; any thread.
//
//     const auto key = ExtractKeyString(item);            // nothing for a record that no key can name
//     if (key) { table[KindOf(item)][*key] = item; }

#include "protocol/core/MessageRef.h"
#include "protocol/core/OperationResult.h"
#include "protocol/inventory/RuvadiInventory.msg.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace Ruvadi::Protos::Inventory
{

// Tables indexed by kind number have this many slots: one more than the largest kind number, 127.
inline constexpr std::int32_t kInventoryKindSlots = 128;

// The record type of kind number kind, or nullptr for 0, 23, 34 to 126 and numbers outside 0 to 127.
[[nodiscard]] const Protocol::MessageInfo* Enum2Type(std::int32_t kind) noexcept;

// The kind number of record type type, or nothing for a type that is not one of the 33 record types.
[[nodiscard]] std::optional<std::int32_t> Type2Enum(const Protocol::MessageInfo& type) noexcept;

// Looked up once per type: the item table does not change.
template <class T> [[nodiscard]] std::optional<std::int32_t> Type2Enum() noexcept
{
    static const std::optional<std::int32_t> kind = Type2Enum(T::kMessageInfo);
    return kind;
}

// The key text of a record within its kind: "true" for the eight singleton kinds, the stat key's id for a stat,
// RefEnEntitlementId for an entitlement and the record's field 1 for every other kind. Nothing (no text names
// it) for a record of no known type, a stat whose key has no id, and an envelope whose case is None.
[[nodiscard]] std::optional<std::string> ExtractKeyString(Protocol::MessageRef record);
[[nodiscard]] std::optional<std::string> ExtractKeyString(const RuvadiInventoryItemProto& item);

template <class T> [[nodiscard]] std::optional<std::string> ExtractKeyString(const T& record)
{
    return ExtractKeyString(Protocol::RefTo(record));
}

// The key union that names record, a record of kind number kind. Fails with KeyNotFound ("Unknown inventory
// item type") for a number that is not a kind and with InvalidCast for a record of another kind's type. A stat
// record without an Id gives a key union whose case is None.
[[nodiscard]] Protocol::OperationResult<RuvadiInventoryKeyProto> ExtractKey(std::int32_t kind,
                                                                            Protocol::MessageRef record);
[[nodiscard]] Protocol::OperationResult<RuvadiInventoryKeyProto> ExtractKey(Protocol::MessageRef record);
[[nodiscard]] Protocol::OperationResult<RuvadiInventoryKeyProto> ExtractKey(const RuvadiInventoryItemProto& item);

template <class T> [[nodiscard]] Protocol::OperationResult<RuvadiInventoryKeyProto> ExtractKey(const T& record)
{
    return ExtractKey(Protocol::RefTo(record));
}

// The key text of the record that key names: "true" or "false" for a singleton kind's member, the stat key's id
// for Stat, the text itself otherwise. Nothing for the case None and a stat key without an id.
[[nodiscard]] std::optional<std::string> AsKeyString(const RuvadiInventoryKeyProto& key);

// The selected record, borrowed from item, or nothing when the case is None.
[[nodiscard]] std::optional<Protocol::MessageRef> OneofItem(const RuvadiInventoryItemProto& item) noexcept;

// The selected member's value of a key union, borrowed from key: a boolean, a stat key or a text.
using InventoryKeyValue = std::variant<bool, const Common::StatKeyProto*, std::string_view>;
[[nodiscard]] std::optional<InventoryKeyValue> OneOfItem(const RuvadiInventoryKeyProto& key) noexcept;

// Makes a copy of record the selected member of item (the member of record's type), or clears the case when
// record is nothing. A record of another type leaves item as it was and gives false.
[[nodiscard]] bool SetOneofItem(RuvadiInventoryItemProto& item, std::optional<Protocol::MessageRef> record);

} // namespace Ruvadi::Protos::Inventory
