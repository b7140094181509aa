#pragma once
// A message manager for the readers of the client message queues: queues of ids per kind, already in display
// order, and consume requests held until the test answers them as the server would (the reply's delta removes the
// message before the answer runs) or fails them. Test-only; main thread.

#include "state/api/IMessageManager.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::State::Testing
{

class FakeMessageManager final : public IMessageManager
{
public:
    struct Consume
    {
        const Kind* Type = nullptr;
        std::string Id;
        ConsumeAnswer OnAnswer;
        Failure OnFailure;
    };

    // Appends a waiting message of the kind (the queue's order is the display order).
    void Add(const Kind& kind, std::string id) { m_queues[&kind].push_back(std::move(id)); }
    void Remove(const std::string& id)
    {
        for (auto& [kind, ids] : m_queues)
            ids.erase(std::remove(ids.begin(), ids.end(), id), ids.end());
        std::erase_if(m_badges, [&](const BadgeData& badge) { return badge.MessageID == id; });
    }

    // The oldest consume still waiting is answered: its message leaves the queues, then the answer runs.
    void AnswerNext(Protos::Rpc::ConsumeMessageResponseProto reply = {})
    {
        Consume consume = TakeNext();
        Remove(consume.Id);
        if (consume.OnAnswer)
            consume.OnAnswer(reply);
    }
    // The oldest consume still waiting fails; its message stays.
    void FailNext(const std::string& error)
    {
        Consume consume = TakeNext();
        if (consume.OnFailure)
            consume.OnFailure(error);
    }
    // When set, every consume is answered at once, within the call.
    bool AnswerAtOnce = false;

    std::deque<Consume> Pending;
    std::vector<std::string> Consumed; // every consume asked for, in order

    void ConsumeMessage(const Kind& kind, const std::string& messageKey, ConsumeAnswer onAnswer,
                        Failure onFailure) override
    {
        Consumed.push_back(messageKey);
        Pending.push_back(Consume{
            .Type = &kind, .Id = messageKey, .OnAnswer = std::move(onAnswer), .OnFailure = std::move(onFailure)});
        if (AnswerAtOnce)
            AnswerNext();
    }
    void ConsumeMessages(const Kind&, const std::vector<std::string>&, ConsumeMessagesAnswer, Failure) override {}
    void RemoveMessage(const Kind&, const std::string& messageKey) override { Remove(messageKey); }
    [[nodiscard]] std::vector<std::string> GetMessageQueueOfType(const Kind& kind) const override
    {
        const auto found = m_queues.find(&kind);
        return found != m_queues.end() ? found->second : std::vector<std::string>{};
    }
    void GetMessageQueueOfTypeNonAlloc(std::vector<std::string>& ids, const Kind& kind) const override
    {
        ids = GetMessageQueueOfType(kind);
    }
    [[nodiscard]] std::vector<std::string> GetCombinedMessageQueue(const std::vector<const Kind*>& kinds) const override
    {
        std::vector<std::string> ids;
        for (const Kind* kind : kinds)
            for (const auto& id : GetMessageQueueOfType(*kind))
                ids.push_back(id);
        return ids;
    }
    // Asked-for badge clears, held until the test answers them (AnswerClear); the badges stay until then.
    struct Clear
    {
        std::string Feature;
        std::string Context;
        bool IncludeFutureMessages = false;
        ConsumeMessagesAnswer OnAnswer;
    };
    std::deque<Clear> Clears;

    // A waiting badge message (also listed in the badge queue), in display order.
    void AddBadge(std::string id, std::string feature, std::string context, std::int64_t scheduledTime = 0)
    {
        BadgeData badge;
        badge.MessageID = id;
        badge.Badge.FeatureBadge = std::move(feature);
        badge.Badge.ContextualData = std::move(context);
        badge.Badge.ScheduledTime = scheduledTime;
        m_badges.push_back(std::move(badge));
        Add(Protos::Inventory::Messages::BadgeMessage::kMessageInfo, std::move(id));
    }
    // The oldest clear is answered as the server would: its feature's badges with its context (and, unless it
    // included them, not those scheduled after now) leave first.
    void AnswerClear(std::int64_t now = 0, Protos::Rpc::ConsumeMessagesResponseProto reply = {})
    {
        if (Clears.empty())
            return;
        Clear clear = std::move(Clears.front());
        Clears.pop_front();
        std::vector<std::string> gone;
        for (const auto& badge : m_badges)
            if (badge.Badge.FeatureBadge.find(clear.Feature) != std::string::npos &&
                (clear.Context.empty() || badge.Badge.ContextualData == clear.Context) &&
                (clear.IncludeFutureMessages || badge.Badge.ScheduledTime <= now))
                gone.push_back(badge.MessageID);
        for (const auto& id : gone)
            Remove(id);
        if (clear.OnAnswer)
            clear.OnAnswer(reply);
    }

    void ClearBadges(std::string_view feature, std::string_view context, bool includeFutureMessages,
                     ConsumeMessagesAnswer onAnswer) override
    {
        Clears.push_back(Clear{.Feature = std::string(feature),
                               .Context = std::string(context),
                               .IncludeFutureMessages = includeFutureMessages,
                               .OnAnswer = std::move(onAnswer)});
    }
    [[nodiscard]] std::vector<BadgeData> GetAllBadgesMatchingFeature(std::string_view feature, bool) const override
    {
        std::vector<BadgeData> matching;
        for (const auto& badge : m_badges)
            if (badge.Badge.FeatureBadge.find(feature) != std::string_view::npos)
                matching.push_back(badge);
        return matching;
    }
    [[nodiscard]] int GetMessageQueueCountOfType(const Kind& kind) const override
    {
        return static_cast<int>(GetMessageQueueOfType(kind).size());
    }

private:
    // Called only with a consume waiting: a test checks Pending first.
    Consume TakeNext()
    {
        if (Pending.empty())
            return {};
        Consume consume = std::move(Pending.front());
        Pending.pop_front();
        return consume;
    }

    std::map<const Kind*, std::vector<std::string>> m_queues;
    std::vector<BadgeData> m_badges;
};

} // namespace Ruvadi::State::Testing
