#pragma once
// The reader every decoding goes through, and the field reads that each generated message's decoder makes inline.
// A generated decoder switches on the tag: the fields it knows with the wire type they are written with are read
// straight into their members; every other tag (maps, the other form of a repeated number, a wire type that does
// not match, unknown fields) goes to the runtime's ReadField, which decodes it by the message's table. Every read
// checks its bytes against the end of the input; one that fails records why and returns false, and the decoding
// stops there. Included by the runtime, by generated sources and by Message.h (whose parse calls the decoder of its
// type directly); one reader per decoding.

#include "protocol/runtime/FieldTable.h"
#include "protocol/runtime/ParseResult.h"
#include "protocol/runtime/Utf8.h"
#include "protocol/runtime/WireFormat.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

namespace Ruvadi::Protocol::Detail
{

struct WireReader
{
    const std::uint8_t* P;
    const std::uint8_t* End;
    ParseError Error = ParseError::None;

    bool Fail(ParseError error) noexcept
    {
        Error = error;
        return false;
    }

    [[nodiscard]] bool More() const noexcept { return P < End; }

    // The next tag (field number << 3 | wire type), or 0 when it does not decode (the reader says why): a truncated
    // varint, a field number that is 0 or above the largest. A tag that reads fits 32 bits. Numbers 1 to 15 take
    // one byte and numbers up to 2047 two, read here inline; the rest go out of line.
    [[gnu::always_inline]] std::uint32_t ReadTag() noexcept { return TagAt(P); }

    bool Tag(std::uint32_t& tag) noexcept
    {
        tag = ReadTag();
        return tag != 0;
    }

    [[gnu::always_inline]] bool Varint(std::uint64_t& value) noexcept { return VarintAt(P, value); }

    // A length that stays inside the input.
    [[gnu::always_inline]] bool Length(std::size_t& length) noexcept { return LengthAt(P, length); }

    // One number field's value: float and double fixed-width, every other number (bool and enums too) a varint,
    // cut to the type's width as the encoders write it.
    template <class T> bool Value(T& out) noexcept
    {
        if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>)
        {
            using Bits = std::conditional_t<std::is_same_v<T, float>, std::uint32_t, std::uint64_t>;
            if (End - P < static_cast<std::ptrdiff_t>(sizeof(T)))
            {
                return Fail(ParseError::TruncatedValue);
            }
            if constexpr (sizeof(T) == 4)
            {
                out = std::bit_cast<T>(static_cast<Bits>(Wire::LoadFixed32(P)));
            }
            else
            {
                out = std::bit_cast<T>(static_cast<Bits>(Wire::LoadFixed64(P)));
            }
            P += sizeof(T);
            return true;
        }
        else
        {
            std::uint64_t value = 0;
            if (!Varint(value))
            {
                return false;
            }
            out = FromVarint<T>(value);
            return true;
        }
    }

    // One element of a repeated number written on its own.
    template <class T> bool Append(std::vector<T>& out)
    {
        T value{};
        if (!Value(value))
        {
            return false;
        }
        out.push_back(value);
        return true;
    }

    // A packed run of a repeated number: every value in one length-delimited record.
    template <class T> bool Packed(std::vector<T>& out)
    {
        std::size_t length = 0;
        if (!Length(length))
        {
            return false;
        }
        if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>)
        {
            if (length % sizeof(T) != 0)
            {
                return Fail(ParseError::BadPackedLength);
            }
            out.reserve(out.size() + length / sizeof(T));
        }
        else if (out.empty())
        {
            // One value ends at each byte below 0x80: the vector is allocated once.
            std::size_t count = 0;
            for (std::size_t i = 0; i < length; ++i)
            {
                count += P[i] < 0x80 ? 1 : 0;
            }
            out.reserve(count);
        }
        WireReader packed{P, P + length};
        while (packed.More())
        {
            if (!packed.Append(out))
            {
                return Fail(packed.Error);
            }
        }
        P += length;
        return true;
    }

    // A string field: invalid UTF-8 is repaired (each maximal invalid subsequence becomes U+FFFD).
    bool Text(std::string& out) { return TextAt(P, out); }

    bool Bytes(std::string& out) { return BytesAt(P, out); }

    // The next element of a repeated message or text field whose tag was just read. The first one of an empty
    // vector makes room for all the records of that tag that follow one another, so that a list is allocated once
    // rather than at every doubling, its elements moved each time.
    template <class T> [[nodiscard]] T& NextElement(std::vector<T>& out, std::uint32_t tag)
    {
        if (out.empty())
        {
            out.reserve(CountRun(tag));
        }
        return out.emplace_back();
    }

    // How many length-delimited records of tag follow one another from here, the one whose tag was just read
    // included. Stops at the first record that does not fit the input, which the decoding then reports.
    [[nodiscard]] std::size_t CountRun(std::uint32_t tag) const noexcept
    {
        if (tag >= 0x4000)
        {
            return 1;
        }
        const std::uint8_t first = tag < 0x80 ? static_cast<std::uint8_t>(tag) : static_cast<std::uint8_t>(tag | 0x80);
        const std::uint8_t second = static_cast<std::uint8_t>(tag >> 7);
        const std::ptrdiff_t tagSize = tag < 0x80 ? 1 : 2;
        const std::uint8_t* p = P;
        std::size_t count = 0;
        while (true)
        {
            std::uint64_t length = 0;
            if (!Wire::ReadVarint(p, End, length) || length > static_cast<std::uint64_t>(End - p))
            {
                return count;
            }
            p += length;
            ++count;
            if (End - p < tagSize || p[0] != first || (tagSize == 2 && p[1] != second))
            {
                return count;
            }
            p += tagSize;
        }
    }

    // A sub-message of type T at depth + 1, merged into message by T's decoder, called directly.
    template <class T> bool Message(T& message, int depth) { return MessageAt(P, message, depth); }

    // A sub-message at depth + 1, merged into message (of info's type) by its own decoder.
    bool Message(void* message, const MessageInfo& info, int depth)
    {
        std::size_t length = 0;
        if (!Length(length))
        {
            return false;
        }
        if (depth >= kMaxDepth)
        {
            return Fail(ParseError::TooDeep);
        }
        WireReader inner{P, P + length};
        if (!info.DecodeFields(message, inner, depth + 1))
        {
            return Fail(inner.Error);
        }
        P += length;
        return true;
    }

    // The reads below take the position as a pointer that the generated decoder keeps in a register from field to
    // field, and move it past what they read: kept in the reader instead, every field read stored the position and
    // the next one loaded it back, each waiting on the one before. The reader's own position is left as it was
    // (the decoder hands it the pointer before any read that goes through the reader); End and Error are the
    // reader's.

    // The next tag at p, or 0 (the reader says why).
    [[gnu::always_inline]] std::uint32_t TagAt(const std::uint8_t*& p) noexcept
    {
        if (End - p >= 2) [[likely]]
        {
            const std::uint32_t first = p[0];
            if (first < 0x80)
            {
                ++p;
                return first >= 8 ? first : FailTag();
            }
            if (p[1] < 0x80)
            {
                const std::uint32_t tag = (first & 0x7f) | (static_cast<std::uint32_t>(p[1]) << 7);
                p += 2;
                return tag >= 8 ? tag : FailTag();
            }
        }
        P = p;
        const std::uint32_t tag = ReadLongTag();
        p = P;
        return tag;
    }

    // A varint at p: one byte inline, longer ones out of line.
    [[gnu::always_inline]] bool VarintAt(const std::uint8_t*& p, std::uint64_t& value) noexcept
    {
        if (p < End && *p < 0x80) [[likely]]
        {
            value = *p++;
            return true;
        }
        const std::uint8_t* const next = LongVarintAt(p, End, value);
        if (next == nullptr)
        {
            return Fail(ParseError::TruncatedVarint);
        }
        p = next;
        return true;
    }

    // A length at p that stays inside the input.
    [[gnu::always_inline]] bool LengthAt(const std::uint8_t*& p, std::size_t& length) noexcept
    {
        std::uint64_t value = 0;
        if (!VarintAt(p, value))
        {
            return false;
        }
        if (value > static_cast<std::uint64_t>(End - p))
        {
            return Fail(ParseError::LengthOutOfBounds);
        }
        length = static_cast<std::size_t>(value);
        return true;
    }

    // One number field's value at p, as Value reads it.
    template <class T> [[gnu::always_inline]] bool ValueAt(const std::uint8_t*& p, T& out) noexcept
    {
        if constexpr (!std::is_same_v<T, float> && !std::is_same_v<T, double>)
        {
            std::uint64_t value = 0;
            if (!VarintAt(p, value))
            {
                return false;
            }
            out = FromVarint<T>(value);
            return true;
        }
        else
        {
            P = p;
            const bool ok = Value(out);
            p = P;
            return ok;
        }
    }

    // A string field at p: its UTF-8 checked (and repaired) as it is copied.
    [[gnu::always_inline]] bool TextAt(const std::uint8_t*& p, std::string& out)
    {
        std::size_t length = 0;
        if (!LengthAt(p, length))
        {
            return false;
        }
        AssignUtf8(out, p, length);
        p += length;
        return true;
    }

    [[gnu::always_inline]] bool BytesAt(const std::uint8_t*& p, std::string& out)
    {
        std::size_t length = 0;
        if (!LengthAt(p, length))
        {
            return false;
        }
        out.assign(reinterpret_cast<const char*>(p), length);
        p += length;
        return true;
    }

    // A sub-message of type T at p, at depth + 1, merged into message by its type's own decoder.
    template <class T> [[gnu::always_inline]] bool MessageAt(const std::uint8_t*& p, T& message, int depth)
    {
        std::size_t length = 0;
        if (!LengthAt(p, length))
        {
            return false;
        }
        if (depth >= kMaxDepth)
        {
            return Fail(ParseError::TooDeep);
        }
        WireReader inner{p, p + length};
        if (!Codec::Decode(message, inner, depth + 1))
        {
            return Fail(inner.Error);
        }
        p += length;
        return true;
    }

private:
    [[gnu::noinline]] std::uint32_t FailTag() noexcept
    {
        Fail(ParseError::InvalidTag);
        return 0;
    }

    [[gnu::noinline]] std::uint32_t ReadLongTag() noexcept
    {
        std::uint64_t wide = 0;
        if (!Wire::ReadVarint(P, End, wide))
        {
            Fail(ParseError::TruncatedVarint);
            return 0;
        }
        if ((wide >> 3) == 0 || (wide >> 3) > Wire::kMaxFieldNumber)
        {
            return FailTag();
        }
        return static_cast<std::uint32_t>(wide);
    }

    // A varint of more than one byte at p: where it ends, or null when it is truncated or longer than ten bytes.
    // Unrolled, without a test of the end at every byte, when ten bytes are left.
    [[gnu::noinline]] static const std::uint8_t* LongVarintAt(const std::uint8_t* p, const std::uint8_t* end,
                                                              std::uint64_t& value) noexcept
    {
        if (end - p >= static_cast<std::ptrdiff_t>(Wire::kMaxVarintSize))
        {
            std::uint64_t result = 0;
            for (std::size_t i = 0; i < Wire::kMaxVarintSize; ++i)
            {
                // The tenth byte's shift by 63 keeps its lowest bit: bits beyond 64 are dropped.
                const std::uint64_t byte = p[i];
                result |= (byte & 0x7f) << (7 * i);
                if (byte < 0x80)
                {
                    value = result;
                    return p + i + 1;
                }
            }
            return nullptr; // longer than ten bytes
        }
        return Wire::ReadVarint(p, end, value) ? p : nullptr;
    }

    // A varint's value as a number field of type T holds it: bool and enums too, cut to the type's width as the
    // encoders write it.
    template <class T> [[nodiscard]] static T FromVarint(std::uint64_t value) noexcept
    {
        if constexpr (std::is_same_v<T, bool>)
        {
            return value != 0;
        }
        else if constexpr (std::is_enum_v<T>)
        {
            return static_cast<T>(static_cast<std::int32_t>(static_cast<std::uint32_t>(value)));
        }
        else
        {
            return static_cast<T>(value);
        }
    }
};

// Decodes all of [data, data + size) into message by T's decoder, called directly.
template <class T> [[nodiscard]] ParseError DecodeWhole(T& message, const std::uint8_t* data, std::size_t size)
{
    WireReader in{data, data + size};
    if (!Codec::Decode(message, in, 0))
    {
        return in.Error == ParseError::None ? ParseError::InvalidTag : in.Error;
    }
    return ParseError::None;
}

// Decodes the field of message (of info's type) whose tag was just read, by info's table: skips an unknown field
// or a wire type that does not match, reads a packed or unpacked repeated number, a map entry, a oneof member.
[[nodiscard]] bool ReadField(WireReader& in, void* message, const MessageInfo& info, std::uint32_t tag, int depth);

} // namespace Ruvadi::Protocol::Detail
