// Messages made with new live in the blocks their thread keeps: a freed block is the next one of its size that the
// thread makes, each size keeps at most 8 kB of blocks, large messages are not kept, and a thread that ends frees
// what it kept (the sanitizer build's leak detection fails the run otherwise). Blocks that are not kept are cut from
// the thread's current chunk one after the other, whatever their sizes, and each one given back lowers its chunk's
// count of blocks out by one.

#include "protocol/runtime/MessageStorage.h"

#include "protocol/tests/AllKinds.msg.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace Ruvadi::Protocol::Tests
{
namespace
{

using Detail::AllocateMessage;
using Detail::FreeMessage;
using Detail::KeptMessageBlocks;
using Detail::MessageBlocksOut;

// The size of the block that a message of size bytes takes.
constexpr std::size_t BlockOf(std::size_t size)
{
    return (size + Detail::kMessageGrain - 1) / Detail::kMessageGrain * Detail::kMessageGrain;
}

bool SameChunk(const void* a, const void* b)
{
    const auto mask = ~static_cast<std::uintptr_t>(Detail::kMessageChunkSize - 1);
    return (reinterpret_cast<std::uintptr_t>(a) & mask) == (reinterpret_cast<std::uintptr_t>(b) & mask);
}

// Takes every block of one size that the thread keeps, so that the next freed one is kept whatever earlier tests
// left; Give hands them back.
class Drained
{
public:
    explicit Drained(std::size_t size) : m_size(size)
    {
        while (KeptMessageBlocks(size) > 0)
        {
            m_blocks.push_back(AllocateMessage(size));
        }
    }
    Drained(const Drained&) = delete;
    Drained& operator=(const Drained&) = delete;
    ~Drained()
    {
        for (void* block : m_blocks)
        {
            FreeMessage(block, m_size);
        }
    }

private:
    std::size_t m_size;
    std::vector<void*> m_blocks;
};

TEST(MessageStorageTest, AFreedBlockIsTheNextOneOfItsSize)
{
    const Drained drained(40);
    void* first = AllocateMessage(40);
    std::memset(first, 0x5a, 40);
    FreeMessage(first, 40);
    EXPECT_EQ(KeptMessageBlocks(40), 1u);
    // 33 to 48 bytes take blocks of one size.
    void* again = AllocateMessage(33);
    EXPECT_EQ(again, first);
    EXPECT_EQ(KeptMessageBlocks(40), 0u);
    std::memset(again, 0xa5, 33);
    FreeMessage(again, 33);
}

TEST(MessageStorageTest, ASizeKeepsAtMostEightKilobytes)
{
    std::vector<void*> blocks;
    for (int i = 0; i < 300; ++i)
    {
        blocks.push_back(AllocateMessage(64));
    }
    EXPECT_EQ(KeptMessageBlocks(64), 0u);
    for (void* block : blocks)
    {
        FreeMessage(block, 64);
    }
    EXPECT_EQ(KeptMessageBlocks(64), 8u * 1024 / 64);
}

TEST(MessageStorageTest, LargeMessagesAreNotKept)
{
    void* block = AllocateMessage(4096);
    std::memset(block, 1, 4096);
    FreeMessage(block, 4096);
    EXPECT_EQ(KeptMessageBlocks(4096), 0u);
}

TEST(MessageStorageTest, AThreadKeepsItsOwnBlocksAndFreesThemWhenItEnds)
{
    void* made = AllocateMessage(24);
    std::size_t keptThere = 0;
    std::size_t keptThereBefore = 0;
    std::thread other(
        [&]
        {
            keptThereBefore = KeptMessageBlocks(24);
            // Freed on another thread than the one that made it: kept by the one that frees it.
            FreeMessage(made, 24);
            keptThere = KeptMessageBlocks(24);
        });
    other.join();
    EXPECT_EQ(keptThereBefore, 0u);
    EXPECT_EQ(keptThere, 1u);
}

TEST(MessageStorageTest, SubMessagesAreMadeFromTheKeptBlocks)
{
    const Drained drained(sizeof(AllKinds::Types::Nested));
    const AllKinds::Types::Nested* freed = nullptr;
    {
        AllKinds message;
        message.Nested.Mutable().Label = "inside";
        freed = &message.Nested.Get();
    }
    EXPECT_EQ(KeptMessageBlocks(sizeof(AllKinds::Types::Nested)), 1u);
    const auto made = std::make_unique<AllKinds::Types::Nested>();
    EXPECT_EQ(made.get(), freed);
    EXPECT_EQ(made->Label, "");
}

TEST(MessageStorageTest, BlocksNotKeptAreCutOneAfterAnother)
{
    const std::size_t sizes[] = {48, 96, 24, 512, 16};
    std::vector<std::unique_ptr<Drained>> drained;
    for (const std::size_t size : sizes)
    {
        drained.push_back(std::make_unique<Drained>(size));
    }
    // The current chunk may end inside the run: a second run then starts a fresh chunk, with room for all of it.
    for (int run = 0; run < 2; ++run)
    {
        std::vector<void*> blocks;
        for (const std::size_t size : sizes)
        {
            blocks.push_back(AllocateMessage(size));
            std::memset(blocks.back(), 0x3c, size);
        }
        const bool oneChunk = SameChunk(blocks.front(), blocks.back());
        if (oneChunk)
        {
            for (std::size_t i = 1; i < blocks.size(); ++i)
            {
                EXPECT_EQ(static_cast<char*>(blocks[i]), static_cast<char*>(blocks[i - 1]) + BlockOf(sizes[i - 1]))
                    << "block " << i;
            }
        }
        for (std::size_t i = 0; i < blocks.size(); ++i)
        {
            FreeMessage(blocks[i], sizes[i]);
        }
        if (oneChunk)
        {
            return;
        }
        ASSERT_EQ(run, 0) << "a second run did not fit one chunk";
        // The freed blocks are kept now: take them again, so that the next run is cut too.
        drained.clear();
        for (const std::size_t size : sizes)
        {
            drained.push_back(std::make_unique<Drained>(size));
        }
    }
}

TEST(MessageStorageTest, ADecodedMessagesPartsLieInTheOrderTheyWereRead)
{
    using Nested = AllKinds::Types::Nested;
    using Shared = Other::SharedRecord;
    using Trigger = AllKinds::Types::QuestTriggerType;
    const Drained nested(sizeof(Nested));
    const Drained shared(sizeof(Shared));
    const Drained trigger(sizeof(Trigger));
    AllKinds source;
    source.Nested.Mutable().Label = "first";
    source.Shared.Mutable().Id = "second";
    source.QuestTriggerType.Mutable().Amount = 3;
    source.SetChoiceNested(
        []
        {
            Nested held;
            held.Value = 4;
            return held;
        }());
    const std::string bytes = source.ToByteArray();
    for (int run = 0; run < 2; ++run)
    {
        const auto parsed = AllKinds::ParseFrom(bytes);
        ASSERT_TRUE(parsed);
        ASSERT_EQ(*parsed, source);
        const char* const first = reinterpret_cast<const char*>(&parsed->Nested.Get());
        const char* const second = reinterpret_cast<const char*>(&parsed->Shared.Get());
        const char* const third = reinterpret_cast<const char*>(&parsed->QuestTriggerType.Get());
        const char* const fourth = reinterpret_cast<const char*>(&parsed->ChoiceNested());
        if (SameChunk(first, fourth))
        {
            EXPECT_EQ(second, first + BlockOf(sizeof(Nested)));
            EXPECT_EQ(third, second + BlockOf(sizeof(Shared)));
            EXPECT_EQ(fourth, third + BlockOf(sizeof(Trigger)));
            return;
        }
        // The chunk ended among them: the blocks are kept once freed, and a second decode would take those.
        ASSERT_EQ(run, 0) << "a second decode did not fit one chunk";
    }
}

TEST(MessageStorageTest, ABlockGivenBackLowersItsChunksCountByOne)
{
    constexpr std::size_t kSize = 128;
    const Drained drained(kSize);
    std::vector<void*> blocks;
    for (int i = 0; i < 8; ++i)
    {
        blocks.push_back(AllocateMessage(kSize));
    }
    const std::size_t out = MessageBlocksOut(blocks.front());
    std::size_t inFirstChunk = 0;
    for (void* block : blocks)
    {
        inFirstChunk += SameChunk(block, blocks.front()) ? 1 : 0;
    }
    ASSERT_GE(out, inFirstChunk);
    // Fill the size's shelf, so that the blocks freed next go back to their chunk.
    std::vector<void*> fillers;
    for (std::size_t i = 0; i < 8 * 1024 / kSize; ++i)
    {
        fillers.push_back(AllocateMessage(kSize));
    }
    for (void* filler : fillers)
    {
        FreeMessage(filler, kSize);
    }
    ASSERT_EQ(KeptMessageBlocks(kSize), 8u * 1024 / kSize);
    // A kept block is still out: the fillers cut from the first blocks' chunk count.
    std::size_t fillersThere = 0;
    for (void* filler : fillers)
    {
        fillersThere += SameChunk(filler, blocks.front()) ? 1 : 0;
    }
    EXPECT_EQ(MessageBlocksOut(blocks.front()), out + fillersThere);
    std::size_t givenBack = 0;
    for (std::size_t i = blocks.size(); i-- > 1;)
    {
        const bool there = SameChunk(blocks[i], blocks.front());
        FreeMessage(blocks[i], kSize);
        givenBack += there ? 1 : 0;
        EXPECT_EQ(MessageBlocksOut(blocks.front()), out + fillersThere - givenBack) << "block " << i;
    }
    EXPECT_EQ(givenBack + 1, inFirstChunk);
    FreeMessage(blocks.front(), kSize);
}

TEST(MessageStorageTest, AMessageMovedOutOfItsParentOutlivesIt)
{
    AllKinds::Types::Nested moved;
    const AllKinds::Types::Nested* block = nullptr;
    {
        auto parsed = AllKinds::ParseFrom(
            []
            {
                AllKinds source;
                source.Nested.Mutable().Label = "a label longer than a short string holds";
                source.Shared.Mutable().Id = "next to it";
                return source.ToByteArray();
            }());
        ASSERT_TRUE(parsed);
        block = &parsed->Nested.Get();
        ::Ruvadi::Protocol::MessageField<AllKinds::Types::Nested> taken(std::move(parsed->Nested));
        EXPECT_FALSE(parsed->Nested.HasValue());
        EXPECT_EQ(&taken.Get(), block);
        moved = std::move(taken.Mutable());
    }
    // The parent and the sub-message's own block are freed; what was moved out is whole.
    EXPECT_EQ(moved.Label, "a label longer than a short string holds");
}

#if defined(RUVADI_MESSAGE_STORAGE_POISON)
// A thread that cuts blocks from several chunks and frees them all leaves none of its chunks behind: the leak
// checker would find a chunk that was never freed.
TEST(MessageStorageTest, AThreadThatEndsLeavesNoChunkBehind)
{
    std::thread other(
        []
        {
            std::vector<void*> blocks;
            for (int i = 0; i < 500; ++i)
            {
                blocks.push_back(AllocateMessage(256));
            }
            for (void* block : blocks)
            {
                FreeMessage(block, 256);
            }
        });
    other.join();
    EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0);
}

TEST(MessageStorageTest, ASecondFreeIsCaught)
{
    EXPECT_DEATH(
        {
            void* block = AllocateMessage(72);
            FreeMessage(block, 72);
            FreeMessage(block, 72);
        },
        "freed twice");
}

// The leak checker of the sanitizer build runs while the process runs too (the fuzzers check after every input):
// the blocks a thread keeps are still its memory then, every one of a chain of them, not leaks.
TEST(MessageStorageTest, KeptBlocksAreNotLeaksWhileTheThreadRuns)
{
    const Drained drained(56);
    std::vector<void*> made;
    for (int i = 0; i < 6; ++i)
    {
        made.push_back(AllocateMessage(56));
    }
    for (void* block : made)
    {
        FreeMessage(block, 56);
    }
    ASSERT_EQ(KeptMessageBlocks(56), 6u);
    EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0);
}
#endif

} // namespace
} // namespace Ruvadi::Protocol::Tests
