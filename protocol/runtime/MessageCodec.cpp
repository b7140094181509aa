#include "protocol/runtime/MessageCodec.h"

#include "protocol/runtime/FieldAccess.h"
#include "protocol/runtime/Map.h"
#include "protocol/runtime/Utf8.h"
#include "protocol/runtime/WireFormat.h"

#include <bit>
#include <string>
#include <vector>

namespace Ruvadi::Protocol
{
namespace
{

using namespace Detail;
using Wire::ReadVarint;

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

struct Input
{
    const std::uint8_t* P;
    const std::uint8_t* End;
    ParseError Error = ParseError::None;

    bool Fail(ParseError error) noexcept
    {
        Error = error;
        return false;
    }
};

bool ReadLength(Input& in, std::size_t& length) noexcept
{
    std::uint64_t value = 0;
    if (!ReadVarint(in.P, in.End, value))
    {
        return in.Fail(ParseError::TruncatedVarint);
    }
    if (value > static_cast<std::uint64_t>(in.End - in.P))
    {
        return in.Fail(ParseError::LengthOutOfBounds);
    }
    length = static_cast<std::size_t>(value);
    return true;
}

bool SkipField(Input& in, std::uint32_t number, std::uint32_t wireType, int depth) noexcept;

bool SkipGroup(Input& in, std::uint32_t number, int depth) noexcept
{
    if (depth > kMaxDepth)
    {
        return in.Fail(ParseError::TooDeep);
    }
    while (in.P < in.End)
    {
        std::uint64_t tag = 0;
        if (!ReadVarint(in.P, in.End, tag))
        {
            return in.Fail(ParseError::TruncatedVarint);
        }
        const auto wireType = static_cast<std::uint32_t>(tag & 7);
        const std::uint64_t innerNumber = tag >> 3;
        if (innerNumber == 0 || innerNumber > Wire::kMaxFieldNumber)
        {
            return in.Fail(ParseError::InvalidTag);
        }
        if (wireType == Wire::kEndGroup)
        {
            return innerNumber == number || in.Fail(ParseError::InvalidTag);
        }
        if (!SkipField(in, static_cast<std::uint32_t>(innerNumber), wireType, depth))
        {
            return false;
        }
    }
    return in.Fail(ParseError::TruncatedValue);
}

bool SkipField(Input& in, std::uint32_t number, std::uint32_t wireType, int depth) noexcept
{
    switch (wireType)
    {
    case Wire::kVarint:
    {
        std::uint64_t ignored = 0;
        return ReadVarint(in.P, in.End, ignored) || in.Fail(ParseError::TruncatedVarint);
    }
    case Wire::kFixed64:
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
        if (!ReadLength(in, length))
        {
            return false;
        }
        in.P += length;
        return true;
    }
    case Wire::kStartGroup:
        return SkipGroup(in, number, depth + 1);
    default:
        return in.Fail(ParseError::InvalidTag);
    }
}

// Reads one scalar of kind (wire type already checked) and stores it at slot.
bool ReadScalar(Input& in, FieldKind kind, void* slot) noexcept
{
    if (kind == FieldKind::Float)
    {
        if (in.End - in.P < 4)
        {
            return in.Fail(ParseError::TruncatedValue);
        }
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
    if (!ReadVarint(in.P, in.End, value))
    {
        return in.Fail(ParseError::TruncatedVarint);
    }
    switch (kind)
    {
    case FieldKind::Int32:
    case FieldKind::UInt32:
    case FieldKind::Enum:
        StoreAt<std::uint32_t>(slot, static_cast<std::uint32_t>(value));
        break;
    case FieldKind::Int64:
    case FieldKind::UInt64:
        StoreAt<std::uint64_t>(slot, value);
        break;
    case FieldKind::Bool:
        StoreAt<bool>(slot, value != 0);
        break;
    default:
        break;
    }
    return true;
}

bool ParseFields(void* message, const MessageInfo& info, Input& in, int depth);

// Parses a length-delimited sub-message at the input into message (merging into what it holds).
bool ParseSubMessage(Input& in, void* message, const MessageInfo& info, int depth)
{
    std::size_t length = 0;
    if (!ReadLength(in, length))
    {
        return false;
    }
    Input inner{in.P, in.P + length};
    if (!ParseFields(message, info, inner, depth + 1))
    {
        return in.Fail(inner.Error);
    }
    in.P += length;
    return true;
}

bool ReadString(Input& in, FieldKind kind, std::string& out)
{
    std::size_t length = 0;
    if (!ReadLength(in, length))
    {
        return false;
    }
    if (kind == FieldKind::String)
    {
        AssignUtf8(out, in.P, length);
    }
    else
    {
        out.assign(reinterpret_cast<const char*>(in.P), length);
    }
    in.P += length;
    return true;
}

template <class T> bool AppendNumber(Input& in, FieldKind kind, void* vector)
{
    T value{};
    if (!ReadScalar(in, kind, &value))
    {
        return false;
    }
    static_cast<std::vector<T>*>(vector)->push_back(value);
    return true;
}

bool AppendRepeatedNumber(Input& in, const FieldInfo& field, void* vector)
{
    switch (field.Kind)
    {
    case FieldKind::Int32:
        return AppendNumber<std::int32_t>(in, field.Kind, vector);
    case FieldKind::UInt32:
        return AppendNumber<std::uint32_t>(in, field.Kind, vector);
    case FieldKind::Int64:
        return AppendNumber<std::int64_t>(in, field.Kind, vector);
    case FieldKind::UInt64:
        return AppendNumber<std::uint64_t>(in, field.Kind, vector);
    case FieldKind::Bool:
        return AppendNumber<bool>(in, field.Kind, vector);
    case FieldKind::Float:
        return AppendNumber<float>(in, field.Kind, vector);
    case FieldKind::Double:
        return AppendNumber<double>(in, field.Kind, vector);
    case FieldKind::Enum:
    {
        std::int32_t value = 0;
        if (!ReadScalar(in, field.Kind, &value))
        {
            return false;
        }
        field.EnumVector->Append(vector, value);
        return true;
    }
    default:
        return false;
    }
}

bool ParseRepeated(Input& in, const FieldInfo& field, std::uint32_t wireType, void* vector, int depth, bool& skip)
{
    const std::uint32_t expected = ExpectedWireType(field.Kind);
    if (field.Kind == FieldKind::Message)
    {
        if (wireType != expected)
        {
            skip = true;
            return true;
        }
        void* element = field.Message->Ops->VectorAppend(vector);
        return ParseSubMessage(in, element, *field.Message, depth);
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
    if (wireType != Wire::kLengthDelimited)
    {
        skip = true;
        return true;
    }
    std::size_t length = 0;
    if (!ReadLength(in, length))
    {
        return false;
    }
    const std::size_t width = field.Kind == FieldKind::Float ? 4 : field.Kind == FieldKind::Double ? 8 : 0;
    if (width != 0 && length % width != 0)
    {
        return in.Fail(ParseError::BadPackedLength);
    }
    Input packed{in.P, in.P + length};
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
bool ReadMapValue(Input& in, const MapInfo& map, void* slot, int depth)
{
    if (map.ValueKind == FieldKind::Message)
    {
        return ParseSubMessage(in, slot, *map.ValueMessage, depth);
    }
    if (map.ValueKind == FieldKind::String || map.ValueKind == FieldKind::Bytes)
    {
        return ReadString(in, map.ValueKind, *static_cast<std::string*>(slot));
    }
    return ReadScalar(in, map.ValueKind, slot);
}

bool ParseMapEntry(Input& in, const FieldInfo& field, void* mapObject, int depth)
{
    const MapInfo& map = *field.Map;
    std::size_t length = 0;
    if (!ReadLength(in, length))
    {
        return false;
    }
    const std::uint8_t* const begin = in.P;
    const std::uint8_t* const end = in.P + length;
    const std::uint32_t keyWire = ExpectedWireType(map.KeyKind);
    const std::uint32_t valueWire = ExpectedWireType(map.ValueKind);

    // First pass: the key (last occurrence wins), and a check that the entry is well formed.
    MapKeyBuffer key;
    Input entry{begin, end};
    while (entry.P < entry.End)
    {
        std::uint64_t tag = 0;
        if (!ReadVarint(entry.P, entry.End, tag))
        {
            return in.Fail(ParseError::TruncatedVarint);
        }
        const std::uint64_t number = tag >> 3;
        const auto wireType = static_cast<std::uint32_t>(tag & 7);
        if (number == 0 || number > Wire::kMaxFieldNumber)
        {
            return in.Fail(ParseError::InvalidTag);
        }
        bool ok = false;
        if (number == 1 && wireType == keyWire)
        {
            ok = map.KeyKind == FieldKind::String ? ReadString(entry, map.KeyKind, key.Text)
                                                  : ReadScalar(entry, map.KeyKind, key.Pointer(map.KeyKind));
        }
        else
        {
            ok = SkipField(entry, static_cast<std::uint32_t>(number), wireType, depth + 1);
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
        FieldInfo valueField{};
        valueField.Kind = map.ValueKind;
        ResetSlot(value, valueField);
    }
    entry = Input{begin, end};
    while (entry.P < entry.End)
    {
        std::uint64_t tag = 0;
        (void)ReadVarint(entry.P, entry.End, tag); // checked in the first pass
        const std::uint64_t number = tag >> 3;
        const auto wireType = static_cast<std::uint32_t>(tag & 7);
        const bool ok = number == 2 && wireType == valueWire
                            ? ReadMapValue(entry, map, value, depth)
                            : SkipField(entry, static_cast<std::uint32_t>(number), wireType, depth + 1);
        if (!ok)
        {
            return in.Fail(entry.Error);
        }
    }
    in.P = end;
    return true;
}

const FieldInfo* FindField(const MessageInfo& info, std::uint32_t number, std::uint32_t& hint) noexcept
{
    const FieldInfo* fields = info.Fields;
    const std::uint32_t count = info.FieldCount;
    // Encoders write fields in ascending order, so the next field is almost always the one after the last.
    if (hint < count && fields[hint].Number == number)
    {
        return &fields[hint];
    }
    if (hint + 1 < count && fields[hint + 1].Number == number)
    {
        return &fields[++hint];
    }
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
    if (low < count && fields[low].Number == number)
    {
        hint = low;
        return &fields[low];
    }
    return nullptr;
}

bool ParseFields(void* message, const MessageInfo& info, Input& in, int depth)
{
    if (depth > kMaxDepth)
    {
        return in.Fail(ParseError::TooDeep);
    }
    std::uint32_t hint = 0;
    while (in.P < in.End)
    {
        std::uint64_t tag = 0;
        if (!ReadVarint(in.P, in.End, tag))
        {
            return in.Fail(ParseError::TruncatedVarint);
        }
        const std::uint64_t wideNumber = tag >> 3;
        const auto wireType = static_cast<std::uint32_t>(tag & 7);
        if (wideNumber == 0 || wideNumber > Wire::kMaxFieldNumber)
        {
            return in.Fail(ParseError::InvalidTag);
        }
        const auto number = static_cast<std::uint32_t>(wideNumber);
        const FieldInfo* field = FindField(info, number, hint);
        bool skip = field == nullptr;
        if (field != nullptr)
        {
            void* slot = MemberAt<char>(message, field->Offset);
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
                    SelectOneof(message, info, *field);
                }
                if (field->Kind == FieldKind::Message)
                {
                    void* sub = static_cast<MessageFieldBase*>(slot)->RawEnsure(*field->Message->Ops);
                    ok = ParseSubMessage(in, sub, *field->Message, depth);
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
            if (!ok)
            {
                return false;
            }
        }
        if (skip && !SkipField(in, number, wireType, depth))
        {
            return false;
        }
    }
    return true;
}

// ---- sizing ----
// The size pass records the length of every nested record (sub-message, packed run, map entry) in pre-order;
// the write pass reads them back in the same order instead of sizing sub-messages again.

using SizeList = std::vector<std::size_t>;

std::size_t SizeFields(const void* message, const MessageInfo& info, SizeList& sizes);

constexpr std::size_t TagSize(std::uint32_t number) noexcept
{
    return number < 16 ? 1 : number < 2048 ? 2 : number < 262144 ? 3 : number < 33554432 ? 4 : 5;
}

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

// Whether a singular scalar or string at slot differs from its default (numerically for floats).
bool IsSet(FieldKind kind, const void* slot) noexcept
{
    switch (kind)
    {
    case FieldKind::Float:
        return LoadAt<float>(slot) != 0.0f;
    case FieldKind::Double:
        return LoadAt<double>(slot) != 0.0;
    case FieldKind::String:
    case FieldKind::Bytes:
        return !static_cast<const std::string*>(slot)->empty();
    case FieldKind::Message:
        return static_cast<const MessageFieldBase*>(slot)->RawValue() != nullptr;
    default:
        return VarintBits(kind, slot) != 0;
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

std::size_t NestedSize(const void* message, const MessageInfo& info, SizeList& sizes)
{
    const std::size_t index = sizes.size();
    sizes.push_back(0);
    const std::size_t size = SizeFields(message, info, sizes);
    sizes[index] = size;
    return Wire::VarintSize(size) + size;
}

template <class T> std::size_t PackedPayload(const void* vector, FieldKind kind) noexcept
{
    const auto& values = *static_cast<const std::vector<T>*>(vector);
    if (kind == FieldKind::Float || kind == FieldKind::Double)
    {
        return values.size() * sizeof(T);
    }
    std::size_t total = 0;
    for (const T value : values)
    {
        total += ValueSize(kind, &value);
    }
    return total;
}

std::size_t RepeatedCount(const FieldInfo& field, const void* vector) noexcept
{
    switch (field.Kind)
    {
    case FieldKind::Int32:
        return static_cast<const std::vector<std::int32_t>*>(vector)->size();
    case FieldKind::UInt32:
        return static_cast<const std::vector<std::uint32_t>*>(vector)->size();
    case FieldKind::Int64:
        return static_cast<const std::vector<std::int64_t>*>(vector)->size();
    case FieldKind::UInt64:
        return static_cast<const std::vector<std::uint64_t>*>(vector)->size();
    case FieldKind::Bool:
        return static_cast<const std::vector<bool>*>(vector)->size();
    case FieldKind::Float:
        return static_cast<const std::vector<float>*>(vector)->size();
    case FieldKind::Double:
        return static_cast<const std::vector<double>*>(vector)->size();
    case FieldKind::Enum:
        return field.EnumVector->Size(vector);
    case FieldKind::String:
    case FieldKind::Bytes:
        return static_cast<const std::vector<std::string>*>(vector)->size();
    case FieldKind::Message:
        return field.Message->Ops->VectorSize(vector);
    }
    return 0;
}

std::size_t PackedSize(const FieldInfo& field, const void* vector) noexcept
{
    switch (field.Kind)
    {
    case FieldKind::Int32:
        return PackedPayload<std::int32_t>(vector, field.Kind);
    case FieldKind::UInt32:
        return PackedPayload<std::uint32_t>(vector, field.Kind);
    case FieldKind::Int64:
        return PackedPayload<std::int64_t>(vector, field.Kind);
    case FieldKind::UInt64:
        return PackedPayload<std::uint64_t>(vector, field.Kind);
    case FieldKind::Bool:
        return static_cast<const std::vector<bool>*>(vector)->size();
    case FieldKind::Float:
        return PackedPayload<float>(vector, field.Kind);
    case FieldKind::Double:
        return PackedPayload<double>(vector, field.Kind);
    case FieldKind::Enum:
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
    default:
        return 0;
    }
}

// Whether a map key or value at slot is written inside its entry (message values always are).
bool MapPartWritten(FieldKind kind, const void* slot) noexcept
{
    return kind == FieldKind::Message || IsSet(kind, slot);
}

std::size_t MapEntrySize(const MapInfo& map, const void* key, const void* value, SizeList& sizes)
{
    const std::size_t index = sizes.size();
    sizes.push_back(0);
    std::size_t size = 0;
    if (MapPartWritten(map.KeyKind, key))
    {
        size += 1 + ValueSize(map.KeyKind, key);
    }
    if (map.ValueKind == FieldKind::Message)
    {
        size += 1 + NestedSize(value, *map.ValueMessage, sizes);
    }
    else if (MapPartWritten(map.ValueKind, value))
    {
        size += 1 + ValueSize(map.ValueKind, value);
    }
    sizes[index] = size;
    return Wire::VarintSize(size) + size;
}

std::size_t SizeFields(const void* message, const MessageInfo& info, SizeList& sizes)
{
    std::size_t total = 0;
    for (std::uint32_t i = 0; i < info.FieldCount; ++i)
    {
        const FieldInfo& field = info.Fields[i];
        const void* slot = MemberAt<char>(message, field.Offset);
        const std::size_t tagSize = TagSize(field.Number);
        switch (field.Shape)
        {
        case FieldShape::Oneof:
            if (OneofCase(message, info.Oneofs[field.OneofIndex]) != static_cast<std::int32_t>(field.Number))
            {
                break;
            }
            if (field.Kind == FieldKind::Message)
            {
                const void* sub = static_cast<const MessageFieldBase*>(slot)->RawValue();
                total += tagSize + (sub != nullptr ? NestedSize(sub, *field.Message, sizes) : (sizes.push_back(0), 1));
            }
            else
            {
                total += tagSize + ValueSize(field.Kind, slot);
            }
            break;
        case FieldShape::Singular:
            if (!IsSet(field.Kind, slot))
            {
                break;
            }
            if (field.Kind == FieldKind::Message)
            {
                total +=
                    tagSize + NestedSize(static_cast<const MessageFieldBase*>(slot)->RawValue(), *field.Message, sizes);
            }
            else
            {
                total += tagSize + ValueSize(field.Kind, slot);
            }
            break;
        case FieldShape::Repeated:
        {
            const std::size_t count = RepeatedCount(field, slot);
            if (count == 0)
            {
                break;
            }
            if (field.Kind == FieldKind::Message)
            {
                for (std::size_t e = 0; e < count; ++e)
                {
                    total += tagSize + NestedSize(field.Message->Ops->VectorAt(slot, e), *field.Message, sizes);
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
                sizes.push_back(payload);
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
                total += tagSize + MapEntrySize(map, map.Ops->KeyAt(slot, e), map.Ops->ValueAt(slot, e), sizes);
            }
            break;
        }
        }
    }
    return total;
}

// ---- writing ----

struct Output
{
    std::uint8_t* P;
    const SizeList& Sizes;
    std::size_t Next = 0;

    std::size_t TakeSize() noexcept { return Sizes[Next++]; }
};

void WriteFields(const void* message, const MessageInfo& info, Output& out);

void WriteTag(Output& out, std::uint32_t number, std::uint32_t wireType) noexcept
{
    out.P = Wire::WriteVarint(out.P, Wire::MakeTag(number, wireType));
}

void WriteValue(Output& out, FieldKind kind, const void* slot) noexcept
{
    switch (kind)
    {
    case FieldKind::Float:
        out.P = Wire::WriteFixed32(out.P, std::bit_cast<std::uint32_t>(LoadAt<float>(slot)));
        break;
    case FieldKind::Double:
        out.P = Wire::WriteFixed64(out.P, std::bit_cast<std::uint64_t>(LoadAt<double>(slot)));
        break;
    case FieldKind::String:
    case FieldKind::Bytes:
    {
        const auto& text = *static_cast<const std::string*>(slot);
        out.P = Wire::WriteVarint(out.P, text.size());
        if (!text.empty())
        {
            std::memcpy(out.P, text.data(), text.size());
            out.P += text.size();
        }
        break;
    }
    default:
        out.P = Wire::WriteVarint(out.P, VarintBits(kind, slot));
        break;
    }
}

void WriteNested(Output& out, const void* message, const MessageInfo& info)
{
    out.P = Wire::WriteVarint(out.P, out.TakeSize());
    WriteFields(message, info, out);
}

template <class T> void WritePackedValues(Output& out, const void* vector, FieldKind kind) noexcept
{
    for (const T value : *static_cast<const std::vector<T>*>(vector))
    {
        WriteValue(out, kind, &value);
    }
}

void WritePacked(Output& out, const FieldInfo& field, const void* vector) noexcept
{
    switch (field.Kind)
    {
    case FieldKind::Int32:
        WritePackedValues<std::int32_t>(out, vector, field.Kind);
        break;
    case FieldKind::UInt32:
        WritePackedValues<std::uint32_t>(out, vector, field.Kind);
        break;
    case FieldKind::Int64:
        WritePackedValues<std::int64_t>(out, vector, field.Kind);
        break;
    case FieldKind::UInt64:
        WritePackedValues<std::uint64_t>(out, vector, field.Kind);
        break;
    case FieldKind::Bool:
        for (const bool value : *static_cast<const std::vector<bool>*>(vector))
        {
            *out.P++ = value ? 1 : 0;
        }
        break;
    case FieldKind::Float:
        WritePackedValues<float>(out, vector, field.Kind);
        break;
    case FieldKind::Double:
        WritePackedValues<double>(out, vector, field.Kind);
        break;
    case FieldKind::Enum:
    {
        const std::size_t count = field.EnumVector->Size(vector);
        for (std::size_t i = 0; i < count; ++i)
        {
            const std::int32_t value = field.EnumVector->At(vector, i);
            WriteValue(out, FieldKind::Enum, &value);
        }
        break;
    }
    default:
        break;
    }
}

void WriteFields(const void* message, const MessageInfo& info, Output& out)
{
    for (std::uint32_t i = 0; i < info.FieldCount; ++i)
    {
        const FieldInfo& field = info.Fields[i];
        const void* slot = MemberAt<char>(message, field.Offset);
        switch (field.Shape)
        {
        case FieldShape::Oneof:
            if (OneofCase(message, info.Oneofs[field.OneofIndex]) != static_cast<std::int32_t>(field.Number))
            {
                break;
            }
            if (field.Kind == FieldKind::Message)
            {
                WriteTag(out, field.Number, Wire::kLengthDelimited);
                const void* sub = static_cast<const MessageFieldBase*>(slot)->RawValue();
                if (sub != nullptr)
                {
                    WriteNested(out, sub, *field.Message);
                }
                else
                {
                    out.TakeSize();
                    *out.P++ = 0;
                }
            }
            else
            {
                WriteTag(out, field.Number, ExpectedWireType(field.Kind));
                WriteValue(out, field.Kind, slot);
            }
            break;
        case FieldShape::Singular:
            if (!IsSet(field.Kind, slot))
            {
                break;
            }
            WriteTag(out, field.Number, ExpectedWireType(field.Kind));
            if (field.Kind == FieldKind::Message)
            {
                WriteNested(out, static_cast<const MessageFieldBase*>(slot)->RawValue(), *field.Message);
            }
            else
            {
                WriteValue(out, field.Kind, slot);
            }
            break;
        case FieldShape::Repeated:
        {
            const std::size_t count = RepeatedCount(field, slot);
            if (count == 0)
            {
                break;
            }
            if (field.Kind == FieldKind::Message)
            {
                for (std::size_t e = 0; e < count; ++e)
                {
                    WriteTag(out, field.Number, Wire::kLengthDelimited);
                    WriteNested(out, field.Message->Ops->VectorAt(slot, e), *field.Message);
                }
            }
            else if (field.Kind == FieldKind::String || field.Kind == FieldKind::Bytes)
            {
                for (const std::string& text : *static_cast<const std::vector<std::string>*>(slot))
                {
                    WriteTag(out, field.Number, Wire::kLengthDelimited);
                    WriteValue(out, field.Kind, &text);
                }
            }
            else
            {
                WriteTag(out, field.Number, Wire::kLengthDelimited);
                out.P = Wire::WriteVarint(out.P, out.TakeSize());
                WritePacked(out, field, slot);
            }
            break;
        }
        case FieldShape::Map:
        {
            const MapInfo& map = *field.Map;
            const std::size_t count = map.Ops->Size(slot);
            for (std::size_t e = 0; e < count; ++e)
            {
                const void* key = map.Ops->KeyAt(slot, e);
                const void* value = map.Ops->ValueAt(slot, e);
                WriteTag(out, field.Number, Wire::kLengthDelimited);
                out.P = Wire::WriteVarint(out.P, out.TakeSize());
                if (MapPartWritten(map.KeyKind, key))
                {
                    WriteTag(out, 1, ExpectedWireType(map.KeyKind));
                    WriteValue(out, map.KeyKind, key);
                }
                if (map.ValueKind == FieldKind::Message)
                {
                    WriteTag(out, 2, Wire::kLengthDelimited);
                    WriteNested(out, value, *map.ValueMessage);
                }
                else if (MapPartWritten(map.ValueKind, value))
                {
                    WriteTag(out, 2, ExpectedWireType(map.ValueKind));
                    WriteValue(out, map.ValueKind, value);
                }
            }
            break;
        }
        }
    }
}

} // namespace

ParseError MergeFromWire(void* message, const MessageInfo& info, const std::uint8_t* data, std::size_t size)
{
    Input in{data, data + size};
    if (!ParseFields(message, info, in, 0))
    {
        return in.Error == ParseError::None ? ParseError::InvalidTag : in.Error;
    }
    return ParseError::None;
}

std::size_t EncodedSize(const void* message, const MessageInfo& info)
{
    SizeList sizes;
    return SizeFields(message, info, sizes);
}

void AppendEncoded(const void* message, const MessageInfo& info, std::string& out)
{
    SizeList sizes;
    const std::size_t size = SizeFields(message, info, sizes);
    const std::size_t start = out.size();
    out.resize(start + size);
    Output writer{reinterpret_cast<std::uint8_t*>(out.data()) + start, sizes};
    WriteFields(message, info, writer);
}

} // namespace Ruvadi::Protocol
