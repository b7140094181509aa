#pragma once
// The tracker's own way of sending platform actions through the plug-in's RPC manager: a request whose callback
// always receives a message (the reply on success, an empty one otherwise) with the RPC status, and a send with the
// manager's default time-out and retry delay that answers false instead of raising an RPC error, and also when the
// plug-in gave the RPC no id (no callback will ever run then). Also a send that answers through a future of the
// reply, read by a given parser. Main thread; the callbacks run there too.
//
//     auto request = helper.CreateActionRequest<GetStrideLinkSettingsResponseProto>(640002, payload,
//         [](GetStrideLinkSettingsResponseProto reply, RpcStatus status) { ... });
//     if (!helper.SendRpc(request)) ...
//     helper.SendForReply<GetStrideLinkSettingsResponseProto>(640002, request,
//         Mirrin::Rpc::MessageParserFor<GetStrideLinkSettingsResponseProto>::Parse).OnSucceeded(...).Dispose();

#include "core/Format.h"
#include "device/stridelink/SlLog.h"
#include "device/stridelink/StrideLinkException.h"
#include "platform/mirrin/IMirrinPlugin.h"
#include "platform/mirrin/IRpcManager.h"
#include "platform/mirrin/MessageParserFor.h"
#include "platform/mirrin/RpcStatus.h"
#include "platform/promises/Future.h"
#include "platform/promises/Promise.h"
#include "protocol/runtime/ParseResult.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

namespace Corvane::Platform::StrideLink::Util
{

class RpcHelper
{
public:
    template <typename T> using Callback = std::function<void(T response, Mirrin::Rpc::RpcStatus status)>;

    // The plug-in is not owned; it outlives every helper made over it.
    explicit RpcHelper(Mirrin::IMirrinPlugin& plugin) : m_plugin(plugin) {}

    template <typename T>
    [[nodiscard]] Mirrin::Rpc::ActionRequestPtr CreateActionRequest(std::int32_t method, std::string payload,
                                                                    Callback<T> callback,
                                                                    Mirrin::Tasks::TokenPtr cancelToken = nullptr)
    {
        return m_plugin.RpcManager().CreateActionRequest(
            method, std::move(payload),
            [callback = std::move(callback)](const Mirrin::Tasks::IFuture<Mirrin::Rpc::IActionResponse>& future)
            {
                const auto& response = future.Value();
                T message;
                auto status = response.RpcStatus();
                if (status == Mirrin::Rpc::RpcStatus::Success)
                {
                    const auto error = message.MergeFrom(response.CodedInputStream());
                    if (error != Ruvadi::Protocol::ParseError::None)
                    {
                        // A reply that does not read is a failed call, not a success with default values.
                        SlLog::Error("RPC {0} reply could not be read: {1}", response.RpcId(),
                                     Ruvadi::Protocol::DescribeParseError(error));
                        message = T{};
                        status = Mirrin::Rpc::RpcStatus::ParsingError;
                    }
                }
                else
                {
                    SlLog::Error("RPC {0} Failed RpcStatus: {1}", response.RpcId(), Mirrin::Rpc::ToString(status));
                }
                callback(std::move(message), status);
            },
            std::move(cancelToken));
    }

    bool SendRpc(const Mirrin::Rpc::ActionRequestPtr& request);
    // The same send, answering why it did not start: Success when the plug-in took it, the RPC error's status, or
    // UnknownError when the plug-in gave no id. Only a started request's callback runs. The failure's text goes to
    // failure when one is given.
    [[nodiscard]] Mirrin::Rpc::RpcStatus Start(const Mirrin::Rpc::ActionRequestPtr& request,
                                               std::string* failure = nullptr);

    // Reads a reply's payload: its message, or none when the bytes are not one.
    template <typename T> using ReplyParser = std::function<std::optional<T>(std::span<const std::uint8_t> payload)>;

    // Sends the request as the method's action with the manager's default time-out and retry delay and answers the
    // reply read by the parser. Succeeds only when the RPC succeeded and the reply reads; every other answer (an RPC
    // error on sending, no id from the plug-in, a failed RPC status, a reply that does not read) fails with a
    // StrideLinkException carrying the line that was logged. A request message is anything with ToByteArray().
    template <typename T, typename TRequest>
    [[nodiscard]] Promises::Future<T> SendForReply(std::int32_t methodId, const TRequest& request,
                                                   ReplyParser<T> parser)
    {
        Promises::Future<T> future;
        auto promise = Promises::Promise<T>::Create(future);
        auto actionRequest = m_plugin.RpcManager().CreateActionRequest(
            methodId, request.ToByteArray(),
            [promise,
             parser = std::move(parser)](const Mirrin::Tasks::IFuture<Mirrin::Rpc::IActionResponse>& reply) mutable
            {
                const auto& response = reply.Value();
                const auto rpcId = response.RpcId();
                const auto status = response.RpcStatus();
                if (status != Mirrin::Rpc::RpcStatus::Success)
                {
                    const auto line =
                        Ruvadi::Core::Format("Rpc {0} Failed: RpcStatus {1}", rpcId, static_cast<std::int32_t>(status));
                    SlLog::Warn("{0}", line);
                    promise.CompleteFailed(MakeStrideLinkException(line));
                    return;
                }
                auto message = parser ? parser(response.CodedInputStream()) : std::nullopt;
                if (!message)
                {
                    const auto line =
                        Ruvadi::Core::Format("Rpc {0} Failed. Exception {1}", rpcId,
                                             static_cast<std::int32_t>(Mirrin::Rpc::RpcStatus::ParsingError));
                    SlLog::Error("{0}", line);
                    promise.CompleteFailed(MakeStrideLinkException(line));
                    return;
                }
                SlLog::Info("Rpc {0} SUCCESS", rpcId);
                promise.CompleteSucceeded(std::move(*message));
            },
            nullptr);
        std::string failure;
        if (Start(actionRequest, &failure) != Mirrin::Rpc::RpcStatus::Success)
            promise.CompleteFailed(MakeStrideLinkException(failure));
        return future;
    }

private:
    Mirrin::IMirrinPlugin& m_plugin;
};

} // namespace Corvane::Platform::StrideLink::Util
