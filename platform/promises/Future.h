#pragma once
// The read side of a pooled platform operation. A reader registers handlers (chained), then disposes its future
// exactly once, usually in the same statement; the handlers still run when the result arrives:
//
//     future.OnSucceeded([](const Token& token) { Use(token); }).OnFailed([](const ExceptionPtr&) {}).Dispose();
//
// Future<T> carries a value, Future<> (untyped) none; CancellableFuture<T> adds RequestCancel. A handle: copies
// refer to the same use of the same pooled object. Main thread only.

#include "platform/promises/IFuture.h"
#include "platform/promises/Internal/PromiseCore.h"

#include <memory>
#include <type_traits>
#include <utility>

namespace Corvane::Platform::Promises
{

template <typename T, bool Cancellable> class BasicPromise;

template <typename T, bool Cancellable> class BasicFuture
{
public:
    using Core = Internal::FutureCore<T, Cancellable>;
    using SuccessFn = typename Core::SuccessFn;
    using View = std::conditional_t<Cancellable, ICancellableFuture, IFuture>;

    // A handle that refers to no operation: every call is reported and ignored.
    BasicFuture() : m_core(Core::Detached()) {}
    BasicFuture(typename Core::Ptr core, Internal::Generation gen) : m_core(std::move(core)), m_generation(gen) {}

    [[nodiscard]] bool IsValid() const { return m_core != Core::Detached(); }
    [[nodiscard]] PromiseStatus Status() const { return m_core->Status(m_generation); }
    [[nodiscard]] bool IsCompleted() const { return m_core->IsCompleted(m_generation); }
    [[nodiscard]] ExceptionPtr FailedException() const { return m_core->FailedException(m_generation); }
    [[nodiscard]] T SucceededValue() const requires(!std::is_void_v<T>) { return m_core->SucceededValue(m_generation); }

    BasicFuture& OnSucceeded(SuccessFn handler)
    {
        m_core->OnSucceeded(m_generation, std::move(handler));
        return *this;
    }
    BasicFuture& OnFailed(std::function<void(const ExceptionPtr&)> handler)
    {
        m_core->OnFailed(m_generation, std::move(handler));
        return *this;
    }
    BasicFuture& OnCompleted(std::function<void()> handler)
    {
        m_core->OnCompleted(m_generation, std::move(handler));
        return *this;
    }
    [[nodiscard]] BasicFuture Clone() const
    {
        auto [core, gen] = m_core->Clone(m_generation);
        return BasicFuture(std::move(core), gen);
    }
    void Dispose() { m_core->Dispose(m_generation); }
    void DisposeAndUnsubscribe() { m_core->DisposeAndUnsubscribe(m_generation); }
    void RequestCancel() requires Cancellable { m_core->RequestCancel(m_generation); }

    // The untyped view of this same future.
    [[nodiscard]] View AsIFuture() const { return View(m_core, m_generation); }
    operator View() const { return AsIFuture(); }

    friend bool operator==(const BasicFuture& a, const BasicFuture& b)
    {
        return a.m_core == b.m_core && a.m_generation == b.m_generation;
    }

    // The pooled object itself, for tests of reuse.
    [[nodiscard]] const void* Identity() const { return m_core.get(); }

private:
    typename Core::Ptr m_core;
    Internal::Generation m_generation = 0;
};

template <typename T = void> using Future = BasicFuture<T, false>;
template <typename T = void> using CancellableFuture = BasicFuture<T, true>;

} // namespace Corvane::Platform::Promises
