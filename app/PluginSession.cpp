#include "app/PluginSession.h"

#include "app/PlatformLogLevel.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "engine/Runtime.h"
#include "platform/mirrin/AsyncTaskQueue.h"
#include "platform/mirrin/AuthEvent.h"
#include "platform/mirrin/IAuthManager.h"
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

const Core::LogGroup& MirrinLog()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("mirrin", Core::LogLevel::Info);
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

Core::Result<void> PluginSession::Start()
{
    PluginStartInfo info;
    info.ProductName = m_runtime.App().ProductName;
    info.ProductVersion = m_runtime.App().Version;
    info.DefaultLogLevel = LogLevel::Info;
    info.LogHandler = [](LogLevel level, const std::string& text)
    {
        MirrinLog().Log(GameLogLevel(level), text);
    };
    m_initializer = std::make_unique<MirrinPluginInitializer>(m_runtime);
    auto plugin = m_initializer->Initialize(std::move(info), *m_queue);
    if (!plugin)
        return plugin.Error();
    // Borrowed: the initializer's component owns the plug-in.
    Core::Singleton<IMirrinPlugin>::Set(std::shared_ptr<IMirrinPlugin>(std::shared_ptr<void>{}, *plugin));
    m_installed = true;
    Log().Info("plug-in started, state {0}", static_cast<int>((*plugin)->GetPluginState()));
    return Core::Result<void>::Ok();
}

void PluginSession::PrintSessionEvents()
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
    if (m_installed)
    {
        Core::Singleton<IMirrinPlugin>::Set(nullptr);
        m_installed = false;
    }
    if (m_initializer)
        m_initializer->Shutdown();
}

} // namespace Ruvadi::App
