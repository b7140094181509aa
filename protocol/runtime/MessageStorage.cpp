#include "protocol/runtime/MessageStorage.h"

#include <cstdint>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define RUVADI_MESSAGE_STORAGE_POISON 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define RUVADI_MESSAGE_STORAGE_POISON 1
#endif
#endif
#if defined(RUVADI_MESSAGE_STORAGE_POISON)
#include <sanitizer/asan_interface.h>
#endif

namespace Ruvadi::Protocol::Detail
{
namespace
{

// Sizes are rounded up to a multiple of the grain; one list of kept blocks per multiple, up to the largest. Larger
// messages go straight to the C library.
constexpr std::size_t kGrain = 16;
constexpr std::size_t kSizes = 32;
// Each size keeps at most this many bytes of blocks (a thread keeps at most kSizes times this).
constexpr std::size_t kKeptBytes = 8 * 1024;

struct FreeBlock
{
    FreeBlock* Next;
};

// A thread's kept blocks. The limits are 0 until the thread first keeps a block and again once it has ended, so
// that one comparison tells whether a block is kept.
struct Shelf
{
    FreeBlock* Heads[kSizes];
    std::uint32_t Counts[kSizes];
    std::uint32_t Limits[kSizes];
    bool Opened;
};

// Plain data with a constant initialiser, reached without a guard, at a fixed offset from the thread pointer
// (initial-exec: the runtime is linked into programs, not loaded later by dlopen, and the shelf is half a kilobyte
// should it ever be).
constinit thread_local Shelf t_shelf [[gnu::tls_model("initial-exec")]]{};

[[nodiscard]] constexpr std::size_t BlockSize(std::size_t index) noexcept
{
    return (index + 1) * kGrain;
}

void Poison([[maybe_unused]] void* block, [[maybe_unused]] std::size_t size) noexcept
{
#if defined(RUVADI_MESSAGE_STORAGE_POISON)
    ASAN_POISON_MEMORY_REGION(block, size);
#endif
}

void Unpoison([[maybe_unused]] void* block, [[maybe_unused]] std::size_t size) noexcept
{
#if defined(RUVADI_MESSAGE_STORAGE_POISON)
    ASAN_UNPOISON_MEMORY_REGION(block, size);
#endif
}

// Frees the thread's kept blocks when it ends; messages freed after that (by destructors that run later) go
// straight to the C library.
struct Reaper
{
    Reaper() = default;
    Reaper(const Reaper&) = delete;
    Reaper& operator=(const Reaper&) = delete;
    ~Reaper()
    {
        Shelf& shelf = t_shelf;
        for (std::size_t index = 0; index < kSizes; ++index)
        {
            shelf.Limits[index] = 0;
            FreeBlock* block = shelf.Heads[index];
            while (block != nullptr)
            {
                Unpoison(block, BlockSize(index));
                FreeBlock* const next = block->Next;
                ::operator delete(block);
                block = next;
            }
            shelf.Heads[index] = nullptr;
            shelf.Counts[index] = 0;
        }
    }
};

// The first block a thread keeps opens its shelf: the limits are set and the reaper is made, once.
void Open(Shelf& shelf)
{
    shelf.Opened = true;
    static thread_local Reaper reaper;
    (void)reaper;
    for (std::size_t index = 0; index < kSizes; ++index)
    {
        shelf.Limits[index] = static_cast<std::uint32_t>(kKeptBytes / BlockSize(index));
    }
}

void Keep(Shelf& shelf, std::size_t index, void* block) noexcept
{
    shelf.Heads[index] = ::new (block) FreeBlock{shelf.Heads[index]};
    ++shelf.Counts[index];
    Poison(block, BlockSize(index));
}

// A block that the shelf does not keep as it is: one of a thread whose shelf is not opened yet, one of a full size,
// one of a thread that has ended, one larger than the largest kept size.
[[gnu::noinline]] void FreeUnkept(void* block, std::size_t size) noexcept
{
    const std::size_t index = (size - 1) / kGrain;
    if (size == 0 || index >= kSizes)
    {
        ::operator delete(block);
        return;
    }
    Shelf& shelf = t_shelf;
    if (!shelf.Opened)
    {
        try
        {
            Open(shelf);
        }
        catch (...)
        {
            // The thread could not make its reaper: it keeps nothing (its limits stay 0).
        }
        if (shelf.Counts[index] < shelf.Limits[index])
        {
            Keep(shelf, index, block);
            return;
        }
    }
    ::operator delete(block);
}

} // namespace

void* AllocateMessage(std::size_t size)
{
    const std::size_t index = (size - 1) / kGrain;
    if (index >= kSizes) [[unlikely]]
    {
        // size 0 too, as the largest index
        return ::operator new(size);
    }
    Shelf& shelf = t_shelf;
    if (FreeBlock* const block = shelf.Heads[index]; block != nullptr)
    {
        Unpoison(block, BlockSize(index));
        shelf.Heads[index] = block->Next;
        --shelf.Counts[index];
        return block;
    }
    return ::operator new(BlockSize(index));
}

void FreeMessage(void* block, std::size_t size) noexcept
{
    const std::size_t index = (size - 1) / kGrain;
    Shelf& shelf = t_shelf;
    if (index < kSizes && shelf.Counts[index] < shelf.Limits[index]) [[likely]]
    {
        Keep(shelf, index, block);
        return;
    }
    FreeUnkept(block, size);
}

std::size_t KeptMessageBlocks(std::size_t size) noexcept
{
    const std::size_t index = (size - 1) / kGrain;
    return index < kSizes ? t_shelf.Counts[index] : 0;
}

} // namespace Ruvadi::Protocol::Detail
