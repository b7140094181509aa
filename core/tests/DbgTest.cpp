/*
 * Runs the Dbg check and assert forms, one passing and the others failing, and reads what they log
 * through a LogCapture. A table row wraps one call in a function, and the shared test body
 * compares the returned flag and the start of the logged line. A separate test looks at the stack
 * text that follows the message of the default group.
 */
#include "core/Dbg.h"

#include "core/tests/LogCapture.h"

#include <gtest/gtest.h>

namespace Ruvadi::Core
{
namespace
{

struct CheckCase
{
    const char* Name;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    bool (*Run)();
    bool Returned;
    const char* LineStart; // empty: nothing written
};

const LogGroup& Feature()
{
    return LogGroup::Create("test.dbg_feature", LogLevel::Error);
}

class DebugChecks : public testing::TestWithParam<CheckCase>
{
};

TEST_P(DebugChecks, LogAndReturnWithoutThrowing)
{
    Testing::LogCapture capture;
    const bool returned = GetParam().Run();
    EXPECT_EQ(returned, GetParam().Returned);
    if (std::string_view(GetParam().LineStart).empty())
    {
        EXPECT_TRUE(capture.Lines.empty());
        return;
    }
    ASSERT_EQ(capture.Lines.size(), 1u);
    // Compares the start of the text alone: rfind with position 0 can match nowhere else, and a
    // stack may follow the message.
    EXPECT_EQ(capture.Lines[0].Text.rfind(GetParam().LineStart, 0), 0u) << capture.Lines[0].Text;
}

// The rows for the default group expect a newline after the message, since the stack text comes on
// the following lines. The assert rows return a fixed false, so for them the flag proves no more
// than that the call returned.
INSTANTIATE_TEST_SUITE_P(
    Forms, DebugChecks,
    testing::Values(CheckCase{"CheckPassing", [] { return Dbg::Check(true, "never {0}", 1); }, true, ""},
                    CheckCase{"CheckWithMessage", [] { return Dbg::Check(false, "slot missing"); }, false,
                              "A [core.dbg] Assert failed: slot missing\n"},
                    CheckCase{"CheckWithFormat", [] { return Dbg::Check(false, "slot {0} of {1}", 4, 3); }, false,
                              "A [core.dbg] Assert failed: slot 4 of 3\n"},
                    CheckCase{"AssertWithoutMessage",
                              []
                              {
                                  Dbg::Assert(false);
                                  return false;
                              },
                              false, "A [core.dbg] Assert failed\n"},
                    CheckCase{"FatalWithoutMessage",
                              []
                              {
                                  Dbg::FatalAssert(false);
                                  return false;
                              },
                              false, "F [core.dbg] Assert failed\n"},
                    CheckCase{"CheckOnOwnGroup", [] { return Dbg::Check(Feature(), false, "id {0}", "x"); }, false,
                              "A [test.dbg_feature] Assert failed: id x"},
                    CheckCase{"FatalOnOwnGroup",
                              []
                              {
                                  Dbg::FatalAssert(Feature(), false);
                                  return false;
                              },
                              false, "F [test.dbg_feature] Assert failed"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(DebugChecks, DefaultGroupCarriesTheCallersStack)
{
    Testing::LogCapture capture;
    EXPECT_FALSE(Dbg::Check(false, "x"));
    ASSERT_EQ(capture.Lines.size(), 1u);
    const auto& text = capture.Lines[0].Text;
    EXPECT_GT(text.size(), std::string("A [core.dbg] Assert failed: x\n").size());
    // The stack must not show the internal frames of Dbg; the text is printed on failure to show
    // which one slipped in.
    EXPECT_EQ(text.find("Ruvadi::Core::DbgInternal::"), std::string::npos) << text;
}

} // namespace
} // namespace Ruvadi::Core
