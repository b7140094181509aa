#pragma once
// One reply rule for the managers' inventory-changing requests: a reply whose status is 1 (success) calls
// onSuccess with it, any other status, a failed call and a request that could not be sent call onFailure; a
// missing callback is skipped. The reply's delta reaches the inventory before either runs (the RPC client applies
// it). Nothing is logged or retried here. Main thread.
//
//     SendWithStatus(request, &SwitchRealityResponseProto::Result, [](const auto& reply) { ... }, [] { ... });

#include "core/Singleton.h"
#include "platform/network/IGameRpc.h"
#include "protocol/core/Rpc.msg.h"

#include <functional>
#include <utility>

namespace Ruvadi::State
{

template <class TResponse, class TRequest>
void SendWithStatus(const TRequest& request, Protos::StatusCode TResponse::*status,
                    std::function<void(const TResponse&)> onSuccess, std::function<void()> onFailure)
{
    const auto fail = [onFailure]
    {
        if (onFailure)
            onFailure();
    };
    auto* rpc =
        Core::Singleton<Platform::Network::IGameRpc>::Get(); // without the RPC client nothing can be sent: a failure
    if (rpc == nullptr)
    {
        fail();
        return;
    }
    const auto sent = rpc->Send<TResponse>(
        request,
        [status, onSuccess = std::move(onSuccess), fail](const TResponse& reply)
        {
            if (reply.*status != Protos::StatusCode::SUCCESS)
                fail();
            else if (onSuccess)
                onSuccess(reply);
        },
        [fail](const Platform::Network::RpcException&) { fail(); });
    if (!sent)
        fail();
}

} // namespace Ruvadi::State
