/*
 * Keeps at most m_limit bundle requests running and the rest waiting in arrival order. A started
 * entry sits in m_running until its completion or Cancel takes it to End. End then calls Pump,
 * which fills the freed place from the front of m_waiting.
 */
#include "engine/WebRequestQueue.h"

#include "engine/AssetBundleWebRequest.h"

#include <algorithm>

namespace Ruvadi::Engine
{

WebRequestQueue::~WebRequestQueue()
{
    *m_alive = false;
}

void WebRequestQueue::SetMaxConcurrentRequests(int limit)
{
    // With no places nothing waiting would ever start, so 0 becomes 1; lowering the limit stops
    // nothing already running.
    m_limit = std::max(1, limit);
    Pump();
}

std::shared_ptr<WebRequestQueueOperation> WebRequestQueue::QueueRequest(AssetBundleWebRequest& request)
{
    auto entry = std::make_shared<WebRequestQueueOperation>(request);
    if (static_cast<int>(m_running.size()) < m_limit)
        Start(entry);
    else
        m_waiting.push_back(entry);
    return entry;
}

void WebRequestQueue::Start(const std::shared_ptr<WebRequestQueueOperation>& entry)
{
    entry->m_started = true;
    m_running.push_back(entry);
    entry->m_request->Send(m_runtime);
    entry->m_request->OnCompleted(
        [this, alive = m_alive, weak = std::weak_ptr<WebRequestQueueOperation>(entry)]
        {
            if (!*alive)
                return;
            if (const auto held = weak.lock())
                End(held);
        });
}

void WebRequestQueue::End(const std::shared_ptr<WebRequestQueueOperation>& entry)
{
    // A cancelled request may still complete; the second call changes nothing.
    if (entry->m_ended)
        return;
    entry->m_ended = true;
    std::erase(m_running, entry);
    Pump();
}

void WebRequestQueue::Cancel(const std::shared_ptr<WebRequestQueueOperation>& entry)
{
    if (!entry)
        return;
    if (!entry->m_started)
    {
        std::erase(m_waiting, entry);
        entry->m_ended = true;
        return;
    }
    End(entry);
}

void WebRequestQueue::Pump()
{
    while (static_cast<int>(m_running.size()) < m_limit && !m_waiting.empty())
    {
        auto next = m_waiting.front();
        // Removed before Start, so a nested Pump cannot start it twice.
        m_waiting.pop_front();
        Start(next);
        if (next->OnStarted)
            next->OnStarted();
    }
}

} // namespace Ruvadi::Engine
