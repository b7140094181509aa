#pragma once
// Helpers over pooled futures: WhenAll joins futures of any types, ready-made futures answer at once (services
// that know the result, mocks, early failures), and AsUntypedFuture lets a typed future take part in a join with
// its value kept in a holder. Every future returned is new and belongs to the caller, who disposes it.
// Main thread only.
//
//     std::shared_ptr<PromiseUtil::ReferenceWrapper<Profile>> profile;
//     auto joined = PromiseUtil::WhenAllThenDisposeParams(
//         {PromiseUtil::AsUntypedFutureThenDisposeParams(LoadProfile(), profile), LoadFriends()});

#include "platform/promises/Future.h"
#include "platform/promises/IFuture.h"
#include "platform/promises/Promise.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <vector>

namespace Corvane::Platform::Promises
{

class PromiseUtil
{
public:
    template <typename T> struct ReferenceWrapper
    {
        T Value{};
    };

    // Completes when every input has completed: succeeds without failures, fails with the one failure itself,
    // with one new PromiseCancelledException when two or more failures are all cancellations, otherwise with an
    // AggregateException over the failures in arrival order. The inputs get no handlers and stay the caller's
    // (they must not be disposed yet: each is cloned).
    [[nodiscard]] static Future<> WhenAll(std::span<const IFuture> futures);
    [[nodiscard]] static Future<> WhenAll(std::initializer_list<IFuture> futures)
    {
        return WhenAll(std::span<const IFuture>(futures.begin(), futures.size()));
    }
    // WhenAll, then disposes every input (their handlers, if any, still run).
    [[nodiscard]] static IFuture WhenAllThenDisposeParams(std::span<IFuture> futures);
    [[nodiscard]] static IFuture WhenAllThenDisposeParams(std::initializer_list<IFuture> futures)
    {
        std::vector<IFuture> copy(futures);
        return WhenAllThenDisposeParams(std::span<IFuture>(copy));
    }

    [[nodiscard]] static Future<> GetSucceededFuture() { return Ready<void, false>(); }
    template <typename T> [[nodiscard]] static Future<T> GetSucceededFuture(T response)
    {
        return Ready<T, false>(std::move(response));
    }
    [[nodiscard]] static Future<> GetCompletedFuture() { return GetSucceededFuture(); }
    template <typename T> [[nodiscard]] static Future<T> GetCompletedFuture(T response)
    {
        return GetSucceededFuture<T>(std::move(response));
    }
    template <typename T = void> [[nodiscard]] static Future<T> GetFailedFuture(ExceptionPtr e)
    {
        return ReadyFailed<T, false>(std::move(e));
    }
    [[nodiscard]] static CancellableFuture<> GetSucceededCancellableFuture() { return Ready<void, true>(); }
    template <typename T> [[nodiscard]] static CancellableFuture<T> GetSucceededCancellableFuture(T response)
    {
        return Ready<T, true>(std::move(response));
    }
    template <typename T = void> [[nodiscard]] static CancellableFuture<T> GetFailedCancellableFuture(ExceptionPtr e)
    {
        return ReadyFailed<T, true>(std::move(e));
    }

    // An untyped future that follows the typed one; its value lands in the new holder before the untyped future
    // succeeds. The typed future stays the caller's.
    template <typename T>
    [[nodiscard]] static Future<> AsUntypedFuture(Future<T>& typedFuture,
                                                  std::shared_ptr<ReferenceWrapper<T>>& referenceWrapper)
    {
        auto holder = std::make_shared<ReferenceWrapper<T>>();
        referenceWrapper = holder;
        Future<> untyped;
        auto promise = Promise<>::Create(untyped);
        typedFuture
            .OnSucceeded(
                [holder, promise](const T& value) mutable
                {
                    holder->Value = value;
                    promise.CompleteSucceeded();
                })
            .OnFailed([promise](const ExceptionPtr& e) mutable { promise.CompleteFailed(e); });
        return untyped;
    }
    template <typename T>
    [[nodiscard]] static Future<>
    AsUntypedFutureThenDisposeParams(Future<T> typedFuture, std::shared_ptr<ReferenceWrapper<T>>& referenceWrapper)
    {
        auto untyped = AsUntypedFuture(typedFuture, referenceWrapper);
        typedFuture.Dispose();
        return untyped;
    }

private:
    template <typename T, bool C, typename... V> static BasicFuture<T, C> Ready(V&&... value)
    {
        BasicFuture<T, C> future;
        auto promise = BasicPromise<T, C>::Create(future);
        promise.CompleteSucceeded(std::forward<V>(value)...);
        return future;
    }
    template <typename T, bool C> static BasicFuture<T, C> ReadyFailed(ExceptionPtr e)
    {
        BasicFuture<T, C> future;
        auto promise = BasicPromise<T, C>::Create(future);
        promise.CompleteFailed(std::move(e));
        return future;
    }
};

} // namespace Corvane::Platform::Promises
