#pragma once
// The messages the server leaves for the player in the inventory (level-ups, unlocks, toasts, vault notices,
// feature badges): which of a kind wait, in display order, which badges apply to a feature, and the requests that
// consume or delete them, whose effect comes back in the reply's inventory delta. Holds no copy: every query reads
// the inventory. A kind is the type of a message's payload (BadgeMessage::kMessageInfo and the like). Installed at
// boot as Singleton<IMessageManager>; main thread.
//
//     for (const auto& badge : messages.GetAllBadgesMatchingFeature("Roster", false)) ShowDot(badge.MessageID);
//     messages.ConsumeMessage<PlayerLevelUp>(id, [](const ConsumeMessageResponseProto&) {}, {});

#include "protocol/gamerpc/MessageRpc.msg.h"
#include "protocol/inventory/BadgeMessage.msg.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::State
{

struct BadgeData
{
    Protos::Inventory::Messages::BadgeMessage Badge;
    std::string MessageID;
};

class IMessageManager
{
public:
    using Kind = Protocol::MessageInfo;
    using ConsumeAnswer = std::function<void(const Protos::Rpc::ConsumeMessageResponseProto&)>;
    using ConsumeMessagesAnswer = std::function<void(const Protos::Rpc::ConsumeMessagesResponseProto&)>;
    // The failure's text.
    using Failure = std::function<void(const std::string& error)>;

    virtual ~IMessageManager() = default;

    // kind names what the caller consumes (for the trace); it does not change the request.
    virtual void ConsumeMessage(const Kind& kind, const std::string& messageKey, ConsumeAnswer onAnswer,
                                Failure onFailure) = 0;
    virtual void ConsumeMessages(const Kind& kind, const std::vector<std::string>& messageKeys,
                                 ConsumeMessagesAnswer onAnswer, Failure onFailure) = 0;
    // Deletes without answer; a failure is logged by the request client.
    virtual void RemoveMessage(const Kind& kind, const std::string& messageKey) = 0;

    // The ids of the waiting messages of a kind, in display order.
    [[nodiscard]] virtual std::vector<std::string> GetMessageQueueOfType(const Kind& kind) const = 0;
    // Fills ids (emptied first) in the inventory's order, unsorted.
    virtual void GetMessageQueueOfTypeNonAlloc(std::vector<std::string>& ids, const Kind& kind) const = 0;
    // The ids of the messages of any of the kinds, in display order; none for no kinds.
    [[nodiscard]] virtual std::vector<std::string>
    GetCombinedMessageQueue(const std::vector<const Kind*>& kinds) const = 0;
    // Consumes the waiting badges of feature whose context is context (any for an empty one), leaving those
    // scheduled later than now unless includeFutureMessages; a request goes out even with no badge.
    virtual void ClearBadges(std::string_view feature, std::string_view context, bool includeFutureMessages,
                             ConsumeMessagesAnswer onAnswer) = 0;
    // The badges whose feature text contains feature, in display order; unless ignoreConditionals, a training
    // badge shows only while its hero's progress on the node stands exactly at the tier it announces.
    [[nodiscard]] virtual std::vector<BadgeData> GetAllBadgesMatchingFeature(std::string_view feature,
                                                                             bool ignoreConditionals) const = 0;
    [[nodiscard]] virtual int GetMessageQueueCountOfType(const Kind& kind) const = 0;

    template <class T> void ConsumeMessage(const std::string& messageKey, ConsumeAnswer onAnswer, Failure onFailure)
    {
        ConsumeMessage(T::kMessageInfo, messageKey, std::move(onAnswer), std::move(onFailure));
    }
    template <class T>
    void ConsumeMessages(const std::vector<std::string>& messageKeys, ConsumeMessagesAnswer onAnswer, Failure onFailure)
    {
        ConsumeMessages(T::kMessageInfo, messageKeys, std::move(onAnswer), std::move(onFailure));
    }
    template <class T> void RemoveMessage(const std::string& messageKey) { RemoveMessage(T::kMessageInfo, messageKey); }
};

} // namespace Ruvadi::State
