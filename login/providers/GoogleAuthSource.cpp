/*
 * Obtains, holds and serializes the id token that the server session asks for. GetCredentials
 * answers from the held token while it is valid and otherwise goes through AttemptSilentSignIn,
 * SignIn and HandleSignInResponse, which store a new token before they complete the promise. In
 * the editor the token comes from CorvaneRcUtil instead of the sign-in service. Sign-in handlers
 * hold the source weakly, so it must be owned by a shared_ptr and may be destroyed while an answer
 * is pending.
 */
#include "login/providers/GoogleAuthSource.h"

#include "core/Singleton.h"
#include "engine/Runtime.h"
#include "login/api/AuthProviderIds.h"
#include "login/auth/AuthException.h"
#include "login/providers/CorvaneRcUtil.h"
#include "login/providers/GoogleIdTokenUtil.h"
#include "login/providers/GoogleSignInLog.h"
#include "login/providers/IGoogleSignInService.h"
#include "platform/mirrin/AsyncTaskQueue.h"

#include <utility>

namespace Corvane::Platform::Auth
{
namespace
{

bool InEditor()
{
    return Ruvadi::Core::Singleton<Ruvadi::Engine::Runtime>::Require().App().IsEditor;
}

// Fails a pending sign-in whose source was destroyed before the answer came, so that the waiting
// future still completes.
Promises::ExceptionPtr SourceGone()
{
    return Promises::MakeException<AuthException>("the Google credential source is gone");
}

} // namespace

GoogleAuthSource::GoogleAuthSource(IGoogleSignInService& signInService, Mirrin::Tasks::IAsyncTaskQueue& queue)
    : m_signInService(signInService), m_queue(queue)
{
}

std::string GoogleAuthSource::AuthenticationProviderId() const
{
    return std::string(AuthProviderIds::Google);
}

void GoogleAuthSource::GetCredentials(Mirrin::CredentialCallback callback)
{
    GoogleSignInLog::Verbose("GoogleAuthSource.GetCredentials");
    // An empty token counts as invalid too, so a source that never signed in takes the silent path
    // below.
    if (GoogleIdTokenUtil::IsTokenValid(m_token.IdToken))
    {
        Deliver(std::move(callback), SerializedToken());
        return;
    }
    AttemptSilentSignIn()
        .OnSucceeded(
            [weak = weak_from_this(), callback](SignInResult result)
            {
                const auto self = weak.lock();
                if (!self)
                {
                    // The queue is reached through the source, so with the source gone the caller
                    // gets its empty answer directly rather than none at all.
                    callback(std::nullopt);
                    return;
                }
                // On success this is already the new token. Otherwise it is the old one: with 3
                // minutes left it fails the validity check, and if the renewal is then cancelled
                // it still goes out with those 3 minutes. It is empty when no token was ever held.
                auto credential = self->SerializedToken();
                if (result == SignInResult::Success)
                {
                    GoogleSignInLog::Verbose("Returning google token to mirrin with size '{0}'",
                                             credential ? std::to_string(credential->size()) : std::string("null"));
                }
                else
                {
                    GoogleSignInLog::Verbose("Mirrin requested google token but sign in failed with result {0}",
                                             SignInResults::Name(result));
                }
                // After a failed renewal the last token held goes out; the server judges it.
                self->Deliver(callback, std::move(credential));
            })
        .OnFailed(
            [weak = weak_from_this(), callback](const Promises::ExceptionPtr& error)
            {
                GoogleSignInLog::Error("Google auth token refresh failed.  Details: {0}", error->what());
                if (const auto self = weak.lock())
                {
                    // A sign-in that fails with an error delivers no credential, even if an old
                    // token is still held; only a completed but unsuccessful result falls back to
                    // that token.
                    self->Deliver(callback, std::nullopt);
                    return;
                }
                callback(std::nullopt);
            })
        .Dispose();
}

void GoogleAuthSource::Deliver(Mirrin::CredentialCallback callback, std::optional<std::vector<std::uint8_t>> credential)
{
    // The queued task owns both the callback and the bytes and does not refer to the source, so
    // the source may be destroyed before the task runs.
    m_queue.DispatchOnMain(
        [callback = std::move(callback), credential = std::move(credential)] { callback(credential); }, {});
}

void GoogleAuthSource::ClearCredentials()
{
    GoogleSignInLog::Verbose("Clearing Google Credentials");
    m_token.IdToken.clear();
    m_accountName.reset();
    // Editor tokens do not come from the sign-in service, so there is nothing to sign out of
    // there.
    if (!InEditor())
    {
        m_signInService.SignOut();
    }
}

Promises::Future<SignInResult> GoogleAuthSource::ManualSignIn()
{
    GoogleSignInLog::Verbose("Attempting manual sign in with Google");
    return SignIn(false);
}

Promises::Future<SignInResult> GoogleAuthSource::AttemptSilentSignIn()
{
    GoogleSignInLog::Verbose("Attempting silent sign in with google.");
    return SignIn(true);
}

// Both kinds of sign-in end here. The editor path ignores isSilent; on a device it selects the
// request and decides whether a failure may fall back to the account chooser.
Promises::Future<SignInResult> GoogleAuthSource::SignIn(bool isSilent)
{
    Promises::Future<SignInResult> future;
    auto promise = Promises::Promise<SignInResult>::Create(future);
    if (InEditor())
    {
        CorvaneRcUtil::GetTokenForEditor()
            .OnSucceeded(
                [weak = weak_from_this(), promise](const std::string& idToken) mutable
                {
                    const auto self = weak.lock();
                    if (!self)
                    {
                        promise.CompleteFailed(SourceGone());
                        return;
                    }
                    // The token is stored before the promise completes because the handler in
                    // GetCredentials serializes it on completion. No account name is set on this
                    // path, so AccountName stays empty in the editor.
                    self->m_token.IdToken = idToken;
                    promise.CompleteSucceeded(SignInResult::Success);
                })
            .OnFailed([promise](const Promises::ExceptionPtr& error) mutable { promise.CompleteFailed(error); })
            .Dispose();
        return future;
    }
    auto request = isSilent ? m_signInService.SilentSignIn() : m_signInService.SignIn();
    request
        .OnSucceeded(
            [weak = weak_from_this(), promise, isSilent](const SignInResponse& response) mutable
            {
                if (const auto self = weak.lock())
                {
                    self->HandleSignInResponse(response, isSilent, promise);
                    return;
                }
                promise.CompleteFailed(SourceGone());
            })
        .OnFailed([promise](const Promises::ExceptionPtr& error) mutable { promise.CompleteFailed(error); })
        .Dispose();
    return future;
}

// Maps a service answer to the outcome of the sign-in. Success and cancellation are final in both
// modes. SignInRequired and Fail lead a silent attempt to one manual attempt, and end a manual one
// as Fail.
void GoogleAuthSource::HandleSignInResponse(const SignInResponse& response, bool isSilent,
                                            Promises::Promise<SignInResult> promise)
{
    switch (response.Result)
    {
    case SignInResult::Cancelled:
        GoogleSignInLog::Verbose("Google Sign in was cancelled");
        promise.CompleteSucceeded(SignInResult::Cancelled);
        return;
    case SignInResult::Success:
        GoogleSignInLog::Verbose("Received an id token of {0} characters from Google sign in", response.IdToken.size());
        m_accountName = response.Email;
        m_token.IdToken = response.IdToken;
        promise.CompleteSucceeded(SignInResult::Success);
        return;
    default:
        break;
    }
    if (isSilent)
    {
        GoogleSignInLog::Warn("Silent sign in failed with result {0}. Retrying with manual sign in.",
                              SignInResults::Name(response.Result));
        // The retry cannot loop, because it runs with isSilent false. For example, a silent
        // SignInRequired opens the chooser; if the player closes it, Cancelled is passed on to the
        // first promise.
        ManualSignIn()
            .OnSucceeded([promise](SignInResult result) mutable { promise.CompleteSucceeded(result); })
            .OnFailed([promise](const Promises::ExceptionPtr& error) mutable { promise.CompleteFailed(error); })
            .Dispose();
        return;
    }
    GoogleSignInLog::Error("Manual sign in failed with result {0}", SignInResults::Name(response.Result));
    promise.CompleteSucceeded(SignInResult::Fail);
}

// Checks only that a token is present, not that it is still valid; GetCredentials relies on this
// to send the last token after an unsuccessful renewal.
std::optional<Token::GoogleToken> GoogleAuthSource::CurrentToken() const
{
    if (m_token.IdToken.empty())
    {
        GoogleSignInLog::Error("Google IdToken was empty when fetching it.");
        return std::nullopt;
    }
    return m_token;
}

std::optional<std::vector<std::uint8_t>> GoogleAuthSource::SerializedToken() const
{
    const auto token = CurrentToken();
    if (!token)
    {
        return std::nullopt;
    }
    const std::string bytes = token->ToByteArray();
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

} // namespace Corvane::Platform::Auth
