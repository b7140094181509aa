#include "login/providers/SuperAwesomeAuthSource.h"

#include "core/Format.h"
#include "core/Singleton.h"
#include "engine/Runtime.h"
#include "engine/WebRequest.h"
#include "login/api/AuthProviderIds.h"
#include "login/auth/AuthException.h"
#include "login/auth/AuthLog.h"
#include "login/auth/CoreUtil.h"
#include "login/auth/TextEncryption.h"
#include "login/auth/WebUtil.h"
#include "login/providers/SuperAwesomeParsedToken.h"
#include "login/providers/SuperAwesomeUtil.h"
#include "platform/mirrin/AsyncTaskQueue.h"
#include "platform/promises/Promise.h"
#include "platform/promises/PromiseUtil.h"
#include "protocol/login/AuthTokens.msg.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace Corvane::Platform::Auth
{
namespace
{

using Ruvadi::Core::Format;
using Ruvadi::Engine::WebRequest;
using Reason = SuperAwesomeFailureReason;

constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;
constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999; // 9999-12-31T23:59:59.9999999
constexpr std::int64_t kUtcKind = std::int64_t{1} << 62;
constexpr std::int64_t kTicksPerSecond = 10'000'000;
constexpr std::int64_t kTicksPerMilli = 10'000;
constexpr long kTooManyRequests = 429;

std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b)
{
    std::int64_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum))
    {
        return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    }
    return sum;
}

std::int64_t SaturatingMultiply(std::int64_t a, std::int64_t b)
{
    std::int64_t product = 0;
    if (__builtin_mul_overflow(a, b, &product))
    {
        return (a < 0) != (b < 0) ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
    }
    return product;
}

std::int64_t NowTicks(std::int64_t nowUnixMillis)
{
    return SaturatingAdd(kUnixEpochTicks, SaturatingMultiply(nowUnixMillis, kTicksPerMilli));
}

Promises::ExceptionPtr Failure(std::string message)
{
    return Promises::MakeException<AuthException>(std::move(message));
}

std::string PermissionsToString(const std::vector<std::string>& permissions)
{
    if (permissions.empty())
    {
        return "-";
    }
    std::string text;
    for (const auto& permission : permissions)
    {
        text += text.empty() ? "" : ",";
        text += permission;
    }
    return text;
}

// Runs onSucceeded with the value, or fails the promise with the future's failure.
template <typename T, typename U, typename F>
void Then(Promises::Future<T> future, Promises::Promise<U> promise, F onSucceeded)
{
    future.OnSucceeded([promise, onSucceeded](const T& value) mutable { onSucceeded(value, promise); })
        .OnFailed([promise](const Promises::ExceptionPtr& error) mutable { promise.CompleteFailed(error); })
        .Dispose();
}

// Runs onSucceeded once the untyped future succeeded, or fails the promise.
template <typename U, typename F> void Then(Promises::Future<> future, Promises::Promise<U> promise, F onSucceeded)
{
    future.OnSucceeded([promise, onSucceeded]() mutable { onSucceeded(promise); })
        .OnFailed([promise](const Promises::ExceptionPtr& error) mutable { promise.CompleteFailed(error); })
        .Dispose();
}

} // namespace

std::string ToString(SuperAwesomeFailureReason reason)
{
    switch (reason)
    {
    case Reason::Unknown:
        return "Unknown";
    case Reason::InvalidPermissions:
        return "InvalidPermissions";
    case Reason::ServerUnreachable:
        return "ServerUnreachable";
    case Reason::InvalidUsernamePassword:
        return "InvalidUsernamePassword";
    }
    return std::to_string(static_cast<std::int32_t>(reason));
}

SuperAwesomeAuthSource::SuperAwesomeAuthSource(std::string clientId, std::string clientSecret,
                                               std::int64_t webRequestTimeoutMs, SuperAwesomeEnvironment environment,
                                               std::optional<TextKey> textKey)
    : m_clientId(std::move(clientId)), m_clientSecret(std::move(clientSecret)),
      m_webRequestTimeoutMs(webRequestTimeoutMs), m_environment(std::move(environment)), m_textKey(std::move(textKey)),
      m_cachedEncryptedCredentials(
          Ruvadi::Core::Singleton<Ruvadi::Engine::Runtime>::Require().Prefs().GetString(CREDENTIALS_PREF))
{
}

std::string SuperAwesomeAuthSource::AuthenticationProviderId() const
{
    return std::string(AuthProviderIds::SuperAwesome);
}

std::int64_t SuperAwesomeAuthSource::ExpirationTicks(std::int64_t nowUnixMillis, std::int64_t expiresInSeconds)
{
    std::int64_t ticks = SaturatingAdd(NowTicks(nowUnixMillis), SaturatingMultiply(expiresInSeconds, kTicksPerSecond));
    ticks = std::clamp<std::int64_t>(ticks, 0, kMaxTicks);
    return ticks | kUtcKind;
}

bool SuperAwesomeAuthSource::IsLaterThan(std::int64_t expirationTime, std::int64_t nowUnixMillis,
                                         std::int64_t slopSeconds)
{
    if (expirationTime < 0)
    {
        return false;
    }
    const std::int64_t ticks = std::min(expirationTime & (kUtcKind - 1), kMaxTicks);
    return ticks > SaturatingAdd(NowTicks(nowUnixMillis), SaturatingMultiply(slopSeconds, kTicksPerSecond));
}

std::optional<SuperAwesomeAuthSource::Credentials> SuperAwesomeAuthSource::ReadCredentials(std::string_view json)
{
    auto parsed = NativeUtil::JsonPayload::Read<Credentials>(json);
    if (!parsed || !*parsed || (*parsed)->formatVersion != CURRENT_FORMAT_VERSION)
    {
        return std::nullopt;
    }
    return std::move(**parsed);
}

SuperAwesomeAuthSource::Credentials SuperAwesomeAuthSource::GetCachedCredentials() const
{
    if (m_cachedEncryptedCredentials.empty() || !m_textKey)
    {
        return Credentials{};
    }
    auto text = TextEncryption::DecryptText(m_cachedEncryptedCredentials, m_textKey->Key, m_textKey->Vector);
    if (!text)
    {
        AuthLog::Warn("The stored SuperAwesome credentials do not decrypt ({0}); they are ignored",
                      text.Error().Message);
        return Credentials{};
    }
    auto credentials = ReadCredentials(*text);
    if (!credentials)
    {
        AuthLog::Warn("The stored SuperAwesome credentials are unreadable or of another version; they are ignored");
        return Credentials{};
    }
    return std::move(*credentials);
}

void SuperAwesomeAuthSource::SetCachedCredentials(const Credentials& credentials)
{
    auto& prefs = Ruvadi::Core::Singleton<Ruvadi::Engine::Runtime>::Require().Prefs();
    if (!m_textKey)
    {
        AuthLog::Error("SuperAwesome credentials not kept: this installation has no text key");
        return;
    }
    auto encrypted =
        TextEncryption::EncryptText(NativeUtil::JsonPayload::Write(credentials), m_textKey->Key, m_textKey->Vector);
    if (!encrypted)
    {
        AuthLog::Error("SuperAwesome credentials not kept: {0}", encrypted.Error().Message);
        return;
    }
    m_cachedEncryptedCredentials = *encrypted;
    prefs.SetString(CREDENTIALS_PREF, m_cachedEncryptedCredentials);
    prefs.Save();
}

void SuperAwesomeAuthSource::ClearCredentials()
{
    auto& prefs = Ruvadi::Core::Singleton<Ruvadi::Engine::Runtime>::Require().Prefs();
    m_cachedEncryptedCredentials.clear();
    prefs.SetString(CREDENTIALS_PREF, "");
    prefs.Save();
}

bool SuperAwesomeAuthSource::IsMinor() const
{
    return GetCachedCredentials().isMinor;
}

void SuperAwesomeAuthSource::Login(std::string username, std::string password,
                                   std::vector<std::string> requiredPermissions,
                                   std::function<void(bool)> resultCallback)
{
    m_requiredPermissions = std::move(requiredPermissions);
    auto credentials = std::make_shared<Credentials>();
    credentials->username = std::move(username);
    credentials->password = std::move(password);
    GetTokenInner([resultCallback = std::move(resultCallback)](const std::optional<std::vector<std::uint8_t>>& token)
                  { resultCallback(token.has_value()); },
                  std::move(credentials));
}

void SuperAwesomeAuthSource::GetCredentials(Mirrin::CredentialCallback callback)
{
    OnMain(
        [weak = weak_from_this(), callback = std::move(callback)]
        {
            const auto self = weak.lock();
            if (!self)
            {
                AuthLog::Error("SuperAwesome auth error: {0}", "the credential source is gone");
                callback(std::nullopt);
                return;
            }
            self->GetTokenInner(callback, std::make_shared<Credentials>(self->GetCachedCredentials()));
        });
}

void SuperAwesomeAuthSource::OnMain(std::function<void()> action)
{
    m_environment.Queue->DispatchOnMain(std::move(action), {});
}

std::int64_t SuperAwesomeAuthSource::NowUnixMillis() const
{
    return Ruvadi::Core::Singleton<Ruvadi::Engine::Runtime>::Require().Clock().UnixMillis();
}

std::string SuperAwesomeAuthSource::RedirectUrl() const
{
    return Format(OAUTH_REDIRECT_URL, m_environment.Hosts.MakerPublicWebHost, m_clientId);
}

void SuperAwesomeAuthSource::GetTokenInner(TokenCallback authCallback, std::shared_ptr<Credentials> credentials)
{
    m_lastFailureReason = Reason::Unknown;
    if (!credentials->accessToken.empty() &&
        IsLaterThan(credentials->expirationTime, NowUnixMillis(), EXPIRATION_SLOP_SECONDS))
    {
        Token::SuperAwesomeTokenProto proto;
        proto.Token = credentials->accessToken;
        const std::string bytes = proto.ToByteArray();
        OnMain([authCallback, bytes] { authCallback(std::vector<std::uint8_t>(bytes.begin(), bytes.end())); });
        return;
    }

    Promises::Future<Proto> future;
    auto promise = Promises::Promise<Proto>::Create(future);
    auto self = shared_from_this();
    Then(GetAccessToken(credentials->username, credentials->password, {}, AuthGrantType::PASSWORD, false), promise,
         [self, credentials](const AccessTokenResponse& answer, Promises::Promise<Proto>& promise)
         {
             self->ValidateToken(answer, credentials)
                 .OnSucceeded([promise](const Proto& proto) mutable { promise.CompleteSucceeded(proto); })
                 .OnFailed(
                     [self, credentials, promise](const Promises::ExceptionPtr&)
                     {
                         self->AttemptActivation(
                             credentials, [promise](const Proto& proto) mutable { promise.CompleteSucceeded(proto); },
                             [promise](const Promises::ExceptionPtr& error) mutable { promise.CompleteFailed(error); });
                     })
                 .Dispose();
         });
    future
        .OnSucceeded(
            [self, credentials, authCallback](const Proto& proto)
            {
                self->SetCachedCredentials(*credentials);
                self->OnMain([authCallback, proto]
                             { authCallback(std::vector<std::uint8_t>(proto.begin(), proto.end())); });
            })
        .OnFailed(
            [self, authCallback](const Promises::ExceptionPtr& error)
            {
                AuthLog::Error("SuperAwesome auth error: {0}", error->what());
                self->OnMain([authCallback] { authCallback(std::nullopt); });
            })
        .Dispose();
}

void SuperAwesomeAuthSource::AttemptActivation(const std::shared_ptr<Credentials>& credentials,
                                               std::function<void(const Proto&)> onCompletion,
                                               std::function<void(const Promises::ExceptionPtr&)> onError)
{
    Promises::Future<Proto> future;
    auto promise = Promises::Promise<Proto>::Create(future);
    auto self = shared_from_this();
    Then(GetAccessToken(credentials->username, credentials->password, {}, AuthGrantType::PASSWORD, true), promise,
         [self, credentials](const AccessTokenResponse& ssoAnswer, Promises::Promise<Proto>& promise)
         {
             Then(self->AuthorizeToken(ssoAnswer, credentials->username, credentials->password), promise,
                  [self, credentials](const AccessTokenResponse& answer, Promises::Promise<Proto>& promise)
                  {
                      Then(self->ValidateToken(answer, credentials), promise,
                           [](const Proto& proto, Promises::Promise<Proto>& promise)
                           { promise.CompleteSucceeded(proto); });
                  });
         });
    future.OnSucceeded([onCompletion](const Proto& proto) { onCompletion(proto); })
        .OnFailed([onError](const Promises::ExceptionPtr& error) { onError(error); })
        .Dispose();
}

Promises::ExceptionPtr SuperAwesomeAuthSource::FailForStatus(long statusCode, bool setsReason)
{
    AuthLog::Warn("Invalid SuperAwesome response code: {0}", statusCode);
    if (setsReason && statusCode >= 400 && statusCode <= 499)
    {
        m_lastFailureReason = Reason::InvalidUsernamePassword;
    }
    else if (setsReason && statusCode >= 500 && statusCode <= 599)
    {
        m_lastFailureReason = Reason::ServerUnreachable;
    }
    return Failure(ToString(m_lastFailureReason));
}

Promises::Future<SuperAwesomeAuthSource::AccessTokenResponse>
SuperAwesomeAuthSource::GetAccessToken(const std::string& username, const std::string& password,
                                       const std::string& authCode, AuthGrantType grantType, bool requestingSSOScope)
{
    Promises::Future<AccessTokenResponse> future;
    auto promise = Promises::Promise<AccessTokenResponse>::Create(future);
    WebRequest::Fields form{{"client_id", m_clientId}, {"client_secret", m_clientSecret}};
    if (grantType == AuthGrantType::CODE)
    {
        form.emplace_back("grant_type", "authorization_code");
        form.emplace_back("code", authCode);
        form.emplace_back("redirect_uri", RedirectUrl());
    }
    else
    {
        if (username.empty() || password.empty())
        {
            promise.CompleteFailed(Failure("Null credentials."));
            return future;
        }
        form.emplace_back("grant_type", "password");
        form.emplace_back("username", username);
        form.emplace_back("password", password);
    }
    std::shared_ptr<WebRequest> request =
        WebRequest::PostForm(Format(OAUTH_URL, m_environment.Hosts.KidSafeApiUrl), form);
    const std::string basic = m_clientId + ":" + m_clientSecret;
    request->SetRequestHeader("Authorization",
                              "Basic " + (requestingSSOScope ? m_environment.SsoAuthKey
                                                             : CoreUtil::Base64Encode({basic.begin(), basic.end()})));
    Then(SendRequest(request), promise,
         [self = shared_from_this(), request](Promises::Promise<AccessTokenResponse>& promise)
         {
             const Ruvadi::Engine::WebResponse& response = *request->Response();
             if (response.StatusCode == 200)
             {
                 auto parsed = NativeUtil::JsonPayload::Read<AccessTokenResponse>(response.Body);
                 if (!parsed || !*parsed)
                 {
                     promise.CompleteFailed(Failure("The token answer is not readable: " +
                                                    (parsed ? std::string("empty") : parsed.Error().Message)));
                     return;
                 }
                 if ((*parsed)->access_token.empty())
                 {
                     promise.CompleteFailed(Failure("Empty access token."));
                     return;
                 }
                 promise.CompleteSucceeded(**parsed);
                 return;
             }
             if (response.StatusCode == kTooManyRequests)
             {
                 AuthLog::Warn(TOO_MANY_REQUESTS_ERROR_MESSAGE);
                 self->m_lastFailureReason = Reason::ServerUnreachable;
                 promise.CompleteFailed(Failure(TOO_MANY_REQUESTS_ERROR_MESSAGE));
                 return;
             }
             promise.CompleteFailed(self->FailForStatus(response.StatusCode, true));
         });
    return future;
}

Promises::Future<SuperAwesomeAuthSource::AccessTokenResponse>
SuperAwesomeAuthSource::AuthorizeToken(const AccessTokenResponse& accessTokenResponse, const std::string& username,
                                       const std::string& password)
{
    Promises::Future<AccessTokenResponse> future;
    auto promise = Promises::Promise<AccessTokenResponse>::Create(future);
    std::shared_ptr<WebRequest> request =
        WebRequest::PostForm(Format(OAUTH_AUTHORIZE_URL, m_environment.Hosts.KidSafeApiUrl),
                             {{"response_type", "code"}, {"redirect_uri", RedirectUrl()}, {"client_id", m_clientId}});
    request->SetRequestHeader("Authorization", "Bearer " + accessTokenResponse.access_token);
    Then(SendRequest(request), promise,
         [self = shared_from_this(), request, accessTokenResponse, username,
          password](Promises::Promise<AccessTokenResponse>& promise)
         {
             const Ruvadi::Engine::WebResponse& response = *request->Response();
             if (response.StatusCode == kTooManyRequests)
             {
                 AuthLog::Warn(TOO_MANY_REQUESTS_ERROR_MESSAGE);
                 self->m_lastFailureReason = Reason::ServerUnreachable;
                 promise.CompleteFailed(Failure(TOO_MANY_REQUESTS_ERROR_MESSAGE));
                 return;
             }
             if (response.StatusCode == 403)
             {
                 AuthLog::Info("Activating user for this app...");
                 Then(self->ActivateUser(username, password, accessTokenResponse), promise,
                      [](const AccessTokenResponse& answer, Promises::Promise<AccessTokenResponse>& promise)
                      { promise.CompleteSucceeded(answer); });
                 return;
             }
             if (response.StatusCode == 200)
             {
                 auto parsed = NativeUtil::JsonPayload::Read<AuthorizeUserResponse>(response.Body);
                 if (!parsed || !*parsed || (*parsed)->redirectUri.empty() || (*parsed)->code.empty())
                 {
                     promise.CompleteFailed(Failure("Invalid authorization response."));
                     return;
                 }
                 Then(self->GetAccessToken({}, {}, (*parsed)->code, AuthGrantType::CODE, false), promise,
                      [](const AccessTokenResponse& answer, Promises::Promise<AccessTokenResponse>& promise)
                      { promise.CompleteSucceeded(answer); });
                 return;
             }
             promise.CompleteFailed(self->FailForStatus(response.StatusCode, true));
         });
    return future;
}

Promises::Future<SuperAwesomeAuthSource::AccessTokenResponse>
SuperAwesomeAuthSource::ActivateUser(const std::string& username, const std::string& password,
                                     const AccessTokenResponse& accessTokenResponse)
{
    Promises::Future<AccessTokenResponse> future;
    auto promise = Promises::Promise<AccessTokenResponse>::Create(future);
    const auto claims = SuperAwesomeParsedToken::FromJWT(accessTokenResponse.access_token);
    if (!claims || claims->UserId.empty())
    {
        if (claims)
        {
            // Without a user id there is no account to activate (the address would be "/v1/users//apps").
            AuthLog::Info("The SuperAwesome JWT carries no integer userId; the user cannot be activated.");
        }
        else
        {
            AuthLog::Info("Failure to parse SuperAwesome JWT.");
        }
        m_lastFailureReason = Reason::Unknown;
        promise.CompleteFailed(Failure("Unknown"));
        return future;
    }
    ActivateUserRequest body{m_clientId, m_requiredPermissions};
    std::shared_ptr<WebRequest> request =
        WebRequest::Create("POST", Format(OAUTH_ACTIVATE_URL, m_environment.Hosts.KidSafeApiUrl, claims->UserId));
    request->SetRequestHeader("Authorization", "Bearer " + accessTokenResponse.access_token);
    request->SetRequestHeader("Content-Type", "application/json");
    request->SetUploadBody(NativeUtil::JsonPayload::Write(body));
    Then(SendRequest(request), promise,
         [self = shared_from_this(), request, username, password](Promises::Promise<AccessTokenResponse>& promise)
         {
             const long status = request->Response()->StatusCode;
             if (status == 201 || status == 409)
             {
                 AuthLog::Info("User has been activated.");
                 Then(self->GetAccessToken(username, password, {}, AuthGrantType::PASSWORD, false), promise,
                      [](const AccessTokenResponse& answer, Promises::Promise<AccessTokenResponse>& promise)
                      { promise.CompleteSucceeded(answer); });
                 return;
             }
             AuthLog::Warn("Failed to activate this user. Invalid SuperAwesome response code: {0}", status);
             self->m_lastFailureReason = Reason::Unknown;
             promise.CompleteFailed(Failure("Unknown"));
         });
    return future;
}

Promises::Future<SuperAwesomeAuthSource::Proto>
SuperAwesomeAuthSource::ValidateToken(const AccessTokenResponse& accessTokenResponse,
                                      const std::shared_ptr<Credentials>& credentials)
{
    // The claims are read unverified: they gate this client only, and the service's servers enforce parental
    // verification and permissions on every use of the token.
    const auto claims = SuperAwesomeParsedToken::FromJWT(accessTokenResponse.access_token);
    if (!claims)
    {
        AuthLog::Info("Failure to parse SuperAwesome JWT.");
        m_lastFailureReason = Reason::Unknown;
        return Promises::PromiseUtil::GetFailedFuture<Proto>(Failure("Unknown"));
    }
    if (!claims->IsParentVerified)
    {
        m_lastFailureReason = Reason::InvalidPermissions;
        AuthLog::Info("Permission check failed. Parent has not verified child account.");
        return Promises::PromiseUtil::GetFailedFuture<Proto>(Failure("InvalidPermissions"));
    }
    if (!SuperAwesomeUtil::CheckPermissions(claims->IsMinor, m_requiredPermissions, claims->Permissions))
    {
        m_lastFailureReason = Reason::InvalidPermissions;
        AuthLog::Info("Permission check failed. Required: {0}, Granted: {1}",
                      PermissionsToString(m_requiredPermissions), PermissionsToString(claims->Permissions));
        return Promises::PromiseUtil::GetFailedFuture<Proto>(Failure("InvalidPermissions"));
    }
    credentials->accessToken = accessTokenResponse.access_token;
    credentials->expirationTime = ExpirationTicks(NowUnixMillis(), accessTokenResponse.expires_in);
    credentials->isMinor = claims->IsMinor;
    Token::SuperAwesomeTokenProto proto;
    proto.Token = accessTokenResponse.access_token;
    return Promises::PromiseUtil::GetSucceededFuture<Proto>(proto.ToByteArray());
}

Promises::Future<> SuperAwesomeAuthSource::SendRequest(std::shared_ptr<WebRequest> request)
{
    Promises::Future<> future;
    auto promise = Promises::Promise<>::Create(future);
    WebUtil::AwaitRequest(std::move(request), m_webRequestTimeoutMs,
                          [self = shared_from_this(), promise](const Ruvadi::Engine::WebResponse* response) mutable
                          {
                              if (response == nullptr)
                              {
                                  self->m_lastFailureReason = Reason::ServerUnreachable;
                                  promise.CompleteFailed(Failure("Request timed out."));
                              }
                              else if (!response->Succeeded)
                              {
                                  promise.CompleteFailed(Failure(Format("Request Error: {0}", response->Error)));
                              }
                              else
                              {
                                  promise.CompleteSucceeded();
                              }
                          });
    return future;
}

} // namespace Corvane::Platform::Auth
