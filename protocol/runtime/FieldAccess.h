#pragma once
// Internal to the runtime: typed access to a member of a message object through its FieldInfo offset, and the
// reset of a member to its default. Scalars are read and written with memcpy, so enums and their 32-bit storage
// never alias through a wrong type.

#include "protocol/runtime/FieldTable.h"
#include "protocol/runtime/MessageField.h"

#include <cstdint>
#include <cstring>
#include <string>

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

} // namespace Ruvadi::Protocol::Detail
