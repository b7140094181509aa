#include "protocol/runtime/MessageStorage.h"

#include <cstdint>
#include <new>

namespace Ruvadi::Protocol::Detail
{

constinit thread_local MessageShelf t_messageShelf [[gnu::tls_model("initial-exec")]]{};

namespace
{

constexpr std::size_t kGrain = kMessageGrain;
constexpr std::size_t kSizes = kKeptMessageSizes;
// Each size keeps at most this many bytes of blocks (a thread keeps at most kSizes times this).
constexpr std::size_t kKeptBytes = 8 * 1024;

using FreeBlock = FreeMessageBlock;
using Shelf = MessageShelf;
[[nodiscard]] constexpr std::size_t BlockSize(std::size_t index) noexcept
{
    return (index + 1) * kGrain;
}

void Poison(void* block, std::size_t size) noexcept
{
    PoisonMessageBlock(block, size);
}

void Unpoison(void* block, std::size_t size) noexcept
{
    UnpoisonMessageBlock(block, size);
}

// The leak checker looks for pointers to heap blocks on the stacks, in globals and in thread-local storage, but
// does not see every thread's static thread-local block with this C library, so a kept block would read as leaked
// while the process runs (the fuzzers' check after each input). The shelf is named to it as a root while it is open.
void ShowShelfToLeakChecker([[maybe_unused]] Shelf& shelf) noexcept
{
#if defined(RUVADI_MESSAGE_STORAGE_POISON)
    __lsan_register_root_region(&shelf, sizeof shelf);
#endif
}

void HideShelfFromLeakChecker([[maybe_unused]] Shelf& shelf) noexcept
{
#if defined(RUVADI_MESSAGE_STORAGE_POISON)
    __lsan_unregister_root_region(&shelf, sizeof shelf);
#endif
}

// Frees the thread's kept blocks when it ends; messages freed after that (by destructors that run later) go
// straight to the C library.
struct Reaper
{
    Reaper() { ShowShelfToLeakChecker(t_messageShelf); }
    Reaper(const Reaper&) = delete;
    Reaper& operator=(const Reaper&) = delete;
    ~Reaper()
    {
        Shelf& shelf = t_messageShelf;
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
        HideShelfFromLeakChecker(shelf);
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
    Shelf& shelf = t_messageShelf;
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
    Shelf& shelf = t_messageShelf;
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
    Shelf& shelf = t_messageShelf;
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
    return index < kSizes ? t_messageShelf.Counts[index] : 0;
}

} // namespace Ruvadi::Protocol::Detail
