/*
 * Chooses the server base by the sign of an environment number that Startup reads from the local
 * settings. The number stays fixed until the next start, while the custom address and the
 * client-configuration host are fetched again on each call. Before Startup, and after Shutdown or
 * Dispose, the number is 0, which selects the client-configuration service.
 */
#include "boot/EnvironmentManager.h"

#include "boot/IClientConfigService.h"
#include "core/LocalSettings.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/SystemHelper.h"
#include "engine/ISecureStore.h"
#include "engine/Runtime.h"

namespace Ruvadi::Boot
{
namespace
{

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("core.environment_manager", Core::LogLevel::Error);
    return s_log;
}

Core::LocalSettings Settings()
{
    return Core::LocalSettings(Core::Singleton<Engine::Runtime>::Require().Prefs(),
                               Core::Singleton<Engine::ISecureStore>::Require());
}

} // namespace

EnvironmentManager::EnvironmentManager()
{
    Core::SystemHelper::Register(*this, kSystemName);
    Core::SystemHelper::AddDependency(*this, "ccs_manager");
}

void EnvironmentManager::Create()
{
    Core::Singleton<Core::IEnvironment>::Set(std::make_shared<EnvironmentManager>());
}

std::string EnvironmentManager::ServerBaseURL() const
{
    if (m_currentEnvironment < 0)
        return Settings().CustomServerIP();
    if (m_currentEnvironment > 0)
        return kLocalServerBase;
    const auto* config = Core::Singleton<IClientConfigService>::Get(); // Get: not yet installed: no base yet
    return config != nullptr ? config->GetServerUrl() : std::string();
}

bool EnvironmentManager::IsLocalEnvironment(std::string_view url) const
{
    return url.find("localhost") != std::string_view::npos || url.find("127.0.0.1") != std::string_view::npos ||
           url.starts_with("192.168.") || url.starts_with("10.");
}

Core::RepeatCall EnvironmentManager::Startup(float)
{
    m_currentEnvironment = Settings().ServerEnvironment();
    Log().Debug("environment {0}", m_currentEnvironment);
    return Core::RepeatCall::Done;
}

Core::RepeatCall EnvironmentManager::Shutdown(float)
{
    m_currentEnvironment = 0;
    return Core::RepeatCall::Done;
}

} // namespace Ruvadi::Boot
