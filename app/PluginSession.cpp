#include "app/PluginSession.h"

#include "app/GuestAuthSource.h"
#include "core/LogGroup.h"
#include "engine/Runtime.h"
#include "platform/mirrin/AuthEvent.h"
#include "platform/mirrin/DeveloperTokenAuthSource.h"
#include "platform/mirrin/IAuthManager.h"
#include "platform/mirrin/KestroEntryPoints.h"
#include "platform/mirrin/MirrinPluginInitializer.h"
#include "plugin/KestroFakeControl.h"

#include <cstdlib>
#include <dlfcn.h>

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

Core::LogLevel GameLevel(LogLevel level)
{
    switch (level)
    {
    case LogLevel::Fatal:
        return Core::LogLevel::Fatal;
    case LogLevel::Error:
        return Core::LogLevel::Error;
    case LogLevel::Warning:
        return Core::LogLevel::Warning;
    case LogLevel::Info:
        return Core::LogLevel::Info;
    default:
        return Core::LogLevel::Debug;
    }
}

// Build setting with a test default: never a real credential in the source.
std::string DeveloperToken()
{
    const char* token = std::getenv("RUVADI_DEV_TOKEN");
    return token != nullptr && *token != '\0' ? token : "local-developer-token";
}
} // namespace

// What only our stand-in offers: its control export, when the library has one.
struct PluginSession::Stand
{
    Native::KestroFakeControl Control{};
    bool Present = false;
    ListenerId Listener = 0;
};

PluginSession::PluginSession(Engine::Runtime& runtime, const AppOptions& options)
    : m_runtime(runtime), m_options(options), m_stand(std::make_unique<Stand>())
{
}

PluginSession::~PluginSession() = default;

IMirrinPlugin* PluginSession::Plugin() const
{
    return m_initializer ? m_initializer->PluginInstance() : nullptr;
}

Core::Result<void> PluginSession::Start()
{
    const auto loaded = KestroEntryPoints::LoadApiBindings(m_options.PluginDir);
    if (!loaded)
        return loaded;
    if (auto* getControl = reinterpret_cast<Native::GetKestroFakeControlFn>(
            dlsym(KestroEntryPoints::LibraryHandle(), Native::kGetKestroFakeControlName));
        getControl != nullptr && getControl(&m_stand->Control) == 0)
    {
        m_stand->Present = true;
        m_stand->Control.Reset(Native::kFakeDeliveryManual);
        Log().Info("plug-in stand-in found: callbacks are delivered at the start of each frame");
    }

    PluginStartInfo info;
    info.ProductName = m_runtime.App().ProductName;
    info.ProductVersion = m_runtime.App().Version;
    info.DefaultLogLevel = LogLevel::Info;
    info.PluginFolder = m_options.PluginDir;
    info.LogHandler = [](LogLevel level, const std::string& text)
    {
        MirrinLog().Log(GameLevel(level), text);
    };
    m_initializer = std::make_unique<MirrinPluginInitializer>(m_runtime);
    auto plugin = m_initializer->Initialize(std::move(info));
    if (!plugin)
        return plugin.Error();
    Log().Info("plug-in started, state {0}", static_cast<int>((*plugin)->GetPluginState()));

    if (m_options.Login == "none")
        return Core::Result<void>::Ok();
    auto& auth = (*plugin)->AuthManager();
    m_stand->Listener = auth.AddAuthEvents([](AuthEvent event) { Log().Info("session event {0}", ToString(event)); });
    std::shared_ptr<IAuthSource> source;
    if (m_options.Login == "guest")
        source = std::make_shared<GuestAuthSource>(m_runtime.Prefs());
    else
        source = std::make_shared<DeveloperTokenAuthSource>(DeveloperToken(), "developer@localhost");
    auth.StartSession(m_options.Server, std::move(source));
    return Core::Result<void>::Ok();
}

void PluginSession::BeforeFrame()
{
    if (m_stand->Present)
        m_stand->Control.DeliverPending();
}

void PluginSession::StopSession()
{
    if (auto* plugin = Plugin())
        plugin->AuthManager().StopSession();
}

} // namespace Ruvadi::App
