/*
 * Puts the public interface over the base class's start and stop logic and turns SDK deep links
 * into key-value maps for listeners. A result travels through OnSdkDeepLink and OnDeepLinking to
 * RouteDeepLink, which filters it by status, builds the map and calls the listeners. The base
 * installs its SDK handler at the first SDK start and only if a listener exists by then, so
 * AddOnDeepLink has to come before that start for SDK results to arrive.
 */
#include "device/marketing/UAWrapper.h"

#include "device/marketing/UALog.h"

#include <algorithm>
#include <utility>

namespace Corvane::Platform::Marketing::Ua
{
namespace
{

// Besides the printable names, this table fixes which events get a default name and which ones
// SetEventNameMapping looks for.
constexpr std::pair<UAInAppEvent, const char*> kEventNames[] = {
    {UAInAppEvent::COMPLETED_TUTORIAL, "COMPLETED_TUTORIAL"},
    {UAInAppEvent::COMPLETED_PROFILE, "COMPLETED_PROFILE"},
    {UAInAppEvent::MARKETING_SUBSCRIPTION, "MARKETING_SUBSCRIPTION"},
    {UAInAppEvent::LEVEL_UP, "LEVEL_UP"},
    {UAInAppEvent::STRIDELINK_COMPLETE, "STRIDELINK_COMPLETE"},
    {UAInAppEvent::SEND_OR_ACCEPT_FRIEND_REQUEST, "SEND_OR_ACCEPT_FRIEND_REQUEST"},
    {UAInAppEvent::IN_GAME_CURRENCY_PURCHASE, "IN_GAME_CURRENCY_PURCHASE"},
    {UAInAppEvent::REAL_CURRENCY_PURCHASE, "REAL_CURRENCY_PURCHASE"},
    {UAInAppEvent::POI_INTERACTION, "POI_INTERACTION"},
};

std::map<UAInAppEvent, std::string> DefaultEventNames()
{
    std::map<UAInAppEvent, std::string> names;
    // The number is the enumerator's value plus one, so value 0 becomes "event1".
    for (const auto& [event, name] : kEventNames)
        names.emplace(event, "event" + std::to_string(static_cast<int>(event) + 1));
    return names;
}

} // namespace

UAWrapper::UAWrapper(std::shared_ptr<IAttributionSdk> sdk)
    : UAWrapperBase(std::move(sdk)), m_obfuscationDict(DefaultEventNames())
{
}

bool UAWrapper::UAStart(const UAConfig* appsFlyerConfig, Auth::IAuthService* authService,
                        Analytics::Telemetry::IUaIdService* uaIdService)
{
    return StartWrapper(appsFlyerConfig, authService, uaIdService);
}

void UAWrapper::UAStop()
{
    StopWrapper();
}

UADeepLinkListenerId UAWrapper::AddOnDeepLink(UADeepLinkListener listener)
{
    // Counting up before use makes 1 the first id and keeps a removed listener's id from being
    // given out again.
    const UADeepLinkListenerId id = ++m_nextListener;
    m_onDeepLink.emplace_back(id, std::move(listener));
    return id;
}

void UAWrapper::RemoveOnDeepLink(UADeepLinkListenerId id)
{
    std::erase_if(m_onDeepLink, [id](const auto& entry) { return entry.first == id; });
}

void UAWrapper::UASendEvent(UAInAppEvent /*eventName*/)
{
    // The game's in-app events are not sent to the SDK on this platform.
}

void UAWrapper::SetDebug(bool isDebug)
{
    Guard("SetDebug", [&] { Sdk().SetIsDebug(isDebug); });
}

std::string UAWrapper::AppsFlyerId()
{
    return GuardRead("AppsFlyerId", std::string(), [&] { return Sdk().GetAppsFlyerId(); });
}

std::string UAWrapper::AppsFlyerSdkVersion()
{
    return GuardRead("GetSdkVersion", std::string(), [&] { return Sdk().GetSdkVersion(); });
}

void UAWrapper::SetEventNameMapping(std::map<UAInAppEvent, std::string> mapping)
{
    std::string missing;
    for (const auto& [event, name] : kEventNames)
    {
        if (mapping.contains(event))
            continue;
        if (!missing.empty())
            missing += ", ";
        missing += name;
    }
    // A gap brings only the warning: the map is stored as given, without defaults filled in. If
    // LEVEL_UP and POI_INTERACTION are left out, the line ends in "LEVEL_UP, POI_INTERACTION".
    if (!missing.empty())
        UALog::Warn("dictionary not fully defined, no definitions for: {0}", missing);
    m_obfuscationDict = std::move(mapping);
}

void UAWrapper::OnDeepLinking(const DeepLinkResult& result)
{
    UALog::Warn("unexpected OnDeepLinking called");
    RouteDeepLink(result);
}

void UAWrapper::RouteDeepLink(const DeepLinkResult& result)
{
    if (result.Status == DeepLinkStatus::ERROR)
    {
        UALog::Error("{0}: Appsflyer Deeplink Error", "RouteDeepLink");
        return;
    }
    if (result.Status == DeepLinkStatus::NOT_FOUND)
    {
        UALog::Warn("{0}: Appsflyer Deeplink not found", "RouteDeepLink");
        return;
    }
    if (result.Status != DeepLinkStatus::FOUND)
        return;
    UADeepLinkValues values;
    // The link's own entry is present in each map handed out, as an empty string when the result
    // has no value; the additional keys below appear only with a value.
    values.emplace(std::string(deeplinkURLKey), result.DeepLinkValue.value_or(std::string()));
    for (const std::string_view key : deeplinkAdditionalValueKeys)
    {
        const auto found = result.Parameters.find(std::string(key));
        if (found != result.Parameters.end() && found->second)
            values.emplace(std::string(key), *found->second);
    }
    // A subscriber may unsubscribe while it is called: the list is copied first.
    const auto listeners = m_onDeepLink;
    // Because of the copy, a listener removed during this loop still gets this result, and one
    // added waits for the next.
    for (const auto& [id, listener] : listeners)
        if (listener)
            listener(values);
}

} // namespace Corvane::Platform::Marketing::Ua
