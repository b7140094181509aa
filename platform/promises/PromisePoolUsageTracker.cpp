#include "platform/promises/PromisePoolUsageTracker.h"

#include "platform/debugging/Assert.h"

namespace Corvane::Platform::Promises
{

using Debugging::Assert;

void PromisePoolUsageTracker::PromiseReleased()
{
    --s_promiseActiveCount;
    Assert::That(s_promiseActiveCount >= 0);
}

void PromisePoolUsageTracker::FutureReleased()
{
    --s_futureActiveCount;
    Assert::That(s_futureActiveCount >= 0);
}

void PromisePoolUsageTracker::ReceiptReleased()
{
    --s_receiptActiveCount;
    Assert::That(s_receiptActiveCount >= 0);
}

} // namespace Corvane::Platform::Promises
