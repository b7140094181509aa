#pragma once
// The one IMessageManager: answers from the inventory's client messages at the moment of asking, sends the consume
// and delete requests, traces message arrivals and sends Deleted<EvtMessageQueueUpdate> for every message that
// leaves the inventory. System "message_manager" (after "gmt_manager" and "inventory_manager"); installed as
// Singleton<IMessageManager>. Main thread only.

#include "core/ChList.h"
#include "core/ISystem.h"
#include "state/api/IMessageManager.h"

namespace Ruvadi::Protos::Inventory
{
class ClientMessageProto;
}

namespace Ruvadi::State
{

class MessageManager final : public IMessageManager, public Core::ISystem
{
public:
    MessageManager();
    MessageManager(const MessageManager&) = delete;
    MessageManager& operator=(const MessageManager&) = delete;

    static void Create();

    using IMessageManager::ConsumeMessage;
    using IMessageManager::ConsumeMessages;
    using IMessageManager::RemoveMessage;

    void ConsumeMessage(const Kind& kind, const std::string& messageKey, ConsumeAnswer onAnswer,
                        Failure onFailure) override;
    void ConsumeMessages(const Kind& kind, const std::vector<std::string>& messageKeys, ConsumeMessagesAnswer onAnswer,
                         Failure onFailure) override;
    void RemoveMessage(const Kind& kind, const std::string& messageKey) override;
    [[nodiscard]] std::vector<std::string> GetMessageQueueOfType(const Kind& kind) const override;
    void GetMessageQueueOfTypeNonAlloc(std::vector<std::string>& ids, const Kind& kind) const override;
    [[nodiscard]] std::vector<std::string>
    GetCombinedMessageQueue(const std::vector<const Kind*>& kinds) const override;
    void ClearBadges(std::string_view feature, std::string_view context, bool includeFutureMessages,
                     ConsumeMessagesAnswer onAnswer) override;
    [[nodiscard]] std::vector<BadgeData> GetAllBadgesMatchingFeature(std::string_view feature,
                                                                     bool ignoreConditionals) const override;
    [[nodiscard]] int GetMessageQueueCountOfType(const Kind& kind) const override;

    Core::RepeatCall Startup(float deltaTime) override;
    Core::RepeatCall Shutdown(float deltaTime) override;
    void AfterStartup() override {}
    void BeforeShutdown() override;
    void Dispose() override;

    // Subscribes to the message channels and the template deliveries, releasing what it held first.
    void Init();

private:
    // The messages for which keep holds, in display order: borrowed from the inventory, valid until it changes.
    template <class Keep>
    [[nodiscard]] std::vector<const Protos::Inventory::ClientMessageProto*> InDisplayOrder(Keep keep) const;

    Core::ChList m_messageChannels;
};

} // namespace Ruvadi::State
