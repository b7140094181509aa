/*
 * Keeps the latest map settings received from the plug-in and passes them to registered handlers.
 * An update is copied on the plug-in's thread, then cached and announced by a task queued for the
 * main thread. A new listener queues a similar task, which replays the cache if it holds any
 * bytes. Queued tasks hold the manager weakly and do nothing once it is gone.
 */
#include "platform/mirrin/SettingsManager.h"

#include "platform/mirrin/KestroNative.h"
#include "platform/mirrin/LogApi.h"

#include <algorithm>
#include <cstring>

namespace Corvane::Platform::Mirrin
{

SettingsManager::SettingsManager(Tasks::IAsyncTaskQueue& taskQueue) : m_taskQueue(taskQueue)
{
    // This logging handler takes the first id, 1, so the first outside listener gets 2.
    m_onMapSettingsUpdated.push_back(Handler{m_nextId++, [](const std::vector<std::uint8_t>& settings)
                                             {
                                                 LogApi::LogInfo("Received map settings update: {0}", settings.size());
                                             }});
}

SettingsListenerId SettingsManager::ListenToMapSettings(OnMapSettingsUpdated handler)
{
    m_onMapSettingsUpdated.push_back(Handler{m_nextId, std::move(handler)});
    m_taskQueue.DispatchOnMain(
        [this, alive = weak_from_this()]
        {
            if (alive.expired())
                return; // the manager went before the main thread got here
            // Notify runs all handlers, so earlier listeners receive the cached settings again
            // when a new one joins.
            if (m_cachedMapSettings && !m_cachedMapSettings->empty())
                Notify();
        },
        {});
    return m_nextId++;
}

void SettingsManager::UnListenToMapSettings(SettingsListenerId handler)
{
    const auto found = std::find_if(m_onMapSettingsUpdated.begin(), m_onMapSettingsUpdated.end(),
                                    [handler](const Handler& entry) { return entry.Id == handler; });
    if (found != m_onMapSettingsUpdated.end())
        m_onMapSettingsUpdated.erase(found);
}

void SettingsManager::OnNativeClientSettingsUpdated(const std::uint8_t* buffer)
{
    if (buffer == nullptr)
        return;
    Native::MarshallableClientSettingsUpdatedEventParams params{};
    std::memcpy(&params, buffer, sizeof(params));
    // A null payload or a negative size counts as 0 and yields an empty array, which is still
    // cached and announced.
    const auto size = params.payload != nullptr ? std::max(params.payloadSize, 0) : 0;
    auto bytes = std::make_shared<const std::vector<std::uint8_t>>(params.payload, params.payload + size);
    m_taskQueue.DispatchOnMain(
        [this, alive = weak_from_this(), bytes = std::move(bytes)]
        {
            if (alive.expired())
                return; // the manager went before the main thread got here
            m_cachedMapSettings = bytes;
            Notify();
        },
        {});
}

// Needs a non-null cache, which both callers ensure. The local pointer keeps the bytes alive
// should the cache be replaced meanwhile. A handler removed during the loop still gets this
// update; one added waits for the next.
void SettingsManager::Notify()
{
    const auto settings = m_cachedMapSettings;
    const auto handlers = m_onMapSettingsUpdated; // a handler may add or remove handlers
    for (const auto& handler : handlers)
    {
        try
        {
            handler.Call(*settings);
        }
        catch (...)
        {
            LogApi::LogError(std::current_exception());
        }
    }
}

} // namespace Corvane::Platform::Mirrin
