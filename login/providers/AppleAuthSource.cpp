/*
 * Holds one Apple session token in memory and mirrors it in the player preferences. Login chains
 * two steps, the web sign-in and the exchange at the front end, and stores the resulting token
 * before its future succeeds. GetCredentials moves to the main thread, has the front end check the
 * token held, and answers through the queue with the serialized message or with none. Asynchronous
 * steps on the main thread hold a shared pointer to the source, so it must already be owned by a
 * shared_ptr when they start.
 */
#include "login/providers/AppleAuthSource.h"

#include "core/Singleton.h"
#include "engine/Runtime.h"
#include "login/api/AuthProviderIds.h"
#include "login/auth/AuthLog.h"
#include "login/auth/PlayerPrefsHelper.h"
#include "platform/mirrin/AsyncTaskQueue.h"
#include "platform/promises/Promise.h"

#include <utility>

namespace Corvane::Platform::Auth
{
namespace
{

Ruvadi::Engine::PlayerPrefs& Prefs()
{
    return Ruvadi::Core::Singleton<Ruvadi::Engine::Runtime>::Require().Prefs();
}

} // namespace

AppleAuthSource::AppleAuthSource(std::string webClientId, AppleTokenFromWeb getAppleTokenFromWeb,
                                 std::string serverHost, AppleEnvironment environment, std::optional<TextKey> textKey)
    : m_serverHost(std::move(serverHost)), m_webClientId(std::move(webClientId)),
      m_getAppleTokenFromWebMethod(std::move(getAppleTokenFromWeb)), m_environment(std::move(environment)),
      m_textKey(std::move(textKey))
{
    // The user id is stored as plain text and is read with or without a key. The token needs the
    // key; without one it stays empty and IsTokenValid returns false.
    m_userId = Prefs().GetString(USER_ID_PREF);
    if (m_textKey)
    {
        const auto token =
            PlayerPrefsHelper::GetByteString(Prefs(), CVX_APPLE_AUTH_TOKEN_PREF, {}, m_textKey->Key, m_textKey->Vector);
        m_tokenProto.SessionToken.assign(token.begin(), token.end());
    }
}

std::string AppleAuthSource::AuthenticationProviderId() const
{
    return std::string(AuthProviderIds::Apple);
}

bool AppleAuthSource::IsTokenValid() const
{
    // Valid here means no more than present. Whether the front end still accepts the token is
    // asked in HandleGetUserCredentialsIsValid.
    return !m_tokenProto.SessionToken.empty();
}

std::optional<Token::AppleToken> AppleAuthSource::CurrentToken() const
{
    if (!IsTokenValid())
    {
        AuthLog::Error("Empty Apple session token.");
        return std::nullopt;
    }
    return m_tokenProto;
}

Promises::Future<> AppleAuthSource::Login()
{
    Promises::Future<> future;
    auto promise = Promises::Promise<>::Create(future);
    // The success handler holds the source, so it outlives the wait for the player even if the
    // caller drops it. A web step failure skips the exchange and passes its exception on
    // unchanged.
    AppleLoginSequence()
        .OnSucceeded([self = shared_from_this(), promise](const AppleAuthCredentials& credentials)
                     { self->OnLoginCompleted(credentials, promise); })
        .OnFailed([promise](const Promises::ExceptionPtr& error) mutable { promise.CompleteFailed(error); })
        .Dispose();
    return future;
}

Promises::Future<AppleAuthCredentials> AppleAuthSource::AppleLoginSequence()
{
    // Resets the reason, so a cancellation from an earlier attempt on this source is not reported
    // for a later exchange failure.
    m_lastFailureReason = kUnknownError;
    Promises::Future<AppleAuthCredentials> future;
    auto promise = Promises::Promise<AppleAuthCredentials>::Create(future);
    AppleAuthUtil::GetTokenFromWeb(m_webClientId, m_environment.Hosts, m_getAppleTokenFromWebMethod)
        .OnSucceeded([promise](const AppleAuthCredentials& credentials) mutable
                     { promise.CompleteSucceeded(credentials); })
        .OnFailed(
            [self = shared_from_this(), promise](const Promises::ExceptionPtr& error) mutable
            {
                // Every failure of the web step, an error answer of the Apple service included, reads as cancelled.
                AuthLog::Warn("Failure during apple login.  Details: {0}", error->what());
                // Set before the promise fails, because AppleAuthProvider::RunAppleLogin reads it
                // in its failure handler.
                self->m_lastFailureReason = kCanceledError;
                promise.CompleteFailed(error);
            })
        .Dispose();
    return future;
}

void AppleAuthSource::OnLoginCompleted(const AppleAuthCredentials& credentials, Promises::Promise<> promise)
{
    AppleAuthUtil::GetCvxAppleAuthToken(credentials.IdentityToken, credentials.AuthorizationCode, m_serverHost)
        .OnSucceeded(
            [self = shared_from_this(), promise](const std::string& token) mutable
            {
                // Stored before the promise completes, so a success handler that calls
                // CurrentToken finds the new token.
                self->SetCvxAppleAuthToken(token);
                promise.CompleteSucceeded();
            })
        .OnFailed([promise](const Promises::ExceptionPtr& error) mutable { promise.CompleteFailed(error); })
        .Dispose();
}

void AppleAuthSource::GetCredentials(Mirrin::CredentialCallback callback)
{
    // This may be called from any thread, so the token is not touched until the task runs on the
    // main thread. The weak pointer keeps a queued request from prolonging the source's life, and
    // the callback is still answered with none if the source has gone by then.
    m_environment.Queue->DispatchOnMain(
        [weak = weak_from_this(), callback = std::move(callback)]
        {
            const auto self = weak.lock();
            if (!self)
            {
                AuthLog::Error("The Apple credential source is gone");
                callback(std::nullopt);
                return;
            }
            // The Apple side gives no credential state on this platform: it counts as valid.
            self->HandleGetUserCredentialsIsValid(true, callback);
        },
        {});
}

void AppleAuthSource::HandleGetUserCredentialsIsValid(bool isValid, const Mirrin::CredentialCallback& callback)
{
    // GetCredentials passes true for isValid, so the presence of a token decides here. An empty
    // one is refused without a web request.
    if (!isValid || !IsTokenValid())
    {
        AuthLog::Verbose("Credentials state was invalid. Failing mirrin get credentials.");
        FailGetCredentials(callback);
        return;
    }
    AuthLog::Verbose("Validating saved session token");
    // A refused token and a failed call both answer the callback with none, and differ only in the
    // log. Neither clears the stored token, so the next request asks the front end again.
    AppleAuthUtil::ValidateCvxAppleAuthToken(m_tokenProto.SessionToken, m_serverHost)
        .OnSucceeded(
            [self = shared_from_this(), callback](bool valid)
            {
                if (valid)
                {
                    AuthLog::Verbose("Saved session token was valid");
                    self->SucceedGetCredentials(callback);
                    return;
                }
                AuthLog::Warn("Saved session token was invalid, even though the user credentials state was valid");
                self->FailGetCredentials(callback);
            })
        .OnFailed(
            [self = shared_from_this(), callback](const Promises::ExceptionPtr& error)
            {
                AuthLog::Error("ValidateCvxAppleAuthToken failed: {0}", error->what());
                self->FailGetCredentials(callback);
            })
        .Dispose();
}

void AppleAuthSource::SucceedGetCredentials(const Mirrin::CredentialCallback& callback)
{
    // The token is read again after the round trip. If ClearCredentials ran in the meantime,
    // CurrentToken gives none, bytes stays unset and the callback gets none.
    const auto token = CurrentToken();
    std::optional<std::vector<std::uint8_t>> bytes;
    if (token)
    {
        const std::string serialized = token->ToByteArray();
        bytes.emplace(serialized.begin(), serialized.end());
    }
    // The task owns copies of the callback and the bytes and does not refer to the source, so the
    // answer does not depend on the source still existing.
    m_environment.Queue->DispatchOnMain([callback, bytes] { callback(bytes); }, {});
}

void AppleAuthSource::FailGetCredentials(const Mirrin::CredentialCallback& callback)
{
    m_environment.Queue->DispatchOnMain([callback] { callback(std::nullopt); }, {});
}

void AppleAuthSource::ClearCredentials()
{
    AuthLog::Verbose("AuthSource Clearing credentials");
    // Both setters change the member and the preference together, so a source built later does not
    // load what was cleared here.
    SetCvxAppleAuthToken({});
    SetAppleUserId({});
}

void AppleAuthSource::SetCvxAppleAuthToken(const std::string& token)
{
    // The member is set whether or not there is a key. Without a key the token therefore serves
    // this source for as long as it lives, but a later source cannot load it.
    m_tokenProto.SessionToken = token;
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(token.data()), token.size());
    if (m_textKey)
    {
        PlayerPrefsHelper::SetByteString(Prefs(), CVX_APPLE_AUTH_TOKEN_PREF, bytes, m_textKey->Key, m_textKey->Vector);
    }
    else
    {
        if (!token.empty())
        {
            AuthLog::Error("Apple session token not kept: this installation has no text key");
        }
        // Overwrites the preference even when the new token cannot be kept; otherwise an older
        // stored token would survive a logout or a newer login.
        Prefs().SetString(CVX_APPLE_AUTH_TOKEN_PREF, "");
    }
    Prefs().Save();
}

void AppleAuthSource::SetAppleUserId(const std::string& userId)
{
    m_userId = userId;
    Prefs().SetString(USER_ID_PREF, m_userId);
    Prefs().Save();
}

} // namespace Corvane::Platform::Auth
