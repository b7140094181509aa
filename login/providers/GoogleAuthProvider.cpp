/*
 * Turns Google sign-ins into login results for the server session. Login, cached login and logout
 * each work on a fresh GoogleAuthSource, while these sources share one sign-in service that the
 * constructor configures. Login waits for the sign-in and folds cancellation and errors into a
 * completed result; the cached login hands out a source without a token and leaves the sign-in to
 * its first credential request.
 */
#include "login/providers/GoogleAuthProvider.h"

#include "login/providers/GoogleAuthSource.h"
#include "login/providers/GoogleSignInLog.h"
#include "login/providers/GoogleSignInServiceProvider.h"
#include "login/providers/IGoogleSignInService.h"
#include "platform/promises/Promise.h"
#include "platform/promises/PromiseUtil.h"

#include <utility>

namespace Corvane::Platform::Auth
{

GoogleAuthProvider::GoogleAuthProvider(std::string clientId, std::string webClientId,
                                       GoogleSignInServiceProvider& signInServices,
                                       Mirrin::Tasks::IAsyncTaskQueue& queue)
    : m_signInService(signInServices.Instance()), m_queue(queue)
{
    m_signInService.ConfigureSignIn(clientId, webClientId);
}

std::shared_ptr<GoogleAuthSource> GoogleAuthProvider::NewSource() const
{
    return std::make_shared<GoogleAuthSource>(m_signInService, m_queue);
}

Promises::Future<AuthProviderLoginResult> GoogleAuthProvider::Login(const IAuthProviderOptions* /*options*/)
{
    GoogleSignInLog::Verbose("Calling login on Google Auth Provider");
    Promises::Future<AuthProviderLoginResult> future;
    auto promise = Promises::Promise<AuthProviderLoginResult>::Create(future);
    auto source = NewSource();
    source->ClearCredentials();
    // The success handler owns the source until the answer arrives. The source's own callbacks
    // hold it weakly, so without this capture it would die when Login returns and the sign-in
    // would end as a failure.
    source->ManualSignIn()
        .OnSucceeded(
            [promise, source](SignInResult result) mutable
            {
                if (result == SignInResult::Success)
                {
                    promise.CompleteSucceeded(AuthProviderLoginResult(source));
                    return;
                }
                AuthProviderLoginResult failed;
                if (result == SignInResult::Cancelled)
                {
                    failed.WasCanceled = true;
                }
                else
                {
                    GoogleSignInLog::Warn("Google login failed with result: {0}", SignInResults::Name(result));
                }
                // A refused or cancelled login still completes as succeeded, with a result that
                // carries no source; WasCanceled tells the two apart.
                promise.CompleteSucceeded(failed);
            })
        .OnFailed(
            [promise](const Promises::ExceptionPtr& error) mutable
            {
                GoogleSignInLog::Warn("Google login failed with exception: {0}", error->what());
                promise.CompleteSucceeded(AuthProviderLoginResult());
            })
        .Dispose();
    return future;
}

Promises::Future<AuthProviderLoginResult> GoogleAuthProvider::LoginWithCachedCredentials()
{
    GoogleSignInLog::Verbose("GoogleAuthProvider LoginWithCachedCredentials");
    // This succeeds even when no account is signed in. A failure shows only later, through the
    // credential that GetCredentials delivers.
    return Promises::PromiseUtil::GetSucceededFuture(AuthProviderLoginResult(NewSource()));
}

void GoogleAuthProvider::Logout()
{
    GoogleSignInLog::Verbose("GoogleAuthProvider Logout");
    NewSource()->ClearCredentials();
}

} // namespace Corvane::Platform::Auth
