#pragma once
// One reply rule for the managers' inventory-changing requests: a reply whose status is 1 (success) calls
// onSuccess with it, any other status, a failed call and a request that could not be sent call onFailure; a
// missing callback is skipped. The reply's delta reaches the inventory before either runs (the RPC client applies
// it). Nothing is logged or retried here. SendWithStatusReason tells the failure's reason: the refusal's status
// name ("ERR"), or "failed: " and the message of a call that failed or could not be sent. Main thread.
//
//     SendWithStatus(request, &SwitchRealityResponseProto::Result, [](const auto& reply) { ... }, [] { ... });

#include "core/Singleton.h"
#include "platform/network/IGameRpc.h"
#include "protocol/core/Rpc.msg.h"
#include "protocol/runtime/EnumNames.h"

#include <functional>
#include <string>
#include <utility>

namespace Ruvadi::State
{

// Why a request failed: the refusal's status name, or "failed: " and the message of a call that failed.
using FailureReason = std::function<void(const std::string& reason)>;

template <class TResponse, class TRequest>
void SendWithStatusReason(const TRequest& request, Protos::StatusCode TResponse::*status,
                          std::function<void(const TResponse&)> onSuccess, FailureReason onFailure)
{
    const auto fail = [onFailure](const std::string& reason)
    {
        if (onFailure)
            onFailure(reason);
    };
    auto* rpc =
        Core::Singleton<Platform::Network::IGameRpc>::Get(); // without the RPC client nothing can be sent: a failure
    if (rpc == nullptr)
    {
        fail("failed: no RPC client");
        return;
    }
    const auto sent = rpc->Send<TResponse>(
        request,
        [status, onSuccess = std::move(onSuccess), fail](const TResponse& reply)
        {
            if (reply.*status != Protos::StatusCode::SUCCESS)
                fail(Protocol::EnumNameOrNumber(reply.*status));
            else if (onSuccess)
                onSuccess(reply);
        },
        [fail](const Platform::Network::RpcException& error) { fail(std::string("failed: ") + error.what()); });
    if (!sent)
        fail("failed: " + sent.Error().Message);
}

template <class TResponse, class TRequest>
void SendWithStatus(const TRequest& request, Protos::StatusCode TResponse::*status,
                    std::function<void(const TResponse&)> onSuccess, std::function<void()> onFailure)
{
    FailureReason failed;
    if (onFailure)
        failed = [onFailure = std::move(onFailure)](const std::string&)
        {
            onFailure();
        };
    SendWithStatusReason<TResponse>(request, status, std::move(onSuccess), std::move(failed));
}

} // namespace Ruvadi::State
