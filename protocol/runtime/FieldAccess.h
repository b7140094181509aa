#pragma once
// Internal to the runtime: typed access to a member of a message object through its FieldInfo offset, and the
// reset of a member to its default. Scalars are read and written with memcpy, so enums and their 32-bit storage
// never alias through a wrong type.

#include "protocol/runtime/FieldTable.h"
#include "protocol/runtime/MessageField.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>

namespace Ruvadi::Protocol::Detail
{

template <class T> [[nodiscard]] inline T* MemberAt(void* message, std::uint32_t offset) noexcept
{
    return reinterpret_cast<T*>(static_cast<char*>(message) + offset);
}

template <class T> [[nodiscard]] inline const T* MemberAt(const void* message, std::uint32_t offset) noexcept
{
    return reinterpret_cast<const T*>(static_cast<const char*>(message) + offset);
}

template <class T> [[nodiscard]] inline T LoadAt(const void* slot) noexcept
{
    T value;
    std::memcpy(&value, slot, sizeof(T));
    return value;
}

template <class T> inline void StoreAt(void* slot, T value) noexcept
{
    std::memcpy(slot, &value, sizeof(T));
}

[[nodiscard]] inline std::int32_t OneofCase(const void* message, const OneofInfo& oneof) noexcept
{
    return LoadAt<std::int32_t>(MemberAt<char>(message, oneof.CaseOffset));
}

inline void SetOneofCase(void* message, const OneofInfo& oneof, std::int32_t number) noexcept
{
    StoreAt<std::int32_t>(MemberAt<char>(message, oneof.CaseOffset), number);
}

// Resets the value stored at slot (of a singular field or oneof slot of this kind) to its default.
inline void ResetSlot(void* slot, const FieldInfo& field) noexcept
{
    switch (field.Kind)
    {
    case FieldKind::Int32:
    case FieldKind::UInt32:
    case FieldKind::Enum:
    case FieldKind::Float:
        StoreAt<std::uint32_t>(slot, 0);
        break;
    case FieldKind::Int64:
    case FieldKind::UInt64:
    case FieldKind::Double:
        StoreAt<std::uint64_t>(slot, 0);
        break;
    case FieldKind::Bool:
        StoreAt<bool>(slot, false);
        break;
    case FieldKind::String:
    case FieldKind::Bytes:
        std::string().swap(*static_cast<std::string*>(slot));
        break;
    case FieldKind::Message:
        static_cast<MessageFieldBase*>(slot)->RawReset(*field.Message->Ops);
        break;
    }
}

// Readies oneof member field for a write: another held member is reset and the case becomes field's number.
inline void SelectOneof(void* message, const MessageInfo& info, const FieldInfo& field) noexcept
{
    const OneofInfo& oneof = info.Oneofs[field.OneofIndex];
    const std::int32_t current = OneofCase(message, oneof);
    if (current == static_cast<std::int32_t>(field.Number))
    {
        return;
    }
    if (current != 0)
    {
        for (std::uint32_t i = 0; i < info.FieldCount; ++i)
        {
            const FieldInfo& other = info.Fields[i];
            if (other.Number == static_cast<std::uint32_t>(current) && other.Shape == FieldShape::Oneof)
            {
                ResetSlot(MemberAt<char>(message, other.Offset), other);
                break;
            }
        }
    }
    SetOneofCase(message, oneof, static_cast<std::int32_t>(field.Number));
}

// Storage for one map key of any key kind, so a key can be read or made before its map is touched.
struct MapKeyBuffer
{
    std::int32_t Int32 = 0;
    std::int64_t Int64 = 0;
    std::uint32_t UInt32 = 0;
    std::uint64_t UInt64 = 0;
    bool Bool = false;
    std::string Text;

    [[nodiscard]] void* Pointer(FieldKind kind) noexcept
    {
        switch (kind)
        {
        case FieldKind::Int32:
            return &Int32;
        case FieldKind::Int64:
            return &Int64;
        case FieldKind::UInt32:
            return &UInt32;
        case FieldKind::UInt64:
            return &UInt64;
        case FieldKind::Bool:
            return &Bool;
        default:
            return &Text;
        }
    }
};

[[nodiscard]] constexpr bool IsVarintKind(FieldKind kind) noexcept
{
    return kind <= FieldKind::Enum;
}

// Tags for the one dispatch over value kinds below: Stored<T> for the kinds held as a plain T (the numbers, bool,
// and std::string for string and bytes), StoredEnum for enums (a 32-bit number; vectors of a generated enum type
// are reached through EnumVectorOps) and StoredMessage for messages.
template <class T> struct Stored
{
    using Type = T;
};
struct StoredEnum
{
    using Type = void; // no one plain type: each enum has its own
};
struct StoredMessage
{
    using Type = void;
};
template <class Tag> inline constexpr bool kIsStoredEnum = std::is_same_v<Tag, StoredEnum>;
template <class Tag> inline constexpr bool kIsStoredMessage = std::is_same_v<Tag, StoredMessage>;
template <class Tag> inline constexpr bool kIsStoredText = std::is_same_v<typename Tag::Type, std::string>;

// The one switch over value kinds: calls visit with the tag of kind's storage. Every operation that differs by
// the stored type (vector sizes, packed runs, merging, hashing, printing) is one generic lambda over these tags.
template <class Visit> constexpr decltype(auto) VisitKind(FieldKind kind, Visit&& visit)
{
    switch (kind)
    {
    case FieldKind::Int32:
        return visit(Stored<std::int32_t>{});
    case FieldKind::Int64:
        return visit(Stored<std::int64_t>{});
    case FieldKind::UInt32:
        return visit(Stored<std::uint32_t>{});
    case FieldKind::UInt64:
        return visit(Stored<std::uint64_t>{});
    case FieldKind::Bool:
        return visit(Stored<bool>{});
    case FieldKind::Float:
        return visit(Stored<float>{});
    case FieldKind::Double:
        return visit(Stored<double>{});
    case FieldKind::String:
    case FieldKind::Bytes:
        return visit(Stored<std::string>{});
    case FieldKind::Enum:
        return visit(StoredEnum{});
    case FieldKind::Message:
        break;
    }
    return visit(StoredMessage{});
}

// The one rule for whether a singular value at slot is set, and so written, printed and merged: it differs from
// its kind's default, compared numerically for floats, so negative zero counts as unset (and NaN as set); a
// message member is set when it holds a message.
[[nodiscard]] inline bool IsSet(FieldKind kind, const void* slot) noexcept
{
    return VisitKind(kind,
                     [slot]<class Tag>(Tag) noexcept -> bool
                     {
                         if constexpr (kIsStoredEnum<Tag>)
                         {
                             return LoadAt<std::int32_t>(slot) != 0;
                         }
                         else if constexpr (kIsStoredMessage<Tag>)
                         {
                             return static_cast<const MessageFieldBase*>(slot)->RawValue() != nullptr;
                         }
                         else if constexpr (kIsStoredText<Tag>)
                         {
                             return !static_cast<const std::string*>(slot)->empty();
                         }
                         else
                         {
                             using T = typename Tag::Type;
                             return LoadAt<T>(slot) != T{};
                         }
                     });
}

// Whether a singular or oneof member of message is present: a oneof member whenever its oneof holds it (even at
// its default value, and a message member even when empty), a singular field when it is set.
[[nodiscard]] inline bool IsPresent(const void* message, const MessageInfo& info, const FieldInfo& field,
                                    const void* slot) noexcept
{
    if (field.Shape == FieldShape::Oneof)
    {
        return OneofCase(message, info.Oneofs[field.OneofIndex]) == static_cast<std::int32_t>(field.Number);
    }
    return IsSet(field.Kind, slot);
}

} // namespace Ruvadi::Protocol::Detail
