#pragma once
// Awaitable steps of game code. Awaitable<T> is a coroutine return type: the coroutine starts at once and runs up to
// its first unfinished wait. AwaitableSource<T> ends an awaitable from outside (a button press, a reply), and
// AwaitOperation waits for an engine operation. A wait on a source or an operation resumes through the runtime's
// main-thread queue, at the start of a later frame and never inside the call that ended it (a click handler, a load
// callback); an awaitable made by a coroutine resumes its waiters as the coroutine returns. Any number may be pending
// at once, each with its own state.
//
// A wait whose producer goes away unfinished (a source destroyed, an operation dropped before it completes, the
// runtime gone with the resumption still queued) is abandoned: the coroutines waiting on it are destroyed, unwinding
// their locals, and never resume; an awaitable made by a destroyed coroutine is abandoned in turn. So a coroutine that
// uses an object across a wait holds a liveness token of that object and checks it after the wait. Main thread only.
//
//     Awaitable<bool> Confirm(Runtime& runtime, AsyncOperation load, AwaitableSource<bool>& answer)
//     {
//         if (!co_await AwaitOperation(runtime, load))
//             co_return false;
//         co_return co_await answer.Get();
//     }

#include "engine/AsyncOperationHandle.h"

#include <coroutine>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace Ruvadi::Engine
{

class Runtime;

namespace Detail
{

// Coroutines whose wait is over, resumed in order by the main-thread queue; those never resumed (the queue dropped
// the task) are destroyed.
class AwaitableResumption
{
public:
    explicit AwaitableResumption(std::vector<std::coroutine_handle<>> handles) : m_handles(std::move(handles)) {}
    AwaitableResumption(const AwaitableResumption&) = delete;
    AwaitableResumption& operator=(const AwaitableResumption&) = delete;
    ~AwaitableResumption();

    void Run();

private:
    std::vector<std::coroutine_handle<>> m_handles;
};

void PostResumption(Runtime& runtime, std::vector<std::coroutine_handle<>> handles);
// A coroutine's escaped exception: logged, and its awaitable abandoned.
void ReportAwaitableFailure(std::exception_ptr failure);

template <typename T> struct AwaitableState
{
    using Value = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

    std::optional<Value> Result;
    bool Abandoned = false;
    std::vector<std::coroutine_handle<>> Waiters;

    [[nodiscard]] bool IsOpen() const { return !Result && !Abandoned; }

    // Ends it and resumes the waiters here (a coroutine's return) or through the runtime (a source).
    bool Complete(Value value, Runtime* resumeThrough)
    {
        if (!IsOpen())
            return false;
        Result = std::move(value);
        auto waiters = std::exchange(Waiters, {});
        if (resumeThrough != nullptr)
        {
            if (!waiters.empty())
                PostResumption(*resumeThrough, std::move(waiters));
            return true;
        }
        for (const auto waiter : waiters)
            waiter.resume();
        return true;
    }
    void Abandon()
    {
        if (!IsOpen())
            return;
        Abandoned = true;
        for (const auto waiter : std::exchange(Waiters, {}))
            waiter.destroy();
    }
};

} // namespace Detail

template <typename T = void> class AwaitableSource;

template <typename T = void> class [[nodiscard]] Awaitable
{
    using State = Detail::AwaitableState<T>;

public:
    using Value = typename State::Value;

    [[nodiscard]] bool IsDone() const { return m_state->Result.has_value(); }
    [[nodiscard]] bool IsAbandoned() const { return m_state->Abandoned; }
    // The result once done.
    [[nodiscard]] const Value& Result() const { return *m_state->Result; }

    class Awaiter
    {
    public:
        explicit Awaiter(std::shared_ptr<State> state) : m_state(std::move(state)) {}
        [[nodiscard]] bool await_ready() const { return m_state->Result.has_value(); }
        void await_suspend(std::coroutine_handle<> handle) const
        {
            if (m_state->Abandoned)
            {
                handle.destroy(); // this awaiter lives in the destroyed frame: nothing may touch it after
                return;
            }
            m_state->Waiters.push_back(handle);
        }
        T await_resume() const
        {
            if constexpr (!std::is_void_v<T>)
                return *m_state->Result;
        }

    private:
        std::shared_ptr<State> m_state;
    };
    [[nodiscard]] Awaiter operator co_await() const { return Awaiter(m_state); }

    struct PromiseBase
    {
        std::shared_ptr<State> Shared = std::make_shared<State>();

        PromiseBase() = default;
        PromiseBase(const PromiseBase&) = delete;
        PromiseBase& operator=(const PromiseBase&) = delete;
        // A frame destroyed before it returned (its own wait abandoned) abandons its waiters.
        ~PromiseBase() { Shared->Abandon(); }

        Awaitable get_return_object() { return Awaitable(Shared); }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_never final_suspend() noexcept { return {}; }
        void unhandled_exception() { Detail::ReportAwaitableFailure(std::current_exception()); }
    };
    struct ValuePromise : PromiseBase
    {
        template <typename V> void return_value(V&& value)
        {
            const auto shared = this->Shared; // a waiter resumed here may end the frame's last other reference
            shared->Complete(Value(std::forward<V>(value)), nullptr);
        }
    };
    struct VoidPromise : PromiseBase
    {
        void return_void()
        {
            const auto shared = this->Shared;
            shared->Complete(Value{}, nullptr);
        }
    };
    using promise_type = std::conditional_t<std::is_void_v<T>, VoidPromise, ValuePromise>;

private:
    friend class AwaitableSource<T>;
    explicit Awaitable(std::shared_ptr<State> state) : m_state(std::move(state)) {}

    std::shared_ptr<State> m_state;
};

// Ends one awaitable from outside; the first result wins. Destroying it unfinished abandons the awaitable.
template <typename T> class AwaitableSource
{
    using State = Detail::AwaitableState<T>;

public:
    explicit AwaitableSource(Runtime& runtime) : m_runtime(&runtime) {}
    AwaitableSource(const AwaitableSource&) = delete;
    AwaitableSource& operator=(const AwaitableSource&) = delete;
    AwaitableSource(AwaitableSource&& other) noexcept
        : m_runtime(other.m_runtime), m_state(std::exchange(other.m_state, nullptr))
    {
    }
    AwaitableSource& operator=(AwaitableSource&& other) noexcept
    {
        if (this != &other)
        {
            AbandonIfOpen();
            m_runtime = other.m_runtime;
            m_state = std::exchange(other.m_state, nullptr);
        }
        return *this;
    }
    ~AwaitableSource() { AbandonIfOpen(); }

    [[nodiscard]] Awaitable<T> Get() const { return Awaitable<T>(m_state); }
    [[nodiscard]] bool IsOpen() const { return m_state && m_state->IsOpen(); }

    // False when it has ended already. The waiters resume in the next frame's main-thread stage.
    template <typename V = typename State::Value> bool SetResult(V&& value = {})
    {
        return m_state && m_state->Complete(typename State::Value(std::forward<V>(value)), m_runtime);
    }

private:
    void AbandonIfOpen()
    {
        if (m_state)
            std::exchange(m_state, nullptr)->Abandon();
    }

    Runtime* m_runtime;
    std::shared_ptr<State> m_state = std::make_shared<State>();
};

// True when the operation succeeded, false when it failed; resumes in a later frame like a source.
[[nodiscard]] Awaitable<bool> AwaitOperation(Runtime& runtime, const AsyncOperation& operation);

// Done once every one of them is done; they run together, as they were started before.
[[nodiscard]] Awaitable<> WhenAll(std::vector<Awaitable<>> awaitables);

} // namespace Ruvadi::Engine
