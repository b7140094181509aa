/*
 * Forwards sign-in requests to the Android side and turns its textual answers into SignInResponse
 * values. The constructor starts the native proxy first, then creates and initializes the Android
 * object; later requests go through the proxy alone. Configuring and signing out are one-way,
 * while both sign-ins share Request, which parses the status name.
 */
#include "login/providers/GoogleSignInService.h"

#include "engine/AndroidBridge.h"
#include "login/auth/AuthException.h"
#include "login/providers/GoogleSignInLog.h"
#include "platform/native/NativeProxy.h"
#include "platform/native/NativeProxyManager.h"
#include "platform/promises/Promise.h"

#include <stdexcept>
#include <utility>

namespace Corvane::Platform::Auth
{
namespace
{

// A function of its own because m_proxy is a reference and must be bound in the initializer list,
// before the constructor body runs.
NativeUtil::NativeProxy& StartProxy(NativeUtil::NativeProxyManager& proxies)
{
    GoogleSignInLog::Verbose("Initializing native proxy...");
    return proxies.InitializeProxy(GoogleSignInService::ProxyId);
}

} // namespace

GoogleSignInService::GoogleSignInService(NativeUtil::NativeProxyManager& proxies, Ruvadi::Engine::AndroidBridge& bridge)
    : m_proxy(StartProxy(proxies))
{
    const auto activity = bridge.CurrentActivity();
    GoogleSignInLog::Verbose("Initializing Android interface with the current activity...");
    const auto api = bridge.NewObject(AndroidClassName);
    // Collects the reason so that both failures share one cleanup and one throw. The texts start
    // with a space because they are appended to the class name.
    const char* failure = nullptr;
    if (!api)
    {
        failure = " is not available";
    }
    else if (!api->Call("initialize", {activity}))
    {
        failure = " refused to initialize";
    }
    if (failure != nullptr)
    {
        // The proxy goes with the failed service, so a later attempt can start it again.
        proxies.DisposeProxy(ProxyId);
        throw std::runtime_error(std::string("the Android class ") + AndroidClassName + failure);
    }
}

void GoogleSignInService::ConfigureSignIn(const std::string& clientId, const std::string& webClientId)
{
    GoogleSignInLog::Verbose("Configuring google sign in.");
    // One-way: no answer comes back, so a configuration problem is not reported to the caller
    // here.
    m_proxy.SendOneWayNativeRequest("configureSignIn", ConfigureSignInRequest{clientId, webClientId});
}

Promises::Future<SignInResponse> GoogleSignInService::SignIn()
{
    GoogleSignInLog::Verbose("Starting Google sign in.");
    return Request("signIn");
}

Promises::Future<SignInResponse> GoogleSignInService::SilentSignIn()
{
    GoogleSignInLog::Verbose("Starting Google silent sign in.");
    return Request("silentSignIn");
}

void GoogleSignInService::SignOut()
{
    GoogleSignInLog::Verbose("Starting Google sign out.");
    m_proxy.SendOneWayNativeRequest("signOut");
}

// Sends a request without arguments and converts its answer. The future fails only if the bridge
// fails or the status is unknown; a refused sign-in is a normal answer whose Result is Cancelled,
// SignInRequired or Fail. Callers depend on the difference: GoogleAuthSource retries an
// unsuccessful silent answer manually, but passes a failed future on as an error.
Promises::Future<SignInResponse> GoogleSignInService::Request(const char* requestName)
{
    Promises::Future<SignInResponse> future;
    auto promise = Promises::Promise<SignInResponse>::Create(future);
    m_proxy.SendTwoWayNativeRequest<SignInNativeResponse>(requestName)
        .OnSucceeded(
            [promise](const std::optional<SignInNativeResponse>& answer) mutable
            {
                // An empty answer is no record: its Result names nothing either.
                const SignInNativeResponse response = answer.value_or(SignInNativeResponse{});
                // The name must match exactly: "Cancelled" gives the result with value 1, while
                // "cancelled" gives none and fails the future.
                const auto result = SignInResults::Parse(response.Result);
                if (!result)
                {
                    promise.CompleteFailed(Promises::MakeException<AuthException>(
                        "Failed to parse sign in result status: " + response.Result));
                    return;
                }
                promise.CompleteSucceeded(SignInResponse{*result, response.Email, response.IdToken});
            })
        .OnFailed([promise](const Promises::ExceptionPtr& error) mutable { promise.CompleteFailed(error); })
        .Dispose();
    return future;
}

} // namespace Corvane::Platform::Auth
