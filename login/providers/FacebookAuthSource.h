#pragma once
// The credential of a Facebook session: the SDK's current access token as a serialized FbTokenProto. A token
// that expires within 5 minutes is refreshed through the SDK before it is sent; a refresh that fails or is
// cancelled gives no credential, which ends the session. Every credential callback is queued to the main thread.
// The token is never logged. Main thread only.

#include "platform/mirrin/IAuthSource.h"
#include "platform/promises/Future.h"
#include "protocol/login/AuthTokens.msg.h"

#include <array>
#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Corvane::Platform::Mirrin::Tasks
{
class IAsyncTaskQueue;
}

namespace Corvane::Platform::Auth
{

class IFacebookSdk;

class FacebookAuthSource final : public Mirrin::IAuthSource
{
public:
    static constexpr std::chrono::seconds REFRESH_TIME_SLOP = std::chrono::minutes(5);
    static constexpr const char* CANCELED_ERROR = "fb_auth_user_canceled";
    static constexpr const char* GENERIC_ERROR = "fb_auth_failed";
    static constexpr std::array<std::string_view, 1> FACEBOOK_PERMISSIONS = {"email"};

    using LoginCallback = std::function<void(bool success, const Promises::ExceptionPtr& exception)>;

    // Both outlive the source.
    FacebookAuthSource(IFacebookSdk& sdk, Mirrin::Tasks::IAsyncTaskQueue& queue);

    [[nodiscard]] std::string AuthenticationProviderId() const override;
    [[nodiscard]] std::string AccountName() const override { return {}; }
    void GetCredentials(Mirrin::CredentialCallback callback) override;
    // Logs the SDK out.
    void ClearCredentials() override;

    // Runs the SDK login; the callback gets (signed in, null) or (false, the failure).
    void Login(LoginCallback resultCallback);
    [[nodiscard]] bool IsTokenValid() const;
    [[nodiscard]] Token::FbTokenProto CurrentToken() const;

private:
    // The SDK login as a future: fails with CANCELED_ERROR or GENERIC_ERROR.
    Promises::Future<> FacebookLoginSequence();
    Promises::Future<> RefreshAuthTokenFromFacebook();
    // The SDK and the queue outlive the source, so answers that come after it has gone use only them.
    static void Deliver(Mirrin::Tasks::IAsyncTaskQueue& queue, Mirrin::CredentialCallback callback,
                        std::optional<std::vector<std::uint8_t>> credential);
    [[nodiscard]] static Token::FbTokenProto TokenOf(const IFacebookSdk& sdk);

    IFacebookSdk& m_sdk;
    Mirrin::Tasks::IAsyncTaskQueue& m_queue;
};

} // namespace Corvane::Platform::Auth
