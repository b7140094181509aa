#include "app/PluginSession.h"

#include "app/GuestAuthSource.h"
#include "app/PlatformLogLevel.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "engine/ISecureStore.h"
#include "engine/Runtime.h"
#include "platform/mirrin/AsyncTaskQueue.h"
#include "platform/mirrin/AuthEvent.h"
#include "platform/mirrin/DeveloperTokenAuthSource.h"
#include "platform/mirrin/IAuthManager.h"
#include "platform/mirrin/KestroEntryPoints.h"
#include "platform/mirrin/MirrinPluginInitializer.h"
#include "platform/mirrin/SteadyClock.h"

#include <cstdlib>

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

// The token the fake backend accepts; a real server gets only the one the environment gives.
constexpr const char* kEmbeddedDeveloperToken = "local-developer-token";

std::string DeveloperTokenFromEnvironment()
{
    const char* token = std::getenv("RUVADI_DEV_TOKEN");
    return token != nullptr ? std::string(token) : std::string();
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

Core::Result<void> PluginSession::StartSession(bool embeddedBackend)
{
    auto* plugin = Plugin();
    if (plugin == nullptr || m_options.Login == "none")
        return Core::Result<void>::Ok();
    std::shared_ptr<IAuthSource> source;
    if (m_options.Login == "guest")
        source = std::make_shared<GuestAuthSource>(Core::Singleton<Engine::ISecureStore>::Require(), m_runtime.Prefs());
    else
    {
        auto token = DeveloperTokenFromEnvironment();
        if (token.empty())
        {
            if (!embeddedBackend)
                return Core::Result<void>::Fail(Core::ErrorCode::InvalidInput,
                                                "developer login to " + m_options.Server +
                                                    " needs RUVADI_DEV_TOKEN; the built-in token serves only the "
                                                    "embedded fake backend");
            Log().Warning("RUVADI_DEV_TOKEN is not set: the built-in developer token of the fake backend is used");
            token = kEmbeddedDeveloperToken;
        }
        source = std::make_shared<DeveloperTokenAuthSource>(std::move(token), "developer@localhost", *m_queue);
    }
    auto& auth = plugin->AuthManager();
    (void)auth.AddAuthEvents([](AuthEvent event) { Log().Info("session event {0}", ToString(event)); });
    auth.StartSession(m_options.Server, std::move(source));
    return Core::Result<void>::Ok();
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
