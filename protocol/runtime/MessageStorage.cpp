#include "protocol/runtime/MessageStorage.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <new>

namespace Ruvadi::Protocol::Detail
{

constinit thread_local MessageShelf t_messageShelf [[gnu::tls_model("initial-exec")]]{};

// The head of a chunk: its count of blocks out, plus kCurrentBias while it is its thread's current one. Blocks
// cut from the current chunk are counted by the thread alone (MessageShelf::CutBlocks), without an atomic operation
// each, and settled when the thread moves on; a block given back lowers the count by one, from whichever thread.
struct MessageChunk
{
    std::atomic<std::uint32_t> Out;
};

namespace
{

constexpr std::size_t kGrain = kMessageGrain;
constexpr std::size_t kSizes = kKeptMessageSizes;
// Each size keeps at most this many bytes of blocks (a thread keeps at most kSizes times this).
constexpr std::size_t kKeptBytes = 8 * 1024;
// The head takes a line of its own: another thread that gives a block back writes it.
constexpr std::size_t kChunkHeader = 64;
constexpr std::uint32_t kCurrentBias = 1u << 30;
static_assert((kMessageChunkSize & (kMessageChunkSize - 1)) == 0, "a block's chunk is found by a mask");
static_assert(kChunkHeader >= sizeof(MessageChunk) && kChunkHeader % alignof(std::max_align_t) == 0);
static_assert(kChunkHeader + kSizes * kGrain <= kMessageChunkSize);

using FreeBlock = FreeMessageBlock;
using Shelf = MessageShelf;
using Chunk = MessageChunk;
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

// Memory of a chunk that is no block, or a block given back: poisoned whole (nothing is cut from it again).
void PoisonWhole([[maybe_unused]] void* memory, [[maybe_unused]] std::size_t size) noexcept
{
#if defined(RUVADI_MESSAGE_STORAGE_POISON)
    ASAN_POISON_MEMORY_REGION(memory, size);
#endif
}

void CheckNotFreed(void* block, std::size_t size) noexcept
{
    CheckMessageBlockNotFreed(block, size);
}

[[nodiscard]] Chunk* ChunkOf(const void* block) noexcept
{
    return reinterpret_cast<Chunk*>(reinterpret_cast<std::uintptr_t>(block) & ~(kMessageChunkSize - 1));
}

void FreeChunk(Chunk* chunk) noexcept
{
    UnpoisonMessageBlock(chunk, kMessageChunkSize);
    chunk->~Chunk();
    ::operator delete(static_cast<void*>(chunk), std::align_val_t(kMessageChunkSize));
}

// Lowers the chunk's count by by; the one that brings it to 0 frees the chunk.
void Release(Chunk* chunk, std::uint32_t by) noexcept
{
    if (chunk->Out.fetch_sub(by, std::memory_order_acq_rel) == by)
    {
        FreeChunk(chunk);
    }
}

// A block that is not kept goes back to its chunk, poisoned (a chunk's memory is never cut again).
void GiveBack(void* block, std::size_t size) noexcept
{
    CheckNotFreed(block, size);
    PoisonWhole(block, size);
    Release(ChunkOf(block), 1);
}

// The thread moves on from its current chunk: the blocks it cut from it are settled against the bias, and the
// chunk is freed at once should every one of them be back already.
void LeaveChunk(Shelf& shelf) noexcept
{
    if (shelf.Chunk != nullptr)
    {
        Chunk* const chunk = shelf.Chunk;
        const std::uint32_t cut = shelf.CutBlocks;
        shelf.Chunk = nullptr;
        shelf.Cut = nullptr;
        shelf.ChunkEnd = nullptr;
        shelf.CutBlocks = 0;
        Release(chunk, kCurrentBias - cut);
    }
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

// Gives the thread's kept blocks back to their chunks and leaves its current one when it ends; messages freed
// after that (by destructors that run later) go straight back to their chunks.
struct Reaper
{
    Reaper() { ShowShelfToLeakChecker(t_messageShelf); }
    Reaper(const Reaper&) = delete;
    Reaper& operator=(const Reaper&) = delete;
    ~Reaper()
    {
        Shelf& shelf = t_messageShelf;
        shelf.Ended = true;
        for (std::size_t index = 0; index < kSizes; ++index)
        {
            shelf.Limits[index] = 0;
            FreeBlock* block = shelf.Heads[index];
            while (block != nullptr)
            {
                Unpoison(block, BlockSize(index));
                FreeBlock* const next = block->Next;
                GiveBack(block, BlockSize(index));
                block = next;
            }
            shelf.Heads[index] = nullptr;
            shelf.Counts[index] = 0;
        }
        LeaveChunk(shelf);
        HideShelfFromLeakChecker(shelf);
    }
};

// The first block a thread keeps or cuts opens its shelf: the limits are set and the reaper is made, once. A thread
// that cannot make its reaper keeps nothing and gives each block a chunk of its own, as one that has ended does.
void Open(Shelf& shelf) noexcept
{
    shelf.Opened = true;
    try
    {
        static thread_local Reaper reaper;
        (void)reaper;
    }
    catch (...)
    {
        shelf.Ended = true;
        return;
    }
    for (std::size_t index = 0; index < kSizes; ++index)
    {
        shelf.Limits[index] = static_cast<std::uint32_t>(kKeptBytes / BlockSize(index));
    }
}

void Keep(Shelf& shelf, std::size_t index, void* block) noexcept
{
    CheckNotFreed(block, BlockSize(index));
    shelf.Heads[index] = ::new (block) FreeBlock{shelf.Heads[index]};
    ++shelf.Counts[index];
    Poison(block, BlockSize(index));
}

// The thread's current chunk is full (or there is none yet): a new one becomes the current one.
[[gnu::noinline]] void EnterChunk(Shelf& shelf)
{
    if (!shelf.Opened)
    {
        Open(shelf);
    }
    void* const memory = ::operator new(kMessageChunkSize, std::align_val_t(kMessageChunkSize));
    LeaveChunk(shelf);
    auto* const bytes = static_cast<unsigned char*>(memory);
    shelf.Chunk = ::new (memory) Chunk{kCurrentBias};
    shelf.Cut = bytes + kChunkHeader;
    shelf.ChunkEnd = bytes + kMessageChunkSize;
    shelf.CutBlocks = 0;
    PoisonWhole(shelf.Cut, kMessageChunkSize - kChunkHeader);
}

// A block cut from the current chunk, right after the one cut before it.
void* Cut(Shelf& shelf, std::size_t size)
{
    if (static_cast<std::size_t>(shelf.ChunkEnd - shelf.Cut) < size) [[unlikely]]
    {
        EnterChunk(shelf);
    }
    void* const block = shelf.Cut;
    shelf.Cut += size;
    ++shelf.CutBlocks;
    Unpoison(block, size);
    if (shelf.Ended) [[unlikely]]
    {
        // No reaper will leave this chunk: it is left now, and freed with its one block.
        LeaveChunk(shelf);
    }
    return block;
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
        Open(shelf);
        if (shelf.Counts[index] < shelf.Limits[index])
        {
            Keep(shelf, index, block);
            return;
        }
    }
    GiveBack(block, BlockSize(index));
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
    return Cut(shelf, BlockSize(index));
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

std::size_t MessageBlocksOut(const void* block) noexcept
{
    const Chunk* const chunk = ChunkOf(block);
    const std::uint32_t out = chunk->Out.load(std::memory_order_acquire);
    const Shelf& shelf = t_messageShelf;
    return chunk == shelf.Chunk ? out - (kCurrentBias - shelf.CutBlocks) : out;
}

} // namespace Ruvadi::Protocol::Detail
