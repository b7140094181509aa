/*
 * Parses a tile's bytes by nested descent: ReadVectorTile walks the top-level fields, ReadLayer a
 * layer's, and ReadFeature and ReadValue the records inside it. Each level takes a Tag, then reads
 * the field it knows by number and wire type or passes over it with Skip. A nested record gets its
 * own Cursor from Sub, bounded by the record's length. Readers return false on failure and leave
 * the reason in their cursor, so a parent has to Adopt a nested cursor's failure before returning,
 * up to the top where it becomes the Result.
 */
#include "mapskit/VectorTileReader.h"

#include "protocol/runtime/WireFormat.h"

#include <bit>
#include <cstddef>
#include <limits>
#include <string_view>

namespace Corvane::Platform::Keelmark
{

namespace
{

namespace Wire = Ruvadi::Protocol::Wire;
using Ruvadi::Core::ErrorCode;

// One message's bytes. Every read fails instead of passing End; the first failure is kept with its offset.
struct Cursor
{
    const std::uint8_t* P;
    const std::uint8_t* End;
    // First byte of the whole tile, passed on unchanged to nested cursors, so that offsets in
    // messages count from the tile's start and not from the record's.
    const std::uint8_t* Begin;
    // Meaningful only once Why is set; an empty Why is what marks a cursor without failure.
    ErrorCode Code = ErrorCode::InvalidInput;
    std::string Why;

    Cursor(const std::uint8_t* p, const std::uint8_t* end, const std::uint8_t* begin) : P(p), End(end), Begin(begin) {}

    // Returns false in every case, so that a reader can record the failure and leave in one
    // expression. The offset is P at the time of the call: for a length past the end, that is just
    // after the length itself.
    bool Fail(ErrorCode code, std::string_view why)
    {
        if (Why.empty())
        {
            Code = code;
            Why = std::string(why) + " at byte " + std::to_string(P - Begin);
        }
        return false;
    }

    [[nodiscard]] bool More() const { return P < End; }

    bool Varint(std::uint64_t& value)
    {
        return Wire::ReadVarint(P, End, value) || Fail(ErrorCode::Truncated, "truncated varint");
    }

    // Splits a field's tag into its number and wire type. A tag of 26 gives number 3 (26 >> 3) and
    // wire type 2 (26 & 7).
    bool Tag(std::uint32_t& number, std::uint32_t& wireType)
    {
        std::uint64_t tag = 0;
        if (!Varint(tag))
            return false;
        // Checked on all 64 bits before the narrowing below, otherwise a huge tag could wrap round
        // to a valid number.
        if ((tag >> 3) == 0 || (tag >> 3) > Wire::kMaxFieldNumber)
            return Fail(ErrorCode::InvalidInput, "invalid field number");
        number = static_cast<std::uint32_t>(tag >> 3);
        wireType = static_cast<std::uint32_t>(tag & 7);
        return true;
    }

    // A length-delimited record: the cursor over its bytes.
    bool Sub(Cursor& inner)
    {
        std::uint64_t length = 0;
        if (!Varint(length))
            return false;
        // Compared with the bytes left rather than by forming P + length, which for a huge length
        // would be a pointer outside the buffer.
        if (length > static_cast<std::uint64_t>(End - P))
            return Fail(ErrorCode::Truncated, "length past the end");
        inner = Cursor{P, P + length, Begin};
        // The outer cursor moves past the whole record at once, however much of it the inner one
        // goes on to read.
        P += length;
        return true;
    }

    // Copies the bytes, so the string does not depend on the tile's buffer. They are not checked
    // as UTF-8, and a length of 0 gives an empty string.
    bool Text(std::string& out)
    {
        Cursor inner{P, P, Begin};
        if (!Sub(inner))
            return false;
        out.assign(reinterpret_cast<const char*>(inner.P), static_cast<std::size_t>(inner.End - inner.P));
        return true;
    }

    // Size must be 4 or 8, since anything but 4 loads eight bytes. The result is the raw bits;
    // callers turn them into a float or double.
    bool Fixed(std::size_t size, std::uint64_t& bits)
    {
        if (static_cast<std::size_t>(End - P) < size)
            return Fail(ErrorCode::Truncated, "truncated fixed-width value");
        bits = size == 4 ? Wire::LoadFixed32(P) : Wire::LoadFixed64(P);
        P += size;
        return true;
    }

    // Also takes known field numbers that arrive with an unexpected wire type. A length-delimited
    // field is passed over by its length, without parsing its contents.
    bool Skip(std::uint32_t wireType)
    {
        std::uint64_t ignored = 0;
        switch (wireType)
        {
        case Wire::kVarint:
            return Varint(ignored);
        case Wire::kFixed64:
            return Fixed(8, ignored);
        case Wire::kFixed32:
            return Fixed(4, ignored);
        case Wire::kLengthDelimited:
        {
            Cursor inner{P, P, Begin};
            return Sub(inner);
        }
        default:
            // Groups are not part of the layout; a reader that skipped them would have to trust their nesting.
            return Fail(ErrorCode::InvalidInput, "unsupported wire type");
        }
    }

    // Does nothing when this cursor has already failed, as when Sub itself refused the length and
    // the inner cursor holds no reason.
    void Adopt(const Cursor& inner)
    {
        if (Why.empty())
        {
            Code = inner.Code;
            Why = inner.Why;
        }
    }
};

// A repeated uint32 field, packed or written one value at a time. Values beyond 32 bits mark the feature.
bool ReadUInt32s(Cursor& in, std::uint32_t wireType, std::vector<std::uint32_t>& out, bool& oversized)
{
    // An oversized value is still stored, cut to 32 bits, and reading goes on: 4294967296 is
    // stored as 0 with the flag set. So it marks one feature and does not refuse the tile.
    const auto put = [&](std::uint64_t value)
    {
        if (value > std::numeric_limits<std::uint32_t>::max())
            oversized = true;
        out.push_back(static_cast<std::uint32_t>(value));
    };
    std::uint64_t value = 0;
    if (wireType == Wire::kVarint)
    {
        if (!in.Varint(value))
            return false;
        put(value);
        return true;
    }
    // Values are appended to what earlier fields of the same number gave, so a list split over
    // several fields ends up whole. An empty packed record adds nothing.
    Cursor packed{in.P, in.P, in.Begin};
    if (!in.Sub(packed))
        return false;
    while (packed.More())
    {
        if (!packed.Varint(value))
        {
            in.Adopt(packed);
            return false;
        }
        put(value);
    }
    return true;
}

// A later field changes Which but does not clear what an earlier one stored, so only the member
// that Which points to is current. An empty record leaves Type::None.
bool ReadValue(Cursor& in, VectorTileValue& value)
{
    while (in.More())
    {
        std::uint32_t number = 0;
        std::uint32_t wireType = 0;
        if (!in.Tag(number, wireType))
            return false;
        std::uint64_t bits = 0;
        if (number == 1 && wireType == Wire::kLengthDelimited)
        {
            if (!in.Text(value.String))
                return false;
            value.Which = VectorTileValue::Type::String;
        }
        else if (number == 2 && wireType == Wire::kFixed32)
        {
            if (!in.Fixed(4, bits))
                return false;
            value.Number = std::bit_cast<float>(static_cast<std::uint32_t>(bits));
            value.Which = VectorTileValue::Type::Float;
        }
        else if (number == 3 && wireType == Wire::kFixed64)
        {
            if (!in.Fixed(8, bits))
                return false;
            value.Number = std::bit_cast<double>(bits);
            value.Which = VectorTileValue::Type::Double;
        }
        else if (number >= 4 && number <= 7 && wireType == Wire::kVarint)
        {
            if (!in.Varint(bits))
                return false;
            switch (number)
            {
            case 4:
                // Negative numbers travel as 64-bit two's complement, so the signed cast comes
                // before the conversion to double. Beyond 2^53 a double may round the integer.
                value.Number = static_cast<double>(static_cast<std::int64_t>(bits));
                value.Which = VectorTileValue::Type::Int;
                break;
            case 5:
                value.Number = static_cast<double>(bits);
                value.Which = VectorTileValue::Type::UInt;
                break;
            case 6:
                // Undoes zigzag coding, where the lowest bit carries the sign: 3 gives 1 ^ -1 =
                // -2, and 4 gives 2 ^ 0 = 2.
                value.Number =
                    static_cast<double>(static_cast<std::int64_t>(bits >> 1) ^ -static_cast<std::int64_t>(bits & 1));
                value.Which = VectorTileValue::Type::SInt;
                break;
            default:
                value.Bool = bits != 0;
                value.Which = VectorTileValue::Type::Bool;
                break;
            }
        }
        else if (!in.Skip(wireType))
        {
            return false;
        }
    }
    return true;
}

bool ReadFeature(Cursor& in, VectorTileFeature& feature)
{
    while (in.More())
    {
        std::uint32_t number = 0;
        std::uint32_t wireType = 0;
        if (!in.Tag(number, wireType))
            return false;
        std::uint64_t value = 0;
        // Protobuf readers accept a repeated number field either packed or as single varints,
        // whichever form the writer chose.
        const bool repeatedForm = wireType == Wire::kVarint || wireType == Wire::kLengthDelimited;
        if (number == 1 && wireType == Wire::kVarint)
        {
            if (!in.Varint(feature.Id))
                return false;
        }
        else if (number == 2 && repeatedForm)
        {
            if (!ReadUInt32s(in, wireType, feature.Tags, feature.Oversized))
                return false;
        }
        else if (number == 3 && wireType == Wire::kVarint)
        {
            if (!in.Varint(value))
                return false;
            feature.Type = static_cast<std::uint32_t>(value);
        }
        else if (number == 4 && repeatedForm)
        {
            if (!ReadUInt32s(in, wireType, feature.Geometry, feature.Oversized))
                return false;
        }
        else if (!in.Skip(wireType))
        {
            return false;
        }
    }
    return true;
}

// Keys and values keep their order of arrival, because feature tags refer to them by position.
// Tags stay unresolved here, as the tables may follow the features in the message.
bool ReadLayer(Cursor& in, VectorTileLayer& layer)
{
    while (in.More())
    {
        std::uint32_t number = 0;
        std::uint32_t wireType = 0;
        if (!in.Tag(number, wireType))
            return false;
        std::uint64_t value = 0;
        Cursor inner{in.P, in.P, in.Begin};
        if (number == 1 && wireType == Wire::kLengthDelimited)
        {
            if (!in.Text(layer.Name))
                return false;
        }
        else if (number == 2 && wireType == Wire::kLengthDelimited)
        {
            // The feature is added only once Sub has succeeded, and is then filled in place. One
            // that fails halfway stays in the layer, but the whole tile is then refused.
            if (!in.Sub(inner) || !ReadFeature(inner, layer.Features.emplace_back()))
            {
                in.Adopt(inner);
                return false;
            }
        }
        else if (number == 3 && wireType == Wire::kLengthDelimited)
        {
            if (!in.Text(layer.Keys.emplace_back()))
                return false;
        }
        else if (number == 4 && wireType == Wire::kLengthDelimited)
        {
            if (!in.Sub(inner) || !ReadValue(inner, layer.Values.emplace_back()))
            {
                in.Adopt(inner);
                return false;
            }
        }
        else if ((number == 5 || number == 15) && wireType == Wire::kVarint)
        {
            if (!in.Varint(value))
                return false;
            (number == 5 ? layer.Extent : layer.Version) = static_cast<std::uint32_t>(value);
        }
        else if (!in.Skip(wireType))
        {
            return false;
        }
    }
    return true;
}

} // namespace

// Empty input is a success with no layers.
Ruvadi::Core::Result<VectorTileData> ReadVectorTile(std::span<const std::uint8_t> bytes)
{
    VectorTileData tile;
    Cursor in{bytes.data(), bytes.data() + bytes.size(), bytes.data()};
    while (in.More())
    {
        std::uint32_t number = 0;
        std::uint32_t wireType = 0;
        if (!in.Tag(number, wireType))
            break;
        if (number == 3 && wireType == Wire::kLengthDelimited)
        {
            Cursor inner{in.P, in.P, in.Begin};
            if (!in.Sub(inner) || !ReadLayer(inner, tile.Layers.emplace_back()))
            {
                // Without this the reason would stay in the inner cursor, and the check after the
                // loop would return a half-read tile as a success.
                in.Adopt(inner);
                break;
            }
        }
        else if (!in.Skip(wireType))
        {
            break;
        }
    }
    // The loop ends the same way on a failure and at the end of the bytes; only Why tells them
    // apart.
    if (!in.Why.empty())
        return Ruvadi::Core::Result<VectorTileData>::Fail(in.Code, in.Why);
    return tile;
}

} // namespace Corvane::Platform::Keelmark
