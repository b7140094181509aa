#include "platform/promises/Receipt.h"

#include "platform/promises/PromisePoolUsageTracker.h"
#include "platform/tests/PromiseTestSupport.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace Corvane::Platform::Promises
{
namespace
{

using Testing::PromiseFixture;

const std::string kTwice = "Called Receipt.Complete multiple times. This is very dangerous because the receipt has "
                           "already been returned to the pool!";

TEST_F(PromiseFixture, ReceiptRunsItsCleanUpOnceAndIsReused)
{
    const auto active = PromisePoolUsageTracker::ReceiptActiveCount();
    int calls = 0;
    auto receipt = Receipt::Create([&] { ++calls; });
    EXPECT_FALSE(receipt.Completed());
    EXPECT_EQ(PromisePoolUsageTracker::ReceiptActiveCount(), active + 1);
    receipt.Complete();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(receipt.Completed());
    EXPECT_EQ(PromisePoolUsageTracker::ReceiptActiveCount(), active);

    receipt.Complete();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Count(kTwice), 1);
}

TEST_F(PromiseFixture, StaleReceiptNeverRunsTheNextHoldersCleanUp)
{
    while (Receipt::PoolSize() > 0) // leave exactly one pooled receipt: the one under test
        (void)Receipt::Create([] {});
    auto first = Receipt::Create([] {});
    first.Complete();
    bool secondRan = false;
    auto second = Receipt::Create([&] { secondRan = true; });
    ASSERT_EQ(second.Identity(), first.Identity());
    EXPECT_FALSE(second.Completed());

    first.Complete();
    EXPECT_FALSE(secondRan);
    EXPECT_EQ(Count(kTwice), 1);
    second.Complete();
    EXPECT_TRUE(secondRan);
}

TEST_F(PromiseFixture, OldestReturnedReceiptComesFirst)
{
    while (Receipt::PoolSize() > 0)
        (void)Receipt::Create([] {});
    auto a = Receipt::Create([] {});
    auto b = Receipt::Create([] {});
    a.Complete();
    b.Complete();
    EXPECT_EQ(Receipt::Create([] {}).Identity(), a.Identity());
    EXPECT_EQ(Receipt::Create([] {}).Identity(), b.Identity());
}

TEST_F(PromiseFixture, ReceiptWithoutHandlerIsReportedAndWorks)
{
    auto receipt = Receipt::Create(nullptr);
    EXPECT_EQ(Count("Missing handler function in receipt"), 1);
    receipt.Complete();
    EXPECT_TRUE(receipt.Completed());
    EXPECT_EQ(AssertCount(), 1);
}

TEST_F(PromiseFixture, ThrowingCleanUpIsLoggedAndTheReceiptStillGoesBack)
{
    const auto active = PromisePoolUsageTracker::ReceiptActiveCount();
    const auto pooled = Receipt::PoolSize();
    auto receipt = Receipt::Create([] { throw std::runtime_error("cleanup"); });
    receipt.Complete();
    EXPECT_TRUE(receipt.Completed());
    EXPECT_EQ(PromisePoolUsageTracker::ReceiptActiveCount(), active);
    EXPECT_EQ(Receipt::PoolSize(), pooled == 0 ? 1u : pooled);
    EXPECT_EQ(Count("std::runtime_error: cleanup"), 1);
}

TEST_F(PromiseFixture, ResetZeroesCountersAndLaterReturnsReportGoingNegative)
{
    auto receipt = Receipt::Create([] {});
    PromisePoolUsageTracker::Reset();
    EXPECT_EQ(PromisePoolUsageTracker::PromiseActiveCount(), 0);
    EXPECT_EQ(PromisePoolUsageTracker::FutureActiveCount(), 0);
    EXPECT_EQ(PromisePoolUsageTracker::ReceiptActiveCount(), 0);
    receipt.Complete();
    EXPECT_EQ(PromisePoolUsageTracker::ReceiptActiveCount(), -1);
    EXPECT_EQ(AssertCount(), 1);
    PromisePoolUsageTracker::Reset();
}

} // namespace
} // namespace Corvane::Platform::Promises
