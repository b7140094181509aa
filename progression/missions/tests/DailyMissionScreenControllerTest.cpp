/*
 * Drives the daily missions list through full request-and-reply rounds with no server or frame
 * loop behind it. A test fills the world with templates, makes the controller, puts slot records
 * in the inventory and answers the held requests by index; it then presses buttons or fires
 * triggers and reads the rows, the requests sent and the answers observed. The opening update is
 * request 0, so checks on later requests use the size of Deferred.Requests around a press. The
 * last fixture reuses the same world for the mission screen's away tab and deep link.
 */
#include "progression/missions/DailyMissionScreenController.h"

#include "core/StaticCh.h"
#include "progression/missions/EvtSetAwayMissionDetails.h"
#include "progression/missions/MissionScreenController.h"
#include "progression/missions/tests/MissionsWorld.h"
#include "protocol/gamerpc/DailyMissionsRpc.msg.h"
#include "state/api/EvtNavigationRequested.h"
#include "ui/framework/api/EvtCacheSimpleReward.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/CountDownElement.h"
#include "ui/framework/elements/ImageElement.h"
#include "ui/framework/elements/PrefabLoaderElement.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/framework/elements/TextElement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::Progression::Missions
{
namespace
{

using namespace Testing;
namespace Rpc = Protos::Rpc;
using Protos::StatusCode;

// Holds the controller under test and the answers it reported. Daily belongs to this class and not
// to the base, so it is destroyed while the base's singleton replacements are still in place.
class DailyMissionScreenControllerTest : public MissionsWorld
{
protected:
    void SetUp() override
    {
        MissionsWorld::SetUp();
        // Built once here and handed over by Open. A test that makes its own controller sets no
        // observer, so Answers stays empty there.
        m_answers = [this](const DailyMissionScreenController::Answer& answer)
        {
            Answers.push_back(answer);
        };
    }

    // Makes the controller (which sends its first update) and answers that update with the records.
    void Open(const std::vector<RuvadiInventoryItemProto>& records)
    {
        // The controller comes before the records, so they arrive while the opening update is
        // still unanswered. AnswerUpdate(0) takes that update to be the first request of the test,
        // which allows one Open per test.
        Daily = std::make_unique<DailyMissionScreenController>();
        Daily->SetAnswerObserver(m_answers);
        Hold(records);
        AnswerUpdate(0);
    }

    void AnswerUpdate(std::size_t index)
    {
        // A failed ASSERT returns from this helper alone and the calling test runs on, so the
        // message carries the index to show which request had the wrong type.
        ASSERT_TRUE(Deferred.Request<Rpc::UpdateDailyMissionSlotsRequestProto>(index)) << "request " << index;
        Deferred.Reply(index, Rpc::UpdateDailyMissionSlotsResponseProto{});
    }

    [[nodiscard]] std::vector<std::string> RowIds() const
    {
        // Ids are taken in list order, so one comparison checks both which rows exist and how they
        // are sorted.
        std::vector<std::string> ids;
        for (const auto& row : Daily->Rows())
            ids.push_back(row->Status().Id);
        return ids;
    }

    std::unique_ptr<DailyMissionScreenController> Daily;
    std::vector<DailyMissionScreenController::Answer> Answers;

private:
    DailyMissionScreenController::AnswerObserver m_answers;
};

TEST_F(DailyMissionScreenControllerTest, NoSlotRecordsListNothing)
{
    // SetWorld still adds its conditions, charge curve and heroes to an empty list; what is absent
    // is a slot. The reply has to clear the in-flight flag even when there is nothing to list.
    SetWorld({});
    Open({});
    EXPECT_TRUE(Daily->Rows().empty());
    EXPECT_FALSE(Daily->UpdateInFlight());
}

TEST_F(DailyMissionScreenControllerTest, RowsAreSortedAndNamedByTheirPosition)
{
    // The display orders work against the expected result. Early has order 9 but resets at +1,000
    // ms, before Late with order 0 at +9,000. All resets an hour ahead and follows as the
    // complete-all slot. Locked has the earliest reset, +1 ms, and still comes last because its
    // condition is "No".
    SetWorld({SlotTemplate({.Id = "All", .DisplayOrder = 1, .CompleteAll = true}),
              SlotTemplate({.Id = "Locked", .DisplayOrder = 0, .Availability = "No"}),
              SlotTemplate({.Id = "Late", .DisplayOrder = 0}), SlotTemplate({.Id = "Early", .DisplayOrder = 9}),
              AwayMission("Scout", 2, 600)});
    Open({CompleteAllRecord("All", 0, 2), AwaySlotRecord("Locked", "Scout", kNowMs + 1),
          AwaySlotRecord("Late", "Scout", kNowMs + 9'000), AwaySlotRecord("Early", "Scout", kNowMs + 1'000)});
    EXPECT_EQ(RowIds(), (std::vector<std::string>{"Early", "Late", "All", "Locked"}));
    // The number in the element id is the position after sorting: All is the first record but the
    // third row, so it gets 2.
    EXPECT_EQ(Daily->Rows()[2]->Id(), "daily_missions_list.daily_mission_2");
    EXPECT_EQ(Daily->Rows()[3]->StateWord(), "Locked");
    EXPECT_FALSE(Daily->Rows()[3]->MissionButtonEnabled());
}

TEST_F(DailyMissionScreenControllerTest, ASlotWithoutTemplateOrCostBoxIsLeftOutAndTheOthersListed)
{
    // A cost box that is named but has no template drops the slot, while a slot that names none is
    // listed with a price of zero. Orphan, in the records below, has no slot template at all.
    SetWorld({SlotTemplate({.Id = "Good"}), SlotTemplate({.Id = "NoBox", .CostBox = "Missing"}),
              SlotTemplate({.Id = "Priced", .DisplayOrder = 1, .CostBox = "Refresh"}), CostBox("Refresh", 25),
              AwayMission("Scout", 2, 600)});
    Open({AwaySlotRecord("Orphan", "Scout"), AwaySlotRecord("NoBox", "Scout"), AwaySlotRecord("Good", "Scout"),
          AwaySlotRecord("Priced", "Scout")});
    // Good and Priced reset at the same time, so display orders 0 and 1 decide between them.
    ASSERT_EQ(RowIds(), (std::vector<std::string>{"Good", "Priced"}));
    EXPECT_EQ(Daily->Rows()[0]->RefreshCostText().Data()._text, "x0") << "no cost box";
    EXPECT_EQ(Daily->Rows()[1]->RefreshCostText().Data()._text, "x25");
}

TEST_F(DailyMissionScreenControllerTest, CompleteAllRowShowsProgressAndAFullBarForATotalOfZero)
{
    // Both slots share reset time and display order, so the rows keep the order of the records:
    // All first, then Zero.
    SetWorld({SlotTemplate({.Id = "All", .CompleteAll = true}), SlotTemplate({.Id = "Zero", .CompleteAll = true})});
    Open({CompleteAllRecord("All", 1, 2), CompleteAllRecord("Zero", 0, 0)});
    ASSERT_EQ(Daily->Rows().size(), 2U);
    const auto* half = Daily->Rows()[0]->CompleteAllContent();
    const auto* zero = Daily->Rows()[1]->CompleteAllContent();
    ASSERT_NE(half, nullptr);
    ASSERT_NE(zero, nullptr);
    EXPECT_EQ(half->ProgressText().Data()._text, "1/2");
    // 1 of 2 fills half the bar and keeps the claim button hidden. 0 of 0 counts as reached, so
    // there is no division by the total and the button shows.
    EXPECT_FLOAT_EQ(half->ProgressFillImage().Data()._fillValue, 0.5F);
    EXPECT_FALSE(half->ClaimButton().Visible());
    EXPECT_FLOAT_EQ(zero->ProgressFillImage().Data()._fillValue, 1.0F);
    EXPECT_TRUE(zero->ClaimButton().Visible());
    // The fill stays at 1 outside the normal range too: a total of -1 is treated like zero, and 5
    // of 2 is capped instead of giving 2.5.
    EXPECT_EQ(CompleteAllMissionSubController::ProgressFill(3, -1), 1.0F);
    EXPECT_EQ(CompleteAllMissionSubController::ProgressFill(5, 2), 1.0F);
}

TEST_F(DailyMissionScreenControllerTest, TheRowStateFollowsItsContentLoad)
{
    SetWorld({SlotTemplate(
        {.Id = "All", .CompleteAll = true, .Interval = Protos::Common::ResetIntervalProto_Interval::INTERVAL_WEEKLY})});
    Open({CompleteAllRecord("All", 0, 2)});
    auto& row = *Daily->Rows()[0];
    EXPECT_EQ(row.StateWord(), "") << "before its content loaded";
    EXPECT_EQ(row.ContentLoader().Data()._prefabPath, "CompleteAllMissionListItem");
    // Runs the loader's callback by hand, as if the prefab had finished loading. Until then the
    // complete-all row has no state word.
    row.ContentLoader().Data()._callBack();
    EXPECT_EQ(row.StateWord(), "Returned");
    EXPECT_TRUE(row.ResetTimer().Visible());
    EXPECT_TRUE(row.ResetTimer().GetData()._showDays) << "weekly";
    // CompleteAllRecord sets the reset one hour ahead, 3,600,000 ms, and the countdown has to end
    // at exactly that time.
    EXPECT_EQ(row.ResetTimer().GetData()._endTime, kNowMs + 3'600'000);
    EXPECT_EQ(row.ResetLabel().Data()._text, "Resets in:");
}

TEST_F(DailyMissionScreenControllerTest, AnAwayMissionSlotShowsItsResetAtOnceAndNoStateWord)
{
    SetWorld({SlotTemplate({.Id = "Away"}), SlotTemplate({.Id = "Shut", .Availability = "No"}),
              AwayMission("Scout", 2, 600)});
    // Both records carry the same reset time, so the difference in what the two rows show comes
    // from availability alone.
    Open({AwaySlotRecord("Away", "Scout", kNowMs + 5'000), AwaySlotRecord("Shut", "Scout", kNowMs + 5'000)});
    const auto& away = *Daily->Rows()[0];
    EXPECT_EQ(away.Status().Id, "Away");
    EXPECT_EQ(away.StateWord(), "") << "an away mission slot has no state word of its own";
    // The content callback has not been run here: unlike a complete-all row, an away mission row
    // shows its countdown without waiting for its content.
    EXPECT_TRUE(away.ResetTimer().Visible());
    EXPECT_TRUE(away.ResetLabel().Visible());
    EXPECT_EQ(away.ResetTimer().GetData()._endTime, kNowMs + 5'000);
    EXPECT_TRUE(away.MissionButtonEnabled());
    const auto& shut = *Daily->Rows()[1];
    EXPECT_EQ(shut.StateWord(), "Locked");
    // A locked slot hides the countdown although its record has a reset time.
    EXPECT_FALSE(shut.ResetTimer().Visible());
}

TEST_F(DailyMissionScreenControllerTest, PressesThatSendNothing)
{
    SetWorld({SlotTemplate({.Id = "Done"}), SlotTemplate({.Id = "Away"}),
              SlotTemplate({.Id = "All", .CompleteAll = true}), AwayMission("Scout", 2, 600)});
    // The mission of this slot has no away record; the waiting flag by itself must be enough to
    // stop a press.
    auto done = AwaySlotRecord("Done", "Scout");
    done.MutableDailyMissionSlotStatus().WaitingForReset = true;
    // An away mission's status id joins the slot and mission ids as "DailyMission_", slot, ".",
    // mission. That is how the Away slot finds its record, which has 60 seconds left to run.
    Open({done, AwaySlotRecord("Away", "Scout"), AwayRecord("DailyMission_Away.Scout", kNowMs + 60'000),
          CompleteAllRecord("All", 1, 2)});
    // Taken after Open so that the opening update is not counted as a result of the presses.
    const auto before = Deferred.Requests.size();
    // "Unknown" belongs to no slot and has to be ignored like the rest.
    for (const char* slot : {"Done", "Away", "All", "Unknown"})
        Daily->OnMissionButton(slot);
    EXPECT_EQ(Deferred.Requests.size(), before) << "a completed slot, a running mission, an unreached total";
    EXPECT_FALSE(Daily->MissionDetails().Visible());
    // Found by id, so the check does not depend on where sorting puts the row.
    const auto done_ = std::find_if(Daily->Rows().begin(), Daily->Rows().end(),
                                    [](const auto& row) { return row->Status().Id == "Done"; });
    ASSERT_NE(done_, Daily->Rows().end());
    EXPECT_EQ((*done_)->StateWord(), "Completed") << "an away mission slot waiting for its reset shows it";
    EXPECT_TRUE((*done_)->MissionCompleteRect().Visible());
}

// A daily slot's quest record is keyed by the slot and often has no quest giver template of its own id.
struct QuestSlotCase
{
    // Becomes the last part of the test's name, so it must be unique among the cases and made of
    // characters that GoogleTest accepts there.
    const char* Name;
    bool GiverTemplate; // a quest giver template of the record's id, whose task has threshold 5
    int Progress;       // against the record's own task's threshold 3
    // Whether the press is expected to send a resolve request.
    bool Claims;
};

// The base is already a GoogleTest fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would bring a second testing::Test base.
class DailyQuestSlotPress : public DailyMissionScreenControllerTest, public testing::WithParamInterface<QuestSlotCase>
{
};

TEST_P(DailyQuestSlotPress, ClaimsOnlyAFinishedQuestAndNeverThrows)
{
    const auto& c = GetParam();
    std::vector<RuvadiGMTProto> templates{SlotTemplate({.Id = "DailyQuest"})};
    // The two tasks differ in threshold so that the outcome shows which one was read. Progress 3
    // finishes Own, which needs 3, but not Giver, which needs 5.
    for (const auto& [id, threshold] : {std::pair{"Own", 3}, std::pair{"Giver", 5}})
    {
        RuvadiGMTProto task;
        task.TemplateId = std::string("TA_") + id;
        task.MutableTask().Threshold = threshold;
        templates.push_back(task);
    }
    if (c.GiverTemplate)
    {
        RuvadiGMTProto giver;
        giver.TemplateId = "QG_DailyQuest_Q";
        // Points the template at the other task, while the quest record further down keeps naming
        // Own.
        giver.MutableQuestGiver().RefTaTaskProto = "Giver";
        templates.push_back(giver);
    }
    SetWorld(templates);
    auto slot = SlotRecord("DailyQuest", kNowMs + 3'600'000);
    // The slot only refers to the quest; progress and task are in a separate record with the same
    // id, so both records have to be held.
    slot.MutableDailyMissionSlotStatus().MutableQuest().RefQgQuestGiver = "DailyQuest_Q";
    RuvadiInventoryItemProto quest;
    quest.MutableQuestGiverItem().Id = "DailyQuest_Q";
    quest.MutableQuestGiverItem().RefTaTaskProto = "Own";
    quest.MutableQuestGiverItem().Progress = c.Progress;
    Open({slot, quest});
    const auto before = Deferred.Requests.size();
    // Without a quest giver template for this id the lookup must fall back to the record's own
    // task, not let an exception out of the button handler.
    EXPECT_NO_THROW(Daily->OnMissionButton("DailyQuest"));
    ASSERT_EQ(Deferred.Requests.size(), before + (c.Claims ? 1U : 0U));
    if (c.Claims)
    {
        // The count before the press is also the index of the request that the press added.
        const auto claim = Deferred.Request<Rpc::ResolveDailyMissionRequestProto>(before);
        ASSERT_TRUE(claim);
        EXPECT_EQ(claim->DailyMissionSlotStatusId, "DailyQuest");
    }
}

// Own is tried one below its threshold and exactly on it, 2 and 3, so reaching the number is
// enough to claim.
INSTANTIATE_TEST_SUITE_P(Cases, DailyQuestSlotPress,
                         testing::Values(QuestSlotCase{"OwnTaskUnfinished", false, 2, false},
                                         QuestSlotCase{"OwnTaskFinished", false, 3, true},
                                         // With a template of its id the quest giver manager decides (threshold 5).
                                         QuestSlotCase{"GiverTaskUnfinished", true, 3, false},
                                         QuestSlotCase{"GiverTaskFinished", true, 5, true}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(DailyMissionScreenControllerTest, AnAwayMissionNotStartedOpensTheDetailsAndSendsTheStart)
{
    SetWorld({SlotTemplate({.Id = "Away"}), AwayMission("Scout", 2, 600)});
    // An expiry of 0 marks a mission that has not been started, so the press leads to the details
    // panel and not to a claim.
    Open({AwaySlotRecord("Away", "Scout"), AwayRecord("DailyMission_Away.Scout", 0)});
    // Keeps a copy of the event, because its send action is called twice after the event has been
    // delivered.
    std::optional<EvtSetAwayMissionDetails> opened;
    auto sub =
        Core::StaticCh<EvtSetAwayMissionDetails>::Subscribe([&](const EvtSetAwayMissionDetails& e) { opened = e; });
    Daily->OnMissionButton("Away");
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->AwayMissionGmtId(), "Scout");
    EXPECT_EQ(opened->AwayMissionStatusId(), "DailyMission_Away.Scout");
    EXPECT_EQ(opened->SceneName(), "Missions");
    EXPECT_TRUE(Daily->MissionDetails().Visible());

    // Each pair is a slot number and a hero. The request must keep them together, so the entry for
    // slot 1 names Torrin.
    opened->SendButtonAction()({{0, "Vexa"}, {1, "Torrin"}});
    const auto start = Deferred.Request<Rpc::StartDailyMissionRequestProto>(Deferred.Requests.size() - 1);
    ASSERT_TRUE(start);
    EXPECT_EQ(start->DailyMissionSlotStatusId, "Away");
    ASSERT_EQ(start->AwayMission().Characters.size(), 2U);
    EXPECT_EQ(start->AwayMission().Characters[1].Slot, 1);
    EXPECT_EQ(start->AwayMission().Characters[1].RefCiCharacterId, "Torrin");

    Rpc::StartDailyMissionResponseProto refused;
    refused.ErrorStatus = StatusCode::ERR;
    Deferred.Reply(Deferred.Requests.size() - 1, refused);
    EXPECT_TRUE(Daily->MissionDetails().Visible()) << "a refused start leaves the panel open";

    // The same action has to work again after a refusal: it sends a second start request, which is
    // then the last one in the list.
    opened->SendButtonAction()({{0, "Vexa"}, {1, "Torrin"}});
    Rpc::StartDailyMissionResponseProto started;
    started.ErrorStatus = StatusCode::SUCCESS;
    Deferred.Reply(Deferred.Requests.size() - 1, started);
    EXPECT_FALSE(Daily->MissionDetails().Visible());
    // Success closes the panel and also clears the status id that the panel was opened for.
    EXPECT_EQ(Daily->StatusId(), "");
    // Two answers, the refusal and the success: the reply to the opening update is not reported to
    // the observer.
    ASSERT_EQ(Answers.size(), 2U);
    EXPECT_EQ(Answers[1].Status, StatusCode::SUCCESS);
    EXPECT_EQ(Answers[1].Heroes, (std::vector<std::string>{"Vexa", "Torrin"}));
}

TEST_F(DailyMissionScreenControllerTest, OnlyASuccessfulClaimStartsTheRewardSequence)
{
    SetWorld({SlotTemplate({.Id = "Away"}), AwayMission("Scout", 2, 600)});
    // The expiry equals the current time, which already counts as finished.
    Open({AwaySlotRecord("Away", "Scout"), AwayRecord("DailyMission_Away.Scout", kNowMs)});
    // One entry for each event, holding the number of rewards it carried, so an unwanted event
    // shows up as well as a wrong count.
    std::vector<std::size_t> cached;
    auto sub = Core::StaticCh<UI::Framework::EvtCacheSimpleReward>::Subscribe(
        [&](const UI::Framework::EvtCacheSimpleReward& e) { cached.push_back(e.Rewards.size()); });

    Daily->OnMissionButton("Away");
    const auto claim = Deferred.Request<Rpc::ResolveDailyMissionRequestProto>(Deferred.Requests.size() - 1);
    ASSERT_TRUE(claim) << "the time is up: a claim";
    EXPECT_EQ(claim->DailyMissionSlotStatusId, "Away");
    Rpc::ResolveDailyMissionResponseProto refused;
    refused.ErrorStatus = StatusCode::ERR;
    Deferred.Reply(Deferred.Requests.size() - 1, refused);
    EXPECT_TRUE(cached.empty());
    EXPECT_EQ(Popups.RewardSequences, 0);
    EXPECT_EQ(Daily->Rows().size(), 1U) << "the list is rebuilt";

    // Nothing in the inventory has changed since the refusal, so the slot can still be claimed and
    // the press sends a new request.
    Daily->OnMissionButton("Away");
    Rpc::ResolveDailyMissionResponseProto granted;
    granted.ErrorStatus = StatusCode::SUCCESS;
    granted.Rewards.emplace_back();
    Deferred.Reply(Deferred.Requests.size() - 1, granted);
    // One granted reward gives one cached event of size 1, and the popup manager is asked for one
    // sequence.
    EXPECT_EQ(cached, (std::vector<std::size_t>{1}));
    EXPECT_EQ(Popups.RewardSequences, 1);

    Daily->OnMissionButton("Away");
    // A transport failure brings no response to read a status from. It is still reported as the
    // third answer, with an empty Status, which sets it apart from a refusal with ERR.
    Deferred.Fail(Deferred.Requests.size() - 1, "transport");
    EXPECT_EQ(Popups.RewardSequences, 1);
    ASSERT_EQ(Answers.size(), 3U);
    EXPECT_FALSE(Answers[2].Status.has_value());
}

TEST_F(DailyMissionScreenControllerTest, AClaimsReplyNamesTheSlotItWasSentForThoughAnotherWasPressedSince)
{
    SetWorld({SlotTemplate({.Id = "Done"}), SlotTemplate({.Id = "Busy"}), AwayMission("Scout", 2, 600)});
    Open({AwaySlotRecord("Done", "Scout"), AwayRecord("DailyMission_Done.Scout", kNowMs),
          AwaySlotRecord("Busy", "Scout"), AwayRecord("DailyMission_Busy.Scout", kNowMs + 60'000)});
    Daily->OnMissionButton("Done");
    // The index is kept because the claim is answered only after another press has taken place.
    const auto claim = Deferred.Requests.size() - 1;
    ASSERT_TRUE(Deferred.Request<Rpc::ResolveDailyMissionRequestProto>(claim));
    Daily->OnMissionButton("Busy"); // a mission under way: nothing is sent
    ASSERT_EQ(Deferred.Requests.size(), claim + 1);
    Rpc::ResolveDailyMissionResponseProto refused;
    refused.ErrorStatus = StatusCode::ERR;
    // The reply arrives when Busy is the slot pressed last. An id read at that moment would give
    // Busy; the answer has to carry the one that went out with the request.
    Deferred.Reply(claim, refused);
    ASSERT_EQ(Answers.size(), 1U);
    EXPECT_EQ(Answers[0].SlotId, "Done");
    EXPECT_EQ(Answers[0].Status, StatusCode::ERR);
}

TEST_F(DailyMissionScreenControllerTest, TheRefreshPressSendsAtOnce)
{
    SetWorld({SlotTemplate({.Id = "Away"}), AwayMission("Scout", 2, 600)});
    Open({AwaySlotRecord("Away", "Scout")});
    // The request must be there as soon as the press returns, with no details panel or confirming
    // step between.
    Daily->Rows()[0]->OnRefreshPressed();
    const auto refresh = Deferred.Request<Rpc::RefreshDailyMissionSlotRequestProto>(Deferred.Requests.size() - 1);
    ASSERT_TRUE(refresh);
    EXPECT_EQ(refresh->DailyMissionSlotStatusId, "Away");
}

TEST_F(DailyMissionScreenControllerTest, TheResetTriggerFollowsTheCurrentResetTime)
{
    SetWorld({SlotTemplate({.Id = "Away"}), AwayMission("Scout", 2, 600)});
    Open({AwaySlotRecord("Away", "Scout", kNowMs + 1'000)});
    ASSERT_NE(Triggers.Of("Away"), nullptr);
    EXPECT_EQ(Triggers.Of("Away")->Time, kNowMs + 1'000);
    // Replaces the record of the same slot. The old trigger at +1,000 must go when the new one is
    // added, or the slot would ask for an update twice; the count of one below checks this.
    Hold({AwaySlotRecord("Away", "Scout", kNowMs + 5'000)});
    ASSERT_NE(Triggers.Of("Away"), nullptr);
    EXPECT_EQ(Triggers.Of("Away")->Time, kNowMs + 5'000) << "the moved reset, not the first one";
    EXPECT_EQ(Triggers.Triggers.size(), 1U);

    const auto before = Deferred.Requests.size();
    // FireDue takes the time as an argument and leaves Clock alone, so the controller still reads
    // kNowMs here.
    Triggers.FireDue(kNowMs + 5'000);
    EXPECT_EQ(Deferred.Requests.size(), before + 1) << "the reset asks for an update";
    EXPECT_TRUE(Daily->UpdateInFlight());
}

TEST_F(DailyMissionScreenControllerTest, AResetLeftInThePastWaitsTheRetryDelayAndOneUpdateIsInFlight)
{
    SetWorld({SlotTemplate({.Id = "Away"}), AwayMission("Scout", 2, 600)});
    // Made without Open, because the retry delay has to be set before the first reply and that
    // reply has to wait.
    Daily = std::make_unique<DailyMissionScreenController>();
    Daily->SetUpdateRetryDelayMs(30'000);
    Hold({AwaySlotRecord("Away", "Scout", kNowMs - 10)});
    // The reset is 10 ms in the past, so its trigger is due at once. It must not send a second
    // update while the first is unanswered.
    Triggers.FireDue(kNowMs);
    EXPECT_EQ(Deferred.Requests.size(), 1U) << "the first update is still in flight";

    AnswerUpdate(0); // the server has not reset the slot yet
    ASSERT_NE(Triggers.Of("Away"), nullptr);
    // The slot is still past due after the reply, so its trigger is set to the current time plus
    // the delay. Using the old reset time would ask again on every check.
    EXPECT_EQ(Triggers.Of("Away")->Time, kNowMs + 30'000);
    // One millisecond before the delay ends nothing is sent; at exactly 30,000 the request goes
    // out.
    Triggers.FireDue(kNowMs + 29'999);
    EXPECT_EQ(Deferred.Requests.size(), 1U) << "not every frame";
    Triggers.FireDue(kNowMs + 30'000);
    ASSERT_EQ(Deferred.Requests.size(), 2U);

    // The clock is moved to the time just fired, so the controller sees the new reset, a day after
    // kNowMs, as lying ahead.
    Clock.NowMs = kNowMs + 30'000;
    Hold({AwaySlotRecord("Away", "Scout", kNowMs + 86'400'000)});
    AnswerUpdate(1);
    ASSERT_NE(Triggers.Of("Away"), nullptr);
    EXPECT_EQ(Triggers.Of("Away")->Time, kNowMs + 86'400'000) << "a reset in the future needs no wait";
}

TEST_F(DailyMissionScreenControllerTest, OnlyThePastDueSlotWaitsTheRetryDelay)
{
    SetWorld({SlotTemplate({.Id = "Late"}), SlotTemplate({.Id = "Soon"}), AwayMission("Scout", 2, 600)});
    Daily = std::make_unique<DailyMissionScreenController>();
    Daily->SetUpdateRetryDelayMs(30'000);
    // Late is 10 ms past due and Soon is a second ahead. The delay has to apply to each slot by
    // itself, or Late would push Soon back to +30,000.
    Hold({AwaySlotRecord("Late", "Scout", kNowMs - 10), AwaySlotRecord("Soon", "Scout", kNowMs + 1'000)});
    AnswerUpdate(0); // the server has reset neither slot
    ASSERT_NE(Triggers.Of("Late"), nullptr);
    ASSERT_NE(Triggers.Of("Soon"), nullptr);
    EXPECT_EQ(Triggers.Of("Late")->Time, kNowMs + 30'000) << "the past-due reset waits";
    EXPECT_EQ(Triggers.Of("Soon")->Time, kNowMs + 1'000) << "a reset still ahead keeps its own time";

    // Only Soon is due at +1,000. The two requests are the opening update and this one.
    Triggers.FireDue(kNowMs + 1'000);
    EXPECT_EQ(Deferred.Requests.size(), 2U) << "the coming reset asks for its update on time";

    // A held slot whose reset moves is held no longer.
    Hold({AwaySlotRecord("Late", "Scout", kNowMs + 2'000), AwaySlotRecord("Soon", "Scout", kNowMs + 1'000)});
    ASSERT_NE(Triggers.Of("Late"), nullptr);
    // The new reset at +2,000 replaces the retry time of +30,000, so a slot that was reset does
    // not wait out the rest of the delay.
    EXPECT_EQ(Triggers.Of("Late")->Time, kNowMs + 2'000);
}

TEST_F(DailyMissionScreenControllerTest, ADeletedSlotDropsItsTrigger)
{
    SetWorld({SlotTemplate({.Id = "Away"}), AwayMission("Scout", 2, 600)});
    Open({AwaySlotRecord("Away", "Scout", kNowMs + 1'000)});
    // A deletion carries no record, just the serialized key of the item. The slot's id inside that
    // key is what links it to the trigger.
    Protos::Inventory::RuvadiInventoryKeyProto key;
    key.SetDailyMissionSlotStatus("Away");
    Corvane::Platform::Internal::Protos::InventoryItemProto entry;
    entry.SetDeletedItemKey(key.ToByteArray());
    ASSERT_TRUE(Stage.Apply({entry}));
    // A trigger left behind would later ask for an update on behalf of a slot that is gone.
    EXPECT_EQ(Triggers.Of("Away"), nullptr);
}

// Gives the mission screen tests a suite name of their own. They make their screen themselves and
// do not call Open, so Daily stays null.
class MissionScreenControllerTest : public DailyMissionScreenControllerTest
{
};

TEST_F(MissionScreenControllerTest, TheAwayTabLeavesOutTheDailySlotsMissions)
{
    SetWorld({AwayMission("Scout", 2, 600), AwayMission("Dig", 1, 60)});
    MissionScreenController screen;
    // Two of the five records are listed. The first belongs to a daily slot, "NoDot" has no dot to
    // split a mission id from, and "Missing" has no mission template.
    Hold({AwayRecord("DailyMission_A.Scout", 0), AwayRecord("Event_1.Scout", 0), AwayRecord("NoDot", 0),
          AwayRecord("Event_2.Missing", 0), AwayRecord("Event_3.Dig", kNowMs - 1)});
    screen.RefreshMissionSlots();
    ASSERT_EQ(screen.AwayRows().size(), 2U);
    // Rows are numbered after filtering: Event_1 is the second record but gets position 0.
    EXPECT_EQ(screen.AwayRows()[0]->Id(), "away_missions_list.away_mission_0");
    EXPECT_EQ(screen.AwayRows()[0]->Status().Id, "Event_1.Scout");
    EXPECT_EQ(screen.AwayRows()[1]->Id(), "away_missions_list.away_mission_1");
    // Dig ended one millisecond ago, so its row offers collection.
    EXPECT_EQ(screen.AwayRows()[1]->StatusText().Data()._text, "Ready To Collect!");
}

TEST_F(MissionScreenControllerTest, TheDeepLinkOpensMissionsOnlyForItsAction)
{
    SetWorld({});
    MissionScreenController screen;
    const std::vector<std::pair<std::map<std::string, std::string>, bool>> cases = {
        {{}, false},
        {{{"screen", "missions"}}, false},
        {{{"action", "OPEN_STORE"}}, false},
        {{{"action", "OPEN_MISSION"}}, true},
    };
    for (const auto& [parameters, opens] : cases)
    {
        // Puts an empty screen on top before each case, so a screen opened by an earlier case
        // cannot pass for the result of this one.
        Ui.Push(nullptr);
        Core::StaticCh<State::EvtNavigationRequested>::Send(State::EvtNavigationRequested{parameters});
        const auto current = Ui.CurrScreen();
        // Compares both ways: it fails when the screen opens for the wrong parameters and when it
        // stays shut for the right ones.
        EXPECT_EQ(current != nullptr && current->ScreenId() == "missions", opens) << parameters.size();
    }
}

} // namespace
} // namespace Ruvadi::Progression::Missions
