#pragma once
// The user-acquisition wrapper that drives the attribution SDK, as much of it as this client needs while the
// device services have no SDK: a component that refuses to start without a configuration, an auth service or a
// user-acquisition id source, or a second time, and otherwise records that it started and whether the SDK would
// run now (the player connected, not a minor, with an external user-acquisition id, not opted out). It keeps no
// pointer to the services it was given. Made through UAWrapperFactory. Main thread only.
//
//     auto& wrapper = UAWrapperFactory::AddTo(object);
//     wrapper.UAStart(UAConfig{devKey, std::nullopt}, authService, idSource);

#include "core/LogGroup.h"
#include "engine/Component.h"
#include "login/api/IAuthService.h"

#include <optional>
#include <string>

namespace Ruvadi::Device
{

// The attribution SDK's configuration: the developer key and the store app id, or none.
struct UAConfig
{
    std::string AppsFlyerDevKey;
    std::optional<std::string> AppsFlyerAppId;
};

// Where the player's external user-acquisition id and opt-out come from (the game's client telemetry).
class IUAIdService
{
public:
    virtual ~IUAIdService() = default;
    [[nodiscard]] virtual std::string ExternalUserAcquisitionId() const = 0;
    [[nodiscard]] virtual bool UserAcquisitionOptedOut() const = 0;
};

class UAWrapper final : public Engine::Component
{
public:
    // False when refused (logged).
    bool UAStart(const UAConfig* config, const Corvane::Platform::Auth::IAuthService* authService,
                 const IUAIdService* uaIdService)
    {
        static const Core::LogGroup& log = Core::LogGroup::Create("device.ua_wrapper", Core::LogLevel::Error);
        if (config == nullptr)
        {
            log.Error("Needs config to start");
            return false;
        }
        if (authService == nullptr)
        {
            log.Error("Needs Auth Service to start");
            return false;
        }
        if (uaIdService == nullptr)
        {
            log.Error("Needs UA Id Service to start");
            return false;
        }
        if (m_started)
        {
            log.Error("Already started");
            return false;
        }
        m_started = true;
        m_config = *config;
        m_customerUserId = uaIdService->ExternalUserAcquisitionId();
        m_sdkRunning = authService->IsConnected() && !authService->IsMinor() && !m_customerUserId.empty() &&
                       !uaIdService->UserAcquisitionOptedOut();
        return true;
    }

    [[nodiscard]] bool IsStarted() const { return m_started; }
    [[nodiscard]] bool IsSdkRunning() const { return m_sdkRunning; }
    [[nodiscard]] const std::optional<UAConfig>& Config() const { return m_config; }

private:
    bool m_started = false;
    bool m_sdkRunning = false;
    std::optional<UAConfig> m_config;
    std::string m_customerUserId;
};

} // namespace Ruvadi::Device
