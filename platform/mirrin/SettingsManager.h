#pragma once
// The plug-in client's settings service. The receiver runs on the plug-in thread and only copies and queues; the
// cache and the handlers live on the main thread. A failing handler is logged and the others still run.

#include "platform/mirrin/AsyncTaskQueue.h"
#include "platform/mirrin/ISettingsManager.h"

namespace Corvane::Platform::Mirrin
{

// Made with std::make_shared: queued deliveries hold it weakly.
class SettingsManager final : public ISettingsManager, public std::enable_shared_from_this<SettingsManager>
{
public:
    explicit SettingsManager(Tasks::IAsyncTaskQueue& taskQueue);

    SettingsListenerId ListenToMapSettings(OnMapSettingsUpdated handler) override;
    void UnListenToMapSettings(SettingsListenerId handler) override;

    // The client-settings receiver (plug-in thread).
    void OnNativeClientSettingsUpdated(const std::uint8_t* buffer);

private:
    void Notify();

    struct Handler
    {
        SettingsListenerId Id;
        OnMapSettingsUpdated Call;
    };
    Tasks::IAsyncTaskQueue& m_taskQueue;
    std::vector<Handler> m_onMapSettingsUpdated;
    SettingsBytes m_cachedMapSettings;
    SettingsListenerId m_nextId = 1;
};

} // namespace Corvane::Platform::Mirrin
