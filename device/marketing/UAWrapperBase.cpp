/*
 * Lets the attribution SDK run while the player is connected, is not a minor, has an external id
 * and has not opted out. StartWrapper stores the config and services and subscribes to login and
 * id changes; either event leads to OnConditionsChanged, which refreshes the id and passes
 * ShouldRun to SetEnabled. The first enabling initialises the SDK through FirstStart, and later
 * changes only switch its stop flag. The services are raw pointers and must stay alive until
 * StopWrapper lets go of them.
 */
#include "device/marketing/UAWrapperBase.h"

#include "device/marketing/AsciiCase.h"
#include "device/marketing/UALog.h"
#include "engine/GameObject.h"
#include "login/api/IAuthService.h"
#include "telemetry/IUaIdService.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace Corvane::Platform::Marketing::Ua
{

UAWrapperBase::UAWrapperBase(std::shared_ptr<IAttributionSdk> sdk) : m_sdk(std::move(sdk)) {}

UAWrapperBase::~UAWrapperBase() = default;

void UAWrapperBase::OnDestroy()
{
    // The services are borrowed: the subscriptions end with the component, and so does the SDK's reporting;
    // nobody is told of that last change.
    OnEnabledChanged = nullptr;
    StopWrapper();
}

std::string UAWrapperBase::Scrub(std::string text) const
{
    // An SDK's message may quote its configuration; the developer key never reaches a log line.
    if (!m_appsFlyerStartConfig || m_appsFlyerStartConfig->AppsFlyerDevKey().empty())
        return text;
    const std::string& key = m_appsFlyerStartConfig->AppsFlyerDevKey();
    for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at))
        text.replace(at, key.size(), "[key]");
    return text;
}

void UAWrapperBase::LogSdkException(std::string_view operation, std::string_view message) const
{
    const std::string scrubbed = Scrub(std::string(message));
    UALog::Error("AppsFlyer threw an exception at {0}({1}) {2}", operation, scrubbed, "exception");
}

// True means that the conditions are now watched, not that the SDK runs; the reason for a refusal
// is kept for WhyNotRunning.
bool UAWrapperBase::StartWrapper(const UAConfig* config, Auth::IAuthService* authService,
                                 Analytics::Telemetry::IUaIdService* uaIdService)
{
    if (config == nullptr)
    {
        UALog::Error("Needs config to start");
        m_refusal = "Needs config to start";
        return false;
    }
    if (authService == nullptr)
    {
        UALog::Error("Needs Auth Service to start");
        m_refusal = "Needs Auth Service to start";
        return false;
    }
    if (uaIdService == nullptr)
    {
        UALog::Error("Needs UA Id Service to start");
        m_refusal = "Needs UA Id Service to start";
        return false;
    }
    // StopWrapper leaves the config in place, so a wrapper accepts one start in its lifetime.
    if (m_appsFlyerStartConfig)
    {
        UALog::Error("Already started");
        m_refusal = "Already started";
        return false;
    }
    m_refusal.clear();
    m_appsFlyerStartConfig = *config;
    m_authService = authService;
    m_uaIdService = uaIdService;
    m_connectedListener = m_authService->AddOnConnected([this](bool) { OnConditionsChanged(); });
    m_idListener = m_uaIdService->OnPlayerExternalUaIdChanged().Add(
        [this](bool optedOut, const std::optional<std::string>& externalUaId) { OnIdChanged(optedOut, externalUaId); });
    // An id known before the subscription may raise no event, so it is picked up here, ahead of
    // ShouldRun, which needs it stored.
    if (!m_uaIdService->PlayerExternalUaId().value_or(std::string()).empty())
        UpdateExternalId();
    // This path bypasses SetEnabled, so OnEnabledChanged is not called for it.
    if (ShouldRun())
        FirstStart();
    return true;
}

// May be called before a start or repeatedly: null pointers skip the removals, and SetEnabled
// returns early when nothing changes.
void UAWrapperBase::StopWrapper()
{
    if (m_authService != nullptr && m_connectedListener)
        m_authService->RemoveOnConnected(*m_connectedListener);
    m_connectedListener.reset();
    m_authService = nullptr;
    if (m_uaIdService != nullptr && m_idListener)
        m_uaIdService->OnPlayerExternalUaIdChanged().Remove(*m_idListener);
    m_idListener.reset();
    m_uaIdService = nullptr;
    m_appsFlyerPlayerExternalId.clear();
    // Comes last, so the change listener runs when the subscriptions are already gone.
    SetEnabled(false);
}

bool UAWrapperBase::ShouldRun() const
{
    return m_authService != nullptr && m_authService->IsConnected() && !m_authService->IsMinor() &&
           !m_appsFlyerPlayerExternalId.empty() && m_uaIdService != nullptr && !m_uaIdService->PlayerOptedOut();
}

// The first match wins: a connected minor without an id reads "a minor", and a recorded refusal
// comes ahead of the live conditions.
std::string UAWrapperBase::WhyNotRunning() const
{
    if (m_appsFlyerEnabled)
        return {};
    if (!m_refusal.empty())
        return m_refusal;
    if (m_authService == nullptr || m_uaIdService == nullptr)
        return "not started";
    if (!m_authService->IsConnected())
        return "not connected";
    if (m_authService->IsMinor())
        return "a minor";
    if (m_appsFlyerPlayerExternalId.empty())
        return "no external id";
    if (m_uaIdService->PlayerOptedOut())
        return "opted out";
    return "stopped";
}

void UAWrapperBase::UpdateExternalId()
{
    if (m_authService == nullptr || !m_authService->IsConnected() || m_authService->IsMinor() ||
        m_uaIdService == nullptr)
        return;
    const std::string id = m_uaIdService->PlayerExternalUaId().value_or(std::string());
    // An empty id does not erase the stored one, and "ABC" after "abc" counts as no change.
    if (id.empty() || Plexo::EqualsIgnoringCase(id, m_appsFlyerPlayerExternalId))
        return;
    // The id identifies the player: its length stands in its place.
    UALog::Info("PlayerExternalUaId Set to {0}", std::to_string(id.size()) + " characters");
    m_appsFlyerPlayerExternalId = id;
    Guard("SetCustomerUserId", [&] { m_sdk->SetCustomerUserId(id); });
}

void UAWrapperBase::FirstStart()
{
    // The start runs once per wrapper; a resume after a stop goes through
    // DeviceImplementationAppsFlyerStop instead.
    if (m_appsFlyerInternallyStarted)
    {
        UALog::Error("SDK failed to start");
        return;
    }
    UALog::Info("SDK started");
    DeviceImplementationAppsFlyerStart(*m_appsFlyerStartConfig);
    m_appsFlyerInternallyStarted = true;
    m_appsFlyerEnabled = true;
    if (m_appsFlyerStartConfig->OnStarted)
    {
        // Moved out and cleared before the call, so it runs once even if it leads back into the
        // wrapper; the flags are already set, so it sees the SDK as enabled.
        auto onStarted = std::move(m_appsFlyerStartConfig->OnStarted);
        m_appsFlyerStartConfig->OnStarted = nullptr;
        onStarted();
    }
}

void UAWrapperBase::DeviceImplementationAppsFlyerStart(const UAConfig& config)
{
    Guard("Start",
          [&]
          {
              m_sdk->InitSDK(config.AppsFlyerDevKey(), config.AppsFlyerAppId(),
                             IsDestroyed() ? std::string() : Owner().Name());
              if (HasDeepLinkSubscribers())
                  m_sdk->SetOnDeepLinking([this](const DeepLinkResult& result) { OnSdkDeepLink(result); });
              else
                  UALog::Info("No OnDeepLink subscription registered, Appsflyer deeplinking not supported");
              m_sdk->StartSDK();
              UALog::Info("AppsFlyer SDK Started");
          });
}

// Also serves the resume: SetEnabled sets m_stopWanted first, so enabling after a stop sends
// StopSDK(false).
void UAWrapperBase::DeviceImplementationAppsFlyerStop()
{
    Guard("Stop",
          [&]
          {
              m_sdk->SetOnDeepLinking({});
              m_sdk->StopSDK(m_stopWanted);
          });
}

void UAWrapperBase::SetEnabled(bool enabled)
{
    if (enabled == m_appsFlyerEnabled)
        return;
    UALog::Info("SDK enabled = {0}", enabled);
    if (m_appsFlyerInternallyStarted)
    {
        // Disabling stops the SDK's reporting; enabling after a stop resumes it.
        m_stopWanted = !enabled;
        DeviceImplementationAppsFlyerStop();
    }
    else if (enabled)
        FirstStart();
    // Set before the listener is called, so a listener that reads the state sees the new value.
    m_appsFlyerEnabled = enabled;
    if (OnEnabledChanged)
        OnEnabledChanged(enabled);
}

void UAWrapperBase::OnConditionsChanged()
{
    // Must precede ShouldRun: when a login makes a known id usable, this stores it and the same
    // event enables the SDK. In the other order the SDK would stay off until another event.
    UpdateExternalId();
    SetEnabled(ShouldRun());
}

// The arguments decide only the error line; the state itself is read again from the services.
void UAWrapperBase::OnIdChanged(bool optedOut, const std::optional<std::string>& externalUaId)
{
    if (!optedOut && externalUaId.value_or(std::string()).empty())
        UALog::Error("externalPlayerId changed, not opted out, but still empty, check server configuration");
    OnConditionsChanged();
}

} // namespace Corvane::Platform::Marketing::Ua
