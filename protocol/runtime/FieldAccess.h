#pragma once
// Internal to the runtime: typed access to a member of a message object through its FieldInfo offset, and the
// reset of a member to its default. Scalars are read and written with memcpy, so enums and their 32-bit storage
// never alias through a wrong type.

#include "protocol/runtime/FieldTable.h"
#include "protocol/runtime/MessageField.h"
#include "protocol/runtime/OneofSlot.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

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

// The table entry of the member that oneof holds in message, or null.
[[nodiscard]] inline const FieldInfo* HeldMember(const void* message, const OneofInfo& oneof) noexcept
{
    return LoadAt<const FieldInfo*>(MemberAt<char>(message, oneof.SlotOffset));
}

[[nodiscard]] inline std::int32_t OneofCase(const void* message, const OneofInfo& oneof) noexcept
{
    const FieldInfo* held = HeldMember(message, oneof);
    return held != nullptr ? static_cast<std::int32_t>(held->Number) : 0;
}

// Sets oneof in message to hold none, ending the member it held.
inline void ClearOneofSlot(void* message, const OneofInfo& oneof) noexcept
{
    char* slot = MemberAt<char>(message, oneof.SlotOffset);
    const FieldInfo* held = LoadAt<const FieldInfo*>(slot);
    if (held != nullptr)
    {
        DestroyOneofMember(*held, slot + kOneofStorageOffset);
        StoreAt<const FieldInfo*>(slot, nullptr);
    }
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

// Readies oneof member field (an entry of info's table) for a write: another held member ends, and field becomes
// the held one at its default value unless it was held already.
inline void SelectOneof(void* message, const MessageInfo& info, const FieldInfo& field) noexcept
{
    const OneofInfo& oneof = info.Oneofs[field.OneofIndex];
    char* slot = MemberAt<char>(message, oneof.SlotOffset);
    const FieldInfo* held = LoadAt<const FieldInfo*>(slot);
    if (held != nullptr)
    {
        if (held->Number == field.Number)
        {
            return;
        }
        DestroyOneofMember(*held, slot + kOneofStorageOffset);
    }
    ConstructOneofMember(field, slot + kOneofStorageOffset);
    StoreAt<const FieldInfo*>(slot, &field);
}

// Calls visit and tells whether the walk goes on: a visit that returns bool stops it by returning false.
template <class Visit> [[nodiscard]] inline bool VisitField(Visit& visit, const FieldInfo& field)
{
    if constexpr (std::is_same_v<std::invoke_result_t<Visit&, const FieldInfo&>, bool>)
    {
        return visit(field);
    }
    else
    {
        visit(field);
        return true;
    }
}

// Calls visit(field) for every field outside the oneofs and every member that a oneof holds, in ascending field
// number order (descending when Reverse): the order of the encoding, whatever the oneofs hold. A visit returning
// bool ends the walk by returning false; the walk then returns false too.
template <bool Reverse = false, class Visit>
inline bool ForEachHeldField(const void* message, const MessageInfo& info, Visit&& visit)
{
    const std::uint16_t* plain = info.PlainFields;
    const std::uint32_t plainCount = info.PlainCount;
    if (info.OneofCount == 0)
    {
        for (std::uint32_t i = 0; i < plainCount; ++i)
        {
            if (!VisitField(visit, info.Fields[plain[Reverse ? plainCount - 1 - i : i]]))
            {
                return false;
            }
        }
        return true;
    }
    if (info.OneofCount == 1)
    {
        // The common shape: one oneof, whose held member goes in among the plain fields by its number.
        const FieldInfo* member = HeldMember(message, info.Oneofs[0]);
        for (std::uint32_t i = 0; i < plainCount; ++i)
        {
            const FieldInfo& field = info.Fields[plain[Reverse ? plainCount - 1 - i : i]];
            if (member != nullptr && (Reverse ? member->Number > field.Number : member->Number < field.Number))
            {
                if (!VisitField(visit, *member))
                {
                    return false;
                }
                member = nullptr;
            }
            if (!VisitField(visit, field))
            {
                return false;
            }
        }
        return member == nullptr || VisitField(visit, *member);
    }
    // The held members, ordered like the walk; a message has a few oneofs at most.
    constexpr std::uint32_t kInline = 8;
    const FieldInfo* inlineHeld[kInline];
    std::vector<const FieldInfo*> manyHeld;
    const FieldInfo** held = inlineHeld;
    if (info.OneofCount > kInline)
    {
        manyHeld.resize(info.OneofCount);
        held = manyHeld.data();
    }
    std::uint32_t heldCount = 0;
    for (std::uint32_t o = 0; o < info.OneofCount; ++o)
    {
        const FieldInfo* member = HeldMember(message, info.Oneofs[o]);
        if (member == nullptr)
        {
            continue;
        }
        std::uint32_t at = heldCount++;
        for (; at > 0 && (Reverse ? held[at - 1]->Number < member->Number : held[at - 1]->Number > member->Number);
             --at)
        {
            held[at] = held[at - 1];
        }
        held[at] = member;
    }
    std::uint32_t h = 0;
    for (std::uint32_t i = 0; i < plainCount; ++i)
    {
        const FieldInfo& field = info.Fields[plain[Reverse ? plainCount - 1 - i : i]];
        for (; h < heldCount && (Reverse ? held[h]->Number > field.Number : held[h]->Number < field.Number); ++h)
        {
            if (!VisitField(visit, *held[h]))
            {
                return false;
            }
        }
        if (!VisitField(visit, field))
        {
            return false;
        }
    }
    for (; h < heldCount; ++h)
    {
        if (!VisitField(visit, *held[h]))
        {
            return false;
        }
    }
    return true;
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
        const FieldInfo* held = HeldMember(message, info.Oneofs[field.OneofIndex]);
        return held != nullptr && held->Number == field.Number;
    }
    return IsSet(field.Kind, slot);
}

} // namespace Ruvadi::Protocol::Detail
