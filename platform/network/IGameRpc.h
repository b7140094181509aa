#pragma once
// The game RPC client: the one door through which the game's features call the game server. A request's exact
// type selects its row of the request table (method code, whether the call changes the inventory); an
// inventory-changing call travels in the mutating envelope, and its reply's delta reaches the inventory hook before
// the feature's callback. The inventory manager owns the two hooks while it runs. Installed at boot as
// Singleton<IGameRpc>; main thread.
//
//     auto id = Singleton<IGameRpc>::Require().Send<StartCombatResponseProto>(request,
//         [](const StartCombatResponseProto& reply) { ... }, {}, token);
//     if (!id)
//         s_log.Error("not sent: {0}", id.Error().Message);

#include "core/Result.h"
#include "platform/mirrin/IRpcManager.h"
#include "platform/mirrin/RpcException.h"
#include "platform/network/ParserHelper.h"
#include "protocol/platform/Inventory.msg.h"
#include "protocol/runtime/ParseResult.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Ruvadi::Platform::Network
{

using InventoryDeltaProto = Corvane::Platform::Internal::Protos::InventoryDeltaProto;
using RpcException = Corvane::Platform::Mirrin::Rpc::RpcException;
using CancelTokenPtr = Corvane::Platform::Mirrin::Tasks::TokenPtr;
template <typename T> using ResponseCallback = std::function<void(const T&)>;
using ErrorCallback = std::function<void(const RpcException&)>;
// Reads a reply's bytes into the feature's typed callback: nothing when it ran, the parse error's text when the
// bytes do not parse. It may throw what the feature's callback throws (an RpcException reaches the error callback).
using ReplyReader = std::function<std::optional<std::string>(std::string_view bytes)>;

class IGameRpc
{
public:
    // Applies a delta; a refusal (the delta does not fit the inventory) carries its reason.
    using InventoryUpdateFn = std::function<Core::Result<void>(const InventoryDeltaProto&)>;
    using InventoryUpdateTimeFn = std::function<std::int64_t()>;

    virtual ~IGameRpc() = default;

    // The inventory manager's hooks: set when it starts, set empty when it stops.
    virtual void SetInventoryUpdate(InventoryUpdateFn hook) = 0;
    virtual void SetInventoryUpdateTime(InventoryUpdateTimeFn hook) = 0;
    [[nodiscard]] virtual bool HasInventoryUpdate() const = 0;
    [[nodiscard]] virtual bool HasInventoryUpdateTime() const = 0;
    // Hands a delta to the inventory update hook: its refusal, or a failure applying nothing while that hook is
    // empty.
    [[nodiscard]] virtual Core::Result<void> ApplyInventoryDelta(const InventoryDeltaProto& delta) = 0;

    // Sends the encoded request of the given type under its table row; reader (may be empty) gets the reply on the
    // main thread. A failed call, or a reply that does not parse, goes to onError when it is given; without it the
    // reader gets an empty reply for a failed call. The value is the RPC id (0 when the plug-in sent nothing).
    // Fails, sending nothing, for a type without a row, an inventory-changing call before the inventory time hook is
    // set, or no plug-in. A cancelled token skips the reader, but a delta the server sent is still applied.
    [[nodiscard]] virtual Core::Result<std::int32_t> SendRequest(const Protocol::MessageInfo& requestType,
                                                                 std::string requestBytes, ReplyReader reader,
                                                                 ErrorCallback onError, CancelTokenPtr cancelToken) = 0;
    // An action that is not sent: the payload travels as given (no table, no envelope); mutatesInventory says only
    // how the reply is unwrapped. Null without a plug-in.
    [[nodiscard]] virtual Corvane::Platform::Mirrin::Rpc::ActionRequestPtr
    BuildActionRequest(std::string payload, std::int32_t code, bool mutatesInventory, std::string_view payloadType,
                       ReplyReader reader, ErrorCallback onError, CancelTokenPtr cancelToken) = 0;

    // The typed forms.
    template <typename TResponse, typename TRequest>
    [[nodiscard]] Core::Result<std::int32_t> Send(const TRequest& req, ResponseCallback<TResponse> onResponse,
                                                  ErrorCallback onError = {}, CancelTokenPtr cancelToken = {})
    {
        return SendRequest(TRequest::kMessageInfo, req.ToByteArray(), ReaderOf<TResponse>(std::move(onResponse)),
                           std::move(onError), std::move(cancelToken));
    }
    // Nobody gets the reply, but an inventory-changing reply still has its delta applied.
    template <typename TRequest> [[nodiscard]] Core::Result<std::int32_t> Send(const TRequest& req)
    {
        return SendRequest(TRequest::kMessageInfo, req.ToByteArray(), {}, {}, {});
    }
    template <typename TResponse, typename TPayload>
    [[nodiscard]] Corvane::Platform::Mirrin::Rpc::ActionRequestPtr
    CreateActionRequest(const TPayload& req, std::int32_t code, bool mutatesInventory,
                        ResponseCallback<TResponse> onResponse, ErrorCallback onError = {},
                        CancelTokenPtr cancelToken = {})
    {
        return BuildActionRequest(req.ToByteArray(), code, mutatesInventory, TPayload::kMessageInfo.FullName,
                                  ReaderOf<TResponse>(std::move(onResponse)), std::move(onError),
                                  std::move(cancelToken));
    }
    template <typename TPayload>
    [[nodiscard]] Corvane::Platform::Mirrin::Rpc::ActionRequestPtr
    CreateActionRequest(const TPayload& req, std::int32_t code, bool mutatesInventory)
    {
        return BuildActionRequest(req.ToByteArray(), code, mutatesInventory, {}, {}, {}, {});
    }

    // The reader that parses a TResponse and calls onResponse with it (a parsed reply with nobody to hear it is
    // dropped).
    template <typename TResponse> [[nodiscard]] static ReplyReader ReaderOf(ResponseCallback<TResponse> onResponse)
    {
        return [onResponse = std::move(onResponse)](std::string_view bytes) -> std::optional<std::string>
        {
            auto typed = ParserHelper<TResponse>::Parse(bytes);
            if (!typed)
                return std::string(Protocol::DescribeParseError(typed.Error()));
            if (onResponse)
                onResponse(*typed);
            return std::nullopt;
        };
    }
};

} // namespace Ruvadi::Platform::Network
