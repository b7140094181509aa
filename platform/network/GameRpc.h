#pragma once
// The game RPC client over the plug-in's RPC manager (read from the service locator at every call, so a test or a
// restarted plug-in is picked up). Holds the request table it was made with (the game's own unless a test gives
// another) and the inventory manager's two hooks. Main thread.

#include "platform/network/IGameRpc.h"
#include "platform/network/MessageExt.h"
#include "protocol/core/Rpc.msg.h"

#include <span>
#include <unordered_map>

namespace Ruvadi::Platform::Network
{

class GameRpc final : public IGameRpc
{
public:
    // Over the game's request table.
    GameRpc();
    // Over another table (it must outlive the client): tests check what a wrong row does end to end.
    explicit GameRpc(std::span<const MessageExt::Row> table);
    GameRpc(const GameRpc&) = delete;
    GameRpc& operator=(const GameRpc&) = delete;

    void SetInventoryUpdate(InventoryUpdateFn hook) override { m_inventoryUpdate = std::move(hook); }
    void SetInventoryUpdateTime(InventoryUpdateTimeFn hook) override { m_inventoryUpdateTime = std::move(hook); }
    [[nodiscard]] bool HasInventoryUpdate() const override { return static_cast<bool>(m_inventoryUpdate); }
    [[nodiscard]] bool HasInventoryUpdateTime() const override { return static_cast<bool>(m_inventoryUpdateTime); }
    [[nodiscard]] Core::Result<void> ApplyInventoryDelta(const InventoryDeltaProto& delta) override;

    [[nodiscard]] Core::Result<std::int32_t> SendRequest(const Protocol::MessageInfo& requestType,
                                                         std::string requestBytes, ReplyReader reader,
                                                         ErrorCallback onError, CancelTokenPtr cancelToken) override;
    [[nodiscard]] Corvane::Platform::Mirrin::Rpc::ActionRequestPtr
    BuildActionRequest(std::string payload, std::int32_t code, bool mutatesInventory, std::string_view payloadType,
                       ReplyReader reader, ErrorCallback onError, CancelTokenPtr cancelToken) override;

    // The row of exactly this request type in this client's table, or null.
    [[nodiscard]] const MessageExt::Action* FindAction(const Protocol::MessageInfo& requestType) const;

private:
    // What one reply's handling needs besides the reader.
    struct ReplyInfo
    {
        std::int32_t Code = 0;
        bool MutatesInventory = false;
        std::string_view PayloadType;
    };

    // Logs a failed RPC status, unwraps an inventory-changing reply and applies its delta. Returns the bytes of the
    // typed response (a view into the reply or into envelope), or, logged, why the handling ends here: the envelope
    // or its delta does not parse, or the delta was not applied.
    [[nodiscard]] Core::Result<std::string_view> Unwrap(const Corvane::Platform::Mirrin::Rpc::IActionResponse& response,
                                                        const ReplyInfo& info,
                                                        std::optional<Protos::MutatingRPCResponse>& envelope);
    // Hands a failure to the caller's failure handler; an exception from it is logged, never passed on.
    static void ReportToErrorHandler(const Corvane::Platform::Mirrin::Rpc::IActionResponse& response,
                                     const ReplyInfo& info, const ErrorCallback& onError, const RpcException& failure);
    void HandleReply(const Corvane::Platform::Mirrin::Rpc::IActionResponse& response, const ReplyInfo& info,
                     const ReplyReader& reader, const ErrorCallback& onError, const CancelTokenPtr& cancelToken);
    // An inventory-changing request that still applies its reply's delta, on the main thread, when the RPC is
    // cancelled by id; other requests are returned as they are.
    [[nodiscard]] Corvane::Platform::Mirrin::Rpc::ActionRequestPtr
    KeepDeltaWhenCancelled(Corvane::Platform::Mirrin::Rpc::IRpcManager& rpc,
                           Corvane::Platform::Mirrin::Rpc::ActionRequestPtr request, const ReplyInfo& info);

    std::span<const MessageExt::Row> m_table;
    std::unordered_map<const Protocol::MessageInfo*, const MessageExt::Action*> m_index;
    InventoryUpdateFn m_inventoryUpdate;
    InventoryUpdateTimeFn m_inventoryUpdateTime;
    // Replies hold the client weakly: one that arrives after the client is gone finds nothing to call.
    std::shared_ptr<GameRpc*> m_self = std::make_shared<GameRpc*>(this);
};

} // namespace Ruvadi::Platform::Network
