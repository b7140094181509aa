#pragma once
// The 16-byte struct tulm.schema.UUID (alignment 8): Upper at byte 0, Lower at byte 8, written inline in the table
// that holds it. The accessor is the struct's first byte inside a buffer; CreateUUID writes one into a builder.

#include "arupload/schema/ByteBuffer.h"

#include <cstdint>
#include <flatbuffers/flatbuffers.h>

namespace Tulm::Schema
{

struct UUIDT;

class UUID
{
public:
    static constexpr std::size_t kSize = 16;
    static constexpr std::size_t kAlignment = 8;

    UUID() = default;
    UUID(Schema::ByteBuffer buffer, std::size_t position) : m_bb(std::move(buffer)), m_pos(position) {}

    [[nodiscard]] const Schema::ByteBuffer& ByteBuffer() const { return m_bb; }
    [[nodiscard]] std::size_t Position() const { return m_pos; }

    [[nodiscard]] std::uint64_t Upper() const { return m_bb.Get<std::uint64_t>(m_pos); }
    [[nodiscard]] std::uint64_t Lower() const { return m_bb.Get<std::uint64_t>(m_pos + 8); }
    void MutateUpper(std::uint64_t value) { m_bb.Put<std::uint64_t>(m_pos, value); }
    void MutateLower(std::uint64_t value) { m_bb.Put<std::uint64_t>(m_pos + 8, value); }

    // Aligns the builder to 8 bytes with 16 to come and writes Lower, then Upper (the builder writes towards the
    // front, so Upper ends at byte 0). The result is valid only as the very next thing a table adds.
    static flatbuffers::Offset<UUID> CreateUUID(flatbuffers::FlatBufferBuilder& builder, std::uint64_t upper,
                                                std::uint64_t lower);
    [[nodiscard]] UUIDT UnPack() const;
    // CreateUUID with the object's halves; 0 for no object.
    static flatbuffers::Offset<UUID> Pack(flatbuffers::FlatBufferBuilder& builder, const UUIDT* obj);

private:
    Schema::ByteBuffer m_bb;
    std::size_t m_pos = 0;
};

} // namespace Tulm::Schema
