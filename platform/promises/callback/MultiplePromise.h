/*
 * Turns the outcomes of several promises into one. AddPromise hooks a success and an error
 * callback onto each child; these lead to HandleThen and HandleError, which recount the pending
 * children, refresh two flags and run the group's own handler lists. One flag asks only that
 * nothing is pending, the other also that no error text was collected. Handlers registered late
 * are served from the same flags and texts.
 */
#pragma once
// A promise that waits for a group of child promises: its Then callbacks run when every child succeeded, its
// Error callbacks once per child error text, its Finally callbacks when no child is pending. Each time a child
// reports while the flags hold, the matching lists run again. A group without children never completes.
// MultiplePromise<> watches IPromise<> children and checks the thread; MultiplePromise<T> watches IPromise<T>
// children and never checks. Create it with std::make_shared: children hold it weakly.
//
//     auto all = std::make_shared<MultiplePromise<>>();
//     all->AddPromise(first).AddPromise(second).Then([] { Ready(); });

#include "platform/promises/callback/Promise.h"

#include <memory>
#include <string>
#include <vector>

namespace Corvane::Platform::Promises::Callback
{

class MultiplePromiseBase
{
public:
    // Calls every callback, also after one has thrown; throws the first failure wrapped with the message.
    template <typename F, typename... Args>
    static void InvokeDelegates(const std::vector<F>* list, const std::string& exceptionMessage, const Args&... args)
    {
        if (list == nullptr)
            return;
        std::exception_ptr first;
        // Copied because a callback may register another one on this list, which could move the
        // elements being iterated.
        const auto copy = *list;
        for (const auto& callback : copy)
        {
            try
            {
                callback(args...);
            }
            catch (...)
            {
                // Later failures are dropped, but their callbacks have still been called.
                if (!first)
                    first = std::make_exception_ptr(HandlerException(exceptionMessage, std::current_exception()));
            }
        }
        if (first)
            std::rethrow_exception(first);
    }
};

namespace Detail
{

// Child is the promise interface being watched. The group owns its children while they refer back
// weakly, so the two do not keep each other alive.
template <typename Child, bool ChecksThread>
class MultiplePromiseImpl : public IPromise<>,
                            public std::enable_shared_from_this<MultiplePromiseImpl<Child, ChecksThread>>
{
public:
    MultiplePromiseImpl& AddPromise(std::shared_ptr<Child> child)
    {
        if (!child)
            throw ArgumentNullException("promise", "MultiplePromise.AddPromise() ... promise argument is NULL");
        // The child is listed and the flags are cleared before any callback is hooked on: a child
        // that has already ended reports from inside Then or Error below, and the recount must
        // find it in m_promises. If the only child has already succeeded, the group is complete
        // when AddPromise returns.
        m_promises.push_back(child);
        m_allPromisesComplete = false;
        m_allPromisesErroredOrCompleted = false;
        // Empty when no shared_ptr owns the group; lock then fails and the children's reports are
        // dropped.
        std::weak_ptr<MultiplePromiseImpl> self = this->weak_from_this();
        if constexpr (std::is_same_v<Child, IPromise<>>)
            child->Then(
                [self]
                {
                    if (auto owner = self.lock())
                        owner->HandleThen();
                });
        else
            child->Then(std::function<void(const typename ChildValue<Child>::Type&)>(
                [self](const typename ChildValue<Child>::Type&)
                {
                    if (auto owner = self.lock())
                        owner->HandleThen();
                }));
        child->Error(
            [self](const std::string& message)
            {
                if (auto owner = self.lock())
                    owner->HandleError(message);
            });
        return *this;
    }

    MultiplePromiseImpl& Then(std::function<void()> onAllComplete) override
    {
        if (!onAllComplete)
            throw ArgumentNullException("onAllComplete",
                                        "MultiplePromise.Then() ... provided onAllComplete handler is NULL");
        CheckThread();
        if (m_allPromisesComplete)
            CallAtOnce("MultiplePromise.Then() ... encountered exception: ", [&] { onAllComplete(); });
        // Stored even after an immediate call, since a later child report can run the list again.
        // A handler that threw above is not stored.
        m_thenFuncs.push_back(std::move(onAllComplete));
        return *this;
    }
    MultiplePromiseImpl& Error(std::function<void(const std::string&)> onError) override
    {
        if (!onError)
            throw ArgumentNullException("onError", "MultiplePromise.Error() ... provided onError handler is NULL");
        CheckThread();
        // Replays the texts collected so far, even while children are pending: after two failures
        // the new handler runs twice and is then stored. A throw ends the replay.
        CallAtOnce("MultiplePromise.Error() ... encountered exception: ",
                   [&]
                   {
                       for (const auto& error : m_accumulatedErrors)
                           onError(error);
                   });
        m_errorFuncs.push_back(std::move(onError));
        return *this;
    }
    MultiplePromiseImpl& Finally(std::function<void()> onAllFinally) override
    {
        if (!onAllFinally)
            throw ArgumentNullException("onAllFinally",
                                        "MultiplePromise.Finally() ... provided onAllFinally handler is NULL");
        CheckThread();
        if (m_allPromisesErroredOrCompleted)
            CallAtOnce("MultiplePromise.Finally() ... encountered exception: ", [&] { onAllFinally(); });
        m_finallyFuncs.push_back(std::move(onAllFinally));
        return *this;
    }

    // True only for full success; with a failed child it stays false although PendingPromises may
    // be 0.
    [[nodiscard]] bool Completed() const override { return m_allPromisesComplete; }
    [[nodiscard]] int TotalPromises() const { return static_cast<int>(m_promises.size()); }
    [[nodiscard]] int PendingPromises() const
    {
        CheckThread();
        return CountPending();
    }

    MultiplePromiseImpl& Reset()
    {
        CheckThread();
        m_allPromisesComplete = false;
        m_allPromisesErroredOrCompleted = false;
        m_promises.clear();
        m_accumulatedErrors.clear();
        m_thenFuncs.clear();
        m_errorFuncs.clear();
        m_finallyFuncs.clear();
        return *this;
    }

private:
    template <typename C> struct ChildValue;
    // Extracts the payload type of a single-value child, which AddPromise needs to spell out its
    // callback's signature.
    template <typename V> struct ChildValue<IPromise<V>>
    {
        using Type = V;
    };

    void CheckThread() const
    {
        if constexpr (ChecksThread)
            ThreadChecker::CheckThread(m_threadCheckerToken);
    }

    template <typename Call> static void CallAtOnce(const char* message, Call&& call)
    {
        try
        {
            call();
        }
        catch (...)
        {
            throw HandlerException(message, std::current_exception());
        }
    }

    [[nodiscard]] int CountPending() const
    {
        int pending = 0;
        for (const auto& child : m_promises)
            if (!child->Completed())
                ++pending;
        return pending;
    }

    // Recounts the children instead of keeping a running number, so a child that reports twice
    // does not skew the result. With two children succeeded and one failed, pending is 0 and one
    // text is stored: m_allPromisesErroredOrCompleted becomes true, m_allPromisesComplete false.
    // Texts stay until Reset, so children added after a failure cannot make the group successful.
    void UpdateGlobalCompleteFlags()
    {
        const int pending = CountPending();
        m_allPromisesErroredOrCompleted = pending == 0;
        m_allPromisesComplete = pending == 0 && m_accumulatedErrors.empty();
    }

    // Runs inside the child's own callback pass, when the child already counts as completed. A
    // failing Then handler does not stop the Finally handlers; the earlier failure is rethrown
    // into the child, or out of AddPromise if the child had ended before it was added.
    void HandleThen()
    {
        CheckThread();
        UpdateGlobalCompleteFlags();
        std::exception_ptr first;
        if (m_allPromisesComplete)
            first = Capture(
                [&]
                {
                    MultiplePromiseBase::InvokeDelegates(
                        &m_thenFuncs, "MultiplePromise.HandleThen() ... encountered exception calling then(): ");
                });
        if (m_allPromisesErroredOrCompleted)
        {
            auto failure = Capture(
                [&]
                {
                    MultiplePromiseBase::InvokeDelegates(
                        &m_finallyFuncs, "MultiplePromise.HandleThen() ... encountered exception calling finally(): ");
                });
            if (!first)
                first = failure;
        }
        if (first)
            std::rethrow_exception(first);
    }

    void HandleError(const std::string& errorMessage)
    {
        CheckThread();
        // Stored before the flags are refreshed; otherwise a failing last child could make the
        // group look fully successful.
        m_accumulatedErrors.push_back(errorMessage);
        UpdateGlobalCompleteFlags();
        // Error handlers run at each failure with this text alone, even while other children are
        // pending; the Finally handlers wait until none is.
        std::exception_ptr first = Capture(
            [&]
            {
                MultiplePromiseBase::InvokeDelegates(
                    &m_errorFuncs,
                    "MultiplePromise.HandleError() ... encountered exception calling error(): ", errorMessage);
            });
        if (m_allPromisesErroredOrCompleted)
        {
            auto failure = Capture(
                [&]
                {
                    MultiplePromiseBase::InvokeDelegates(
                        &m_finallyFuncs, "MultiplePromise.HandleError() ... encountered exception calling finally(): ");
                });
            if (!first)
                first = failure;
        }
        if (first)
            std::rethrow_exception(first);
    }

    // Turns a throw into a value, so the next list can run before the failure leaves.
    template <typename Call> static std::exception_ptr Capture(Call&& call)
    {
        try
        {
            call();
        }
        catch (...)
        {
            return std::current_exception();
        }
        return nullptr;
    }

    ThreadCheckerToken m_threadCheckerToken = ThreadChecker::CurrentThreadToken();
    std::vector<std::function<void()>> m_thenFuncs;
    std::vector<std::function<void(const std::string&)>> m_errorFuncs;
    std::vector<std::function<void()>> m_finallyFuncs;
    std::vector<std::shared_ptr<Child>> m_promises;
    std::vector<std::string> m_accumulatedErrors;
    bool m_allPromisesComplete = false;
    bool m_allPromisesErroredOrCompleted = false;
};

} // namespace Detail

template <typename... Ts> class MultiplePromise;

template <> class MultiplePromise<> final : public Detail::MultiplePromiseImpl<IPromise<>, true>
{
};

template <typename T> class MultiplePromise<T> final : public Detail::MultiplePromiseImpl<IPromise<T>, false>
{
};

} // namespace Corvane::Platform::Promises::Callback
