#include "platform/promises/PromiseUtil.h"

#include "platform/tests/PromiseTestSupport.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace Corvane::Platform::Promises
{
namespace
{

using Testing::PromiseFixture;

// --- WhenAll: how the outcomes of the inputs join ------------------------------------------------------------------

enum class Outcome
{
    Succeed,
    Fail,
    Cancel,
};

enum class Joined
{
    Succeeded,
    TheOneFailureItself,
    NewCancellation,
    AggregateInArrivalOrder,
};

struct JoinCase
{
    const char* Name;
    std::vector<Outcome> Inputs; // completed in this order, after WhenAll was called
    Joined Expected;
};

class WhenAllOutcome : public PromiseFixture, public testing::WithParamInterface<JoinCase>
{
};

TEST_P(WhenAllOutcome, JoinsTheFailuresAsTheRulesSay)
{
    const auto& row = GetParam();
    std::vector<Promise<int>> promises;
    std::vector<IFuture> inputs;
    for (std::size_t i = 0; i < row.Inputs.size(); ++i)
    {
        Future<int> future;
        promises.push_back(Promise<int>::Create(future));
        inputs.push_back(future);
    }
    auto joined = PromiseUtil::WhenAll(std::span<const IFuture>(inputs));

    std::vector<ExceptionPtr> failures;
    for (std::size_t i = 0; i < row.Inputs.size(); ++i)
    {
        EXPECT_EQ(joined.Status(), PromiseStatus::InProgress) << "the join never ends early";
        switch (row.Inputs[i])
        {
        case Outcome::Succeed:
            promises[i].CompleteSucceeded(static_cast<int>(i));
            break;
        case Outcome::Fail:
            failures.push_back(MakeException<std::runtime_error>("input " + std::to_string(i)));
            promises[i].CompleteFailed(failures.back());
            break;
        case Outcome::Cancel:
            failures.push_back(MakeException<PromiseCancelledException>());
            promises[i].CompleteFailed(failures.back());
            break;
        }
    }

    const auto failure = joined.FailedException();
    switch (row.Expected)
    {
    case Joined::Succeeded:
        EXPECT_EQ(joined.Status(), PromiseStatus::CompletedSucceeded);
        break;
    case Joined::TheOneFailureItself:
        EXPECT_EQ(joined.Status(), PromiseStatus::CompletedFailed);
        EXPECT_EQ(failure, failures.at(0));
        break;
    case Joined::NewCancellation:
        EXPECT_TRUE(IsCancellation(failure));
        for (const auto& input : failures)
            EXPECT_NE(failure, input);
        break;
    case Joined::AggregateInArrivalOrder:
    {
        const auto* aggregate = dynamic_cast<const AggregateException*>(failure.get());
        ASSERT_NE(aggregate, nullptr);
        EXPECT_EQ(aggregate->InnerExceptions(), failures);
        break;
    }
    }
    joined.Dispose();
    for (auto& input : inputs)
        input.Dispose();
    EXPECT_EQ(AssertCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, WhenAllOutcome,
    testing::Values(
        JoinCase{"AllSucceed", {Outcome::Succeed, Outcome::Succeed}, Joined::Succeeded},
        JoinCase{
            "SecondOfThreeFails", {Outcome::Succeed, Outcome::Fail, Outcome::Succeed}, Joined::TheOneFailureItself},
        JoinCase{"OneCancellationIsPassedOnItself", {Outcome::Cancel, Outcome::Succeed}, Joined::TheOneFailureItself},
        JoinCase{"TwoCancellations", {Outcome::Cancel, Outcome::Succeed, Outcome::Cancel}, Joined::NewCancellation},
        JoinCase{"CancellationAndFailure", {Outcome::Cancel, Outcome::Fail}, Joined::AggregateInArrivalOrder},
        JoinCase{"TwoFailures", {Outcome::Fail, Outcome::Fail, Outcome::Succeed}, Joined::AggregateInArrivalOrder}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(PromiseFixture, WhenAllOfNothingOrOfCompletedFuturesIsDoneBeforeItReturns)
{
    auto empty = PromiseUtil::WhenAll(std::span<const IFuture>());
    EXPECT_EQ(empty.Status(), PromiseStatus::CompletedSucceeded);
    empty.Dispose();

    auto a = PromiseUtil::GetSucceededFuture(1);
    auto b = PromiseUtil::GetSucceededFuture();
    auto joined = PromiseUtil::WhenAll({a, b});
    EXPECT_EQ(joined.Status(), PromiseStatus::CompletedSucceeded);
    joined.Dispose();
    a.Dispose();
    b.Dispose();
}

TEST_F(PromiseFixture, WhenAllRegistersNothingOnTheCallersFutures)
{
    Future<int> future;
    auto promise = Promise<int>::Create(future);
    auto joined = PromiseUtil::WhenAll({future});
    future.DisposeAndUnsubscribe();
    promise.CompleteSucceeded(1);
    EXPECT_EQ(joined.Status(), PromiseStatus::CompletedSucceeded);
    joined.Dispose();
}

TEST_F(PromiseFixture, WhenAllThenDisposeParamsHandsTheInputsBack)
{
    using Type = Testing::Val<30>;
    Future<Type> first;
    auto p1 = Promise<Type>::Create(first);
    Future<Type> second;
    auto p2 = Promise<Type>::Create(second);
    auto joined = PromiseUtil::WhenAllThenDisposeParams({first, second});
    using Core = Internal::FutureCore<Type, false>;
    const auto pool = Core::PoolSize();
    p1.CompleteSucceeded({});
    p2.CompleteSucceeded({});
    EXPECT_EQ(joined.Status(), PromiseStatus::CompletedSucceeded);
    // Two inputs and their two clones.
    EXPECT_EQ(Core::PoolSize(), pool + 4);
    joined.Dispose();
}

TEST_F(PromiseFixture, WhenAllOfADisposedInputIsReportedByTheClone)
{
    auto done = PromiseUtil::GetSucceededFuture(1);
    done.Dispose();
    auto joined = PromiseUtil::WhenAll({done});
    EXPECT_EQ(Count("Attempted to clone Future after it was already disposed of"), 1);
    joined.Dispose();
}

// --- Ready futures and the untyped adapter --------------------------------------------------------------------------

TEST_F(PromiseFixture, ReadyFuturesAreCompletedAndRunHandlersAtOnce)
{
    auto succeeded = PromiseUtil::GetSucceededFuture(std::string("v"));
    EXPECT_EQ(succeeded.Status(), PromiseStatus::CompletedSucceeded);
    EXPECT_EQ(succeeded.SucceededValue(), "v");
    std::string got;
    succeeded.OnSucceeded([&](const std::string& v) { got = v; }).Dispose();
    EXPECT_EQ(got, "v");

    auto failed = PromiseUtil::GetFailedCancellableFuture<int>(MakeException<std::runtime_error>("early"));
    EXPECT_EQ(failed.Status(), PromiseStatus::CompletedFailed);
    EXPECT_EQ(Count("Platform promise failed with exception: std::runtime_error: early"), 1);
    failed.Dispose();
    auto cancellable = PromiseUtil::GetSucceededCancellableFuture();
    EXPECT_EQ(cancellable.Status(), PromiseStatus::CompletedSucceeded);
    cancellable.Dispose();
}

TEST_F(PromiseFixture, UntypedFutureKeepsTheValueInItsHolder)
{
    Future<int> typed;
    auto promise = Promise<int>::Create(typed);
    std::shared_ptr<PromiseUtil::ReferenceWrapper<int>> holder;
    auto untyped = PromiseUtil::AsUntypedFutureThenDisposeParams(typed, holder);
    int seen = -1;
    untyped.OnSucceeded([&] { seen = holder->Value; });
    promise.CompleteSucceeded(42);
    EXPECT_EQ(seen, 42);
    untyped.Dispose();
}

TEST_F(PromiseFixture, UntypedFutureFailsWithTheSameExceptionAndLeavesTheHolderDefault)
{
    Future<int> typed;
    auto promise = Promise<int>::Create(typed);
    std::shared_ptr<PromiseUtil::ReferenceWrapper<int>> holder;
    auto untyped = PromiseUtil::AsUntypedFuture(typed, holder);
    const auto error = MakeException<std::runtime_error>("down");
    promise.CompleteFailed(error);
    EXPECT_EQ(untyped.FailedException(), error);
    EXPECT_EQ(holder->Value, 0);
    EXPECT_EQ(Count("Platform promise failed with exception"), 2) << "logged by the typed and the untyped future";
    untyped.Dispose();
    typed.Dispose();
}

} // namespace
} // namespace Corvane::Platform::Promises
