/*
 * Sets up the gateway for the pre-login telemetry and keeps the run informed of pending batches.
 * InstallHost registers the host singleton, while the attached component asks the service in each
 * Update and stores the answer in m_busy. The run's step reads just that flag, so it sees the
 * state as of the last Update.
 */
#include "roads/login/PreloginRoad.h"

#include "core/BuildConstants.h"
#include "core/Singleton.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "roads/base/RoadSteps.h"
#include "telemetry/PreLoginTelemetryService.h"
#include "telemetry/RandomId.h"
#include "telemetry/manager/PreloginTelemetryHost.h"
#include "telemetry/manager/PreloginTelemetryManager.h"

#include <memory>

namespace Ruvadi::App
{
namespace
{
// A key of the GUID's 36-character form, made for one run.
std::string RunKey()
{
    const std::string hex = Corvane::Platform::Analytics::Telemetry::Utils::RandomId::NewGuidText();
    // The cuts take 8, 4, 4, 4 and 12 digits from offsets 0, 8, 12, 16 and 20; these 32 digits and
    // four hyphens make 36 characters.
    return hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" + hex.substr(16, 4) + "-" +
           hex.substr(20, 12);
}

Telemetry::PreloginTelemetryManager* Manager()
{
    return dynamic_cast<Telemetry::PreloginTelemetryManager*>(
        Core::Singleton<Telemetry::IRuvadiPreloginTelemetry>::Get()); // a boot without telemetry
}
} // namespace

std::string PreloginRoad::InstallHost(const std::string& host, const std::string& caFile,
                                      Corvane::Platform::Mirrin::Tasks::Executor pool)
{
    // One URL in the build is enough to leave the host singleton untouched.
    if (!Core::BuildConstants::PreLoginAnalyticsIntURL().empty() ||
        !Core::BuildConstants::PreLoginAnalyticsRelURL().empty())
        return {};
    Telemetry::PreloginGateway settings;
    settings.Endpoint = "https://" + host;
    settings.CaFile = caFile;
    const auto buildKey = Core::BuildConstants::PreLoginAPIKey();
    settings.Key = buildKey.empty() ? RunKey() : std::string(buildKey);
    settings.Executor = std::move(pool);
    // Copied before settings is moved into the host, since its strings can't be relied on
    // afterwards.
    auto key = settings.Key;
    Core::Singleton<Telemetry::IPreloginTelemetryHost>::Set(
        std::make_shared<Telemetry::PreloginTelemetryHost>(std::move(settings)));
    return key;
}

void PreloginRoad::Attach(Engine::Runtime& runtime)
{
    auto& road = runtime.CreateObject(kObjectName, &runtime.PersistentScene()).AddComponent<PreloginRoad>();
    runtime.Extension<RoadSteps>().Add(std::string(kStep), [&road] { return road.m_busy; });
}

void PreloginRoad::Update()
{
    // The login screens record the steps; the run waits while their batches are on their way.
    auto* manager = Manager();
    auto* service = manager != nullptr ? manager->Service() : nullptr;
    // A missing manager or service counts as idle, so a boot without telemetry doesn't hold up the
    // run.
    m_busy = service != nullptr && service->IsBusy();
}

} // namespace Ruvadi::App
