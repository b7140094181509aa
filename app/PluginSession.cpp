#include "app/PluginSession.h"

#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "engine/Runtime.h"
#include "platform/mirrin/AsyncTaskQueue.h"
#include "platform/mirrin/AuthEvent.h"
#include "platform/mirrin/IAuthManager.h"
#include "platform/mirrin/IDeviceManager.h"
#include "platform/mirrin/KestroEntryPoints.h"
#include "platform/mirrin/MirrinPluginInitializer.h"
#include "platform/mirrin/SteadyClock.h"

namespace Ruvadi::App
{
namespace
{
using namespace Corvane::Platform::Mirrin;

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("app.plugin", Core::LogLevel::Info);
    return s_log;
}
} // namespace

PluginSession::PluginSession(Engine::Runtime& runtime, const AppOptions& options)
    : m_runtime(runtime), m_options(options),
      m_queue(std::make_unique<Tasks::AsyncTaskQueueImpl>(std::make_shared<Tasks::SteadyClock>()))
{
}

PluginSession::~PluginSession()
{
    Shutdown();
}

IMirrinPlugin* PluginSession::Plugin() const
{
    return m_initializer ? m_initializer->PluginInstance() : nullptr;
}

Tasks::IAsyncTaskQueue& PluginSession::Queue() const
{
    return *m_queue;
}

Core::Result<void*> PluginSession::Load()
{
    const auto loaded = KestroEntryPoints::LoadApiBindings(m_options.PluginDir);
    if (!loaded)
        return loaded.Error();
    return KestroEntryPoints::LibraryHandle();
}

Core::Result<IMirrinPlugin*> PluginSession::Initialize(PluginStartInfo startInfo)
{
    if (!m_initializer)
        m_initializer = std::make_unique<MirrinPluginInitializer>(m_runtime);
    auto plugin = m_initializer->Initialize(std::move(startInfo), *m_queue);
    if (!plugin)
        return plugin.Error();
    Log().Info("plug-in started, state {0}", static_cast<int>((*plugin)->GetPluginState()));
    // The plug-in and its device manager are ours: the locator has them for as long as they live.
    if (!m_pluginSlot.Lent())
    {
        m_pluginSlot = Core::Singleton<IMirrinPlugin>::Lend(**plugin);
        m_deviceSlot = Core::Singleton<IDeviceManager>::Lend((*plugin)->DeviceManager());
    }
    if (m_printAsked)
        AddSessionPrinter();
    return *plugin;
}

void PluginSession::PrintSessionEvents()
{
    m_printAsked = true;
    AddSessionPrinter();
}

void PluginSession::AddSessionPrinter()
{
    if (auto* plugin = Plugin(); plugin != nullptr && !m_printing)
    {
        m_printing = true;
        (void)plugin->AuthManager().AddAuthEvents([](AuthEvent event)
                                                  { Log().Info("session event {0}", ToString(event)); });
    }
}

void PluginSession::StopSession()
{
    if (auto* plugin = Plugin())
        plugin->AuthManager().StopSession();
}

void PluginSession::Shutdown()
{
    // The slots go before what they refer to.
    m_deviceSlot.Dispose();
    m_pluginSlot.Dispose();
    if (m_initializer)
        m_initializer->Shutdown();
}

} // namespace Ruvadi::App
