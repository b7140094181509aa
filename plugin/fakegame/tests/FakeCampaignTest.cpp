// The campaign mission calls through the whole client stack down to the fake's answers, on the fixture's story:
// chapter 0 Intro (cinematic), Fight (under Intro), Errand (task, under Intro), Ambush (under Errand); chapter 1
// Gift (reward, under Ambush), Epilogue (cinematic, under Gift).

#include "plugin/fakegame/FakeCampaignHandlers.h"
#include "plugin/fakegame/FakeGameServer.h"
#include "plugin/fakegame/tests/FakeGameFixture.h"
#include "protocol/gamerpc/CampaignRpc.msg.h"
#include "protocol/gamerpc/CombatSystemRpc.msg.h"
#include "protocol/inventory/CampaignProgress.h"
#include "protocol/inventory/RuvadiInventory.msg.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::Plugin::FakeGame
{
namespace
{
using namespace Ruvadi::Protos;
using Inventory::RuvadiInventoryItemProto;

// Plays through a small campaign and compares the reply, the fake's own progress record and the
// delta sent to the client. Complete and Activate address a node by chapter and mission index and
// go through Send, while Held and ChapterClosed read the record straight from the fake. A node
// opens only when its parents are complete, so most tests complete the Intro at (0, 0) first. A
// fight can also complete its node when combat is settled, which the last two tests cover, one
// through the combat calls and one by calling SettleEncounter directly.
class FakeCampaignTest : public Testing::FakeGameFixture
{
protected:
    void SetUp() override
    {
        FakeGameFixture::SetUp();
        InventoryTime = 1000; // the client holds the inventory: a delta carries only what changed
    }

    // Works for any request type with these four fields. The request is returned by value, so a
    // test can still change a field before sending, as the bad position cases do with the
    // campaign. Difficulty 0 is Normal.
    template <class Request> static Request At(int chapter, int mission, int difficulty = 0)
    {
        Request request;
        request.CampaignId = "Story";
        request.ChapterIdx = chapter;
        request.MissionIdx = mission;
        request.DifficultyIdx = difficulty;
        return request;
    }

    std::optional<Rpc::CompleteCampaignMissionNodeResponseProto> Complete(int chapter, int mission, int d = 0)
    {
        return Send<Rpc::CompleteCampaignMissionNodeResponseProto>(
            At<Rpc::CompleteCampaignMissionNodeRequestProto>(chapter, mission, d));
    }

    std::optional<Rpc::ActivateCampaignMissionNodeResponseProto> Activate(int chapter, int mission, int d = 0)
    {
        return Send<Rpc::ActivateCampaignMissionNodeResponseProto>(
            At<Rpc::ActivateCampaignMissionNodeRequestProto>(chapter, mission, d));
    }

    // Returns null when there is no record or no such mission. The pointer leads into m_record,
    // which the next call of Held overwrites, so use the result at once and do not keep it across
    // calls.
    [[nodiscard]] const Inventory::MissionProgress* Held(int chapter, int mission)
    {
        // The copy goes into a member because a local one would be gone by the time the caller
        // follows the returned pointer.
        m_record = Game->Campaigns().Progress("Story");
        return m_record ? Inventory::FindMission(&*m_record, 0, chapter, mission) : nullptr;
    }

    // A missing record or chapter counts as not closed. The copy can stay local here because only
    // a bool leaves the method.
    [[nodiscard]] bool ChapterClosed(int chapter) const
    {
        const auto record = Game->Campaigns().Progress("Story");
        const auto* held = record ? Inventory::FindChapter(&*record, 0, chapter) : nullptr;
        return held != nullptr && held->Completed;
    }

    // Whether the last delta carried the story's record.
    [[nodiscard]] bool LastDeltaHoldsTheRecord() const
    {
        if (Deltas.empty())
            return false;
        // The record is recognised by its type alone; its campaign id is not compared. An entry
        // that does not parse is skipped.
        for (const auto& entry : Deltas.back().InventoryItem)
            if (const auto record = RuvadiInventoryItemProto::ParseFrom(entry.Item());
                record && record->TypeCase() == RuvadiInventoryItemProto::TypeOneofCase::PlayerCampaignProgress)
                return true;
        return false;
    }

private:
    std::optional<Inventory::PlayerCampaignProgress> m_record;
};

TEST_F(FakeCampaignTest, CompletesAnOpenNodeWithItsRewardBox)
{
    // The Intro has no parent, so it is open from the start.
    const auto reply = Complete(0, 0);

    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ(reply->ErrorStatus, StatusCode::SUCCESS);
    ASSERT_TRUE(reply->Rewards);
    EXPECT_EQ(reply->Rewards->RefRbRewardBox, "RB_StoryIntro");
    ASSERT_EQ(reply->Rewards->Reward.size(), 1u);
    EXPECT_EQ(reply->Rewards->Reward[0].Item->PlayerVaultItem().Quantity, 5);
    ASSERT_NE(Held(0, 0), nullptr);
    EXPECT_TRUE(Held(0, 0)->Completed());
    EXPECT_TRUE(LastDeltaHoldsTheRecord());
    // The line names the mission by its id, not its position: (0, 0) appears as Story_Intro.
    EXPECT_EQ(Game->TakeCallLines(),
              std::vector<std::string>{"fake game: RESOLVE_CAMPAIGN_MISSION Story_Intro -> SUCCESS"});
}

TEST_F(FakeCampaignTest, RefusesANodeWhoseParentsAreOpenOrThatIsAlreadyComplete)
{
    // The Fight at (0, 1) lies under the Intro, which is not complete yet.
    const auto early = Complete(0, 1);
    ASSERT_TRUE(early.has_value());
    EXPECT_EQ(early->ErrorStatus, StatusCode::ERR_INVALID_CAMPAIGN);
    // The record already has an entry for a mission that was never completed, so Held can be
    // followed here without a null check.
    EXPECT_FALSE(Held(0, 1)->Completed());

    ASSERT_TRUE(Complete(0, 0));
    const auto again = Complete(0, 0);
    ASSERT_TRUE(again.has_value());
    // A repeated claim has its own status, apart from the ERR_INVALID_CAMPAIGN of a node that is
    // still closed.
    EXPECT_EQ(again->ErrorStatus, StatusCode::ERR_CAMPAIGN_MISSION_REWARD_ALREADY_CLAIMED);
    EXPECT_EQ(Game->TakeCallLines(),
              (std::vector<std::string>{"fake game: RESOLVE_CAMPAIGN_MISSION Story_Fight -> ERR_INVALID_CAMPAIGN",
                                        "fake game: RESOLVE_CAMPAIGN_MISSION Story_Intro -> SUCCESS",
                                        "fake game: RESOLVE_CAMPAIGN_MISSION Story_Intro -> "
                                        "ERR_CAMPAIGN_MISSION_REWARD_ALREADY_CLAIMED"}));
}

struct BadPositionCase
{
    const char* Name;
    // Kept apart from the indexes because At always fills in "Story"; the test overwrites that
    // with this value.
    const char* Campaign;
    int Chapter;
    int Mission;
    int Difficulty;
};

class FakeCampaignBadPositions : public FakeCampaignTest, public testing::WithParamInterface<BadPositionCase>
{
};

TEST_P(FakeCampaignBadPositions, AreRefusedWithoutAChange)
{
    auto request =
        At<Rpc::CompleteCampaignMissionNodeRequestProto>(GetParam().Chapter, GetParam().Mission, GetParam().Difficulty);
    request.CampaignId = GetParam().Campaign;

    const auto reply = Send<Rpc::CompleteCampaignMissionNodeResponseProto>(request);

    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ(reply->ErrorStatus, StatusCode::ERR_INVALID_CAMPAIGN);
    // Whatever campaign or position the request named, the check looks at the first node of
    // "Story", which is open and would complete if a bad position were mistaken for it.
    EXPECT_FALSE(Held(0, 0)->Completed());
}

// The story has chapters 0 and 1, so 2 is the first past the end; chapter 0 has missions 0 to 3,
// so 4 is. The indexes are signed, which is why -1 needs a case of its own.
INSTANTIATE_TEST_SUITE_P(Cases, FakeCampaignBadPositions,
                         testing::Values(BadPositionCase{"UnknownCampaign", "Other", 0, 0, 0},
                                         BadPositionCase{"NegativeChapter", "Story", -1, 0, 0},
                                         BadPositionCase{"ChapterPastTheEnd", "Story", 2, 0, 0},
                                         BadPositionCase{"MissionPastTheEnd", "Story", 0, 4, 0},
                                         // A cinematic exists at Normal only.
                                         BadPositionCase{"CinematicAtHard", "Story", 0, 0, 1}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(FakeCampaignTest, ClaimsATaskNodeThroughItsTaskAndClosesTheChapterWithItsLastNode)
{
    ASSERT_TRUE(Complete(0, 0));
    // The Errand at (0, 2) hangs under the Intro, not under the Fight, so it can be claimed while
    // the Fight is still open.
    const auto task = Complete(0, 2);
    ASSERT_TRUE(task && task->ErrorStatus == StatusCode::SUCCESS);
    // A task node keeps its state in the TaskProgress case of the completion oneof, so its being
    // done is read from RewardClaimed.
    EXPECT_EQ(Held(0, 2)->CompletionCase(), Inventory::MissionProgress::CompletionOneofCase::TaskProgress);
    EXPECT_TRUE(Held(0, 2)->TaskProgress().RewardClaimed);

    ASSERT_TRUE(Complete(0, 1));
    // Intro, Errand and Fight are done, three of the chapter's four nodes; the Ambush at (0, 3) is
    // what still holds it open.
    EXPECT_FALSE(ChapterClosed(0));
    ASSERT_TRUE(Complete(0, 3));
    EXPECT_TRUE(ChapterClosed(0));
    // The gift's parent lies one chapter back.
    const auto gift = Complete(1, 0);
    ASSERT_TRUE(gift.has_value());
    EXPECT_EQ(gift->ErrorStatus, StatusCode::SUCCESS);
}

TEST_F(FakeCampaignTest, ActivatesAnOpenNode)
{
    const auto reply = Activate(0, 0);

    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ(reply->ErrorStatus, StatusCode::SUCCESS);
    EXPECT_TRUE(Held(0, 0)->Activated);
    // Activation and completion are separate states: activating sets the flag but claims nothing.
    EXPECT_FALSE(Held(0, 0)->Completed());
    EXPECT_TRUE(LastDeltaHoldsTheRecord());
    // The Ambush lies under the Errand, which is not complete, so activating follows the same
    // parent rule as completing.
    const auto refused = Activate(0, 3);
    ASSERT_TRUE(refused.has_value());
    EXPECT_EQ(refused->ErrorStatus, StatusCode::ERR_INVALID_CAMPAIGN);
    EXPECT_EQ(Game->TakeCallLines(),
              (std::vector<std::string>{"fake game: ACTIVATE_CAMPAIGN_MISSION Story_Intro -> SUCCESS",
                                        "fake game: ACTIVATE_CAMPAIGN_MISSION Story_Ambush -> ERR_INVALID_CAMPAIGN"}));
}

TEST_F(FakeCampaignTest, AnswersAScriptedRefusalOrTransportFailureOnceAndChangesNothing)
{
    // The script is tied to one kind of call by its constant, and it is used up by the next call
    // of that kind.
    Game->Campaigns().ScriptStatus(FakeCampaignHandlers::kResolveCampaignMission, StatusCode::ERR);
    const auto refused = Complete(0, 0);
    ASSERT_TRUE(refused.has_value());
    EXPECT_EQ(refused->ErrorStatus, StatusCode::ERR);

    Game->Campaigns().ScriptTransportFailure(FakeCampaignHandlers::kResolveCampaignMission);
    EXPECT_FALSE(Complete(0, 0).has_value());
    EXPECT_EQ(Failures, 1);
    // Checked after both failures, so neither may have touched the record. The success that
    // follows confirms it, as a completed node would answer that its reward was already claimed.
    EXPECT_FALSE(Held(0, 0)->Completed());

    const auto answered = Complete(0, 0);
    ASSERT_TRUE(answered.has_value());
    EXPECT_EQ(answered->ErrorStatus, StatusCode::SUCCESS);
    EXPECT_EQ(Game->TakeCallLines(),
              (std::vector<std::string>{"fake game: RESOLVE_CAMPAIGN_MISSION Story_Intro -> ERR",
                                        "fake game: RESOLVE_CAMPAIGN_MISSION Story_Intro -> transport failure",
                                        "fake game: RESOLVE_CAMPAIGN_MISSION Story_Intro -> SUCCESS"}));
}

TEST_F(FakeCampaignTest, ASettledCampaignFightCompletesItsNode)
{
    // The Fight must be open before its combat is settled, and the Intro is its parent.
    ASSERT_TRUE(Complete(0, 0));
    // Names the Fight's position (0, 1). Start and resolve are both given this same source, which
    // links the combat to the campaign node.
    Common::EncounterSource source;
    auto& campaign = source.MutableCampaign();
    campaign.CampaignId = "Story";
    campaign.ChapterIdx = 0;
    campaign.MissionIdx = 1;

    Rpc::StartCombatRequestProto start;
    start.MutableEncounterData().EncounterId = "instant-street";
    start.MutableEncounterData().Source.Mutable() = source;
    start.CombatInstance.Mutable().SelectedCharacters = {"PlayerAvatar"};
    const auto started = Send<Rpc::StartCombatResponseProto>(start);
    ASSERT_TRUE(started && started->ErrorStatus == StatusCode::SUCCESS);

    // Reads the token from the started combat, so it may be called only after the check above has
    // passed. The token goes into the request and into its combat instance.
    const auto settle = [&](Rpc::SuccessLevel level)
    {
        Rpc::ResolveCombatRequestProto resolve;
        resolve.CombatToken = started->CombatInstance->CombatToken;
        resolve.CombatInstance.Mutable().CombatToken = resolve.CombatToken;
        resolve.SuccessLevel = level;
        resolve.MutableEncounterData().EncounterId = "instant-street";
        resolve.MutableEncounterData().Source.Mutable() = source;
        return Send<Rpc::ResolveCombatResponseProto>(resolve);
    };
    const auto resolved = settle(Rpc::SuccessLevel::SUCCESSLEVEL_STANDARD);

    ASSERT_TRUE(resolved && resolved->ErrorStatus == StatusCode::SUCCESS);
    // No Complete call was sent for this node: settling the won fight alone has completed it.
    EXPECT_TRUE(Held(0, 1)->Completed());
    EXPECT_TRUE(LastDeltaHoldsTheRecord());
}

TEST_F(FakeCampaignTest, ALostOrForeignFightCompletesNothing)
{
    // With the Intro done the Fight is open, so a closed parent cannot be the reason why nothing
    // completes below.
    ASSERT_TRUE(Complete(0, 0));
    Common::EncounterSource campaign;
    campaign.MutableCampaign().CampaignId = "Story";
    campaign.MutableCampaign().MissionIdx = 1;
    Common::EncounterSource spawn;
    spawn.MutableSpawn().SpawnId = "spawn-30";

    // SettleEncounter is called on the fake directly, without a combat, and an empty result means
    // that no change was made. The position is the open Fight, so only the failed outcome keeps it
    // from completing.
    EXPECT_TRUE(Game->Campaigns().SettleEncounter(campaign, Rpc::SuccessLevel::SUCCESSLEVEL_FAILURE).empty());
    // This fight was won, but its source is a spawn and names no campaign node.
    EXPECT_TRUE(Game->Campaigns().SettleEncounter(spawn, Rpc::SuccessLevel::SUCCESSLEVEL_STANDARD).empty());
    // The task node is claimed, never fought.
    campaign.MutableCampaign().MissionIdx = 2;
    EXPECT_TRUE(Game->Campaigns().SettleEncounter(campaign, Rpc::SuccessLevel::SUCCESSLEVEL_STANDARD).empty());
    EXPECT_FALSE(Held(0, 1)->Completed());
    EXPECT_FALSE(Held(0, 2)->TaskProgress().RewardClaimed);
}

} // namespace
} // namespace Ruvadi::Plugin::FakeGame
