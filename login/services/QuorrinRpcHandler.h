#pragma once
// Sends one CRM-service call as the platform action 680000 (default time-out and retry delay): the inner request
// travels serialized in a CrmProxyRequestProto with its method number. An envelope status other than OK fails the
// call with "SendProxyRequest failed; ", a reason, the envelope's error text and the status name; a permission
// denied also bars every later call of this handler ("Player is banned", nothing sent). Main thread.

#include "login/services/ProxyActionSender.h"
#include "platform/network/RpcHelper.h"
#include "platform/promises/PromiseUtil.h"
#include "protocol/platform/CrmClientActions.msg.h"
#include "protocol/platform/CrmRpcClient.msg.h"
#include "protocol/platform/GameCrmActions.msg.h"

#include <cstdint>
#include <memory>
#include <stdexcept>

namespace Corvane::Platform::QuorrinClientApis
{

// A call the CRM proxy refused (its envelope status), or one made after a permission denied.
class CrmProxyException : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

class QuorrinRpcHandler
{
public:
    static constexpr const char* kBannedMessage = "Player is banned";
    static constexpr std::int32_t kCrmProxyAction =
        static_cast<std::int32_t>(Internal::Protos::GameCrmActions::CRM_PROXY_ACTION);

    // The RPC manager outlives the handler.
    explicit QuorrinRpcHandler(Mirrin::Rpc::IRpcManager& rpcManager) : _rpcHelper(rpcManager) {}

    template <typename TResponse, typename TRequest>
    [[nodiscard]] Promises::Future<TResponse> SendCrmAction(Internal::Protos::CrmClientActionMethod action,
                                                            const TRequest& actionProto)
    {
        using Envelope = Internal::Protos::CrmProxyResponseProto;
        if (*m_receivedAccessDeniedError)
            return Promises::PromiseUtil::GetFailedFuture<TResponse>(
                Promises::MakeException<CrmProxyException>(kBannedMessage));
        Internal::Protos::CrmProxyRequestProto request;
        request.Action = static_cast<std::uint32_t>(action);
        request.Payload = actionProto.ToByteArray();
        return ServiceClients::SendProxyAction<TResponse, Envelope>(
            _rpcHelper, kCrmProxyAction, request, Envelope::Types::Status::OK,
            RpcExtensions::MirrinConstants::DefaultTimeoutMs, RpcExtensions::MirrinConstants::DefaultRetryDelayMs,
            [denied = m_receivedAccessDeniedError](const Envelope& reply) { return Reject(reply, *denied); });
    }

    // True from the first permission-denied envelope on; there is no way back.
    [[nodiscard]] bool ReceivedAccessDeniedError() const { return *m_receivedAccessDeniedError; }

    // The failure of a refused envelope; a permission denied sets the latch.
    [[nodiscard]] static Promises::ExceptionPtr Reject(const Internal::Protos::CrmProxyResponseProto& reply,
                                                       bool& receivedAccessDeniedError);

private:
    RpcExtensions::RpcHelper _rpcHelper;
    // Shared with the replies in flight, which may set it after the handler has gone.
    std::shared_ptr<bool> m_receivedAccessDeniedError = std::make_shared<bool>(false);
};

} // namespace Corvane::Platform::QuorrinClientApis
