#pragma once
// A small awaitable task for the boundary between pooled futures and coroutine code: a result that ends succeeded
// (with a value), faulted (with an exception) or cancelled; a completion source that ends it from outside; a
// cancellation token with callback registration. Continuations of a task made by a completion source run through
// its scheduler (the main thread's post queue), never inline in the call that ends the task. Task<T> is also a
// coroutine return type, so a coroutine can co_await tasks and futures. Main thread, like the futures.
//
//     Task<int> Twice(Future<int> future, ITaskScheduler& main)
//     {
//         const int value = co_await PromisesExtensions::GetAwaiter(future, main);
//         co_return value * 2;
//     }

#include "platform/promises/Exceptions.h"

#include <coroutine>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace Corvane::Platform::Promises
{

enum class TaskStatus
{
    Running,
    RanToCompletion,
    Faulted,
    Canceled,
};

// The failure of a cancelled task.
class TaskCanceledException : public std::exception
{
public:
    [[nodiscard]] const char* what() const noexcept override { return "A task was canceled."; }
};

// What co_await on a faulted task throws: the task's exception object.
class TaskFailure : public std::exception
{
public:
    explicit TaskFailure(ExceptionPtr exception) : m_exception(std::move(exception)) {}
    [[nodiscard]] const ExceptionPtr& Exception() const { return m_exception; }
    [[nodiscard]] const char* what() const noexcept override { return m_exception ? m_exception->what() : "failed"; }

private:
    ExceptionPtr m_exception;
};

// Where continuations run.
class ITaskScheduler
{
public:
    virtual ~ITaskScheduler() = default;
    virtual void Post(std::function<void()> work) = 0;
};

template <typename T = void> class TaskCompletionSource;

template <typename T = void> class Task
{
public:
    using Value = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

    Task() : m_state(std::make_shared<State>()) {}

    [[nodiscard]] TaskStatus Status() const { return m_state->Status; }
    [[nodiscard]] bool IsCompleted() const { return m_state->Status != TaskStatus::Running; }
    [[nodiscard]] const Value& Result() const { return m_state->Result; }
    [[nodiscard]] const ExceptionPtr& Exception() const { return m_state->Exception; }

    // Runs once the task has ended: through the scheduler when it has one, otherwise inline.
    void ContinueWith(std::function<void()> continuation) const
    {
        if (IsCompleted())
            m_state->Dispatch(std::move(continuation));
        else
            m_state->Continuations.push_back(std::move(continuation));
    }

    // Awaiting: the value, or TaskFailure / TaskCanceledException thrown into the awaiting coroutine.
    class Awaiter
    {
    public:
        explicit Awaiter(Task task) : m_task(std::move(task)) {}
        [[nodiscard]] bool await_ready() const { return m_task.IsCompleted(); }
        void await_suspend(std::coroutine_handle<> handle) const
        {
            m_task.ContinueWith([handle] { handle.resume(); });
        }
        T await_resume() const
        {
            switch (m_task.Status())
            {
            case TaskStatus::Faulted:
                throw TaskFailure(m_task.Exception());
            case TaskStatus::Canceled:
                throw TaskCanceledException();
            default:
                break;
            }
            if constexpr (!std::is_void_v<T>)
                return m_task.Result();
        }

    private:
        Task m_task;
    };
    [[nodiscard]] Awaiter GetAwaiter() const { return Awaiter(*this); }
    [[nodiscard]] Awaiter operator co_await() const { return GetAwaiter(); }

    // The coroutine side: a coroutine returning Task<T> runs at once up to its first unfinished await.
    struct PromiseBase
    {
        Task Result;
        Task get_return_object() { return Result; }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_never final_suspend() noexcept { return {}; }
        void unhandled_exception()
        {
            try
            {
                throw;
            }
            catch (const TaskCanceledException&)
            {
                Result.m_state->End(TaskStatus::Canceled, {}, MakeException<TaskCanceledException>());
            }
            catch (const TaskFailure& failure)
            {
                Result.m_state->End(TaskStatus::Faulted, {}, failure.Exception());
            }
            catch (const std::exception& e)
            {
                Result.m_state->End(TaskStatus::Faulted, {}, MakeException<std::runtime_error>(e.what()));
            }
            catch (...)
            {
                Result.m_state->End(TaskStatus::Faulted, {}, MakeException<std::runtime_error>("unknown exception"));
            }
        }
    };
    struct ValuePromise : PromiseBase
    {
        template <typename V> void return_value(V&& value)
        {
            this->Result.m_state->End(TaskStatus::RanToCompletion, Value(std::forward<V>(value)), nullptr);
        }
    };
    struct VoidPromise : PromiseBase
    {
        void return_void() { this->Result.m_state->End(TaskStatus::RanToCompletion, {}, nullptr); }
    };
    using promise_type = std::conditional_t<std::is_void_v<T>, VoidPromise, ValuePromise>;

private:
    friend class TaskCompletionSource<T>;

    struct State
    {
        TaskStatus Status = TaskStatus::Running;
        Value Result{};
        ExceptionPtr Exception;
        std::vector<std::function<void()>> Continuations;
        ITaskScheduler* Scheduler = nullptr;

        void Dispatch(std::function<void()> continuation)
        {
            if (Scheduler)
                Scheduler->Post(std::move(continuation));
            else
                continuation();
        }
        bool End(TaskStatus status, Value value, ExceptionPtr exception)
        {
            if (Status != TaskStatus::Running)
                return false;
            Status = status;
            Result = std::move(value);
            Exception = std::move(exception);
            auto continuations = std::move(Continuations);
            Continuations.clear();
            for (auto& continuation : continuations)
                Dispatch(std::move(continuation));
            return true;
        }
    };

    std::shared_ptr<State> m_state;
};

// Ends a task from outside; the first end wins.
template <typename T> class TaskCompletionSource
{
public:
    using Value = typename Task<T>::Value;

    explicit TaskCompletionSource(ITaskScheduler& scheduler) { m_task.m_state->Scheduler = &scheduler; }
    [[nodiscard]] Task<T> GetTask() const { return m_task; }
    bool TrySetResult(Value value = {}) const
    {
        return m_task.m_state->End(TaskStatus::RanToCompletion, std::move(value), nullptr);
    }
    bool TrySetException(ExceptionPtr exception) const
    {
        return m_task.m_state->End(TaskStatus::Faulted, {}, std::move(exception));
    }
    bool TrySetCanceled() const
    {
        return m_task.m_state->End(TaskStatus::Canceled, {}, MakeException<TaskCanceledException>());
    }

private:
    Task<T> m_task;
};

// A cancellation flag with callbacks; the callbacks run on the thread that cancels, once.
class CancellationToken
{
public:
    CancellationToken() : m_state(std::make_shared<State>()) {}
    [[nodiscard]] bool IsCancellationRequested() const { return m_state->Cancelled; }
    // Runs at once when already cancelled. Returns the id for Unregister.
    std::int64_t Register(std::function<void()> callback) const
    {
        if (m_state->Cancelled)
        {
            callback();
            return 0;
        }
        const auto id = ++m_state->NextId;
        m_state->Callbacks.emplace(id, std::move(callback));
        return id;
    }
    void Unregister(std::int64_t id) const { m_state->Callbacks.erase(id); }

private:
    friend class CancellationTokenSource;
    struct State
    {
        bool Cancelled = false;
        std::int64_t NextId = 0;
        std::map<std::int64_t, std::function<void()>> Callbacks;
    };
    std::shared_ptr<State> m_state;
};

class CancellationTokenSource
{
public:
    [[nodiscard]] CancellationToken Token() const { return m_token; }
    void Cancel()
    {
        auto& state = *m_token.m_state;
        if (state.Cancelled)
            return;
        state.Cancelled = true;
        auto callbacks = std::move(state.Callbacks);
        state.Callbacks.clear();
        for (auto& [id, callback] : callbacks)
            callback();
    }

private:
    CancellationToken m_token;
};

} // namespace Corvane::Platform::Promises
