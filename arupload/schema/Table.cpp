/*
 * Finds the fields of a FlatBuffers table inside a byte buffer. Lookups start from FieldOffset,
 * which goes through the table's vtable and gives 0 for an absent field; strings, vectors and
 * subtables then follow one more relative offset through Indirect. Positions are absolute in the
 * array, and each value is loaded through the buffer's checked reads, so a corrupt offset ends in
 * an exception.
 */
#include "arupload/schema/Table.h"

#include <limits>

namespace Tulm::Schema
{

std::size_t Table::RootPosition(const Schema::ByteBuffer& buffer)
{
    const std::size_t at = buffer.Position();
    // The stored offset counts from its own place: at position 4, a stored 12 puts the root table
    // at 16.
    return at + buffer.Get<flatbuffers::uoffset_t>(at);
}

std::size_t Table::SizePrefixedRootPosition(const Schema::ByteBuffer& buffer)
{
    // Skips the 4-byte size in front; the root offset is then relative to the place after it.
    const std::size_t at = buffer.Position() + sizeof(flatbuffers::uoffset_t);
    return at + buffer.Get<flatbuffers::uoffset_t>(at);
}

std::size_t Table::FieldOffset(flatbuffers::voffset_t vtableByte) const
{
    // The vtable lies at the table's position minus the signed offset stored there (it may lie after the table).
    const auto soffset = static_cast<std::int64_t>(m_bb.Get<flatbuffers::soffset_t>(m_pos));
    // Signed arithmetic, since the vtable can lie on either side: for a table at 40, a stored 12
    // gives 28 and a stored -20 gives 60.
    const std::int64_t vtable = static_cast<std::int64_t>(m_pos) - soffset;
    // A vtable exactly at the end passes this test but fails in the size read that follows.
    if (vtable < 0 || vtable > static_cast<std::int64_t>(m_bb.Length()))
        throw std::out_of_range("FlatBuffers: a vtable lies outside the buffer");
    const auto vtablePos = static_cast<std::size_t>(vtable);
    const auto vtableSize = m_bb.Get<flatbuffers::voffset_t>(vtablePos);
    // A table written with an older schema has a shorter vtable; a field beyond its end counts as
    // absent instead of reading foreign bytes.
    if (vtableByte >= vtableSize)
        return 0;
    const auto entry = m_bb.Get<flatbuffers::voffset_t>(vtablePos + vtableByte);
    // Entries are relative to the table, so an entry of 8 in a table at 40 gives 48. Zero is free
    // to mean absent because a present field has a nonzero entry.
    return entry == 0 ? 0 : m_pos + entry;
}

std::size_t Table::Indirect(std::size_t at) const
{
    return at + m_bb.Get<flatbuffers::uoffset_t>(at);
}

std::optional<std::size_t> Table::TablePosition(flatbuffers::voffset_t vtableByte) const
{
    const std::size_t at = FieldOffset(vtableByte);
    if (at == 0)
        return std::nullopt;
    return Indirect(at);
}

std::optional<std::span<const std::uint8_t>> Table::StringBytes(flatbuffers::voffset_t vtableByte) const
{
    const std::size_t at = FieldOffset(vtableByte);
    if (at == 0)
        return std::nullopt;
    // The field holds an offset to the string, which starts with its length and then the bytes.
    // The length comes from the data, so Range checks it before a span is made.
    const std::size_t start = Indirect(at);
    const auto length = m_bb.Get<flatbuffers::uoffset_t>(start);
    return m_bb.Range(start + sizeof(flatbuffers::uoffset_t), length);
}

std::optional<std::string> Table::String(flatbuffers::voffset_t vtableByte) const
{
    const auto bytes = StringBytes(vtableByte);
    if (!bytes)
        return std::nullopt;
    // Built from the length, not up to a NUL, so embedded zero bytes are kept.
    return std::string(reinterpret_cast<const char*>(bytes->data()), bytes->size());
}

std::optional<std::vector<std::uint8_t>> Table::StringArray(flatbuffers::voffset_t vtableByte) const
{
    const auto bytes = StringBytes(vtableByte);
    if (!bytes)
        return std::nullopt;
    return std::vector<std::uint8_t>(bytes->begin(), bytes->end());
}

// Takes the position of the string's offset itself, such as a vector element, so there is no
// vtable lookup and no absent case.
std::string Table::StringAt(std::size_t at) const
{
    const std::size_t start = Indirect(at);
    const auto length = m_bb.Get<flatbuffers::uoffset_t>(start);
    const auto bytes = m_bb.Range(start + sizeof(flatbuffers::uoffset_t), length);
    return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// An absent vector and an empty one both give 0; VectorStart tells them apart.
std::uint32_t Table::VectorLength(flatbuffers::voffset_t vtableByte) const
{
    const std::size_t at = FieldOffset(vtableByte);
    if (at == 0)
        return 0;
    return m_bb.Get<flatbuffers::uoffset_t>(Indirect(at));
}

std::optional<std::size_t> Table::VectorStart(flatbuffers::voffset_t vtableByte) const
{
    const std::size_t at = FieldOffset(vtableByte);
    if (at == 0)
        return std::nullopt;
    // Steps over the 4-byte count to the first element. An empty vector still has a start, so
    // callers need the length before they read.
    return Indirect(at) + sizeof(flatbuffers::uoffset_t);
}

} // namespace Tulm::Schema
