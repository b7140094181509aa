/*
 * Checks SmallVector against std::vector: the tests push, copy, move, clear, assign and insert,
 * then compare the list with the expected contents. The parameterized tests run with 0, 1, 2, 3
 * and 9 elements, which lie on both sides of an inline room of two. The plain tests cover what
 * size alone does not reach: arguments that refer to the list's own elements, range insertion and
 * move-only elements.
 */
#include "combat/core/SmallVector.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::Combat::Core
{
namespace
{

using Strings = SmallVector<std::string, 2>;

// Long enough that the strings own heap storage, so a lost or doubled element shows under the sanitizers.
std::string Text(int i)
{
    return "element number " + std::to_string(i) + " of the list, long enough for the heap";
}

std::vector<std::string> Texts(int count)
{
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i)
        out.push_back(Text(i));
    return out;
}

// Sizes inside the inline room, at its edge and past it.
class SmallVectorSizes : public ::testing::TestWithParam<int>
{
};

TEST_P(SmallVectorSizes, PushBackKeepsOrderAndGoesToTheHeapOnlyPastTheInlineRoom)
{
    const int count = GetParam();
    Strings list;
    for (const auto& s : Texts(count))
        list.push_back(s);
    EXPECT_EQ(list, Texts(count));
    EXPECT_EQ(list.size(), static_cast<std::size_t>(count));
    EXPECT_EQ(list.IsInline(), count <= 2);
    EXPECT_EQ(list.ToVector(), Texts(count));
}

TEST_P(SmallVectorSizes, CopyAndMoveKeepTheElementsAndMoveLeavesTheSourceEmpty)
{
    const int count = GetParam();
    const Strings original(Texts(count));

    Strings copy(original);
    EXPECT_EQ(copy, original);
    // Starts with an element of its own, so a copy assignment that merely appended would show,
    // even at size 0.
    Strings assigned{Text(99)};
    assigned = original;
    EXPECT_EQ(assigned, original);

    Strings moved(std::move(copy));
    EXPECT_EQ(moved, original);
    EXPECT_TRUE(copy.empty()); // NOLINT(bugprone-use-after-move): a moved-from list is empty and reusable
    copy.push_back(Text(7));
    EXPECT_EQ(copy, std::vector<std::string>{Text(7)});

    // The target already owns three strings, past the inline room, so the move assignment has to
    // drop them whether its source is inline (sizes 0 to 2) or on the heap (3 and 9).
    Strings target(Texts(3));
    target = std::move(moved);
    EXPECT_EQ(target, original);
    EXPECT_TRUE(moved.empty()); // NOLINT(bugprone-use-after-move)
}

TEST_P(SmallVectorSizes, ClearKeepsTheStorageForReuse)
{
    const int count = GetParam();
    Strings list(Texts(count));
    const std::size_t capacity = list.capacity();
    list.clear();
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(list.capacity(), capacity);
    list = Texts(count);
    EXPECT_EQ(list, Texts(count));
}

INSTANTIATE_TEST_SUITE_P(InlineAndHeap, SmallVectorSizes, ::testing::Values(0, 1, 2, 3, 9),
                         [](const ::testing::TestParamInfo<int>& info) { return "Size" + std::to_string(info.param); });

// GoogleTest expands the parameters at start-up, so this test runs for the five sizes although it
// stands after the instantiation.
TEST_P(SmallVectorSizes, AssignReplacesTheElementsWithCopiesOfOneValue)
{
    const int count = GetParam();
    Strings list;
    for (const auto& s : Texts(3))
        list.push_back(s);
    list.assign(static_cast<std::size_t>(count), Text(7));
    EXPECT_EQ(list, std::vector<std::string>(static_cast<std::size_t>(count), Text(7)));
}

TEST(SmallVector, PushingAnOwnElementWhileGrowingCopiesItBeforeTheStorageMoves)
{
    Strings list(Texts(2));
    // The list is full at two, so this push has to grow while its argument refers to list[0].
    // Moving the elements first would leave that reference at a moved-from or freed string.
    list.push_back(list[0]);
    list.emplace_back(list.back());
    EXPECT_EQ(list, (std::vector<std::string>{Text(0), Text(1), Text(0), Text(0)}));
}

TEST(SmallVector, AssigningCopiesOfAnOwnElementCopiesItBeforeTheOldElementsGo)
{
    // Inside the inline room and past it (the growth moves the storage as well).
    for (const std::size_t count : {std::size_t{2}, std::size_t{5}})
    {
        Strings list(Texts(3));
        list.assign(count, list[1]);
        EXPECT_EQ(list, std::vector<std::string>(count, Text(1))) << count;
    }
}

TEST(SmallVector, InsertPutsARangeBeforeThePositionAndGrowsWhenNeeded)
{
    struct Row
    {
        const char* name;
        int at;
        std::vector<int> expected;
    };
    const std::vector<int> added{7, 8};
    for (const Row& row :
         {Row{"front", 0, {7, 8, 1, 2, 3}}, Row{"middle", 2, {1, 2, 7, 8, 3}}, Row{"end", 3, {1, 2, 3, 7, 8}}})
    {
        // Three elements plus two make five, one more than the room of four, so each row inserts
        // across the move to the heap. The position has to survive as an offset, because begin()
        // changes on the way.
        SmallVector<int, 4> list{1, 2, 3};
        const auto it = list.insert(list.begin() + row.at, added.begin(), added.end());
        EXPECT_EQ(it - list.begin(), row.at) << row.name;
        EXPECT_EQ(list, row.expected) << row.name;
        EXPECT_FALSE(list.IsInline()) << row.name;
    }
}

TEST(SmallVector, HoldsMoveOnlyElementsAndComparesLikeAVector)
{
    SmallVector<std::unique_ptr<int>, 1> owned;
    owned.push_back(std::make_unique<int>(1));
    owned.push_back(std::make_unique<int>(2));
    auto moved = std::move(owned);
    ASSERT_EQ(moved.size(), 2U);
    EXPECT_EQ(*moved.front(), 1);
    EXPECT_EQ(*moved.back(), 2);

    const SmallVector<int, 4> a{1, 2, 3};
    EXPECT_EQ(a, (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(a == (std::vector<int>{1, 2}));
    EXPECT_FALSE(a == (SmallVector<int, 4>{1, 2, 4}));
}

} // namespace
} // namespace Ruvadi::Combat::Core
