/*
 * Logs whether the marketing SDK started and each later switch of its enabled state. LateUpdate
 * looks for the wrapper and reports a new one once. In the opt-out scenario a later frame, with
 * the SDK running, scripts the opt-out and downloads the telemetry settings again.
 */
#include "roads/device/UARoad.h"

#include "app/common/AppLog.h"
#include "boot/login/AppsFlyerManager.h"
#include "core/Singleton.h"
#include "device/marketing/UAWrapper.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "roads/base/IScenarioServer.h"
#include "telemetry/ClientTelemetrySettingsDownloader.h"
#include "telemetry/manager/TelemetryManager.h"

namespace Ruvadi::App
{

void UARoad::Attach(Engine::Runtime& runtime, const AppOptions& options, IScenarioServer* scenario)
{
    auto& road = runtime.CreateObject("[ua-road]", &runtime.PersistentScene()).AddComponent<UARoad>();
    // Kept for this scenario alone, so a null m_scenario also means that no opt-out is due.
    if (options.Scenario == "ua-opt-out")
        road.m_scenario = scenario;
}

void UARoad::OptOut()
{
    // Set before anything can return, so the opt-out is tried once even when there are no
    // settings.
    m_optedOut = true;
    if (m_scenario != nullptr)
        m_scenario->ScriptUaOptOut();
    // Get: without the telemetry system there are no settings to download again, and the SDK keeps running.
    auto* telemetry = dynamic_cast<Telemetry::TelemetryManager*>(Core::Singleton<Telemetry::IRuvadiTelemetry>::Get());
    if (telemetry == nullptr || telemetry->Settings() == nullptr)
    {
        AppLog().Warning("ua: no telemetry settings to download again; the opt-out is not seen");
        return;
    }
    telemetry->Settings()->DownloadSettings();
}

void UARoad::LateUpdate()
{
    auto* object = GetRuntime().Find(Boot::Login::AppsFlyerManager::kObjectName);
    auto* wrapper = object != nullptr ? object->GetComponent<Corvane::Platform::Marketing::Ua::UAWrapper>() : nullptr;
    // Needs a wrapper seen in an earlier frame: its start line is out and its callback is set
    // before the opt-out can change anything.
    if (wrapper != nullptr && wrapper == m_seen && m_scenario != nullptr && !m_optedOut && wrapper->IsSdkRunning())
    {
        OptOut();
        return;
    }
    if (wrapper == nullptr || wrapper == m_seen)
        return;
    m_seen = wrapper;
    if (wrapper->IsSdkRunning())
        AppLog().Info("ua: SDK started");
    else
        AppLog().Info("ua: not started ({0})", wrapper->WhyNotRunning());
    wrapper->SetOnEnabledChanged([](bool enabled)
                                 { AppLog().Info("ua: SDK enabled {0}", enabled ? "true" : "false"); });
}

} // namespace Ruvadi::App
