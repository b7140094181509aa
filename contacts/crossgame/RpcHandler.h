#pragma once
// The platform action path of the cross-game library (the account links' actions): one request of the action with
// the message as payload, sent with the caller's time-out and retry delay, and its reply parsed as the reply type.
// The three outcomes: Success completes the future with the parsed message; CancelledRequest fails it with "Request
// was cancelled: {rpc id}. Action id: {action}"; any other status with "Request failed: {status}. Action id:
// {action}". A Success whose payload is not a reply message fails with "Failed to parse response for action
// {action}" instead of handing on an empty message, and a request the manager could not send (no RPC id) with
// "Request failed: nothing was sent. Action id: {action}" instead of never completing. Without an RPC manager the call
// logs an error and fails, sending nothing. A reply that arrives after the handler has gone still completes its future:
// the callback holds only the promise. Main thread: replies complete on it through the RPC manager.
//
//     PlatformRpcHandler platform(rpcManager);
//     platform.Send<ListLoginActionOutProto>(5010, ListLoginActionProto{}, 1000, 10000).OnSucceeded(...).Dispose();

#include "contacts/crossgame/CrossGameSocialLog.h"
#include "core/Format.h"
#include "platform/debugging/Log.h"
#include "platform/mirrin/IRpcManager.h"
#include "platform/mirrin/MessageParserFor.h"
#include "platform/mirrin/RpcStatus.h"
#include "platform/promises/Promise.h"
#include "platform/promises/PromiseUtil.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <utility>

namespace Corvane::Platform::CrossGameSocial::Internal
{

class RpcHandler final
{
public:
    // The RPC manager (none allowed: every call then fails) outlives the handler.
    explicit RpcHandler(Mirrin::Rpc::IRpcManager* rpcManager) : m_rpcManager(rpcManager) {}

    template <typename TReply, typename TRequest>
    [[nodiscard]] Promises::Future<TReply> SendRpc(std::int32_t action, const TRequest& inProto,
                                                   std::int32_t rpcRetryDelayMs, std::int32_t rpcTimeoutMs)
    {
        Promises::Future<TReply> future;
        auto promise = Promises::Promise<TReply>::Create(future);
        if (m_rpcManager == nullptr)
        {
            Debugging::Log::ErrorToChannel(kCrossGameSocialLogChannel, "RpcManager instance cannot be null");
            promise.CompleteFailed(Promises::MakeException<std::runtime_error>("RpcManager instance is null!"));
            return future;
        }
        // The promise completes once: from the reply, or here when the manager sent nothing (it then never calls
        // back, and the caller would wait for good).
        auto call = std::make_shared<Call<TReply>>(Call<TReply>{.Promise = promise, .Done = false});
        auto request = m_rpcManager->CreateActionRequest(
            action, inProto.ToByteArray(),
            [call, action](const Mirrin::Tasks::IFuture<Mirrin::Rpc::IActionResponse>& reply)
            {
                if (std::exchange(call->Done, true))
                    return;
                Complete(call->Promise, action, reply.Value());
            },
            {});
        Debugging::Log::VerboseToChannel(kCrossGameSocialLogChannel,
                                         "[CrossGameSocial] RpcManager sending request for action {0}", action);
        const std::int32_t rpcId = m_rpcManager->Send(std::move(request), rpcTimeoutMs, rpcRetryDelayMs);
        if (rpcId == m_rpcManager->InvalidRpcId() && !std::exchange(call->Done, true))
            call->Promise.CompleteFailed(Promises::MakeException<std::runtime_error>(
                Ruvadi::Core::Format("Request failed: nothing was sent. Action id: {0}", action)));
        return future;
    }

    // A fresh message read from the reply's bytes; none when they are not one.
    template <typename T> [[nodiscard]] static std::optional<T> Parse(std::span<const std::uint8_t> bytes)
    {
        return Mirrin::Rpc::MessageParserFor<T>::Parse(bytes);
    }

private:
    template <typename TReply> struct Call
    {
        Promises::Promise<TReply> Promise;
        bool Done = false;
    };

    template <typename TReply>
    static void Complete(Promises::Promise<TReply>& promise, std::int32_t action,
                         const Mirrin::Rpc::IActionResponse& response)
    {
        using Mirrin::Rpc::RpcStatus;
        const RpcStatus status = response.RpcStatus();
        if (status == RpcStatus::Success)
        {
            auto message = Parse<TReply>(response.CodedInputStream());
            if (!message)
            {
                promise.CompleteFailed(Promises::MakeException<std::runtime_error>(
                    Ruvadi::Core::Format("Failed to parse response for action {0}", action)));
                return;
            }
            Debugging::Log::VerboseToChannel(kCrossGameSocialLogChannel,
                                             "[CrossGameSocial] RpcManager received response for action {0}", action);
            promise.CompleteSucceeded(std::move(*message));
        }
        else if (status == RpcStatus::CancelledRequest)
            promise.CompleteFailed(Promises::MakeException<std::runtime_error>(
                Ruvadi::Core::Format("Request was cancelled: {0}. Action id: {1}", response.RpcId(), action)));
        else
            promise.CompleteFailed(Promises::MakeException<std::runtime_error>(
                Ruvadi::Core::Format("Request failed: {0}. Action id: {1}", Mirrin::Rpc::ToString(status), action)));
    }

    Mirrin::Rpc::IRpcManager* m_rpcManager;
};

// Owns one RpcHandler over the RPC manager it was made with; Send forwards unchanged.
class PlatformRpcHandler final
{
public:
    explicit PlatformRpcHandler(Mirrin::Rpc::IRpcManager* rpcManager) : m_rpcHandler(rpcManager) {}

    template <typename TReply, typename TRequest>
    [[nodiscard]] Promises::Future<TReply> Send(std::int32_t action, const TRequest& inProto,
                                                std::int32_t rpcRetryDelayMs, std::int32_t rpcTimeoutMs)
    {
        return m_rpcHandler.SendRpc<TReply>(action, inProto, rpcRetryDelayMs, rpcTimeoutMs);
    }

private:
    RpcHandler m_rpcHandler;
};

// What every account-link action is sent with.
inline constexpr std::int32_t kAccountLinkRpcRetryDelayMs = 1000;
inline constexpr std::int32_t kAccountLinkRpcTimeoutMs = 10000;

} // namespace Corvane::Platform::CrossGameSocial::Internal
