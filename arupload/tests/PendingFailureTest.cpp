/*
 * Pins down how a reported native failure waits, per thread, until Take, RaiseIfPending or
 * LogIfPending removes it. Report turns a kind number, a message and an optional argument name
 * into a NativeFailure, and a report made while another is waiting absorbs the earlier one as its
 * cause or into its message. The tests therefore have to start with nothing pending.
 */
#include "arupload/PendingFailure.h"

#include <gtest/gtest.h>

#include <thread>

namespace Chaffwind
{
namespace
{

class PendingFailureTest : public testing::Test
{
protected:
    // Without this a leftover would become the cause of the first failure the next test reports.
    void TearDown() override { static_cast<void>(PendingFailure::Take()); }
};

TEST_F(PendingFailureTest, RaisesTheReportedFailureOnceAndClearsIt)
{
    PendingFailure::Report(static_cast<std::int32_t>(FailureKind::IO), "disk gone", "ignored");

    try
    {
        PendingFailure::RaiseIfPending();
        FAIL() << "nothing was raised";
    }
    catch (const NativeFailure& failure)
    {
        EXPECT_EQ(failure.Kind(), FailureKind::IO);
        EXPECT_STREQ(failure.what(), "disk gone");
        EXPECT_EQ(failure.ParamName(), ""); // only the argument kinds name an argument
    }
    EXPECT_FALSE(PendingFailure::IsPending());
    EXPECT_NO_THROW(PendingFailure::RaiseIfPending());
}

TEST_F(PendingFailureTest, ALaterReportTakesTheEarlierAsItsCause)
{
    PendingFailure::Report(static_cast<std::int32_t>(FailureKind::Overflow), "first", nullptr);
    PendingFailure::Report(static_cast<std::int32_t>(FailureKind::Argument), "second", "chunk");

    const auto pending = PendingFailure::Take();
    ASSERT_NE(pending, nullptr);
    EXPECT_EQ(pending->Kind(), FailureKind::Argument);
    EXPECT_EQ(pending->ParamName(), "chunk");
    ASSERT_NE(pending->Cause(), nullptr);
    EXPECT_EQ(pending->Cause()->Kind(), FailureKind::Overflow);
    EXPECT_STREQ(pending->Cause()->what(), "first");
}

TEST_F(PendingFailureTest, ArgumentNullAndOutOfRangeAppendTheEarlierMessageInsteadOfACause)
{
    for (const auto kind : {FailureKind::ArgumentNull, FailureKind::ArgumentOutOfRange})
    {
        PendingFailure::Report(static_cast<std::int32_t>(FailureKind::System), "earlier", nullptr);
        PendingFailure::Report(static_cast<std::int32_t>(kind), "index too large", "index");

        // The failure is taken in each round, so the second kind starts with nothing pending and
        // its message holds one earlier text, not two.
        const auto pending = PendingFailure::Take();
        ASSERT_NE(pending, nullptr);
        EXPECT_EQ(pending->Kind(), kind);
        EXPECT_STREQ(pending->what(), "index too large Inner Exception: earlier");
        EXPECT_EQ(pending->ParamName(), "index");
        EXPECT_EQ(pending->Cause(), nullptr);
    }
}

TEST_F(PendingFailureTest, AnUnknownKindStillFailsTheCall)
{
    // 99 matches no known FailureKind; it must become System and not be dropped, because the
    // native call has failed whatever the number.
    PendingFailure::Report(99, "from a newer library", nullptr);

    const auto pending = PendingFailure::Take();
    ASSERT_NE(pending, nullptr);
    EXPECT_EQ(pending->Kind(), FailureKind::System);
}

TEST_F(PendingFailureTest, EachThreadHasItsOwn)
{
    PendingFailure::Report(static_cast<std::int32_t>(FailureKind::IO), "main thread's", nullptr);
    // Starts as true so that the check fails if the thread never writes it; join makes the write
    // visible before the read.
    bool otherSawOne = true;
    std::thread other([&] { otherSawOne = PendingFailure::IsPending(); });
    other.join();

    EXPECT_FALSE(otherSawOne);
    EXPECT_TRUE(PendingFailure::IsPending());
}

TEST_F(PendingFailureTest, LogIfPendingClearsAndSaysWhetherThereWasOne)
{
    EXPECT_FALSE(PendingFailure::LogIfPending("ret"));
    PendingFailure::Report(static_cast<std::int32_t>(FailureKind::InvalidOperation), "late", nullptr);
    EXPECT_TRUE(PendingFailure::LogIfPending("ret"));
    EXPECT_FALSE(PendingFailure::IsPending());
}

} // namespace
} // namespace Chaffwind
