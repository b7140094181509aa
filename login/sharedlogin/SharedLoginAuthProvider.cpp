#include "login/sharedlogin/SharedLoginAuthProvider.h"

#include "login/sharedlogin/DeviceIdProvider.h"
#include "login/sharedlogin/LoginTokenProvider.h"
#include "login/sharedlogin/SharedLoginAuthSource.h"
#include "login/sharedlogin/SharedLoginConstants.h"
#include "login/sharedlogin/SharedLoginLog.h"
#include "platform/promises/Promise.h"
#include "platform/promises/PromiseUtil.h"

#include <memory>

namespace Corvane::Platform::SharedLogin
{

std::string SharedLoginAuthProvider::Id() const
{
    return std::string(SharedLoginConstants::AuthProviderId);
}

Promises::Future<Auth::AuthProviderLoginResult> SharedLoginAuthProvider::Login(const Auth::IAuthProviderOptions*)
{
    return LoginHelper();
}

Promises::Future<Auth::AuthProviderLoginResult> SharedLoginAuthProvider::LoginWithCachedCredentials()
{
    return LoginHelper();
}

void SharedLoginAuthProvider::Logout()
{
    if (m_loginTokenProvider != nullptr)
        m_loginTokenProvider->DeleteExternalLoginTokenCopy();
}

Promises::Future<Auth::AuthProviderLoginResult> SharedLoginAuthProvider::LoginHelper()
{
    if (!m_sharedLoginToken || m_deviceIdProvider == nullptr)
    {
        SharedLoginLog::Error("Shared login token was null when logging in.");
        return Promises::PromiseUtil::GetSucceededFuture(Auth::AuthProviderLoginResult());
    }
    Promises::Future<Auth::AuthProviderLoginResult> future;
    auto promise = Promises::Promise<Auth::AuthProviderLoginResult>::Create(future);
    m_deviceIdProvider->GetDeviceId()
        .OnSucceeded(
            [promise, token = *m_sharedLoginToken, queue = &m_queue](const std::string& deviceId) mutable
            {
                auto source = std::make_shared<SharedLoginAuthSource>(*queue);
                source->SetCredentials(token, deviceId);
                promise.CompleteSucceeded(Auth::AuthProviderLoginResult(std::move(source)));
            })
        .OnFailed([promise](const Promises::ExceptionPtr& error) mutable { promise.CompleteFailed(error); })
        .Dispose();
    return future;
}

} // namespace Corvane::Platform::SharedLogin
