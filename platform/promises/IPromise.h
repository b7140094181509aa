#pragma once
// The untyped view of any pooled promise, so a producer that keeps promises of different types can fail them
// alike (the Android bridge keeps its unanswered requests this way). A handle; hashable. Main thread only.

#include "platform/promises/IFuture.h"
#include "platform/promises/Internal/PromiseCore.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>

namespace Corvane::Platform::Promises
{

class IPromise
{
public:
    // A handle that refers to no operation: every call is reported and ignored.
    IPromise() : m_core(Internal::PromiseCore<void, false>::Detached()) {}
    IPromise(std::shared_ptr<Internal::PromiseCoreBase> core, Internal::Generation gen)
        : m_core(std::move(core)), m_generation(gen)
    {
    }

    void CompleteFailed(ExceptionPtr exception) { m_core->CompleteFailed(m_generation, std::move(exception)); }
    [[nodiscard]] IFuture CreateFuture()
    {
        auto [core, gen] = m_core->CreateFutureUntyped(m_generation);
        return IFuture(std::move(core), gen);
    }

    friend bool operator==(const IPromise& a, const IPromise& b)
    {
        return a.m_core == b.m_core && a.m_generation == b.m_generation;
    }
    [[nodiscard]] std::size_t Hash() const
    {
        return std::hash<const void*>()(m_core.get()) ^ (static_cast<std::size_t>(m_generation) << 1);
    }

protected:
    std::shared_ptr<Internal::PromiseCoreBase> m_core;
    Internal::Generation m_generation = 0;
};

// A promise whose readers may ask it to give up.
class ICancellablePromise : public IPromise
{
public:
    using IPromise::IPromise;
    [[nodiscard]] bool IsCancelRequested() const { return m_core->IsCancelRequested(m_generation); }
    void OnCancelRequested(std::function<void()> handler)
    {
        m_core->OnCancelRequested(m_generation, std::move(handler));
    }
    void CompleteCancelled() { m_core->CompleteCancelled(m_generation); }
};

struct IPromiseHash
{
    std::size_t operator()(const IPromise& promise) const { return promise.Hash(); }
};

} // namespace Corvane::Platform::Promises
