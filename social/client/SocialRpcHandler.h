#pragma once
// Sends one social call as the platform action 5012: the request travels serialized in a ProxyRequestProto with its
// social action code and the host this handler was assigned (empty at first). A COMPLETED reply's payload is the
// call's reply; a COMPLETED_AND_REASSIGNED one's too, and its AssignedHost names the host of later requests (stored
// once the caller's handlers have run). ACCESS_DENIED bans the handler for good: that call fails with "SendProxyRequest
// failed; player is banned from social: ACCESS_DENIED" and every later one with "Player is banned from social",
// nothing sent. Any other status fails the call with "SendProxyRequest failed: " and its name (a number outside the
// enumeration as that number). A payload that does not parse fails the call and changes neither the host nor the ban.
// Each service object owns its handler, so hosts and bans are per object. Main thread only.
//
//     handler.SendSocialAction<SearchPlayerOutProto>(SocialAction::SEARCH_PLAYER, request, kSocialRpcRetryDelay,
//                                                    kSocialRpcTimeout);

#include "login/services/ProxyActionSender.h"
#include "platform/network/RpcHelper.h"
#include "platform/promises/PromiseUtil.h"
#include "protocol/platform/PlatformGameAction.msg.h"
#include "protocol/platform/ProxyRpc.msg.h"
#include "protocol/runtime/EnumNames.h"
#include "protocol/social/SocialActions.msg.h"

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

namespace Corvane::Platform::SocialClientApis::Internal
{

using SocialAction = Platform::Internal::Protos::SocialActions::SocialAction;
using ServiceClients::RpcRetryDelayMs;
using ServiceClients::RpcTimeoutMs;

// What every social call of the library is sent with.
inline constexpr RpcRetryDelayMs kSocialRpcRetryDelay{3000};
inline constexpr RpcTimeoutMs kSocialRpcTimeout{20000};

// A social call that the proxy refused (its status), or one made after the player was found banned.
class SocialProxyException : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

class SocialRpcHandler
{
public:
    static constexpr const char* kBannedMessage = "Player is banned from social";
    static constexpr std::int32_t kProxySocialAction = static_cast<std::int32_t>(
        Platform::Internal::Protos::PlatformGameAction::PlatformClientAction::PROXY_SOCIAL_ACTION);

    // The RPC manager outlives the handler.
    explicit SocialRpcHandler(Mirrin::Rpc::IRpcManager& rpcManager) : _rpcHelper(rpcManager) {}
    SocialRpcHandler(const SocialRpcHandler&) = delete;
    SocialRpcHandler& operator=(const SocialRpcHandler&) = delete;

    template <typename TResponse, typename TRequest>
    [[nodiscard]] Promises::Future<TResponse> SendSocialAction(SocialAction action, const TRequest& actionProto,
                                                               RpcRetryDelayMs rpcRetryDelayMs,
                                                               RpcTimeoutMs rpcTimeoutMs)
    {
        using Envelope = Platform::Internal::Protos::ProxyResponseProto;
        using Status = Envelope::Types::Status;
        if (m_state->ReceivedAccessDeniedError)
            return Promises::PromiseUtil::GetFailedFuture<TResponse>(
                Promises::MakeException<SocialProxyException>(kBannedMessage));
        Platform::Internal::Protos::ProxyRequestProto request;
        request.Action = static_cast<std::uint32_t>(action);
        request.Host = m_state->CurrentHost;
        request.Payload = actionProto.ToByteArray();
        ++m_state->SentActions;
        return ServiceClients::SendProxyAction<TResponse, Envelope>(
            _rpcHelper, kProxySocialAction, request, rpcTimeoutMs, rpcRetryDelayMs,
            [](const Envelope& reply)
            { return reply.Status == Status::COMPLETED || reply.Status == Status::COMPLETED_AND_REASSIGNED; },
            [state = m_state](const Envelope& reply) { return Reject(reply, *state); },
            [state = m_state](const Envelope& reply)
            {
                if (reply.Status == Status::COMPLETED_AND_REASSIGNED)
                    state->CurrentHost = reply.AssignedHost;
            });
    }

    [[nodiscard]] bool ReceivedAccessDeniedError() const { return m_state->ReceivedAccessDeniedError; }
    void SetReceivedAccessDeniedError(bool value) { m_state->ReceivedAccessDeniedError = value; }
    // The host that the next request names.
    [[nodiscard]] const std::string& CurrentHost() const { return m_state->CurrentHost; }
    // The proxy actions this handler has sent.
    [[nodiscard]] std::int64_t SentActions() const { return m_state->SentActions; }

private:
    // Shared with the replies in flight, which may arrive after the handler has gone.
    struct State
    {
        std::string CurrentHost;
        bool ReceivedAccessDeniedError = false;
        std::int64_t SentActions = 0;
    };

    [[nodiscard]] static Promises::ExceptionPtr Reject(const Platform::Internal::Protos::ProxyResponseProto& reply,
                                                       State& state);

    RpcExtensions::RpcHelper _rpcHelper;
    std::shared_ptr<State> m_state = std::make_shared<State>();
};

} // namespace Corvane::Platform::SocialClientApis::Internal
