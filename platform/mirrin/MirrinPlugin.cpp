/*
 * Runs the native plug-in from start to stop. Create checks that the library is loaded, and the
 * constructor then sets up logging, product data, managers and callbacks before it starts the
 * plug-in. From then on native events reach the managers through weak receivers, and Update drives
 * the queue, the plug-in and the entity events in turn. Destroy takes effect once, and the
 * destructor calls it if nobody has.
 */
#include "platform/mirrin/MirrinPlugin.h"

#include "platform/mirrin/PluginBindings.h"

namespace Corvane::Platform::Mirrin
{
namespace
{
// A receiver that reaches its manager only while the manager lives.
template <typename Manager, auto Method> ProcessResponseDelegate Receiver(const std::shared_ptr<Manager>& manager)
{
    // The registered handles live for the rest of the run, so capturing a shared_ptr here would
    // keep the manager alive just as long. The locked pointer holds the manager until the call
    // returns.
    return [weak = std::weak_ptr<Manager>(manager)](const std::uint8_t* buffer)
    {
        if (const auto target = weak.lock())
            ((*target).*Method)(buffer);
    };
}
} // namespace

Ruvadi::Core::Result<std::unique_ptr<MirrinPlugin>> MirrinPlugin::Create(PluginStartInfo startInfo,
                                                                         Tasks::IAsyncTaskQueue& taskQueue)
{
    // Checked before construction because the constructor already calls into the plug-in and
    // cannot return a Result.
    if (!KestroEntryPoints::IsLoaded())
        return Ruvadi::Core::Result<std::unique_ptr<MirrinPlugin>>::Fail(
            Ruvadi::Core::ErrorCode::Internal, "the plug-in library is not loaded: nothing to start");
    return std::unique_ptr<MirrinPlugin>(new MirrinPlugin(std::move(startInfo), taskQueue));
}

MirrinPlugin::MirrinPlugin(PluginStartInfo startInfo, Tasks::IAsyncTaskQueue& taskQueue)
    : m_startInfo(std::move(startInfo)), m_taskQueue(taskQueue)
{
    LogApi::LogInfo("Starting Mirrin.");
    Initialize();
}

MirrinPlugin::~MirrinPlugin()
{
    if (!m_destroyed)
        Destroy();
    LogApi::SetLogHandler({}); // the handler queues onto our task queue, which may go with us
}

void MirrinPlugin::Initialize()
{
    if (m_startInfo.LogHandler)
    {
        // The text is copied into the queued work because the logger's string may be gone when
        // that work runs. The queue is held by reference, so this handler must be removed before
        // the queue goes.
        LogApi::SetLogHandler(
            [&queue = m_taskQueue, handler = m_startInfo.LogHandler](LogLevelInternal level, const std::string& text)
            { queue.DispatchOnMain([handler, level, text] { handler(static_cast<LogLevel>(level), text); }, {}); });
    }
    else
        LogApi::SetLogHandler({});
    SetLogLevel(m_startInfo.DefaultLogLevel);
    // Assert only logs an error, so an empty name or version does not stop the start.
    LogApi::Assert(!m_startInfo.ProductName.empty(), "The product name is not set.");
    LogApi::Assert(!m_startInfo.ProductVersion.empty(), "The product version is not set.");
    PluginBindings::SetUserAgent(m_startInfo.ProductName);
    PluginBindings::SetProduct(m_startInfo.ProductName, m_startInfo.ProductVersion);
    PluginBindings::SetBackgroundMode(false);
    PluginBindings::DeferLocationPermissionRequest(m_startInfo.DeferLocationPermissionRequest);

    // The managers must exist before SetCallbacks: a weak pointer taken from an empty shared_ptr
    // never locks, and its events would be dropped.
    m_actionManager = std::make_shared<Rpc::ActionManager>(m_taskQueue);
    m_authManager = std::make_shared<Mirrin::AuthManager>(m_taskQueue, m_authBindings);
    m_deviceManager = std::make_shared<Mirrin::DeviceManager>(m_taskQueue);
    m_debugManager = std::make_shared<Mirrin::DebugManager>(m_debugBindings);
    m_rpcManager = std::make_shared<Rpc::RpcManager>(m_taskQueue);
    m_settingsManager = std::make_shared<Mirrin::SettingsManager>(m_taskQueue);

    // Shared so that Destroy can empty the function for requests already queued. With no handler
    // in the start info, a request calls Sync on the plug-in.
    m_onPlatformSyncRequested = std::make_shared<std::function<void()>>(
        m_startInfo.OnPlatformSyncRequested ? m_startInfo.OnPlatformSyncRequested : [] { PluginBindings::Sync(); });
    auto onSync = [&queue = m_taskQueue,
                   weak = std::weak_ptr<std::function<void()>>(m_onPlatformSyncRequested)](const std::uint8_t*)
    {
        queue.DispatchOnMain(
            [weak]
            {
                const auto handler = weak.lock();
                if (!handler || !*handler)
                    return; // destroyed: a late request calls nothing
                // An exception from the handler is logged here instead of escaping into the task
                // queue.
                try
                {
                    (*handler)();
                }
                catch (...)
                {
                    LogApi::LogError(std::current_exception());
                }
            },
            {});
    };
    PluginBindings::SetCallbacks(
        Receiver<Mirrin::AuthManager, &Mirrin::AuthManager::OnNativeChannelAuthEvent>(m_authManager),
        Receiver<Mirrin::DeviceManager, &Mirrin::DeviceManager::OnNativeLocationUpdateEvent>(m_deviceManager),
        Receiver<Rpc::ActionManager, &Rpc::ActionManager::OnNativeDownstreamActionEvent>(m_actionManager),
        std::move(onSync),
        Receiver<Mirrin::SettingsManager, &Mirrin::SettingsManager::OnNativeClientSettingsUpdated>(m_settingsManager));
    // Comes after SetCallbacks, so events raised during the start already have receivers.
    PluginBindings::OnStart();

    // Without a parser no entity manager is made, and GameEntityManager() returns null.
    if (m_startInfo.GameEntityParser)
    {
        m_gameEntityManager = std::make_shared<Mirrin::GameEntityManager>(m_startInfo.GameEntityParser, m_taskQueue);
        m_gameEventHandler.SetGameEntityManager(m_gameEntityManager);
    }
    m_mapViewManager = std::make_shared<Mirrin::MapViewManager>();
}

void MirrinPlugin::Update()
{
    if (m_destroyed)
        return;
    m_taskQueue.ProcessOnMain(m_perFrameProcessingTimeMs);
    PluginBindings::OnUpdate();
    m_gameEventHandler.ProcessEvents();
}

void MirrinPlugin::Pause()
{
    LogApi::LogInfo("Pausing Mirrin.");
    PluginBindings::OnPause();
}

void MirrinPlugin::Resume()
{
    LogApi::LogInfo("Resuming Mirrin.");
    PluginBindings::OnResume();
}

void MirrinPlugin::Destroy()
{
    if (m_destroyed)
        return;
    m_destroyed = true;
    LogApi::LogInfo("Stopping Mirrin.");
    // Emptied before OnStop, so sync work still in the queue finds no handler and returns.
    if (m_onPlatformSyncRequested)
        *m_onPlatformSyncRequested = nullptr;
    PluginBindings::OnStop();
    if (m_rpcManager)
        m_rpcManager->Shutdown(); // the stopped plug-in delivers nothing more: release what is still in flight
}

LogLevel MirrinPlugin::GetLogLevel() const
{
    // The two enums are converted by number, so their values must stay aligned.
    return static_cast<LogLevel>(LogApi::GetLogLevelInternal());
}

void MirrinPlugin::SetLogLevel(LogLevel level)
{
    LogApi::SetLogLevelInternal(static_cast<LogLevelInternal>(level));
}

PluginState MirrinPlugin::GetPluginState() const
{
    return static_cast<PluginState>(PluginBindings::GetState());
}

void MirrinPlugin::PlatformSync()
{
    // Calls the plug-in directly; the OnPlatformSyncRequested handler is not run.
    PluginBindings::Sync();
}

void MirrinPlugin::ClearCache()
{
    PluginBindings::ClearCache();
}

void MirrinPlugin::SetBackgroundMode(bool on)
{
    PluginBindings::SetBackgroundMode(on);
}

void MirrinPlugin::StartHalvo(std::uint16_t port)
{
    PluginBindings::StartHalvo(port);
}

void MirrinPlugin::StopHalvo()
{
    PluginBindings::StopHalvo();
}

} // namespace Corvane::Platform::Mirrin
