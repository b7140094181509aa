#pragma once
// A message of no particular type: the object and its type identity (the generated type's field table). It
// borrows the object, which its owner (an envelope, a union record) keeps; it never outlives that owner.

#include "protocol/runtime/FieldTable.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace Ruvadi::Protocol
{

struct MessageRef
{
    const void* Message = nullptr;
    const MessageInfo* Type = nullptr;

    // The message as T, or nullptr when it is of another type.
    template <class T> [[nodiscard]] const T* As() const noexcept
    {
        return Type == &T::kMessageInfo ? static_cast<const T*>(Message) : nullptr;
    }
};

template <class T> [[nodiscard]] MessageRef RefTo(const T& message) noexcept
{
    return MessageRef{&message, &T::kMessageInfo};
}

// The field table row of field number in info, or nullptr.
[[nodiscard]] const FieldInfo* FindField(const MessageInfo& info, std::uint32_t number) noexcept;

// The value of the singular string field number of message, or nullptr when its type has no such field.
[[nodiscard]] const std::string* StringField(MessageRef message, std::uint32_t number) noexcept;

// The message member that oneof oneofIndex of message currently holds, or nothing when the oneof is none or
// holds a member that is not a message.
[[nodiscard]] std::optional<MessageRef> SelectedOneofMessage(const void* message, const MessageInfo& info,
                                                             std::size_t oneofIndex) noexcept;

// Makes the message member with field number the selected member of its oneof, holding a copy of value (or an
// empty message when value is nothing). Fails, changing nothing, when the field is not a message member of a
// oneof or value is of another type than the member.
[[nodiscard]] bool SelectOneofMessage(void* message, const MessageInfo& info, std::uint32_t number,
                                      std::optional<MessageRef> value);

} // namespace Ruvadi::Protocol
