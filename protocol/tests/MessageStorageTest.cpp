// Messages made with new live in the blocks their thread keeps: a freed block is the next one of its size that the
// thread makes, each size keeps at most 8 kB of blocks, large messages are not kept, and a thread that ends frees
// what it kept (the sanitizer build's leak detection fails the run otherwise).

#include "protocol/runtime/MessageStorage.h"

#include "protocol/tests/AllKinds.msg.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

namespace Ruvadi::Protocol::Tests
{
namespace
{

using Detail::AllocateMessage;
using Detail::FreeMessage;
using Detail::KeptMessageBlocks;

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

#if defined(RUVADI_MESSAGE_STORAGE_POISON)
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
