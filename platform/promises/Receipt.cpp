/*
 * Recycles clean-up receipts through one pool of shared cores. Create takes the oldest pooled
 * core, or makes a new one if the pool is empty, and arms it with a handler; Complete runs that
 * handler, raises the generation and puts the core back. A handle is valid only while its stored
 * generation equals the core's.
 */
#include "platform/promises/Receipt.h"

#include "platform/promises/Internal/CommonUtil.h"
#include "platform/promises/PromisePoolUsageTracker.h"

#include <deque>

namespace Corvane::Platform::Promises
{

namespace Internal
{

class ReceiptCore
{
public:
    std::function<void()> OnComplete;
    bool Completed = false;
    // Raised by Complete: a handle made at 0 no longer matches once the core stands at 1, even
    // after the next Create has armed the core again.
    std::uint32_t Generation = 0;

    // Released receipts, oldest first; never trimmed.
    static inline std::deque<std::shared_ptr<ReceiptCore>> s_pool;
};

} // namespace Internal

namespace
{

using Internal::Check;
using Internal::ReceiptCore;

constexpr std::string_view kCompletedTwice = "Called Receipt.Complete multiple times. This is very dangerous because "
                                             "the receipt has already been returned to the pool!";

} // namespace

Receipt::Receipt(std::shared_ptr<Internal::ReceiptCore> core, std::uint32_t gen)
    : m_core(std::move(core)), m_generation(gen)
{
}

Receipt Receipt::Create(std::function<void()> onComplete)
{
    if (!Check(static_cast<bool>(onComplete), "Missing handler function in receipt"))
        onComplete = [] {
        };
    std::shared_ptr<ReceiptCore> core;
    auto& pool = ReceiptCore::s_pool;
    if (!pool.empty())
    {
        core = std::move(pool.front());
        pool.pop_front();
        Check(core->Completed);
        core->Completed = false;
    }
    else
    {
        core = std::make_shared<ReceiptCore>();
    }
    Check(!core->OnComplete && !core->Completed);
    core->OnComplete = std::move(onComplete);
    PromisePoolUsageTracker::ReceiptAllocated();
    const auto gen = core->Generation;
    return Receipt(std::move(core), gen);
}

bool Receipt::Completed() const
{
    return !m_core || m_core->Generation != m_generation || m_core->Completed;
}

void Receipt::Complete()
{
    if (!Check(m_core && m_core->Generation == m_generation && !m_core->Completed, kCompletedTwice))
        return;
    // Moved out so that the pooled core holds no captures and Create finds OnComplete empty.
    auto handler = std::move(m_core->OnComplete);
    m_core->OnComplete = nullptr;
    if (Check(static_cast<bool>(handler)))
        Internal::CommonUtil::InvokeHandler("receipt", handler);
    m_core->Completed = true;
    // Return to the pool.
    Check(m_core->Completed);
    PromisePoolUsageTracker::ReceiptReleased();
    Check(!m_core->OnComplete);
    ++m_core->Generation;
    // Pooled only after the handler has run, so a receipt created inside the handler gets a
    // different core.
    ReceiptCore::s_pool.push_back(m_core);
}

std::size_t Receipt::PoolSize()
{
    return ReceiptCore::s_pool.size();
}

} // namespace Corvane::Platform::Promises
