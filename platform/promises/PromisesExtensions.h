#pragma once
// Adapters between pooled futures and awaitable tasks. Awaiting a future consumes it: the adapter registers its
// handlers and disposes the future, and the awaiting code resumes through the scheduler, never inside the
// completion. AsFuture turns a task into a new future that the caller owns and disposes. Main thread.
//
//     const auto token = co_await PromisesExtensions::GetAwaiter(LoadToken(), mainThread);

#include "platform/promises/Future.h"
#include "platform/promises/Promise.h"
#include "platform/promises/Task.h"

#include <memory>
#include <type_traits>

namespace Corvane::Platform::Promises
{

class PromisesExtensions
{
public:
    // A future that completes when the task ends; a task that has already ended completes it before this returns.
    template <typename T> [[nodiscard]] static Future<T> AsFuture(const Task<T>& task)
    {
        Future<T> future;
        auto promise = Promise<T>::Create(future);
        auto complete = [task, promise]() mutable
        {
            switch (task.Status())
            {
            case TaskStatus::RanToCompletion:
                if constexpr (std::is_void_v<T>)
                    promise.CompleteSucceeded();
                else
                    promise.CompleteSucceeded(task.Result());
                break;
            case TaskStatus::Faulted:
                promise.CompleteFailed(task.Exception());
                break;
            case TaskStatus::Canceled:
                promise.CompleteFailed(task.Exception() ? task.Exception() : MakeException<TaskCanceledException>());
                break;
            case TaskStatus::Running:
                break;
            }
        };
        if (task.IsCompleted())
            complete();
        else
            task.ContinueWith(std::move(complete));
        return future;
    }

    // A task that ends as the future ends; the future is disposed here. Only the untyped cancellable form turns a
    // PromiseCancelledException into a cancelled task; every other failure faults it.
    template <typename T, bool C>
    [[nodiscard]] static Task<T> AsTask(BasicFuture<T, C> future, ITaskScheduler& scheduler)
    {
        TaskCompletionSource<T> source(scheduler);
        if constexpr (std::is_void_v<T>)
            future.OnSucceeded([source] { source.TrySetResult(); });
        else
            future.OnSucceeded([source](const T& value) { source.TrySetResult(value); });
        future.OnFailed(
            [source](const ExceptionPtr& e)
            {
                if (C && std::is_void_v<T> && IsCancellation(e))
                    source.TrySetCanceled();
                else
                    source.TrySetException(e);
            });
        future.Dispose();
        return source.GetTask();
    }

    // As above; cancelling the token while the future is in progress asks its producer to give up. A cancellation
    // after the future has completed does nothing.
    template <typename T>
    [[nodiscard]] static Task<T> AsTask(CancellableFuture<T> future, const CancellationToken& cancelToken,
                                        ITaskScheduler& scheduler)
    {
        const auto registration =
            std::make_shared<std::int64_t>(cancelToken.Register([future]() mutable { future.RequestCancel(); }));
        future.OnCompleted([cancelToken, registration] { cancelToken.Unregister(*registration); });
        return AsTask(std::move(future), scheduler);
    }

    template <typename T, bool C>
    [[nodiscard]] static typename Task<T>::Awaiter GetAwaiter(BasicFuture<T, C> future, ITaskScheduler& scheduler)
    {
        return AsTask(std::move(future), scheduler).GetAwaiter();
    }
};

} // namespace Corvane::Platform::Promises
