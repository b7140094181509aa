/*
 * A byte stream over one fixed block that it allocates itself and never grows. Reads and writes
 * share one position and move it forward; reads stop at the length, writes at the capacity.
 * Arguments out of range throw before any state changes.
 */
#include "platform/mirrin/UnmanagedStream.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace Corvane::Platform::Mirrin::Tasks
{
namespace
{
[[noreturn]] void InvalidPosition()
{
    throw std::out_of_range("Invalid position");
}
} // namespace

// A negative capacity gives an empty block. The bytes are not zeroed.
UnmanagedStream::UnmanagedStream(std::int32_t capacity)
    : m_ptr(std::make_unique_for_overwrite<std::uint8_t[]>(static_cast<std::size_t>(std::max(capacity, 0)))),
      m_capacity(std::max(capacity, 0))
{
}

void UnmanagedStream::SetPosition(std::int64_t value)
{
    if (value < 0 || value > m_length)
        InvalidPosition();
    m_position = value;
}

std::int32_t UnmanagedStream::Read(std::span<std::uint8_t> buffer, std::int32_t offset, std::int32_t count)
{
    // Adding as size_t keeps two large counts from overflowing 32 bits.
    if (offset < 0 || count < 0 || static_cast<std::size_t>(offset) + static_cast<std::size_t>(count) > buffer.size())
        InvalidPosition();
    // SetLength can leave the position past the end, hence the floor of 0. With length 10 and
    // position 8, asking for 4 bytes returns 2.
    const auto available = std::max<std::int64_t>(0, m_length - m_position);
    const auto n = static_cast<std::int32_t>(std::min<std::int64_t>(count, available));
    if (n > 0)
        std::memcpy(buffer.data() + offset, m_ptr.get() + m_position, static_cast<std::size_t>(n));
    m_position += n;
    return n;
}

std::int64_t UnmanagedStream::Seek(std::int64_t offset, SeekOrigin origin)
{
    // From the end, offsets are normally negative: length 10 and offset -3 give position 7.
    const std::int64_t base = origin == SeekOrigin::Begin ? 0 : origin == SeekOrigin::Current ? m_position : m_length;
    const auto target = base + offset;
    if (target < 0 || target > m_length)
        InvalidPosition();
    m_position = target;
    return m_position;
}

void UnmanagedStream::SetLength(std::int64_t value)
{
    if (value < 0 || value > m_capacity)
        InvalidPosition();
    m_length = value;
}

void UnmanagedStream::Write(std::span<const std::uint8_t> buffer, std::int32_t offset, std::int32_t count)
{
    if (offset < 0 || count < 0 || static_cast<std::size_t>(offset) + static_cast<std::size_t>(count) > buffer.size() ||
        m_position + count > m_capacity)
        InvalidPosition();
    // An empty span may have a null pointer, which memcpy must not be given.
    if (count > 0)
        std::memcpy(m_ptr.get() + m_position, buffer.data() + offset, static_cast<std::size_t>(count));
    m_position += count;
    // Overwriting earlier bytes leaves the length alone; only writing past the end extends it.
    m_length = std::max(m_length, m_position);
}

} // namespace Corvane::Platform::Mirrin::Tasks
