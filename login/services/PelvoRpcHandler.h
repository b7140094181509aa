#pragma once
// Sends one account-service call as the platform action 600005: the inner request travels serialized in a
// PelvoProxyRequestProto with its method number. An envelope status other than OK fails the call with
// "SendPelvoProxyRequest failed: " and the status name (or number); an OK envelope's payload is parsed as the
// operation's reply. Main thread.
//
//     handler.SendPelvoAction<GetMyAccountResponse>(PelvoClientActionMethod::GET_MY_ACCOUNT, request,
//                                                   RpcRetryDelayMs{3000}, RpcTimeoutMs{20000});

#include "login/services/ProxyActionSender.h"
#include "platform/network/RpcHelper.h"
#include "protocol/platform/AccountRpcClient.msg.h"
#include "protocol/platform/GameAccountRegistryActions.msg.h"
#include "protocol/platform/PelvoClientRpc.msg.h"
#include "protocol/runtime/EnumNames.h"

#include <cstdint>
#include <stdexcept>

namespace Corvane::Platform::PelvoClientApis
{

using ServiceClients::RpcRetryDelayMs;
using ServiceClients::RpcTimeoutMs;

// A call the account-service proxy refused (its envelope status).
class PelvoProxyException : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

class PelvoRpcHandler
{
public:
    static constexpr std::int32_t kPelvoProxyAction =
        static_cast<std::int32_t>(Internal::Protos::GameAccountRegistryActions::PELVO_PROXY_ACTION);

    // The RPC manager outlives the handler.
    explicit PelvoRpcHandler(Mirrin::Rpc::IRpcManager& rpcManager) : _rpcHelper(rpcManager) {}

    template <typename TResponse, typename TRequest>
    [[nodiscard]] Promises::Future<TResponse>
    SendPelvoAction(Internal::Protos::PelvoClientActionMethod action, const TRequest& actionProto,
                    RpcRetryDelayMs rpcRetryDelayMs, RpcTimeoutMs rpcTimeoutMs)
    {
        using Envelope = Internal::Protos::PelvoProxyResponseProto;
        Internal::Protos::PelvoProxyRequestProto request;
        request.Action = static_cast<std::uint32_t>(action);
        request.Payload = actionProto.ToByteArray();
        return ServiceClients::SendProxyAction<TResponse, Envelope>(
            _rpcHelper, kPelvoProxyAction, request, Envelope::Types::Status::OK, rpcTimeoutMs.Value,
            rpcRetryDelayMs.Value,
            [](const Envelope& reply)
            {
                return Promises::MakeException<PelvoProxyException>("SendPelvoProxyRequest failed: " +
                                                                    Ruvadi::Protocol::EnumNameOrNumber(reply.Status));
            });
    }

private:
    RpcExtensions::RpcHelper _rpcHelper;
};

} // namespace Corvane::Platform::PelvoClientApis
