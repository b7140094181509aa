#pragma once
// The memory of the chunk fetch's body builders. A chunk of two megabytes or more is mapped on its own and asked of
// the kernel in huge pages where it gives them, so writing a fresh chunk takes a fault a few megabytes rather than
// one a page; a smaller one comes from the heap. Stateless: one instance serves every builder, on any thread.

#include <cstddef>
#include <cstdint>
#include <flatbuffers/flatbuffers.h>

namespace Spatik::Chaffwind
{

class ChunkBufferAllocator final : public flatbuffers::Allocator
{
public:
    static constexpr std::size_t kHugePageBytes = 2 * 1024 * 1024;
    // From this size on, a buffer is mapped on its own (a smaller one has no huge page to gain, and the heap keeps
    // it warm).
    static constexpr std::size_t kMappedBytes = kHugePageBytes;

    // The instance every builder of chunks shares (it outlives them all).
    [[nodiscard]] static ChunkBufferAllocator& Shared();

    std::uint8_t* allocate(std::size_t size) override;
    void deallocate(std::uint8_t* p, std::size_t size) override;
};

} // namespace Spatik::Chaffwind
