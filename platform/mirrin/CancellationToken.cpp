#include "platform/mirrin/CancellationToken.h"

#include "platform/mirrin/AsyncTaskQueue.h"
#include "platform/mirrin/LogApi.h"

#include <algorithm>

namespace Corvane::Platform::Mirrin::Tasks
{

std::vector<std::function<void()>> CancellationToken::Snapshot(const std::vector<Entry>& list) const
{
    std::lock_guard lock(m_lock);
    std::vector<std::function<void()>> handlers;
    handlers.reserve(list.size());
    for (const auto& entry : list)
        handlers.push_back(entry.Handler);
    return handlers;
}

void CancellationToken::SetCancelled(bool value)
{
    const auto old = m_cancelled.exchange(value ? 1 : 0, std::memory_order_acq_rel);
    if (old == 1 || !value)
        return;
    for (const auto& handler : Snapshot(m_onCancelling))
        handler();
    bool any = false;
    {
        std::lock_guard lock(m_lock);
        any = !m_onCancelled.empty();
    }
    if (!any)
        return;
    m_queue.DispatchOnMain(
        [weak = weak_from_this()]
        {
            const auto self = weak.lock();
            if (!self)
                return; // the token went before the main thread got to it
            for (const auto& handler : self->Snapshot(self->m_onCancelled))
            {
                try
                {
                    handler();
                }
                catch (...)
                {
                    LogApi::LogError(std::current_exception());
                }
            }
        },
        {});
}

namespace
{
template <typename List> void RemoveId(List& list, std::int64_t id)
{
    list.erase(std::remove_if(list.begin(), list.end(), [id](const auto& entry) { return entry.Id == id; }),
               list.end());
}
} // namespace

CancellationToken::HandlerId CancellationToken::AddOnCancelling(std::function<void()> handler)
{
    std::lock_guard lock(m_lock);
    m_onCancelling.push_back(Entry{m_nextId, std::move(handler)});
    return m_nextId++;
}

void CancellationToken::RemoveOnCancelling(HandlerId id)
{
    std::lock_guard lock(m_lock);
    RemoveId(m_onCancelling, id);
}

CancellationToken::HandlerId CancellationToken::AddOnCancelled(std::function<void()> handler)
{
    std::lock_guard lock(m_lock);
    m_onCancelled.push_back(Entry{m_nextId, std::move(handler)});
    return m_nextId++;
}

void CancellationToken::RemoveOnCancelled(HandlerId id)
{
    std::lock_guard lock(m_lock);
    RemoveId(m_onCancelled, id);
}

} // namespace Corvane::Platform::Mirrin::Tasks
