/*
 * Simulates the attribution SDK in memory. Recorded operations pass their line to Record before
 * they change any state, so a scripted failure leaves the flags, the user id and the handler as
 * they were while the line stays in the list. DeliverDeepLink plays the SDK's side and calls the
 * handler stored last.
 */
#include "device/marketing/RecordingAttributionSdk.h"

#include <stdexcept>
#include <utility>

namespace Corvane::Platform::Marketing::Ua
{

void RecordingAttributionSdk::Record(std::string call)
{
    // The name ends at the first parenthesis: "StopSDK(true)" gives "StopSDK", and "StartSDK",
    // which has none, is taken whole.
    const std::string operation = call.substr(0, call.find('('));
    m_calls.push_back(std::move(call));
    if (!m_throwOn.empty() && operation == m_throwOn)
    {
        // Cleared before the throw, so one ThrowOn fails one call and a retry goes through.
        m_throwOn.clear();
        throw std::runtime_error(operation + " failed in the attribution SDK");
    }
}

void RecordingAttributionSdk::InitSDK(const std::string& devKey, const std::optional<std::string>& appId,
                                      const std::string& callbackObjectName)
{
    Record(std::string("InitSDK(") + (devKey.empty() ? "no key" : "key given") + ", app id " +
           (appId ? *appId : std::string("none")) + ", " + callbackObjectName + ")");
}

void RecordingAttributionSdk::StartSDK()
{
    Record("StartSDK");
    m_started = true;
    m_stopped = false;
}

void RecordingAttributionSdk::StopSDK(bool isSDKStopped)
{
    Record(std::string("StopSDK(") + (isSDKStopped ? "true" : "false") + ")");
    m_stopped = isSDKStopped;
}

bool RecordingAttributionSdk::IsSDKStopped()
{
    // Reading the flag adds no line and cannot be made to throw.
    return m_stopped;
}

void RecordingAttributionSdk::SetCustomerUserId(const std::string& id)
{
    Record("SetCustomerUserId(" + std::to_string(id.size()) + " characters)");
    m_customerUserId = id;
}

std::string RecordingAttributionSdk::GetAppsFlyerId()
{
    Record("GetAppsFlyerId");
    return kAttributionId;
}

std::string RecordingAttributionSdk::GetSdkVersion()
{
    Record("GetSdkVersion");
    return kVersion;
}

void RecordingAttributionSdk::SetIsDebug(bool shouldEnable)
{
    Record(std::string("SetIsDebug(") + (shouldEnable ? "true" : "false") + ")");
}

void RecordingAttributionSdk::SetOnDeepLinking(DeepLinkHandler handler)
{
    // The recorded name depends on the handler, so ThrowOn needs "SubscribeDeepLinking" or
    // "UnsubscribeDeepLinking" here.
    Record(handler ? "SubscribeDeepLinking" : "UnsubscribeDeepLinking");
    m_onDeepLink = std::move(handler);
}

bool RecordingAttributionSdk::DeliverDeepLink(const DeepLinkResult& result)
{
    if (!m_onDeepLink)
        return false;
    m_onDeepLink(result);
    return true;
}

} // namespace Corvane::Platform::Marketing::Ua
