#pragma once
// The device-lock check: asks the phone, through the platform's Android service behind the bridge proxy
// "cvx-phone-auth", whether a device lock (PIN, pattern, password, biometrics) is set up, and lets the user unlock
// it to prove they hold the phone. The proxy and the Android side start on the first operation; when that start
// fails, the failure reaches that operation and every later one, for the rest of the run. An unanswered request
// fails after the bridge's request time-out. Made once by the app and installed under IPhoneAuthManager; main
// thread only.
//
//     phoneAuth.StartPhoneAuth("Confirm it's you")
//         .OnSucceeded([](AuthStatus status) { ... })
//         .Dispose();

#include "login/device/AndroidServiceStart.h"
#include "login/device/IPhoneAuthManager.h"
#include "login/device/PhoneAuthLog.h"
#include "platform/native/JsonPayload.h"
#include "platform/promises/Future.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

namespace Ruvadi::Engine
{
class AndroidBridge;
}

namespace Corvane::Platform::NativeUtil
{
class NativeProxy;
class NativeProxyManager;
} // namespace Corvane::Platform::NativeUtil

namespace Corvane::Platform::PhoneAuth
{

// The settings of the check's offline twin; the device path never reads them.
struct MockPhoneAuthSettingsInEditor
{
    bool UseMockInEditor = false;
    float ResponseSeconds = 0;
    bool HasPhoneAuth = false;
    AuthStatus PhoneAuthStatus = AuthStatus::Success;
};

class PhoneAuthManager final : public IPhoneAuthManager
{
public:
    static constexpr const char* ProxyId = "cvx-phone-auth";
    static constexpr const char* AndroidClassName = "com.corvanelabs.platform.phoneauth.PhoneAuthApi";

    struct PhoneAuthRequest
    {
        std::string PromptTitle;
        static constexpr auto Fields = std::tuple{NativeUtil::JsonField{"PromptTitle", &PhoneAuthRequest::PromptTitle}};
    };
    struct CheckHasPhoneAuthResponse
    {
        bool HasAuth = false;
        static constexpr auto Fields =
            std::tuple{NativeUtil::JsonField{"HasAuth", &CheckHasPhoneAuthResponse::HasAuth}};
    };
    struct PhoneAuthResponse
    {
        std::string Status;
        static constexpr auto Fields = std::tuple{NativeUtil::JsonField{"Status", &PhoneAuthResponse::Status}};
    };

    // Both outlive the check.
    PhoneAuthManager(NativeUtil::NativeProxyManager& proxies, Ruvadi::Engine::AndroidBridge& bridge);
    PhoneAuthManager(const PhoneAuthManager&) = delete;
    PhoneAuthManager& operator=(const PhoneAuthManager&) = delete;

    [[nodiscard]] Promises::Future<bool> CheckHasPhoneAuth() override;
    [[nodiscard]] Promises::Future<AuthStatus> StartPhoneAuth(const std::string& promptTitle) override;

    // The status an answer names: a value's exact name or its decimal number; none for anything else.
    [[nodiscard]] static std::optional<AuthStatus> ParseStatus(std::string_view text);

    [[nodiscard]] MockPhoneAuthSettingsInEditor& MockSettings() { return m_mockSettings; }

private:
    // The bridge proxy of the check, started on first use and kept for the run.
    NativeUtil::AndroidServiceStart<PhoneAuthLog> _proxy;
    MockPhoneAuthSettingsInEditor m_mockSettings;
};

} // namespace Corvane::Platform::PhoneAuth
