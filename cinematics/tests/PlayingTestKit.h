#pragma once
// What the playing road's tests stand in for: an inventory of completed cinematics, a game RPC client that
// answers as scripted, and templates holding branching dialogues. Test-only.

#include "core/Singleton.h"
#include "platform/network/IGameRpc.h"
#include "protocol/gamerpc/CinematicRpc.msg.h"
#include "protocol/inventory/CompletedCinematic.msg.h"
#include "state/api/IGmtManager.h"
#include "state/api/IInventoryManager.h"
#include "state/api/tests/ReadOnlyInventory.h"
#include "state/rules/GmtStore.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::Cinematics::Testing
{

class CompletedCinematics final : public State::Testing::ReadOnlyInventory
{
public:
    std::vector<Protos::Inventory::CompletedCinematic> Completed;

    void Add(std::string id) { Completed.emplace_back().Id = std::move(id); }

    [[nodiscard]] std::optional<Protocol::MessageRef> FindRecord(std::int32_t kind, std::string_view key) const override
    {
        // The kind is checked before the key, so an id that matches under another record type
        // still finds nothing.
        if (kind != Protos::Inventory::Type2Enum<Protos::Inventory::CompletedCinematic>())
            return std::nullopt;
        // The scan returns the first match, so adding the same id twice changes nothing for a
        // lookup.
        for (const auto& record : Completed)
            if (record.Id == key)
                return Protocol::RefTo(record);
        return std::nullopt;
    }
};

// Records what is sent and answers at once: a reply with a status, a transport failure, or a refusal to send.
class ScriptedCineRpc final : public Platform::Network::IGameRpc
{
public:
    enum class Answer
    {
        Reply,
        Failure,
        RefuseToSend,
        Silence,
    };
    // The answer stays in force until a test changes it; a send does not use it up.
    Answer Next = Answer::Reply;
    Protos::StatusCode ReplyStatus = Protos::StatusCode::SUCCESS;
    std::vector<Protos::Rpc::CineCompleteRequestProto> Sent;

    void SetInventoryUpdate(InventoryUpdateFn) override {}
    void SetInventoryUpdateTime(InventoryUpdateTimeFn) override {}
    [[nodiscard]] bool HasInventoryUpdate() const override { return true; }
    [[nodiscard]] bool HasInventoryUpdateTime() const override { return true; }
    [[nodiscard]] Core::Result<void> ApplyInventoryDelta(const Platform::Network::InventoryDeltaProto&) override
    {
        return Core::Result<void>::Ok();
    }
    [[nodiscard]] Core::Result<std::int32_t> SendRequest(const Protocol::MessageInfo& type, std::string bytes,
                                                         Platform::Network::ReplyReader reader,
                                                         Platform::Network::ErrorCallback onError,
                                                         Platform::Network::CancelTokenPtr) override
    {
        // A refusal returns before the request is looked at, so Sent does not grow and neither
        // callback runs.
        if (Next == Answer::RefuseToSend)
            return Core::Result<std::int32_t>::Fail(Core::ErrorCode::InvalidInput, "no row for the request");
        // The type is recognised by the address of its static message info. Other requests still
        // get the scripted answer but leave no entry in Sent.
        if (&type == &Protos::Rpc::CineCompleteRequestProto::kMessageInfo)
        {
            auto parsed = Protos::Rpc::CineCompleteRequestProto::ParseFrom(bytes);
            if (parsed)
                Sent.push_back(*parsed);
        }
        // The callbacks run inside this call, so the caller sees its outcome before it has the
        // request id. Silence matches neither branch and leaves the request pending.
        if (Next == Answer::Failure && onError)
            onError(Platform::Network::RpcException(7, Corvane::Platform::Mirrin::Rpc::RpcStatus::ServerError,
                                                    "server down"));
        else if (Next == Answer::Reply && reader)
        {
            Protos::Rpc::CineCompleteResponseProto reply;
            reply.Result = ReplyStatus;
            (void)reader(reply.ToByteArray());
        }
        // Reply, Failure and Silence all return the id that the exception above carries.
        return 7;
    }
    [[nodiscard]] Corvane::Platform::Mirrin::Rpc::ActionRequestPtr
    BuildActionRequest(std::string, std::int32_t, bool, std::string_view, Platform::Network::ReplyReader,
                       Platform::Network::ErrorCallback, Platform::Network::CancelTokenPtr) override
    {
        return nullptr;
    }
};

// Templates with a branching dialogue for each id given.
inline std::shared_ptr<State::Rules::GmtStore> BranchingDialogues(const std::vector<std::string>& cinematicIds)
{
    auto store = std::make_shared<State::Rules::GmtStore>();
    std::vector<Protos::Gmt::RuvadiGMTProto> templates;
    for (const auto& id : cinematicIds)
    {
        auto& envelope = templates.emplace_back();
        envelope.TemplateId = State::IGmtManager::KeyOf<Protos::Gmt::CineBranchingDialogueProto>(id);
        // The accessor is called for its effect on the envelope; the dialogue itself gets no
        // choices here.
        envelope.MutableCineBranchingDialogue();
    }
    store->SetTemplates(std::move(templates));
    return store;
}

} // namespace Ruvadi::Cinematics::Testing
