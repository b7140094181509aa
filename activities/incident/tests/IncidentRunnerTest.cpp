// The incident runner on fakes, across its eight states: the selection and the overview's start or cancel, the
// loads in every order with failed loads counted as finished, the map transition's finish, the no-cutscene path
// after 0.5 s, the resolve request's fields, a refusal and a transport failure ending in Idle, the rewards'
// collection, and the mends (default stars per incident, one incident at a time, loads released on a cancel).

#include "activities/incident/IncidentRunner.h"

#include "activities/api/IncidentTransitionData.h"
#include "activities/events/IncidentEvents.h"
#include "activities/incident/IncidentManager.h"
#include "activities/incident/IncidentManagerDbgWindow.h"
#include "activities/incident/IncidentRoad.h"
#include "activities/incident/cutscene/IncidentCutsceneInstanceContext.h"
#include "boot/content/AssetLoader.h"
#include "combat/presentation/api/EvtEncounterEventLoaded.h"
#include "combat/presentation/api/EvtEncounterResolved.h"
#include "combat/presentation/api/IEncounterHelper.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/tests/FakeFrameLoop.h"
#include "core/tests/RecordingSystems.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "map/api/EncounterTransitionEvents.h"
#include "platform/network/tests/DeferredGameRpc.h"
#include "protocol/gamerpc/IncidentSystemRpc.msg.h"
#include "state/api/EvtUnlockedCharacterSetLoaded.h"
#include "state/rules/GmtStore.h"
#include "ui/framework/api/EvtMiniGameStarsUpdate.h"
#include "ui/framework/api/EvtRewardsCollected.h"
#include "ui/framework/testing/QuietPopupManager.h"
#include "ui/framework/tests/RequirementTestKit.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Activities::Incident
{
namespace
{

using Protos::StatusCode;
using StateId = IncidentRunner::StateId;
using testing::ElementsAre;
namespace Rpc = Protos::Rpc;

// The runner's road as lines.
class RoadLines final : public IIncidentRoadObserver
{
public:
    // Constructing the recorder installs it in a slot shared by the whole IncidentRoad, and the
    // destructor puts null there. Two recorders at once would therefore compete: the later one
    // takes the slot, and whichever ends first empties it.
    RoadLines() { IncidentRoad::SetObserver(this); }
    ~RoadLines() override { IncidentRoad::SetObserver(nullptr); }
    // A copy's destructor would clear the observer while the first recorder is still listening, so
    // copying is ruled out.
    RoadLines(const RoadLines&) = delete;
    RoadLines& operator=(const RoadLines&) = delete;

    // The view is copied into a string of its own, since the lines are compared long after the
    // call has returned.
    void OnIncidentState(std::string_view state) override { States.emplace_back(state); }
    // The incident's name is dropped and the numbers are joined as points/stars, so 2 points and 1
    // star read "2/1".
    void OnIncidentStars(std::string_view, std::int32_t points, std::int32_t stars) override
    {
        Stars.push_back(std::to_string(points) + "/" + std::to_string(stars));
    }
    // One line per resolution: hero, stars, status and the number of reward boxes, separated by
    // spaces. A success with one box reads "Torrin 3 SUCCESS 1"; the contents of the boxes are not
    // recorded.
    void OnIncidentResolved(std::string_view, std::string_view hero, std::int32_t stars, std::string_view status,
                            const std::vector<Protos::Rpc::RewardBoxResultsProto>& rewards) override
    {
        Resolved.push_back(std::string(hero) + " " + std::to_string(stars) + " " + std::string(status) + " " +
                           std::to_string(rewards.size()));
    }
    std::vector<std::string> States;
    std::vector<std::string> Stars;
    std::vector<std::string> Resolved;
};

// Builds a fresh world for each test: fakes stand in the singleton slots, a manager runs on top of
// them, and three subscriptions record what is announced. Tests drive it with events, frames and
// replies, then read the recorded vectors, the road's lines and the runner's state.
class IncidentRunnerTest : public testing::Test
{
protected:
    // The key under which the constructor registers the cutscene's template. Spawn leaves the
    // cutscene empty unless a test passes this key, and that choice decides whether there is
    // anything to load.
    static constexpr const char* kCutscene = "cine_Test";

    IncidentRunnerTest()
    {
        std::vector<Protos::Gmt::RuvadiGMTProto> templates;
        // Adds one template under the id "INC_" plus the name. Tests name incidents without the
        // prefix, so "Street" here is stored as INC_Street.
        const auto incident = [&](const char* name, bool quickCollect)
        {
            // The reference points into the vector and the next emplace_back may invalidate it, so
            // it is used within this one call and not kept.
            auto& envelope = templates.emplace_back();
            envelope.TemplateId = std::string("INC_") + name;
            auto& data = envelope.MutableIncident();
            // The debug window's test files its heroes' powers under this same skill type;
            // changing it here alone would leave that test without its numbers.
            data.SkillType = Protos::Common::CharacterSkillType::CST_MIGHT;
            data.GoalSkillPower = 40;
            data.IsQuickCollect = quickCollect;
        };
        incident("Street", false);
        incident("Quick", true);
        m_store.SetTemplates(std::move(templates));
        // Content is served by factories that create an empty object in the runtime, so loads can
        // succeed, be delayed or be counted without real assets.
        m_runtime.Content().Register(kCutscene,
                                     [](Engine::Runtime& runtime) -> Engine::GameObject&
                                     { return runtime.CreateObject("cutscene template"); });
        // Models go by "ent_" plus the character's name. Torrin is the hero most tests play, Vexa
        // the reward hero in Spawn, and Gavrin the character an override puts in a role.
        for (const char* model : {"ent_Torrin", "ent_Vexa", "ent_Gavrin"})
            m_runtime.Content().Register(model,
                                         [](Engine::Runtime& runtime) -> Engine::GameObject&
                                         { return runtime.CreateObject("model template"); });
        // The id and the quick-collect flag are folded into one string, so a single comparison
        // covers both: "inc-40" or "inc-40 quick". The two later subscriptions are moved into the
        // same list, which keeps them all alive for the length of the test.
        m_subscriptions = Core::StaticCh<Events::EvtIncidentSelected>::Subscribe(
            [this](const Events::EvtIncidentSelected& selected)
            { Selected.push_back(selected.IncidentSpawnProto.Id + (selected.IsQuickCollect ? " quick" : "")); });
        m_subscriptions.Move(Core::StaticCh<Combat::Presentation::EvtEncounterEventLoaded>::Subscribe(
            [this](const Combat::Presentation::EvtEncounterEventLoaded&) { ++Loaded; }));
        // The whole event is copied, so its source and reward can still be examined after the send
        // has returned.
        m_subscriptions.Move(Core::StaticCh<Combat::Presentation::EvtEncounterResolved>::Subscribe(
            [this](const Combat::Presentation::EvtEncounterResolved& resolved) { Resolutions.push_back(resolved); }));
    }

    ~IncidentRunnerTest() override
    {
        // The manager goes first, while the singletons it uses and the vectors its events are
        // recorded in are still there. The tick then lets the runtime work off what that left
        // behind before the members are destroyed.
        m_manager.reset();
        m_runtime.Tick();
    }

    // The least a run needs. The id has to match the one StartPlaying sends, and the incident's
    // name is looked up among the templates, so a name without one makes the start fail.
    static Protos::IncidentSpawnProto Spawn(const char* incident = "Street", std::string cutscene = {})
    {
        Protos::IncidentSpawnProto spawn;
        spawn.Id = "inc-40";
        spawn.RefIncIncidentDataProto = incident;
        spawn.RefCiRewardCharacter = "Vexa";
        spawn.U3DCutsceneVisuals = std::move(cutscene);
        spawn.RefRtRewards = "Incident_Test";
        return spawn;
    }

    [[nodiscard]] IncidentRunner& Runner() const { return m_manager->Runner(); }

    // One frame is the clock, then the runtime, then the frame loop, so that loads and callbacks
    // see the time already moved on. At the default length 10 frames are about 0.33 s and 20 about
    // 0.67 s, on either side of the 0.5 s wait.
    void Frames(int count, float seconds = 1.0f / 30.0f)
    {
        for (; count > 0; --count)
        {
            m_clock->Advance(seconds);
            m_runtime.Tick();
            m_loop.Frame(seconds);
        }
    }

    // Stands in for the overview's start button. With runWhenLoaded set, a run may go on from
    // loading without the map transition's finish, except for a quick-collect incident.
    static void StartPlaying(std::string hero, Activities::ConsumableUses consumables = {}, bool runWhenLoaded = false)
    {
        Core::StaticCh<Activities::EvtIncidentStart>::Send(
            {"inc-40", std::move(hero), std::move(consumables), runWhenLoaded});
    }

    // Sends what the map sends when its transition ends. The kind can be changed to show that the
    // runner takes its own kind and ignores others. The character is Torrin whoever is played: the
    // debug window's test plays Gavrin and still moves on.
    static void FinishTransition(
        Protos::Gmt::EncounterProto::TypeOneofCase kind = Protos::Gmt::EncounterProto::TypeOneofCase::RefIncIncident)
    {
        // A local class cannot use the function's parameters, so the kind is handed over through
        // the constructor.
        class Data final : public Map::IEncounterTransitionData
        {
        public:
            explicit Data(Protos::Gmt::EncounterProto::TypeOneofCase kind) : m_kind(kind) {}
            [[nodiscard]] Protos::Gmt::EncounterProto::TypeOneofCase TargetEncounterType() const override
            {
                return m_kind;
            }
            [[nodiscard]] std::string TransitionCharacter() const override { return "Torrin"; }

        private:
            Protos::Gmt::EncounterProto::TypeOneofCase m_kind;
        };
        Core::StaticCh<Map::EvtEncounterFinishMapTransition>::Send({std::make_shared<Data>(kind)});
    }

    // The index counts the requests sent so far, from 0, so a second incident's request in the
    // same test is number 1. The reply carries a status, a success level and one reward box with
    // nothing set but its name.
    void ReplySuccess(std::size_t request = 0)
    {
        Rpc::ResolveIncidentResponseProto reply;
        reply.ErrorStatus = StatusCode::SUCCESS;
        reply.SuccessLevel = Rpc::SuccessLevel::SUCCESSLEVEL_BONUS_2;
        reply.Rewards.emplace_back().RefRbRewardBox = "Incident_Test_3";
        m_rpc.Reply(request, reply);
    }

    // Plays an incident without a cutscene to the resolve request.
    void PlayToRequest()
    {
        // The ASSERT macros return from the function they stand in, which is why this helper
        // returns void.
        ASSERT_TRUE(m_manager->StartIncident(Spawn()));
        StartPlaying("Torrin");
        FinishTransition();
        Frames(20); // past the 0.5 s of an incident without a cutscene
        ASSERT_EQ(m_rpc.Requests.size(), 1U);
    }

    // The order of the members matters. Each fake is declared before the slot that installs it, so
    // on destruction the slot first restores the earlier singleton and the fake goes afterwards.
    Core::Testing::RecordingSystems m_systems;
    Core::Singleton<Core::ISystemManager>::Restore m_systemsSlot =
        Core::Singleton<Core::ISystemManager>::Temp(m_systems);
    // Shared between the test and the runtime: Frames moves this clock forward and the runtime
    // reads the same one.
    std::shared_ptr<Engine::ManualClock> m_clock = std::make_shared<Engine::ManualClock>();
    Engine::Runtime m_runtime{m_clock, Engine::AppInfo{}, Engine::DeviceInfo{}};
    Core::Singleton<Engine::Runtime>::Restore m_runtimeSlot = Core::Singleton<Engine::Runtime>::Temp(m_runtime);
    // The loader works on the runtime's content, so it has to come after m_runtime. The slot takes
    // a shared pointer and no separate member holds the loader.
    Core::Singleton<Boot::Content::IAssetLoader>::Restore m_loaderSlot =
        Core::Singleton<Boot::Content::IAssetLoader>::Temp(
            std::make_shared<Boot::Content::AssetLoader>(m_runtime.Content()));
    // Its Count() tells how many per-frame callbacks are registered, which is how tests see that
    // the runner began ticking and later stopped.
    Core::Testing::FakeFrameLoop m_loop;
    State::Rules::GmtStore m_store;
    Core::Singleton<State::IGmtManager>::Restore m_storeSlot = Core::Singleton<State::IGmtManager>::Temp(m_store);
    // Holds requests back until a test answers or fails them by index, so the time between request
    // and reply can be examined.
    Platform::Network::Testing::DeferredGameRpc m_rpc;
    Core::Singleton<Platform::Network::IGameRpc>::Restore m_rpcSlot =
        Core::Singleton<Platform::Network::IGameRpc>::Temp(m_rpc);
    RoadLines m_road;
    // Built after the slots above are filled, so it finds the fakes in place. With
    // Registration::None a test that needs the manager as a singleton installs it itself, as the
    // debug window's test does.
    std::unique_ptr<IncidentManager> m_manager = std::make_unique<IncidentManager>(IncidentManager::Registration::None);
    Core::ChList m_subscriptions;
    std::vector<std::string> Selected;
    // Counts the loaded announcements instead of noting a flag, so that a second one in the same
    // visit would show.
    int Loaded = 0;
    std::vector<Combat::Presentation::EvtEncounterResolved> Resolutions;
};

TEST_F(IncidentRunnerTest, AnIncidentWithoutACutscenePlaysFromItsOverviewToTheCollectedRewards)
{
    ASSERT_TRUE(m_manager->StartIncident(Spawn()));
    EXPECT_THAT(Selected, ElementsAre("inc-40"));
    EXPECT_EQ(m_loop.Count(), 1U) << "the per-frame callback from the start";
    StartPlaying("Torrin");
    EXPECT_EQ(Loaded, 1) << "nothing to load: loaded while entering PrepareIncident";
    EXPECT_TRUE(m_manager->IsActiveIncidentLoaded());
    FinishTransition();
    EXPECT_EQ(Runner().CurrentStateId(), StateId::AnimateResults);
    EXPECT_FALSE(m_manager->IsActiveIncidentLoaded()) << "loaded only while preparing";
    // Ten frames reach about 0.33 s and the next ten about 0.67 s, so the request must fall
    // between the two checks.
    Frames(10);
    EXPECT_TRUE(m_rpc.Requests.empty()) << "before 0.5 s";
    Frames(10);
    ASSERT_EQ(m_rpc.Requests.size(), 1U);
    // Reads the stored request back as its own message type and gives something testable, hence
    // the assertion before its fields are used.
    const auto request = m_rpc.Request<Rpc::ResolveIncidentRequestProto>(0);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->RefCiSelectedCharacter, "Torrin");
    EXPECT_EQ(request->SpawnProto->Id, "inc-40");
    EXPECT_TRUE(request->ConsumablesToSpend.empty()) << "no entry without consumables";
    EXPECT_EQ(request->EncounterResult, 3) << "the first incident of a run without a cutscene";
    EXPECT_EQ(request->CrLevel, 0);

    ReplySuccess();
    EXPECT_EQ(Runner().CurrentStateId(), StateId::GiveRewards);
    ASSERT_EQ(Resolutions.size(), 1U);
    EXPECT_EQ(Resolutions[0].EncounterType, Protos::Gmt::EncounterProto::TypeOneofCase::RefIncIncident);
    ASSERT_TRUE(Resolutions[0].EncounterSource);
    EXPECT_EQ(Resolutions[0].EncounterSource->Spawn().SpawnId, "inc-40") << "the map shows a spawn's rewards";
    ASSERT_NE(Resolutions[0].EncounterReward, nullptr);
    EXPECT_EQ(Resolutions[0].EncounterReward->DisplayType, UI::Framework::RewardDisplayType::SIMPLE);
    EXPECT_EQ(Resolutions[0].EncounterReward->Rewards.size(), 1U);

    // The rewards' collection is what ends the run; the reply alone leaves the runner in
    // GiveRewards.
    Core::StaticCh<UI::Framework::EvtRewardsCollected>::Send({});
    EXPECT_EQ(Runner().CurrentStateId(), StateId::Idle);
    EXPECT_FALSE(m_manager->HasActiveIncident());
    // The per-frame callback is checked a frame after the end, not at once.
    Frames(1);
    EXPECT_EQ(m_loop.Count(), 0U);
    EXPECT_THAT(m_road.States,
                ElementsAre("IncidentOverview", "PrepareIncident", "AnimateResults", "GiveRewards", "Idle"));
    // The 3 is the star count sent with the request, not something read from the reply, whose
    // level is BONUS_2. The final 1 is the reply's single reward box.
    EXPECT_THAT(m_road.Resolved, ElementsAre("Torrin 3 SUCCESS 1"));
}

TEST_F(IncidentRunnerTest, TheRequestListsEachConsumableWithItsCountInTheOrderMarked)
{
    ASSERT_TRUE(m_manager->StartIncident(Spawn()));
    // Two entries with different counts, so that mixing up the order or the amounts would be
    // noticed.
    StartPlaying("Torrin", {{"Hero_Charge", 2}, {"Tonic", 1}});
    FinishTransition();
    Frames(20);
    const auto request = m_rpc.Request<Rpc::ResolveIncidentRequestProto>(0);
    ASSERT_TRUE(request);
    ASSERT_EQ(request->ConsumablesToSpend.size(), 2U);
    EXPECT_EQ(request->ConsumablesToSpend[0].RefViItemId, "Hero_Charge");
    EXPECT_EQ(request->ConsumablesToSpend[0].AmountToSpend, 2);
    EXPECT_EQ(request->ConsumablesToSpend[1].RefViItemId, "Tonic");
}

TEST_F(IncidentRunnerTest, AMissingTemplateStartsNothing)
{
    // No template INC_Nowhere is in the store, so the start fails before the selection is
    // announced or a callback registered.
    EXPECT_FALSE(m_manager->StartIncident(Spawn("Nowhere")));
    EXPECT_FALSE(m_manager->HasActiveIncident());
    EXPECT_TRUE(Selected.empty());
    EXPECT_EQ(m_loop.Count(), 0U);
}

TEST_F(IncidentRunnerTest, ASecondStartWhileAnIncidentRunsIsRefused)
{
    ASSERT_TRUE(m_manager->StartIncident(Spawn()));
    // Differs from the first spawn in its id alone, so the refusal comes from the running incident
    // and not from bad data, and the id checked below shows which of the two stayed.
    auto other = Spawn();
    other.Id = "inc-other";
    EXPECT_FALSE(m_manager->StartIncident(other));
    EXPECT_EQ(Runner().ActiveIncident()->Id, "inc-40");
    EXPECT_EQ(m_loop.Count(), 1U) << "the per-frame callback once";
    EXPECT_THAT(Selected, ElementsAre("inc-40"));
}

TEST_F(IncidentRunnerTest, AQuickCollectIncidentSaysSoAndWaitsForTheTransitionWhateverTheStartAsks)
{
    ASSERT_TRUE(m_manager->StartIncident(Spawn("Quick")));
    EXPECT_THAT(Selected, ElementsAre("inc-40 quick"));
    // The last argument asks to play once loaded. For the ordinary incident in the next test this
    // skips the wait, while here the run stays in PrepareIncident.
    StartPlaying("Torrin", {}, true);
    EXPECT_EQ(Runner().CurrentStateId(), StateId::PrepareIncident);
    FinishTransition();
    EXPECT_EQ(Runner().CurrentStateId(), StateId::AnimateResults);
}

TEST_F(IncidentRunnerTest, RunWhenLoadingIsDonePlaysWithoutTheTransition)
{
    ASSERT_TRUE(m_manager->StartIncident(Spawn()));
    // Without a cutscene there is nothing to load, so loading is done on entry and the run passes
    // straight through PrepareIncident, with no frame needed.
    StartPlaying("Torrin", {}, true);
    EXPECT_EQ(Runner().CurrentStateId(), StateId::AnimateResults);
}

TEST_F(IncidentRunnerTest, TheTransitionOfAnotherKindOrOutsideTheLoadingChangesNothing)
{
    ASSERT_TRUE(m_manager->StartIncident(Spawn()));
    // Sent during the overview, before any loading. The finish is not remembered either: after the
    // start below the run still waits in PrepareIncident.
    FinishTransition();
    EXPECT_EQ(Runner().CurrentStateId(), StateId::IncidentOverview);
    StartPlaying("Torrin");
    FinishTransition(Protos::Gmt::EncounterProto::TypeOneofCase::RefEncoCombat);
    EXPECT_EQ(Runner().CurrentStateId(), StateId::PrepareIncident);
}

TEST_F(IncidentRunnerTest, TheOverviewsCancelEndsTheIncident)
{
    ASSERT_TRUE(m_manager->StartIncident(Spawn()));
    // A deselection while the overview is up counts as its cancel. The road then notes "Cancelled"
    // before "Idle", which a run that ends with collected rewards does not.
    Core::StaticCh<Events::EvtIncidentDeselected>::Send({});
    EXPECT_EQ(Runner().CurrentStateId(), StateId::Idle);
    EXPECT_FALSE(m_manager->HasActiveIncident());
    Frames(1);
    EXPECT_EQ(m_loop.Count(), 0U);
    EXPECT_THAT(m_road.States, ElementsAre("IncidentOverview", "Cancelled", "Idle"));
    // The same event that started the other runs, now sent with no incident active.
    StartPlaying("Torrin");
    EXPECT_EQ(Runner().CurrentStateId(), StateId::Idle) << "the start subscription went with the cancel";
}

// The popup manager of the debug window's CLAIM: it counts the reward sequences ended.
class ClaimedRewards final : public UI::Framework::Testing::QuietPopupManager
{
public:
    void FinishRewardSequence() override { ++Finished; }
    int Finished = 0;
};

TEST_F(IncidentRunnerTest, TheDebugWindowShowsTheRunnersStateAndReadsTheHeroesAgainWhenOneIsUnlocked)
{
    auto roster = std::make_shared<UI::Framework::Testing::GenericRoster>();
    // These slots live in the test's scope and come after the objects they install, so the earlier
    // singletons are back before the roster and the popups are destroyed.
    const auto rosterSlot = Core::Singleton<State::IRosterManager>::Temp(roster);
    const auto managerSlot = Core::Singleton<Activities::IIncidentManager>::Temp(*m_manager);
    ClaimedRewards popups;
    const auto popupSlot = Core::Singleton<UI::Framework::IPopupManager>::Temp(popups);
    // A hero shows up with a number when three entries agree: the list of those with the skill,
    // the record, and the power filed under hero, incident set and MIGHT, the skill type of the
    // fixture's templates.
    const auto hero = [&](const char* id, int power)
    {
        roster->WithSkill.push_back(id);
        roster->Records[id].RefCiCharacterInfo = id;
        roster
            ->SkillPowers[{id, Protos::Common::SkillSetType::INCIDENT, Protos::Common::CharacterSkillType::CST_MIGHT}] =
            power;
    };
    hero("Torrin", 12);
    IncidentManagerDbgWindow window;
    // Draws the window once in a fresh pass and returns the elements' texts in order, empty ones
    // included, so spacing lines count in the comparisons.
    const auto pass = [&]
    {
        m_runtime.Gui().BeginPass();
        window.Draw();
        std::vector<std::string> texts;
        for (const auto& element : m_runtime.Gui().Elements())
            texts.push_back(element.Text);
        return texts;
    };
    EXPECT_TRUE(pass().empty()) << "no incident, nothing drawn";

    ASSERT_TRUE(m_manager->StartIncident(Spawn()));
    EXPECT_THAT(pass(), ElementsAre("Incident Overview", "Torrin: 12"));
    // Added after the overview has read its heroes, so the next pass must not show it; the event
    // after that makes the window read them again.
    hero("Gavrin", 30);
    EXPECT_THAT(pass(), ElementsAre("Incident Overview", "Torrin: 12")) << "read at the overview's start";
    Core::StaticCh<State::EvtUnlockedCharacterSetLoaded>::Send({});
    EXPECT_THAT(pass(), ElementsAre("Incident Overview", "Torrin: 12", "Gavrin: 30"));

    StartPlaying("Gavrin");
    EXPECT_THAT(pass(), ElementsAre("Getting Incident Results"));
    FinishTransition();
    EXPECT_THAT(pass(), ElementsAre("Animating Incident"));
    Frames(20);
    ReplySuccess();
    // The first line shows the reply's own level. The box is listed with a level too, which reads
    // UNSET because ReplySuccess gives the box nothing but its name.
    EXPECT_THAT(pass(), ElementsAre("Incident Complete!\nResult: SUCCESSLEVEL_BONUS_2", "", "Rewards received: ",
                                    "SUCCESSLEVEL_UNSET - Incident_Test_3", "No items in box", "", "CLAIM"));
    // The press is set up beforehand and takes effect when the button is drawn, so a further pass
    // is needed before the count is checked.
    m_runtime.Gui().PressNext("CLAIM");
    pass();
    EXPECT_EQ(popups.Finished, 1) << "CLAIM ends the reward sequence";
}

// One way for the resolve request to fail. Name becomes the test's suffix, Line is the road's
// expected record, and Status plays no part when Transport is set.
struct FailureCase
{
    const char* Name;
    bool Transport;
    StatusCode Status;
    const char* Line;
};

class IncidentResolveFailures : public IncidentRunnerTest, public testing::WithParamInterface<FailureCase>
{
};

TEST_P(IncidentResolveFailures, EndInIdleWithoutAnnouncingRewards)
{
    PlayToRequest();
    if (GetParam().Transport)
        m_rpc.Fail(0, "down");
    else
    {
        // Only the status is filled in, so the rewards stay empty and the road's line ends in 0.
        Rpc::ResolveIncidentResponseProto reply;
        reply.ErrorStatus = GetParam().Status;
        m_rpc.Reply(0, reply);
    }
    EXPECT_EQ(Runner().CurrentStateId(), StateId::Idle);
    EXPECT_FALSE(m_manager->HasActiveIncident());
    EXPECT_TRUE(Resolutions.empty());
    // No results are kept from a failed request, even when a reply did arrive, as in the refusal.
    EXPECT_FALSE(Runner().ResolveResults());
    EXPECT_THAT(m_road.Resolved, ElementsAre(GetParam().Line));
    EXPECT_EQ(m_road.States.back(), "Idle");
    // The state before the last. By now the run has passed through several states, so the index
    // cannot drop below zero.
    EXPECT_EQ(m_road.States[m_road.States.size() - 2], "Cancelled");
}

// The transport case carries SUCCESS as its status yet expects FAILED in the line: with no reply,
// there is no status from the server to show.
INSTANTIATE_TEST_SUITE_P(Cases, IncidentResolveFailures,
                         testing::Values(FailureCase{"Refusal", false, StatusCode::ERR, "Torrin 3 ERR 0"},
                                         FailureCase{"TransportFailure", true, StatusCode::SUCCESS,
                                                     "Torrin 3 FAILED 0"}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(IncidentRunnerTest, EachIncidentStartsWithTheDefaultStars)
{
    ASSERT_TRUE(m_manager->StartIncident(Spawn()));
    StartPlaying("Torrin");
    FinishTransition();
    // One star, marked final, sent while the incident plays. It takes the place of the default 3
    // in the request that follows.
    Core::StaticCh<UI::Framework::EvtMiniGameStarsUpdate>::Send({1, true});
    Frames(20);
    EXPECT_EQ(m_rpc.Request<Rpc::ResolveIncidentRequestProto>(0)->EncounterResult, 1);
    ReplySuccess(0);
    // The first incident must be over before the next start, which would be refused while one is
    // active.
    Core::StaticCh<UI::Framework::EvtRewardsCollected>::Send({});

    ASSERT_TRUE(m_manager->StartIncident(Spawn()));
    StartPlaying("Torrin");
    FinishTransition();
    Frames(20);
    ASSERT_EQ(m_rpc.Requests.size(), 2U);
    EXPECT_EQ(m_rpc.Request<Rpc::ResolveIncidentRequestProto>(1)->EncounterResult, 3)
        << "no stale score from the incident before";
}

TEST_F(IncidentRunnerTest, AStarsUpdateThatIsNotFinalChangesNothing)
{
    ASSERT_TRUE(m_manager->StartIncident(Spawn()));
    StartPlaying("Torrin");
    FinishTransition();
    // The same single star as in the test before, but not marked final, so the request keeps the
    // default of 3.
    Core::StaticCh<UI::Framework::EvtMiniGameStarsUpdate>::Send({1, false});
    Frames(20);
    EXPECT_EQ(m_rpc.Request<Rpc::ResolveIncidentRequestProto>(0)->EncounterResult, 3);
}

// The loads of an incident with a cutscene: the cutscene object, the preload list and the models of the hero, the
// reward hero and an override's role, finishing in the order given (frames after the start), some failing.
struct LoadCase
{
    const char* Name;
    int CutsceneFrames;
    int HeroFrames;
    int RewardFrames;
    // When set, the reward hero's load is made to fail and RewardFrames is ignored, which is why
    // that case gives 0 there.
    bool RewardFails;
};

class IncidentLoads : public IncidentRunnerTest, public testing::WithParamInterface<LoadCase>
{
};

TEST_P(IncidentLoads, ReportLoadedOnceWhenTheLastLoadFinishes)
{
    const auto& param = GetParam();
    // The loads' behaviour is set before the incident starts, so that it already applies when they
    // are asked for.
    m_runtime.Content().SetLoadBehaviour(kCutscene, Engine::LoadBehaviour::AfterFrames(param.CutsceneFrames));
    m_runtime.Content().SetLoadBehaviour("ent_Torrin", Engine::LoadBehaviour::AfterFrames(param.HeroFrames));
    m_runtime.Content().SetLoadBehaviour("ent_Vexa", param.RewardFails
                                                         ? Engine::LoadBehaviour::Fail("no model")
                                                         : Engine::LoadBehaviour::AfterFrames(param.RewardFrames));
    auto spawn = Spawn("Street", kCutscene);
    // NPC1 is a cutscene role, so Gavrin's model is loaded as well. It gets no delay of its own
    // and the frame counts below leave it out.
    auto& npc = spawn.EntityOverrides.emplace_back();
    npc.SceneActorName = "NPC1";
    npc.AssetId = "Gavrin";
    auto& stray = spawn.EntityOverrides.emplace_back();
    stray.SceneActorName = "Bystander"; // no role: skipped
    stray.AssetId = "Gavrin";
    ASSERT_TRUE(m_manager->StartIncident(spawn));
    StartPlaying("Torrin");
    FinishTransition(); // the transition ends first: the incident plays once everything has arrived
    ASSERT_NE(Runner().IncidentInstanceContext(), nullptr) << "made in every case, models or not";
    // The frame on which the slowest load finishes, a failure counting as 1. CutsceneLast gives
    // max(6, 2, 3) = 6, and the case with the failed model max(4, 2, 1) = 4.
    const int last = std::max({param.CutsceneFrames, param.HeroFrames, param.RewardFails ? 1 : param.RewardFrames});
    // Stops one frame short of the slowest load: 5 frames when the last one takes 6.
    Frames(last - 1);
    EXPECT_EQ(Loaded, 0) << "one load is still out";
    EXPECT_EQ(Runner().CurrentStateId(), StateId::PrepareIncident);
    // One frame to reach the last load and one to spare, so the test does not depend on whether
    // the completion is noticed in the same frame or the next.
    Frames(2);
    EXPECT_EQ(Loaded, 1);
    EXPECT_EQ(Runner().CurrentStateId(), StateId::AnimateResults);
    Frames(5);
    EXPECT_EQ(Loaded, 1) << "once per visit";
}

// The first three cases let a different load come last each time, so an announcement tied to one
// particular load would fail in the others. In the fourth the failed model is done early and the
// cutscene is what the run waits for.
INSTANTIATE_TEST_SUITE_P(Cases, IncidentLoads,
                         testing::Values(LoadCase{"CutsceneLast", 6, 2, 3, false}, LoadCase{"HeroLast", 2, 6, 3, false},
                                         LoadCase{"RewardLast", 2, 3, 6, false},
                                         LoadCase{"AFailedModelCountsAsFinished", 4, 2, 0, true}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(IncidentRunnerTest, OnlyOverridesNamingACutsceneRoleInItsOwnCaseLoadAModel)
{
    auto spawn = Spawn("Street", kCutscene);
    // Role and asset pairs, of which the first alone is valid. Every asset has a name of its own,
    // so a wrongly accepted entry can be told by its key.
    const std::pair<const char*, const char*> overrides[] = {
        {"Villain1", "Brute"}, {"villain2", "Lower"}, {"NONE", "Unset"}, {"Prop1", ""}, {"Ghost", "Nameless"}};
    for (const auto& [role, asset] : overrides)
    {
        auto& entry = spawn.EntityOverrides.emplace_back();
        entry.SceneActorName = role;
        entry.AssetId = asset;
    }
    ASSERT_TRUE(m_manager->StartIncident(spawn));
    StartPlaying("Torrin");
    FinishTransition();

    // Adds up loads in flight, completed and failed, so a request counts whatever became of it.
    // That matters for Brute, which has no registered model.
    const auto asked = [this](const char* key)
    {
        return m_runtime.Content().CountsOf(key).InFlight + m_runtime.Content().CountsOf(key).Completed +
               m_runtime.Content().CountsOf(key).Failed;
    };
    EXPECT_EQ(asked("ent_Brute"), 1);
    EXPECT_EQ(asked("ent_Lower"), 0) << "a role spelled in lower case names no role";
    EXPECT_EQ(asked("ent_Unset"), 0) << "the unset value is no role";
    // With an empty asset the key would be the bare "ent_" prefix, so that is the key to look for.
    EXPECT_EQ(asked("ent_"), 0) << "an empty asset replaces nothing";
    EXPECT_EQ(asked("ent_Nameless"), 0);
}

// The mini-games of an incident whose ring match is served and whose rift rescue is not: one entry per type to play,
// in order, so the cutscene's second mini-game action still gets the second type's game. The test ends while the
// loads are out: their completions, after the runner has gone, touch nothing.
class RingMatchesOnly final : public Combat::Presentation::IEncounterHelper
{
public:
    // Setting a field through the mutable accessor also selects the ring match as the message's
    // case, which the test reads back.
    RingMatchesOnly() { m_ringMatch.MutableRingmatch().RefMgrmGameplay = "RM_Test"; }
    [[nodiscard]] std::optional<Protos::Gmt::EncounterProto> GetEncounterProtoById(std::string_view) const override
    {
        return std::nullopt;
    }
    [[nodiscard]] std::optional<std::string> GetAssociatedMission(const Protos::EncounterSpawnProto&) const override
    {
        return std::nullopt;
    }
    [[nodiscard]] std::optional<Protos::Gmt::Combat::CombatCoreDataProto>
    GetCcodProtoFromEncId(std::string_view) const override
    {
        return std::nullopt;
    }
    [[nodiscard]] std::int32_t GetEncoMainEnemyLevelFromEncId(std::string_view) const override { return 0; }
    [[nodiscard]] std::int32_t GetCRFromEncounter(const Protos::Gmt::CRDifficulty&) const override { return 0; }
    [[nodiscard]] std::optional<std::string>
    GetLocationCategoryIdFromEnum(Protos::Common::RuvadiLocationCategory) const override
    {
        return std::nullopt;
    }
    void PopulateLocationInfo(const Protos::LocationCategoryWrapperProto*, UI::Framework::IImageElement&,
                              UI::Framework::ITextElement&, UI::Framework::IImageElement&) const override
    {
    }
    // Hands out a pointer to its own member, so the helper has to outlive whoever keeps it. Null
    // means that the type has no gameplay; the difficulty is not looked at.
    [[nodiscard]] const Protos::Gmt::GenericGameplayProto*
    GetGenericGameplay(const Protos::Gmt::CRDifficulty*, Protos::Gmt::MiniGameType gameType) const override
    {
        return gameType == Protos::Gmt::MiniGameType::RingMatch ? &m_ringMatch : nullptr;
    }

private:
    Protos::Gmt::GenericGameplayProto m_ringMatch;
};

TEST_F(IncidentRunnerTest, ATypeWithoutGameplayKeepsItsPlaceAmongTheMiniGames)
{
    std::vector<Protos::Gmt::RuvadiGMTProto> templates;
    auto& envelope = templates.emplace_back();
    envelope.TemplateId = "INC_Games";
    // The type without gameplay stands first on purpose: if its entry were left out, the ring
    // match would move from index 1 to 0 and the size would be 1.
    envelope.MutableIncident().TypesToPlay = {Protos::Gmt::MiniGameType::RiftRescue,
                                              Protos::Gmt::MiniGameType::RingMatch};
    m_store.SetTemplates(std::move(templates));
    RingMatchesOnly encounters;
    const auto encountersSlot = Core::Singleton<Combat::Presentation::IEncounterHelper>::Temp(encounters);
    ASSERT_TRUE(m_manager->StartIncident(Spawn("Games", kCutscene)));
    StartPlaying("Torrin");
    // Read right after the start with no frame run: the context and its mini-game list exist
    // before the loads have finished.
    const auto& context = Runner().IncidentInstanceContext();
    ASSERT_NE(context, nullptr);
    using Case = Protos::Gmt::GenericGameplayProto::MiniGameTypeOneofCase;
    ASSERT_EQ(context->MiniGameData().size(), 2U);
    EXPECT_EQ(context->MiniGameData()[0].MiniGameTypeCase(), Case::None) << "the rift rescue has no gameplay";
    EXPECT_EQ(context->MiniGameData()[1].MiniGameTypeCase(), Case::Ringmatch);
}

TEST_F(IncidentRunnerTest, ACancelAfterLoadingReleasesWhatWasLoaded)
{
    ASSERT_TRUE(m_manager->StartIncident(Spawn("Street", kCutscene)));
    StartPlaying("Torrin");
    // Enough frames for the loads to finish. No transition has ended, so the run is still
    // preparing when it is cancelled, with everything loaded and nothing played.
    Frames(3);
    EXPECT_EQ(Loaded, 1);
    EXPECT_EQ(m_runtime.Content().CountsOf(kCutscene).Live, 1);
    EXPECT_EQ(m_runtime.Content().CountsOf("ent_Torrin").Live, 1);
    Runner().Cancel();
    // The live counts are read after a tick, which lets the runtime carry out the releases that
    // the cancel asked for.
    m_runtime.Tick();
    EXPECT_EQ(Runner().CurrentStateId(), StateId::Idle);
    EXPECT_EQ(Runner().AssetsToReleaseCount(), 0U);
    EXPECT_EQ(m_runtime.Content().CountsOf(kCutscene).Live, 0);
    EXPECT_EQ(m_runtime.Content().CountsOf("ent_Torrin").Live, 0);
    EXPECT_EQ(Runner().IncidentInstanceContext(), nullptr);
}

TEST_F(IncidentRunnerTest, TheManagerAnswersAnIncidentsPreloadWithItsStart)
{
    (void)m_manager->Startup(0.0f);
    ASSERT_TRUE(m_manager->StartIncident(Spawn()));
    // The test sends no EvtIncidentStart itself. The hero and the consumables travel in the
    // transition's data, and the checks below find them in the runner's arguments.
    Core::StaticCh<Map::EvtEncounterMapTransitionPreloadEvent>::Send(
        {std::make_shared<Activities::IncidentTransitionData>("inc-40", "Torrin", "inc-40",
                                                              Activities::ConsumableUses{{"Hero_Charge", 1}})});
    EXPECT_EQ(Runner().CurrentStateId(), StateId::PrepareIncident);
    EXPECT_EQ(Runner().ResolveArgs().IncidentCharacterID, "Torrin");
    // The parentheses keep the commas inside the braces from being read as further macro
    // arguments.
    EXPECT_EQ(Runner().ResolveArgs().Consumables, (Activities::ConsumableUses{{"Hero_Charge", 1}}));
}

TEST_F(IncidentRunnerTest, TheManagerFindsTemplatesByTheSpawnsName)
{
    ASSERT_NE(m_manager->GetIncidentData("Street"), nullptr);
    EXPECT_EQ(m_manager->GetIncidentData("Nowhere"), nullptr);
    EXPECT_EQ(m_manager->GetIncidentData("INC_Street"), nullptr) << "the name comes without its prefix";
    // The two templates that the fixture's constructor puts in the store, Street and Quick.
    EXPECT_EQ(m_manager->incidentData().size(), 2U);
}

} // namespace
} // namespace Ruvadi::Activities::Incident
