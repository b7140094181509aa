// The quest tracker's row: its states from the wrapper, the progress bar and text, the task triggers once per
// change, the badge ids, the remove button, and its taps (claim, the map, a campaign mission during a queue, the
// replay that has nothing to play).

#include "progression/questtracker/QuestListItemSubController.h"

#include "progression/api/CampaignEvents.h"
#include "progression/api/QuestTrackerEvents.h"
#include "progression/questtracker/tests/QuestTrackerTestKit.h"
#include "state/tests/StateTestFakes.h"
#include "ui/framework/api/EvtPlayerExperienceQueueStarted.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/ImageElement.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/framework/elements/TextElement.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::Progression::QuestTracker
{
namespace
{

using namespace Testing;
using TriggerKind = Protos::Common::TriggerProto::TriggerTypeOneofCase;
using TaskType = Protos::Common::TaskTrigger_TaskTriggerType;
constexpr const char* kController = "QuestTracker_Controller";

// Each call makes a new wrapper, so two calls with the same arguments give quests that are equal
// in content but differ by identity. A row therefore sees a rebuild, as it would after the tracker
// rebuilt its lists.
QuestUIDataWrapperPtr SpawnQuest(const std::string& id, int progress, int threshold = kThreshold)
{
    // The threshold is the one template field set here; the task id is kTask whatever the quest's
    // id, so tests on the task's texts and triggers can compare against kTask.
    Protos::Gmt::TaskProto task;
    task.Threshold = threshold;
    return std::make_shared<const QuestUIDataWrapper>(
        id, SourceKind::Spawn, "RB_" + id, std::make_shared<const TaskInfoObject>(kTask, task, progress), nullptr);
}

// The mission stands at chapter 0, mission 2, difficulty 0 of "Story", with its reward unclaimed.
// The two flags choose the row's state: available and activated is playable, available alone waits
// for activation, neither is locked.
QuestUIDataWrapperPtr CampaignQuest(Protos::Gmt::CampaignMissionProto mission, bool available, bool activated)
{
    auto info = std::make_shared<const CampaignInfoObject>("Story", 0, 2, 0, available, activated, "M3", false,
                                                           std::move(mission));
    // There is no task object: a campaign quest carries its state in the campaign object, and code
    // that reads TaskObject() must expect null here.
    return std::make_shared<const QuestUIDataWrapper>("Story", SourceKind::Campaign, "RB_M3", nullptr, std::move(info));
}

// Collects the keys of the text's references in their order, so a progress text of 7 out of 10
// gives {"7", "10"}. The displayed text itself is a localisation key and holds no numbers.
std::vector<std::string> TokensOf(const UI::Framework::TextElement& text)
{
    std::vector<std::string> tokens;
    // The references may be unset; the result is then an empty list, the same as for a text with
    // no tokens.
    if (const auto& refs = text.GetData()._references)
        for (const auto& ref : *refs)
            tokens.push_back(ref.Key());
    return tokens;
}

// Builds single rows without a tracker around them. The row's callbacks write into the fixture's
// vectors, so a test reads what the row asked for instead of watching a controller act on it.
class QuestRow : public TrackerWorld
{
protected:
    void SetUp() override
    {
        TrackerWorld::SetUp();
        // The wrapper has no field for deletion or cinematics; the row has to find these in the
        // quest templates by the wrapper's id, so a test chooses the behaviour by choosing the id.
        SetQuestTemplates({{.Id = "Q1"},
                           {.Id = "Locked", .DisableDelete = true},
                           {.Id = "Conditional", .ConditionalCinematic = "cine_c"}});
    }

    // The row is held by a shared_ptr, and the view belongs to it. A test that keeps a reference
    // into the view must keep the row in a variable as well.
    std::shared_ptr<QuestListItemSubController> Row(QuestUIDataWrapperPtr quest,
                                                    QuestRowKind kind = QuestRowKind::Quest)
    {
        return std::make_shared<QuestListItemSubController>("qt_list.sub_0", kController, std::move(quest), Actions,
                                                            kind, QuestRowScreen::QuestsTab);
    }

    std::vector<std::string> Claimed;
    std::vector<std::string> RemoveAsked;
    // The callbacks capture the fixture by pointer and are shared, unchanged, by the rows of a
    // test. The preview callback is left empty, so no test here may tap a reward preview and
    // expect an answer.
    QuestRowActionsPtr Actions = std::make_shared<const QuestRowActions>(QuestRowActions{
        .OnRemoveQuest = [this](const QuestUIDataWrapperPtr& quest) { RemoveAsked.push_back(quest->Id()); },
        .OnRewardPreview = {},
        .OnClaimReward =
            [this](const QuestUIDataWrapperPtr& quest)
        {
            Claimed.push_back(quest->Id());
        }});
};

// Collect stands for the whole finished layout: completeness, the collect area, the full click
// area and the complete plate are expected together, and the details and the ally plate are
// expected to be their opposite.
struct ProgressCase
{
    const char* Name;
    int Progress;
    int Threshold;
    // The expected bar is the progress divided by the threshold, held within 0 and 1: 7 of 10
    // gives 0.7, 12 of 10 gives 1.0 and -5 of 10 gives 0.0.
    float Fill;
    bool Collect;
    std::vector<std::string> Text;
};

class RowProgress : public QuestRow, public testing::WithParamInterface<ProgressCase>
{
};

TEST_P(RowProgress, ShowsTheTaskAsItStands)
{
    const auto& c = GetParam();
    const auto row = Row(SpawnQuest("Q1", c.Progress, c.Threshold));
    const auto& v = row->View();
    // The text is the same key in every case; the numbers travel beside it as tokens, which is why
    // they are checked separately.
    EXPECT_EQ(v.ProgressText->GetData()._text, QuestListItemSubController::kProgressTextKey);
    EXPECT_EQ(TokensOf(*v.ProgressText), c.Text);
    EXPECT_FLOAT_EQ(v.ProgressFill->GetData()._fillValue, c.Fill);
    EXPECT_EQ(row->IsQuestComplete(), c.Collect);
    EXPECT_EQ(v.CollectQuestRect->GetData()._isActive, c.Collect);
    EXPECT_EQ(v.DetailsRect->GetData()._isActive, !c.Collect);
    // A finished quest is claimed by a tap anywhere on the row, so the full area is active exactly
    // when the quest can be collected.
    EXPECT_EQ(v.ClickAreaFull->GetData()._isActive, c.Collect);
    EXPECT_EQ(v.SlotPlateComplete->GetData()._isActive, c.Collect);
    EXPECT_EQ(v.SlotPlateAlly->GetData()._isActive, !c.Collect);
    EXPECT_FALSE(v.RewardPreviewButton->GetData()._isActive);
}

// The tokens keep the raw numbers while the bar is clamped, so 12 of 10 still reads 12. A
// threshold of 0 or below never goes into a division: it counts as complete with a full bar, even
// at progress 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, RowProgress,
    testing::Values(ProgressCase{"SevenOfTen", 7, 10, 0.7f, false, {"7", "10"}},
                    ProgressCase{"TenOfTen", 10, 10, 1.0f, true, {"10", "10"}},
                    ProgressCase{"TwelveOfTenKeepsItsTextAndAFullBar", 12, 10, 1.0f, true, {"12", "10"}},
                    ProgressCase{"ThresholdZeroIsCompleteAndFull", 0, 0, 1.0f, true, {"0", "0"}},
                    ProgressCase{"NegativeThresholdIsCompleteAndFull", 3, -4, 1.0f, true, {"3", "-4"}},
                    ProgressCase{"NegativeProgressIsAnEmptyBar", -5, 10, 0.0f, false, {"-5", "10"}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(QuestRow, ReportsATaskAtItsFirstBuildAndWhenItsProgressChangesOnly)
{
    // Building the row already reports the task once. Of the four updates that follow, the ones to
    // 8 and to the first 10 change the progress and report; the repeated 7 and the repeated 10 do
    // not, which makes three triggers.
    const auto row = Row(SpawnQuest("Q1", 7));
    row->UpdateQuestListItemSubControllerData(SpawnQuest("Q1", 7), Actions, QuestRowKind::Quest,
                                              QuestRowScreen::QuestsTab); // a rebuild, the same progress
    row->UpdateQuestListItemSubControllerData(SpawnQuest("Q1", 8), Actions, QuestRowKind::Quest,
                                              QuestRowScreen::QuestsTab);
    row->UpdateQuestListItemSubControllerData(SpawnQuest("Q1", 10), Actions, QuestRowKind::Quest,
                                              QuestRowScreen::QuestsTab);
    row->UpdateQuestListItemSubControllerData(SpawnQuest("Q1", 10), Actions, QuestRowKind::Quest,
                                              QuestRowScreen::QuestsTab);

    // Filtering by kind keeps the count independent of other triggers the row may send.
    const auto tasks = Triggers.OfKind(TriggerKind::TaskTrigger);
    ASSERT_EQ(tasks.size(), 3U);
    EXPECT_EQ(tasks[0].TaskTrigger().TaskTriggerType, TaskType::TRIGGER_TASK_PROGRESS);
    EXPECT_EQ(tasks[1].TaskTrigger().TaskTriggerType, TaskType::TRIGGER_TASK_PROGRESS);
    // The step from 8 to 10 reaches the threshold and is reported as a completion in place of a
    // progress, not in addition to one.
    EXPECT_EQ(tasks[2].TaskTrigger().TaskTriggerType, TaskType::TRIGGER_TASK_COMPLETED);
    EXPECT_EQ(tasks[2].TaskTrigger().RefTaTaskId, kTask);
    // The trigger's source follows from the wrapper's source kind, here Spawn.
    EXPECT_EQ(tasks[2].TaskTrigger().SourceTask, Protos::Common::TriggerSourceType::TRIGGER_SOURCE_SPAWN);
}

TEST_F(QuestRow, ShowsTheRemoveButtonOnlyForARemovableUnfinishedSpawnQuest)
{
    // The temporary row lives until the end of the full expression, so its view is still valid
    // when the flag is read. Splitting such a line would leave a dangling reference unless the row
    // is stored.
    EXPECT_TRUE(Row(SpawnQuest("Q1", 3))->View().RemoveQuestRect->GetData()._isActive);
    EXPECT_FALSE(Row(SpawnQuest("Locked", 3))->View().RemoveQuestRect->GetData()._isActive); // disableDelete
    EXPECT_FALSE(Row(SpawnQuest("Q1", 10))->View().RemoveQuestRect->GetData()._isActive);    // finished
}

TEST_F(QuestRow, ADailyQuestIsNamedByItsTaskAndKeepsItsProgress)
{
    Protos::Gmt::TaskProto task;
    task.Threshold = 3;
    // The quest's id and the task's id differ on purpose: the expected header and description are
    // built from kTask, so a row that used the quest's own id would fail here.
    const auto row = Row(
        std::make_shared<const QuestUIDataWrapper>("DailyQuest_Walk", SourceKind::Daily, "RB_Daily",
                                                   std::make_shared<const TaskInfoObject>(kTask, task, 1), nullptr));
    const auto& v = row->View();
    EXPECT_EQ(v.HeaderText->GetData()._text, std::string("Task.") + kTask + ".Name");
    EXPECT_EQ(v.Description->GetData()._text, std::string("Task.") + kTask + ".Description");
    EXPECT_EQ(TokensOf(*v.ProgressText), (std::vector<std::string>{"1", "3"}));
}

TEST_F(QuestRow, ADailyQuestWithoutATaskLeavesItsHeaderEmpty)
{
    // Without a task there is no id to build a text key from. The row must tolerate the null and
    // leave the header blank rather than show a half-built key.
    const auto row = Row(
        std::make_shared<const QuestUIDataWrapper>("DailyQuest_Walk", SourceKind::Daily, "RB_Daily", nullptr, nullptr));
    EXPECT_TRUE(row->View().HeaderText->GetData()._text.empty());
}

TEST_F(QuestRow, AnEmptySlotShowsItsListsText)
{
    // An empty slot has no quest to describe, so its source is the one thing that tells the lists
    // apart; None stands for the ready-to-collect list.
    for (const auto& [source, key] : {std::pair{SourceKind::Spawn, "UI.Quest.EmptySpawnQuest"},
                                      {SourceKind::Campaign, "UI.Quest.EmptyCampaignQuest"},
                                      {SourceKind::None, "UI.Quest.EmptyReadyToCollectQuest"}})
    {
        // The slot is empty because of the row kind passed here, and both payloads are null, so
        // this layout may not read a task or a campaign.
        const auto row =
            Row(std::make_shared<const QuestUIDataWrapper>("", source, "", nullptr, nullptr), QuestRowKind::EmptySlot);
        EXPECT_EQ(row->View().EmptyQuestText->GetData()._text, key);
        // The empty and the default layout exclude each other; a row showing both would draw them
        // over one another.
        EXPECT_TRUE(row->View().EmptySlotRect->GetData()._isActive);
        EXPECT_FALSE(row->View().DefaultSlotRect->GetData()._isActive);
    }
}

TEST_F(QuestRow, RegistersItsBadgeWhenANewWrapperArrivesUnderTheQuestsId)
{
    const auto row = Row(SpawnQuest("Q1", 3));
    EXPECT_TRUE(Badges.Registered.empty()); // construction shows the quest but registers nothing
    // The id stays "Q1" while the wrapper is a new one; this update, and not the construction
    // before it, is what registers the badge.
    row->UpdateQuestListItemSubControllerData(SpawnQuest("Q1", 4), Actions, QuestRowKind::Quest,
                                              QuestRowScreen::QuestsTab);
    ASSERT_EQ(Badges.Registered.size(), 1U);
    // The badge is a pair of a category and an id. The tests on claiming and removal expect the
    // same pair when it is cleared, so the two sides have to build it alike.
    EXPECT_EQ(Badges.Registered[0], (std::pair<std::string, std::string>{"SPAWN", "Q1"}));
}

TEST_F(QuestRow, ACampaignMissionsBadgeIdJoinsItsIndicesBySemicolons)
{
    // The id is made of the campaign, chapter, mission and difficulty, in that order. The mission
    // id "M3" plays no part in it, and a mission without a template still gets a badge id.
    const CampaignInfoObject mission("Story", 0, 2, 0, true, true, "M3", false, std::nullopt);
    EXPECT_EQ(QuestListItemSubController::CampaignBadgeId(mission), "Story;0;2;0");
}

TEST_F(QuestRow, AFullTapOnAFinishedQuestClearsItsBadgeAndClaims)
{
    const auto row = Row(SpawnQuest("Q1", 10));
    // The tap goes through the action stored in the view's data, so the test also covers the
    // wiring between the click area and the row's handler.
    row->View().ClickAreaFull->GetData()._actionClick();
    EXPECT_EQ(Claimed, std::vector<std::string>{"Q1"});
    ASSERT_EQ(Badges.Cleared.size(), 1U);
    EXPECT_EQ(Badges.Cleared[0], (std::pair<std::string, std::string>{"SPAWN", "Q1"}));
}

TEST_F(QuestRow, APartialTapOnASpawnQuestSendsThePlayerToTheMap)
{
    std::vector<EvtCloseQuestTracker> closes;
    // The subscription ends with its handle, so the handle must stay in scope until the tap has
    // been made.
    auto sub =
        Core::StaticCh<EvtCloseQuestTracker>::Subscribe([&](const EvtCloseQuestTracker& e) { closes.push_back(e); });
    Row(SpawnQuest("Q1", 3))->View().ClickAreaPartial->GetData()._actionClick();
    ASSERT_EQ(closes.size(), 1U);
    // Leaving for the map is a real close: the contextual data are to be updated, and nobody is
    // told to expect the tracker back. The cinematic replay sends the opposite of the second flag.
    EXPECT_TRUE(closes[0].UpdateContextualData);
    EXPECT_FALSE(closes[0].WillReopenQuestTracker);
}

TEST_F(QuestRow, APartialTapOnACampaignNodeDuringAQueueReportsTheNodeAndStartsNothing)
{
    Protos::Gmt::CampaignMissionProto mission;
    // Calling the mutable accessor is enough to make this a cinematic mission; the node's own
    // fields are not needed for the tap.
    mission.MutableCinematic();
    const auto row = Row(CampaignQuest(mission, true, true));
    // The queue starts after the row was built, so the row has to judge by the state at the time
    // of the tap and not by the one at its construction.
    Core::StaticCh<UI::Framework::EvtPlayerExperienceQueueStarted>::Send({});
    int starts = 0;
    auto sub = Core::StaticCh<EvtCampaignMissionStart>::Subscribe([&](const EvtCampaignMissionStart&) { ++starts; });
    row->OnClickAreaPartial();

    EXPECT_EQ(starts, 0);
    // The tap is still reported during a queue, as the selection of a cinematic node; what is held
    // back is the start of the mission.
    const auto campaign = Triggers.OfKind(TriggerKind::CampaignTrigger);
    ASSERT_EQ(campaign.size(), 1U);
    EXPECT_EQ(campaign[0].CampaignTrigger().CinematicNodeTrigger(),
              Protos::Common::CinematicNodeTriggerType::TRIGGER_CAMPAIGN_CINEMATIC_NODE_SELECTED);
}

TEST_F(QuestRow, APartialTapOnACampaignNodeOutsideAQueueStartsTheMission)
{
    Protos::Gmt::CampaignMissionProto mission;
    mission.MutableReward();
    // Same tap as in the queue test but with no queue started, so the start event goes out with
    // the campaign and index of the wrapper: "Story" and 2.
    const auto row = Row(CampaignQuest(mission, true, true));
    std::vector<EvtCampaignMissionStart> starts;
    auto sub = Core::StaticCh<EvtCampaignMissionStart>::Subscribe([&](const EvtCampaignMissionStart& start)
                                                                  { starts.push_back(start); });
    row->OnClickAreaPartial();
    ASSERT_EQ(starts.size(), 1U);
    EXPECT_EQ(starts[0].CampaignId, "Story");
    EXPECT_EQ(starts[0].MissionIdx, 2);
    EXPECT_FALSE(starts[0].IsPlayerExperienceQueue);
}

TEST_F(QuestRow, AMissionToActivateOffersOnlyTheFullArea)
{
    Protos::Gmt::CampaignMissionProto mission;
    mission.MutableCinematic();
    // Available but not yet activated: the whole row becomes the activate button, so the partial
    // area, which would start the mission, has to be off.
    const auto row = Row(CampaignQuest(mission, true, false));
    const auto& v = row->View();
    EXPECT_TRUE(row->IsShowActivateButton());
    EXPECT_TRUE(v.ClickAreaFull->GetData()._isActive);
    EXPECT_FALSE(v.ClickAreaPartial->GetData()._isActive);
    EXPECT_TRUE(v.PlateMissionShiny->GetData()._isActive);
    EXPECT_TRUE(v.PlateMissionNew->GetData()._isActive);
    EXPECT_FALSE(row->IsRemovable());
}

struct LockedCase
{
    const char* Name;
    std::optional<int> Below; // the mission asks for a player level below this one; none: no level test
    // The single token expected in the requirement text; none means that the text is hidden.
    std::optional<std::string> Shown;
};

class LockedRow : public QuestRow, public testing::WithParamInterface<LockedCase>
{
};

TEST_P(LockedRow, ALockedMissionShowsTheLevelItAsksWithTwoDigits)
{
    const auto& c = GetParam();
    // The player is declared before the swap that installs it, so it is destroyed after the swap
    // and outlives its time as the singleton.
    State::Testing::FixedLevelPlayer player;
    const auto playerSwap = Core::Singleton<State::IPlayerManager>::Temp(player);
    std::vector<RuvadiGMTProto> templates{
        Campaign::Testing::CampaignTemplate("CA_Story", "Story"),
        Campaign::Testing::ChaptersTemplate("Story", {{{"M3"}}}),
        Campaign::Testing::MissionTemplate(
            {.Id = "M3", .Kind = Campaign::Testing::NodeKind::Cinematic, .Requirement = c.Below ? "Level" : ""})};
    if (c.Below)
    {
        // The condition compares the player's level on the left with a constant on the right. The
        // constant is the number the row shows, so the row has to read it out of the template.
        RuvadiGMTProto condition;
        condition.TemplateId = "COND_Level";
        auto& test = condition.MutableConditional().MutableNumTest();
        test.Left.Mutable().MutableEntitlement().RefEnEntitlementId = "PlayerLevel";
        test.Op = Protos::Gmt::NumTest::Types::OpEnum::OP_LESS;
        test.Right.Mutable().SetValue(*c.Below);
        templates.push_back(condition);
    }
    SetQuestTemplates({}, std::move(templates));
    // The mission is taken from the campaign manager and not built by hand, so that it carries the
    // requirement as the templates give it. The check for null guards the dereference below.
    const auto* mission = Campaigns->GetCampaignMissionData("M3");
    ASSERT_NE(mission, nullptr);

    const auto row = Row(CampaignQuest(*mission, false, false));
    const auto& requirement = *row->View().LockedQuestReqText;
    EXPECT_TRUE(row->View().LockedQuestRect->GetData()._isActive);
    EXPECT_FALSE(row->IsShowActivateButton());
    // The lock itself does not depend on a level test: without one the locked layout still shows
    // and just its requirement line is hidden.
    EXPECT_EQ(requirement.GetData()._isActive, c.Shown.has_value());
    if (c.Shown)
    {
        EXPECT_EQ(requirement.GetData()._text, "UI.Campaign.Label.req_player_level");
        // The level is padded to two digits, so 5 gives "05" while 12 stays "12".
        EXPECT_EQ(TokensOf(requirement), std::vector<std::string>{*c.Shown});
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, LockedRow,
                         testing::Values(LockedCase{"Twelve", 12, "12"}, LockedCase{"Five", 5, "05"},
                                         LockedCase{"NoLevelTest", std::nullopt, std::nullopt}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(QuestRow, ACampaignRowShowsTheCampaignIconOnTheQuestsTabAndTheMissionTypeOnTheCampaignTab)
{
    Protos::Gmt::CampaignMissionProto mission;
    mission.MutableCinematic();
    // Both rows get an equal mission and differ in the screen alone. The two icon slots exclude
    // each other: the slot one screen uses is off on the other.
    const auto quests = Row(CampaignQuest(mission, true, true));
    EXPECT_EQ(quests->View().CampaignSrcIcon->GetData()._imagePath, "UI_Icon_Story");
    EXPECT_TRUE(quests->View().CampaignSrcIcon->GetData()._isActive);
    EXPECT_FALSE(quests->View().QuestSrcIcon->GetData()._isActive);

    // Built directly because Row() always passes QuestsTab.
    const auto tab =
        std::make_shared<QuestListItemSubController>("qt_tab.sub_0", kController, CampaignQuest(mission, true, true),
                                                     Actions, QuestRowKind::Quest, QuestRowScreen::CampaignTab);
    EXPECT_EQ(tab->View().QuestSrcIcon->GetData()._imagePath, "UI_Icon_Campaign_Mission_Cinematic");
    EXPECT_TRUE(tab->View().QuestSrcIcon->GetData()._isActive);
    EXPECT_FALSE(tab->View().CampaignSrcIcon->GetData()._isActive);
}

TEST_F(QuestRow, AReplayWithOnlyAConditionalCinematicReopensTheTrackerAtOnce)
{
    const auto row = Row(SpawnQuest("Conditional", 3));
    EXPECT_TRUE(row->View().ReplayCinematicButton->GetData()._isActive); // its condition holds
    // Both events go into one vector so that their order is checked too: a reopening sent before
    // the close would leave the tracker closed.
    std::vector<std::string> events;
    auto close = Core::StaticCh<EvtCloseQuestTracker>::Subscribe(
        [&](const EvtCloseQuestTracker& e) { events.push_back(e.WillReopenQuestTracker ? "close, reopen" : "close"); });
    auto open =
        Core::StaticCh<EvtOpenQuestTracker>::Subscribe([&](const EvtOpenQuestTracker&) { events.push_back("open"); });
    // With no cinematic to play there is no end of playback to wait for, so the close and the
    // reopening must both happen within this call.
    row->OnReplayCinematic();
    EXPECT_EQ(events, (std::vector<std::string>{"close, reopen", "open"}));
}

TEST_F(QuestRow, ADisposedRowIgnoresItsTapsAndData)
{
    const auto row = Row(SpawnQuest("Q1", 10));
    // The action is copied before the row is disposed, like a tap already on its way. The copy can
    // still be called afterwards, so the handler itself has to notice the disposal.
    const auto claim = row->View().ClickAreaFull->GetData()._actionClick;
    row->Dispose();
    claim();
    // A late update must not revive the row: had it taken the new wrapper, Quest() would no longer
    // be null.
    row->UpdateQuestListItemSubControllerData(SpawnQuest("Q1", 10), Actions, QuestRowKind::Quest,
                                              QuestRowScreen::QuestsTab);
    EXPECT_TRUE(Claimed.empty());
    EXPECT_EQ(row->Quest(), nullptr);
}

} // namespace
} // namespace Ruvadi::Progression::QuestTracker
