#pragma once
// The user-acquisition wrapper as the game's attribution system sees it: start it once with a configuration, the
// player's auth service and the telemetry's user-acquisition id service, and it runs the attribution SDK exactly
// while the player is connected, not a minor, has an external id and has not opted out. The services are kept
// (not owned) until UAStop, so they must outlive the wrapper's start. Main thread.
//
//     wrapper.UAStart(&config, authService, uaIdService);

#include "device/marketing/UAConfig.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace Corvane::Platform::Auth
{
class IAuthService;
}
namespace Corvane::Platform::Analytics::Telemetry
{
class IUaIdService;
}

namespace Corvane::Platform::Marketing::Ua
{

enum class UAInAppEvent
{
    COMPLETED_TUTORIAL = 0,
    COMPLETED_PROFILE = 1,
    MARKETING_SUBSCRIPTION = 2,
    LEVEL_UP = 3,
    STRIDELINK_COMPLETE = 4,
    SEND_OR_ACCEPT_FRIEND_REQUEST = 5,
    IN_GAME_CURRENCY_PURCHASE = 6,
    REAL_CURRENCY_PURCHASE = 7,
    POI_INTERACTION = 8,
};

// The attribution's deep-link values: "deep_link_value" and those of "deep_link_sub1" to "deep_link_sub10" present.
using UADeepLinkValues = std::map<std::string, std::string>;
using UADeepLinkListener = std::function<void(const UADeepLinkValues&)>;
using UADeepLinkListenerId = std::uint64_t;

class IUAWrapper
{
public:
    virtual ~IUAWrapper() = default;
    // False when refused ("Needs config to start", "Needs Auth Service to start", "Needs UA Id Service to start",
    // "Already started"; logged on "UA Wrapper"); nothing is stored then.
    virtual bool UAStart(const UAConfig* appsFlyerConfig, Auth::IAuthService* authService,
                         Analytics::Telemetry::IUaIdService* uaIdService) = 0;
    virtual void UAStop() = 0;
    virtual UADeepLinkListenerId AddOnDeepLink(UADeepLinkListener listener) = 0;
    virtual void RemoveOnDeepLink(UADeepLinkListenerId id) = 0;
    virtual void UASendEvent(UAInAppEvent eventName) = 0;
    virtual void SetDebug(bool isDebug) = 0;
    [[nodiscard]] virtual std::string AppsFlyerId() = 0;
    [[nodiscard]] virtual std::string AppsFlyerSdkVersion() = 0;

    // Whether the SDK reports now, and a listener told of each change (the app's road prints them).
    [[nodiscard]] virtual bool IsSdkRunning() const = 0;
    virtual void SetOnEnabledChanged(std::function<void(bool enabled)> listener) = 0;
};

} // namespace Corvane::Platform::Marketing::Ua
