#include "platform/promises/PromiseUtil.h"

#include <cstdint>

namespace Corvane::Platform::Promises
{

namespace
{

// The shared record of one WhenAll call.
struct Join
{
    std::vector<ExceptionPtr> Failures;
    std::int32_t CompleteCount = 0;
    std::int32_t NumFutures = 0;
    Promise<> Result;
};

void Finish(Join& join)
{
    if (join.Failures.empty())
    {
        join.Result.CompleteSucceeded();
        return;
    }
    if (join.Failures.size() == 1)
    {
        join.Result.CompleteFailed(join.Failures.front());
        return;
    }
    bool allCancelled = true;
    for (const auto& failure : join.Failures)
        allCancelled = allCancelled && IsCancellation(failure);
    if (allCancelled)
        join.Result.CompleteFailed(MakeException<PromiseCancelledException>());
    else
        join.Result.CompleteFailed(MakeException<AggregateException>(join.Failures));
}

} // namespace

Future<> PromiseUtil::WhenAll(std::span<const IFuture> futures)
{
    Future<> result;
    auto promise = Promise<>::Create(result);
    if (futures.empty())
    {
        promise.CompleteSucceeded();
        return result;
    }
    auto join = std::make_shared<Join>();
    join->NumFutures = static_cast<std::int32_t>(futures.size());
    join->Result = promise;
    const std::function<void(const ExceptionPtr&)> onFailed = [join](const ExceptionPtr& e)
    {
        join->Failures.push_back(e);
    };
    const std::function<void()> onCompleted = [join]
    {
        if (++join->CompleteCount == join->NumFutures)
            Finish(*join);
    };
    for (const auto& input : futures)
    {
        auto clone = input.Clone();
        clone.OnFailed(onFailed).OnCompleted(onCompleted).Dispose();
    }
    return result;
}

IFuture PromiseUtil::WhenAllThenDisposeParams(std::span<IFuture> futures)
{
    auto joined = WhenAll(std::span<const IFuture>(futures.data(), futures.size()));
    for (auto& input : futures)
        input.Dispose();
    return joined;
}

} // namespace Corvane::Platform::Promises
