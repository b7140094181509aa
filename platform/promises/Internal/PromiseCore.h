/*
 * Implements one operation as a promise core that feeds any number of future cores. Completing the
 * promise takes its futures in creation order; each stores the result, runs its handlers and then
 * its completion handlers. The promise returns to its pool when that loop ends, while a future
 * returns once it has both finished completing and been disposed, in whichever order. The promise
 * holds its futures strongly and they point back weakly until completion cuts the link. Futures
 * must be created before the promise is completed, and every call carries a generation that is
 * compared with the core's own.
 */
#pragma once
// The pooled objects behind the promise and future handles: one future core and one promise core per value type
// and kind (plain or cancellable). Handles carry the generation of the use they were handed out for; the core bumps
// its generation whenever it goes back to its pool, so a call through a handle of an earlier use is reported
// exactly as a call on a pooled object and changes nothing, even after the object serves another operation.
// Main thread only; nothing here locks.

#include "core/TypeName.h"
#include "platform/debugging/Assert.h"
#include "platform/promises/Exceptions.h"
#include "platform/promises/Internal/CommonUtil.h"
#include "platform/promises/Internal/HandlerQueue.h"
#include "platform/promises/PromisePoolUsageTracker.h"
#include "platform/promises/PromiseStatus.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace Corvane::Platform::Promises::Internal
{

using Generation = std::uint32_t;

// The untyped view of every future core, behind IFuture and ICancellableFuture.
class FutureCoreBase
{
public:
    virtual ~FutureCoreBase() = default;
    [[nodiscard]] Generation CurrentGeneration() const { return m_generation; }

    [[nodiscard]] virtual bool IsCompleted(Generation gen) const = 0;
    [[nodiscard]] virtual PromiseStatus Status(Generation gen) const = 0;
    [[nodiscard]] virtual ExceptionPtr FailedException(Generation gen) const = 0;
    virtual void Dispose(Generation gen) = 0;
    virtual void DisposeAndUnsubscribe(Generation gen) = 0;
    virtual void OnSucceededUntyped(Generation gen, std::function<void()> handler) = 0;
    virtual void OnFailed(Generation gen, std::function<void(const ExceptionPtr&)> handler) = 0;
    virtual void OnCompleted(Generation gen, std::function<void()> handler) = 0;
    // The clone with the generation it was handed out for.
    [[nodiscard]] virtual std::pair<std::shared_ptr<FutureCoreBase>, Generation> CloneUntyped(Generation gen) = 0;
    virtual void RequestCancel(Generation gen) = 0;

protected:
    // Raised by one in each Despawn. A handle made at generation 3 stops matching once the object
    // has gone back to the pool as generation 4.
    Generation m_generation = 0;
};

// The untyped view of every promise core, behind IPromise and ICancellablePromise.
class PromiseCoreBase
{
public:
    virtual ~PromiseCoreBase() = default;
    [[nodiscard]] Generation CurrentGeneration() const { return m_generation; }

    virtual void CompleteFailed(Generation gen, ExceptionPtr exception) = 0;
    [[nodiscard]] virtual std::pair<std::shared_ptr<FutureCoreBase>, Generation>
    CreateFutureUntyped(Generation gen) = 0;
    [[nodiscard]] virtual bool IsCancelRequested(Generation gen) const = 0;
    virtual void OnCancelRequested(Generation gen, std::function<void()> handler) = 0;
    virtual void CompleteCancelled(Generation gen) = 0;

protected:
    Generation m_generation = 0;
};

// Gives the core a storable type for the result and the handler signature to go with it. The void
// case stores a monostate, so the core can copy and reset its value without a special case.
template <typename T> struct ValueSlot
{
    using Type = T;
    using SuccessFn = std::function<void(const T&)>;
};
template <> struct ValueSlot<void>
{
    using Type = std::monostate;
    using SuccessFn = std::function<void()>;
};

// The names the library's messages use for each kind.
template <typename T, bool Cancellable> struct KindNames
{
    static constexpr std::string_view Promise =
        Cancellable ? (std::is_void_v<T> ? "CancellablePromise" : "CancellablePromise<T>")
                    : (std::is_void_v<T> ? "Promise" : "Promise<T>");
    static constexpr std::string_view SucceededValueEarly =
        Cancellable ? "Attempted to access SucceededValue before Future is completed.  Please check IsCompleted "
                      "before accessing"
                    : "Attempted to access SucceededValue before Promise is completed.  Please check IsCompleted "
                      "before accessing";
};

inline constexpr std::string_view kDisposedAccessMessage =
    "Attempted access to Future after it was already disposed of";
inline constexpr std::string_view kDisposedCloneMessage = "Attempted to clone Future after it was already disposed of";

template <typename T, bool Cancellable> class PromiseCore;

template <typename T, bool Cancellable>
class FutureCore final : public FutureCoreBase, public std::enable_shared_from_this<FutureCore<T, Cancellable>>
{
public:
    using Value = typename ValueSlot<T>::Type;
    using SuccessFn = typename ValueSlot<T>::SuccessFn;
    using FailFn = std::function<void(const ExceptionPtr&)>;
    using DoneFn = std::function<void()>;
    using Promise = PromiseCore<T, Cancellable>;
    using Ptr = std::shared_ptr<FutureCore>;

    struct Token
    {
    };
    explicit FutureCore(Token) {}

    // Allocation (from the pool, oldest first, or new), checked against the defaults and counted.
    static Ptr Alloc()
    {
        // Objects in the pool keep m_isDisposed set as the mark of lying there, which is checked
        // and cleared on the way out. The generation was already raised on the way in, so it is
        // not touched here.
        Ptr future;
        if (!s_pool.empty())
        {
            future = std::move(s_pool.front());
            s_pool.pop_front();
            Debugging::Assert::That(future->m_isDisposed);
            future->m_isDisposed = false;
        }
        else
        {
            future = std::make_shared<FutureCore>(Token{});
        }
        future->AssertHasDefaults();
        PromisePoolUsageTracker::FutureAllocated();
        return future;
    }

    static Ptr Create(const std::shared_ptr<Promise>& promise)
    {
        auto future = Alloc();
        // Only futures made here have a promise. The completed copies made by Clone call Alloc
        // directly and stay without one.
        future->m_promise = promise;
        return future;
    }

    [[nodiscard]] static std::size_t PoolSize() { return s_pool.size(); }

    // What a default handle refers to: an object never handed out, so every call through it is reported as a
    // call through a stale handle and changes nothing.
    [[nodiscard]] static const Ptr& Detached()
    {
        static const Ptr detached = []
        {
            auto future = std::make_shared<FutureCore>(Token{});
            // A default handle carries generation 0, so an object at generation 1 can't match it.
            // It is never pushed to the pool, so this stays so.
            future->m_generation = 1;
            future->m_isDisposed = true;
            return future;
        }();
        return detached;
    }

    // Reading state. A stale handle reads like a disposed future.
    [[nodiscard]] PromiseStatus Status(Generation gen) const override
    {
        // Refuses only a stale handle. Through a current handle that was disposed while pending,
        // the access is reported but the real status is still returned.
        if (!CheckReadable(gen))
            return PromiseStatus::InProgress;
        return m_status;
    }
    [[nodiscard]] bool IsCompleted(Generation gen) const override
    {
        if (!CheckReadable(gen))
            return false;
        return m_status != PromiseStatus::InProgress;
    }
    [[nodiscard]] ExceptionPtr FailedException(Generation gen) const override
    {
        if (!CheckReadable(gen))
            return nullptr;
        return m_completionException;
    }
    [[nodiscard]] Value SucceededValue(Generation gen) const
    {
        // IsCompleted does its own check of the handle, so a stale one is reported more than once
        // here before the default value is returned.
        Debugging::Assert::That(IsCompleted(gen), KindNames<T, Cancellable>::SucceededValueEarly);
        if (!CheckReadable(gen))
            return Value{};
        // A failed future gives a default value, so the caller has to look at Status to tell it
        // from a real result.
        return m_status == PromiseStatus::CompletedSucceeded ? m_completionValue : Value{};
    }

    // Queues the handler while in progress and otherwise settles it inside this call. The status
    // changes before queued handlers run, so with A and B queued and A registering C on a future
    // not yet disposed, the order is A, C, B.
    void OnSucceeded(Generation gen, SuccessFn handler)
    {
        if (!CheckLive(gen) || !Check(static_cast<bool>(handler)))
            return;
        switch (m_status)
        {
        // The success can no longer come, so the handler is dropped without a report.
        case PromiseStatus::CompletedFailed:
            return;
        case PromiseStatus::CompletedSucceeded:
            CallSuccess(handler);
            return;
        case PromiseStatus::InProgress:
            m_succeededFuncs.Push(std::move(handler));
            return;
        }
    }
    void OnSucceededUntyped(Generation gen, std::function<void()> handler) override
    {
        // An empty handler is passed on as an empty SuccessFn so that OnSucceeded reports it.
        // Wrapped in the lambda below it would look valid and throw only when called.
        if constexpr (std::is_void_v<T>)
            OnSucceeded(gen, std::move(handler));
        else if (!handler)
            OnSucceeded(gen, SuccessFn());
        else
            OnSucceeded(gen, [handler = std::move(handler)](const T&) { handler(); });
    }
    void OnFailed(Generation gen, FailFn handler) override
    {
        if (!CheckLive(gen) || !Check(static_cast<bool>(handler)))
            return;
        switch (m_status)
        {
        case PromiseStatus::CompletedSucceeded:
            return;
        case PromiseStatus::CompletedFailed:
            Debugging::Assert::IsNotNull(m_completionException);
            CommonUtil::InvokeHandler("failure", handler, m_completionException);
            return;
        case PromiseStatus::InProgress:
            m_failedFuncs.Push(std::move(handler));
            return;
        }
    }
    void OnCompleted(Generation gen, DoneFn handler) override
    {
        // Unlike the two methods above, an empty handler is ignored here without a report.
        if (!CheckLive(gen) || !handler)
            return;
        if (m_status != PromiseStatus::InProgress)
            CommonUtil::InvokeHandler("completion", handler);
        else
            m_completedFuncs.Push(std::move(handler));
    }

    // A further future of the same promise while in progress, otherwise a completed copy that never pools.
    [[nodiscard]] std::pair<Ptr, Generation> Clone(Generation gen);
    [[nodiscard]] std::pair<std::shared_ptr<FutureCoreBase>, Generation> CloneUntyped(Generation gen) override
    {
        return Clone(gen);
    }

    void Dispose(Generation gen) override { DisposeInternal(gen, false); }
    void DisposeAndUnsubscribe(Generation gen) override { DisposeInternal(gen, true); }

    void RequestCancel(Generation gen) override;

    // Completion by the promise (internal).
    void CompleteSucceeded(Value value)
    {
        if (!Check(m_status == PromiseStatus::InProgress))
            return;
        // Status and value are both set before any handler runs: a handler that registers another
        // one or reads the future must already find the result.
        m_status = PromiseStatus::CompletedSucceeded;
        m_completionValue = std::move(value);
        // With the link cut first, a Clone made from inside a handler takes the completed copy
        // path instead of asking the promise for a new future.
        UnlinkPromise();
        // The queue is tested again on each round because a handler may call
        // DisposeAndUnsubscribe, which clears the ones still waiting.
        while (!m_succeededFuncs.Empty())
        {
            auto handler = m_succeededFuncs.Pop();
            CallSuccess(handler);
        }
        CommonPostComplete();
    }
    void CompleteFailed(ExceptionPtr exception)
    {
        if (!Check(m_status == PromiseStatus::InProgress))
            return;
        m_status = PromiseStatus::CompletedFailed;
        m_completionException = std::move(exception);
        UnlinkPromise();
        // Logged whether or not a failure handler is registered, and once per future: a promise
        // with three futures gives three warnings.
        CommonUtil::LogPromiseException(m_completionException);
        while (!m_failedFuncs.Empty())
        {
            auto handler = m_failedFuncs.Pop();
            CommonUtil::InvokeHandler("failure", handler, m_completionException);
        }
        CommonPostComplete();
    }

private:
    // A handle of an earlier use sees the object as it lies in the pool: disposed.
    [[nodiscard]] bool IsStale(Generation gen) const { return gen != m_generation; }
    // Reports both stale and disposed handles but returns false only for stale ones, so readers
    // must not take true to mean the future is undisposed. CheckLive is the strict form, used when
    // registering handlers.
    [[nodiscard]] bool CheckReadable(Generation gen) const
    {
        const bool ok = !IsStale(gen) && !m_isDisposed;
        Debugging::Assert::That(ok, kDisposedAccessMessage);
        return !IsStale(gen);
    }
    [[nodiscard]] bool CheckLive(Generation gen) const { return Check(!IsStale(gen) && !m_isDisposed); }

    // The handler gets a reference to the value inside the pooled object, which Despawn resets, so
    // a handler that needs the value later has to copy it.
    void CallSuccess(SuccessFn& handler)
    {
        if constexpr (std::is_void_v<T>)
            CommonUtil::InvokeHandler("success", handler);
        else
            CommonUtil::InvokeHandler("success", handler, m_completionValue);
    }

    void UnlinkPromise()
    {
        Debugging::Assert::That(!m_promise.expired());
        m_promise.reset();
    }

    // Last stage of both outcomes. Completion handlers run after those for success or failure, and
    // the handlers of the outcome that did not happen are then dropped.
    void CommonPostComplete()
    {
        while (!m_completedFuncs.Empty())
        {
            auto handler = m_completedFuncs.Pop();
            CommonUtil::InvokeHandler("completion", handler);
        }
        m_failedFuncs.Clear();
        m_succeededFuncs.Clear();
        // Set only after the last handler, because Dispose despawns as soon as it sees this flag.
        // A handler that disposes its own future thus only marks it, and the object goes back to
        // the pool once, just below.
        m_completeFinished = true;
        if (m_isDisposed)
            Despawn();
    }

    // Marks the future as disposed, and returns it to the pool if completion has already finished.
    // If not, CommonPostComplete does so later, and without unsubscribe the queued handlers still
    // run then.
    void DisposeInternal(Generation gen, bool unsubscribe)
    {
        if (!Check(!IsStale(gen) && !m_isDisposed))
            return;
        m_isDisposed = true;
        if (unsubscribe)
        {
            m_completedFuncs.Clear();
            m_failedFuncs.Clear();
            m_succeededFuncs.Clear();
        }
        if (m_completeFinished)
            Despawn();
    }

    void AssertHasDefaults() const
    {
        Debugging::Assert::That(m_completedFuncs.Empty() && m_failedFuncs.Empty() && m_succeededFuncs.Empty() &&
                                m_status == PromiseStatus::InProgress && !m_completionException && !m_isDisposed &&
                                !m_completeFinished);
    }

    // Returns the object to its pool with default state, except that m_isDisposed stays true until
    // Alloc takes it out again.
    void Despawn()
    {
        Debugging::Assert::That(m_isDisposed && m_status != PromiseStatus::InProgress);
        PromisePoolUsageTracker::FutureReleased();
        Debugging::Assert::That(m_completedFuncs.Empty() && m_failedFuncs.Empty() && m_succeededFuncs.Empty() &&
                                m_completeFinished);
        m_status = PromiseStatus::InProgress;
        m_completeFinished = false;
        m_completionException.reset();
        // Releases whatever the result held, so an idle object does not keep it alive. This and
        // the member's initializer need a default-constructible value type.
        m_completionValue = Value{};
        // Must come before the object can be handed out again, otherwise old handles would act on
        // the next operation.
        ++m_generation;
        s_pool.push_back(this->shared_from_this());
    }

    HandlerQueue<DoneFn> m_completedFuncs;
    HandlerQueue<FailFn> m_failedFuncs;
    HandlerQueue<SuccessFn> m_succeededFuncs;
    ExceptionPtr m_completionException;
    Value m_completionValue{};
    bool m_isDisposed = false;
    // Not the same as a status other than InProgress: during the handlers the status is already
    // final but this is still false. In a copy made by Clone it stays false for good, which keeps
    // Dispose from pooling the copy.
    bool m_completeFinished = false;
    // Weak: a producer that drops its promise uncompleted must not be kept alive by the readers.
    std::weak_ptr<Promise> m_promise;
    PromiseStatus m_status = PromiseStatus::InProgress;

    // Static in a template, so each pair of value type and kind has a pool of its own. Entries
    // leave only through Alloc, so a pool can grow to the largest number of futures that were in
    // use at once.
    static inline std::deque<Ptr> s_pool;
};

template <typename T, bool Cancellable>
class PromiseCore final : public PromiseCoreBase, public std::enable_shared_from_this<PromiseCore<T, Cancellable>>
{
public:
    using Future = FutureCore<T, Cancellable>;
    using Value = typename Future::Value;
    using Ptr = std::shared_ptr<PromiseCore>;
    using Names = KindNames<T, Cancellable>;

    struct Token
    {
    };
    explicit PromiseCore(Token) {}

    // Takes the oldest pooled promise or makes a new one. Here m_hasCompleted plays the part that
    // m_isDisposed plays for futures: it stays set while the object is in the pool.
    static Ptr Create()
    {
        Ptr promise;
        if (!s_pool.empty())
        {
            promise = std::move(s_pool.front());
            s_pool.pop_front();
            Debugging::Assert::That(promise->m_hasCompleted);
            promise->m_hasCompleted = false;
        }
        else
        {
            promise = std::make_shared<PromiseCore>(Token{});
        }
        Debugging::Assert::That(promise->m_futures.Empty() && !promise->m_hasCompleted &&
                                !promise->m_isCancelRequested && promise->m_cancelRequestedFuncs.Empty());
        PromisePoolUsageTracker::PromiseAllocated();
        return promise;
    }

    [[nodiscard]] static std::size_t PoolSize() { return s_pool.size(); }

    // What a default handle refers to (see FutureCore::Detached).
    [[nodiscard]] static const Ptr& Detached()
    {
        static const Ptr detached = []
        {
            auto promise = std::make_shared<PromiseCore>(Token{});
            promise->m_generation = 1;
            promise->m_hasCompleted = true;
            return promise;
        }();
        return detached;
    }

    [[nodiscard]] std::pair<typename Future::Ptr, Generation> CreateFuture(Generation gen)
    {
        // A stale generation throws as well. The test leaves out m_completing, so a handler may
        // still create a future during completion; it joins the queue and is completed by the same
        // loop.
        if (gen != m_generation || m_hasCompleted)
            throw InvalidOperationException(
                Ruvadi::Core::Format("Called {0}.CreateFuture after completion. This is not allowed because it has "
                                     "already been returned to the pool.  Please create any futures before "
                                     "completing the promise.",
                                     Names::Promise));
        auto future = Future::Create(this->shared_from_this());
        m_futures.Push(future);
        // Read before the return line, where the braces evaluate left to right and future would
        // already have been moved from.
        const Generation futureGen = future->CurrentGeneration();
        return {std::move(future), futureGen};
    }
    [[nodiscard]] std::pair<std::shared_ptr<FutureCoreBase>, Generation> CreateFutureUntyped(Generation gen) override
    {
        return CreateFuture(gen);
    }

    void CompleteSucceeded(Generation gen, Value value)
    {
        if (!BeginComplete(gen))
            return;
        // The popped pointer lives until the call on it ends, so a future whose reader has dropped
        // its handle survives its own handlers. Each future receives its own copy of the value.
        while (!m_futures.Empty())
            m_futures.Pop()->CompleteSucceeded(value);
        EndComplete();
    }
    void CompleteFailed(Generation gen, ExceptionPtr exception) override
    {
        if (!BeginComplete(gen))
            return;
        while (!m_futures.Empty())
            m_futures.Pop()->CompleteFailed(exception);
        EndComplete();
    }

    [[nodiscard]] bool IsCancelRequested(Generation gen) const override
    {
        // False without a report for a stale handle, so a producer that polls after completion
        // sees no request.
        return gen == m_generation && m_isCancelRequested;
    }
    void OnCancelRequested(Generation gen, std::function<void()> handler) override
    {
        // Once completion has begun a cancel request no longer matters, so the handler is dropped
        // quietly.
        if (gen != m_generation || m_hasCompleted || m_completing)
            return;
        if (!Check(static_cast<bool>(handler)))
            return;
        if (m_isCancelRequested)
            CommonUtil::InvokeHandler("cancel request", handler);
        else
            m_cancelRequestedFuncs.Push(std::move(handler));
    }
    // A cancellation reaches readers as an ordinary failure: their OnFailed handlers run, and
    // IsCancellation tells it apart.
    void CompleteCancelled(Generation gen) override { CompleteFailed(gen, MakeException<PromiseCancelledException>()); }

    // From a future of this promise that is still in progress, so the generation is the current one.
    void RequestCancel()
    {
        // Only the first request counts. Several futures of one promise may each ask, but a queued
        // handler runs once.
        if (m_isCancelRequested)
        {
            Debugging::Assert::That(m_cancelRequestedFuncs.Empty());
            return;
        }
        // Set before the handlers run, so one that is registered from inside another is called at
        // once instead of being queued.
        m_isCancelRequested = true;
        while (!m_cancelRequestedFuncs.Empty())
        {
            auto handler = m_cancelRequestedFuncs.Pop();
            CommonUtil::InvokeHandler("cancel request", handler);
        }
    }

private:
    // A completion through a handle of an earlier use, a second completion, and one started from a handler of
    // the completion in progress are all the same usage error: reported and ignored.
    bool BeginComplete(Generation gen)
    {
        const bool ok = gen == m_generation && !m_hasCompleted && !m_completing;
        if (!Check(ok,
                   "Called {0}.Complete multiple times. This is very dangerous because the "
                   "promise has already been returned to the pool!",
                   Names::Promise))
            return false;
        // A completion that no future is there to receive is reported, but still goes through and
        // returns the promise to its pool.
        Debugging::Assert::That(!m_futures.Empty());
        // Blocks a second completion started by a handler, which m_hasCompleted can't do because
        // it is set only in EndComplete.
        m_completing = true;
        return true;
    }

    void EndComplete()
    {
        m_completing = false;
        m_hasCompleted = true;
        Despawn();
    }

    void Despawn()
    {
        Debugging::Assert::That(m_hasCompleted);
        PromisePoolUsageTracker::PromiseReleased();
        Debugging::Assert::That(m_futures.Empty());
        // Cancel handlers that were never asked for are dropped here, so they can't fire for the
        // next operation.
        m_cancelRequestedFuncs.Clear();
        m_isCancelRequested = false;
        ++m_generation;
        s_pool.push_back(this->shared_from_this());
    }

    // Strong references: a pending future stays alive here even if its reader disposed it and let
    // go of the handle, which is what lets its handlers still run.
    HandlerQueue<typename Future::Ptr> m_futures;
    HandlerQueue<std::function<void()>> m_cancelRequestedFuncs;
    bool m_hasCompleted = false;
    bool m_isCancelRequested = false;
    bool m_completing = false;

    static inline std::deque<Ptr> s_pool;
};

template <typename T, bool Cancellable>
std::pair<typename FutureCore<T, Cancellable>::Ptr, Generation> FutureCore<T, Cancellable>::Clone(Generation gen)
{
    Debugging::Assert::That(!IsStale(gen) && !m_isDisposed, kDisposedCloneMessage);
    if (!IsStale(gen))
    {
        // The lock succeeds only while the future is pending and its promise exists. A linked
        // promise has not gone back to the pool, so its current generation is the right one to
        // pass.
        if (auto promise = m_promise.lock())
        {
            Debugging::Assert::That(m_status == PromiseStatus::InProgress);
            return promise->CreateFuture(promise->CurrentGeneration());
        }
    }
    // Completed (or seen through a stale handle): a copy that never passes through completion.
    const bool stale = IsStale(gen);
    Debugging::Assert::That(stale || m_status != PromiseStatus::InProgress);
    // The copy takes over the final status, so handlers registered on it run at once. From a stale
    // handle nothing is copied and the new future stays in progress with no promise to complete
    // it.
    auto copy = Alloc();
    if (!stale)
    {
        copy->m_status = m_status;
        copy->m_completionException = m_completionException;
        copy->m_completionValue = m_completionValue;
    }
    const Generation copyGen = copy->CurrentGeneration();
    return {std::move(copy), copyGen};
}

template <typename T, bool Cancellable> void FutureCore<T, Cancellable>::RequestCancel(Generation gen)
{
    if constexpr (Cancellable)
    {
        // IsCompleted reports a stale handle but returns false for it, so staleness needs its own
        // test. A request after completion is simply ignored.
        if (IsCompleted(gen) || IsStale(gen))
            return;
        // The request goes to the promise that all its futures share, so one reader asks on behalf
        // of every other. The locked pointer also keeps the promise alive while its cancel
        // handlers run.
        if (auto promise = m_promise.lock())
            promise->RequestCancel();
    }
    else
    {
        (void)gen;
    }
}

} // namespace Corvane::Platform::Promises::Internal
