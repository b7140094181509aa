#pragma once
// What the manager tests share: a game RPC client that records each request and answers it from a script, and the
// template envelopes and inventory entries they fill the real template and inventory managers with. Free of the
// test framework, so the benchmarks use it too.

#include "core/Singleton.h"
#include "core/tests/RecordingSystems.h"
#include "platform/network/IGameRpc.h"
#include "protocol/gmt/GameMasterTemplate.msg.h"
#include "protocol/inventory/RuvadiInventory.msg.h"
#include "state/GmtManager.h"
#include "state/InventoryManager.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::State::Testing
{

// Records every request and answers it from a script: a reply's bytes, or a failed call.
class ScriptedRpc final : public Network::IGameRpc
{
public:
    struct Sent
    {
        std::string Type;
        std::string Bytes;
    };
    std::vector<Sent> Requests;
    std::optional<std::string> NextReply; // bytes handed to the reader
    bool NextFails = false;               // the call fails through onError
    bool RefuseToSend = false;            // SendRequest itself fails

    void SetInventoryUpdate(InventoryUpdateFn) override {}
    void SetInventoryUpdateTime(InventoryUpdateTimeFn) override {}
    [[nodiscard]] bool HasInventoryUpdate() const override { return true; }
    [[nodiscard]] bool HasInventoryUpdateTime() const override { return true; }
    [[nodiscard]] bool ApplyInventoryDelta(const Network::InventoryDeltaProto&) override { return false; }
    [[nodiscard]] Core::Result<std::int32_t> SendRequest(const Protocol::MessageInfo& type, std::string bytes,
                                                         Network::ReplyReader reader, Network::ErrorCallback onError,
                                                         Network::CancelTokenPtr) override
    {
        if (RefuseToSend)
            return Core::Result<std::int32_t>::Fail(Core::ErrorCode::InvalidInput, "refused");
        Requests.push_back({std::string(type.FullName), std::move(bytes)});
        if (NextFails && onError)
            onError(Network::RpcException(1, Corvane::Platform::Mirrin::Rpc::RpcStatus::ServerError, "down"));
        else if (NextReply && reader)
            (void)reader(*NextReply);
        return static_cast<std::int32_t>(Requests.size());
    }
    [[nodiscard]] Corvane::Platform::Mirrin::Rpc::ActionRequestPtr
    BuildActionRequest(std::string, std::int32_t, bool, std::string_view, Network::ReplyReader, Network::ErrorCallback,
                       Network::CancelTokenPtr) override
    {
        return nullptr;
    }
};

inline Protos::Gmt::RuvadiGMTProto Envelope(std::string id,
                                            const std::function<void(Protos::Gmt::RuvadiGMTProto&)>& fill)
{
    Protos::Gmt::RuvadiGMTProto envelope;
    envelope.TemplateId = std::move(id);
    fill(envelope);
    return envelope;
}

inline Corvane::Platform::Internal::Protos::InventoryItemProto
Entry(const Protos::Inventory::RuvadiInventoryItemProto& item)
{
    Corvane::Platform::Internal::Protos::InventoryItemProto entry;
    entry.SetItem(item.ToByteArray());
    return entry;
}

// The real template and inventory managers, installed for one test, with the records a test gives: templates
// replace the whole set; each Apply is one delta on the next inventory time.
class ManagerStage
{
public:
    ManagerStage()
    {
        m_systemsSwap = Core::Singleton<Core::ISystemManager>::Temp(m_systems);
        m_gmtSwap = Core::Singleton<IGmtManager>::Temp(Gmt);
        m_inventorySwap = Core::Singleton<IInventoryManager>::Temp(Inventory);
        m_rpcSwap = Core::Singleton<Network::IGameRpc>::Temp(Rpc);
        (void)Inventory->Startup(0); // done at once
    }
    ~ManagerStage() { Inventory->Dispose(); }
    ManagerStage(const ManagerStage&) = delete;
    ManagerStage& operator=(const ManagerStage&) = delete;

    void SetTemplates(std::vector<Protos::Gmt::RuvadiGMTProto> templates) { Gmt->SetTemplates(std::move(templates)); }
    // false when the inventory refused the delta.
    bool Apply(std::vector<Corvane::Platform::Internal::Protos::InventoryItemProto> items)
    {
        Corvane::Platform::Internal::Protos::InventoryDeltaProto delta;
        delta.OriginalTimestamp = m_time;
        delta.NewTimestamp = ++m_time;
        delta.InventoryItem = std::move(items);
        return Inventory->ProcessDelta(delta).HasValue();
    }

    std::shared_ptr<GmtManager> Gmt = std::make_shared<GmtManager>(std::string());
    std::shared_ptr<InventoryManager> Inventory = std::make_shared<InventoryManager>();
    ScriptedRpc Rpc;

private:
    Core::Testing::RecordingSystems m_systems;
    std::int64_t m_time = 0;
    Core::Singleton<Core::ISystemManager>::Restore m_systemsSwap;
    Core::Singleton<IGmtManager>::Restore m_gmtSwap;
    Core::Singleton<IInventoryManager>::Restore m_inventorySwap;
    Core::Singleton<Network::IGameRpc>::Restore m_rpcSwap;
};

} // namespace Ruvadi::State::Testing
