#pragma once
// One road for the progression managers' server calls: the request goes through the game RPC client, the typed reply
// reaches onReply (its inventory delta already applied), and every way of not getting one (a transport failure, a
// reply that does not parse, a request that could not be sent, no RPC client) reaches onError with its text once.
// Nothing is logged or retried here: the caller logs with its own texts. Main thread.
//
//     SendRequest<ActivateCampaignMissionNodeResponseProto>(request, [](const auto& reply) { ... },
//                                                          [](const std::string& error) { ... });

#include "core/Singleton.h"
#include "platform/network/IGameRpc.h"

#include <functional>
#include <string>
#include <utility>

namespace Ruvadi::Progression
{

template <class TResponse, class TRequest>
void SendRequest(const TRequest& request, std::function<void(const TResponse&)> onReply,
                 std::function<void(const std::string&)> onError)
{
    auto* rpc =
        Core::Singleton<Platform::Network::IGameRpc>::Get(); // Get: without the RPC client the request fails below
    if (rpc == nullptr)
    {
        onError("no game RPC client");
        return;
    }
    const auto sent =
        rpc->Send<TResponse>(request, std::move(onReply),
                             [onError](const Platform::Network::RpcException& error) { onError(error.what()); });
    if (!sent)
        onError(sent.Error().Message);
}

} // namespace Ruvadi::Progression
