#pragma once
// The write side of a pooled platform operation. The producer creates it with its first future, hands the futures
// out, completes it exactly once and drops it: the object goes back to its pool at once and may serve the next
// operation. A completion through a handle of an earlier use is reported and ignored.
//
//     Future<Token> future;
//     auto promise = Promise<Token>::Create(future);
//     ...
//     promise.CompleteSucceeded(token);
//
// Promise<T>, Promise<> (untyped) and CancellablePromise<T>/<>. Main thread only.

#include "platform/promises/Future.h"
#include "platform/promises/IPromise.h"
#include "platform/promises/Internal/PromiseCore.h"

#include <functional>
#include <type_traits>
#include <utility>

namespace Corvane::Platform::Promises
{

template <typename T, bool Cancellable> class BasicPromise
{
public:
    using Core = Internal::PromiseCore<T, Cancellable>;
    using FutureType = BasicFuture<T, Cancellable>;
    using View = std::conditional_t<Cancellable, ICancellablePromise, IPromise>;

    // A handle that refers to no operation: every call is reported and ignored.
    BasicPromise() : m_core(Core::Detached()) {}

    // A ready promise (from the pool, oldest first, or new) with its first future.
    [[nodiscard]] static BasicPromise Create(FutureType& future)
    {
        auto core = Core::Create();
        BasicPromise promise(core, core->CurrentGeneration());
        future = promise.CreateFuture();
        return promise;
    }

    // A further future, completed together with the others. Throws InvalidOperationException after completion.
    [[nodiscard]] FutureType CreateFuture()
    {
        auto [core, gen] = m_core->CreateFuture(m_generation);
        return FutureType(std::move(core), gen);
    }

    void CompleteSucceeded(typename Core::Value value) requires(!std::is_void_v<T>)
    {
        m_core->CompleteSucceeded(m_generation, std::move(value));
    }
    void CompleteSucceeded() requires std::is_void_v<T> { m_core->CompleteSucceeded(m_generation, {}); }
    void CompleteFailed(ExceptionPtr exception) { m_core->CompleteFailed(m_generation, std::move(exception)); }

    void CompleteCancelled() requires Cancellable { m_core->CompleteCancelled(m_generation); }
    void OnCancelRequested(std::function<void()> handler) requires Cancellable
    {
        m_core->OnCancelRequested(m_generation, std::move(handler));
    }
    [[nodiscard]] bool IsCancelRequested() const requires Cancellable
    {
        return m_core->IsCancelRequested(m_generation);
    }

    [[nodiscard]] View AsIPromise() const { return View(m_core, m_generation); }
    operator View() const { return AsIPromise(); }

    [[nodiscard]] const void* Identity() const { return m_core.get(); }

private:
    BasicPromise(typename Core::Ptr core, Internal::Generation gen) : m_core(std::move(core)), m_generation(gen) {}

    typename Core::Ptr m_core;
    Internal::Generation m_generation = 0;
};

template <typename T = void> using Promise = BasicPromise<T, false>;
template <typename T = void> using CancellablePromise = BasicPromise<T, true>;

} // namespace Corvane::Platform::Promises
