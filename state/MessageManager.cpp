/*
 * Answers questions about client messages and sends the requests that consume or delete them. The
 * queries walk the inventory's records on each call; the ordered ones filter and sort through
 * InDisplayOrder, the counting and buffer-filling ones walk directly. ClearBadges feeds a badge
 * query into ConsumeMessages, and both consume methods send through SendMessageRequest, which
 * reports a missing client, a refused send and an RPC error through one failure callback. No
 * method here removes a record locally, so a queue shrinks only when the inventory itself changes.
 * The only state is the subscription list, rebuilt by Init.
 */
#include "state/MessageManager.h"

#include "core/Format.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/SystemHelper.h"
#include "platform/network/IGameRpc.h"
#include "protocol/heroes/TrainingNodeTier.msg.h"
#include "protocol/inventory/ClientMessage.msg.h"
#include "protocol/inventory/ClientMessageOrder.h"
#include "protocol/inventory/TrainingProgress.h"
#include "state/api/EvtGmtReceived.h"
#include "state/api/EvtMessageConsumed.h"
#include "state/api/EvtMessageQueueUpdate.h"
#include "state/api/IClockManager.h"
#include "state/api/IGmtManager.h"
#include "state/api/IInventoryManager.h"
#include "state/api/IRosterManager.h"
#include "state/api/MessageName.h"
#include "state/api/StateChannels.h"

#include <algorithm>
#include <memory>

namespace Ruvadi::State
{
namespace
{

using Protos::Inventory::ClientMessageProto;
using Protos::Inventory::Messages::BadgeMessage;

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("manager.message_manager", Core::LogLevel::Error);
    return s_log;
}

const IInventoryManager& Inventory()
{
    return Core::Singleton<IInventoryManager>::Require();
}

// A message whose type is not set has no kind; the null is turned into "None" so that the traces
// can still print it.
std::string KindName(const Protocol::MessageInfo* kind)
{
    return kind != nullptr ? std::string(SimpleName(*kind)) : std::string("None");
}

std::string JoinIds(const std::vector<std::string>& ids)
{
    // The separator goes in only once there is text before it: "a" and "b" give "a, b", and an
    // empty list gives an empty string.
    std::string text;
    for (const auto& id : ids)
        text += (text.empty() ? "" : ", ") + id;
    return text;
}

// Sends one message request; a request that cannot leave fails at once.
template <class Response, class Request>
void SendMessageRequest(const Request& request, std::function<void(const Response&)> onAnswer,
                        IMessageManager::Failure onFailure)
{
    auto* rpc = Core::Singleton<Platform::Network::IGameRpc>::Get(); // Get: no client fails the request
    if (rpc == nullptr)
    {
        if (onFailure)
            onFailure("the game server cannot be reached");
        return;
    }
    // Stays empty when the caller gave no failure callback. Otherwise the handler takes a copy of
    // onFailure, not the moved callback, because the refused-send branch below still needs it.
    Platform::Network::ErrorCallback onError;
    if (onFailure)
        onError = [onFailure](const Platform::Network::RpcException& error)
        {
            onFailure(error.what());
        };
    // A caller may pass no answer callback; a do-nothing function takes its place, so the client
    // is handed something it can call.
    const auto sent = rpc->Send<Response>(
        request, onAnswer ? std::move(onAnswer) : [](const Response&) {}, std::move(onError));
    // This runs before the function returns, so a caller must be ready for its failure callback
    // while it is still inside the consume call.
    if (!sent && onFailure)
        onFailure(sent.Error().Message);
}

} // namespace

MessageManager::MessageManager()
{
    Core::SystemHelper::Register(*this, "message_manager");
    Core::SystemHelper::AddDependency(*this, "gmt_manager");
    Core::SystemHelper::AddDependency(*this, "inventory_manager");
    Log().Trace("Message Manager created");
}

void MessageManager::Create()
{
    Core::Singleton<IMessageManager>::Set(std::make_shared<MessageManager>());
}

// Done on the first call: there is no reply to wait for, since the queries read the inventory only
// when asked.
Core::RepeatCall MessageManager::Startup(float /*deltaTime*/)
{
    Init();
    return Core::RepeatCall::Done;
}

void MessageManager::Init()
{
    // Released first because Init runs more than once; otherwise a second run would leave two
    // handlers, and each deletion would be announced twice.
    m_messageChannels.Dispose();
    m_messageChannels = StateChannels::SubscribeRecords<ClientMessageProto>(
        [](const ClientMessageProto& message)
        {
            Log().Trace("Received a message: Type: {0} ID: {1}",
                        KindName(Protos::Inventory::GetClientMessageType(message)), message.Id);
        });
    m_messageChannels.Move(StateChannels::SubscribeDeleted<ClientMessageProto>(
        [](const Core::Deleted<ClientMessageProto>& gone)
        {
            const auto* kind = Protos::Inventory::GetClientMessageType(gone.Value);
            Log().Trace("Received an inventory deletion message of message. Type {0} - ID: {1}", KindName(kind),
                        gone.Value.Id);
            // Sent for a message without a type as well, so a listener must expect a null kind in
            // the update.
            Core::StaticCh<Core::Deleted<EvtMessageQueueUpdate>>::Send(
                Core::Deleted<EvtMessageQueueUpdate>(EvtMessageQueueUpdate{kind}));
        }));
    // Each template delivery runs Init again, which releases and renews this very subscription
    // along with the other two.
    m_messageChannels.Move(Core::StaticCh<EvtGmtReceived>::Subscribe([this](const EvtGmtReceived&) { Init(); }));
    Log().Trace("Message Manager initialized");
}

// Deliveries end here, ahead of the actual shutdown. Shutdown and Dispose release the same list
// again, which covers a teardown that skips this step.
void MessageManager::BeforeShutdown()
{
    m_messageChannels.Dispose();
}

Core::RepeatCall MessageManager::Shutdown(float /*deltaTime*/)
{
    m_messageChannels.Dispose();
    return Core::RepeatCall::Done;
}

void MessageManager::Dispose()
{
    m_messageChannels.Dispose();
}

// The kind serves only the log; the request names the message by its id alone. The id is copied
// into both handlers because the answer can come after the caller's string is gone.
void MessageManager::ConsumeMessage(const Kind& kind, const std::string& messageKey, ConsumeAnswer onAnswer,
                                    Failure onFailure)
{
    Log().Trace("Consuming message: {0}", messageKey);
    Log().Debug("message {0} is consumed as {1}", messageKey, SimpleName(kind));
    Protos::Rpc::ConsumeMessageRequestProto request;
    request.MessageId = messageKey;
    // Every answer is reported first, whether or not the caller listens for it.
    auto reported =
        [id = messageKey, onAnswer = std::move(onAnswer)](const Protos::Rpc::ConsumeMessageResponseProto& reply)
    {
        // Failed is false for any reply that arrives, even one in which the server declined; the
        // verdict is in Status, so listeners have to read both.
        Core::StaticCh<EvtMessageConsumed>::Send(EvtMessageConsumed{
            .MessageId = id, .Failed = false, .Status = reply.Status, .Rewards = reply.Rewards.size(), .Error = {}});
        if (onAnswer)
            onAnswer(reply);
    };
    // Wrapped even when the caller gave no failure callback, so that a missing client, a refused
    // send and an RPC error each still send the event.
    auto failed = [id = messageKey, onFailure = std::move(onFailure)](const std::string& error)
    {
        Core::StaticCh<EvtMessageConsumed>::Send(
            EvtMessageConsumed{.MessageId = id, .Failed = true, .Status = {}, .Rewards = 0, .Error = error});
        if (onFailure)
            onFailure(error);
    };
    SendMessageRequest<Protos::Rpc::ConsumeMessageResponseProto>(request, std::move(reported), std::move(failed));
}

// Sends all ids in one request. Unlike ConsumeMessage it sends no EvtMessageConsumed, so only the
// callbacks learn the result, and without a failure callback an error passes silently.
void MessageManager::ConsumeMessages(const Kind& kind, const std::vector<std::string>& messageKeys,
                                     ConsumeMessagesAnswer onAnswer, Failure onFailure)
{
    Log().Trace("Consuming messages: {0}", JoinIds(messageKeys));
    Log().Debug("messages {0} are consumed as {1}", JoinIds(messageKeys), SimpleName(kind));
    Protos::Rpc::ConsumeMessagesRequestProto request;
    request.MessageId = messageKeys;
    SendMessageRequest<Protos::Rpc::ConsumeMessagesResponseProto>(request, std::move(onAnswer), std::move(onFailure));
}

// Nothing is returned or called back: a failed send shows up only in the log, and the local record
// stays until the inventory drops it.
void MessageManager::RemoveMessage(const Kind&, const std::string& messageKey)
{
    Protos::Rpc::DeleteMessageRequestProto request;
    request.MessageId = messageKey;
    if (auto* rpc = Core::Singleton<Platform::Network::IGameRpc>::Get()) // Get: no client, no server copy
    {
        if (const auto sent = rpc->Send(request); !sent)
            Log().Error("message {0} not deleted: {1}", messageKey, sent.Error().Message);
    }
    else
        Log().Error("message {0} not deleted: the game server cannot be reached", messageKey);
}

template <class Keep> std::vector<const ClientMessageProto*> MessageManager::InDisplayOrder(Keep keep) const
{
    // Each message is read once in the walk; the sort compares the records themselves.
    std::vector<const ClientMessageProto*> messages;
    auto walk = Inventory().Enumerate<ClientMessageProto>();
    // The walk stops when a step is empty or holds false, so one that breaks off early yields the
    // records found up to then. The address of Current is kept after the walk moves on, so it must
    // refer to the inventory's own record.
    for (auto step = walk.MoveNext(); step && *step; step = walk.MoveNext())
        if (keep(walk.Current()))
            messages.push_back(&walk.Current());
    // Only the pointers move. The sort is stable, so messages that compare as equal keep the order
    // in which the inventory listed them.
    std::stable_sort(messages.begin(), messages.end(),
                     [](const ClientMessageProto* a, const ClientMessageProto* b)
                     { return Protos::Inventory::CompareTo(*a, b) < 0; });
    return messages;
}

namespace
{

// Copies the ids out of the borrowed records, so what the queries return stays valid after the
// inventory changes.
std::vector<std::string> IdsOf(const std::vector<const ClientMessageProto*>& messages)
{
    std::vector<std::string> ids;
    ids.reserve(messages.size());
    for (const auto* message : messages)
        ids.push_back(message->Id);
    return ids;
}

} // namespace

std::vector<std::string> MessageManager::GetMessageQueueOfType(const Kind& kind) const
{
    // Kinds are compared by address, here and in the other queries: a caller must pass the type's
    // own descriptor, as a copy with equal contents would match nothing.
    return IdsOf(InDisplayOrder([&kind](const ClientMessageProto& message)
                                { return Protos::Inventory::GetClientMessageType(message) == &kind; }));
}

void MessageManager::GetMessageQueueOfTypeNonAlloc(std::vector<std::string>& ids, const Kind& kind) const
{
    // Clearing drops the old ids but keeps the buffer, so a caller that passes the same vector
    // again seldom allocates. The ids come in inventory order, not in display order.
    ids.clear();
    auto walk = Inventory().Enumerate<ClientMessageProto>();
    for (auto step = walk.MoveNext(); step && *step; step = walk.MoveNext())
        if (Protos::Inventory::GetClientMessageType(walk.Current()) == &kind)
            ids.push_back(walk.Current().Id);
}

// The kinds are merged into one display order, not grouped: if A1, B1, A2 is the order on display,
// asking for A and B returns just that. A kind listed twice adds no id twice.
std::vector<std::string> MessageManager::GetCombinedMessageQueue(const std::vector<const Kind*>& kinds) const
{
    if (kinds.empty())
        return {};
    return IdsOf(InDisplayOrder(
        [&kinds](const ClientMessageProto& message)
        {
            const auto* kind = Protos::Inventory::GetClientMessageType(message);
            // The null test keeps a null entry in kinds from matching messages that have no type.
            return kind != nullptr && std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
        }));
}

std::vector<BadgeData> MessageManager::GetAllBadgesMatchingFeature(std::string_view feature,
                                                                   bool ignoreConditionals) const
{
    std::vector<BadgeData> badges;
    // Badge() is read below only for records that pass this test, so the badge is the member
    // actually set.
    const auto badgeKind = [](const ClientMessageProto& message)
    {
        return message.TypeCase() == ClientMessageProto::TypeOneofCase::Badge;
    };
    for (const auto* message : InDisplayOrder(badgeKind))
    {
        const auto& id = message->Id;
        const auto& badge = message->Badge();
        // A substring match: "HERO" also finds "HERO_UPGRADE", and an empty feature finds every
        // badge.
        if (badge.FeatureBadge.find(feature) == std::string::npos)
            continue;
        if (!ignoreConditionals && badge.Metadata.HasValue() &&
            badge.Metadata->MetadataCase() ==
                Protos::Inventory::Messages::BadgeMetadata::MetadataOneofCase::RefStrtTrainingNodeTierProto)
        {
            const auto* tier = Core::Singleton<IGmtManager>::Require().TryGet<Protos::Gmt::TrainingNodeTierProto>(
                badge.Metadata->RefStrtTrainingNodeTierProto());
            // A badge whose tier is not among the templates, or whose index is below 1, skips the
            // condition and is kept.
            if (tier != nullptr && tier->TierIndex >= 1)
            {
                const auto* hero =
                    Core::Singleton<IRosterManager>::Require().GetPlayerCharacter(tier->RefCiCharacterId);
                const auto* node = Protos::Inventory::FindNodeStatus(hero, tier->NodeId);
                // The badge counts only while the node has exactly as many progress entries as the
                // tier index. With index 2, two entries keep it, while one or three drop it, as
                // does a node without status.
                if (node == nullptr || node->TierProgress.size() != static_cast<std::size_t>(tier->TierIndex))
                    continue;
            }
        }
        badges.push_back({badge, id});
    }
    return badges;
}

void MessageManager::ClearBadges(std::string_view feature, std::string_view context, bool includeFutureMessages,
                                 ConsumeMessagesAnswer onAnswer)
{
    const auto now = static_cast<std::int64_t>(Core::Singleton<IClockManager>::Require().GetNowUtcInSeconds());
    std::vector<std::string> ids;
    // Conditionals are ignored so that badges the player cannot currently see are consumed too.
    for (const auto& badge : GetAllBadgesMatchingFeature(feature, true))
    {
        // An empty context accepts every badge; otherwise the text must be equal, not merely
        // contained as with the feature.
        if (!context.empty() && badge.Badge.ContextualData != context)
            continue;
        // A badge due right now counts as present: with now at 1000, a time of 1000 is cleared and
        // 1001 is left unless future messages are included.
        if (!includeFutureMessages && badge.Badge.ScheduledTime > now)
            continue;
        ids.push_back(badge.MessageID);
    }
    // Sent even when no badge matched, so onAnswer still depends on a server reply. A failure is
    // only logged, and the caller is not told.
    ConsumeMessages<BadgeMessage>(
        ids,
        [onAnswer](const Protos::Rpc::ConsumeMessagesResponseProto& reply)
        {
            Log().Trace("Consume messages response status {0}", static_cast<int>(reply.Status));
            if (onAnswer)
                onAnswer(reply);
        },
        [ids](const std::string& error)
        { Log().Error("Error trying to consume badge message with ids {0}., error: {1}", JoinIds(ids), error); });
}

// Counts during the walk, without building or sorting a list.
int MessageManager::GetMessageQueueCountOfType(const Kind& kind) const
{
    int count = 0;
    auto walk = Inventory().Enumerate<ClientMessageProto>();
    for (auto step = walk.MoveNext(); step && *step; step = walk.MoveNext())
        if (Protos::Inventory::GetClientMessageType(walk.Current()) == &kind)
            ++count;
    return count;
}

} // namespace Ruvadi::State
