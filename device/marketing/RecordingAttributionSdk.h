#pragma once
// The attribution SDK's stand-in on machines without it (every machine this client runs on today): it records each
// call as a line ("StartSDK", "StopSDK(true)", "SetCustomerUserId(3 characters)") and keeps the SDK's stopped flag,
// can be told to throw from one operation, and hands a scripted deep-link result to the subscribed handler. It
// never records the developer key, only whether one was given. Main thread.
//
//     auto sdk = std::make_shared<RecordingAttributionSdk>();
//     ... sdk->Calls() == std::vector<std::string>{"InitSDK(key given, app id none)", "StartSDK"}

#include "device/marketing/IAttributionSdk.h"

#include <string>
#include <vector>

namespace Corvane::Platform::Marketing::Ua
{

class RecordingAttributionSdk final : public IAttributionSdk
{
public:
    static constexpr const char* kVersion = "6.12.2-ruvadi";
    static constexpr const char* kAttributionId = "1700000000000-0000000000000000001";

    void InitSDK(const std::string& devKey, const std::optional<std::string>& appId,
                 const std::string& callbackObjectName) override;
    void StartSDK() override;
    void StopSDK(bool isSDKStopped) override;
    [[nodiscard]] bool IsSDKStopped() override;
    void SetCustomerUserId(const std::string& id) override;
    [[nodiscard]] std::string GetAppsFlyerId() override;
    [[nodiscard]] std::string GetSdkVersion() override;
    void SetIsDebug(bool shouldEnable) override;
    void SetOnDeepLinking(DeepLinkHandler handler) override;

    // The calls so far, in order.
    [[nodiscard]] const std::vector<std::string>& Calls() const { return m_calls; }
    // The customer user id last set (kept for checks; never written to a line).
    [[nodiscard]] const std::string& CustomerUserId() const { return m_customerUserId; }
    [[nodiscard]] bool Started() const { return m_started; }
    // The next call of that operation ("StartSDK", "StopSDK", ...) throws.
    void ThrowOn(std::string operation) { m_throwOn = std::move(operation); }
    // Hands the result to the deep-link handler, if one is subscribed; false when none is.
    bool DeliverDeepLink(const DeepLinkResult& result);

private:
    void Record(std::string call);

    std::vector<std::string> m_calls;
    std::string m_customerUserId;
    std::string m_throwOn;
    DeepLinkHandler m_onDeepLink;
    bool m_started = false;
    bool m_stopped = false;
};

} // namespace Corvane::Platform::Marketing::Ua
