#pragma once
// The user-acquisition wrapper's machine: it starts the attribution SDK once, for a player who is connected, not a
// minor, has an external user-acquisition id and has not opted out, gives the SDK that id as its customer user id,
// and from then on stops and resumes the SDK as those conditions change: a change to disabled stops it with the
// stopped flag true, a change back resumes it with false (the SDK is never initialised or started twice). Every
// SDK call is guarded: an exception is logged on "UA Wrapper" and goes no further. Neither the developer key nor
// the player's id reaches a log line (the id is logged by its length). An engine component; main thread.

#include "device/marketing/IAttributionSdk.h"
#include "device/marketing/IUAWrapper.h"
#include "device/marketing/UAConfig.h"
#include "engine/Component.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Corvane::Platform::Marketing::Ua
{

class UAWrapperBase : public Ruvadi::Engine::Component
{
public:
    static constexpr std::string_view deeplinkURLKey = "deep_link_value";
    static constexpr std::array<std::string_view, 10> deeplinkAdditionalValueKeys{
        "deep_link_sub1", "deep_link_sub2", "deep_link_sub3", "deep_link_sub4", "deep_link_sub5",
        "deep_link_sub6", "deep_link_sub7", "deep_link_sub8", "deep_link_sub9", "deep_link_sub10"};

    explicit UAWrapperBase(std::shared_ptr<IAttributionSdk> sdk);
    ~UAWrapperBase() override;

    // False when refused; see IUAWrapper.
    bool StartWrapper(const UAConfig* config, Auth::IAuthService* authService,
                      Analytics::Telemetry::IUaIdService* uaIdService);
    void StopWrapper();

    [[nodiscard]] bool SdkInternallyStarted() const { return m_appsFlyerInternallyStarted; }
    [[nodiscard]] bool SdkEnabled() const { return m_appsFlyerEnabled; }
    // Why the SDK does not run: the start's refusal, or the first condition that fails ("not connected", "a
    // minor", "no external id", "opted out"); empty while it runs.
    [[nodiscard]] std::string WhyNotRunning() const;
    // Called with each change of the enabled state, after its log line ("ua: SDK enabled false" on the app's road).
    std::function<void(bool enabled)> OnEnabledChanged;

protected:
    virtual void DeviceImplementationAppsFlyerStart(const UAConfig& config);
    virtual void DeviceImplementationAppsFlyerStop();

    // Runs one SDK call; an exception is logged with the operation's name and the fallback comes back.
    template <typename T, typename F> T GuardRead(std::string_view operation, T fallback, F&& call)
    {
        try
        {
            return call();
        }
        catch (const std::exception& exception)
        {
            LogSdkException(operation, exception.what());
        }
        catch (...)
        {
            LogSdkException(operation, "unknown exception");
        }
        return fallback;
    }
    template <typename F> void Guard(std::string_view operation, F&& call)
    {
        GuardRead(operation, 0,
                  [&call]
                  {
                      call();
                      return 0;
                  });
    }
    void LogSdkException(std::string_view operation, std::string_view message) const;
    // Whether anyone listens for the SDK's deep links (the derived wrapper's event).
    [[nodiscard]] virtual bool HasDeepLinkSubscribers() const = 0;
    virtual void OnSdkDeepLink(const DeepLinkResult& result) = 0;
    void OnDestroy() override;

    IAttributionSdk& Sdk() { return *m_sdk; }

private:
    [[nodiscard]] bool ShouldRun() const;
    void UpdateExternalId();
    void FirstStart();
    void SetEnabled(bool enabled);
    void OnConditionsChanged();
    void OnIdChanged(bool optedOut, const std::optional<std::string>& externalUaId);
    [[nodiscard]] std::string Scrub(std::string text) const;

    std::shared_ptr<IAttributionSdk> m_sdk;
    std::optional<UAConfig> m_appsFlyerStartConfig;
    bool m_appsFlyerInternallyStarted = false;
    std::string m_appsFlyerPlayerExternalId;
    bool m_appsFlyerEnabled = false;
    // The stopped flag that the next stop call passes: true to stop, false to resume.
    bool m_stopWanted = true;
    Auth::IAuthService* m_authService = nullptr;
    Analytics::Telemetry::IUaIdService* m_uaIdService = nullptr;
    std::string m_refusal; // the last start's refusal
    std::optional<std::uint64_t> m_connectedListener;
    std::optional<std::int64_t> m_idListener;
};

} // namespace Corvane::Platform::Marketing::Ua
