// The quest giver screen: the five ways a trigger is answered, the offer's texts and rows (and none of a previous
// offer when the task is missing), accept only while near with ADD_QUEST's two answers, back with and without the
// preview, and the experience queue's gate, which still ends the map's interaction.

#include "activities/questgiver/QuestGiverController.h"

#include "activities/ActivityRoad.h"
#include "activities/tests/ActivitiesTestKit.h"
#include "cinematics/CinematicHelper.h"
#include "combat/presentation/api/EvtEncounterResolved.h"
#include "core/StaticCh.h"
#include "engine/tween/Animator.h"
#include "map/entities/tests/MapEntitiesTestKit.h"
#include "map/screens/tests/EntityScreenTestKit.h"
#include "progression/api/QuestTrackerEvents.h"
#include "protocol/gamerpc/QuestGiverRpc.msg.h"
#include "protocol/gmt/RewardBox.msg.h"
#include "protocol/gmt/Task.msg.h"
#include "protocol/world/Questgiver.msg.h"
#include "state/api/StateNotFoundError.h"
#include "state/api/tests/NamedConditions.h"
#include "state/rules/GmtStore.h"
#include "ui/framework/api/EvtPlayerExperienceQueueFinished.h"
#include "ui/framework/api/EvtPlayerExperienceQueueStarted.h"
#include "ui/framework/elements/AnimatorElement.h"
#include "ui/framework/elements/RectElement.h"

#include <gmock/gmock.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace Ruvadi::Activities::QuestGiver
{
namespace
{

using Map::Screens::Testing::Click;
using Band = Map::MapEntityInteractionState;
using Decision = QuestGiverController::Decision;
using testing::ElementsAre;
using testing::IsEmpty;
using TriggerType = Protos::Common::QuestGiverTrigger_QuestTriggerType;

// Quests as the test holds them; each add waits for the test's answer.
class ScriptedQuests final : public State::IQuestGiverManager
{
public:
    // Read by IsQuestInProgress only. Held and Complete are independent sets, so a finished quest
    // that the player still has must be put in both.
    std::set<std::string> Held;
    std::set<std::string> Complete;
    std::set<std::string> Broken; // IsQuestComplete throws for these
    // Answers both HasReachedMaxQuests overloads, whatever the source. It is not derived from Held
    // or from the 2 that GetMaxQuestsOfSource returns.
    bool Full = false;
    struct Add
    {
        std::string EncounterId;
        AddSuccess OnSuccess;
        Failure OnFailure;
    };
    // In order of arrival. An entry stays unanswered until the test calls its OnSuccess or
    // OnFailure, which lets a test look at the screen between the tap and the reply.
    std::vector<Add> Adds;

    [[nodiscard]] std::vector<Protos::Inventory::QuestGiverItemProto> GetAllQuestGiverItemProtos() const override
    {
        return {};
    }
    void AddQuestGiverToPlayer(std::string_view encounterId, const Protos::Common::EncounterSource&,
                               AddSuccess onSuccess, Failure onFailure) override
    {
        // The id is copied into a string because the view need not outlive this call, while the
        // entry is read later.
        Adds.push_back({std::string(encounterId), std::move(onSuccess), std::move(onFailure)});
    }
    void RemoveQuestGiverFromPlayer(std::string_view, RemoveSuccess, Failure) override {}
    void ClaimQuestReward(std::string_view, ClaimSuccess, Failure) override {}
    [[nodiscard]] bool HasReachedMaxQuests(const Protos::Common::EncounterSource&) const override { return Full; }
    [[nodiscard]] bool HasReachedMaxQuests(SourceKind) const override { return Full; }
    [[nodiscard]] int GetMaxQuestsOfSource(SourceKind) const override { return 2; }
    [[nodiscard]] bool IsQuestInProgress(std::string_view id) const override { return Held.contains(std::string(id)); }
    [[nodiscard]] bool IsQuestComplete(std::string_view id) const override
    {
        // The manager's answer for a held quest whose template or task is missing.
        if (Broken.contains(std::string(id)))
            throw State::StateNotFoundError("TaskProto", id);
        return Complete.contains(std::string(id));
    }
    [[nodiscard]] bool IsQuestIgnoredOnSlotCount(std::string_view) const override { return false; }
};

// HandleEncounter does nothing, so meeting an encounter does not open the quest giver by itself;
// the tests send the trigger on their own. Only the clears are counted.
class CountingEncounters final : public Combat::Presentation::IEncounterManager
{
public:
    void HandleEncounter(const std::string&, const State::EncounterSourceWrapper&, EncounterComplete, bool,
                         std::function<void()>) override
    {
    }
    void ClearActiveEncounter() override { ++Clears; }
    int Clears = 0;
};

// What the screen sent to the others.
struct Sent
{
    int Stops = 0;
    int TrackerOpens = 0;
    std::vector<Combat::Presentation::EvtEncounterResolved> Resolved;
    // Kept as the last member: the counters and the vector exist before a handler can touch them,
    // and the subscriptions are destroyed before them. The handlers capture this, so the object
    // must stay where it was built.
    Core::ChList Subscriptions = [this]
    {
        auto list = Core::StaticCh<Map::EntityStopInteraction>::Subscribe([this](const auto&) { ++Stops; });
        // Move joins the further subscriptions to the first list, so the three share one lifetime.
        list.Move(Core::StaticCh<Progression::EvtOpenQuestTracker>::Subscribe([this](const auto&) { ++TrackerOpens; }));
        list.Move(Core::StaticCh<Combat::Presentation::EvtEncounterResolved>::Subscribe(
            [this](const auto& resolved) { Resolved.push_back(resolved); }));
        return list;
    }();
};

class QuestGiverScreen : public testing::Test
{
protected:
    QuestGiverScreen()
    {
        // The ids here have to agree with the ones Trigger and Tap send: spawn giver-35, which
        // refers to encounter ENC_giver.
        Lookups.Others = {"ENC_giver"};
        Protos::EncounterSpawnProto spawn;
        spawn.Id = "giver-35";
        spawn.RefEncEncounterId = "ENC_giver";
        World.Plugin.Stream.Put("giver-35", spawn);

        Map::Entities::Testing::Templates templates;
        auto& task = templates.Add<Protos::Gmt::TaskProto>("FixtureTask").MutableTask();
        task.Threshold = 3;
        task.U3DRefTaskIcon = "icon_task";
        auto& box = templates.Add<Protos::Gmt::RewardBoxProto>("FixtureReward").MutableRewardBox();
        // Two entries, hence the two reward rows that the offer tests count for one offer.
        box.Items.emplace_back().MutableItem().MutablePlayerVaultItem().RefViId = "FixturePotion";
        box.Items.emplace_back().MutableItem().MutablePlayerVaultItem().RefViId = "Credits";
        // This reference is read again after the next Add, when FilmedQuest is copied from it, so
        // the setup relies on Add keeping earlier references valid.
        auto& giver = templates.Add<Protos::Gmt::QuestGiverProto>("FixtureQuest").MutableQuestGiver();
        giver.RefTaTaskProto = "FixtureTask";
        giver.RefRbRewardBox = "FixtureReward";
        giver.U3DRefQuestImage = "portrait_vexa";
        auto& filmed = templates.Add<Protos::Gmt::QuestGiverProto>("FilmedQuest").MutableQuestGiver();
        filmed = giver;
        // Added after the copy; the other way round, the assignment would wipe the cinematic out
        // again. FilmedQuest thus differs from FixtureQuest in the cinematic alone.
        filmed.QuestInteraction.emplace_back().MutableQuestCinematic().U3DRefCinematic = "cine_giver";
        // The giver template itself exists, but its task and its box do not, and it has no
        // portrait. That separates an offer with gaps from NoSuchGiver, where there is no template
        // at all.
        auto& lost = templates.Add<Protos::Gmt::QuestGiverProto>("LostTaskQuest").MutableQuestGiver();
        lost.RefTaTaskProto = "NoSuchTask";
        lost.RefRbRewardBox = "NoSuchBox";
        templates.Into(Store);
        // Built in the constructor body because the member initialisers have run by then: all the
        // singletons swapped below are already in place, and the templates are in the store.
        Controller = std::make_unique<QuestGiverController>();
    }
    ~QuestGiverScreen() override
    {
        // Destroyed by hand so that the screen is gone before the cinematic helper is reset. Left
        // to the member order, it would be destroyed only after this body.
        Controller.reset();
        Cinematics::CinematicHelper::Reset();
    }

    // The queue flag marks the trigger as a step of the experience queue, which decides whether it
    // passes the gate while a queue is running.
    static void Trigger(const std::string& giver, bool queue = false)
    {
        Protos::Common::EncounterSource source;
        source.MutableSpawn().SpawnId = "giver-35";
        Core::StaticCh<EvtTriggerQuestGiver>::Send(EvtTriggerQuestGiver{giver, "ENC_giver", source, queue, {}});
    }
    // Carries the distance band for the same spawn id that Trigger uses. NEAR enables accept,
    // while MID_1 leaves the offer visible with accept disabled.
    static void Tap(Band band)
    {
        Protos::Gmt::MapEntityThresholdSettings settings;
        settings.MapEntityInteractionState = band;
        Core::StaticCh<Map::EntityInteraction>::Send(
            Map::EntityInteraction("giver-35", Map::MapEntityKind::EncounterSpawn, settings, {}, false, {}, true));
    }
    // The map's road: the tap reaches the map screen first, which starts the encounter, then this screen's gate.
    void Meet(const std::string& giver, Band band = Band::NEAR)
    {
        Trigger(giver);
        Tap(band);
    }
    [[nodiscard]] std::vector<TriggerType> GiverTriggers() const
    {
        std::vector<TriggerType> types;
        // Other trigger kinds are skipped and the order of activation is kept, so ElementsAre
        // checks the exact sequence of enter, begin and exit.
        for (const auto& trigger : Stage.Triggers.Activated)
            if (trigger.TriggerTypeCase() == Protos::Common::TriggerProto::TriggerTypeOneofCase::QuestGiverTrigger)
                types.push_back(trigger.QuestGiverTrigger().QuestGiverTriggerType);
        return types;
    }
    static std::string Text(const UI::Framework::TextElement& text) { return text.Data()._text; }

    Map::Screens::Testing::ElementStage Stage;
    Map::Entities::Testing::Sources World;
    State::Rules::GmtStore Store;
    // Each fake is declared just before its swap, so the swap is destroyed first and the singleton
    // does not keep pointing at a dead fake.
    Core::Singleton<State::IGmtManager>::Restore StoreSwap = Core::Singleton<State::IGmtManager>::Temp(Store);
    Map::Screens::Testing::FakeEncounterLookups Lookups;
    Core::Singleton<Combat::Presentation::IEncounterHelper>::Restore LookupsSwap =
        Core::Singleton<Combat::Presentation::IEncounterHelper>::Temp(Lookups);
    CountingEncounters Encounters;
    Core::Singleton<Combat::Presentation::IEncounterManager>::Restore EncountersSwap =
        Core::Singleton<Combat::Presentation::IEncounterManager>::Temp(Encounters);
    ScriptedQuests Quests;
    Core::Singleton<State::IQuestGiverManager>::Restore QuestsSwap =
        Core::Singleton<State::IQuestGiverManager>::Temp(Quests);
    Map::Screens::Testing::RecordingParts Parts;
    Core::Singleton<UI::Screens::ISharedScreenParts>::Restore PartsSwap =
        Core::Singleton<UI::Screens::ISharedScreenParts>::Temp(Parts);
    State::Testing::NamedConditions Conditions;
    Core::Singleton<State::IConditionalManager>::Restore ConditionsSwap =
        Core::Singleton<State::IConditionalManager>::Temp(Conditions);
    Testing::ActivityLines Road;
    Sent Events;
    // Last member, so even without the reset in the destructor it would be destroyed while the
    // fakes are still there.
    std::unique_ptr<QuestGiverController> Controller;
};

struct DecisionCase
{
    const char* Name;
    const char* Giver;
    bool Held;
    bool Complete;
    bool Full;
    Decision Expected;
    bool OfferShown;
    int Stops;        // EntityStopInteraction sent
    int Clears;       // active encounter cleared
    int TrackerOpens; // EvtOpenQuestTracker sent
    // Written without the "giver-35: " prefix, which the test puts in front.
    const char* Line; // the road's line; "" for none
};

class QuestGiverDecisions : public QuestGiverScreen, public testing::WithParamInterface<DecisionCase>
{
};

TEST_P(QuestGiverDecisions, EachTriggerIsAnsweredOneWay)
{
    const auto& c = GetParam();
    // The quest state has to be set before Meet, because the decision is taken while the trigger
    // is being handled.
    if (c.Held)
        Quests.Held.insert(c.Giver);
    if (c.Complete)
        Quests.Complete.insert(c.Giver);
    Quests.Full = c.Full;
    Meet(c.Giver);

    EXPECT_EQ(Controller->LastDecision(), c.Expected);
    EXPECT_EQ(Controller->ParentRect().Visible(), c.OfferShown);
    EXPECT_EQ(Events.Stops, c.Stops);
    EXPECT_EQ(Encounters.Clears, c.Clears);
    EXPECT_EQ(Events.TrackerOpens, c.TrackerOpens);
    // An empty text means that no line may be written at all, not that an empty line is expected.
    if (std::string(c.Line).empty())
        EXPECT_THAT(Road.Lines, IsEmpty());
    else
        EXPECT_THAT(Road.Lines, ElementsAre(std::string("giver-35: ") + c.Line));
    // The list-full notice, and only for a full list without the quest.
    EXPECT_EQ(Stage.Notices.Shown.size(), c.Expected == Decision::ListFull ? 1U : 0U);
    // Showing an offer must not add the quest; that takes a tap on accept.
    EXPECT_TRUE(Quests.Adds.empty());
}

// The cases also pin the precedence. With Held and Full both true the cinematic still plays, so a
// full list matters only for a quest the player lacks. FilmedQuest as a new quest reports
// PlayedCinematic even though the offer is up when Meet returns. A missing template is the one
// case that stops the interaction (Stops 1) without clearing the encounter (Clears 0).
INSTANTIATE_TEST_SUITE_P(
    Cases, QuestGiverDecisions,
    testing::Values(DecisionCase{"NewQuestWithoutCinematicShowsTheOfferAtOnce", "FixtureQuest", false, false, false,
                                 Decision::ShowedOffer, true, 0, 0, 0, "FixtureQuest offered, accept enabled"},
                    DecisionCase{"NewQuestPlaysItsCinematicThenOffers", "FilmedQuest", false, false, false,
                                 Decision::PlayedCinematic, true, 0, 0, 0, "FilmedQuest offered, accept enabled"},
                    DecisionCase{"HeldQuestPlaysItsCinematicOnly", "FilmedQuest", true, false, false,
                                 Decision::PlayedCinematic, false, 1, 1, 0, "held, cinematic only"},
                    DecisionCase{"HeldQuestWithAFullListStillPlays", "FilmedQuest", true, false, true,
                                 Decision::PlayedCinematic, false, 1, 1, 0, "held, cinematic only"},
                    DecisionCase{"CompleteQuestOpensTheTracker", "FixtureQuest", true, true, false,
                                 Decision::OpenedTracker, false, 1, 1, 1, "complete, tracker opened"},
                    DecisionCase{"FullListShowsTheNoticeAndNoCinematic", "FilmedQuest", false, false, true,
                                 Decision::ListFull, false, 1, 1, 0, "list full"},
                    DecisionCase{"MissingTemplateStopsTheInteraction", "NoSuchGiver", false, false, false,
                                 Decision::MissingTemplate, false, 1, 0, 0, ""}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(QuestGiverScreen, TheFullListNoticeNamesItsKeysAndKind)
{
    Quests.Full = true;
    Meet("FixtureQuest");
    // Ends the test before Shown[0] is read if no notice came.
    ASSERT_EQ(Stage.Notices.Shown.size(), 1U);
    EXPECT_EQ(Stage.Notices.Shown[0].Header, "UI.MapInteractionNotice.QuestListFullHeader");
    EXPECT_EQ(Stage.Notices.Shown[0].Body, "UI.MapInteractionNotice.QuestListFullBody");
    EXPECT_EQ(Stage.Notices.Shown[0].Type, UI::Framework::MapInteractionType::QUEST_LIST_FULL);
    // The cinematic of the offer that cannot be made is not played.
    EXPECT_THAT(Testing::CinematicEnds(Stage.Triggers.Activated), IsEmpty());
}

TEST_F(QuestGiverScreen, TheOfferShowsTheQuestsTextsImagesAndOneRewardRowPerEntry)
{
    Meet("FixtureQuest");
    // The key is built from the quest giver's id, not from the task's: FixtureQuest gives
    // Task.FixtureQuest.Name, although its task is FixtureTask.
    EXPECT_EQ(Text(Controller->QuestHeaderText()), "Task.FixtureQuest.Name");
    EXPECT_EQ(Text(Controller->QuestBodyText()), "Task.FixtureQuest.Description");
    // The portrait comes from the giver template and the icon below from its task, so this pair
    // shows that both templates were read.
    EXPECT_EQ(Controller->Portrait().Data()._imagePath, "portrait_vexa");
    EXPECT_EQ(Controller->QuestIcon().Data()._imagePath, "icon_task");
    EXPECT_EQ(Controller->AcceptButton().Data()._text, "UI.Quest.AcceptQuest");
    ASSERT_EQ(Parts.Made.size(), 2U);
    // The row ids count from 0 in the order of the box's entries: FixturePotion is sub_0 and
    // Credits is sub_1.
    EXPECT_EQ(Parts.Made[0].Id, "qg_list_reward_preview.sub_0");
    EXPECT_EQ(Parts.Made[1].Id, "qg_list_reward_preview.sub_1");
    EXPECT_EQ(Parts.Made[0].Parent, "QuestGiver_Controller");
    EXPECT_EQ(Parts.Made[0].VaultItem, "FixturePotion");
    EXPECT_THAT(GiverTriggers(), ElementsAre(TriggerType::TRIGGER_QUEST_GIVER_ENTER));
    // The animator data holds only the hash of the parameter, so the expected name is hashed the
    // same way before comparing.
    EXPECT_EQ(Controller->TransitionAnimator().GetData()._animatorParamHash, Engine::Animator::StringToHash("Show"));
}

TEST_F(QuestGiverScreen, AnOfferWithoutItsTaskKeepsNothingOfThePreviousOffer)
{
    Meet("FixtureQuest");
    // Leaves the first offer, so the second Meet begins from a closed screen whose elements were
    // filled once already.
    Click(Controller->BackButton());
    Meet("LostTaskQuest");
    EXPECT_TRUE(Controller->ParentRect().Visible());
    // Blank rather than Task.LostTaskQuest.Name: without the task no key is built, and the text of
    // the first offer must be gone as well.
    EXPECT_EQ(Text(Controller->QuestHeaderText()), "");
    EXPECT_EQ(Text(Controller->QuestBodyText()), "");
    EXPECT_EQ(Controller->Portrait().Data()._imagePath, "");
    EXPECT_EQ(Controller->QuestIcon().Data()._imagePath, "");
    // The missing reward box leaves the rows of the previous offer, which offered the same rewards box.
    EXPECT_EQ(Controller->RewardRows().Rows().size(), 2U);
}

TEST_F(QuestGiverScreen, ANewOfferDisposesTheRowsOfThePreviousOne)
{
    Meet("FixtureQuest");
    Click(Controller->BackButton());
    Meet("FixtureQuest");
    // Two offers of two rows each give 4 records: 0 and 1 belong to the first offer, 2 and 3 to
    // the second. Records of disposed rows stay in the list, so they can still be checked.
    ASSERT_EQ(Parts.Made.size(), 4U);
    // Exactly 1, so a row disposed twice would fail here too.
    EXPECT_EQ(Parts.Made[0].Row->Disposed, 1);
    EXPECT_EQ(Parts.Made[1].Row->Disposed, 1);
    EXPECT_EQ(Parts.Made[2].Row->Disposed, 0);
}

TEST_F(QuestGiverScreen, AcceptWhileNotNearSendsNothingAndTheButtonStaysGrey)
{
    // The offer itself does not depend on the distance; only accept does.
    Meet("FixtureQuest", Band::MID_1);
    EXPECT_THAT(Road.Lines, ElementsAre("giver-35: FixtureQuest offered, accept disabled"));
    EXPECT_TRUE(Controller->AcceptButton().Data()._grayscaleEnabled);
    Click(Controller->AcceptButton());
    // The tap must also leave the offer open, so that the player can step closer and try again
    // without a new trigger.
    EXPECT_TRUE(Quests.Adds.empty());
    EXPECT_TRUE(Controller->ParentRect().Visible());
    // Walking closer makes it accept.
    Core::StaticCh<Map::EvtEntityInteractStateUpdate>::Send(Map::EvtEntityInteractStateUpdate{"giver-35", Band::NEAR});
    // The same button on the same offer now works, which shows that the band is followed after the
    // offer opened and not just taken from the tap.
    Click(Controller->AcceptButton());
    ASSERT_EQ(Quests.Adds.size(), 1U);
    // The request names the encounter from the trigger, not the quest FixtureQuest.
    EXPECT_EQ(Quests.Adds[0].EncounterId, "ENC_giver");
}

TEST_F(QuestGiverScreen, AnAcceptedQuestResolvesTheEncounterAndFiresBegin)
{
    Meet("FixtureQuest");
    Click(Controller->AcceptButton());
    ASSERT_EQ(Quests.Adds.size(), 1U);
    // Tracking ends with the tap itself, while the add is still unanswered; the hide animation
    // starts at that point too.
    EXPECT_FALSE(Controller->IsTracking());
    EXPECT_EQ(Controller->TransitionAnimator().GetData()._animatorParamHash, Engine::Animator::StringToHash("Hide"));

    Protos::Rpc::AddQuestGiverTaskResponseProto reply;
    reply.Status = Protos::StatusCode::SUCCESS;
    // Writing the id also makes the item present in the reply, and the begin trigger depends on
    // that: without an item it is not fired.
    reply.QuestGiverItem.Mutable().Id = "FixtureQuest";
    Quests.Adds[0].OnSuccess(reply);
    ASSERT_EQ(Events.Resolved.size(), 1U);
    EXPECT_EQ(Events.Resolved[0].EncounterType, Protos::Gmt::EncounterProto::TypeOneofCase::RefQgQuestGiver);
    EXPECT_EQ(Events.Resolved[0].EncounterReward, nullptr);
    // Checked first because the next line reads through the source. It must still be the spawn of
    // the trigger, although the reply does not carry it.
    ASSERT_TRUE(Events.Resolved[0].EncounterSource);
    EXPECT_EQ(Events.Resolved[0].EncounterSource->Spawn().SpawnId, "giver-35");
    EXPECT_EQ(Encounters.Clears, 1);
    EXPECT_THAT(GiverTriggers(),
                ElementsAre(TriggerType::TRIGGER_QUEST_GIVER_ENTER, TriggerType::TRIGGER_QUEST_GIVER_BEGIN));
    EXPECT_THAT(Road.Lines,
                ElementsAre("giver-35: FixtureQuest offered, accept enabled", "giver-35: ADD_QUEST -> SUCCESS"));

    // The hide's end takes the offer down.
    const auto actions = *Controller->TransitionAnimator().GetData().notificationDictionary;
    ASSERT_TRUE(actions.contains("qg-hide"));
    // The test plays the end of the hide animation by hand: it calls the action registered under
    // qg-hide, and that action takes the offer off the screen.
    actions.at("qg-hide")(UI::Framework::AnimatorUIControlNotification("qg-hide", {}, {}));
    EXPECT_FALSE(Controller->ParentRect().Visible());
}

TEST_F(QuestGiverScreen, ARefusedQuestClearsTheEncounterAndResolvesNothing)
{
    Meet("FixtureQuest");
    Click(Controller->AcceptButton());
    ASSERT_EQ(Quests.Adds.size(), 1U);
    Quests.Adds[0].OnFailure();
    EXPECT_TRUE(Events.Resolved.empty());
    // The encounter is cleared after a refusal just as after a success; the resolved event and the
    // begin trigger are what set the two answers apart.
    EXPECT_EQ(Encounters.Clears, 1);
    EXPECT_THAT(Road.Lines,
                ElementsAre("giver-35: FixtureQuest offered, accept enabled", "giver-35: ADD_QUEST -> FAILED"));
    EXPECT_THAT(GiverTriggers(), ElementsAre(TriggerType::TRIGGER_QUEST_GIVER_ENTER));
}

TEST_F(QuestGiverScreen, ASuccessWithoutAQuestItemFiresNoBegin)
{
    Meet("FixtureQuest");
    Click(Controller->AcceptButton());
    Protos::Rpc::AddQuestGiverTaskResponseProto reply;
    reply.Status = Protos::StatusCode::SUCCESS;
    Quests.Adds[0].OnSuccess(reply);
    // The missing item holds back the begin trigger only; the encounter still counts as resolved.
    EXPECT_EQ(Events.Resolved.size(), 1U);
    EXPECT_THAT(GiverTriggers(), ElementsAre(TriggerType::TRIGGER_QUEST_GIVER_ENTER));
}

TEST_F(QuestGiverScreen, BackWithThePreviewOpenOnlyClosesThePreview)
{
    Meet("FixtureQuest");
    Click(Controller->RewardPreviewButton());
    ASSERT_TRUE(Controller->RewardPreviewRect().Visible());
    // Opening the preview shows the row that was made with the offer; it is shown exactly once.
    EXPECT_EQ(*Parts.Made[0].Shown, 1);
    Click(Controller->BackButton());
    EXPECT_FALSE(Controller->RewardPreviewRect().Visible());
    // The first back is used up by the preview: the offer stays tracked, and neither a stop nor a
    // clear goes out.
    EXPECT_TRUE(Controller->IsTracking());
    EXPECT_EQ(Events.Stops, 0);
    EXPECT_EQ(Encounters.Clears, 0);

    Click(Controller->BackButton());
    // With the preview closed, the same button leaves the offer: one stop, one clear and the exit
    // trigger, with no quest added.
    EXPECT_EQ(Events.Stops, 1);
    EXPECT_EQ(Encounters.Clears, 1);
    EXPECT_FALSE(Controller->IsTracking());
    EXPECT_THAT(GiverTriggers(),
                ElementsAre(TriggerType::TRIGGER_QUEST_GIVER_ENTER, TriggerType::TRIGGER_QUEST_GIVER_EXIT));
    EXPECT_TRUE(Quests.Adds.empty());
}

TEST_F(QuestGiverScreen, DuringAQueueASpawnsTriggerIsIgnoredButTheInteractionEnds)
{
    Core::StaticCh<UI::Framework::EvtPlayerExperienceQueueStarted>::Send({});
    // Sent without a tap, as the gate looks at the trigger alone. The queue flag is false here, so
    // the trigger counts as coming from a spawn.
    Trigger("FixtureQuest");
    EXPECT_EQ(Controller->LastDecision(), Decision::IgnoredForQueue);
    EXPECT_FALSE(Controller->ParentRect().Visible());
    // The stop goes out although nothing was shown; without it the map would stay in an
    // interaction that no screen is going to end.
    EXPECT_EQ(Events.Stops, 1);
    // The refused trigger leaves no id behind, so the screen does not take over a quest it never
    // offered.
    EXPECT_EQ(Controller->QuestGiverId(), "");

    // Same quest and same running queue; only the flag differs, so the flag alone opens the gate.
    Trigger("FixtureQuest", true); // the queue's own step goes on
    EXPECT_EQ(Controller->LastDecision(), Decision::ShowedOffer);
    EXPECT_TRUE(Controller->ParentRect().Visible());

    Core::StaticCh<UI::Framework::EvtPlayerExperienceQueueFinished>::Send({});
    EXPECT_FALSE(Controller->IsRunningPlayerExperienceQueue());
}

TEST_F(QuestGiverScreen, AHeldQuestTheManagerCannotCheckIsTreatedAsNotComplete)
{
    Quests.Held.insert("FilmedQuest");
    // IsQuestComplete throws for this id, and the screen has to absorb that. The quest then takes
    // the path of a held, unfinished one: cinematic played, tracker left closed.
    Quests.Broken.insert("FilmedQuest");
    Meet("FilmedQuest");
    EXPECT_EQ(Controller->LastDecision(), Decision::PlayedCinematic);
    EXPECT_EQ(Events.TrackerOpens, 0);
    EXPECT_THAT(Road.Lines, ElementsAre("giver-35: held, cinematic only"));
}

TEST_F(QuestGiverScreen, ACinematicEndingAfterTheScreenIsGoneReachesNothing)
{
    Meet("FixtureQuest");
    // Dispose rather than destruction, so the object still exists when the next trigger is sent.
    // The fixture destroys it later, so destruction has to work after Dispose.
    Controller->Dispose();
    Trigger("FixtureQuest"); // unsubscribed: nothing is answered
    // The single line is the offer from Meet; an answer to the second trigger would have added
    // another.
    EXPECT_EQ(Road.Lines.size(), 1U);
}

} // namespace
} // namespace Ruvadi::Activities::QuestGiver
