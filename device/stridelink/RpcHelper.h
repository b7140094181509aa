#pragma once
// The tracker's own way of sending platform actions through the plug-in's RPC manager: a request whose callback
// always receives a message (the reply on success, an empty one otherwise) with the RPC status, and a send with the
// manager's default time-out and retry delay that answers false instead of raising an RPC error, and also when the
// plug-in gave the RPC no id (no callback will ever run then). Main thread; the callbacks run there too.
//
//     auto request = helper.CreateActionRequest<GetStrideLinkSettingsResponseProto>(640002, payload,
//         [](GetStrideLinkSettingsResponseProto reply, RpcStatus status) { ... });
//     if (!helper.SendRpc(request)) ...

#include "device/stridelink/SlLog.h"
#include "platform/mirrin/IMirrinPlugin.h"
#include "platform/mirrin/IRpcManager.h"
#include "platform/mirrin/RpcStatus.h"
#include "protocol/runtime/ParseResult.h"

#include <cstdint>
#include <functional>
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
    // UnknownError when the plug-in gave no id. Only a started request's callback runs.
    [[nodiscard]] Mirrin::Rpc::RpcStatus Start(const Mirrin::Rpc::ActionRequestPtr& request);

private:
    Mirrin::IMirrinPlugin& m_plugin;
};

} // namespace Corvane::Platform::StrideLink::Util
