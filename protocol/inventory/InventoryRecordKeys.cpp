/*
 * Converts between stored records, their kind numbers and their keys by walking the generated
 * field tables instead of naming each record type. ItemMember and KeyMember look up the same
 * number in the two unions, and the key member's field kind then decides how a record is keyed: a
 * boolean for a singleton, a message for a stat, a string otherwise. ExtractKeyString goes
 * straight from record to text, while ExtractKey builds the key union that AsKeyString later turns
 * into text. Both paths must agree, so a change to one kind's key has to be made in both.
 */
#include "protocol/inventory/InventoryRecordKeys.h"

#include "protocol/core/StatKeyId.h"
#include "protocol/inventory/PlayerEntitlement.msg.h"
#include "protocol/inventory/PlayerStat.msg.h"
#include "protocol/runtime/MessageValue.h"

#include <cstring>

namespace Ruvadi::Protos::Inventory
{
namespace
{

using Protocol::FieldInfo;
using Protocol::FieldKind;
using Protocol::FieldShape;
using Protocol::MessageInfo;
using Protocol::MessageRef;
using KeyResult = Protocol::OperationResult<RuvadiInventoryKeyProto>;

// Stats are singled out because their key is a message, which KeyField cannot read as a string.
constexpr std::int32_t kStatKind = 2;
constexpr std::int32_t kEntitlementKind = 6;
// The field of an entitlement record that keys it; every other keyed kind is keyed by its field 1.
constexpr std::uint32_t kEntitlementKeyField = 4;

// The item union's member of kind number kind.
[[nodiscard]] const FieldInfo* ItemMember(std::int32_t kind) noexcept
{
    // The lower bound keeps a negative number from becoming a large unsigned field number in the
    // cast. The upper bound holds kinds to the range of tables with kInventoryKindSlots entries,
    // so 127 passes and 128 does not.
    if (kind <= 0 || kind >= kInventoryKindSlots)
    {
        return nullptr;
    }
    const FieldInfo* field =
        Protocol::FindField(RuvadiInventoryItemProto::kMessageInfo, static_cast<std::uint32_t>(kind));
    // A field outside the oneof, or one that holds no message, is not a kind even if its number
    // matches.
    return field != nullptr && field->Shape == FieldShape::Oneof && field->Kind == FieldKind::Message ? field : nullptr;
}

// The key union's member of kind number kind.
[[nodiscard]] const FieldInfo* KeyMember(std::int32_t kind) noexcept
{
    if (kind <= 0)
    {
        return nullptr;
    }
    const FieldInfo* field =
        Protocol::FindField(RuvadiInventoryKeyProto::kMessageInfo, static_cast<std::uint32_t>(kind));
    // The field kind is not restricted here, because callers branch on it.
    return field != nullptr && field->Shape == FieldShape::Oneof ? field : nullptr;
}

// A kind is a singleton kind exactly when the key union names it by a boolean member.
[[nodiscard]] bool IsSingleton(std::int32_t kind) noexcept
{
    const FieldInfo* key = KeyMember(kind);
    return key != nullptr && key->Kind == FieldKind::Bool;
}

// Storage of a field inside a message object, at the offset that the generated field table gives.
template <class T> [[nodiscard]] const T& Slot(const void* message, const FieldInfo& field) noexcept
{
    return *reinterpret_cast<const T*>(static_cast<const char*>(message) + field.Offset);
}

// Nothing checks T, so it must match field.Kind, and field must come from the table of the
// message's own type. Writing through the result does not change which oneof member is selected.
template <class T> [[nodiscard]] T& Slot(void* message, const FieldInfo& field) noexcept
{
    return *reinterpret_cast<T*>(static_cast<char*>(message) + field.Offset);
}

// The text of the string field that keys a record of a non-singleton kind other than a stat.
[[nodiscard]] const std::string* KeyField(std::int32_t kind, MessageRef record) noexcept
{
    return Protocol::StringField(record, kind == kEntitlementKind ? kEntitlementKeyField : 1);
}

[[nodiscard]] std::optional<std::string> StatKeyText(const Common::StatKeyProto& key)
{
    // A failed conversion loses its error here: callers learn only that the key has no text.
    auto id = Common::GetIdAsString(key);
    if (!id)
    {
        return std::nullopt;
    }
    return std::move(id).Value();
}

[[nodiscard]] KeyResult UnknownType()
{
    return KeyResult::Failure(Protocol::OperationError::KeyNotFound, "Unknown inventory item type");
}

} // namespace

const MessageInfo* Enum2Type(std::int32_t kind) noexcept
{
    const FieldInfo* member = ItemMember(kind);
    return member != nullptr ? member->Message : nullptr;
}

std::optional<std::int32_t> Type2Enum(const MessageInfo& type) noexcept
{
    const MessageInfo& items = RuvadiInventoryItemProto::kMessageInfo;
    // Types are matched by the address of their descriptor, not by name, and the matching member's
    // field number is the kind number.
    for (std::uint32_t i = 0; i < items.FieldCount; ++i)
    {
        if (items.Fields[i].Shape == FieldShape::Oneof && items.Fields[i].Message == &type)
        {
            return static_cast<std::int32_t>(items.Fields[i].Number);
        }
    }
    return std::nullopt;
}

std::optional<std::string> ExtractKeyString(MessageRef record)
{
    if (record.Message == nullptr || record.Type == nullptr)
    {
        return std::nullopt;
    }
    const auto kind = Type2Enum(*record.Type);
    if (!kind)
    {
        return std::nullopt;
    }
    // A singleton kind has a single key, so a constant is enough. It equals what AsKeyString gives
    // for the true flag that ExtractKey sets.
    if (IsSingleton(*kind))
    {
        return std::string("true");
    }
    // Uses the same StatKeyText as AsKeyString, which keeps the two texts of a stat identical.
    if (*kind == kStatKind)
    {
        const auto* stat = record.As<PlayerStat>();
        return stat != nullptr && stat->Id.HasValue() ? StatKeyText(stat->Id.Get()) : std::nullopt;
    }
    const std::string* text = KeyField(*kind, record);
    // An empty string in the key field is still a key text; only a missing field gives nothing.
    return text != nullptr ? std::optional(*text) : std::nullopt;
}

std::optional<std::string> ExtractKeyString(const RuvadiInventoryItemProto& item)
{
    const auto record = OneofItem(item);
    return record ? ExtractKeyString(*record) : std::nullopt;
}

Protocol::OperationResult<RuvadiInventoryKeyProto> ExtractKey(std::int32_t kind, MessageRef record)
{
    const FieldInfo* item = ItemMember(kind);
    const FieldInfo* key = KeyMember(kind);
    // The kind must exist in both unions, since the item member supplies the expected type and the
    // key member the form of the key.
    if (item == nullptr || key == nullptr)
    {
        return UnknownType();
    }
    if (record.Message == nullptr)
    {
        return KeyResult::Failure(Protocol::OperationError::NullArgument, "no inventory record");
    }
    // Here kind comes from the caller and may disagree with the record. The check has to precede
    // the switch, where the record's fields are read on the strength of kind.
    if (record.Type != item->Message)
    {
        const std::string_view given = record.Type != nullptr ? record.Type->FullName : std::string_view("?");
        return KeyResult::Failure(Protocol::OperationError::InvalidCast,
                                  std::string(given) + " is not the record type of kind " + std::to_string(kind));
    }
    RuvadiInventoryKeyProto result;
    const MessageInfo& keys = RuvadiInventoryKeyProto::kMessageInfo;
    switch (key->Kind)
    {
    case FieldKind::Bool:
        // Selecting the member sets the case; the write through Slot only fills its storage. With
        // the write alone, TypeCase would not name the member and AsKeyString could not find it.
        Protocol::SelectOneofMember(&result, keys, key->OneofIndex, key->Number);
        Slot<bool>(&result, *key) = true;
        break;
    case FieldKind::Message:
    {
        // The stat member: the record's Id stat key itself; a record without one names nothing.
        const auto* stat = record.As<PlayerStat>();
        // Without an Id the result keeps the case None and still counts as a success. AsKeyString
        // then gives nothing, just as ExtractKeyString does for the same record.
        if (stat != nullptr && stat->Id.HasValue())
        {
            result.SetStat(stat->Id.Get());
        }
        break;
    }
    case FieldKind::String:
    {
        const std::string* text = KeyField(kind, record);
        if (text == nullptr)
        {
            return UnknownType();
        }
        Protocol::SelectOneofMember(&result, keys, key->OneofIndex, key->Number);
        Slot<std::string>(&result, *key) = *text;
        break;
    }
    default:
        return UnknownType();
    }
    return result;
}

Protocol::OperationResult<RuvadiInventoryKeyProto> ExtractKey(MessageRef record)
{
    // A record without a type fails as an unknown type, whereas one with a known type but no
    // message goes on and fails with NullArgument.
    const auto kind = record.Type != nullptr ? Type2Enum(*record.Type) : std::nullopt;
    if (!kind)
    {
        return UnknownType();
    }
    return ExtractKey(*kind, record);
}

Protocol::OperationResult<RuvadiInventoryKeyProto> ExtractKey(const RuvadiInventoryItemProto& item)
{
    const auto record = OneofItem(item);
    if (!record)
    {
        return UnknownType();
    }
    // The case value is the selected member's field number, so it serves directly as the kind.
    return ExtractKey(static_cast<std::int32_t>(item.TypeCase()), *record);
}

std::optional<std::string> AsKeyString(const RuvadiInventoryKeyProto& key)
{
    const auto value = OneOfItem(key);
    if (!value)
    {
        return std::nullopt;
    }
    if (const bool* flag = std::get_if<bool>(&*value))
    {
        // ExtractKey only ever writes true, so "false" arises only from a key union filled in some
        // other way.
        return std::string(*flag ? "true" : "false");
    }
    if (const auto* stat = std::get_if<const Common::StatKeyProto*>(&*value))
    {
        return StatKeyText(**stat);
    }
    // The text is the only alternative left of the variant's three, so this get cannot throw.
    return std::string(std::get<std::string_view>(*value));
}

std::optional<MessageRef> OneofItem(const RuvadiInventoryItemProto& item) noexcept
{
    return Protocol::SelectedOneofMessage(&item, RuvadiInventoryItemProto::kMessageInfo, 0);
}

std::optional<InventoryKeyValue> OneOfItem(const RuvadiInventoryKeyProto& key) noexcept
{
    const FieldInfo* member = KeyMember(static_cast<std::int32_t>(key.TypeCase()));
    if (member == nullptr)
    {
        return std::nullopt;
    }
    // Each branch reads the storage with the type that matches the member's field kind, as Slot
    // requires. The stat key and the text stay in key, so the result must not outlive it.
    switch (member->Kind)
    {
    case FieldKind::Bool:
        return InventoryKeyValue(Slot<bool>(&key, *member));
    case FieldKind::Message:
        return InventoryKeyValue(&key.Stat());
    case FieldKind::String:
        return InventoryKeyValue(std::string_view(Slot<std::string>(&key, *member)));
    default:
        return std::nullopt;
    }
}

// No record and an unusable record differ: nothing clears the case and succeeds, while a reference
// with a null type or message is refused before item is touched.
bool SetOneofItem(RuvadiInventoryItemProto& item, std::optional<MessageRef> record)
{
    if (!record)
    {
        item.ClearType();
        return true;
    }
    if (record->Type == nullptr || record->Message == nullptr)
    {
        return false;
    }
    // The member is derived from the record's own type, so a caller cannot pair a record with the
    // wrong case.
    const auto kind = Type2Enum(*record->Type);
    if (!kind)
    {
        return false;
    }
    return Protocol::SelectOneofMessage(&item, RuvadiInventoryItemProto::kMessageInfo,
                                        static_cast<std::uint32_t>(*kind), record);
}

} // namespace Ruvadi::Protos::Inventory
