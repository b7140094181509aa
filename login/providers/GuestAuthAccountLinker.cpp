/*
 * Chains the guest upgrade as asynchronous steps: token request, link RPC, deletion of the guest
 * token, logout, login. LinkAccount covers the steps up to the deletion, and LinkAccountThenLogIn
 * adds the last two when the link has succeeded. Each public method creates one promise that its
 * callbacks carry along, so a path that ends without completing it would leave the caller waiting.
 * A refusal or a cancel completes the future with a status, while a step that breaks fails it with
 * an exception.
 */
#include "login/providers/GuestAuthAccountLinker.h"

#include "login/api/IAuthService.h"
#include "login/auth/AuthLog.h"
#include "login/auth/ITokenProviderService.h"
#include "login/providers/GuestTokenCache.h"
#include "platform/promises/Promise.h"
#include "protocol/login/AuthTokens.msg.h"
#include "protocol/runtime/EnumNames.h"

#include <any>
#include <utility>

namespace Corvane::Platform::Auth
{
namespace
{

using Internal::Protos::LinkToAccountLoginRequestProto;
using Internal::Protos::LinkToAccountLoginResponseProto;
using ResponseStatus = LinkToAccountLoginResponseProto::Types::Status;

constexpr std::int32_t kLinkAction =
    static_cast<std::int32_t>(Internal::Protos::GameAccountRegistryActions::LINK_TO_ACCOUNT_LOGIN_ACTION);

} // namespace

// There is no default label, so a compiler that checks enum switches can point out a status added
// without a text. A number outside the enum, such as a cast 9, leaves the switch and gives
// "unknown". The views refer to string literals and stay valid.
std::string_view ToString(GuestLinkStatus status)
{
    switch (status)
    {
    case GuestLinkStatus::Succeeded:
        return "Succeeded";
    case GuestLinkStatus::Cancelled:
        return "Cancelled";
    case GuestLinkStatus::LoginTakenError:
        return "LoginTakenError";
    case GuestLinkStatus::AuthFailure:
        return "AuthFailure";
    case GuestLinkStatus::GuestLoginDisabledError:
        return "GuestLoginDisabledError";
    case GuestLinkStatus::UnknownError:
        return "UnknownError";
    }
    return "unknown";
}

GuestAuthAccountLinker::GuestAuthAccountLinker(Mirrin::Rpc::IRpcManager& rpcManager,
                                               ITokenProviderService& tokenProviderService, IAuthService& authService,
                                               std::shared_ptr<IGuestTokenCache> tokenCache)
    : _rpcHelper(rpcManager), _tokenProviderService(tokenProviderService), _authService(authService),
      _tokenCache(std::move(tokenCache))
{
}

Promises::Future<GuestLinkAndLoginResult>
GuestAuthAccountLinker::LinkAccountThenLogIn(const std::string& authProviderId,
                                             const ITokenRequestOptions* tokenRequestOptions)
{
    Promises::Future<GuestLinkAndLoginResult> future;
    auto promise = Promises::Promise<GuestLinkAndLoginResult>::Create(future);
    const auto fail = [promise](const Promises::ExceptionPtr& error) mutable
    {
        promise.CompleteFailed(error);
    };
    // The callbacks hold the auth service by reference and everything else by copy, never the
    // linker itself, so the linker may go away while the chain runs but the service may not. The
    // options pointer is only passed on and is not captured here.
    LinkAccount(authProviderId, tokenRequestOptions)
        .OnSucceeded(
            [&auth = _authService, promise, fail, authProviderId](const GuestLinkResult& link) mutable
            {
                // A link that did not succeed still completes the future, with the login half
                // empty: LoginTakenError gives {LoginTakenError, nullopt}. No logout is started,
                // so the guest session is left as it was.
                if (link.Status != GuestLinkStatus::Succeeded)
                {
                    promise.CompleteSucceeded(GuestLinkAndLoginResult(link, std::nullopt));
                    return;
                }
                AuthLog::Info("Forcing a logout so that we can log in again with our new third party auth...");
                // The logout has to come after the link, because the link RPC acts on the session
                // that is signed in as the guest.
                auth.Logout()
                    .OnSucceeded(
                        [&auth, promise, fail, authProviderId, link]() mutable
                        {
                            // LoginWithCachedCredentials takes no provider argument, so the id is
                            // cached first to select the newly linked one. Doing it after the
                            // logout has completed means that nothing the logout does can replace
                            // it.
                            auth.SetCachedAuthProviderId(authProviderId);
                            AuthLog::Info("Logging in with provider '{0}'...", authProviderId);
                            // The outcome of the link travels along in the capture and is paired
                            // with the login's result. If this login fails, the future fails as
                            // well, although the account is already linked on the server.
                            auth.LoginWithCachedCredentials()
                                .OnSucceeded([promise, link](const AuthResult& result) mutable
                                             { promise.CompleteSucceeded(GuestLinkAndLoginResult(link, result)); })
                                .OnFailed(fail)
                                .Dispose();
                        })
                    .OnFailed(fail)
                    .Dispose();
            })
        .OnFailed(fail)
        .Dispose();
    return future;
}

// Ends in one of three ways: a result with status Succeeded, a result with another status and
// usually a message, or a failed future when the token request or the RPC itself breaks.
Promises::Future<GuestLinkResult> GuestAuthAccountLinker::LinkAccount(const std::string& authProviderId,
                                                                      const ITokenRequestOptions* tokenRequestOptions)
{
    Promises::Future<GuestLinkResult> future;
    auto promise = Promises::Promise<GuestLinkResult>::Create(future);
    AuthLog::Info("Attempting to link guest account to a third party auth account...");
    _tokenProviderService.RequestToken(authProviderId, tokenRequestOptions)
        .OnSucceeded(
            [helper = _rpcHelper, cache = _tokenCache, promise,
             authProviderId](const TokenProviderResult& result) mutable
            {
                // Tested before Success so that a cancelled request is reported as Cancelled
                // whatever its Success flag holds. In the other order, a cancel with Success false
                // would come out as UnknownError.
                if (result.WasCanceled)
                {
                    promise.CompleteSucceeded(GuestLinkResult(GuestLinkStatus::Cancelled, result.ErrorMsg));
                    return;
                }
                if (!result.Success)
                {
                    promise.CompleteSucceeded(GuestLinkResult(GuestLinkStatus::UnknownError, result.ErrorMsg));
                    return;
                }
                // The RPC carries the token as a string. A token that cannot be serialized ends
                // the attempt here as UnknownError, before anything is sent to the server.
                auto token = result.SerializedToken();
                if (!token)
                {
                    promise.CompleteSucceeded(GuestLinkResult(GuestLinkStatus::UnknownError,
                                                              "The token provider " + authProviderId +
                                                                  " answered a token of no known credential message"));
                    return;
                }
                AuthLog::Verbose(
                    "Successfully obtained third party auth token.  Sending link request RPC to server...");
                // The helper, the cache and the promise are handed over as copies, so the RPC goes
                // on without the linker object.
                SendLinkRpc(helper, cache, promise, authProviderId, std::move(*token));
            })
        .OnFailed([promise](const Promises::ExceptionPtr& error) mutable { promise.CompleteFailed(error); })
        .Dispose();
    return future;
}

// Static because it runs from a callback that may outlive the linker. The provider id is a
// reference that is good only during the call, so it is copied into the request and into the
// response callback.
void GuestAuthAccountLinker::SendLinkRpc(RpcExtensions::RpcHelper rpcHelper,
                                         std::shared_ptr<IGuestTokenCache> tokenCache,
                                         Promises::Promise<GuestLinkResult> promise, const std::string& authProviderId,
                                         std::string token)
{
    LinkToAccountLoginRequestProto request;
    request.NewAuthToken = std::move(token);
    request.NewAuthProviderId = authProviderId;
    rpcHelper.SendRpc<LinkToAccountLoginResponseProto>(kLinkAction, request, kLinkRpcTimeoutMs, kLinkRpcRetryDelayMs)
        .OnSucceeded(
            [tokenCache, promise, authProviderId](const LinkToAccountLoginResponseProto& response) mutable
            {
                // A refusal by the server leaves the cached guest token in place, so the device
                // can still log in as the guest. LOGIN_TAKEN, for example, completes the promise
                // with LoginTakenError and the text built here.
                if (!response.Success)
                {
                    // The same text for every provider.
                    std::string text = "Failure during attempt to upgrade guest account to google account. Status: " +
                                       Ruvadi::Protocol::EnumNameOrNumber(response.Status);
                    // Logged first, because the next statement moves the text into the result.
                    AuthLog::Warn("{0}", text);
                    promise.CompleteSucceeded(GuestLinkResult(ConvertToLinkStatus(response.Status), std::move(text)));
                    return;
                }
                AuthLog::Info("Successfully upgraded guest account to '{0}' account!  Now deleting the now invalid "
                              "guest token from cache...",
                              authProviderId);
                // The deletion waits for the server's success, since deleting earlier would lose
                // the guest secret if the link were then refused. From here on the link stands, so
                // each outcome of the deletion completes as Succeeded.
                tokenCache->DeleteToken()
                    .OnSucceeded(
                        [promise](bool deleted) mutable
                        {
                            // False means that the cache had nothing to delete or did not delete
                            // it; it is logged and does not change the outcome.
                            if (!deleted)
                            {
                                AuthLog::Warn("Failed to delete cached guest token.  Continuing anyway.");
                            }
                            promise.CompleteSucceeded(GuestLinkResult(GuestLinkStatus::Succeeded, std::nullopt));
                        })
                    .OnFailed(
                        [promise](const Promises::ExceptionPtr& error) mutable
                        {
                            AuthLog::Error("Failure occurred when attempting to delete token from cache.  Continuing "
                                           "anyway.  Details: {0}",
                                           error->what());
                            // Still Succeeded: failing the promise here would make
                            // LinkAccountThenLogIn skip the new login although the server has
                            // already linked the account.
                            promise.CompleteSucceeded(GuestLinkResult(GuestLinkStatus::Succeeded, std::nullopt));
                        })
                    .Dispose();
            })
        .OnFailed(
            [promise](const Promises::ExceptionPtr& error) mutable
            {
                AuthLog::Error("Link RPC failed!  Details: {0}", error->what());
                // Without a response there is no status to convert, so the error itself is passed
                // on. The guest token has not been touched at this point.
                promise.CompleteFailed(error);
            })
        .Dispose();
}

// Translates the server's refusal codes into the caller's statuses. It is used only when Success
// is false, which is why no case gives Succeeded.
GuestLinkStatus GuestAuthAccountLinker::ConvertToLinkStatus(ResponseStatus status)
{
    switch (status)
    {
    case ResponseStatus::UNSET:
    case ResponseStatus::UNKNOWN_ERROR:
        return GuestLinkStatus::UnknownError;
    case ResponseStatus::AUTH_FAILURE:
        return GuestLinkStatus::AuthFailure;
    case ResponseStatus::LOGIN_TAKEN:
        return GuestLinkStatus::LoginTakenError;
    case ResponseStatus::GUEST_LOGIN_DISABLED:
        return GuestLinkStatus::GuestLoginDisabledError;
    // A status without a case of its own is logged by name or number and becomes UnknownError, so
    // the caller still gets an answer.
    default:
        AuthLog::Warn("Received unexpected value for LinkAccountErrorResponse: '{0}'",
                      Ruvadi::Protocol::EnumNameOrNumber(status));
        return GuestLinkStatus::UnknownError;
    }
}

} // namespace Corvane::Platform::Auth
