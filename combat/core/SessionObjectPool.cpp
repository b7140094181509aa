/*
 * Serves the allocations and returns that the inline paths pass on, deriving the size class from
 * the byte count both ways, so a block must come back with the size it was requested with.
 */
#include "combat/core/SessionObjectPool.h"

namespace Ruvadi::Combat::Core
{
SessionObjectPool::~SessionObjectPool() = default;

void* SessionObjectPool::AllocateSlow(std::size_t bytes)
{
    if (kPerBlock || bytes == 0 || bytes > LargestPooled)
    {
        void* p = ::operator new(bytes);
        ++m_blocksOut;
        return p;
    }
    // Sizes 1 to 16 give class 0, 17 gives class 1 and 1024 gives class 63.
    const std::size_t cls = (bytes - 1) / Granule;
    if (FreeBlock* b = m_free[cls])
    {
        m_free[cls] = b->Next;
        ++m_blocksOut;
        return b;
    }
    const std::size_t size = (cls + 1) * Granule;
    if (m_left < size)
    {
        // Left uninitialised: every block is constructed before use.
        m_chunks.push_back(std::unique_ptr<std::byte[]>(new std::byte[ChunkBytes]));
        // Moved only once the chunk is stored, so a throw above leaves cursor and remainder
        // unchanged.
        m_cursor = m_chunks.back().get();
        m_left = ChunkBytes;
    }
    void* p = m_cursor;
    m_cursor += size;
    m_left -= size;
    ++m_blocksOut;
    return p;
}

void SessionObjectPool::DeallocateSlow(void* p, std::size_t bytes) noexcept
{
    if (p == nullptr)
        return;
    if (kPerBlock || bytes == 0 || bytes > LargestPooled)
    {
        ::operator delete(p);
    }
    else
    {
        auto* b = static_cast<FreeBlock*>(p);
        const std::size_t cls = (bytes - 1) / Granule;
        b->Next = m_free[cls];
        m_free[cls] = b;
    }
    --m_blocksOut;
    // The inline path lacks this check, so Deallocate comes here once m_released is set; no member
    // may be touched after the delete.
    if (m_released && m_blocksOut == 0)
        delete this;
}

void SessionObjectPool::Release() noexcept
{
    m_released = true;
    if (m_blocksOut == 0)
        delete this;
}

} // namespace Ruvadi::Combat::Core
