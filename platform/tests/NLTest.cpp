/*
 * Exercises the NL collection helpers on vectors and lists, mainly at their edges: empty sources,
 * absent callbacks, positions out of range and sums that overflow. Failures are told apart by
 * exception type and, where it matters, by message or parameter name. The helpers take their
 * source and callbacks as arguments, so the cases need no fixture and share just two constant
 * empty containers.
 */
#include "platform/NL.h"

#include <gtest/gtest.h>

#include <functional>
#include <list>
#include <string>
#include <vector>

namespace Corvane::Platform::NotLinq
{
namespace
{

// A vector can be indexed while a list can only be walked, so the two empties cover both kinds of
// source.
const std::vector<int> kEmpty;
const std::list<int> kEmptySequence;

TEST(NL, EmptySourcesGiveTheEmptyResults)
{
    // With no element to contradict it, "all" holds even for a predicate that rejects everything.
    EXPECT_TRUE(NL::NLAll(kEmpty, [](int) { return false; }));
    EXPECT_FALSE(NL::NLAny(kEmpty, [](int) { return true; }));
    EXPECT_FALSE(NL::NLAny(kEmptySequence));
    EXPECT_EQ(NL::NLCount(kEmpty), 0);
    EXPECT_EQ(NL::NLFirstOrDefault(kEmpty), 0);
    EXPECT_EQ(NL::NLFirstOrDefault(kEmptySequence), 0);
    EXPECT_THROW((void)NL::NLFirst(kEmptySequence), std::out_of_range);
    try
    {
        (void)NL::NLLast(kEmpty);
        // FAIL() returns from the test instead of throwing, so the handler below cannot swallow
        // it.
        FAIL();
    }
    catch (const std::out_of_range& e)
    {
        EXPECT_STREQ(e.what(), "Collection has no elements");
    }
}

TEST(NL, SingleStopsAtTheSecondMatch)
{
    const std::list<int> values{1, 2, 3};
    int calls = 0;
    try
    {
        (void)NL::NLSingle(values,
                           [&](int v)
                           {
                               ++calls;
                               return v > 1;
                           });
        FAIL();
    }
    catch (const InvalidOperationException& e)
    {
        EXPECT_STREQ(e.what(), "More than one instance found in Collection");
    }
    // 1 does not match, 2 is the first match and 3 is the second, which raises the error: three
    // calls.
    EXPECT_EQ(calls, 3);
    try
    {
        (void)NL::NLSingle(values, [](int v) { return v > 5; });
        FAIL();
    }
    catch (const InvalidOperationException& e)
    {
        EXPECT_STREQ(e.what(), "No instance found in Collection");
    }
    EXPECT_EQ(NL::NLSingle(values, [](int v) { return v == 2; }), 2);
}

struct TakeCase
{
    const char* Name;
    int Number;
    std::vector<std::string> Expected;
};

class TakeAllocating : public testing::TestWithParam<TakeCase>
{
};

TEST_P(TakeAllocating, TakesUpToTheNumber)
{
    const std::list<std::string> source{"a", "b", "c"};
    EXPECT_EQ(NL::NLTakeAllocating(source, GetParam().Number), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, TakeAllocating,
                         testing::Values(TakeCase{"Two", 2, {"a", "b"}}, TakeCase{"None", 0, {}},
                                         TakeCase{"MoreThanThere", 5, {"a", "b", "c"}}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(NL, NegativeTakeFails)
{
    // The number is checked even though an empty source has nothing to take.
    EXPECT_THROW((void)NL::NLTakeAllocating(kEmpty, -1), std::out_of_range);
}

TEST(NL, ExceptKeepsRepeatsAndOrder)
{
    // This is a filter and not a set difference: each 2 is dropped, while repeated values that are
    // not excluded stay, as the next line shows.
    EXPECT_EQ(NL::NLExceptAllocating(std::vector<int>{1, 2, 2, 3}, std::vector<int>{2}), (std::vector<int>{1, 3}));
    EXPECT_EQ(NL::NLExceptAllocating(std::vector<int>{1, 1}, kEmpty), (std::vector<int>{1, 1}));
}

TEST(NL, ElementAtOrDefaultOutsideTheRangeIsDefault)
{
    const std::vector<int> values{7, 8};
    EXPECT_EQ(NL::NLElementAtOrDefault(values, -1), 0);
    EXPECT_EQ(NL::NLElementAtOrDefault(values, 2), 0);
    EXPECT_EQ(NL::NLElementAtOrDefault(values, 1), 8);
}

TEST(NL, AbsentCallbacksAreNamedBeforeAnyElementIsTouched)
{
    // The source has an element on purpose, since calling an empty std::function on it would throw
    // std::bad_function_call instead.
    const std::vector<int> values{1};
    const std::function<bool(int)> none;
    try
    {
        (void)NL::NLAll(values, none);
        FAIL();
    }
    catch (const ArgumentNullException& e)
    {
        EXPECT_EQ(e.ParamName(), "entryChecker");
    }
    const std::function<int(int)> noSelector;
    try
    {
        (void)NL::NLSelectWhereAllocating(values, none, noSelector);
        FAIL();
    }
    catch (const ArgumentNullException& e)
    {
        // Both callbacks are absent here, so the name also fixes the order of the checks:
        // predicate before selector.
        EXPECT_EQ(e.ParamName(), "predicate");
    }
    // A plain function pointer can be null as well and has to be recognised like an empty
    // std::function.
    int (*noRetriever)(int) = nullptr;
    EXPECT_THROW((void)NL::NLSum(values, noRetriever), ArgumentNullException);
}

TEST(NL, SumWrapsAndProjectionsKeepOrder)
{
    const std::vector<int> values{2147483647, 1};
    // 2147483647 + 1 wraps to the smallest int. It is written as a subtraction because 2147483648
    // does not fit an int literal.
    EXPECT_EQ(NL::NLSum(values, [](int v) { return v; }), -2147483647 - 1);
    const std::vector<int> small{1, 2, 3, 4};
    EXPECT_EQ(NL::NLSelectAllocating(small, [](int v) { return v * 10; }), (std::vector<int>{10, 20, 30, 40}));
    EXPECT_EQ(NL::NLSelectWhereAllocating(
                  small, [](int v) { return v % 2 == 0; }, [](int v) { return std::to_string(v); }),
              (std::vector<std::string>{"2", "4"}));
    // Each v yields v % 3 copies of itself: 1 gives one, 2 gives two, 3 gives none and 4 gives
    // one, hence 1, 2, 2, 4.
    EXPECT_EQ(NL::NLSelectManyAllocating(small, [](int v) { return std::vector<int>(static_cast<size_t>(v % 3), v); }),
              (std::vector<int>{1, 2, 2, 4}));
    EXPECT_EQ(NL::NLCount(small, [](int v) { return v > 2; }), 2);
    EXPECT_EQ(NL::NLLast(std::list<int>{1, 2, 3}), 3);
    EXPECT_EQ(NL::NLFirst(small, [](int v) { return v > 1; }), 2);
}

} // namespace
} // namespace Corvane::Platform::NotLinq
