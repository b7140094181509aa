#pragma once
// The Apple login's credential source: runs the web sign-in and the exchange at the login front end, keeps the
// session token in the player preferences (hexadecimal text encrypted with this installation's text key), and
// answers the server session's credential requests after the front end has confirmed the token. The token never
// reaches a log line. Made with std::make_shared; main thread, except GetCredentials (any thread).

#include "login/providers/AppleAuthUtil.h"
#include "login/providers/InstallationTextKey.h"
#include "login/providers/WebServiceHosts.h"
#include "platform/mirrin/IAuthSource.h"
#include "platform/promises/Future.h"
#include "protocol/login/AuthTokens.msg.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Corvane::Platform::Mirrin::Tasks
{
class IAsyncTaskQueue;
}

namespace Corvane::Platform::Auth
{

// What the Apple login needs besides the front end host, the client id and the web sign-in. The queue outlives
// every source.
struct AppleEnvironment
{
    WebServiceHosts Hosts;
    std::shared_ptr<ITextKeySource> TextKeys;
    Mirrin::Tasks::IAsyncTaskQueue* Queue = nullptr;
};

class AppleAuthSource final : public Mirrin::IAuthSource, public std::enable_shared_from_this<AppleAuthSource>
{
public:
    static constexpr const char* CVX_APPLE_AUTH_TOKEN_PREF = "0811be72-0f6c-11ed-861d-0242ac120002";
    static constexpr const char* USER_ID_PREF = "3091b652-e08b-4e41-9df3-deb99ee23239";
    static constexpr std::int32_t kUnknownError = 1000;
    static constexpr std::int32_t kCanceledError = 1001;

    // textKey: this installation's key, or none when the secure store gives none (no token is then read or kept).
    AppleAuthSource(std::string webClientId, AppleTokenFromWeb getAppleTokenFromWeb, std::string serverHost,
                    AppleEnvironment environment, std::optional<TextKey> textKey);

    [[nodiscard]] std::string AuthenticationProviderId() const override;
    [[nodiscard]] std::string AccountName() const override { return {}; }
    void GetCredentials(Mirrin::CredentialCallback callback) override;
    void ClearCredentials() override;

    // The web sign-in and the exchange; fails with the step's exception.
    Promises::Future<> Login();
    // The credential message, or none (logged) when no session token is held.
    [[nodiscard]] std::optional<Token::AppleToken> CurrentToken() const;
    [[nodiscard]] bool IsTokenValid() const;
    [[nodiscard]] std::int32_t LastFailureReason() const { return m_lastFailureReason; }

private:
    Promises::Future<AppleAuthCredentials> AppleLoginSequence();
    void OnLoginCompleted(const AppleAuthCredentials& credentials, Promises::Promise<> promise);
    void HandleGetUserCredentialsIsValid(bool isValid, const Mirrin::CredentialCallback& callback);
    void SucceedGetCredentials(const Mirrin::CredentialCallback& callback);
    void FailGetCredentials(const Mirrin::CredentialCallback& callback);
    void SetCvxAppleAuthToken(const std::string& token);
    void SetAppleUserId(const std::string& userId);

    std::string m_serverHost;
    std::string m_webClientId;
    AppleTokenFromWeb m_getAppleTokenFromWebMethod;
    AppleEnvironment m_environment;
    std::optional<TextKey> m_textKey;
    Token::AppleToken m_tokenProto;
    std::string m_userId;
    std::int32_t m_lastFailureReason = kUnknownError;
};

} // namespace Corvane::Platform::Auth
