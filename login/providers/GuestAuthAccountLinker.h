#pragma once
// Upgrades the signed-in guest account to a provider login: gets the provider's token through the token provider
// service, has the server attach that login to the session's account (platform action 600006), deletes the guest
// secret, then logs out and back in with the provider's cached login. The provider's finish receipt is left
// uncompleted, so the device stays signed in to the provider for that login. Nothing is retried; the caller starts
// one upgrade at a time. Main thread only.
//
//     linker.LinkAccountThenLogIn("google", &googleOptions)
//         .OnSucceeded([](const GuestLinkAndLoginResult& result) { ... })
//         .Dispose();

#include "login/api/AuthResult.h"
#include "platform/network/RpcHelper.h"
#include "platform/promises/Future.h"
#include "protocol/platform/GameAccountRegistryActions.msg.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Corvane::Platform::Mirrin::Rpc
{
class IRpcManager;
}

namespace Corvane::Platform::Auth
{

class IAuthService;
class IGuestTokenCache;
class ITokenProviderService;
class ITokenRequestOptions;

enum class GuestLinkStatus : std::int32_t
{
    Succeeded = 0,
    Cancelled = 1,
    LoginTakenError = 2,
    AuthFailure = 3,
    GuestLoginDisabledError = 4,
    UnknownError = 5,
};

[[nodiscard]] std::string_view ToString(GuestLinkStatus status);

struct GuestLinkResult
{
    GuestLinkResult() = default;
    GuestLinkResult(GuestLinkStatus status, std::optional<std::string> errorMessage)
        : Status(status), ErrorMessage(std::move(errorMessage))
    {
    }

    GuestLinkStatus Status = GuestLinkStatus::UnknownError;
    std::optional<std::string> ErrorMessage;
};

struct GuestLinkAndLoginResult
{
    GuestLinkAndLoginResult() = default;
    GuestLinkAndLoginResult(GuestLinkResult linkResult, std::optional<AuthResult> authResult)
        : LinkResult(std::move(linkResult)), AuthResult(std::move(authResult))
    {
    }

    GuestLinkResult LinkResult;
    // Set only when the link succeeded.
    std::optional<Auth::AuthResult> AuthResult;
};

class GuestAuthAccountLinker final
{
public:
    static constexpr std::int32_t kLinkRpcTimeoutMs = 10000;
    static constexpr std::int32_t kLinkRpcRetryDelayMs = 1000;

    // The RPC manager and both services outlive the linker; the cache is the guest provider's.
    GuestAuthAccountLinker(Mirrin::Rpc::IRpcManager& rpcManager, ITokenProviderService& tokenProviderService,
                           IAuthService& authService, std::shared_ptr<IGuestTokenCache> tokenCache);

    // Fails only for a failed token request, link RPC, logout or login; every server answer completes it.
    Promises::Future<GuestLinkAndLoginResult> LinkAccountThenLogIn(const std::string& authProviderId,
                                                                   const ITokenRequestOptions* tokenRequestOptions);
    // The link half alone.
    Promises::Future<GuestLinkResult> LinkAccount(const std::string& authProviderId,
                                                  const ITokenRequestOptions* tokenRequestOptions);

    [[nodiscard]] static GuestLinkStatus
    ConvertToLinkStatus(Internal::Protos::LinkToAccountLoginResponseProto::Types::Status status);

private:
    static void SendLinkRpc(RpcExtensions::RpcHelper rpcHelper, std::shared_ptr<IGuestTokenCache> tokenCache,
                            Promises::Promise<GuestLinkResult> promise, const std::string& authProviderId,
                            std::string token);

    RpcExtensions::RpcHelper _rpcHelper;
    ITokenProviderService& _tokenProviderService;
    IAuthService& _authService;
    std::shared_ptr<IGuestTokenCache> _tokenCache;
};

} // namespace Corvane::Platform::Auth
