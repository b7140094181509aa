#pragma once
// The plug-in client: loads and starts the native plug-in, owns its managers for the whole run, and runs the
// per-frame step (queued main-thread work within 10 ms, the plug-in's update, the entity drain). Main thread.
// Receivers registered with the plug-in hold their managers weakly, so a late callback finds nothing to call.

#include "core/Result.h"
#include "platform/mirrin/ActionManager.h"
#include "platform/mirrin/AuthManager.h"
#include "platform/mirrin/DebugBindings.h"
#include "platform/mirrin/GameEventHandler.h"
#include "platform/mirrin/IDebugManager.h"
#include "platform/mirrin/IDeviceManager.h"
#include "platform/mirrin/IMapViewManager.h"
#include "platform/mirrin/IMirrinPlugin.h"
#include "platform/mirrin/RpcManager.h"
#include "platform/mirrin/SettingsManager.h"

#include <memory>

namespace Corvane::Platform::Mirrin
{

class MirrinPlugin final : public IMirrinPlugin
{
public:
    // Starts the plug-in on the library its owner opened (KestroEntryPoints::LoadApiBindings); fails while no library
    // is loaded. The queue delivers every callback on the main thread and must outlive the plug-in object.
    [[nodiscard]] static Ruvadi::Core::Result<std::unique_ptr<MirrinPlugin>> Create(PluginStartInfo startInfo,
                                                                                    Tasks::IAsyncTaskQueue& taskQueue);
    ~MirrinPlugin() override;
    MirrinPlugin(const MirrinPlugin&) = delete;
    MirrinPlugin& operator=(const MirrinPlugin&) = delete;

    void Update();
    void Pause();
    void Resume();
    void Destroy();

    IAuthManager& AuthManager() override { return *m_authManager; }
    IDeviceManager& DeviceManager() override { return *m_deviceManager; }
    IDebugManager& DebugManager() override { return *m_debugManager; }
    IGameEntityManager* GameEntityManager() override { return m_gameEntityManager.get(); }
    IMapViewManager& MapViewManager() override { return *m_mapViewManager; }
    ISettingsManager& SettingsManager() override { return *m_settingsManager; }
    Rpc::IRpcManager& RpcManager() override { return *m_rpcManager; }
    Rpc::IActionManager& ActionManager() override { return *m_actionManager; }
    [[nodiscard]] LogLevel GetLogLevel() const override;
    void SetLogLevel(LogLevel level) override;
    [[nodiscard]] PluginState GetPluginState() const override;
    void PlatformSync() override;
    void ClearCache() override;
    void SetBackgroundMode(bool on) override;
    void BeginTrace(std::string_view) override {}
    void EndTrace() override {}
    void StartHalvo(std::uint16_t port) override;
    void StopHalvo() override;
    void AddMarker(std::string_view) override {}

    [[nodiscard]] Tasks::IAsyncTaskQueue& TaskQueue() const { return m_taskQueue; }

private:
    MirrinPlugin(PluginStartInfo startInfo, Tasks::IAsyncTaskQueue& taskQueue);
    void Initialize();
    void OnSyncRequested();

    std::int32_t m_perFrameProcessingTimeMs = 10;
    PluginStartInfo m_startInfo;
    Tasks::IAsyncTaskQueue& m_taskQueue;
    AuthBindings m_authBindings;
    DebugBindings m_debugBindings;
    std::shared_ptr<Mirrin::AuthManager> m_authManager;
    std::shared_ptr<Mirrin::GameEntityManager> m_gameEntityManager;
    std::shared_ptr<Mirrin::MapViewManager> m_mapViewManager;
    std::shared_ptr<Mirrin::DeviceManager> m_deviceManager;
    std::shared_ptr<Mirrin::DebugManager> m_debugManager;
    std::shared_ptr<Mirrin::SettingsManager> m_settingsManager;
    std::shared_ptr<Rpc::RpcManager> m_rpcManager;
    std::shared_ptr<Rpc::ActionManager> m_actionManager;
    std::shared_ptr<std::function<void()>> m_onPlatformSyncRequested;
    GameEventHandler m_gameEventHandler;
    bool m_destroyed = false;
};

} // namespace Corvane::Platform::Mirrin
