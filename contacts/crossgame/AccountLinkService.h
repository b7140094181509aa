#pragma once
// The account links over the platform plug-in's RPC manager: each action is one platform request through
// PlatformRpcHandler with the link timings (time-out 10000 ms, retry delay 1000 ms). The RPC manager outlives the
// service; main thread.
//
//     AccountLinkService links(&plugin.RpcManager());
//     links.GetLinkedLogins().OnSucceeded([](const ListLoginActionOutProto& reply) { ... }).Dispose();

#include "contacts/crossgame/IAccountLinkService.h"
#include "contacts/crossgame/RpcHandler.h"

namespace Corvane::Platform::CrossGameSocial::Internal
{

class AccountLinkService final : public IAccountLinkService
{
public:
    static constexpr std::int32_t ADD_LOGIN_ACTION = 5008;
    static constexpr std::int32_t REMOVE_LOGIN_ACTION = 5009;
    static constexpr std::int32_t LIST_LOGIN_ACTION = 5010;

    explicit AccountLinkService(Mirrin::Rpc::IRpcManager* rpcManager) : _platformRpcHandler(rpcManager) {}

    Promises::Future<Platform::Internal::Protos::AddLoginActionOutProto>
    AddLinkedLogin(const std::string& authProviderId, std::string tokenMessage) override;
    Promises::Future<Platform::Internal::Protos::RemoveLoginActionOutProto>
    RemoveLinkedLogin(const std::string& authProviderId) override;
    Promises::Future<Platform::Internal::Protos::ListLoginActionOutProto> GetLinkedLogins() override;

private:
    PlatformRpcHandler _platformRpcHandler;
};

} // namespace Corvane::Platform::CrossGameSocial::Internal
