#include "login/providers/FacebookAuthSource.h"

#include "core/Singleton.h"
#include "engine/Runtime.h"
#include "login/api/AuthProviderIds.h"
#include "login/auth/AuthException.h"
#include "login/auth/AuthLog.h"
#include "login/providers/IFacebookSdk.h"
#include "platform/mirrin/AsyncTaskQueue.h"
#include "platform/promises/Promise.h"

#include <utility>

namespace Corvane::Platform::Auth
{

namespace
{

std::vector<std::uint8_t> Bytes(const Token::FbTokenProto& token)
{
    const std::string bytes = token.ToByteArray();
    return {bytes.begin(), bytes.end()};
}

} // namespace

FacebookAuthSource::FacebookAuthSource(IFacebookSdk& sdk, Mirrin::Tasks::IAsyncTaskQueue& queue)
    : m_sdk(sdk), m_queue(queue)
{
}

std::string FacebookAuthSource::AuthenticationProviderId() const
{
    return std::string(AuthProviderIds::Facebook);
}

bool FacebookAuthSource::IsTokenValid() const
{
    const auto token = m_sdk.CurrentAccessToken();
    if (!token)
    {
        return false;
    }
    const std::int64_t nowMillis = Ruvadi::Core::Singleton<Ruvadi::Engine::Runtime>::Require().Clock().UnixMillis();
    // In whole seconds with the margin on the clock's side, so no expiry the SDK reports can overflow: for whole
    // seconds e, e - slop > now / 1000 exactly when e - slop > floor(now / 1000).
    const std::int64_t nowSeconds = nowMillis / 1000 - (nowMillis % 1000 < 0 ? 1 : 0);
    return token->ExpirationTime.time_since_epoch().count() > nowSeconds + REFRESH_TIME_SLOP.count();
}

Token::FbTokenProto FacebookAuthSource::CurrentToken() const
{
    return TokenOf(m_sdk);
}

Token::FbTokenProto FacebookAuthSource::TokenOf(const IFacebookSdk& sdk)
{
    AuthLog::Verbose("Retrieving FB token via facebook sdk");
    Token::FbTokenProto token;
    if (const auto current = sdk.CurrentAccessToken())
    {
        token.Token = current->TokenString;
    }
    return token;
}

void FacebookAuthSource::Deliver(Mirrin::Tasks::IAsyncTaskQueue& queue, Mirrin::CredentialCallback callback,
                                 std::optional<std::vector<std::uint8_t>> credential)
{
    queue.DispatchOnMain([callback = std::move(callback), credential = std::move(credential)] { callback(credential); },
                         {});
}

void FacebookAuthSource::GetCredentials(Mirrin::CredentialCallback callback)
{
    if (IsTokenValid())
    {
        Deliver(m_queue, std::move(callback), Bytes(CurrentToken()));
        return;
    }
    RefreshAuthTokenFromFacebook()
        .OnSucceeded([&sdk = m_sdk, &queue = m_queue, callback] { Deliver(queue, callback, Bytes(TokenOf(sdk))); })
        .OnFailed(
            [&queue = m_queue, callback](const Promises::ExceptionPtr& error)
            {
                AuthLog::Error("Failure while refreshing facebook auth token.  Details: {0}", error->what());
                Deliver(queue, callback, std::nullopt);
            })
        .Dispose();
}

Promises::Future<> FacebookAuthSource::RefreshAuthTokenFromFacebook()
{
    Promises::Future<> future;
    auto promise = Promises::Promise<>::Create(future);
    m_sdk.Mobile().RefreshCurrentAccessToken(
        [promise](const FacebookResult& result) mutable
        {
            if (result.Cancelled)
            {
                AuthLog::Error("FB.RefreshAuthToken failed unexpectedly");
                promise.CompleteFailed(Promises::MakeException<AuthException>(CANCELED_ERROR));
                return;
            }
            if (!result.Error.empty())
            {
                AuthLog::Warn("Unhandled Facebook Login Error: {0}", result.Error);
                promise.CompleteFailed(Promises::MakeException<AuthException>(GENERIC_ERROR));
                return;
            }
            promise.CompleteSucceeded();
        });
    return future;
}

void FacebookAuthSource::ClearCredentials()
{
    m_sdk.LogOut();
}

Promises::Future<> FacebookAuthSource::FacebookLoginSequence()
{
    Promises::Future<> future;
    auto promise = Promises::Promise<>::Create(future);
    m_sdk.LogInWithReadPermissions(
        std::vector<std::string>(FACEBOOK_PERMISSIONS.begin(), FACEBOOK_PERMISSIONS.end()),
        [&sdk = m_sdk, promise](const FacebookResult& result) mutable
        {
            if (sdk.IsLoggedIn())
            {
                promise.CompleteSucceeded();
            }
            else if (result.Cancelled)
            {
                promise.CompleteFailed(Promises::MakeException<AuthException>(CANCELED_ERROR));
            }
            else
            {
                AuthLog::Warn("Unhandled Facebook Login Error: {0}", result.Error);
                promise.CompleteFailed(Promises::MakeException<AuthException>(GENERIC_ERROR));
            }
        });
    return future;
}

void FacebookAuthSource::Login(LoginCallback resultCallback)
{
    FacebookLoginSequence()
        .OnSucceeded([&sdk = m_sdk, resultCallback] { resultCallback(sdk.IsLoggedIn(), nullptr); })
        .OnFailed(
            [resultCallback](const Promises::ExceptionPtr& error)
            {
                AuthLog::Warn("Failure during facebook login.  Details: {0}", error->what());
                resultCallback(false, error);
            })
        .Dispose();
}

} // namespace Corvane::Platform::Auth
