#pragma once
// The attribution SDK (AppsFlyer) as the user-acquisition wrapper drives it, so that the real SDK on a device and
// RecordingAttributionSdk here stand behind one face. Every operation may throw; the wrapper catches. Main thread.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace Corvane::Platform::Marketing::Ua
{

enum class DeepLinkStatus
{
    FOUND = 0,
    NOT_FOUND = 1,
    ERROR = 2,
};

// One deep-link result of the SDK: the status, the deep-link value (may be none) and its parameters, of which a
// value may be none.
struct DeepLinkResult
{
    DeepLinkStatus Status = DeepLinkStatus::NOT_FOUND;
    std::optional<std::string> DeepLinkValue;
    std::map<std::string, std::optional<std::string>> Parameters;
};

class IAttributionSdk
{
public:
    using DeepLinkHandler = std::function<void(const DeepLinkResult&)>;

    virtual ~IAttributionSdk() = default;
    // callbackObjectName: the engine object that receives the SDK's messages.
    virtual void InitSDK(const std::string& devKey, const std::optional<std::string>& appId,
                         const std::string& callbackObjectName) = 0;
    virtual void StartSDK() = 0;
    // isSDKStopped: the state wanted: true stops reporting, false resumes it.
    virtual void StopSDK(bool isSDKStopped) = 0;
    [[nodiscard]] virtual bool IsSDKStopped() = 0;
    virtual void SetCustomerUserId(const std::string& id) = 0;
    [[nodiscard]] virtual std::string GetAppsFlyerId() = 0;
    [[nodiscard]] virtual std::string GetSdkVersion() = 0;
    virtual void SetIsDebug(bool shouldEnable) = 0;
    // One handler at a time; an empty one unsubscribes.
    virtual void SetOnDeepLinking(DeepLinkHandler handler) = 0;
};

} // namespace Corvane::Platform::Marketing::Ua
