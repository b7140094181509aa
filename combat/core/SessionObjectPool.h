#pragma once
// Storage for a fight's many small shared objects (events, results): blocks in size classes of 16 bytes up to
// 1 KiB (the input display's event is about 700 bytes), carved from 16 KiB chunks and kept on free lists for reuse;
// larger blocks come from operator new. Used through PoolAllocator with std::allocate_shared:
//
//     auto e = std::allocate_shared<EventHealth>(PoolAllocator<EventHealth>(pool));
//
// Lifetime: the pool lives while its owner holds it or any block is out. The owner calls Release() instead of
// deleting it; the pool deletes itself when the owner has released it and the last block comes back, so an
// object may outlive the session that made it. Single-threaded: every block of a pool is allocated and freed on
// the thread of its session. Under AddressSanitizer each block is its own operator new allocation, so the
// sanitizer still sees every block (the lifetime counting stays the same).

#include <cstddef>
#include <memory>
#include <new>
#include <vector>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define RUVADI_POOL_PER_BLOCK 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define RUVADI_POOL_PER_BLOCK 1
#endif

namespace Ruvadi::Combat::Core
{

class SessionObjectPool
{
public:
    static constexpr std::size_t Granule = 16;
    static constexpr std::size_t LargestPooled = 1024;

    SessionObjectPool() = default;
    SessionObjectPool(const SessionObjectPool&) = delete;
    SessionObjectPool& operator=(const SessionObjectPool&) = delete;

    // Inline for a block that a free list holds (the common case once a fight is under way); the rest out of line.
    [[nodiscard]] void* Allocate(std::size_t bytes)
    {
        if (!kPerBlock && bytes - 1 < LargestPooled)
        {
            FreeBlock*& head = m_free[(bytes - 1) / Granule];
            if (FreeBlock* b = head)
            {
                head = b->Next;
                ++m_blocksOut;
                return b;
            }
        }
        return AllocateSlow(bytes);
    }
    void Deallocate(void* p, std::size_t bytes) noexcept
    {
        if (!kPerBlock && p != nullptr && bytes - 1 < LargestPooled && !m_released)
        {
            auto* b = static_cast<FreeBlock*>(p);
            FreeBlock*& head = m_free[(bytes - 1) / Granule];
            b->Next = head;
            head = b;
            --m_blocksOut;
            return;
        }
        DeallocateSlow(p, bytes);
    }
    // The owner lets go; the pool is deleted now or when its last block comes back.
    void Release() noexcept;
    [[nodiscard]] std::size_t BlocksOut() const { return m_blocksOut; }

private:
    // Under AddressSanitizer every block is its own allocation.
#if defined(RUVADI_POOL_PER_BLOCK)
    static constexpr bool kPerBlock = true;
#else
    static constexpr bool kPerBlock = false;
#endif

    ~SessionObjectPool();
    [[nodiscard]] void* AllocateSlow(std::size_t bytes);
    void DeallocateSlow(void* p, std::size_t bytes) noexcept;
    struct FreeBlock
    {
        FreeBlock* Next;
    };
    static constexpr std::size_t ClassCount = LargestPooled / Granule;
    static constexpr std::size_t ChunkBytes = 16 * 1024;

    FreeBlock* m_free[ClassCount] = {};
    std::vector<std::unique_ptr<std::byte[]>> m_chunks;
    std::byte* m_cursor = nullptr;
    std::size_t m_left = 0;
    std::size_t m_blocksOut = 0;
    bool m_released = false;
};

template <typename T> class PoolAllocator
{
public:
    using value_type = T;

    explicit PoolAllocator(SessionObjectPool& pool) noexcept : m_pool(&pool) {}
    template <typename U> PoolAllocator(const PoolAllocator<U>& other) noexcept : m_pool(other.Pool()) {}

    [[nodiscard]] T* allocate(std::size_t n)
    {
        static_assert(alignof(T) <= SessionObjectPool::Granule, "the pool's blocks are aligned to 16 bytes");
        return static_cast<T*>(m_pool->Allocate(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept { m_pool->Deallocate(p, n * sizeof(T)); }
    [[nodiscard]] SessionObjectPool* Pool() const noexcept { return m_pool; }

    template <typename U> bool operator==(const PoolAllocator<U>& other) const noexcept
    {
        return m_pool == other.Pool();
    }

private:
    SessionObjectPool* m_pool;
};

} // namespace Ruvadi::Combat::Core
