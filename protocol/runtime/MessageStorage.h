#pragma once
// The storage of message objects made on the heap: sub-messages, oneof message members and messages made with new.
// Each thread keeps the blocks of the messages it frees, by size, up to a few kilobytes of each size, and hands them
// to the next messages of that size it makes: decoding a message makes a handful of sub-messages and freeing it
// frees them all at once, more of one size than the C library's own per-thread cache keeps, and the rest went the
// long way through its bins (a third of decoding the fixtures went on malloc and free).
//
// A block the thread does not keep comes from the thread's current chunk, a run of memory that blocks of every size
// are cut from one after the other: the messages that one decode makes lie next to each other in the order they
// were made, whatever their sizes, and the next decode's follow them. Each size taking blocks of its own from the C
// library put a message's parts far apart, and a walk over many decoded messages (serialising a cache of them) waited
// on the memory at nearly every sub-message. A chunk counts its blocks that are out (made and not given back to it;
// a kept block is still out); the last one given back frees it once the thread has moved on to another chunk. A
// block freed on another thread than the one that made it is kept there or given back to its chunk from there; a
// thread's kept blocks go back to their chunks when it ends.

#include <cstddef>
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
#include <cstdio>
#include <cstdlib>
#include <sanitizer/asan_interface.h>
#include <sanitizer/lsan_interface.h>
#endif

namespace Ruvadi::Protocol::Detail
{

// Sizes are rounded up to a multiple of the grain; one list of kept blocks per multiple, up to the largest. Larger
// messages go straight to the C library.
inline constexpr std::size_t kMessageGrain = 16;
inline constexpr std::size_t kKeptMessageSizes = 32;
// The blocks of the sizes kept are cut from chunks of this many bytes, each aligned to its size, so that a block's
// chunk is its address with the low bits cleared (MessageStorage.cpp).
inline constexpr std::size_t kMessageChunkSize = 16 * 1024;

struct MessageChunk;

struct FreeMessageBlock
{
    FreeMessageBlock* Next;
};

// A thread's kept blocks. The limits are 0 until the thread first keeps a block and again once it has ended, so
// that one comparison tells whether a block is kept.
struct MessageShelf
{
    FreeMessageBlock* Heads[kKeptMessageSizes];
    std::uint32_t Counts[kKeptMessageSizes];
    std::uint32_t Limits[kKeptMessageSizes];
    // The current chunk, where its next block is cut and where it ends; how many blocks were cut from it.
    MessageChunk* Chunk;
    unsigned char* Cut;
    unsigned char* ChunkEnd;
    std::uint32_t CutBlocks;
    bool Opened;
    // Set once the thread has ended: a block made after that has a chunk of its own.
    bool Ended;
};

// Plain data with a constant initialiser, reached without a guard, at a fixed offset from the thread pointer
// (initial-exec: the runtime is linked into programs, not loaded later by dlopen, and the shelf is half a kilobyte
// should it ever be).
extern constinit thread_local MessageShelf t_messageShelf [[gnu::tls_model("initial-exec")]];

// A block of at least size bytes, aligned for any message.
[[nodiscard]] void* AllocateMessage(std::size_t size);
// Takes back a block from AllocateMessage(size), with the same size.
void FreeMessage(void* block, std::size_t size) noexcept;

// How many blocks of the size that a message of size bytes takes this thread keeps now: for the tests.
[[nodiscard]] std::size_t KeptMessageBlocks(std::size_t size) noexcept;
// How many blocks of the chunk that holds block (one of a kept size, out) are out now: for the tests.
[[nodiscard]] std::size_t MessageBlocksOut(const void* block) noexcept;

// A kept block is poisoned past its link, so that a message used after it was freed is caught, while the leak
// checker (which reads no poisoned word) still follows the links from the shelf to every kept block.
inline void PoisonMessageBlock([[maybe_unused]] void* block, [[maybe_unused]] std::size_t size) noexcept
{
#if defined(RUVADI_MESSAGE_STORAGE_POISON)
    ASAN_POISON_MEMORY_REGION(static_cast<char*>(block) + sizeof(FreeMessageBlock), size - sizeof(FreeMessageBlock));
#endif
}

inline void UnpoisonMessageBlock([[maybe_unused]] void* block, [[maybe_unused]] std::size_t size) noexcept
{
#if defined(RUVADI_MESSAGE_STORAGE_POISON)
    ASAN_UNPOISON_MEMORY_REGION(block, size);
#endif
}

// A block freed a second time, caught under the sanitizers as the C library's checks catch a second free of its own
// blocks: one that is kept or was given back to its chunk is poisoned past its first word.
inline void CheckMessageBlockNotFreed([[maybe_unused]] void* block, [[maybe_unused]] std::size_t size) noexcept
{
#if defined(RUVADI_MESSAGE_STORAGE_POISON)
    if (__asan_address_is_poisoned(static_cast<char*>(block) + sizeof(FreeMessageBlock)) != 0)
    {
        std::fprintf(stderr, "message block %p of %zu bytes freed twice\n", block, size);
        __asan_describe_address(block);
        std::abort();
    }
#endif
}

// AllocateMessage and FreeMessage for a size known where they are called (the message types' operator new and
// delete): a kept block is taken or kept inline, everything else goes out of line.
template <std::size_t Size> [[nodiscard]] inline void* AllocateMessageOf()
{
    constexpr std::size_t index = (Size - 1) / kMessageGrain;
    if constexpr (Size != 0 && index < kKeptMessageSizes)
    {
        MessageShelf& shelf = t_messageShelf;
        if (FreeMessageBlock* const block = shelf.Heads[index]; block != nullptr)
        {
            UnpoisonMessageBlock(block, (index + 1) * kMessageGrain);
            shelf.Heads[index] = block->Next;
            --shelf.Counts[index];
            return block;
        }
    }
    return AllocateMessage(Size);
}

template <std::size_t Size> inline void FreeMessageOf(void* block) noexcept
{
    constexpr std::size_t index = (Size - 1) / kMessageGrain;
    if constexpr (Size != 0 && index < kKeptMessageSizes)
    {
        MessageShelf& shelf = t_messageShelf;
        if (shelf.Counts[index] < shelf.Limits[index])
        {
            CheckMessageBlockNotFreed(block, (index + 1) * kMessageGrain);
            shelf.Heads[index] = ::new (block) FreeMessageBlock{shelf.Heads[index]};
            ++shelf.Counts[index];
            PoisonMessageBlock(block, (index + 1) * kMessageGrain);
            return;
        }
    }
    FreeMessage(block, Size);
}

} // namespace Ruvadi::Protocol::Detail
