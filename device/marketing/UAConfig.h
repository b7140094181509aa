#pragma once
// What the attribution SDK is started with: the developer key (a secret of the build, never logged) and the store
// app id, or none, set at construction; the optional settings the wrapper does not read; and a callback run once
// when the wrapper first starts the SDK. A plain value; main thread.
//
//     UAConfig config(std::string(BuildConstants::AppsFlyerDevKey()), std::nullopt);

#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace Corvane::Platform::Marketing::Ua
{

enum class UALogLevel
{
    Verbose = 1,
    Debug = 2,
    Info = 3,
    Warn = 4,
    Error = 5,
    Assert = 6,
    Suppress = 7,
};

class UAConfig
{
public:
    UAConfig(std::string appsFlyerDevKey, std::optional<std::string> appsFlyerAppId)
        : m_appsFlyerDevKey(std::move(appsFlyerDevKey)), m_appsFlyerAppId(std::move(appsFlyerAppId))
    {
    }

    [[nodiscard]] const std::string& AppsFlyerDevKey() const { return m_appsFlyerDevKey; }
    [[nodiscard]] const std::optional<std::string>& AppsFlyerAppId() const { return m_appsFlyerAppId; }

    // Not read by the wrapper.
    std::optional<UALogLevel> LogLevel;
    std::optional<double> DelayStart;
    std::optional<bool> EventBufferingEnabled;
    std::optional<bool> SendInBackground;
    // Called once when the wrapper first starts the SDK, then cleared.
    std::function<void()> OnStarted;

private:
    std::string m_appsFlyerDevKey;
    std::optional<std::string> m_appsFlyerAppId;
};

} // namespace Corvane::Platform::Marketing::Ua
