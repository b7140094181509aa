/*
 * Reads and changes fields of a message known only by its field table. FindField gives a field's
 * row, SlotOf turns the row's offset into an address, and the row's Kind and Shape are tested
 * before that address is cast. Offsets are applied as they stand, so a raw message pointer must be
 * of the very type that info describes.
 */
#include "protocol/core/MessageRef.h"

#include "protocol/runtime/FieldAccess.h"
#include "protocol/runtime/MessageField.h"
#include "protocol/runtime/MessageValue.h"

#include <algorithm>
#include <cstdint>

namespace Ruvadi::Protocol
{
namespace
{

// The storage of a field inside a message object; FieldInfo offsets are taken from the generated type itself.
[[nodiscard]] const void* SlotOf(const void* message, const FieldInfo& field) noexcept
{
    return static_cast<const char*>(message) + field.Offset;
}

} // namespace

const FieldInfo* FindField(const MessageInfo& info, std::uint32_t number) noexcept
{
    const FieldInfo* begin = info.Fields;
    const FieldInfo* end = info.Fields + info.FieldCount;
    // The binary search needs the rows in ascending number order. With rows 1, 3 and 7, a search
    // for 4 stops at 7, and the equality test below turns that into nullptr.
    const FieldInfo* found =
        std::lower_bound(begin, end, number, [](const FieldInfo& field, std::uint32_t n) { return field.Number < n; });
    return found != end && found->Number == number ? found : nullptr;
}

const std::string* StringField(MessageRef message, std::uint32_t number) noexcept
{
    if (message.Message == nullptr || message.Type == nullptr)
    {
        return nullptr;
    }
    const FieldInfo* field = FindField(*message.Type, number);
    // A repeated or oneof field does not store a plain std::string at its offset, so the cast
    // below holds only for the singular shape.
    if (field == nullptr || field->Kind != FieldKind::String || field->Shape != FieldShape::Singular)
    {
        return nullptr;
    }
    return static_cast<const std::string*>(SlotOf(message.Message, *field));
}

std::optional<MessageRef> SelectedOneofMessage(const void* message, const MessageInfo& info,
                                               std::size_t oneofIndex) noexcept
{
    if (message == nullptr || oneofIndex >= info.OneofCount)
    {
        return std::nullopt;
    }
    // The slot names its held member's table entry: no search by number.
    const FieldInfo* field = Detail::HeldMember(message, info.Oneofs[oneofIndex]);
    if (field == nullptr || field->Kind != FieldKind::Message || field->Shape != FieldShape::Oneof)
    {
        return std::nullopt;
    }
    const auto* slot = static_cast<const MessageFieldBase*>(SlotOf(message, *field));
    const void* member = slot->RawValue();
    if (member == nullptr)
    {
        return std::nullopt;
    }
    return MessageRef{member, field->Message};
}

bool SelectOneofMessage(void* message, const MessageInfo& info, std::uint32_t number, std::optional<MessageRef> value)
{
    const FieldInfo* field = FindField(info, number);
    if (message == nullptr || field == nullptr || field->Kind != FieldKind::Message ||
        field->Shape != FieldShape::Oneof)
    {
        return false;
    }
    // Types are compared by the address of their table, as in As. A value without an object is
    // refused; an empty message is asked for by passing no value.
    if (value && (value->Type != field->Message || value->Message == nullptr))
    {
        return false;
    }
    // Selected before the storage is cast: until then the same bytes may hold another member, such
    // as a text or a number.
    SelectOneofMember(message, info, field->OneofIndex, number);
    auto* slot = static_cast<MessageFieldBase*>(const_cast<void*>(SlotOf(message, *field)));
    void* member = slot->RawEnsure(*field->Message->Ops);
    if (value)
    {
        field->Message->Ops->Assign(member, value->Message);
    }
    else
    {
        // Without a value the member must end up empty, even if it was already the held one and
        // had contents.
        field->Message->Ops->Reset(member);
    }
    return true;
}

} // namespace Ruvadi::Protocol
