#pragma once
// Crafts an avatar collectable from its blueprint: one inventory-changing request whose reply (with its delta
// applied) reaches onSuccess; a failed call reaches onFailed. Main thread.

#include "platform/network/IGameRpc.h"

#include <functional>
#include <string_view>

namespace Ruvadi::Protos::Rpc
{
class CraftBlueprintResponseProto;
}

namespace Ruvadi::State
{

struct BlueprintHelper
{
    using SuccessCallback = std::function<void(const Protos::Rpc::CraftBlueprintResponseProto&)>;
    using FailureCallback = std::function<void(const Platform::Network::RpcException&)>;

    // Without a game RPC client, or when the request cannot be sent, onFailed hears why at once.
    static void CraftBlueprint(std::string_view refAvcoId, SuccessCallback onSuccess, FailureCallback onFailed);
};

} // namespace Ruvadi::State
