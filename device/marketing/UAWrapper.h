#pragma once
// The user-acquisition wrapper the game's attribution system puts on its "[Appsflyer]" object: UAWrapperBase's
// machine behind IUAWrapper, the in-app events' neutral names ("event1" to "event9", not sent on this platform) and
// the deep-link results turned into plain dictionaries for the OnDeepLink subscribers. Main thread.
//
//     auto& wrapper = object.AddComponent<UAWrapper>(sdk);
//     wrapper.UAStart(&config, authService, uaIdService);

#include "device/marketing/UAWrapperBase.h"

#include <map>
#include <string>
#include <vector>

namespace Corvane::Platform::Marketing::Ua
{

class UAWrapper final : public UAWrapperBase, public IUAWrapper
{
public:
    explicit UAWrapper(std::shared_ptr<IAttributionSdk> sdk);

    bool UAStart(const UAConfig* appsFlyerConfig, Auth::IAuthService* authService,
                 Analytics::Telemetry::IUaIdService* uaIdService) override;
    void UAStop() override;
    UADeepLinkListenerId AddOnDeepLink(UADeepLinkListener listener) override;
    void RemoveOnDeepLink(UADeepLinkListenerId id) override;
    void UASendEvent(UAInAppEvent eventName) override;
    void SetDebug(bool isDebug) override;
    [[nodiscard]] std::string AppsFlyerId() override;
    [[nodiscard]] std::string AppsFlyerSdkVersion() override;
    [[nodiscard]] bool IsSdkRunning() const override { return SdkEnabled(); }
    void SetOnEnabledChanged(std::function<void(bool enabled)> listener) override
    {
        OnEnabledChanged = std::move(listener);
    }

    // Replaces the event names; warns once naming every event the map leaves out.
    void SetEventNameMapping(std::map<UAInAppEvent, std::string> mapping);
    [[nodiscard]] const std::map<UAInAppEvent, std::string>& EventNames() const { return m_obfuscationDict; }
    // A result from the SDK's deep-link event (not expected on this platform: warned, then routed).
    void OnDeepLinking(const DeepLinkResult& result);
    // Hands a found result's values to every OnDeepLink subscriber; errors and misses are logged and dropped.
    void RouteDeepLink(const DeepLinkResult& result);

protected:
    [[nodiscard]] bool HasDeepLinkSubscribers() const override { return !m_onDeepLink.empty(); }
    void OnSdkDeepLink(const DeepLinkResult& result) override { OnDeepLinking(result); }

private:
    std::map<UAInAppEvent, std::string> m_obfuscationDict;
    std::vector<std::pair<UADeepLinkListenerId, UADeepLinkListener>> m_onDeepLink;
    UADeepLinkListenerId m_nextListener = 0;
};

} // namespace Corvane::Platform::Marketing::Ua
