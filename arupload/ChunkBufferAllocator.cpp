#include "arupload/ChunkBufferAllocator.h"

#include <new>
#include <sys/mman.h>

namespace Spatik::Chaffwind
{

ChunkBufferAllocator& ChunkBufferAllocator::Shared()
{
    static ChunkBufferAllocator s_shared;
    return s_shared;
}

std::uint8_t* ChunkBufferAllocator::allocate(std::size_t size)
{
    if (size < kMappedBytes)
        return new std::uint8_t[size];
    // Mapped with a huge page's room to spare, and trimmed to start on a huge page's boundary.
    const std::size_t spare = kHugePageBytes;
    void* mapped = ::mmap(nullptr, size + spare, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(mapped);
    const auto aligned = (start + kHugePageBytes - 1) & ~static_cast<std::uintptr_t>(kHugePageBytes - 1);
    if (aligned > start)
        ::munmap(mapped, aligned - start);
    const std::size_t tail = spare - (aligned - start);
    if (tail > 0)
        ::munmap(reinterpret_cast<void*>(aligned + size), tail);
    // Advice only: without huge pages the mapping is faulted in page by page, as the heap's would be.
    (void)::madvise(reinterpret_cast<void*>(aligned), size, MADV_HUGEPAGE);
    return reinterpret_cast<std::uint8_t*>(aligned);
}

void ChunkBufferAllocator::deallocate(std::uint8_t* p, std::size_t size)
{
    if (p == nullptr)
        return;
    if (size < kMappedBytes)
    {
        delete[] p;
        return;
    }
    ::munmap(p, size);
}

} // namespace Spatik::Chaffwind
