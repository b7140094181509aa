#pragma once
// What every accessor of the upload schema is: the position of a table's first byte inside a byte buffer, and that
// buffer. It owns nothing beyond its share of the buffer and is valid as long as the buffer's bytes are. The field
// reads here follow the FlatBuffers layout (vtable at the table's position minus its signed 32-bit offset, entries of
// 16 bits from byte 4): an entry of 0, or one beyond the vtable's end, is an absent field and reads as its default.
// Every read goes through ByteBuffer's checks.

#include "arupload/schema/ByteBuffer.h"

#include <cstdint>
#include <flatbuffers/flatbuffers.h>
#include <optional>
#include <span>
#include <string>
#include <vector>

// The accessors and builders are written to the runtime they are built with; a different runtime must be checked
// against the golden bytes of the tests before this moves.
static_assert(FLATBUFFERS_VERSION_MAJOR == 2 && FLATBUFFERS_VERSION_MINOR == 0 && FLATBUFFERS_VERSION_REVISION == 8,
              "the upload schema is written against FlatBuffers 2.0.8");

namespace Tulm::Schema
{

class Table
{
public:
    Table() = default;
    Table(Schema::ByteBuffer buffer, std::size_t position) : m_bb(std::move(buffer)), m_pos(position) {}

    [[nodiscard]] const Schema::ByteBuffer& ByteBuffer() const { return m_bb; }
    // The table's first byte inside the buffer.
    [[nodiscard]] std::size_t Position() const { return m_pos; }
    // The address of the table's first byte (what crosses to the native library).
    [[nodiscard]] const std::uint8_t* Address() const { return m_bb.Address(m_pos); }

    // Reads the 32-bit root offset at the buffer's position; the table begins at the position plus that offset.
    [[nodiscard]] static std::size_t RootPosition(const Schema::ByteBuffer& buffer);
    // The same after a 32-bit size prefix.
    [[nodiscard]] static std::size_t SizePrefixedRootPosition(const Schema::ByteBuffer& buffer);

protected:
    // The absolute offset of a field's value, 0 when the field is absent.
    [[nodiscard]] std::size_t FieldOffset(flatbuffers::voffset_t vtableByte) const;

    template <typename T> [[nodiscard]] T Scalar(flatbuffers::voffset_t vtableByte, T defaultValue) const
    {
        const std::size_t at = FieldOffset(vtableByte);
        return at == 0 ? defaultValue : m_bb.Get<T>(at);
    }

    template <typename T> [[nodiscard]] bool MutateScalar(flatbuffers::voffset_t vtableByte, T value)
    {
        const std::size_t at = FieldOffset(vtableByte);
        if (at == 0)
            return false;
        m_bb.Put<T>(at, value);
        return true;
    }

    // The target of the offset stored at an absolute position.
    [[nodiscard]] std::size_t Indirect(std::size_t at) const;

    [[nodiscard]] std::optional<std::string> String(flatbuffers::voffset_t vtableByte) const;
    [[nodiscard]] std::optional<std::span<const std::uint8_t>> StringBytes(flatbuffers::voffset_t vtableByte) const;
    [[nodiscard]] std::optional<std::vector<std::uint8_t>> StringArray(flatbuffers::voffset_t vtableByte) const;

    // The position of a referenced table; no value when absent.
    [[nodiscard]] std::optional<std::size_t> TablePosition(flatbuffers::voffset_t vtableByte) const;
    template <typename T> [[nodiscard]] std::optional<T> SubTable(flatbuffers::voffset_t vtableByte) const
    {
        const auto at = TablePosition(vtableByte);
        if (!at)
            return std::nullopt;
        return T(m_bb, *at);
    }

    // A vector's element count (0 when absent) and the offset of its first element (no value when absent).
    [[nodiscard]] std::uint32_t VectorLength(flatbuffers::voffset_t vtableByte) const;
    [[nodiscard]] std::optional<std::size_t> VectorStart(flatbuffers::voffset_t vtableByte) const;
    // The string at an offset (the offset of its 32-bit length).
    [[nodiscard]] std::string StringAt(std::size_t at) const;

    Schema::ByteBuffer m_bb;
    std::size_t m_pos = 0;
};

} // namespace Tulm::Schema
