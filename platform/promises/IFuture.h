#pragma once
// The untyped view of any pooled future, so futures of different value types can be kept and joined together
// (PromiseUtil::WhenAll). A handle: copies refer to the same future. Main thread only.

#include "platform/promises/Internal/PromiseCore.h"

#include <functional>
#include <memory>
#include <utility>

namespace Corvane::Platform::Promises
{

class IFuture
{
public:
    // A handle that refers to no operation: every call is reported and ignored.
    IFuture() : m_core(Internal::FutureCore<void, false>::Detached()) {}
    IFuture(std::shared_ptr<Internal::FutureCoreBase> core, Internal::Generation gen)
        : m_core(std::move(core)), m_generation(gen)
    {
    }

    [[nodiscard]] bool IsValid() const { return m_core != Internal::FutureCore<void, false>::Detached(); }
    [[nodiscard]] bool IsCompleted() const { return Core().IsCompleted(m_generation); }
    [[nodiscard]] PromiseStatus Status() const { return Core().Status(m_generation); }
    [[nodiscard]] ExceptionPtr FailedException() const { return Core().FailedException(m_generation); }
    void Dispose() { Core().Dispose(m_generation); }
    void DisposeAndUnsubscribe() { Core().DisposeAndUnsubscribe(m_generation); }
    IFuture& OnSucceeded(std::function<void()> handler)
    {
        Core().OnSucceededUntyped(m_generation, std::move(handler));
        return *this;
    }
    IFuture& OnFailed(std::function<void(const ExceptionPtr&)> handler)
    {
        Core().OnFailed(m_generation, std::move(handler));
        return *this;
    }
    IFuture& OnCompleted(std::function<void()> handler)
    {
        Core().OnCompleted(m_generation, std::move(handler));
        return *this;
    }
    [[nodiscard]] IFuture Clone() const
    {
        auto [core, gen] = Core().CloneUntyped(m_generation);
        return IFuture(std::move(core), gen);
    }

    // The same use of the same pooled object.
    friend bool operator==(const IFuture& a, const IFuture& b)
    {
        return a.m_core == b.m_core && a.m_generation == b.m_generation;
    }

protected:
    [[nodiscard]] Internal::FutureCoreBase& Core() const { return *m_core; }

private:
    std::shared_ptr<Internal::FutureCoreBase> m_core;
    Internal::Generation m_generation = 0;

    friend class ICancellableFuture;
};

// A future whose reader may ask the producer to give up.
class ICancellableFuture : public IFuture
{
public:
    using IFuture::IFuture;
    void RequestCancel() { Core().RequestCancel(m_generation); }
};

} // namespace Corvane::Platform::Promises
