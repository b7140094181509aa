/*
 * Sends a single craft request over the game RPC client and routes the outcome to one of two
 * callbacks.
 */
#include "state/BlueprintHelper.h"

#include "core/Singleton.h"
#include "protocol/gamerpc/BlueprintRpc.msg.h"

#include <string>
#include <utility>

namespace Ruvadi::State
{

void BlueprintHelper::CraftBlueprint(std::string_view refAvcoId, SuccessCallback onSuccess, FailureCallback onFailed)
{
    Protos::Rpc::CraftBlueprintRequestProto request;
    request.AvcoRef = std::string(refAvcoId);
    auto* rpc = Core::Singleton<Platform::Network::IGameRpc>::Get(); // Get: no client fails the craft
    if (rpc == nullptr)
    {
        // An empty std::function throws when called, so the check lets a caller leave the failure
        // callback out.
        if (onFailed)
            onFailed(Platform::Network::RpcException(0, Corvane::Platform::Mirrin::Rpc::RpcStatus::DispatchError,
                                                     "no game server"));
        return;
    }
    // Send takes onFailed by move, which leaves the parameter unusable, so this copy is what can
    // still report a request that was not sent.
    auto failed = onFailed;
    const auto sent =
        rpc->Send<Protos::Rpc::CraftBlueprintResponseProto>(request, std::move(onSuccess), std::move(onFailed));
    if (!sent && failed)
        failed(Platform::Network::RpcException(0, Corvane::Platform::Mirrin::Rpc::RpcStatus::DispatchError,
                                               sent.Error().Message));
}

} // namespace Ruvadi::State
