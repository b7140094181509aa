/*
 * Answers the requests to consume or delete client messages by erasing their records from the
 * server's world and returning serialized replies. Install registers one shared object for the
 * three action codes; each call enters Handle, which uses up a scripted status first and otherwise
 * parses the request and passes its ids to Remove. Remove gathers the deleted keys and the rewards
 * registered through AwardOnConsume. The script and the award table are shared by the setters and
 * the handler, so m_lock guards both.
 */
#include "plugin/fakegame/FakeMessageHandlers.h"

#include "plugin/fakegame/FakeGameServer.h"
#include "plugin/fakegame/FakeWorld.h"
#include "protocol/gamerpc/MessageRpc.msg.h"
#include "protocol/inventory/RuvadiInventory.msg.h"

#include <utility>

namespace Ruvadi::Plugin::FakeGame
{
namespace
{

using Protos::StatusCode;
using Protos::Inventory::RuvadiInventoryItemProto;
namespace Rpc = Protos::Rpc;

template <class Reply> std::string ReplyWith(StatusCode status)
{
    Reply reply;
    reply.Status = status;
    return reply.ToByteArray();
}

template <class Reply> std::string RewardingSuccess(std::vector<Rpc::AwardedItemProto> rewards)
{
    Reply reply;
    reply.Status = StatusCode::SUCCESS;
    reply.Rewards = std::move(rewards);
    return reply.ToByteArray();
}

// Also serves as the base of a successful answer: Remove calls it with SUCCESS. The status goes
// both into the answer and into the typed reply, whose type must match the action.
MutatingAnswer Failing(std::int32_t code, StatusCode status)
{
    MutatingAnswer answer;
    answer.Status = status;
    switch (code)
    {
    case FakeMessageHandlers::kConsumeMessage:
        answer.TypedReply = ReplyWith<Rpc::ConsumeMessageResponseProto>(status);
        break;
    case FakeMessageHandlers::kDeleteMessage:
        answer.TypedReply = ReplyWith<Rpc::DeleteMessageResponseProto>(status);
        break;
    default:
        answer.TypedReply = ReplyWith<Rpc::ConsumeMessagesResponseProto>(status);
        break;
    }
    return answer;
}

} // namespace

// Held filters on the ClientMessage case and Remove erases by it, so this toast counts as a
// message once its record is in the world.
std::string FakeMessageHandlers::QuestToastRecord()
{
    RuvadiInventoryItemProto record;
    auto& message = record.MutableClientMessage();
    message.Id = kQuestToastId;
    message.TimeStamp = 1700000450;
    auto& toast = message.MutableSimpleTextToast();
    toast.ToastType = "TOAST_QUEST_COMPLETED";
    toast.ContextualData = {"T1", "QG_T1"};
    toast.ScheduledTime = 0;
    return record.ToByteArray();
}

std::vector<Rpc::AwardedItemProto> FakeMessageHandlers::LevelUpRewards()
{
    std::vector<Rpc::AwardedItemProto> rewards;
    // The list's element type is deduced, so every pair must have the same types, here a string
    // literal and an int.
    for (const auto& [id, quantity] : {std::pair{"Credits", 50}, std::pair{"Medkit", 1}})
    {
        auto& item = rewards.emplace_back().Item.Mutable().MutablePlayerVaultItem();
        item.RefViId = id;
        item.Quantity = quantity;
    }
    return rewards;
}

std::shared_ptr<FakeMessageHandlers> FakeMessageHandlers::Install(FakeGameServer& server, const FakeGameData&)
{
    auto messages = std::make_shared<FakeMessageHandlers>(server);
    // Each lambda holds a shared_ptr, so the object lives as long as a registered handler does,
    // even if the caller drops the result.
    for (const auto code : {kConsumeMessage, kDeleteMessage, kConsumeMessages})
        server.SetMutatingHandler(code, [messages](std::int32_t asked, std::string_view request)
                                  { return messages->Handle(asked, request); });
    return messages;
}

void FakeMessageHandlers::ScriptStatus(std::int32_t code, StatusCode status)
{
    std::lock_guard lock(m_lock);
    m_script.Set(code, status);
}

void FakeMessageHandlers::AwardOnConsume(std::string messageId, std::vector<Rpc::AwardedItemProto> rewards)
{
    std::lock_guard lock(m_lock);
    // A second call for the same id replaces its rewards. Consuming does not remove the entry.
    m_awards[std::move(messageId)] = std::move(rewards);
}

std::set<std::string> FakeMessageHandlers::Held() const
{
    std::set<std::string> held;
    for (const auto& record : m_server.World()->All(RuvadiInventoryItemProto::TypeOneofCase::ClientMessage))
        held.insert(record.ClientMessage().Id);
    return held;
}

MutatingAnswer FakeMessageHandlers::Handle(std::int32_t code, std::string_view request)
{
    std::lock_guard lock(m_lock);
    // Checked before parsing, so a scripted status erases nothing and answers even a malformed
    // request.
    if (const auto scripted = m_script.Take(code))
        return Failing(code, *scripted);
    switch (code)
    {
    case kConsumeMessage:
        if (const auto asked = Rpc::ConsumeMessageRequestProto::ParseFrom(request))
            return Remove(code, {asked->MessageId});
        break;
    case kDeleteMessage:
        if (const auto asked = Rpc::DeleteMessageRequestProto::ParseFrom(request))
            return Remove(code, {asked->MessageId});
        break;
    case kConsumeMessages:
        if (const auto asked = Rpc::ConsumeMessagesRequestProto::ParseFrom(request))
            return Remove(code, asked->MessageId);
        break;
    default:
        break;
    }
    // Reached by a request that does not parse or an unknown code; the world is unchanged.
    return Failing(code, StatusCode::ERR);
}

MutatingAnswer FakeMessageHandlers::Remove(std::int32_t code, const std::vector<std::string>& ids)
{
    // For a delete this reply is already final; the consume actions overwrite it below to add
    // rewards.
    MutatingAnswer answer = Failing(code, StatusCode::SUCCESS);
    std::vector<Rpc::AwardedItemProto> rewards;
    for (const auto& id : ids)
    {
        if (!m_server.World()->Erase(RuvadiInventoryItemProto::TypeOneofCase::ClientMessage, id))
            continue; // a message already gone awards nothing a second time
        Protos::Inventory::RuvadiInventoryKeyProto key;
        key.SetClientMessage(id);
        answer.DeletedKeys.push_back(key.ToByteArray());
        // Deleting forfeits the award. Consuming {"a", "a", "b"} with both held yields two deleted
        // keys and a's rewards once.
        if (const auto award = m_awards.find(id); award != m_awards.end() && code != kDeleteMessage)
            rewards.insert(rewards.end(), award->second.begin(), award->second.end());
    }
    // The status stays SUCCESS even when no id was held; the rewards are then empty.
    if (code == kConsumeMessage)
        answer.TypedReply = RewardingSuccess<Rpc::ConsumeMessageResponseProto>(std::move(rewards));
    else if (code == kConsumeMessages)
        answer.TypedReply = RewardingSuccess<Rpc::ConsumeMessagesResponseProto>(std::move(rewards));
    return answer;
}

} // namespace Ruvadi::Plugin::FakeGame
