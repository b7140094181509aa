/*
 * Builds byte buffers over borrowed or owned memory and does the bounds checks that their reads
 * and writes rely on. The factories validate the start position before they fill in the pointers;
 * later accesses go through Check, which throws rather than touch memory outside the array.
 */
#include "arupload/schema/ByteBuffer.h"

#include <string>

namespace Tulm::Schema
{

namespace
{

[[noreturn]] void OutOfRange(std::size_t offset, std::size_t length, std::size_t bufferLength)
{
    throw std::out_of_range("FlatBuffers: " + std::to_string(length) + " bytes at " + std::to_string(offset) +
                            " lie outside a buffer of " + std::to_string(bufferLength) + " bytes");
}

void CheckPosition(std::size_t position, std::size_t length)
{
    // A position equal to the length is allowed and means that no data follows: 10 is accepted for
    // 10 bytes, 11 is refused.
    if (position > length)
        OutOfRange(position, 0, length);
}

} // namespace

ByteBuffer ByteBuffer::Wrap(std::span<std::uint8_t> bytes, std::size_t position)
{
    CheckPosition(position, bytes.size());
    ByteBuffer buffer;
    buffer.m_data = bytes.data();
    buffer.m_mutable = bytes.data();
    buffer.m_length = bytes.size();
    buffer.m_position = position;
    return buffer;
}

ByteBuffer ByteBuffer::WrapReadOnly(std::span<const std::uint8_t> bytes, std::size_t position)
{
    CheckPosition(position, bytes.size());
    ByteBuffer buffer;
    // m_mutable stays null in a read-only view; CheckWritable throws before a write could use it.
    buffer.m_data = bytes.data();
    buffer.m_length = bytes.size();
    buffer.m_position = position;
    buffer.m_readOnly = true;
    return buffer;
}

ByteBuffer ByteBuffer::Copy(std::span<const std::uint8_t> bytes, std::size_t position)
{
    return Adopt(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), position);
}

ByteBuffer ByteBuffer::Adopt(std::vector<std::uint8_t> bytes, std::size_t position)
{
    CheckPosition(position, bytes.size());
    ByteBuffer buffer;
    // The vector sits behind a shared pointer, so copies of the buffer keep the same storage alive
    // and the raw pointers below stay valid. They must be taken after the move, from the vector's
    // final place.
    buffer.m_owned = std::make_shared<std::vector<std::uint8_t>>(std::move(bytes));
    buffer.m_data = buffer.m_owned->data();
    buffer.m_mutable = buffer.m_owned->data();
    buffer.m_length = buffer.m_owned->size();
    buffer.m_position = position;
    return buffer;
}

const std::uint8_t* ByteBuffer::Address(std::size_t offset) const
{
    // Zero length lets the offset equal the buffer's length, giving a one-past-the-end address
    // that must not be read.
    Check(offset, 0);
    return m_data + offset;
}

std::span<const std::uint8_t> ByteBuffer::Range(std::size_t offset, std::size_t length) const
{
    Check(offset, length);
    return {m_data + offset, length};
}

void ByteBuffer::Check(std::size_t offset, std::size_t length) const
{
    // Subtracting instead of adding avoids wraparound with a huge length. With 10 bytes, offset 8
    // and length 4, 4 exceeds the remaining 2 and is refused; the first test keeps the subtraction
    // from going below zero.
    if (offset > m_length || length > m_length - offset)
        OutOfRange(offset, length, m_length);
}

void ByteBuffer::CheckWritable(std::size_t offset, std::size_t length) const
{
    // The range is tested first, so a write outside a read-only buffer reports the range error.
    Check(offset, length);
    if (m_readOnly)
        throw std::logic_error("FlatBuffers: the buffer is read-only");
}

} // namespace Tulm::Schema
