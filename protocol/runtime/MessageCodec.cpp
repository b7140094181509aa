/*
 * Converts messages to and from the Protocol Buffers wire format, driven by MessageInfo, FieldInfo
 * and MapInfo tables that give each field's number, kind, shape and offset. Decoding enters at
 * MergeFromWire and runs the message's DecodeFields; ReadField consumes the value behind one tag,
 * stores it or skips it, and a failure is recorded in the reader while false travels up. Encoding
 * enters at AppendEncoded and builds the output from its last byte to its first, so a length is
 * known once its payload is written. Sizing is a separate walk that must agree with the writers on
 * which fields appear and how many bytes they take. Slots are untyped pointers, so a table's kind
 * must match the real C++ type of the member.
 */
#include "protocol/runtime/MessageCodec.h"

#include "protocol/runtime/FieldAccess.h"
#include "protocol/runtime/Map.h"
#include "protocol/runtime/Utf8.h"
#include "protocol/runtime/WireFormat.h"
#include "protocol/runtime/WireReader.h"
#include "protocol/runtime/WireWriter.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace Ruvadi::Protocol
{
namespace
{

using namespace Detail;

// Kinds that are neither varint, Float nor Double fall through to length-delimited, which covers
// strings, bytes and messages. Both the readers and WriteMapEntry use this mapping, so a change
// here alters what is accepted as well as what is written.
constexpr std::uint32_t ExpectedWireType(FieldKind kind) noexcept
{
    if (IsVarintKind(kind))
    {
        return Wire::kVarint;
    }
    if (kind == FieldKind::Float)
    {
        return Wire::kFixed32;
    }
    if (kind == FieldKind::Double)
    {
        return Wire::kFixed64;
    }
    return Wire::kLengthDelimited;
}

// ---- reading ----

bool SkipField(WireReader& in, std::uint32_t number, std::uint32_t wireType, int depth) noexcept;

// Consumes fields until the end-group tag that closes this group. It calls SkipField for each
// inner field and SkipField calls back here for a nested group, so the depth check is what bounds
// the recursion on hostile or broken nesting.
bool SkipGroup(WireReader& in, std::uint32_t number, int depth) noexcept
{
    if (depth > kMaxDepth)
    {
        return in.Fail(ParseError::TooDeep);
    }
    while (in.P < in.End)
    {
        std::uint32_t tag = 0;
        if (!in.Tag(tag))
        {
            return false;
        }
        // The low three bits of a tag are the wire type and the rest is the field number: tag 18
        // gives wire type 2 and number 2.
        const std::uint32_t wireType = tag & 7;
        const std::uint32_t innerNumber = tag >> 3;
        if (wireType == Wire::kEndGroup)
        {
            // Groups must close in the order they opened, so an end tag has to carry the number of
            // the start tag. A group opened as 5 and closed as 6 fails with InvalidTag.
            return innerNumber == number || in.Fail(ParseError::InvalidTag);
        }
        if (!SkipField(in, innerNumber, wireType, depth))
        {
            return false;
        }
    }
    // The input ran out before any end-group tag was seen, so the group is incomplete even if its
    // inner fields were well formed.
    return in.Fail(ParseError::TruncatedValue);
}

// Moves past one value whose tag has already been read, storing nothing. Unknown fields and fields
// with an unexpected wire type are therefore dropped and do not reappear when the message is
// encoded again.
bool SkipField(WireReader& in, std::uint32_t number, std::uint32_t wireType, int depth) noexcept
{
    switch (wireType)
    {
    case Wire::kVarint:
    {
        std::uint64_t ignored = 0;
        return in.Varint(ignored);
    }
    case Wire::kFixed64:
        // Compares the bytes left with the width before moving P. Testing P + 8 against End
        // instead could form a pointer beyond the buffer, which is undefined in C++.
        if (in.End - in.P < 8)
        {
            return in.Fail(ParseError::TruncatedValue);
        }
        in.P += 8;
        return true;
    case Wire::kFixed32:
        if (in.End - in.P < 4)
        {
            return in.Fail(ParseError::TruncatedValue);
        }
        in.P += 4;
        return true;
    case Wire::kLengthDelimited:
    {
        std::size_t length = 0;
        if (!in.Length(length))
        {
            return false;
        }
        // A nested message is skipped as one opaque block, without looking inside, so it costs no
        // recursion. The step depends on Length succeeding only when that many bytes remain.
        in.P += length;
        return true;
    }
    case Wire::kStartGroup:
        // The only place where skipping goes one level deeper; the new depth is checked at the top
        // of SkipGroup.
        return SkipGroup(in, number, depth + 1);
    // An end-group tag also lands here when no group is open, because SkipGroup handles its own
    // end tags before calling SkipField.
    default:
        return in.Fail(ParseError::InvalidTag);
    }
}

// Reads one scalar of kind (wire type already checked) and stores it at slot.
[[gnu::always_inline]] inline bool ReadScalar(WireReader& in, FieldKind kind, void* slot) noexcept
{
    if (kind == FieldKind::Float)
    {
        if (in.End - in.P < 4)
        {
            return in.Fail(ParseError::TruncatedValue);
        }
        // The four bytes are loaded as an integer and reinterpreted bit for bit, so NaN payloads
        // and signed zeros keep their bits; a numeric cast would change the value.
        StoreAt<float>(slot, std::bit_cast<float>(Wire::LoadFixed32(in.P)));
        in.P += 4;
        return true;
    }
    if (kind == FieldKind::Double)
    {
        if (in.End - in.P < 8)
        {
            return in.Fail(ParseError::TruncatedValue);
        }
        StoreAt<double>(slot, std::bit_cast<double>(Wire::LoadFixed64(in.P)));
        in.P += 8;
        return true;
    }
    std::uint64_t value = 0;
    if (!in.Varint(value))
    {
        return false;
    }
    switch (kind)
    {
    case FieldKind::Int32:
    case FieldKind::UInt32:
    case FieldKind::Enum:
        // Keeps the low 32 bits. A negative Int32 arrives sign-extended to 64 bits, so -1 comes in
        // as all ones and is cut to 0xFFFFFFFF, which reads back as -1. An oversized value wraps:
        // 4294967301 becomes 5.
        StoreAt<std::uint32_t>(slot, static_cast<std::uint32_t>(value));
        break;
    case FieldKind::Int64:
    case FieldKind::UInt64:
        StoreAt<std::uint64_t>(slot, value);
        break;
    case FieldKind::Bool:
        // Any nonzero varint counts as true, so 2 is stored as true and is written back as 1.
        StoreAt<bool>(slot, value != 0);
        break;
    default:
        break;
    }
    return true;
}

bool ReadString(WireReader& in, FieldKind kind, std::string& out)
{
    return kind == FieldKind::String ? in.Text(out) : in.Bytes(out);
}

// Appends one number, without a tag, to the vector. VisitKind turns the run-time kind into a
// compile-time tag so the pointer can be cast to the right vector type. Enum vectors go through
// EnumVector instead, since their element type is not known here.
bool AppendRepeatedNumber(WireReader& in, const FieldInfo& field, void* vector)
{
    return VisitKind(field.Kind,
                     [&]<class Tag>(Tag) -> bool
                     {
                         if constexpr (kIsStoredEnum<Tag>)
                         {
                             std::int32_t value = 0;
                             if (!in.Value(value))
                             {
                                 return false;
                             }
                             field.EnumVector->Append(vector, value);
                             return true;
                         }
                         else if constexpr (kIsStoredMessage<Tag> || kIsStoredText<Tag>)
                         {
                             // Returns false without setting an error. ParseRepeated handles
                             // messages and text before it gets here, so this branch exists to
                             // make the lambda compile for those tags.
                             return false;
                         }
                         else
                         {
                             return in.Append(*static_cast<std::vector<typename Tag::Type>*>(vector));
                         }
                     });
}

// Handles one occurrence of a repeated field, which for numbers may be a single element or a
// packed run; both forms may be mixed and append to the same vector. When skip is set, nothing has
// been consumed or appended, so the caller can still hand the value to SkipField from its first
// byte.
bool ParseRepeated(WireReader& in, const FieldInfo& field, std::uint32_t wireType, void* vector, int depth, bool& skip)
{
    const std::uint32_t expected = ExpectedWireType(field.Kind);
    if (field.Kind == FieldKind::Message)
    {
        if (wireType != expected)
        {
            skip = true;
            return true;
        }
        // The element is appended before it is parsed, so a failure inside it leaves a partly
        // filled element at the end of the vector. The same holds for strings below.
        void* element = field.Message->Ops->VectorAppend(vector);
        return in.Message(element, *field.Message, depth);
    }
    if (field.Kind == FieldKind::String || field.Kind == FieldKind::Bytes)
    {
        if (wireType != expected)
        {
            skip = true;
            return true;
        }
        auto& strings = *static_cast<std::vector<std::string>*>(vector);
        return ReadString(in, field.Kind, strings.emplace_back());
    }
    if (wireType == expected)
    {
        return AppendRepeatedNumber(in, field, vector);
    }
    // A number with neither its own wire type nor the packed one is treated like an unknown field
    // rather than as an error.
    if (wireType != Wire::kLengthDelimited)
    {
        skip = true;
        return true;
    }
    std::size_t length = 0;
    if (!in.Length(length))
    {
        return false;
    }
    // Fixed-width elements must fill the payload exactly: 10 bytes of Float leave a remainder of 2
    // and are rejected before anything is appended. Width 0 marks varint kinds, whose element
    // count cannot be told from the length.
    const std::size_t width = field.Kind == FieldKind::Float ? 4 : field.Kind == FieldKind::Double ? 8 : 0;
    if (width != 0 && length % width != 0)
    {
        return in.Fail(ParseError::BadPackedLength);
    }
    // A separate reader ends at the payload's last byte, so a varint cut off there fails instead
    // of running on into the next field. Its error has to be copied to the outer reader, which is
    // the one callers look at. An empty payload appends nothing.
    WireReader packed{in.P, in.P + length};
    while (packed.P < packed.End)
    {
        if (!AppendRepeatedNumber(packed, field, vector))
        {
            return in.Fail(packed.Error);
        }
    }
    in.P += length;
    return true;
}

// Reads one value of kind into the map value object at slot (a T for message values).
bool ReadMapValue(WireReader& in, const MapInfo& map, void* slot, int depth)
{
    if (map.ValueKind == FieldKind::Message)
    {
        return in.Message(slot, *map.ValueMessage, depth);
    }
    if (map.ValueKind == FieldKind::String || map.ValueKind == FieldKind::Bytes)
    {
        return ReadString(in, map.ValueKind, *static_cast<std::string*>(slot));
    }
    return ReadScalar(in, map.ValueKind, slot);
}

// Parses one key and value pair into the map. The value may come before the key on the wire, yet
// it is read straight into its map slot, and finding that slot needs the key; hence the entry is
// walked twice over the same bytes.
bool ParseMapEntry(WireReader& in, const FieldInfo& field, void* mapObject, int depth)
{
    const MapInfo& map = *field.Map;
    std::size_t length = 0;
    if (!in.Length(length))
    {
        return false;
    }
    const std::uint8_t* const begin = in.P;
    const std::uint8_t* const end = in.P + length;
    const std::uint32_t keyWire = ExpectedWireType(map.KeyKind);
    const std::uint32_t valueWire = ExpectedWireType(map.ValueKind);

    // First pass: the key (last occurrence wins), and a check that the entry is well formed.
    MapKeyBuffer key;
    // An entry without a key field leaves key as it was constructed, matching the writer, which
    // omits a default key.
    WireReader entry{begin, end};
    while (entry.P < entry.End)
    {
        std::uint32_t tag = 0;
        if (!entry.Tag(tag))
        {
            return in.Fail(entry.Error);
        }
        const std::uint32_t number = tag >> 3;
        const std::uint32_t wireType = tag & 7;
        bool ok = false;
        if (number == 1 && wireType == keyWire)
        {
            ok = map.KeyKind == FieldKind::String ? ReadString(entry, map.KeyKind, key.Text)
                                                  : ReadScalar(entry, map.KeyKind, key.Pointer(map.KeyKind));
        }
        else
        {
            // The value is only stepped over in this pass, as is any unknown field or a key with
            // the wrong wire type. One level is added because the entry is itself a nested
            // message.
            ok = SkipField(entry, number, wireType, depth + 1);
        }
        if (!ok)
        {
            return in.Fail(entry.Error);
        }
    }

    // Second pass: a later entry replaces the value, so the value starts from its default.
    void* value = map.Ops->FindOrInsert(mapObject, key.Pointer(map.KeyKind));
    if (map.ValueKind == FieldKind::Message)
    {
        map.ValueMessage->Ops->Reset(value);
    }
    else if (map.ValueKind == FieldKind::String || map.ValueKind == FieldKind::Bytes)
    {
        static_cast<std::string*>(value)->clear();
    }
    else
    {
        // ResetSlot takes a FieldInfo, but a map value has only a kind, so a temporary one is
        // built with just Kind set. ResetSlot must therefore need no other member for number, Bool
        // or Enum kinds.
        FieldInfo valueField{};
        valueField.Kind = map.ValueKind;
        ResetSlot(value, valueField);
    }
    // The reset above happens once per entry, not per value field. An entry that lacks a value
    // thus leaves the key mapped to the default, even if the key held something else before.
    entry = WireReader{begin, end};
    while (entry.P < entry.End)
    {
        std::uint32_t tag = 0;
        (void)entry.Tag(tag); // checked in the first pass
        const std::uint32_t number = tag >> 3;
        const std::uint32_t wireType = tag & 7;
        const bool ok = number == 2 && wireType == valueWire ? ReadMapValue(entry, map, value, depth)
                                                             : SkipField(entry, number, wireType, depth + 1);
        if (!ok)
        {
            // This pass can fail although the first succeeded, because a nested message was
            // skipped there as a block and is decoded only now. The key is already in the map by
            // then and stays there with whatever was read.
            return in.Fail(entry.Error);
        }
    }
    // The outer reader moves only after both passes, to the entry's end.
    in.P = end;
    return true;
}

// Returns the table entry for a field number, or null when the message has no such field.
const FieldInfo* FindField(const MessageInfo& info, std::uint32_t number) noexcept
{
    // Most numbers are small and dense enough for the generated index; the rest take a binary search.
    if (number < info.NumberIndexCount)
    {
        // The index stores position plus one so that 0 can mean no field: an entry of 3 refers to
        // Fields[2].
        const std::uint32_t at = info.NumberIndex[number];
        return at != 0 ? &info.Fields[at - 1] : nullptr;
    }
    // Finds the first field whose number is not below the wanted one, so Fields must be sorted by
    // ascending Number. With numbers 1, 2 and 500, both 400 and 500 end at position 2, and the
    // final equality test accepts only 500.
    const FieldInfo* fields = info.Fields;
    const std::uint32_t count = info.FieldCount;
    std::uint32_t low = 0;
    std::uint32_t high = count;
    while (low < high)
    {
        const std::uint32_t mid = (low + high) / 2;
        if (fields[mid].Number < number)
        {
            low = mid + 1;
        }
        else
        {
            high = mid;
        }
    }
    return low < count && fields[low].Number == number ? &fields[low] : nullptr;
}

} // namespace

namespace Detail
{

// Consumes the value that follows an already read tag, so the reader must stand on the value's
// first byte. On success it stands just after the value, whether that was stored or skipped.
bool ReadField(WireReader& in, void* message, const MessageInfo& info, std::uint32_t tag, int depth)
{
    const std::uint32_t number = tag >> 3;
    const std::uint32_t wireType = tag & 7;
    const FieldInfo* field = FindField(info, number);
    if (field == nullptr)
    {
        return SkipField(in, number, wireType, depth);
    }
    void* slot = MemberAt<char>(message, field->Offset);
    bool skip = false;
    bool ok = true;
    switch (field->Shape)
    {
    case FieldShape::Singular:
    case FieldShape::Oneof:
        if (wireType != ExpectedWireType(field->Kind))
        {
            skip = true;
            break;
        }
        if (field->Shape == FieldShape::Oneof)
        {
            // Runs only after the wire type has matched, so a mismatched field is skipped without
            // changing which member the oneof holds. It must precede the read, since the code
            // below treats slot as a member of this field's kind.
            SelectOneof(message, info, *field);
        }
        if (field->Kind == FieldKind::Message)
        {
            void* sub = static_cast<MessageFieldBase*>(slot)->RawEnsure(*field->Message->Ops);
            ok = in.Message(sub, *field->Message, depth);
        }
        else if (field->Kind == FieldKind::String || field->Kind == FieldKind::Bytes)
        {
            ok = ReadString(in, field->Kind, *static_cast<std::string*>(slot));
        }
        else
        {
            ok = ReadScalar(in, field->Kind, slot);
        }
        break;
    case FieldShape::Repeated:
        ok = ParseRepeated(in, *field, wireType, slot, depth, skip);
        break;
    case FieldShape::Map:
        if (wireType != Wire::kLengthDelimited)
        {
            skip = true;
            break;
        }
        ok = ParseMapEntry(in, *field, slot, depth);
        break;
    }
    // A wrong wire type is not an error in itself: the value is skipped as if the field were
    // unknown, and only a malformed value fails.
    return ok && (!skip || SkipField(in, number, wireType, depth));
}

} // namespace Detail

namespace
{

// ---- sizing ----

std::size_t SizeFields(const void* message, const MessageInfo& info);

// A tag carries three wire type bits beside the number and a varint byte holds seven bits, so one
// byte leaves four bits for the number (up to 15), two leave eleven (up to 2047), and so on.
constexpr std::size_t TagSize(std::uint32_t number) noexcept
{
    return number < 16 ? 1 : number < 2048 ? 2 : number < 262144 ? 3 : number < 33554432 ? 4 : 5;
}

// Gives the 64-bit pattern that is sent for a varint kind; ValueSize and WriteValue both use it,
// which keeps size and output in step. Int32 and Enum are sign-extended, so -1 takes ten bytes,
// while a UInt32 is zero-extended and takes at most five.
std::uint64_t VarintBits(FieldKind kind, const void* slot) noexcept
{
    switch (kind)
    {
    case FieldKind::Int32:
    case FieldKind::Enum:
        return static_cast<std::uint64_t>(static_cast<std::int64_t>(LoadAt<std::int32_t>(slot)));
    case FieldKind::UInt32:
        return LoadAt<std::uint32_t>(slot);
    case FieldKind::Int64:
    case FieldKind::UInt64:
        return LoadAt<std::uint64_t>(slot);
    case FieldKind::Bool:
        return LoadAt<bool>(slot) ? 1 : 0;
    default:
        return 0;
    }
}

// Size of one value (without tag) of a non-message kind.
std::size_t ValueSize(FieldKind kind, const void* slot) noexcept
{
    switch (kind)
    {
    case FieldKind::Float:
        return 4;
    case FieldKind::Double:
        return 8;
    case FieldKind::String:
    case FieldKind::Bytes:
    {
        const std::size_t length = static_cast<const std::string*>(slot)->size();
        return Wire::VarintSize(length) + length;
    }
    default:
        return Wire::VarintSize(VarintBits(kind, slot));
    }
}

// Size of a nested message with its length prefix but without its tag. It recurses through
// SizeFields, and the result is not kept, so every sizing call walks the whole tree.
std::size_t NestedSize(const void* message, const MessageInfo& info)
{
    const std::size_t size = SizeFields(message, info);
    return Wire::VarintSize(size) + size;
}

template <class T> std::size_t PackedPayload(const void* vector, FieldKind kind) noexcept
{
    const auto& values = *static_cast<const std::vector<T>*>(vector);
    if (kind == FieldKind::Float || kind == FieldKind::Double)
    {
        // Fixed-width elements need no loop: three floats take 12 bytes.
        return values.size() * sizeof(T);
    }
    std::size_t total = 0;
    for (const T value : values)
    {
        total += ValueSize(kind, &value);
    }
    return total;
}

// Element count for any repeated kind. Enum and message vectors are asked through their tables
// because their element types are unknown here; the other kinds, text included, are cast to the
// concrete vector.
std::size_t RepeatedCount(const FieldInfo& field, const void* vector) noexcept
{
    return VisitKind(field.Kind,
                     [&]<class Tag>(Tag) noexcept -> std::size_t
                     {
                         if constexpr (kIsStoredEnum<Tag>)
                         {
                             return field.EnumVector->Size(vector);
                         }
                         else if constexpr (kIsStoredMessage<Tag>)
                         {
                             return field.Message->Ops->VectorSize(vector);
                         }
                         else
                         {
                             return static_cast<const std::vector<typename Tag::Type>*>(vector)->size();
                         }
                     });
}

std::size_t PackedSize(const FieldInfo& field, const void* vector) noexcept
{
    return VisitKind(field.Kind,
                     [&]<class Tag>(Tag) noexcept -> std::size_t
                     {
                         if constexpr (kIsStoredEnum<Tag>)
                         {
                             std::size_t total = 0;
                             const std::size_t count = field.EnumVector->Size(vector);
                             for (std::size_t i = 0; i < count; ++i)
                             {
                                 const std::int32_t value = field.EnumVector->At(vector, i);
                                 total += ValueSize(FieldKind::Enum, &value);
                             }
                             return total;
                         }
                         else if constexpr (kIsStoredMessage<Tag> || kIsStoredText<Tag>)
                         {
                             return 0;
                         }
                         else if constexpr (std::is_same_v<typename Tag::Type, bool>)
                         {
                             // A bool encodes as one byte, so the count is the payload size. It
                             // also avoids PackedPayload, which passes element addresses on,
                             // whereas vector<bool> packs its elements and hands out proxies.
                             return static_cast<const std::vector<bool>*>(vector)->size();
                         }
                         else
                         {
                             return PackedPayload<typename Tag::Type>(vector, field.Kind);
                         }
                     });
}

// Whether a map key or value at slot is written inside its entry (message values always are).
bool MapPartWritten(FieldKind kind, const void* slot) noexcept
{
    return kind == FieldKind::Message || IsSet(kind, slot);
}

// Size of an entry with its length prefix, but without the map field's own tag, which SizeFields
// adds. Key and value are fields 1 and 2, so each tag is one byte. Key 5 with value "ab" takes 1 +
// 1 for the key and 1 + 1 + 2 for the value, and the length byte makes it 7.
std::size_t MapEntrySize(const MapInfo& map, const void* key, const void* value)
{
    std::size_t size = 0;
    if (MapPartWritten(map.KeyKind, key))
    {
        size += 1 + ValueSize(map.KeyKind, key);
    }
    if (map.ValueKind == FieldKind::Message)
    {
        size += 1 + NestedSize(value, *map.ValueMessage);
    }
    else if (MapPartWritten(map.ValueKind, value))
    {
        size += 1 + ValueSize(map.ValueKind, value);
    }
    return Wire::VarintSize(size) + size;
}

// The size of a singular field or held oneof member with its tag: 0 for an unset singular one, a held member's
// even at its default. One switch over the kind decides both.
std::size_t SingularSize(const FieldInfo& field, const void* slot, std::size_t tagSize)
{
    // Being held is judged from the shape alone, so callers must pass only the oneof member that
    // is currently held. For that member a default value still has to appear, as it is the only
    // sign on the wire of which member was chosen.
    const bool held = field.Shape == FieldShape::Oneof;
    switch (field.Kind)
    {
    case FieldKind::Int32:
    case FieldKind::Enum:
    {
        const auto value = LoadAt<std::int32_t>(slot);
        return value != 0 || held
                   ? tagSize + Wire::VarintSize(static_cast<std::uint64_t>(static_cast<std::int64_t>(value)))
                   : 0;
    }
    case FieldKind::UInt32:
    {
        const auto value = LoadAt<std::uint32_t>(slot);
        return value != 0 || held ? tagSize + Wire::VarintSize(value) : 0;
    }
    case FieldKind::Int64:
    case FieldKind::UInt64:
    {
        const auto value = LoadAt<std::uint64_t>(slot);
        return value != 0 || held ? tagSize + Wire::VarintSize(value) : 0;
    }
    case FieldKind::Bool:
        return LoadAt<bool>(slot) || held ? tagSize + 1 : 0;
    case FieldKind::Float:
        return LoadAt<float>(slot) != 0 || held ? tagSize + 4 : 0;
    case FieldKind::Double:
        return LoadAt<double>(slot) != 0 || held ? tagSize + 8 : 0;
    case FieldKind::String:
    case FieldKind::Bytes:
    {
        const std::size_t length = static_cast<const std::string*>(slot)->size();
        return length != 0 || held ? tagSize + Wire::VarintSize(length) + length : 0;
    }
    case FieldKind::Message:
    {
        // A oneof may hold an empty message member, written as a zero length.
        const void* sub = static_cast<const MessageFieldBase*>(slot)->RawValue();
        // The extra byte for an empty held member is its zero length.
        return sub != nullptr ? tagSize + NestedSize(sub, *field.Message) : held ? tagSize + 1 : 0;
    }
    }
    return 0;
}

std::size_t SizeFields(const void* message, const MessageInfo& info)
{
    std::size_t total = 0;
    ForEachHeldField(message, info,
                     [&](const FieldInfo& field)
                     {
                         const void* slot = MemberAt<char>(message, field.Offset);
                         const std::size_t tagSize = TagSize(field.Number);
                         switch (field.Shape)
                         {
                         case FieldShape::Singular:
                         case FieldShape::Oneof:
                             total += SingularSize(field, slot, tagSize);
                             break;
                         case FieldShape::Repeated:
                         {
                             const std::size_t count = RepeatedCount(field, slot);
                             // An empty vector must add nothing; without this test a packed field
                             // would count a tag and a zero length that WriteRepeated does not
                             // write.
                             if (count == 0)
                             {
                                 break;
                             }
                             if (field.Kind == FieldKind::Message)
                             {
                                 // Messages and strings cannot be packed, so every element carries
                                 // its own tag. Numbers share one tag and one length.
                                 for (std::size_t e = 0; e < count; ++e)
                                 {
                                     total +=
                                         tagSize + NestedSize(field.Message->Ops->VectorAt(slot, e), *field.Message);
                                 }
                             }
                             else if (field.Kind == FieldKind::String || field.Kind == FieldKind::Bytes)
                             {
                                 for (const std::string& text : *static_cast<const std::vector<std::string>*>(slot))
                                 {
                                     total += tagSize + Wire::VarintSize(text.size()) + text.size();
                                 }
                             }
                             else
                             {
                                 const std::size_t payload = PackedSize(field, slot);
                                 total += tagSize + Wire::VarintSize(payload) + payload;
                             }
                             break;
                         }
                         case FieldShape::Map:
                         {
                             const MapInfo& map = *field.Map;
                             const std::size_t count = map.Ops->Size(slot);
                             for (std::size_t e = 0; e < count; ++e)
                             {
                                 total +=
                                     tagSize + MapEntrySize(map, map.Ops->KeyAt(slot, e), map.Ops->ValueAt(slot, e));
                             }
                             break;
                         }
                         }
                     });
    return total;
}

// ---- writing ----
// The generated encoders write plain singular fields inline and hand every other field to WriteField below.

void WriteValue(ReverseWriter& out, FieldKind kind, const void* slot)
{
    switch (kind)
    {
    case FieldKind::Float:
        out.Fixed32(std::bit_cast<std::uint32_t>(LoadAt<float>(slot)));
        break;
    case FieldKind::Double:
        out.Fixed64(std::bit_cast<std::uint64_t>(LoadAt<double>(slot)));
        break;
    case FieldKind::String:
    case FieldKind::Bytes:
    {
        const auto& text = *static_cast<const std::string*>(slot);
        // The writer fills its buffer backwards, so the text goes in first and its length second,
        // which puts the length in front of the text in the finished output.
        out.Raw(text);
        out.Varint(text.size());
        break;
    }
    default:
        out.Varint(VarintBits(kind, slot));
        break;
    }
}

// Writes the elements alone; WriteRepeated puts the length and tag in front. The enum loop runs
// from the last element to the first so that a reader meets them in vector order.
void WritePacked(ReverseWriter& out, const FieldInfo& field, const void* vector)
{
    VisitKind(field.Kind,
              [&]<class Tag>(Tag)
              {
                  if constexpr (kIsStoredEnum<Tag>)
                  {
                      for (std::size_t i = field.EnumVector->Size(vector); i-- > 0;)
                      {
                          const std::int32_t value = field.EnumVector->At(vector, i);
                          WriteValue(out, FieldKind::Enum, &value);
                      }
                  }
                  else if constexpr (!kIsStoredMessage<Tag> && !kIsStoredText<Tag>)
                  {
                      out.PackedValues(*static_cast<const std::vector<typename Tag::Type>*>(vector));
                  }
              });
}

// Written back to front: value, key, entry length, then the map field's tag. A reader therefore
// sees the key before the value. The omission tests are those of MapEntrySize and must stay the
// same.
void WriteMapEntry(ReverseWriter& out, std::uint32_t number, const MapInfo& map, const void* key, const void* value)
{
    const std::size_t before = out.Written();
    if (map.ValueKind == FieldKind::Message)
    {
        out.MessageField(2, value, *map.ValueMessage);
    }
    else if (MapPartWritten(map.ValueKind, value))
    {
        WriteValue(out, map.ValueKind, value);
        out.Tag(2, ExpectedWireType(map.ValueKind));
    }
    if (MapPartWritten(map.KeyKind, key))
    {
        WriteValue(out, map.KeyKind, key);
        out.Tag(1, ExpectedWireType(map.KeyKind));
    }
    // The growth of Written since the start is the entry's length, which spares a sizing pass over
    // the value.
    out.Varint(out.Written() - before);
    out.Tag(number, Wire::kLengthDelimited);
}

// Writes a singular field or held oneof member: a singular one when it is set, a held member always (even at its
// default). One switch over the kind decides both the test and the write.
inline void WriteSingular(ReverseWriter& out, const FieldInfo& field, const void* slot)
{
    // Each test below mirrors one in SingularSize. If the two drift apart, EncodedSize no longer
    // equals the number of bytes produced.
    const bool held = field.Shape == FieldShape::Oneof;
    switch (field.Kind)
    {
    case FieldKind::Int32:
    case FieldKind::Enum:
    {
        const auto value = LoadAt<std::int32_t>(slot);
        if (value != 0 || held)
        {
            // Sign-extends in the same way as VarintBits; casting straight to 32 unsigned bits
            // would shorten negative values on the wire and disagree with SingularSize.
            out.VarintField(field.Number, static_cast<std::uint64_t>(static_cast<std::int64_t>(value)));
        }
        break;
    }
    case FieldKind::UInt32:
    {
        const auto value = LoadAt<std::uint32_t>(slot);
        if (value != 0 || held)
        {
            out.VarintField(field.Number, value);
        }
        break;
    }
    case FieldKind::Int64:
    case FieldKind::UInt64:
    {
        const auto value = LoadAt<std::uint64_t>(slot);
        if (value != 0 || held)
        {
            out.VarintField(field.Number, value);
        }
        break;
    }
    case FieldKind::Bool:
    {
        const bool value = LoadAt<bool>(slot);
        if (value || held)
        {
            out.VarintField(field.Number, value ? 1 : 0);
        }
        break;
    }
    case FieldKind::Float:
    {
        const auto value = LoadAt<float>(slot);
        if (value != 0 || held)
        {
            out.FloatField(field.Number, value);
        }
        break;
    }
    case FieldKind::Double:
    {
        const auto value = LoadAt<double>(slot);
        if (value != 0 || held)
        {
            out.DoubleField(field.Number, value);
        }
        break;
    }
    case FieldKind::String:
    case FieldKind::Bytes:
    {
        const auto& text = *static_cast<const std::string*>(slot);
        if (!text.empty() || held)
        {
            out.TextField(field.Number, text);
        }
        break;
    }
    case FieldKind::Message:
    {
        // A oneof may hold an empty message member, written as a zero length.
        const void* sub = static_cast<const MessageFieldBase*>(slot)->RawValue();
        if (sub != nullptr || held)
        {
            out.MessageField(field.Number, sub, *field.Message);
        }
        break;
    }
    }
}

void WriteRepeated(ReverseWriter& out, const FieldInfo& field, const void* slot)
{
    const std::size_t count = RepeatedCount(field, slot);
    if (count == 0)
    {
        return;
    }
    if (field.Kind == FieldKind::Message)
    {
        const MessageOps& ops = *field.Message->Ops;
        // Counts down because later elements must be written first to come out in vector order.
        // The condition tests e before decrementing it, so element 0 is visited and the unsigned
        // index is not used after wrapping.
        for (std::size_t e = count; e-- > 0;)
        {
            out.MessageField(field.Number, ops.VectorAt(slot, e), *field.Message);
        }
    }
    else if (field.Kind == FieldKind::String || field.Kind == FieldKind::Bytes)
    {
        const auto& texts = *static_cast<const std::vector<std::string>*>(slot);
        for (std::size_t e = count; e-- > 0;)
        {
            out.TextField(field.Number, texts[e]);
        }
    }
    else
    {
        // One length and one tag cover all elements. ParseRepeated accepts this form as well as
        // one tag per number.
        const std::size_t before = out.Written();
        WritePacked(out, field, slot);
        out.Varint(out.Written() - before);
        out.Tag(field.Number, Wire::kLengthDelimited);
    }
}

} // namespace

namespace Detail
{

// Moves the output to a larger heap buffer with room for at least size more bytes. Written bytes
// sit at the end of the buffer and free space in front, so they are copied to the end of the new
// one.
void ReverseWriter::Grow(std::size_t size)
{
    const std::size_t used = Written();
    // Doubling keeps repeated growth cheap, and the second term covers one large request. With
    // 1024 bytes, 1000 of them used, a request for 100 gives 2048, while a request for 5000 gives
    // 6064.
    const std::size_t capacity = std::max(static_cast<std::size_t>(m_end - m_begin) * 2, used + size + 64);
    auto grown = std::make_unique_for_overwrite<std::uint8_t[]>(capacity);
    // Must come before m_heap is replaced, since m_pos may point into the old heap buffer, which
    // the assignment frees.
    std::memcpy(grown.get() + capacity - used, m_pos, used);
    m_heap = std::move(grown);
    m_begin = m_heap.get();
    m_end = m_begin + capacity;
    m_pos = m_end - used;
}

// Writes one field of any shape, tag included. As output grows backwards, callers have to hand
// over fields in the reverse of the order wanted on the wire.
void WriteField(ReverseWriter& out, const FieldInfo& field, const void* message)
{
    const void* slot = MemberAt<char>(message, field.Offset);
    switch (field.Shape)
    {
    case FieldShape::Singular:
    case FieldShape::Oneof:
        WriteSingular(out, field, slot);
        break;
    case FieldShape::Repeated:
        WriteRepeated(out, field, slot);
        break;
    case FieldShape::Map:
    {
        const MapInfo& map = *field.Map;
        // Entries are visited last to first so that they appear in the map's own index order, the
        // order in which SizeFields counts them.
        for (std::size_t e = map.Ops->Size(slot); e-- > 0;)
        {
            WriteMapEntry(out, field.Number, map, map.Ops->KeyAt(slot, e), map.Ops->ValueAt(slot, e));
        }
        break;
    }
    }
}

} // namespace Detail

// Does no clearing of its own before decoding, and on failure it does not undo fields that were
// already stored. Callers that need all or nothing should decode into a fresh message.
ParseError MergeFromWire(void* message, const MessageInfo& info, const std::uint8_t* data, std::size_t size)
{
    WireReader in{data, data + size};
    if (!info.DecodeFields(message, in, 0))
    {
        // Some paths return false without recording an error, such as the text branch of
        // AppendRepeatedNumber. The fallback keeps such a failure from being reported as None.
        return in.Error == ParseError::None ? ParseError::InvalidTag : in.Error;
    }
    return ParseError::None;
}

// Walks the whole message on each call; AppendEncoded does not need it.
std::size_t EncodedSize(const void* message, const MessageInfo& info)
{
    return SizeFields(message, info);
}

void AppendEncoded(const void* message, const MessageInfo& info, std::string& out)
{
    // One walk: most encodings fit the stack buffer, and the copy into out costs less than sizing the message
    // first would.
    std::uint8_t storage[1024];
    // The writer starts in storage and moves to the heap through Grow when that is full, so
    // storage has to outlive the writer. The output reaches out only in the final AppendTo.
    ReverseWriter writer(storage, sizeof storage);
    info.EncodeFields(message, writer);
    writer.AppendTo(out);
}

std::string Encode(const void* message, const MessageInfo& info)
{
    std::string out;
    AppendEncoded(message, info, out);
    return out;
}

} // namespace Ruvadi::Protocol
