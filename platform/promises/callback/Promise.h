/*
 * Keeps handler lists together with the outcome that late handlers need. Registering rejects an
 * empty handler, checks the thread, runs the handler at once if its outcome is already there, and
 * then stores it. Complete and Error first note whether the promise had ended, then set their flag
 * and value, and only then run the lists: When, Then, Finally on success, Error, Finally on
 * failure. RunList hands a failure back as a value and Remember wraps it, so that in most steps
 * the remaining lists still run before the caller sees the exception.
 */
#pragma once
// The callback promises of the older platform library: one shared object that the producer completes (Complete)
// or fails with a text (Error), and on which consumers register Then, Error, When and Finally callbacks; a
// callback registered after the matching outcome runs at once. Promise<> carries nothing, Promise<T> a value that
// also selects When callbacks, Promise<T, U> a selector T and a payload U. Not guarded against repetition: a
// second Complete runs the success callbacks again (never the finally ones). A handler failure is thrown to the
// caller of Complete or Error, wrapped with the step it happened in. Meant for the creating thread; another thread
// is only reported through ThreadChecker.
//
//     auto promise = std::make_shared<Promise<std::string>>();
//     promise->Then([](const std::string& token) { Use(token); }).Error([](const std::string& e) { Show(e); });
//     promise->Complete(token);

#include "platform/promises/callback/ICompletable.h"
#include "platform/promises/callback/PromiseErrors.h"
#include "platform/promises/callback/ThreadChecker.h"

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Corvane::Platform::Promises::Callback
{

namespace Detail
{

// Runs a handler list in order; the first throw skips the rest of that list and is handed back.
template <typename F, typename... Args> std::exception_ptr RunList(const std::vector<F>& list, const Args&... args)
{
    // A handler registered during the run for the same outcome is called by its own registration,
    // as the flag is already set; the copy keeps it from running again in this pass. Copying
    // inside the try block means that a throwing copy is handed back too.
    try
    {
        // A copy: a callback may register further callbacks on the same list.
        const auto copy = list;
        for (const auto& callback : copy)
            callback(args...);
    }
    catch (...)
    {
        return std::current_exception();
    }
    return nullptr;
}

// A null failure changes nothing, but a later failure replaces an earlier one: if a Then and a
// Finally handler both throw, the caller sees the Finally step.
inline void Remember(std::exception_ptr& remembered, std::string_view message, std::exception_ptr failure)
{
    if (failure)
        remembered = std::make_exception_ptr(HandlerException(std::string(message), std::move(failure)));
}

// Rejects an empty std::function before anything is run or stored; calling it later would throw
// std::bad_function_call.
template <typename F> void Require(const F& callback, const char* paramName)
{
    if (!callback)
        throw ArgumentNullException(paramName);
}

// The state shared by the three promise forms: thread token, error and finally handlers, the two flags.
class PromiseState
{
public:
    // Both flags can be true, because Complete is accepted after Error and Error after Complete.
    [[nodiscard]] bool IsCompleted() const { return m_completeCalled || m_errorCalled; }

protected:
    // Taken at construction, which makes the constructing thread the expected one.
    ThreadCheckerToken m_threadCheckerToken = ThreadChecker::CurrentThreadToken();
    std::vector<std::function<void(const std::string&)>> m_errorFuncs;
    std::vector<std::function<void()>> m_finallyFuncs;
    bool m_completeCalled = false;
    bool m_errorCalled = false;
    std::string m_errorValue;

    void CheckThread() const { ThreadChecker::CheckThread(m_threadCheckerToken); }

    void AddError(std::function<void(const std::string&)> onError)
    {
        Require(onError, "onError");
        CheckThread();
        // The handler runs before it is moved into the list, since a moved-from function can't be
        // relied on to be callable. If it throws, the exception reaches the registering caller
        // unwrapped and the handler is not stored.
        if (m_errorCalled)
            onError(m_errorValue);
        m_errorFuncs.push_back(std::move(onError));
    }
    void AddFinally(std::function<void()> onFinally)
    {
        Require(onFinally, "onFinally");
        CheckThread();
        if (IsCompleted())
            onFinally();
        m_finallyFuncs.push_back(std::move(onFinally));
    }

    // Error(message), with the messages of the concrete form; finallyWrapped false lets a finally failure leave
    // at once, unwrapped (the typed form's historical behaviour).
    void RunError(const std::string& message, std::string_view errorStep, std::string_view finallyStep,
                  bool finallyWrapped)
    {
        CheckThread();
        // Read before the flag is set; afterwards IsCompleted would be true on the first call too,
        // and the Finally handlers would be skipped.
        const bool wasCompleted = IsCompleted();
        m_errorCalled = true;
        m_errorValue = message;
        std::exception_ptr remembered;
        Remember(remembered, errorStep, RunList(m_errorFuncs, message));
        if (!wasCompleted)
        {
            // Say an Error handler throws A and a Finally handler throws B. With finallyWrapped
            // false the caller gets B as it was thrown, with true B wrapped with finallyStep; A is
            // lost either way. If only A is thrown, it arrives wrapped with errorStep.
            if (auto failure = RunList(m_finallyFuncs); failure && !finallyWrapped)
                std::rethrow_exception(failure);
            else
                Remember(remembered, finallyStep, failure);
        }
        if (remembered)
            std::rethrow_exception(remembered);
    }
};

} // namespace Detail

template <typename... Ts> class IPromise;

template <> class IPromise<> : public ICompletable
{
public:
    virtual IPromise& Then(std::function<void()> onComplete) = 0;
    virtual IPromise& Error(std::function<void(const std::string&)> onError) = 0;
    virtual IPromise& Finally(std::function<void()> onFinally) = 0;
};

template <typename T> class IPromise<T> : public ICompletable
{
public:
    virtual IPromise& When(T paramEquals, std::function<void()> onComplete) = 0;
    virtual IPromise& Then(std::function<void()> onComplete) = 0;
    // Chosen for a callable that takes the value; one without parameters goes to the overload
    // above, so both kinds of lambda can be passed directly.
    virtual IPromise& Then(std::function<void(const T&)> onComplete) = 0;
    virtual IPromise& Error(std::function<void(const std::string&)> onError) = 0;
    virtual IPromise& Finally(std::function<void()> onFinally) = 0;
};

// Not an ICompletable, unlike the other two forms, so it cannot be added to a MultipleCompletable.
template <typename T, typename U> class IPromise<T, U>
{
public:
    virtual ~IPromise() = default;
    virtual IPromise& When(T paramEquals, std::function<void(const U&)> onComplete) = 0;
    virtual IPromise& Then(std::function<void(const U&)> onComplete) = 0;
    virtual IPromise& Error(std::function<void(const std::string&)> onError) = 0;
    virtual IPromise& Finally(std::function<void()> onFinally) = 0;
    [[nodiscard]] virtual bool Completed() const = 0;
};

template <typename... Ts> class Promise;

template <> class Promise<> final : public IPromise<>, private Detail::PromiseState
{
public:
    Promise& Then(std::function<void()> onComplete) override
    {
        Detail::Require(onComplete, "onComplete");
        CheckThread();
        if (m_completeCalled)
            onComplete();
        m_thenFuncs.push_back(std::move(onComplete));
        return *this;
    }
    Promise& Error(std::function<void(const std::string&)> onError) override
    {
        AddError(std::move(onError));
        return *this;
    }
    Promise& Finally(std::function<void()> onFinally) override
    {
        AddFinally(std::move(onFinally));
        return *this;
    }
    [[nodiscard]] bool Completed() const override
    {
        CheckThread();
        return IsCompleted();
    }

    // Also accepted after Error: the Then handlers run, the Finally handlers do not.
    void Complete()
    {
        CheckThread();
        const bool wasCompleted = IsCompleted();
        // Set before the handlers run, so a handler that registers another or asks Completed finds
        // the promise done. MultiplePromise relies on this when it counts its children from inside
        // their callbacks.
        m_completeCalled = true;
        std::exception_ptr remembered;
        Detail::Remember(remembered, "Promise.Then threw an exception", Detail::RunList(m_thenFuncs));
        if (!wasCompleted)
            Detail::Remember(remembered, "Promise.Finally threw an exception", Detail::RunList(m_finallyFuncs));
        if (remembered)
            std::rethrow_exception(remembered);
    }
    // Shares its name with the registration above and is told apart by the argument: a text fails
    // the promise, a function is stored as a handler.
    void Error(const std::string& message)
    {
        RunError(message, "Promise.Error threw an exception", "Promise.Finally threw an exception", true);
    }

private:
    std::vector<std::function<void()>> m_thenFuncs;
};

// T needs a default value, copying and comparison with ==.
template <typename T> class Promise<T> final : public IPromise<T>, private Detail::PromiseState
{
public:
    Promise& When(T paramEquals, std::function<void()> onComplete) override
    {
        Detail::Require(onComplete, "onComplete");
        CheckThread();
        // The flag must be tested as well as the value, because m_completedValue starts as a
        // default T: on an open promise of int, When(0) would otherwise run at once. After
        // Complete(5), When(5) runs at once and When(6) is only stored.
        if (m_completeCalled && m_completedValue == paramEquals)
            onComplete();
        WhenList(paramEquals).push_back(std::move(onComplete));
        return *this;
    }
    Promise& Then(std::function<void()> onComplete) override
    {
        Detail::Require(onComplete, "onComplete");
        CheckThread();
        if (m_completeCalled)
            onComplete();
        m_thenFuncs.push_back(std::move(onComplete));
        return *this;
    }
    Promise& Then(std::function<void(const T&)> onComplete) override
    {
        Detail::Require(onComplete, "onComplete");
        CheckThread();
        if (m_completeCalled)
            onComplete(m_completedValue);
        m_thenPayloadFuncs.push_back(std::move(onComplete));
        return *this;
    }
    Promise& Error(std::function<void(const std::string&)> onError) override
    {
        AddError(std::move(onError));
        return *this;
    }
    Promise& Finally(std::function<void()> onFinally) override
    {
        AddFinally(std::move(onFinally));
        return *this;
    }
    [[nodiscard]] bool Completed() const override
    {
        CheckThread();
        return IsCompleted();
    }

    void Complete(T completionValue)
    {
        CheckThread();
        const bool wasCompleted = IsCompleted();
        m_completeCalled = true;
        m_completedValue = std::move(completionValue);
        // When callbacks are not wrapped: their failure leaves Complete at once.
        for (auto& [key, list] : m_whenFuncs)
            if (key == m_completedValue)
            {
                // Leaving here skips the Then, payload and Finally lists of this call, though the
                // promise already counts as completed.
                if (auto failure = Detail::RunList(list))
                    std::rethrow_exception(failure);
                // WhenList keeps keys unique, so one match is enough. Stopping also matters
                // because a handler may have added a key and so moved the entries this loop walks
                // over.
                break;
            }
        std::exception_ptr remembered;
        Detail::Remember(remembered, "Promise<T>.Then threw an exception", Detail::RunList(m_thenFuncs));
        // Handlers that take the value run after those that don't, whatever order they were
        // registered in.
        Detail::Remember(remembered, "Promise<T>.Then<T> threw an exception",
                         Detail::RunList(m_thenPayloadFuncs, m_completedValue));
        if (!wasCompleted)
            Detail::Remember(remembered, "Promise<T>.Finally threw an exception", Detail::RunList(m_finallyFuncs));
        if (remembered)
            std::rethrow_exception(remembered);
    }
    void Error(const std::string& message) { RunError(message, "Promise<T>.Error threw an exception", "", false); }

private:
    // Finds a key's list by linear search, which asks only == of T, and adds an empty list if
    // there is none: When(1), When(2), When(1) give two entries, the first with two handlers.
    // Adding a key can invalidate the returned reference, so callers use it at once.
    std::vector<std::function<void()>>& WhenList(const T& key)
    {
        for (auto& [existing, list] : m_whenFuncs)
            if (existing == key)
                return list;
        return m_whenFuncs.emplace_back(key, std::vector<std::function<void()>>()).second;
    }

    std::vector<std::pair<T, std::vector<std::function<void()>>>> m_whenFuncs;
    std::vector<std::function<void()>> m_thenFuncs;
    std::vector<std::function<void(const T&)>> m_thenPayloadFuncs;
    T m_completedValue{};
};

template <typename T, typename U> class Promise<T, U> final : public IPromise<T, U>, private Detail::PromiseState
{
public:
    Promise& When(T paramEquals, std::function<void(const U&)> onComplete) override
    {
        Detail::Require(onComplete, "onComplete");
        CheckThread();
        // The selector only picks the handler; what the handler receives is the payload.
        if (m_completeCalled && m_completedValue == paramEquals)
            onComplete(m_returnedValue);
        WhenList(paramEquals).push_back(std::move(onComplete));
        return *this;
    }
    Promise& Then(std::function<void(const U&)> onComplete) override
    {
        Detail::Require(onComplete, "onComplete");
        CheckThread();
        if (m_completeCalled)
            onComplete(m_returnedValue);
        m_thenFuncs.push_back(std::move(onComplete));
        return *this;
    }
    Promise& Error(std::function<void(const std::string&)> onError) override
    {
        AddError(std::move(onError));
        return *this;
    }
    Promise& Finally(std::function<void()> onFinally) override
    {
        AddFinally(std::move(onFinally));
        return *this;
    }
    [[nodiscard]] bool Completed() const override
    {
        CheckThread();
        return IsCompleted();
    }

    void Complete(T completionValue, U returnValue)
    {
        CheckThread();
        const bool wasCompleted = IsCompleted();
        m_completeCalled = true;
        // Both values are in place before any handler runs, so one registered from inside another
        // handler can be called at once with the new payload.
        m_completedValue = std::move(completionValue);
        m_returnedValue = std::move(returnValue);
        std::exception_ptr remembered;
        for (auto& [key, list] : m_whenFuncs)
            if (key == m_completedValue)
            {
                // Remembered instead of rethrown here, unlike in the single-value form, so the
                // Then and Finally lists still run after a throwing When handler.
                Detail::Remember(remembered, "Promise<T, U>.When threw an exception",
                                 Detail::RunList(list, m_returnedValue));
                break;
            }
        Detail::Remember(remembered, "Promise<T, U>.Then threw an exception",
                         Detail::RunList(m_thenFuncs, m_returnedValue));
        if (!wasCompleted)
            Detail::Remember(remembered, "Promise<T, U>.Finally threw an exception", Detail::RunList(m_finallyFuncs));
        if (remembered)
            std::rethrow_exception(remembered);
    }
    void Error(const std::string& message)
    {
        RunError(message, "Promise<T, U>.Error threw an exception", "Promise<T, U>.Finally threw an exception", true);
    }

private:
    std::vector<std::function<void(const U&)>>& WhenList(const T& key)
    {
        for (auto& [existing, list] : m_whenFuncs)
            if (existing == key)
                return list;
        return m_whenFuncs.emplace_back(key, std::vector<std::function<void(const U&)>>()).second;
    }

    std::vector<std::pair<T, std::vector<std::function<void(const U&)>>>> m_whenFuncs;
    std::vector<std::function<void(const U&)>> m_thenFuncs;
    T m_completedValue{};
    // Holds a default U until Complete; it is handed to handlers only once m_completeCalled is
    // set.
    U m_returnedValue{};
};

} // namespace Corvane::Platform::Promises::Callback
