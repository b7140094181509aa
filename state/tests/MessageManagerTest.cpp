/*
 * Drives the message manager over real template, inventory and roster managers and a scripted RPC.
 * The fixture fixes the clock, applies templates and one delta of level-ups, badges and a hero,
 * and only then starts the manager, so every test begins from those records. Reads are compared by
 * message id, requests by the type and bytes the RPC recorded, and replies or failures are
 * scripted before the call that meets them. The badge ids tell their role: "due", "now" and "soon"
 * lie around the clock's time, while "tier0", "tier2" and "tier3" differ in training tier.
 */
#include "state/MessageManager.h"

#include "core/Deleted.h"
#include "core/StaticCh.h"
#include "protocol/gamerpc/MessageRpc.msg.h"
#include "protocol/heroes/TrainingNodeTier.msg.h"
#include "protocol/inventory/ClientMessage.msg.h"
#include "state/ClockManager.h"
#include "state/RosterManager.h"
#include "state/api/EvtGmtReceived.h"
#include "state/api/EvtMessageConsumed.h"
#include "state/api/EvtMessageQueueUpdate.h"
#include "state/tests/ManagerTestKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::State::Testing
{
namespace
{

namespace Gmt = Protos::Gmt;
namespace Inv = Protos::Inventory;
using Inv::Messages::BadgeMessage;
using Inv::Messages::PlayerLevelUp;
using Inv::Messages::SimpleTextToast;
using Ids = std::vector<std::string>;

// In seconds, as the badges' scheduled times are; the clock manager takes milliseconds, so SetUp
// multiplies by 1000.
constexpr std::int64_t kNowSeconds = 1'800'000'000;

Inv::RuvadiInventoryItemProto LevelUp(const std::string& id, std::int64_t expiry, std::int64_t timeStamp)
{
    Inv::RuvadiInventoryItemProto record;
    auto& message = record.MutableClientMessage();
    message.Id = id;
    message.Expiry = expiry;
    message.TimeStamp = timeStamp;
    // Called for its effect alone: it makes an empty level-up the message's content, and the
    // queues are told apart by that kind.
    message.MutablePlayerLevelUp();
    return record;
}

Inv::RuvadiInventoryItemProto Badge(const std::string& id, const std::string& feature, const std::string& context,
                                    std::int64_t scheduled, const std::string& tier = {}, std::int64_t timeStamp = 0)
{
    Inv::RuvadiInventoryItemProto record;
    auto& message = record.MutableClientMessage();
    message.Id = id;
    message.TimeStamp = timeStamp;
    auto& badge = message.MutableBadge();
    badge.FeatureBadge = feature;
    badge.ContextualData = context;
    badge.ScheduledTime = scheduled;
    if (!tier.empty())
        badge.Metadata.Mutable().SetRefStrtTrainingNodeTierProto(tier);
    return record;
}

Gmt::RuvadiGMTProto Tier(const std::string& id, int tierIndex)
{
    // The template id has the prefix STRT_ while a badge refers to the tier by the bare name. All
    // tiers made here lie on node N1 of the hero Ace, so the index alone decides between them.
    return Envelope("STRT_" + id,
                    [&](Gmt::RuvadiGMTProto& e)
                    {
                        auto& tier = e.MutableTrainingNodeTier();
                        tier.RefCiCharacterId = "Ace";
                        tier.NodeId = "N1";
                        tier.TierIndex = tierIndex;
                    });
}

Inv::RuvadiInventoryItemProto HeroWithTwoProgressEntries()
{
    Inv::RuvadiInventoryItemProto record;
    auto& hero = record.MutablePlayerCharacter();
    hero.RefCiCharacterInfo = "Ace";
    hero.TrainingStatus.Mutable().NodeStatus.Set("N1",
                                                 []
                                                 {
                                                     Inv::NodeStatus node;
                                                     // Two entries, and it is their number that counts,
                                                     // not their values: the 0 still lets the tier-2
                                                     // badge show.
                                                     node.TierProgress = {1, 0};
                                                     return node;
                                                 }());
    return record;
}

Corvane::Platform::Internal::Protos::InventoryItemProto Gone(const std::string& id)
{
    // A deletion carries just the key with the message id, no item and no kind of message.
    Inv::RuvadiInventoryKeyProto key;
    key.SetClientMessage(id);
    Corvane::Platform::Internal::Protos::InventoryItemProto entry;
    entry.SetDeletedItemKey(key.ToByteArray());
    return entry;
}

class MessageManagerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_clockSwap = Core::Singleton<IClockManager>::Temp(std::make_shared<ClockManager>(
            [] { return kNowSeconds * 1000; }, [](std::int64_t) { return std::int64_t{0}; }));
        m_rosterSwap = Core::Singleton<IRosterManager>::Temp(std::make_shared<RosterManager>());
        Stage.SetTemplates({Tier("Second", 2), Tier("Third", 3), Tier("Zero", 0)});
        // The records are in the inventory before Startup, so the manager has to pick them up as
        // it starts. The badges' time stamps 1 to 6 fix the order the tests expect.
        ASSERT_TRUE(Stage.Apply(
            {Entry(LevelUp("late", 0, 5)), Entry(LevelUp("dated", 100, 9)), Entry(LevelUp("early", 0, 1)),
             Entry(Badge("due", "Roster.Train", "Ace", kNowSeconds - 10, {}, 1)),
             Entry(Badge("now", "Roster", "Bolt", kNowSeconds, {}, 2)),
             Entry(Badge("soon", "Roster", "Ace", kNowSeconds + 1, {}, 3)),
             Entry(Badge("tier2", "Map", "", 0, "Second", 4)), Entry(Badge("tier3", "Map", "", 0, "Third", 5)),
             Entry(Badge("tier0", "Map", "", 0, "Zero", 6)), Entry(HeroWithTwoProgressEntries())}));
        ASSERT_EQ(Messages.Startup(0), Core::RepeatCall::Done);
    }
    // Runs before any member is destroyed, so the manager lets go while Stage and the swapped
    // clock and roster are still in place.
    void TearDown() override { Messages.Dispose(); }

    static Ids BadgeIds(const std::vector<BadgeData>& badges)
    {
        Ids ids;
        for (const auto& badge : badges)
            ids.push_back(badge.MessageID);
        return ids;
    }
    // The ids of the last consume-messages request.
    Ids LastConsumed() const
    {
        const auto& sent = Stage.Rpc.Requests;
        EXPECT_FALSE(sent.empty());
        // ASSERT cannot be used in a function that returns a value, so the empty case is left by
        // hand; back() on an empty vector would be undefined.
        if (sent.empty())
            return {};
        EXPECT_EQ(sent.back().Type, Protos::Rpc::ConsumeMessagesRequestProto::kMessageInfo.FullName);
        const auto request = Protos::Rpc::ConsumeMessagesRequestProto::ParseFrom(sent.back().Bytes);
        return request ? request->MessageId : Ids{};
    }

    ManagerStage Stage;
    MessageManager Messages;

private:
    Core::Singleton<IClockManager>::Restore m_clockSwap;
    Core::Singleton<IRosterManager>::Restore m_rosterSwap;
};

TEST_F(MessageManagerTest, QueuesAreInDisplayOrderDatedFirstThenByTimeStamp)
{
    // "dated" has the highest time stamp, 9, but goes first as the one with an expiry. The other
    // two have expiry 0 and follow by time stamp, 1 before 5.
    EXPECT_EQ(Messages.GetMessageQueueOfType(PlayerLevelUp::kMessageInfo), (Ids{"dated", "early", "late"}));
    EXPECT_EQ(Messages.GetMessageQueueCountOfType(PlayerLevelUp::kMessageInfo), 3);
    EXPECT_EQ(Messages.GetMessageQueueCountOfType(SimpleTextToast::kMessageInfo), 0);
    // This variant reuses the caller's list and drops what was in it. Its order is not relied on,
    // hence the sort before comparing.
    Ids unsorted{"left over"};
    Messages.GetMessageQueueOfTypeNonAlloc(unsorted, PlayerLevelUp::kMessageInfo);
    std::sort(unsorted.begin(), unsorted.end());
    EXPECT_EQ(unsorted, (Ids{"dated", "early", "late"}));
    const auto combined = Messages.GetCombinedMessageQueue({&PlayerLevelUp::kMessageInfo, &BadgeMessage::kMessageInfo});
    // Three level-ups and six badges; "dated" leads the mix too, since no badge has an expiry.
    ASSERT_EQ(combined.size(), 9u);
    EXPECT_EQ(combined.front(), "dated");
    EXPECT_TRUE(Messages.GetCombinedMessageQueue({}).empty());
}

TEST_F(MessageManagerTest, BadgesMatchByFeatureSubstringAndTrainingBadgesByTheHerosProgress)
{
    // "Roster" is found in "Roster.Train" as well as in "Roster". "soon" is listed though its
    // scheduled time has not come: this query does not filter by time.
    EXPECT_EQ(BadgeIds(Messages.GetAllBadgesMatchingFeature("Roster", false)), (Ids{"due", "now", "soon"}));
    EXPECT_EQ(BadgeIds(Messages.GetAllBadgesMatchingFeature("Train", false)), (Ids{"due"}));
    // Two progress entries on the node: the tier-2 badge shows, the tier-3 one does not; tier 0 is not tested.
    EXPECT_EQ(BadgeIds(Messages.GetAllBadgesMatchingFeature("Map", false)), (Ids{"tier2", "tier0"}));
    // With true the hero's progress does not hold a badge back, so tier 3 appears as well.
    EXPECT_EQ(BadgeIds(Messages.GetAllBadgesMatchingFeature("Map", true)), (Ids{"tier2", "tier3", "tier0"}));
    EXPECT_EQ(Messages.GetAllBadgesMatchingFeature("", true).size(), 6u) << "an empty feature matches every badge";
}

TEST_F(MessageManagerTest, ClearBadgesConsumesTheDueBadgesOfTheContext)
{
    // "now" is scheduled for exactly the current second and counts as due; "soon", one second
    // later, needs the Future flag. An empty context takes every badge of the feature, while "Ace"
    // leaves out Bolt's "now".
    const struct
    {
        const char* Feature;
        const char* Context;
        bool Future;
        Ids Consumed;
    } cases[] = {
        {"Roster", "", false, {"due", "now"}},
        {"Roster", "", true, {"due", "now", "soon"}},
        {"Roster", "Ace", true, {"due", "soon"}},
        {"Shop", "", true, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Feature + std::string("/") + c.Context);
        Messages.ClearBadges(c.Feature, c.Context, c.Future, {});
        // LastConsumed looks at the latest request, so the Shop row passes only because a request
        // goes out even when no badge matches; otherwise the ids of the row before would be found.
        // The rows can share one set of badges because sending a consume request does not remove
        // them here.
        EXPECT_EQ(LastConsumed(), c.Consumed);
    }
}

TEST_F(MessageManagerTest, ClearBadgesHandsTheAnswerOnAndOnlyLogsAFailure)
{
    Protos::Rpc::ConsumeMessagesResponseProto reply;
    reply.Status = Protos::StatusCode::SUCCESS;
    Stage.Rpc.NextReply = reply.ToByteArray();
    int answers = 0;
    Messages.ClearBadges("Roster", "", false,
                         [&](const Protos::Rpc::ConsumeMessagesResponseProto& r)
                         {
                             ++answers;
                             EXPECT_EQ(r.Status, Protos::StatusCode::SUCCESS);
                         });
    EXPECT_EQ(answers, 1);
    Stage.Rpc.NextReply.reset();
    Stage.Rpc.NextFails = true;
    Messages.ClearBadges("Roster", "", false, [&](const Protos::Rpc::ConsumeMessagesResponseProto&) { ++answers; });
    EXPECT_EQ(answers, 1) << "a failed consume reaches no answer";
}

TEST_F(MessageManagerTest, ConsumeAndRemoveSendTheirRequestsAndFailuresReachTheCaller)
{
    Messages.ConsumeMessage<PlayerLevelUp>("late", {}, {});
    ASSERT_EQ(Stage.Rpc.Requests.back().Type, Protos::Rpc::ConsumeMessageRequestProto::kMessageInfo.FullName);
    EXPECT_EQ(Protos::Rpc::ConsumeMessageRequestProto::ParseFrom(Stage.Rpc.Requests.back().Bytes)->MessageId, "late");
    Messages.RemoveMessage<PlayerLevelUp>("early");
    EXPECT_EQ(Stage.Rpc.Requests.back().Type, Protos::Rpc::DeleteMessageRequestProto::kMessageInfo.FullName);
    std::string failure;
    Stage.Rpc.NextFails = true;
    Messages.ConsumeMessage<PlayerLevelUp>("late", {}, [&](const std::string& error) { failure = error; });
    EXPECT_FALSE(failure.empty());
    failure.clear();
    Stage.Rpc.RefuseToSend = true;
    // Here the request is refused before any reply is possible, and the refusal's text reaches the
    // caller as it is.
    Messages.ConsumeMessages<PlayerLevelUp>({"late"}, {}, [&](const std::string& error) { failure = error; });
    EXPECT_EQ(failure, "refused");
}

TEST_F(MessageManagerTest, EveryConsumeAnswerIsReportedBeforeTheCallerHearsIt)
{
    std::vector<EvtMessageConsumed> reports;
    auto listening =
        Core::StaticCh<EvtMessageConsumed>::Subscribe([&](const EvtMessageConsumed& e) { reports.push_back(e); });
    Protos::Rpc::ConsumeMessageResponseProto reply;
    reply.Status = Protos::StatusCode::SUCCESS;
    reply.Rewards.resize(2);
    Stage.Rpc.NextReply = reply.ToByteArray();
    // Holds how many reports existed when the caller's answer ran: 1 means the report went out
    // first, 0 would mean the caller heard it earlier.
    std::size_t reportsWhenAnswered = 0;
    Messages.ConsumeMessage<PlayerLevelUp>(
        "late", [&](const Protos::Rpc::ConsumeMessageResponseProto&) { reportsWhenAnswered = reports.size(); }, {});
    Messages.ConsumeMessage<PlayerLevelUp>("early", {}, {}); // a caller without an answer is reported too
    Stage.Rpc.NextReply.reset();
    Stage.Rpc.NextFails = true;
    Messages.ConsumeMessage<PlayerLevelUp>("dated", {}, {});
    ASSERT_EQ(reports.size(), 3U);
    EXPECT_EQ(reportsWhenAnswered, 1U);
    EXPECT_EQ(reports[0].MessageId, "late");
    EXPECT_FALSE(reports[0].Failed);
    EXPECT_EQ(reports[0].Status, Protos::StatusCode::SUCCESS);
    EXPECT_EQ(reports[0].Rewards, 2U);
    EXPECT_EQ(reports[1].MessageId, "early");
    EXPECT_EQ(reports[2].MessageId, "dated");
    EXPECT_TRUE(reports[2].Failed);
    EXPECT_FALSE(reports[2].Error.empty());
}

TEST_F(MessageManagerTest, ADeletedMessageIsAnnouncedOnceWithItsKindAfterTemplateDeliveries)
{
    std::vector<const Protocol::MessageInfo*> announced;
    auto listening = Core::StaticCh<Core::Deleted<EvtMessageQueueUpdate>>::Subscribe(
        [&](const Core::Deleted<EvtMessageQueueUpdate>& gone) { announced.push_back(gone.Value.MessageType); });
    // Each template delivery makes the manager subscribe again. Two of them before the deletion
    // would give two announcements if the earlier subscription were kept beside the new one.
    Core::StaticCh<EvtGmtReceived>::Send(EvtGmtReceived{});
    Core::StaticCh<EvtGmtReceived>::Send(EvtGmtReceived{});
    ASSERT_TRUE(Stage.Apply({Gone("late")}));
    ASSERT_EQ(announced.size(), 1u) << "each delivery subscribes again on the same handle";
    // Compared by address, as a kind is identified by its static kMessageInfo. The deletion gave
    // the id alone, so the kind comes from what was known of the message before.
    EXPECT_EQ(announced.front(), &PlayerLevelUp::kMessageInfo);
    EXPECT_EQ(Messages.GetMessageQueueOfType(PlayerLevelUp::kMessageInfo), (Ids{"dated", "early"}));
    listening.Dispose();
}

} // namespace
} // namespace Ruvadi::State::Testing
