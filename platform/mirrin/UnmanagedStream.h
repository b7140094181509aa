#pragma once
// A seekable, readable, writable byte stream over one fixed native block, so a batch of RPC payloads is written
// straight into the buffer handed to the plug-in. Invariant: 0 <= length <= capacity; every operation but SetLength
// keeps 0 <= position <= length. An invalid request throws std::out_of_range("Invalid position") before anything
// changes: it is a bug of the caller, never outside input.

#include <cstdint>
#include <memory>
#include <span>

namespace Corvane::Platform::Mirrin::Tasks
{

enum class SeekOrigin
{
    Begin,
    Current,
    End,
};

class UnmanagedStream
{
public:
    explicit UnmanagedStream(std::int32_t capacity);
    UnmanagedStream(const UnmanagedStream&) = delete;
    UnmanagedStream& operator=(const UnmanagedStream&) = delete;

    [[nodiscard]] std::uint8_t* GetBuffer() const { return m_ptr.get(); }
    [[nodiscard]] bool CanRead() const { return true; }
    [[nodiscard]] bool CanSeek() const { return true; }
    [[nodiscard]] bool CanWrite() const { return true; }
    [[nodiscard]] std::int64_t Position() const { return m_position; }
    void SetPosition(std::int64_t value);
    [[nodiscard]] std::int32_t Capacity() const { return m_capacity; }
    [[nodiscard]] std::int64_t Length() const { return m_length; }
    void Flush() {}
    std::int32_t Read(std::span<std::uint8_t> buffer, std::int32_t offset, std::int32_t count);
    std::int64_t Seek(std::int64_t offset, SeekOrigin origin);
    void SetLength(std::int64_t value);
    void Write(std::span<const std::uint8_t> buffer, std::int32_t offset, std::int32_t count);
    // Frees the block; a second call does nothing.
    void Dispose() { m_ptr.reset(); }

private:
    std::unique_ptr<std::uint8_t[]> m_ptr;
    std::int32_t m_capacity;
    std::int64_t m_position = 0;
    std::int64_t m_length = 0;
};

} // namespace Corvane::Platform::Mirrin::Tasks
