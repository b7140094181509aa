/*
 * Runs Assert checks against a recording stream and compares what they write. The bulk is a table
 * of small lambdas, each run by one parameterized test that expects either no line or exactly one
 * error line with a known text. Separate tests cover an exception of an unexpected type, a failure
 * while no stream is recording, and the formatting of AssertException.
 */
#include "platform/debugging/Assert.h"

#include "platform/debugging/AssertException.h"
#include "platform/tests/RecordingStream.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>

namespace Corvane::Platform::Debugging
{
namespace
{

// Rebuilds the full line for a failure that carries details, so the table needs to hold only the
// part that differs, such as "slot 4 of 3".
std::string WithDetails(const std::string& details)
{
    return "Assert hit!  Details: " + details +
           "\nYou might consider changing to use the debug versions of the corvane platform libraries for more "
           "context on this error";
}

// Without details the hint follows "Assert hit!" directly on the next line, with no "Details:"
// label.
const std::string kNoDetails = "Assert hit!\nYou might consider changing to use the debug versions of the corvane "
                               "platform libraries for more context on this error";

struct AssertCase
{
    const char* Name;
    // A plain function pointer, so the table's lambdas cannot capture anything.
    void (*Check)();
    const char* Expected; // null: no line
    // Selects between WithDetails() and kNoDetails; when false, a non-null Expected only says that
    // a line is due and its text is not compared.
    bool WithDetails;
};

class FailingCheck : public Testing::LogServiceFixture, public testing::WithParamInterface<AssertCase>
{
};

TEST_P(FailingCheck, WritesOneErrorLineOnTheDefaultChannelAndReturns)
{
    // Recording has to start before the check runs, because a line written with no stream is lost.
    auto stream = Record();
    GetParam().Check();
    if (GetParam().Expected == nullptr)
    {
        EXPECT_TRUE(stream->Lines.empty());
        return;
    }
    // ASSERT rather than EXPECT: the lines below index Lines[0], which must exist.
    ASSERT_EQ(stream->Lines.size(), 1u);
    EXPECT_EQ(stream->Lines[0].Channel, "");
    EXPECT_EQ(stream->Lines[0].Level, LogLevel::Error);
    EXPECT_EQ(stream->Lines[0].Message, GetParam().WithDetails ? WithDetails(GetParam().Expected) : kNoDetails);
}

// Gives the IsNull cases a non-null address; it is a global because their captureless lambdas
// cannot reach a local.
int g_three = 3;

// Name becomes the test's suffix, so it has to be unique and made of letters and digits. A custom
// message is placed before the compared values in IsEqual ("counts", then the line with 3 and 4),
// while in IsNull it replaces the standard text.
INSTANTIATE_TEST_SUITE_P(
    Checks, FailingCheck,
    testing::Values(
        AssertCase{"ThatPassing", [] { Assert::That(true, "never"); }, nullptr, false},
        AssertCase{"ThatWithoutDetails", [] { Assert::That(false); }, "", false},
        AssertCase{"ThatWithDetails", [] { Assert::That(false, "no session"); }, "no session", true},
        AssertCase{"ThatWithFormat", [] { Assert::That(false, "slot {0} of {1}", 4, 3); }, "slot 4 of 3", true},
        AssertCase{"IsEqualFailing", [] { Assert::IsEqual(3, 4); }, "Expected (left): 3, Actual (right): 4", true},
        AssertCase{"IsEqualWithMessage", [] { Assert::IsEqual(3, 4, "counts"); },
                   "counts\nExpected (left): 3, Actual (right): 4", true},
        AssertCase{"IsEqualPassing", [] { Assert::IsEqual(3, 3); }, nullptr, false},
        AssertCase{"IsNotEqualFailing", [] { Assert::IsNotEqual(5, 5); }, "Expected (left): 5, Actual (right): 5",
                   true},
        AssertCase{"IsNullFailing", [] { Assert::IsNull(&g_three); }, "Expected given value to be null", true},
        AssertCase{"IsNotNullFailing", [] { Assert::IsNotNull(std::shared_ptr<int>()); },
                   "Expected given value to be non-null", true},
        AssertCase{"IsNotNullOptional", [] { Assert::IsNotNull(std::optional<int>()); },
                   "Expected given value to be non-null", true},
        AssertCase{"IsNullWithFormat", [] { Assert::IsNull(&g_three, "left over {0}", "token"); }, "left over token",
                   true},
        AssertCase{"ThrowsNothingThrown", [] { Assert::Throws<std::out_of_range>([] {}); },
                   "Expected to receive exception of type 'std::out_of_range' but nothing was thrown", true},
        AssertCase{"ThrowsExpectedTypeSwallowed",
                   [] { Assert::Throws<std::out_of_range>([] { throw std::out_of_range("x"); }); }, nullptr, false},
        AssertCase{"FailWithoutDetails", [] { Assert::Fail(); }, "", false}),
    [](const auto& info) { return std::string(info.param.Name); });

class AssertTest : public Testing::LogServiceFixture
{
};

// std::logic_error is the base of std::out_of_range, so a handler for the derived type does not
// match it. The exception reaches the caller and no line is written.
TEST_F(AssertTest, ThrowsLetsAnExceptionOfAnotherTypeThrough)
{
    auto stream = Record();
    EXPECT_THROW(Assert::Throws<std::out_of_range>([] { throw std::logic_error("other"); }), std::logic_error);
    EXPECT_TRUE(stream->Lines.empty());
}

TEST_F(AssertTest, FailingCheckIsSilentWithoutAStream)
{
    Assert::That(false, "nobody hears {0}", 1); // no stream: nothing to deliver to, nothing formatted
    // Recording starts only after the failure, which shows that the earlier line is not held back
    // for a later stream.
    auto stream = Record();
    EXPECT_TRUE(stream->Lines.empty());
}

TEST(AssertException, FormatsItsMessage)
{
    const AssertException error("Expected to find secret with key '{0}' but none was found", "game.login_token");
    EXPECT_STREQ(error.what(), "Expected to find secret with key 'game.login_token' but none was found");
}

} // namespace
} // namespace Corvane::Platform::Debugging
