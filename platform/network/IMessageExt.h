#pragma once
// The one door through which the game's features call the game server. A request message's exact type selects
// its method code and whether the call changes the player's inventory; such a call travels in the mutating
// envelope, and its reply's inventory delta reaches the inventory hook before the feature's callback. Main thread.
//
//     auto id = IMessageExt::Send<StartCombatResponseProto>(request,
//         [](const StartCombatResponseProto& reply) { ... }, {}, token);
//     if (!id)
//         s_log.Error("not sent: {0}", id.Error().Message);

#include "core/Result.h"
#include "platform/mirrin/IRpcManager.h"
#include "platform/mirrin/RpcException.h"
#include "platform/network/IActionRequestExt.h"
#include "platform/network/ParserHelper.h"
#include "protocol/core/Rpc.msg.h"
#include "protocol/platform/Inventory.msg.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace Ruvadi::Network
{

using InventoryDeltaProto = Corvane::Platform::Internal::Protos::InventoryDeltaProto;
using RpcException = Corvane::Platform::Mirrin::Rpc::RpcException;
using CancelTokenPtr = Corvane::Platform::Mirrin::Tasks::TokenPtr;
template <typename T> using ResponseCallback = std::function<void(const T&)>;
using ErrorCallback = std::function<void(const RpcException&)>;

class IMessageExt
{
public:
    // One row of the request table.
    struct Action
    {
        std::int32_t Code = 0;
        bool MutatesInventory = false;
    };
    // The binding of one request type, for listings and checks.
    struct Row
    {
        const Protocol::MessageInfo* Request = nullptr;
        Action Binding;
    };
    using InventoryUpdateFn = std::function<void(const InventoryDeltaProto&)>;
    using InventoryUpdateTimeFn = std::function<std::int64_t()>;

    IMessageExt() = delete;

    // The request table, sorted by code; fixed for the run.
    [[nodiscard]] static std::span<const Row> Rows();
    // The row of exactly this request type, or null.
    [[nodiscard]] static const Action* FindAction(const Protocol::MessageInfo& requestType);

    // The inventory manager's hooks: set when it starts, cleared (set empty) when it stops.
    static void SetInventoryUpdate(InventoryUpdateFn hook);
    static void SetInventoryUpdateTime(InventoryUpdateTimeFn hook);
    [[nodiscard]] static bool HasInventoryUpdate();
    [[nodiscard]] static bool HasInventoryUpdateTime();
    // Hands a delta to the inventory update hook; false, applying nothing, while that hook is empty.
    [[nodiscard]] static bool ApplyInventoryDelta(const InventoryDeltaProto& delta);

    // Sends req under its table row; the reply reaches onResponse on the main thread (an empty TResponse when the
    // call failed). The value is the RPC id (0 when the plug-in sent nothing). Fails, sending nothing, for a type
    // without a row or an inventory-changing call before the inventory time hook is set. A cancelled token skips
    // the callbacks, but a delta the server sent is still applied.
    template <typename TResponse, typename TRequest>
    [[nodiscard]] static Core::Result<std::int32_t> Send(const TRequest& req, ResponseCallback<TResponse> onResponse,
                                                         ErrorCallback onError = {}, CancelTokenPtr cancelToken = {})
    {
        auto payload = Payload(TRequest::kMessageInfo, req.ToByteArray());
        if (!payload)
            return payload.Error();
        return IActionRequestExt::Send(CreateActionRequest<TResponse>(
            payload->Bytes, payload->Binding.Code, payload->Binding.MutatesInventory, std::move(onResponse),
            std::move(onError), std::move(cancelToken), payload->TypeName));
    }
    // Sends req; nobody gets the reply, but an inventory-changing reply still has its delta applied.
    template <typename TRequest> [[nodiscard]] static Core::Result<std::int32_t> Send(const TRequest& req)
    {
        auto payload = Payload(TRequest::kMessageInfo, req.ToByteArray());
        if (!payload)
            return payload.Error();
        return IActionRequestExt::Send(
            CreateActionRequestBytes(payload->Bytes, payload->Binding.Code, payload->Binding.MutatesInventory));
    }

    // An action that is not sent: req travels as given (no table, no envelope); mutatesInventory says only how the
    // reply is unwrapped.
    template <typename TResponse, typename TPayload>
    [[nodiscard]] static Corvane::Platform::Mirrin::Rpc::ActionRequestPtr
    CreateActionRequest(const TPayload& req, std::int32_t code, bool mutatesInventory,
                        ResponseCallback<TResponse> onResponse, ErrorCallback onError = {},
                        CancelTokenPtr cancelToken = {})
    {
        return CreateActionRequest<TResponse>(req.ToByteArray(), code, mutatesInventory, std::move(onResponse),
                                              std::move(onError), std::move(cancelToken),
                                              TPayload::kMessageInfo.FullName);
    }
    template <typename TPayload>
    [[nodiscard]] static Corvane::Platform::Mirrin::Rpc::ActionRequestPtr
    CreateActionRequest(const TPayload& req, std::int32_t code, bool mutatesInventory)
    {
        return CreateActionRequestBytes(req.ToByteArray(), code, mutatesInventory);
    }

    // The name of a code in log lines: the method's name, or the number.
    [[nodiscard]] static std::string CodeName(std::int32_t code);

private:
    struct PreparedPayload
    {
        std::string Bytes;
        Action Binding;
        std::string_view TypeName;
    };
    // What one reply's handling needs besides the typed parse.
    struct ReplyInfo
    {
        std::int32_t Code = 0;
        bool MutatesInventory = false;
        std::string_view PayloadType;
        bool HasErrorCallback = false;
    };

    [[nodiscard]] static Core::Result<PreparedPayload> Payload(const Protocol::MessageInfo& type, std::string request);
    [[nodiscard]] static Corvane::Platform::Mirrin::Rpc::ActionRequestPtr
    CreateActionRequestBytes(std::string payload, std::int32_t code, bool mutatesInventory);
    [[nodiscard]] static Corvane::Platform::Mirrin::Rpc::IRpcManager* RpcManager();
    // An inventory-changing request that still applies its reply's delta, on the main thread, when the RPC is
    // cancelled by id; other requests are returned as they are.
    [[nodiscard]] static Corvane::Platform::Mirrin::Rpc::ActionRequestPtr
    KeepDeltaWhenCancelled(Corvane::Platform::Mirrin::Rpc::ActionRequestPtr request, const ReplyInfo& info);

    // Logs a failed RPC status, unwraps an inventory-changing reply and applies its delta. Returns the bytes of the
    // typed response (a view into the reply or into envelope), or nothing when the handling ends here.
    [[nodiscard]] static std::optional<std::string_view>
    Unwrap(const Corvane::Platform::Mirrin::Rpc::IActionResponse& response, const ReplyInfo& info,
           std::optional<Protos::MutatingRPCResponse>& envelope);
    static void ReportParseFailure(const Corvane::Platform::Mirrin::Rpc::IActionResponse& response,
                                   const ReplyInfo& info, std::string_view what);
    static void ReportCallbackFailure(const Corvane::Platform::Mirrin::Rpc::IActionResponse& response,
                                      const ReplyInfo& info, std::string_view what);

    template <typename TResponse>
    [[nodiscard]] static Corvane::Platform::Mirrin::Rpc::ActionRequestPtr
    CreateActionRequest(std::string payload, std::int32_t code, bool mutatesInventory,
                        ResponseCallback<TResponse> onResponse, ErrorCallback onError, CancelTokenPtr cancelToken,
                        std::string_view payloadType)
    {
        auto* rpc = RpcManager();
        if (rpc == nullptr)
            return nullptr;
        ReplyInfo info{code, mutatesInventory, payloadType, static_cast<bool>(onError)};
        // The token is checked here, not by the RPC manager, so a cancelled inventory-changing call still applies
        // the delta of a change the server made (a cancel by RPC id likewise, through KeepDeltaWhenCancelled).
        auto request = rpc->CreateActionRequest(
            code, std::move(payload),
            [info, onResponse = std::move(onResponse), onError = std::move(onError),
             cancelToken = std::move(cancelToken)](
                const Corvane::Platform::Mirrin::Tasks::IFuture<Corvane::Platform::Mirrin::Rpc::IActionResponse>&
                    future)
            {
                const auto& response = future.Value();
                std::optional<Protos::MutatingRPCResponse> envelope;
                const auto bytes = Unwrap(response, info, envelope);
                if (!bytes || (cancelToken && cancelToken->IsCancelled()))
                    return;
                auto typed = ParserHelper<TResponse>::Parse(*bytes);
                if (!typed)
                {
                    ReportParseFailure(response, info, Protocol::DescribeParseError(typed.Error()));
                    return;
                }
                if (!onResponse)
                    return;
                try
                {
                    onResponse(*typed);
                }
                catch (const RpcException& e)
                {
                    if (onError)
                        onError(e);
                    else
                        ReportCallbackFailure(response, info, e.what());
                }
                catch (const std::exception& e)
                {
                    ReportCallbackFailure(response, info, e.what());
                }
                catch (...)
                {
                    ReportCallbackFailure(response, info, "unknown exception");
                }
            },
            {});
        return KeepDeltaWhenCancelled(std::move(request), info);
    }
};

} // namespace Ruvadi::Network
