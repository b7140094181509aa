/*
 * Checks that GuardCall runs a callback and keeps its exception from reaching the caller. A
 * callback with a result yields an optional holding it, and one that returns nothing yields a bool
 * that tells whether it ran through. On a throw, the second function supplies a description that
 * follows the exception text in the log line.
 */
#include "core/Guard.h"

#include "core/tests/LogCapture.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace Ruvadi::Core
{
namespace
{

const LogGroup& Dispatcher()
{
    return LogGroup::Create("test.guard", LogLevel::Error);
}

TEST(GuardCall, ReturnsTheCallbacksValueWhenItDoesNotThrow)
{
    Testing::LogCapture capture;
    // The description is built lazily: a call that succeeds must leave this at 0.
    int described = 0;
    const auto result = GuardCall(
        Dispatcher(), [] { return 7; },
        [&]
        {
            ++described;
            return std::string("never");
        });
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(*result, 7);
    EXPECT_EQ(described, 0);
    EXPECT_TRUE(capture.Lines.empty());
}

struct ThrowCase
{
    const char* Name;
    void (*Throw)();
    const char* Expected;
};

class GuardCallThrowing : public testing::TestWithParam<ThrowCase>
{
};

TEST_P(GuardCallThrowing, LogsOnceWithTheCallbackNameAndReportsFailure)
{
    Testing::LogCapture capture;
    const bool ran = GuardCall(Dispatcher(), GetParam().Throw, [] { return std::string("during call of Tick"); });
    EXPECT_FALSE(ran);
    // Comparing the whole list proves that one line was written, with nothing after the
    // description.
    EXPECT_EQ(capture.Texts(), std::vector<std::string>{GetParam().Expected});
}

// A thrown int carries no message, hence the fixed text in the second row.
INSTANTIATE_TEST_SUITE_P(Kinds, GuardCallThrowing,
                         testing::Values(ThrowCase{"StdException", [] { throw std::runtime_error("boom"); },
                                                   "E [test.guard] std::runtime_error: boom: during call of Tick"},
                                         ThrowCase{"AnythingElse", [] { throw 42; },
                                                   "E [test.guard] unknown exception: during call of Tick"}),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace Ruvadi::Core
