#pragma once
// The writer every encoding goes through, and the field writes that each generated message's encoder makes
// inline. Messages are written back to front into a buffer that grows towards its start: a sub-message is written
// before its length is known, and the length goes in front of it afterwards, so nothing is sized beforehand.
// Included by the runtime, by generated sources and by Message.h (whose encoding calls the encoder of its type
// directly); one writer per encoding, on the caller's thread.

#include "protocol/runtime/FieldTable.h"
#include "protocol/runtime/WireFormat.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace Ruvadi::Protocol::Detail
{

class ReverseWriter
{
public:
    // Writes into the caller's storage first; should the encoding need more, it moves to a heap buffer that
    // doubles.
    ReverseWriter(std::uint8_t* storage, std::size_t capacity) noexcept
        : m_begin(storage), m_pos(storage + capacity), m_end(storage + capacity)
    {
    }
    ReverseWriter(const ReverseWriter&) = delete;
    ReverseWriter& operator=(const ReverseWriter&) = delete;

    [[nodiscard]] std::size_t Written() const noexcept { return static_cast<std::size_t>(m_end - m_pos); }

    // Each write below makes room once for all it writes, writes through a local position and stores the position
    // once at its end: a byte written through the buffer could be the writer's own position as far as the compiler
    // knows, so writing through the member would load and store it again around every byte, and each write would
    // wait on the one before it.
    void Varint(std::uint64_t value)
    {
        std::uint8_t* p = Room(Wire::kMaxVarintSize);
        m_pos = PutVarint(p, value);
    }
    void Tag(std::uint32_t number, std::uint32_t wireType) { Varint(Wire::MakeTag(number, wireType)); }
    void Fixed32(std::uint32_t value)
    {
        std::uint8_t* p = Room(4) - 4;
        Wire::WriteFixed32(p, value);
        m_pos = p;
    }
    void Fixed64(std::uint64_t value)
    {
        std::uint8_t* p = Room(8) - 8;
        Wire::WriteFixed64(p, value);
        m_pos = p;
    }
    void Bytes(const void* data, std::size_t size)
    {
        std::uint8_t* p = Room(size) - size;
        if (size != 0)
        {
            std::memcpy(p, data, size);
        }
        m_pos = p;
    }
    void Raw(const std::string& bytes)
    {
        const std::size_t size = bytes.size();
        std::uint8_t* p = Room(size) - size;
        CopyShort(p, bytes.data(), size);
        m_pos = p;
    }

    // Whole fields, tag included. Callers test presence first: these write whatever they are given. Inline in
    // every encoder, where the field number is a constant and its tag folds into one or two stored bytes.
    [[gnu::always_inline]] void VarintField(std::uint32_t number, std::uint64_t value)
    {
        std::uint8_t* p = Room(Wire::kMaxVarintSize + kMaxTagSize);
        p = PutVarint(p, value);
        m_pos = PutVarint(p, Wire::MakeTag(number, Wire::kVarint));
    }
    [[gnu::always_inline]] void FloatField(std::uint32_t number, float value)
    {
        std::uint8_t* p = Room(4 + kMaxTagSize) - 4;
        Wire::WriteFixed32(p, std::bit_cast<std::uint32_t>(value));
        m_pos = PutVarint(p, Wire::MakeTag(number, Wire::kFixed32));
    }
    [[gnu::always_inline]] void DoubleField(std::uint32_t number, double value)
    {
        std::uint8_t* p = Room(8 + kMaxTagSize) - 8;
        Wire::WriteFixed64(p, std::bit_cast<std::uint64_t>(value));
        m_pos = PutVarint(p, Wire::MakeTag(number, Wire::kFixed64));
    }
    [[gnu::always_inline]] void TextField(std::uint32_t number, const std::string& text)
    {
        const std::size_t size = text.size();
        std::uint8_t* p = Room(size + Wire::kMaxVarintSize + kMaxTagSize) - size;
        CopyShort(p, text.data(), size);
        p = PutVarint(p, size);
        m_pos = PutVarint(p, Wire::MakeTag(number, Wire::kLengthDelimited));
    }
    // The length and tag of a length-delimited field whose contents, length bytes, are written already.
    [[gnu::always_inline]] void LengthAndTag(std::uint32_t number, std::size_t length)
    {
        std::uint8_t* p = Room(Wire::kMaxVarintSize + kMaxTagSize);
        p = PutVarint(p, length);
        m_pos = PutVarint(p, Wire::MakeTag(number, Wire::kLengthDelimited));
    }
    // message may be null: an empty message, a zero length.
    void MessageField(std::uint32_t number, const void* message, const MessageInfo& info)
    {
        const std::size_t before = Written();
        if (message != nullptr)
        {
            info.EncodeFields(message, *this);
        }
        LengthAndTag(number, Written() - before);
    }

    // A sub-message of type T, written by T's encoder, called directly.
    template <class T> void MessageField(std::uint32_t number, const T& message)
    {
        const std::size_t before = Written();
        Codec::Encode(message, *this);
        LengthAndTag(number, Written() - before);
    }

    // A repeated number, packed into one record; nothing for an empty one.
    template <class T> void PackedField(std::uint32_t number, const std::vector<T>& values)
    {
        if (values.empty())
        {
            return;
        }
        const std::size_t before = Written();
        PackedValues(values);
        LengthAndTag(number, Written() - before);
    }

    // The values of a packed record, without its length and tag.
    template <class T> void PackedValues(const std::vector<T>& values)
    {
        if constexpr (std::is_floating_point_v<T> && std::endian::native == std::endian::little)
        {
            // Fixed-width values are laid out in memory as on the wire: one copy for the whole run.
            Bytes(values.data(), values.size() * sizeof(T));
        }
        else
        {
            const std::size_t most = std::is_same_v<T, float>    ? 4
                                     : std::is_same_v<T, double> ? 8
                                     : std::is_same_v<T, bool>   ? 1
                                                                 : Wire::kMaxVarintSize;
            // Room for the longest values while that is little; a long run of varints is sized first instead.
            std::size_t room = values.size() * most;
            if (room > kPackedRoom && most == Wire::kMaxVarintSize)
            {
                room = 0;
                for (const T value : values)
                {
                    room += Wire::VarintSize(VarintBits(value));
                }
            }
            std::uint8_t* p = Room(room);
            for (std::size_t i = values.size(); i-- > 0;)
            {
                const T value = values[i];
                if constexpr (std::is_same_v<T, float>)
                {
                    p -= 4;
                    Wire::WriteFixed32(p, std::bit_cast<std::uint32_t>(value));
                }
                else if constexpr (std::is_same_v<T, double>)
                {
                    p -= 8;
                    Wire::WriteFixed64(p, std::bit_cast<std::uint64_t>(value));
                }
                else if constexpr (std::is_same_v<T, bool>)
                {
                    *--p = value ? 1 : 0;
                }
                else
                {
                    p = PutVarint(p, VarintBits(value));
                }
            }
            m_pos = p;
        }
    }

    // Appends what was written, in order, to out.
    void AppendTo(std::string& out) const { out.append(reinterpret_cast<const char*>(m_pos), Written()); }
    // What was written, in order, as a new string of exactly that length.
    [[nodiscard]] std::string ToString() const { return std::string(reinterpret_cast<const char*>(m_pos), Written()); }

private:
    // Most texts are short ids and keys: copied by two overlapping fixed-width moves instead of a call of the
    // library's copy, which cost more than the copy itself.
    [[gnu::always_inline]] static void CopyShort(std::uint8_t* out, const char* in, std::size_t size) noexcept
    {
        if (size > 16 && size <= 32)
        {
            unsigned char head[16];
            unsigned char tail[16];
            std::memcpy(head, in, 16);
            std::memcpy(tail, in + size - 16, 16);
            std::memcpy(out, head, 16);
            std::memcpy(out + size - 16, tail, 16);
        }
        else if (size >= 8 && size <= 16)
        {
            std::uint64_t head = 0;
            std::uint64_t tail = 0;
            std::memcpy(&head, in, 8);
            std::memcpy(&tail, in + size - 8, 8);
            std::memcpy(out, &head, 8);
            std::memcpy(out + size - 8, &tail, 8);
        }
        else if (size >= 4 && size < 8)
        {
            std::uint32_t head = 0;
            std::uint32_t tail = 0;
            std::memcpy(&head, in, 4);
            std::memcpy(&tail, in + size - 4, 4);
            std::memcpy(out, &head, 4);
            std::memcpy(out + size - 4, &tail, 4);
        }
        else if (size < 4)
        {
            for (std::size_t i = 0; i < size; ++i)
            {
                out[i] = static_cast<std::uint8_t>(in[i]);
            }
        }
        else
        {
            std::memcpy(out, in, size);
        }
    }

    static constexpr std::size_t kMaxTagSize = 5;
    static constexpr std::size_t kPackedRoom = 1024;

    // The varint of a number in a packed run; negative 32-bit numbers and enums are sign-extended to ten bytes.
    template <class T> [[nodiscard]] static std::uint64_t VarintBits(T value) noexcept
    {
        if constexpr (std::is_same_v<T, std::int32_t> || std::is_enum_v<T>)
        {
            return static_cast<std::uint64_t>(static_cast<std::int64_t>(static_cast<std::int32_t>(value)));
        }
        else
        {
            return static_cast<std::uint64_t>(value);
        }
    }

    // The position to write size more bytes in front of, with room for them.
    [[gnu::always_inline]] std::uint8_t* Room(std::size_t size)
    {
        if (static_cast<std::size_t>(m_pos - m_begin) < size) [[unlikely]]
        {
            Grow(size);
        }
        return m_pos;
    }

    // Writes value as a varint in front of p, which has room for it, and returns where it starts.
    [[gnu::always_inline]] static std::uint8_t* PutVarint(std::uint8_t* p, std::uint64_t value) noexcept
    {
        // Most varints are tags, lengths and small numbers of one byte.
        if (value < 0x80) [[likely]]
        {
            *--p = static_cast<std::uint8_t>(value);
            return p;
        }
        p -= Wire::VarintSize(value);
        Wire::WriteVarint(p, value);
        return p;
    }

    // Out of line, so the check above stays small enough to inline at every write.
    void Grow(std::size_t size);

    std::uint8_t* m_begin;
    std::uint8_t* m_pos;
    std::uint8_t* m_end;
    std::unique_ptr<std::uint8_t[]> m_heap;
};

// The encoding of message by T's encoder, called directly. One walk into a buffer on the stack: most encodings fit
// it, and the one copy into the result costs less than sizing the message first would.
template <class T> [[nodiscard]] std::string EncodeWhole(const T& message)
{
    std::uint8_t storage[1024];
    ReverseWriter writer(storage, sizeof storage);
    Codec::Encode(message, writer);
    return writer.ToString();
}

// Writes a field of message by its table entry, whatever its shape: a repeated field or map whole, a singular
// field when set, a held oneof member always. The generated encoders write every shape but maps themselves.
void WriteField(ReverseWriter& out, const FieldInfo& field, const void* message);

} // namespace Ruvadi::Protocol::Detail
