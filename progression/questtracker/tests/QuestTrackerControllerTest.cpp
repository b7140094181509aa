// The quest tracker: its three lists with their slots, opening and closing through events and the map's contextual
// data, the back key's order, the claim and the removal with their triggers and badge, the campaign carousel, and
// what a logout or a shrinking list leaves behind.

#include "progression/questtracker/QuestTrackerController.h"

#include "boot/services/EvtSystemBackPressed.h"
#include "core/EvtPlayerLogout.h"
#include "progression/api/CampaignEvents.h"
#include "progression/api/QuestTrackerEvents.h"
#include "progression/questtracker/tests/QuestTrackerTestKit.h"
#include "ui/framework/api/EvtCacheSimpleReward.h"
#include "ui/framework/api/EvtScreenOpened.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/framework/elements/TabViewElement.h"
#include "ui/framework/elements/TextElement.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Progression::QuestTracker
{
namespace
{

using namespace Testing;
using namespace Campaign::Testing;
using TriggerKind = Protos::Common::TriggerProto::TriggerTypeOneofCase;
using QuestGiverTriggerType = Protos::Common::QuestGiverTrigger_QuestTriggerType;

// Runs the whole controller against the fake services of the base fixture. Tests change the
// player's records or send events, then read the lists, the popups and the recorded requests.
class Tracker : public TrackerWorld
{
protected:
    void SetUp() override
    {
        TrackerWorld::SetUp();
        // The templates are in place before the controller is built, so its first look at the
        // quests can already resolve these ids.
        SetQuestTemplates({{.Id = "Q1"}, {.Id = "Q2"}, {.Id = "Q3"}, {.Id = "Q4"}});
        Controller = std::make_unique<QuestTrackerController>();
    }

    void Hold(const std::vector<Protos::Inventory::RuvadiInventoryItemProto>& quests)
    {
        // What is applied is a delta: records not named keep their last state, so a second Hold
        // with Q1 alone leaves an earlier Q2 in the inventory.
        std::vector<Corvane::Platform::Internal::Protos::InventoryItemProto> entries;
        for (const auto& quest : quests)
            entries.push_back(State::Testing::Entry(quest));
        ASSERT_TRUE(Stage.Apply(std::move(entries))); // the records, then EvtInventoryUpdated: the tracker rebuilds
    }

    // The ids a list shows, "-" for an empty slot.
    [[nodiscard]] std::vector<std::string> Shown(std::size_t list) const
    {
        // Rows are listed in display order, padding included, so one comparison checks the quests,
        // their order and the number of empty slots. It needs built lists: at() throws when the
        // index does not exist, for example after a logout.
        std::vector<std::string> ids;
        for (const auto& row : Controller->QuestLists().at(list)->Rows())
            ids.push_back(row->IsEmpty() ? "-" : row->Quest()->Id());
        return ids;
    }

    // As a member of the derived fixture it is destroyed before the members of the base, so the
    // fakes it works with are still there while it shuts down.
    std::unique_ptr<QuestTrackerController> Controller;
};

// Positions in QuestLists(), which follow the order on the screen's quests tab; a change of that
// order has to be made here too.
constexpr std::size_t kReady = 0;
constexpr std::size_t kCampaign = 1;
constexpr std::size_t kSpawn = 2;

TEST_F(Tracker, PadsTheSpawnListWithEmptySlotsUpToItsMaximum)
{
    // A maximum of 3 with one quest held leaves two rows to pad.
    Quests.Limits[SourceKind::Spawn] = 3;
    Hold({QuestRecord("Q1", 3)});
    EXPECT_EQ(Shown(kSpawn), (std::vector<std::string>{"Q1", "-", "-"}));
    EXPECT_EQ(Controller->QuestLists()[kSpawn]->Rows()[1]->View().EmptyQuestText->GetData()._text,
              "UI.Quest.EmptySpawnQuest");
}

TEST_F(Tracker, AQuestIgnoredOnSlotCountTakesNoSlot)
{
    // Q2 and Q4 are flagged to be ignored in the slot count, so Q1 and Q3 alone use up slots: 3 -
    // 2 leaves one empty slot, and the list has five rows although its maximum is 3.
    Quests.Limits[SourceKind::Spawn] = 3;
    Hold({QuestRecord("Q1", 1), QuestRecord("Q2", 1, SourceKind::Spawn, true), QuestRecord("Q3", 1),
          QuestRecord("Q4", 1, SourceKind::Spawn, true)});
    EXPECT_EQ(Shown(kSpawn), (std::vector<std::string>{"Q1", "Q2", "Q3", "Q4", "-"}));
}

TEST_F(Tracker, AFinishedQuestMovesToTheReadyListAndFreesItsSlot)
{
    Quests.Limits[SourceKind::Spawn] = 3;
    Hold({QuestRecord("Q1", 3), QuestRecord("Q2", 3)});
    EXPECT_EQ(Shown(kReady), std::vector<std::string>{});
    // A ready list without quests hides its header as well, so no title stands over nothing.
    EXPECT_FALSE(Controller->QuestLists()[kReady]->Header().GetData()._isActive);

    // Only Q1 is sent again, now at its goal; Q2 stays as it was held before.
    Hold({QuestRecord("Q1", 10)});
    EXPECT_EQ(Shown(kReady), std::vector<std::string>{"Q1"});
    EXPECT_TRUE(Controller->QuestLists()[kReady]->Header().GetData()._isActive);
    // The finished quest still counts against the overall limit of 3, so the spawn list's own
    // maximum drops to 2: Q2 and one empty slot.
    EXPECT_EQ(Controller->QuestLists()[kSpawn]->MaxItemCount(), 2);
    EXPECT_EQ(Shown(kSpawn), (std::vector<std::string>{"Q2", "-"}));
}

TEST_F(Tracker, ListsWithoutAMaximumOrQuestsShowOneEmptySlotAndTheReadyListNone)
{
    // The daily quest belongs to none of the three lists. It is held just to cause a rebuild, with
    // no limits set for any source.
    Hold({QuestRecord("Q1", 1, SourceKind::Daily)}); // any update rebuilds the lists once a record changed
    EXPECT_EQ(Shown(kCampaign), std::vector<std::string>{"-"});
    EXPECT_EQ(Shown(kSpawn), std::vector<std::string>{"-"});
    EXPECT_TRUE(Shown(kReady).empty());
    EXPECT_EQ(Controller->QuestLists()[kReady]->HeaderText().GetData()._text, "UI.QuestTracker.ReadyToCollect");
}

TEST_F(Tracker, NeverListsQuestsOfOtherSources)
{
    // Q2 has progress 10, enough to be ready if it were a spawn quest. Its source keeps it out, so
    // the ready list has to filter by source and not by progress alone.
    Hold({QuestRecord("Q1", 1, SourceKind::Daily), QuestRecord("Q2", 10, SourceKind::Campaign), QuestRecord("Q3", 2)});
    EXPECT_EQ(Shown(kSpawn), std::vector<std::string>{"Q3"});
    EXPECT_TRUE(Shown(kReady).empty());
}

TEST_F(Tracker, OpeningShowsTheLastBuildWithoutRebuilding)
{
    Hold({QuestRecord("Q1", 3)});
    // Keeps the wrapper itself for a comparison by identity: a rebuild would put a new wrapper in
    // the row even with equal contents.
    const auto before = Controller->QuestLists()[kSpawn]->Rows()[0]->Quest();
    int opened = 0;
    auto sub = Core::StaticCh<EvtQuestTrackerOpened>::Subscribe([&](const EvtQuestTrackerOpened&) { ++opened; });
    Core::StaticCh<EvtOpenQuestTracker>::Send({});
    EXPECT_TRUE(Controller->IsQuestTrackerOpen());
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(Controller->QuestLists()[kSpawn]->Rows()[0]->Quest(), before);
    // The size is asserted first because the next check indexes the result and follows its context
    // pointer.
    ASSERT_EQ(Triggers.OfKind(TriggerKind::ScreenOpenTrigger).size(), 1U);
    EXPECT_EQ(Triggers.OfKind(TriggerKind::ScreenOpenTrigger)[0]
                  .ScreenOpenTrigger()
                  .Context->Data.Find("mapoverlay")
                  ->StringData(),
              "questtracker");
}

TEST_F(Tracker, IgnoresOpenAndCloseRequestsAwayFromTheMap)
{
    // Another screen now lies on top of the map, so the request that follows must have no effect.
    Ui.Push(Screen("vault"));
    Core::StaticCh<EvtOpenQuestTracker>::Send({});
    EXPECT_FALSE(Controller->IsQuestTrackerOpen());
}

// One set of contextual data on the map screen, with what the tracker is expected to make of it.
struct ContextCase
{
    const char* Name;
    std::map<std::string, std::string> Context;
    bool Opens;
    int Tab; // -1: not jumped
};

class TrackerContext : public Tracker, public testing::WithParamInterface<ContextCase>
{
};

TEST_P(TrackerContext, OpensAsTheMapsContextualDataAsk)
{
    const auto& c = GetParam();
    std::vector<bool> closes;
    // Notes the UpdateContextualData flag of each close request, which gives both the number of
    // requests and their kind.
    auto sub = Core::StaticCh<EvtCloseQuestTracker>::Subscribe([&](const EvtCloseQuestTracker& close)
                                                               { closes.push_back(close.UpdateContextualData); });
    int jumped = -1;
    Controller->TabView().SetOnTabChanged([&](int tab) { jumped = tab; });
    Ui.Push(Screen("map", c.Context));
    // The tracker reacts to this event and reads the context of the screen on top, so the map has
    // to be pushed before the event is sent.
    Core::StaticCh<UI::Framework::EvtScreenOpened>::Send({});

    EXPECT_EQ(Controller->IsQuestTrackerOpen(), c.Opens);
    // An index of 0 is also the value before any jump, so the cases without a tab and the one that
    // asks for the missions tab look the same here.
    EXPECT_EQ(Controller->TabView().GetData().JumpToPageIndex, c.Tab < 0 ? 0 : c.Tab);
    EXPECT_TRUE(Triggers.OfKind(TriggerKind::ScreenOpenTrigger).empty()); // no trigger for a contextual opening
    // A context that does not ask for the tracker leads to one close request that leaves the
    // contextual data alone; a context that does ask leads to none.
    EXPECT_EQ(closes, c.Opens ? std::vector<bool>{} : std::vector<bool>{false});
}

// The "mapoverlay" entry decides whether the tracker opens, and the "questtracker" entry picks the
// tab: "campaignlist" is 1, "missions" is 0. Without the second entry the tracker opens where it
// stands.
INSTANTIATE_TEST_SUITE_P(
    Cases, TrackerContext,
    testing::Values(
        ContextCase{"CampaignList", {{"mapoverlay", "questtracker"}, {"questtracker", "campaignlist"}}, true, 1},
        ContextCase{"Missions", {{"mapoverlay", "questtracker"}, {"questtracker", "missions"}}, true, 0},
        ContextCase{"OverlayOnly", {{"mapoverlay", "questtracker"}}, true, -1},
        ContextCase{"AnotherOverlay", {{"mapoverlay", "realities"}}, false, -1}, ContextCase{"None", {}, false, -1}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(Tracker, TheBackKeyClosesOneLayerAtATime)
{
    Hold({QuestRecord("Q1", 3)});
    Core::StaticCh<EvtOpenQuestTracker>::Send({});
    std::vector<bool> closes;
    auto sub = Core::StaticCh<EvtCloseQuestTracker>::Subscribe([&](const EvtCloseQuestTracker& close)
                                                               { closes.push_back(close.UpdateContextualData); });
    // Opens the reward preview and then the removal popup over the open tracker, so there are
    // three layers for the back key to peel off.
    Controller->RewardPreviewRect().SetActive(true, false);
    Controller->ShowRemoveQuestConfirmationPopup(Controller->QuestLists()[kSpawn]->Rows()[0]->Quest());

    Core::StaticCh<Boot::Services::EvtSystemBackPressed>::Send({});
    // The preview goes first although the popup was opened after it: the order is fixed by layer
    // and not by time of opening.
    EXPECT_FALSE(Controller->RewardPreviewRect().GetData()._isActive);
    EXPECT_TRUE(Controller->RemoveConfirmationRect().GetData()._isActive);
    Core::StaticCh<Boot::Services::EvtSystemBackPressed>::Send({});
    // The popup's rect stays active until its hide animation ends. No animator runs here, so the
    // test reports the end itself.
    Controller->OnMissionDeleteHideComplete(); // the animator's end of the confirmation's hide
    EXPECT_FALSE(Controller->RemoveConfirmationRect().GetData()._isActive);
    EXPECT_TRUE(closes.empty());
    Core::StaticCh<Boot::Services::EvtSystemBackPressed>::Send({});
    // The third press finds no popup left and asks for the tracker to close, this time with the
    // contextual data updated.
    EXPECT_EQ(closes, std::vector<bool>{true});
}

TEST_F(Tracker, ClaimingASpawnQuestPresentsAllItsRewardsAsOneResultAndRebuilds)
{
    Hold({QuestRecord("Q1", 10)});
    std::vector<UI::Framework::EvtCacheSimpleReward> cached;
    auto sub = Core::StaticCh<UI::Framework::EvtCacheSimpleReward>::Subscribe(
        [&](const UI::Framework::EvtCacheSimpleReward& e) { cached.push_back(e); });
    std::vector<QuestTrackerController::Answer> answers;
    Controller->SetAnswerObserver([&](const QuestTrackerController::Answer& a) { answers.push_back(a); });
    // The tap just sends the claim. The fake keeps the request with its callbacks, so the test
    // decides when and how the server answers.
    Controller->QuestLists()[kReady]->Rows()[0]->OnClickAreaFull();
    ASSERT_EQ(Quests.Claims.size(), 1U);
    EXPECT_EQ(Quests.Claims[0].Id, "Q1");

    Protos::Rpc::ClaimQuestGiverRewardResponseProto reply;
    reply.Status = Protos::StatusCode::SUCCESS;
    // Two rewards in one answer must end up inside a single cached result: the outer lists have
    // size 1 and the inner one size 2, so the player sees one presentation and not two.
    reply.Rewards.resize(2);
    Quests.Claims[0].OnSuccess(reply, "Q1");

    ASSERT_EQ(cached.size(), 1U);
    ASSERT_EQ(cached[0].Rewards.size(), 1U);
    EXPECT_EQ(cached[0].Rewards[0].Reward.size(), 2U);
    const auto quest = Triggers.OfKind(TriggerKind::QuestGiverTrigger);
    ASSERT_EQ(quest.size(), 1U);
    EXPECT_EQ(quest[0].QuestGiverTrigger().QuestGiverTriggerType,
              QuestGiverTriggerType::TRIGGER_QUEST_GIVER_REWARD_ACCEPTED);
    EXPECT_EQ(quest[0].QuestGiverTrigger().RefQgQuestId, "Q1");
    // The observer is told once, with the status of the server's reply.
    ASSERT_EQ(answers.size(), 1U);
    EXPECT_EQ(answers[0].Status, Protos::StatusCode::SUCCESS);
}

TEST_F(Tracker, AFailedClaimLeavesTheListsAsTheyWere)
{
    Hold({QuestRecord("Q1", 10)});
    // Held for a comparison by identity, so even a rebuild that yields the same quest would be
    // noticed after the failure.
    const auto before = Controller->QuestLists()[kReady]->Rows()[0]->Quest();
    Controller->QuestLists()[kReady]->Rows()[0]->OnClickAreaFull();
    ASSERT_EQ(Quests.Claims.size(), 1U);
    Quests.Claims[0].OnFailure();
    EXPECT_EQ(Controller->QuestLists()[kReady]->Rows()[0]->Quest(), before);
    // The reward trigger depends on the server's success; sending it at the tap would report a
    // reward that was never given.
    EXPECT_TRUE(Triggers.OfKind(TriggerKind::QuestGiverTrigger).empty());
}

TEST_F(Tracker, RemovingAQuestAsksFirstThenClearsItsBadgeAndReportsTheDeletion)
{
    Hold({QuestRecord("Q1", 3)});
    // The row's remove action just opens the popup and remembers the id. No request may go out
    // before the player confirms.
    Controller->QuestLists()[kSpawn]->Rows()[0]->RemoveQuest();
    EXPECT_EQ(Controller->QuestToRemove(), "Q1");
    EXPECT_TRUE(Controller->RemoveConfirmationRect().GetData()._isActive);
    ASSERT_NE(Controller->QuestToRemoveRow(), nullptr);
    // The popup shows the quest in a row of its own, and that row must not offer removal again.
    EXPECT_FALSE(Controller->QuestToRemoveRow()->View().RemoveQuestRect->GetData()._isActive);
    EXPECT_TRUE(Quests.Removes.empty());

    Controller->ConfirmRemoveButton().GetData()._actionClick();
    ASSERT_EQ(Quests.Removes.size(), 1U);
    // Forgets badge calls made so far, so that the count below covers what the server's answer
    // causes and nothing earlier.
    Badges.Cleared.clear();
    // The badge and the deletion trigger are both expected after the answer, so a refused removal
    // would leave the badge in place.
    Quests.Removes[0].OnSuccess(Protos::Rpc::RemoveQuestGiverTaskResponseProto(), "Q1");
    ASSERT_EQ(Badges.Cleared.size(), 1U);
    EXPECT_EQ(Badges.Cleared[0], (std::pair<std::string, std::string>{"SPAWN", "Q1"}));
    const auto quest = Triggers.OfKind(TriggerKind::QuestGiverTrigger);
    ASSERT_EQ(quest.size(), 1U);
    EXPECT_EQ(quest[0].QuestGiverTrigger().QuestGiverTriggerType, QuestGiverTriggerType::TRIGGER_QUEST_GIVER_DELETED);
}

TEST_F(Tracker, AfterALogoutTheConfirmationHasAFreshRow)
{
    Hold({QuestRecord("Q1", 3)});
    // The quest and its row are copied out as shared pointers before the logout, because the lists
    // that hold them are emptied by it.
    const auto quest = Controller->QuestLists()[kSpawn]->Rows()[0]->Quest();
    const auto row = Controller->QuestLists()[kSpawn]->Rows()[0];
    Controller->ShowRemoveQuestConfirmationPopup(quest);
    Core::StaticCh<Core::EvtPlayerLogout>::Send({});
    EXPECT_TRUE(Controller->QuestLists().empty());
    EXPECT_EQ(row->Quest(), nullptr); // disposed: its subscriptions and taps are gone
    // The popup's row is replaced and not just cleared: a disposed row ignores new data, so
    // reusing it would leave the popup blank at the next login.
    ASSERT_NE(Controller->QuestToRemoveRow(), nullptr);
    EXPECT_EQ(Controller->QuestToRemoveRow()->Quest(), nullptr); // made again, empty
    EXPECT_TRUE(Controller->QuestToRemove().empty());

    Controller->ShowRemoveQuestConfirmationPopup(quest);
    ASSERT_NE(Controller->QuestToRemoveRow(), nullptr);
    // Showing the popup again proves that the new row takes data.
    EXPECT_EQ(Controller->QuestToRemoveRow()->Quest(), quest);
}

TEST_F(Tracker, RowsAShrinkingListDropsAreDisposed)
{
    Hold({QuestRecord("Q1", 3), QuestRecord("Q2", 3)});
    // The test's own reference keeps the row alive after the list lets go of it, so its disposal
    // can be observed.
    const auto dropped = Controller->QuestLists()[kSpawn]->Rows()[1];
    Quests.Removes.clear();
    // Goes straight to the request, past the confirmation. The list is expected to shrink with the
    // inventory delta that follows, as the request alone removes no record.
    Controller->RemoveQuest("Q2");
    ASSERT_EQ(Quests.Removes.size(), 1U);
    Protos::Inventory::RuvadiInventoryKeyProto key;
    key.SetQuestGiverItem("Q2");
    Corvane::Platform::Internal::Protos::InventoryItemProto entry;
    // A deletion is sent as the serialised key of the record, with no item beside it.
    entry.SetDeletedItemKey(key.ToByteArray());
    ASSERT_TRUE(Stage.Apply({entry})); // the server's delta after the removal
    EXPECT_EQ(Shown(kSpawn), std::vector<std::string>{"Q1"});
    // Dropping the reference would not be enough, since others may hold the row; disposing it is
    // what empties it and ends its reaction to events.
    EXPECT_EQ(dropped->Quest(), nullptr);
}

// ---- the campaign tab

class CampaignTab : public Tracker
{
protected:
    // n campaigns "C0".. each of one chapter of one cinematic mission; with hidden, the second chapter of C0 is
    // invisible and a third visible one follows it.
    void MakeCampaigns(int n, bool hidden = false)
    {
        // Campaign 0 becomes "CA_C0" with the chapters "CAC_C0" and the mission "MC0"; the ids tie
        // the three templates together, so they have to be changed as a set.
        std::vector<RuvadiGMTProto> templates;
        std::vector<Protos::Inventory::RuvadiInventoryItemProto> progress;
        for (int i = 0; i < n; ++i)
        {
            const std::string id = "C" + std::to_string(i);
            templates.push_back(CampaignTemplate("CA_" + id, "CAC_" + id));
            std::vector<ChapterShape> chapters{ChapterShape({"M" + id})};
            if (hidden && i == 0)
            {
                // The chapter "HC0" is the invisible one; "VC0" follows it to show whether the
                // list skips a gap or stops at it.
                chapters.push_back(ChapterShape({"H" + id}, "No"));
                chapters.push_back(ChapterShape({"V" + id}));
                templates.push_back(MissionTemplate({.Id = "H" + id, .Kind = NodeKind::Cinematic}));
                templates.push_back(MissionTemplate({.Id = "V" + id, .Kind = NodeKind::Cinematic}));
            }
            templates.push_back(ChaptersTemplate("CAC_" + id, chapters));
            templates.push_back(MissionTemplate({.Id = "M" + id, .Kind = NodeKind::Cinematic}));
        }
        SetQuestTemplates({}, std::move(templates));
        SetProgress({});
        // Sent last, because the tracker builds its campaign tab from the templates and progress
        // in place at this moment.
        Core::StaticCh<EvtCampaignDataReadyToUse>::Send({});
    }
};

TEST_F(CampaignTab, OneCampaignHidesBothArrows)
{
    MakeCampaigns(1);
    EXPECT_EQ(Controller->CampaignDotCount(), 1U);
    EXPECT_FALSE(Controller->PrevCampaignButton().GetData()._isActive);
    // With a single campaign either arrow would lead back to the same one, so neither is offered.
    EXPECT_FALSE(Controller->NextCampaignButton().GetData()._isActive);
}

TEST_F(CampaignTab, TheArrowsWrapAroundThreeCampaigns)
{
    MakeCampaigns(3);
    EXPECT_TRUE(Controller->PrevCampaignButton().GetData()._isActive);
    // From index 0 one step back wraps to 2. The two steps forward then go over the end to 0 and
    // on to 1.
    Controller->PrevCampaignButton().GetData()._actionClick();
    EXPECT_EQ(Controller->SelectedCampaignIdx(), 2);
    EXPECT_EQ(Controller->SelectedCampaignId(), "C2");
    Controller->NextCampaignButton().GetData()._actionClick();
    Controller->NextCampaignButton().GetData()._actionClick();
    EXPECT_EQ(Controller->SelectedCampaignIdx(), 1);
}

TEST_F(CampaignTab, WithoutACampaignTheArrowsSelectNothing)
{
    // No campaigns were made, so there is no count to wrap around: the index has to stay at 0
    // instead of becoming -1 or being divided by zero.
    Controller->PrevCampaignButton().GetData()._actionClick();
    Controller->NextCampaignButton().GetData()._actionClick();
    EXPECT_EQ(Controller->SelectedCampaignIdx(), 0);
    EXPECT_EQ(Controller->CampaignDotCount(), 0U);
}

TEST_F(CampaignTab, ASelectionPastAListThatShrankFallsBackToTheFirstCampaign)
{
    MakeCampaigns(3);
    Controller->PrevCampaignButton().GetData()._actionClick();
    ASSERT_EQ(Controller->SelectedCampaignIdx(), 2);

    // The last campaign's only mission is played: it has no current mission, and the tracker's next refresh sees two.
    std::vector<Corvane::Platform::Internal::Protos::InventoryItemProto> entries;
    // Marks MC2, the one mission of the campaign selected now, as done.
    entries.push_back(State::Testing::Entry(ProgressRecord("C2", {{ChapterMarks{{{"MC2", Mark::Done}}, true}}})));
    ASSERT_TRUE(Stage.Apply(std::move(entries)));

    EXPECT_EQ(Controller->CampaignDotCount(), 2U);
    // Index 2 is past the end of a list of two. The selection returns to the first campaign and is
    // not clamped to the last, which would be index 1.
    EXPECT_EQ(Controller->SelectedCampaignIdx(), 0);
    EXPECT_EQ(Controller->SelectedCampaignId(), "C0");
}

TEST_F(CampaignTab, TheChapterListStopsAtTheFirstInvisibleChapter)
{
    MakeCampaigns(1, true);
    // MC0's chapter is counted, the invisible one ends the list, and the visible third chapter is
    // not reached; the mission rows likewise stop at one.
    EXPECT_EQ(Controller->CampaignChapterRowCount(), 1U);
    EXPECT_EQ(Controller->CampaignMissionRows().size(), 1U);
}

TEST_F(CampaignTab, AMissionWithoutARowLeavesNoHoleAndAddsNoRowOnTheNextUpdate)
{
    // "Gap" refers to an encounter that has no template, so it can have no row although it keeps
    // its place in the chapter.
    SetQuestTemplates({}, {CampaignTemplate("CA_C0", "CAC_C0"),
                           ChaptersTemplate("CAC_C0", {ChapterShape({"First", "Gap", "Last"})}),
                           MissionTemplate({.Id = "First", .Kind = NodeKind::Cinematic}),
                           MissionTemplate({.Id = "Gap", .Kind = NodeKind::Encounter, .EncounterId = "NoSuchFight"}),
                           MissionTemplate({.Id = "Last", .Kind = NodeKind::Cinematic})});
    SetProgress({});
    // The second pass repeats the event with unchanged data: rows have to be reused by their
    // position among the rows, or the count would grow past two.
    for (int update = 0; update < 2; ++update)
    {
        Core::StaticCh<EvtCampaignDataReadyToUse>::Send({});
        const auto& rows = Controller->CampaignMissionRows();
        ASSERT_EQ(rows.size(), 2U) << "update " << update;
        // Row ids are numbered by row and without gaps, while the mission index keeps counting
        // missions: the second row is item 1 but shows mission 2.
        EXPECT_EQ(rows[0]->Id(), "qt_list_campaign_missions.campaign_mission_list_item_0");
        EXPECT_EQ(rows[1]->Id(), "qt_list_campaign_missions.campaign_mission_list_item_1");
        ASSERT_NE(rows[1]->Quest(), nullptr);
        ASSERT_NE(rows[1]->Quest()->CampaignObject(), nullptr);
        EXPECT_EQ(rows[1]->Quest()->CampaignObject()->MissionIndex(), 2) << "the row shows the third mission";
    }
}

TEST_F(CampaignTab, TheCampaignsCurrentMissionIsListedOnTheQuestsTab)
{
    MakeCampaigns(2);
    // The rows show the campaign's id because a campaign quest's wrapper carries that and not the
    // id of its mission. With no maximum set, two quests get no padding.
    EXPECT_EQ(Shown(kCampaign), (std::vector<std::string>{"C0", "C1"}));
}

} // namespace
} // namespace Ruvadi::Progression::QuestTracker
