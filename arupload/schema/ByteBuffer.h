#pragma once
// The byte buffer that the upload schema's accessors read: an array of bytes and a current position (the finished
// data runs from the position to the end). Every read and write is checked against the array's length and fails
// with std::out_of_range, so bytes that are not a buffer of the expected table give an error, never a read outside
// them. A buffer either views bytes its caller keeps alive (Wrap) or shares bytes it owns (Copy, Adopt); copies of a
// ByteBuffer share the same bytes. One thread at a time; readers only read.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <stdexcept>
#include <type_traits>
#include <vector>

namespace Tulm::Schema
{

class ByteBuffer
{
public:
    // No bytes: every read fails.
    ByteBuffer() = default;

    // Views the bytes without copying; the caller keeps them alive and in place while the buffer is used.
    [[nodiscard]] static ByteBuffer Wrap(std::span<std::uint8_t> bytes, std::size_t position = 0);
    // A read-only view; the mutate operations on it fail.
    [[nodiscard]] static ByteBuffer WrapReadOnly(std::span<const std::uint8_t> bytes, std::size_t position = 0);
    // Owns a copy of the bytes (the copy starts 8-aligned in memory, as a builder's buffer does).
    [[nodiscard]] static ByteBuffer Copy(std::span<const std::uint8_t> bytes, std::size_t position = 0);
    [[nodiscard]] static ByteBuffer Adopt(std::vector<std::uint8_t> bytes, std::size_t position = 0);

    [[nodiscard]] bool HasBytes() const { return m_data != nullptr || m_length > 0; }
    [[nodiscard]] std::size_t Position() const { return m_position; }
    [[nodiscard]] std::size_t Length() const { return m_length; }
    // Every byte of the array, from 0 (not from the position).
    [[nodiscard]] std::span<const std::uint8_t> Array() const { return {m_data, m_length}; }
    // The finished data: from the position to the end.
    [[nodiscard]] std::span<const std::uint8_t> Data() const { return Array().subspan(m_position); }
    [[nodiscard]] const std::uint8_t* Address(std::size_t offset) const;
    [[nodiscard]] bool IsReadOnly() const { return m_readOnly; }

    // Little-endian scalar at an absolute offset (not relative to the position).
    template <typename T> [[nodiscard]] T Get(std::size_t offset) const
    {
        static_assert(std::is_arithmetic_v<T> || std::is_enum_v<T>);
        Check(offset, sizeof(T));
        T value;
        std::memcpy(&value, m_data + offset, sizeof(T));
        return value;
    }

    template <typename T> void Put(std::size_t offset, T value)
    {
        static_assert(std::is_arithmetic_v<T> || std::is_enum_v<T>);
        CheckWritable(offset, sizeof(T));
        std::memcpy(m_mutable + offset, &value, sizeof(T));
    }

    // A range of the array, checked, without copying.
    [[nodiscard]] std::span<const std::uint8_t> Range(std::size_t offset, std::size_t length) const;

private:
    static_assert(std::endian::native == std::endian::little, "the schema's scalars are read in place");

    void Check(std::size_t offset, std::size_t length) const;
    void CheckWritable(std::size_t offset, std::size_t length) const;

    std::shared_ptr<std::vector<std::uint8_t>> m_owned;
    const std::uint8_t* m_data = nullptr;
    std::uint8_t* m_mutable = nullptr;
    std::size_t m_length = 0;
    std::size_t m_position = 0;
    bool m_readOnly = false;
};

} // namespace Tulm::Schema
