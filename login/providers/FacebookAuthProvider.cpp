#include "login/providers/FacebookAuthProvider.h"

#include "login/auth/AuthLog.h"
#include "login/providers/FacebookAuthSource.h"
#include "login/providers/IFacebookSdk.h"
#include "platform/promises/Promise.h"

#include <cstring>
#include <memory>

namespace Corvane::Platform::Auth
{
namespace
{

// Continues at once when the SDK is up; else starts it and continues when it has.
void InitializeFacebookSdk(IFacebookSdk& sdk, std::function<void()> next)
{
    if (sdk.IsInitialized())
    {
        next();
        return;
    }
    sdk.Init(std::move(next));
}

} // namespace

FacebookAuthProvider::FacebookAuthProvider(IFacebookSdk& sdk, Mirrin::Tasks::IAsyncTaskQueue& queue)
    : m_sdk(sdk), m_queue(queue)
{
}

Promises::Future<AuthProviderLoginResult> FacebookAuthProvider::Login(const IAuthProviderOptions* /*options*/)
{
    return StartFacebookAuth(false);
}

Promises::Future<AuthProviderLoginResult> FacebookAuthProvider::LoginWithCachedCredentials()
{
    return StartFacebookAuth(true);
}

void FacebookAuthProvider::Logout()
{
    FacebookAuthSource(m_sdk, m_queue).ClearCredentials();
}

Promises::Future<AuthProviderLoginResult> FacebookAuthProvider::StartFacebookAuth(bool useCachedLogin)
{
    Promises::Future<AuthProviderLoginResult> future;
    auto promise = Promises::Promise<AuthProviderLoginResult>::Create(future);
    InitializeFacebookSdk(
        m_sdk,
        [&sdk = m_sdk, &queue = m_queue, promise, useCachedLogin]() mutable
        {
            auto source = std::make_shared<FacebookAuthSource>(sdk, queue);
            if (useCachedLogin && sdk.IsLoggedIn())
            {
                promise.CompleteSucceeded(AuthProviderLoginResult(source));
                return;
            }
            sdk.LogOut();
            source->Login(
                [promise, source](bool success, const Promises::ExceptionPtr& exception) mutable
                {
                    if (success)
                    {
                        promise.CompleteSucceeded(AuthProviderLoginResult(source));
                        return;
                    }
                    AuthProviderLoginResult failed;
                    if (exception)
                    {
                        AuthLog::Warn("Initial Facebook login failed. Details: {0}", exception->what());
                        failed.WasCanceled = std::strcmp(exception->what(), FacebookAuthSource::CANCELED_ERROR) == 0;
                    }
                    promise.CompleteSucceeded(failed);
                });
        });
    return future;
}

} // namespace Corvane::Platform::Auth
