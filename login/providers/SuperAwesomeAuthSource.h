#pragma once
// The kid-safe login's credential source: an OAuth access token from the kid-safe account service (password grant,
// with the app's activation and the code grant when the service asks for them), checked against the token's claims
// (parent verification, and for a minor the permissions the game needs), and handed to the server session as a
// serialized SuperAwesomeTokenProto. The user name, password and last token are kept in the player preferences,
// encrypted with this installation's text key, so a later start logs in without asking. Secrets never reach a log
// line. Made with std::make_shared; main thread, except GetCredentials (any thread).

#include "login/providers/ISuperAwesomeAuthSource.h"
#include "login/providers/InstallationTextKey.h"
#include "login/providers/WebServiceHosts.h"
#include "platform/native/JsonPayload.h"
#include "platform/promises/Future.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace Ruvadi::Engine
{
class WebRequest;
struct WebResponse;
} // namespace Ruvadi::Engine

namespace Corvane::Platform::Mirrin::Tasks
{
class IAsyncTaskQueue;
}

namespace Corvane::Platform::Auth
{

// What the kid-safe login needs besides the client id, secret and time limit. The queue outlives every source.
struct SuperAwesomeEnvironment
{
    WebServiceHosts Hosts;
    // The single-sign-on client credential: Base64 of a client id and secret joined by a colon.
    std::string SsoAuthKey;
    std::shared_ptr<ITextKeySource> TextKeys;
    Mirrin::Tasks::IAsyncTaskQueue* Queue = nullptr;
};

class SuperAwesomeAuthSource final : public ISuperAwesomeAuthSource,
                                     public std::enable_shared_from_this<SuperAwesomeAuthSource>
{
public:
    static constexpr const char* CREDENTIALS_PREF = "a335d616-9d65-16e2-6468-29fba3490d2a";
    static constexpr std::int32_t CURRENT_FORMAT_VERSION = 1;
    static constexpr std::int64_t EXPIRATION_SLOP_SECONDS = 20;
    static constexpr const char* TOO_MANY_REQUESTS_ERROR_MESSAGE = "Too many requests error";
    static constexpr const char* OAUTH_URL = "{0}/oauth/token";
    static constexpr const char* OAUTH_AUTHORIZE_URL = "{0}/oauth/authorise";
    static constexpr const char* OAUTH_ACTIVATE_URL = "{0}/v1/users/{1}/apps";
    static constexpr const char* OAUTH_REDIRECT_URL = "https://{0}/{1}";

    // The stored record (member names and order as stored).
    struct Credentials
    {
        std::int32_t formatVersion = CURRENT_FORMAT_VERSION;
        std::string username;
        std::string password;
        std::string accessToken;
        // Ticks of 100 ns since 0001-01-01T00:00:00 UTC, with bit 62 set to mark UTC.
        std::int64_t expirationTime = 0;
        bool isMinor = false;
        static constexpr auto Fields = std::tuple{
            NativeUtil::JsonField{"formatVersion", &Credentials::formatVersion},
            NativeUtil::JsonField{"username", &Credentials::username},
            NativeUtil::JsonField{"password", &Credentials::password},
            NativeUtil::JsonField{"accessToken", &Credentials::accessToken},
            NativeUtil::JsonField{"expirationTime", &Credentials::expirationTime},
            NativeUtil::JsonField{"isMinor", &Credentials::isMinor},
        };
    };
    struct AccessTokenResponse
    {
        std::string access_token;
        std::int64_t expires_in = 0;
        static constexpr auto Fields =
            std::tuple{NativeUtil::JsonField{"access_token", &AccessTokenResponse::access_token},
                       NativeUtil::JsonField{"expires_in", &AccessTokenResponse::expires_in}};
    };
    struct AuthorizeUserResponse
    {
        std::string redirectUri;
        std::string code;
        static constexpr auto Fields =
            std::tuple{NativeUtil::JsonField{"redirectUri", &AuthorizeUserResponse::redirectUri},
                       NativeUtil::JsonField{"code", &AuthorizeUserResponse::code}};
    };
    struct ActivateUserRequest
    {
        std::string appName;
        std::vector<std::string> permissions;
        static constexpr auto Fields =
            std::tuple{NativeUtil::JsonField{"appName", &ActivateUserRequest::appName},
                       NativeUtil::JsonField{"permissions", &ActivateUserRequest::permissions}};
    };
    enum class AuthGrantType : std::int32_t
    {
        PASSWORD = 0,
        CODE = 1,
    };

    // textKey: this installation's key, or none when the secure store gives none (nothing is then read or kept).
    SuperAwesomeAuthSource(std::string clientId, std::string clientSecret, std::int64_t webRequestTimeoutMs,
                           SuperAwesomeEnvironment environment, std::optional<TextKey> textKey);

    [[nodiscard]] std::string AuthenticationProviderId() const override;
    [[nodiscard]] std::string AccountName() const override { return {}; }
    void GetCredentials(Mirrin::CredentialCallback callback) override;
    void ClearCredentials() override;

    [[nodiscard]] SuperAwesomeFailureReason LastFailureReason() const override { return m_lastFailureReason; }
    // The stored record's claim.
    [[nodiscard]] bool IsMinor() const override;
    void Login(std::string username, std::string password, std::vector<std::string> requiredPermissions,
               std::function<void(bool)> resultCallback) override;

    // The stored record from its decrypted text: none for text that does not parse or a record of another version.
    [[nodiscard]] static std::optional<Credentials> ReadCredentials(std::string_view json);
    // The expiry of a token that lasts expiresInSeconds from now, saturating: a huge value is the far future, a
    // negative one the past.
    [[nodiscard]] static std::int64_t ExpirationTicks(std::int64_t nowUnixMillis, std::int64_t expiresInSeconds);
    // Whether an expiry (as stored, from outside) is later than now plus the slop; a negative one is the past.
    [[nodiscard]] static bool IsLaterThan(std::int64_t expirationTime, std::int64_t nowUnixMillis,
                                          std::int64_t slopSeconds);

private:
    using TokenCallback = std::function<void(std::optional<std::vector<std::uint8_t>>)>;
    using Proto = std::string; // a serialized SuperAwesomeTokenProto

    [[nodiscard]] Credentials GetCachedCredentials() const;
    void SetCachedCredentials(const Credentials& credentials);
    void GetTokenInner(TokenCallback authCallback, std::shared_ptr<Credentials> credentials);
    void AttemptActivation(const std::shared_ptr<Credentials>& credentials,
                           std::function<void(const Proto&)> onCompletion,
                           std::function<void(const Promises::ExceptionPtr&)> onError);
    Promises::Future<AccessTokenResponse> GetAccessToken(const std::string& username, const std::string& password,
                                                         const std::string& authCode, AuthGrantType grantType,
                                                         bool requestingSSOScope);
    Promises::Future<AccessTokenResponse> AuthorizeToken(const AccessTokenResponse& accessTokenResponse,
                                                         const std::string& username, const std::string& password);
    Promises::Future<AccessTokenResponse> ActivateUser(const std::string& username, const std::string& password,
                                                       const AccessTokenResponse& accessTokenResponse);
    Promises::Future<Proto> ValidateToken(const AccessTokenResponse& accessTokenResponse,
                                          const std::shared_ptr<Credentials>& credentials);
    // Succeeds when the request finished (any HTTP status); fails on a network error or past the time limit.
    Promises::Future<> SendRequest(std::shared_ptr<Ruvadi::Engine::WebRequest> request);
    // A failure whose text is the name of the current reason, for an unexpected HTTP status.
    Promises::ExceptionPtr FailForStatus(long statusCode, bool setsReason);
    [[nodiscard]] std::string RedirectUrl() const;
    [[nodiscard]] std::int64_t NowUnixMillis() const;
    void OnMain(std::function<void()> action);

    std::string m_clientId;
    std::string m_clientSecret;
    std::int64_t m_webRequestTimeoutMs;
    SuperAwesomeEnvironment m_environment;
    std::optional<TextKey> m_textKey;
    std::vector<std::string> m_requiredPermissions;
    std::string m_cachedEncryptedCredentials;
    SuperAwesomeFailureReason m_lastFailureReason = SuperAwesomeFailureReason::Unknown;
};

} // namespace Corvane::Platform::Auth
