#pragma once
// The writer every encoding goes through, and the field writes that each generated message's encoder makes
// inline. Messages are written back to front into a buffer that grows towards its start: a sub-message is written
// before its length is known, and the length goes in front of it afterwards, so nothing is sized beforehand.
// Included by the runtime and by generated sources only; one writer per encoding, on the caller's thread.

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

    void Varint(std::uint64_t value)
    {
        // Most varints are tags, lengths and small numbers of one byte.
        if (value < 0x80) [[likely]]
        {
            Reserve(1);
            *--m_pos = static_cast<std::uint8_t>(value);
            return;
        }
        const std::size_t size = Wire::VarintSize(value);
        Reserve(size);
        m_pos -= size;
        Wire::WriteVarint(m_pos, value);
    }
    void Tag(std::uint32_t number, std::uint32_t wireType) { Varint(Wire::MakeTag(number, wireType)); }
    void Fixed32(std::uint32_t value)
    {
        Reserve(4);
        m_pos -= 4;
        Wire::WriteFixed32(m_pos, value);
    }
    void Fixed64(std::uint64_t value)
    {
        Reserve(8);
        m_pos -= 8;
        Wire::WriteFixed64(m_pos, value);
    }
    void Bytes(const void* data, std::size_t size)
    {
        Reserve(size);
        m_pos -= size;
        if (size != 0)
        {
            std::memcpy(m_pos, data, size);
        }
    }
    void Raw(const std::string& bytes)
    {
        const std::size_t size = bytes.size();
        Reserve(size);
        m_pos -= size;
        CopyShort(m_pos, bytes.data(), size);
    }

    // Whole fields, tag included. Callers test presence first: these write whatever they are given.
    void VarintField(std::uint32_t number, std::uint64_t value)
    {
        Varint(value);
        Tag(number, Wire::kVarint);
    }
    void FloatField(std::uint32_t number, float value)
    {
        Fixed32(std::bit_cast<std::uint32_t>(value));
        Tag(number, Wire::kFixed32);
    }
    void DoubleField(std::uint32_t number, double value)
    {
        Fixed64(std::bit_cast<std::uint64_t>(value));
        Tag(number, Wire::kFixed64);
    }
    void TextField(std::uint32_t number, const std::string& text)
    {
        Raw(text);
        Varint(text.size());
        Tag(number, Wire::kLengthDelimited);
    }
    // message may be null: an empty message, a zero length.
    void MessageField(std::uint32_t number, const void* message, const MessageInfo& info)
    {
        const std::size_t before = Written();
        if (message != nullptr)
        {
            info.EncodeFields(message, *this);
        }
        Varint(Written() - before);
        Tag(number, Wire::kLengthDelimited);
    }

    // A sub-message of type T, written by T's encoder, called directly.
    template <class T> void MessageField(std::uint32_t number, const T& message)
    {
        const std::size_t before = Written();
        Codec::Encode(message, *this);
        Varint(Written() - before);
        Tag(number, Wire::kLengthDelimited);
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
        Varint(Written() - before);
        Tag(number, Wire::kLengthDelimited);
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
            for (std::size_t i = values.size(); i-- > 0;)
            {
                const T value = values[i];
                if constexpr (std::is_same_v<T, float>)
                {
                    Fixed32(std::bit_cast<std::uint32_t>(value));
                }
                else if constexpr (std::is_same_v<T, double>)
                {
                    Fixed64(std::bit_cast<std::uint64_t>(value));
                }
                else if constexpr (std::is_same_v<T, bool>)
                {
                    Varint(value ? 1 : 0);
                }
                else if constexpr (std::is_same_v<T, std::int32_t> || std::is_enum_v<T>)
                {
                    // Negative numbers are written sign-extended to ten bytes.
                    Varint(static_cast<std::uint64_t>(static_cast<std::int64_t>(static_cast<std::int32_t>(value))));
                }
                else
                {
                    Varint(static_cast<std::uint64_t>(value));
                }
            }
        }
    }

    // Appends what was written, in order, to out.
    void AppendTo(std::string& out) const { out.append(reinterpret_cast<const char*>(m_pos), Written()); }

private:
    // Most texts are short ids and keys: copied by two overlapping fixed-width moves instead of a call of the
    // library's copy, which cost more than the copy itself.
    static void CopyShort(std::uint8_t* out, const char* in, std::size_t size) noexcept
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

    void Reserve(std::size_t size)
    {
        if (static_cast<std::size_t>(m_pos - m_begin) < size) [[unlikely]]
        {
            Grow(size);
        }
    }

    // Out of line, so the check above stays small enough to inline at every write.
    void Grow(std::size_t size);

    std::uint8_t* m_begin;
    std::uint8_t* m_pos;
    std::uint8_t* m_end;
    std::unique_ptr<std::uint8_t[]> m_heap;
};

// Writes a field of message by its table entry, whatever its shape: a repeated field or map whole, a singular
// field when set, a held oneof member always. The generated encoders write every shape but maps themselves.
void WriteField(ReverseWriter& out, const FieldInfo& field, const void* message);

} // namespace Ruvadi::Protocol::Detail
