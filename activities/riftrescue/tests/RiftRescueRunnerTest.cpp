/*
 * Takes a real manager and its runner through rift rescue runs by sending the events that the map,
 * the player and the game would send, with fakes bound in place of the loader, pools, screens and
 * network. The fixture writes down the states entered and the events sent, and the tests compare
 * those lists in order. A run advances inside the calls that drive it: Start begins it, finishing
 * the asset list and giving the go-on release it from Loading, and Ui.LoadAll brings it to
 * Running. Content.End therefore has to be set before Start. Tests that end a run mostly close
 * with ExpectNothingLeft, which checks the cleanup.
 */
#include "activities/riftrescue/RiftRescueRunner.h"

#include "activities/api/RiftRescueEvents.h"
#include "activities/api/RiftRescueMapTransitionData.h"
#include "activities/riftrescue/RiftRescueGameplayContent.h"
#include "activities/riftrescue/RiftRescueGameplayValues.h"
#include "activities/riftrescue/RiftRescueInputPanel.h"
#include "activities/riftrescue/RiftRescueManager.h"
#include "activities/riftrescue/RiftRescueScene.h"
#include "activities/riftrescue/tests/RiftRescueTestKit.h"
#include "boot/services/PoolObject.h"
#include "cinematics/THCinematicScriptData.h"
#include "cinematics/api/CinematicEvents.h"
#include "combat/presentation/api/EncounterEvents.h"
#include "combat/presentation/api/EvtEncounterEventLoaded.h"
#include "combat/presentation/api/EvtEncounterResolved.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/tests/GroupLog.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "map/api/EncounterTransitionEvents.h"
#include "map/entities/tests/MapEntitiesTestKit.h"
#include "platform/network/tests/DeferredGameRpc.h"
#include "state/rules/EvtOnAllInterruptionsResolved.h"
#include "state/rules/EvtOnInterruptionBegin.h"
#include "state/rules/GmtStore.h"
#include "state/rules/TriggerManager.h"
#include "ui/framework/api/EvtMiniGameStarsUpdate.h"
#include "ui/framework/tests/ReadableFrameLoop.h"
#include "ui/framework/tests/SceneLoadingUI.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Ruvadi::Activities::RiftRescue
{
namespace
{

using Core::Singleton;
using Protos::Common::EncounterSource;
using Protos::Gmt::RarityType;
using Testing::LoadEnd;

// The spawn id is shared knowledge of these tests: the decline cases, the local map entity and the
// resolve checks compare against "rift-35".
EncounterSource Spawn(RarityType rarity = RarityType::Common, std::int32_t cr = 2)
{
    EncounterSource source;
    source.MutableSpawn().SpawnId = "rift-35";
    source.MutableSpawn().CrLevel = cr;
    source.MutableSpawn().Rarity = rarity;
    return source;
}

// Its rarity differs from the Common default of Spawn, so a campaign run shows by its scene,
// Env_Rare instead of Env_Common, that the rarity of the source was followed.
EncounterSource Campaign()
{
    EncounterSource source;
    source.MutableCampaign().CrLevel = 5;
    source.MutableCampaign().Rarity = RarityType::Rare;
    return source;
}

class RiftRescueRun : public testing::Test
{
protected:
    void SetUp() override
    {
        // Tests may set other templates after this, before they call Start; the run looks them up
        // when it begins, so the later set counts.
        Gmt.SetTemplates(Testing::RiftRescueTemplates());
        // The asset list stays open until a test calls Finish on it, which lets a test look at the
        // Loading state; tests that don't care set Succeed instead.
        Content.End = LoadEnd::Pending;
        for (const char* env : {"Common", "Rare"})
            for (const char* id : {"hit_vfx", "miss_vfx"})
            {
                // Gives the four addresses Common_hit_vfx, Common_miss_vfx, Rare_hit_vfx and
                // Rare_miss_vfx, which have to match the asset addresses that the test templates
                // name.
                const std::string address = std::string(env) + "_" + id;
                auto& object = Runtime.CreateObject(address);
                object.AddComponent<Boot::Services::PoolObject>(address, 0.0f);
                Content.Assets[address] = &object;
            }
        (void)Manager.Startup(0);
        Manager.AfterStartup();
        m_subscriptions = Core::StaticCh<Combat::Presentation::EvtEncounterStarted>::Subscribe(
            [this](const Combat::Presentation::EvtEncounterStarted&) { Events.push_back("started"); });
        m_subscriptions.Move(Core::StaticCh<Combat::Presentation::EvtEncounterEventLoaded>::Subscribe(
            [this](const Combat::Presentation::EvtEncounterEventLoaded&) { Events.push_back("loaded"); }));
        m_subscriptions.Move(Core::StaticCh<Activities::EvtRiftRescueCancelled>::Subscribe(
            [this](const Activities::EvtRiftRescueCancelled&) { Events.push_back("cancelled"); }));
        m_subscriptions.Move(Core::StaticCh<Combat::Presentation::EvtEncounterResolved>::Subscribe(
            [this](const Combat::Presentation::EvtEncounterResolved& evt)
            {
                // Besides its place in the order, the whole event is kept, because the reply tests
                // check its reward and source.
                Events.push_back("resolved");
                Resolved = evt;
            }));
        m_subscriptions.Move(Core::StaticCh<UI::Framework::EvtMiniGameStarsUpdate>::Subscribe(
            [this](const UI::Framework::EvtMiniGameStarsUpdate& evt)
            { Events.push_back("stars " + std::to_string(evt.StarsEarned)); }));
        // Only entered states are written down, so the Idle in which the runner begins is absent
        // and a normal run's list opens with "Initialize".
        m_states =
            Runner().OnStateEntered().Subscribe([this](RunnerState state) { States.emplace_back(ToString(state)); });
    }

    RiftRescueRunner& Runner() { return *Manager.Runner(); }

    void Start(EncounterSource source, std::string id = "Wardens")
    {
        // Looked up in a statement of its own because id is moved from in the next one; within a
        // single call the order of evaluating the arguments would not be fixed.
        const auto* record = Gmt.TryGet<Gmt::RiftRescueProto>(id);
        auto values = Activities::RiftRescueInitValues::Make(std::move(id), std::move(source), record);
        // The kind of source decides which selection event is sent; a source that is not a
        // campaign goes out as a spawn.
        if (values.EncounterSource.SourceTypeCase() == EncounterSource::SourceTypeOneofCase::Campaign)
            Core::StaticCh<Activities::EvtRiftRescueCampaignSelected>::Send({values});
        else
            Core::StaticCh<Activities::EvtRiftRescueSpawnSelected>::Send({values});
    }
    // From Idle to Running: started, loaded, the player's start, the scenes up.
    void StartRunning(EncounterSource source = Spawn())
    {
        // Set before Start, as the list is requested inside it. The run then stops twice on its
        // way: in Loading until the player's start is sent, and in LoadScenes until Ui.LoadAll
        // reports the scenes.
        Content.End = LoadEnd::Succeed;
        Start(std::move(source));
        Core::StaticCh<Activities::EvtRiftRescueStart>::Send({});
        Ui.LoadAll();
        // A failed ASSERT leaves only this helper, not the test that called it, so the caller's
        // later checks still run and may fail as a consequence.
        ASSERT_EQ(Runner().CurrentState(), RunnerState::Running);
    }
    void Complete(std::int32_t stars)
    {
        // Reports the stars only; the run stays in Running until RequestResolve asks for the end.
        Core::StaticCh<Activities::EvtRiftRescueGameplayComplete>::Send({.ResultScore = stars});
    }
    void RequestResolve() { Core::StaticCh<Activities::EvtRiftRescueRequestResolve>::Send({}); }

    // Every way out of a run leaves this behind.
    void ExpectNothingLeft()
    {
        EXPECT_EQ(Runner().CurrentState(), RunnerState::Idle);
        // A step still registered here would go on updating the runner after its run.
        EXPECT_FALSE(Loop.HasStepOf(&Runner()));
        EXPECT_EQ(Manager.AssetMapSize(), 0u);
        EXPECT_TRUE(Pools.Live.empty());
        EXPECT_EQ(Manager.GetInitValues(), nullptr);
        EXPECT_EQ(Manager.AssetList(), nullptr);
        // Looks at all lists requested during the test, those of earlier runs included, and
        // accepts more than one unload of the same list.
        for (const auto& list : Content.Lists)
            EXPECT_GE(list->Unloads, 1);
    }

    // Declared before Runtime, whose initializer takes it. Time stands still unless a test
    // advances it.
    std::shared_ptr<Engine::ManualClock> Clock = std::make_shared<Engine::ManualClock>();
    Engine::Runtime Runtime{Clock, Engine::AppInfo{}, Engine::DeviceInfo{}};
    State::Rules::GmtStore Gmt;
    Testing::RecordingContent Content;
    Testing::CountingPools Pools;
    Testing::QueuedInterruptions Interruptions;
    Testing::ShotInventory Inventory;
    State::Rules::TriggerManager Triggers;
    // Work that waits for the next update happens only when a test calls Frame.
    UI::Framework::Testing::ReadableFrameLoop Loop;
    Ruvadi::UI::Framework::Testing::SceneLoadingUI Ui;
    Platform::Network::Testing::DeferredGameRpc Rpc;
    std::vector<std::string> Events;
    std::vector<std::string> States;
    // Stays empty unless the resolved event was sent, which lets a test tell a resolved run from a
    // cancelled one.
    std::optional<Combat::Presentation::EvtEncounterResolved> Resolved;

private:
    // These slots put the fakes in place for as long as the fixture lives. Members are built in
    // the order of declaration, so the fakes above exist before they are bound.
    Singleton<State::IGmtManager>::Restore m_gmt = Singleton<State::IGmtManager>::Temp(Gmt);
    Singleton<Boot::Content::IAssetLoader>::Restore m_content = Singleton<Boot::Content::IAssetLoader>::Temp(Content);
    Singleton<Boot::Services::IPoolingManager>::Restore m_pools =
        Singleton<Boot::Services::IPoolingManager>::Temp(Pools);
    Singleton<State::Rules::IInterruptManager>::Restore m_interruptions =
        Singleton<State::Rules::IInterruptManager>::Temp(Interruptions);
    Singleton<State::IInventoryManager>::Restore m_inventory = Singleton<State::IInventoryManager>::Temp(Inventory);
    Singleton<State::Rules::ITriggerManager>::Restore m_triggers =
        Singleton<State::Rules::ITriggerManager>::Temp(Triggers);
    Singleton<Core::IUpdateManager>::Restore m_loop = Singleton<Core::IUpdateManager>::Temp(Loop);
    Singleton<UI::Framework::IUIManager>::Restore m_ui = Singleton<UI::Framework::IUIManager>::Temp(Ui);
    Singleton<Platform::Network::IGameRpc>::Restore m_rpc = Singleton<Platform::Network::IGameRpc>::Temp(Rpc);

protected:
    // Stands after the fakes and their slots, so it is built with them in place and destroyed
    // before any of them; moved further up, it would outlive what it uses.
    RiftRescueManager Manager;

private:
    // Bound after Manager exists and released before Manager is destroyed, so the slot does not
    // refer to a dead object.
    Singleton<IRiftRescueManager>::Restore m_manager = Singleton<IRiftRescueManager>::Temp(Manager);
    Core::ChList m_subscriptions;
    Core::StateChangedEvent<RunnerState>::Subscription m_states;
};

// --- The shot list

TEST_F(RiftRescueRun, APlayerWithoutShotItemsHasOnlyTheBuiltInShot)
{
    // The inventory is empty and the asset list still pending, so this also shows that the shot
    // list is ready before the assets are.
    Start(Spawn());

    const auto shots = Manager.ShotList();
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0].ShotItem.RefRrscShotConfig, "RRSC_default_shot");
    EXPECT_EQ(shots[0].ShotItem.Tier, 1);
    EXPECT_EQ(shots[0].ShotTier.Address, "RiftRescueProjectile");
    EXPECT_EQ(shots[0].ShotTier.ChargeCost, 0);
    EXPECT_EQ(shots[0].ShotTier.PoolSize, 3);
    EXPECT_EQ(shots[0].ShotTier.Emitter->VollyCount, 1);
    EXPECT_FLOAT_EQ(shots[0].ShotTier.Emitter->Speed, 12.0f);
    EXPECT_EQ(shots[0].ShotTier.Emitter->EmitterTypeCase(),
              Gmt::RiftRescueEmitterProto::EmitterTypeOneofCase::StraightEmitter);
}

// Five items give three shots behind the built-in one. Tiers 0, 7 and 2 become 1, 3 and 2, the
// order of the inventory is kept, and the same id held several times is not merged into one entry.
TEST_F(RiftRescueRun, ShotItemsTakeTheirTierClampedToTheConfigurationAndSkipWhatDoesNotResolve)
{
    Inventory.Add("Spread", 0);  // below 1: the first tier
    Inventory.Add("Spread", 7);  // above the three tiers: the last
    Inventory.Add("Missing", 1); // no configuration
    Inventory.Add("", 2);        // an empty record
    Inventory.Add("Spread", 2);

    Start(Spawn());

    std::vector<std::string> addresses;
    for (const auto& shot : Manager.ShotList())
        addresses.push_back(shot.ShotTier.Address);
    EXPECT_EQ(addresses, (std::vector<std::string>{"RiftRescueProjectile", "Spread_1", "Spread_3", "Spread_2"}));
}

// --- Loading and the go-on

TEST_F(RiftRescueRun, LoadsEveryAssetOfTheRunInOneListInTheStatedOrder)
{
    Inventory.Add("Spread", 1);
    Start(Spawn());

    // The pending list holds the run in Loading, so both the states and the events end there:
    // "started" is out, "loaded" is not.
    EXPECT_EQ(States, (std::vector<std::string>{"Initialize", "Loading"}));
    ASSERT_EQ(Content.Lists.size(), 1u);
    // The comparison covers order and repeats. RiftRescueProjectile is expected twice, so the list
    // is not freed of duplicates, and a change that removes them or sorts the addresses fails
    // here.
    EXPECT_EQ(Content.Last().Addresses,
              (std::vector<std::string>{"Common_hit_vfx", "Common_miss_vfx", "Env_Common", "RiftRescueProjectile",
                                        "RiftRescueProjectile", "Spread_1", "RiftRescueGameplay",
                                        "RiftRescueGameplayRoot", "Monster_Test"}));
    EXPECT_EQ(Events, (std::vector<std::string>{"started"}));
}

// The ways in which a run is told to go on: the player's press on either side of the end of the
// load, the finished map transition, and a campaign, whose start is already the go-on.
enum class GoOn
{
    PressBeforeLoad,
    PressAfterLoad,
    MapTransitionFinished,
    CampaignStart,
};

struct GoOnCase
{
    const char* Name;
    GoOn Road;
};

class RiftRescueGoOn : public RiftRescueRun, public testing::WithParamInterface<GoOnCase>
{
};

// Leaving Loading takes two things, the assets and the go-on, in either order. Each case supplies
// them in its own order and expects the same result from LoadScenes on.
TEST_P(RiftRescueGoOn, LeavesLoadingOnlyWithItsAssetsInAndTheGoOnGiven)
{
    const GoOn road = GetParam().Road;
    Start(road == GoOn::CampaignStart ? Campaign() : Spawn());
    // Sent while the list is still pending, so the runner has to remember the press; it cannot act
    // on it yet.
    if (road == GoOn::PressBeforeLoad)
        Core::StaticCh<Activities::EvtRiftRescueStart>::Send({});
    EXPECT_EQ(Runner().CurrentState(), RunnerState::Loading);

    // For PressBeforeLoad and CampaignStart this is the last condition, and the run moves on
    // within this call. The other two still lack their go-on.
    Content.Last().Finish(true);
    if (road == GoOn::PressAfterLoad || road == GoOn::MapTransitionFinished)
    {
        EXPECT_EQ(Runner().CurrentState(), RunnerState::Loading); // loaded, but not told to go on
        if (road == GoOn::PressAfterLoad)
            Core::StaticCh<Activities::EvtRiftRescueStart>::Send({});
        else
            Core::StaticCh<Map::EvtEncounterFinishMapTransition>::Send(
                {std::make_shared<Activities::RiftRescueMapTransitionData>(
                    "Vexa", Corvane::Platform::Mirrin::Location{}, std::map<std::string, std::int32_t>{}, 0)});
    }

    EXPECT_EQ(Runner().CurrentState(), RunnerState::LoadScenes);
    EXPECT_EQ(Events, (std::vector<std::string>{"started", "loaded"})); // the loaded event once
    ASSERT_EQ(Ui.Pushed.size(), 1u);
    EXPECT_EQ(Ui.Pushed[0]->ScreenId(), "heroics");
    ASSERT_TRUE(Ui.Pushed[0]->SceneLoadData().has_value());
    // The second scene follows the rarity of the source: Rare for the campaign, Common for the
    // spawn.
    EXPECT_EQ(
        Ui.Pushed[0]->SceneLoadData()->SceneNames,
        (std::vector<std::string>{"RiftRescueGameplay", road == GoOn::CampaignStart ? "Env_Rare" : "Env_Common"}));
    // These are hit_vfx and miss_vfx of the run's own environment; the assets of the other rarity
    // are not in the map.
    EXPECT_EQ(Manager.AssetMapSize(), 2u);

    Ui.LoadAll();
    EXPECT_EQ(Runner().CurrentState(), RunnerState::Running);
    EXPECT_TRUE(Manager.IsRunning());
}

// The last argument turns each case's Name into the test's suffix, so the names have to be unique
// and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Roads, RiftRescueGoOn,
                         testing::Values(GoOnCase{"PressBeforeLoad", GoOn::PressBeforeLoad},
                                         GoOnCase{"PressAfterLoad", GoOn::PressAfterLoad},
                                         GoOnCase{"MapTransitionFinished", GoOn::MapTransitionFinished},
                                         GoOnCase{"CampaignStart", GoOn::CampaignStart}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(RiftRescueRun, ACampaignRunWhoseAssetsAreInAtOnceGoesOnWithoutAPress)
{
    // The list ends while it is being requested, so Start alone carries the run through Loading.
    // It rests in LoadScenes because no scene has been reported yet.
    Content.End = LoadEnd::Succeed;
    Start(Campaign());
    EXPECT_EQ(Runner().CurrentState(), RunnerState::LoadScenes);
}

// A missing rarity falls back to the common environment. This differs from a rarity that is set
// but has no environment, such as Epic below, which ends the run.
TEST_F(RiftRescueRun, ARunWithoutRarityUsesTheCommonEnvironment)
{
    Content.End = LoadEnd::Succeed;
    Start(Spawn(RarityType::NoRarity));
    ASSERT_NE(Runner().GetEnvConfig(), nullptr);
    EXPECT_EQ(Runner().GetEnvConfig()->SceneName, "Env_Common");
}

TEST_F(RiftRescueRun, PreloadOfARiftRescueTransitionIsOnlyHeardWhileInitializing)
{
    // The manager's own loading event has moved the run on; a preload afterwards starts no second load.
    Start(Spawn());
    Core::StaticCh<Map::EvtEncounterMapTransitionPreloadEvent>::Send(
        {std::make_shared<Activities::RiftRescueMapTransitionData>(
            "Vexa", Corvane::Platform::Mirrin::Location{}, std::map<std::string, std::int32_t>{{"VI_Charge", 1}}, 1)});
    EXPECT_EQ(Content.Lists.size(), 1u);
    EXPECT_EQ(Runner().CurrentState(), RunnerState::Loading);
}

// --- Runs that do not start or end early

TEST_F(RiftRescueRun, WithoutTheConfigurationTemplateNoRunStartsAndTheMapIsTold)
{
    // Replaces the set from SetUp after the manager has started, which works because the
    // configuration is looked up for each run.
    Gmt.SetTemplates(Testing::RiftRescueTemplates(/*withoutConfig*/ true));
    Start(Spawn());

    // The refusal comes before the first state: no "Initialize", no asset list and no "started".
    // The map still gets "cancelled", its only sign that the run it asked for will not come.
    EXPECT_TRUE(States.empty());
    EXPECT_EQ(Runner().CurrentState(), RunnerState::Idle);
    EXPECT_FALSE(Loop.HasStepOf(&Runner()));
    EXPECT_EQ(Manager.GetInitValues(), nullptr);
    EXPECT_TRUE(Content.Lists.empty());
    EXPECT_EQ(Events, (std::vector<std::string>{"cancelled"}));
}

TEST_F(RiftRescueRun, AFailedAssetLoadCancelsTheRunAndLeavesNothingBehind)
{
    Start(Spawn());
    // The failure carries the run through Cancelled to Idle within this call, without a frame of
    // the loop, and "loaded" is never sent.
    Content.Last().Finish(false);

    EXPECT_EQ(States, (std::vector<std::string>{"Initialize", "Loading", "Cancelled", "Idle"}));
    EXPECT_EQ(Events, (std::vector<std::string>{"started", "cancelled"}));
    ExpectNothingLeft();
}

struct DeclineCase
{
    const char* Name;
    const char* SpawnId; // the spawn the map declined
    bool PressedFirst;   // the player's start came before the decline
    // True only when the declined id is this run's own and the player has not pressed start. The
    // other three cases each break one of these, the empty id included.
    bool Cancels;
};

class RiftRescueDecline : public RiftRescueRun, public testing::WithParamInterface<DeclineCase>
{
};

TEST_P(RiftRescueDecline, AStartDeclinedOnTheMapCancelsItsRunOnTheNextUpdate)
{
    Start(Spawn());
    if (GetParam().PressedFirst)
        Core::StaticCh<Activities::EvtRiftRescueStart>::Send({});
    Core::StaticCh<Activities::EvtRiftRescueStartDeclined>::Send({GetParam().SpawnId});
    EXPECT_EQ(Runner().CurrentState(), RunnerState::Loading); // not within the map's own delivery

    // The decline is put off to an update of the loop, so one frame is needed before its effect
    // can be seen.
    Loop.Frame();
    if (!GetParam().Cancels)
    {
        EXPECT_EQ(Runner().CurrentState(), RunnerState::Loading);
        EXPECT_EQ(Events, (std::vector<std::string>{"started"}));
        return;
    }
    EXPECT_EQ(States, (std::vector<std::string>{"Initialize", "Loading", "Cancelled", "Idle"}));
    EXPECT_EQ(Events, (std::vector<std::string>{"started", "cancelled"}));
    Content.Last().Finish(true); // the abandoned load ends after the run
    // The abandoned list counts as well: it ended after its run was over and must still have been
    // unloaded.
    ExpectNothingLeft();

    // The runner is free for the next rift rescue.
    StartRunning();
}

INSTANTIATE_TEST_SUITE_P(Cases, RiftRescueDecline,
                         testing::Values(DeclineCase{"ThisRunsSpawn", "rift-35", false, true},
                                         DeclineCase{"AnotherSpawn", "rift-150", false, false},
                                         DeclineCase{"AfterThePlayersStart", "rift-35", true, false},
                                         DeclineCase{"NoSpawn", "", false, false}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(RiftRescueRun, ADeclineIsOnlyHeardByASpawnRunInLoading)
{
    Content.End = LoadEnd::Succeed;
    Start(Campaign()); // told to go on by its start: LoadScenes at once
    Core::StaticCh<Activities::EvtRiftRescueStartDeclined>::Send({"rift-35"});
    // Declines act on the next update, so without this frame the check below would pass even if
    // the runner had taken this one up.
    Loop.Frame();
    EXPECT_EQ(Runner().CurrentState(), RunnerState::LoadScenes);
}

TEST_F(RiftRescueRun, ARarityWithoutEnvironmentEndsTheRunInsteadOfWaitingInLoadScenes)
{
    Content.End = LoadEnd::Succeed;
    Start(Spawn(RarityType::Epic));
    Core::StaticCh<Activities::EvtRiftRescueStart>::Send({});

    // The assets load and the press is given, so the run does reach LoadScenes and sends "loaded";
    // only there does the lack of an environment for Epic end it, before any screen is pushed.
    EXPECT_EQ(States, (std::vector<std::string>{"Initialize", "Loading", "LoadScenes", "Cancelled", "Idle"}));
    EXPECT_TRUE(Ui.Pushed.empty());
    EXPECT_EQ(Events, (std::vector<std::string>{"started", "loaded", "cancelled"}));
    ExpectNothingLeft();
}

TEST_F(RiftRescueRun, AFailedShotLeavesTheScreenAndTellsTheMap)
{
    StartRunning();
    Core::StaticCh<Activities::EvtRiftRescueExitWithoutRewards>::Send({});

    // The screen pushed for the scenes was "heroics", and leaving has to take that same one off
    // again.
    EXPECT_EQ(Ui.Popped, (std::vector<std::string>{"heroics"}));
    EXPECT_EQ(Events.back(), "cancelled");
    ExpectNothingLeft();
}

// --- The end of the game and the resolve

TEST_F(RiftRescueRun, GameplayCompleteFiresTheTriggerOfTheStarsAndRecordsTheResultBeforeTheManagerForgets)
{
    StartRunning();
    std::vector<Protos::Common::TriggerProto> fired;
    // A local recorder. It writes through a pointer because the triggers are compared after the
    // listener has been unregistered.
    struct Listener final : State::Rules::ITriggerListener
    {
        std::vector<Protos::Common::TriggerProto>* Fired;
        void TriggerAction(const Protos::Common::TriggerProto& trigger) override { Fired->push_back(trigger); }
    } listener;
    listener.Fired = &fired;
    Triggers.RegisterTriggerAction(Protos::Common::TriggerProto::TriggerTypeOneofCase::RiftRescueTrigger, listener);

    Complete(0);

    // Done before the first ASSERT, which would return from the test and leave Triggers, a member
    // of the fixture, with a listener that has gone out of scope.
    Triggers.UnregisterTriggerAction(listener);
    ASSERT_EQ(fired.size(), 1u);
    using Type = Protos::Common::RiftRescueTrigger::Types::RiftRescueTriggerType;
    EXPECT_EQ(fired[0].RiftRescueTrigger().RrTriggerType, Type::TRIGGER_RIFT_RESCUE_FAILURE);
    EXPECT_EQ(fired[0].RiftRescueTrigger().RrSourceType, Protos::Common::TriggerSourceType::TRIGGER_SOURCE_SPAWN);
    EXPECT_EQ(Runner().CurrentState(), RunnerState::Running); // until the resolve
    // The manager has dropped its values although the run is not over, so whatever the resolve
    // needs must have been recorded by now; the next test sees the 2 of Complete(2) arrive in the
    // request.
    EXPECT_EQ(Manager.GetGameplayValues(), nullptr);
    EXPECT_TRUE(Manager.ShotList().empty());
}

TEST_F(RiftRescueRun, TheResolveRequestCarriesTheRunsValues)
{
    // A level of 4 instead of the default 2 shows that the request takes its level from the
    // source.
    StartRunning(Spawn(RarityType::Common, 4));
    Complete(2);
    RequestResolve();

    const auto request = Rpc.Request<Protos::Rpc::ResolveRiftRescueRequestProto>(0);
    ASSERT_TRUE(request.has_value());
    EXPECT_EQ(request->RefFacRewardFaction, "FAC_Wardens");
    EXPECT_EQ(request->RefRrRiftRescueDataId, "Wardens");
    EXPECT_EQ(request->EncounterResult, 2);
    EXPECT_EQ(request->Rarity, RarityType::Common);
    EXPECT_EQ(request->CrLevel, 4);
    EXPECT_EQ(request->EncounterSource->Spawn().SpawnId, "rift-35");
    EXPECT_TRUE(request->ConsumablesToSpend.empty());
    EXPECT_TRUE(request->Id.empty());

    RequestResolve(); // a second request in the same run sends nothing
    EXPECT_EQ(Rpc.Requests.size(), 1u);
}

TEST_F(RiftRescueRun, ARunOnALocalMapEntityReportsThreeWhileItsTriggerFollowsTheStars)
{
    Map::Entities::Testing::FakeLocalEntities local;
    // An entry under the run's spawn id is what makes this a run on a local map entity.
    local.Entries["rift-35"] = {};
    // Declared after the fake it binds, so at the end of the test the slot goes first and never
    // refers to a destroyed object.
    const auto slot = Singleton<Map::ILocalMapEntityManager>::Temp(local);
    std::vector<Protos::Common::TriggerProto> fired;
    struct Listener final : State::Rules::ITriggerListener
    {
        std::vector<Protos::Common::TriggerProto>* Fired;
        void TriggerAction(const Protos::Common::TriggerProto& trigger) override { Fired->push_back(trigger); }
    } listener;
    listener.Fired = &fired;
    Triggers.RegisterTriggerAction(Protos::Common::TriggerProto::TriggerTypeOneofCase::RiftRescueTrigger, listener);

    StartRunning();
    Complete(0);
    RequestResolve();

    // Here too the local listener goes before an ASSERT can end the test.
    Triggers.UnregisterTriggerAction(listener);
    const auto request = Rpc.Request<Protos::Rpc::ResolveRiftRescueRequestProto>(0);
    ASSERT_TRUE(request.has_value());
    // Complete(0) alone would report 0; the local entity turns it into 3. The trigger checked
    // below still says failure, so the change touches the request and not the stars the trigger is
    // chosen by.
    EXPECT_EQ(request->EncounterResult, 3);
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_EQ(fired[0].RiftRescueTrigger().RrTriggerType,
              Protos::Common::RiftRescueTrigger::Types::RiftRescueTriggerType::TRIGGER_RIFT_RESCUE_FAILURE);
}

TEST_F(RiftRescueRun, QuittingBeforeTheEndResolvesWithZero)
{
    StartRunning();
    // No Complete came before this, so there is no recorded score and the request carries 0.
    RequestResolve();
    const auto request = Rpc.Request<Protos::Rpc::ResolveRiftRescueRequestProto>(0);
    ASSERT_TRUE(request.has_value());
    EXPECT_EQ(request->EncounterResult, 0);
}

enum class Reply
{
    Standard,
    Bonus,
    ErrorStatus,
    TransportFailure,
};

// One answer of the server and what it must lead to. States and Events hold only what the reply
// itself causes, as the test clears both lists just before it.
struct ReplyCase
{
    const char* Name;
    Reply Answer;
    std::vector<std::string> States; // from Running on
    std::vector<std::string> Events; // after the run's start
    // Whether the "heroics" screen is popped by the runner. That is expected where the run ends as
    // cancelled; a resolved run leaves the screen alone.
    bool LeavesTheScreen;
};

class RiftRescueResolveReply : public RiftRescueRun, public testing::WithParamInterface<ReplyCase>
{
};

TEST_P(RiftRescueResolveReply, EndsTheRunByItsOutcome)
{
    StartRunning();
    Complete(2);
    RequestResolve();
    // Drops what the run did on its way here, so the expectations need not repeat "Initialize" to
    // "Running".
    States.clear();
    Events.clear();

    Protos::Rpc::ResolveRiftRescueResponseProto reply;
    // Begins as a full success with one reward, and the cases below change a single field or send
    // no reply at all, so a different outcome comes from that one change.
    reply.ErrorStatus = Protos::StatusCode::SUCCESS;
    reply.SuccessLevel = Protos::Rpc::SuccessLevel::SUCCESSLEVEL_STANDARD;
    reply.Rewards.emplace_back();
    switch (GetParam().Answer)
    {
    case Reply::Standard:
        Rpc.Reply(0, reply);
        break;
    case Reply::Bonus:
        reply.SuccessLevel = Protos::Rpc::SuccessLevel::SUCCESSLEVEL_BONUS_1;
        Rpc.Reply(0, reply);
        break;
    case Reply::ErrorStatus:
        reply.ErrorStatus = Protos::StatusCode::ERR;
        Rpc.Reply(0, reply);
        break;
    case Reply::TransportFailure:
        Rpc.Fail(0, "connection lost");
        break;
    }

    EXPECT_EQ(States, GetParam().States);
    EXPECT_EQ(Events, GetParam().Events);
    EXPECT_EQ(!Ui.Popped.empty(), GetParam().LeavesTheScreen);
    // Skipped for the two failures, where the event must not come; that it stays away is checked
    // by the Events comparison above.
    if (Resolved)
    {
        EXPECT_EQ(Resolved->EncounterType, Protos::Gmt::EncounterProto::TypeOneofCase::RefRrRiftRescue);
        ASSERT_NE(Resolved->EncounterReward, nullptr);
        EXPECT_EQ(Resolved->EncounterReward->Rewards.size(), 1u);
        EXPECT_EQ(Resolved->EncounterReward->DisplayType, UI::Framework::RewardDisplayType::SCALED);
        ASSERT_TRUE(Resolved->EncounterSource.has_value());
        EXPECT_EQ(Resolved->EncounterSource->Spawn().SpawnId, "rift-35");
    }
    ExpectNothingLeft();
}

// Standard and Bonus send the same events and differ in the state they pass: only the standard
// level goes through GiveRewards. "stars 2" is the score given to Complete. The failures send
// "cancelled" in place of both events.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, RiftRescueResolveReply,
    testing::Values(
        ReplyCase{"Standard", Reply::Standard, {"GiveRewards", "Idle"}, {"stars 2", "resolved"}, false},
        ReplyCase{"Bonus", Reply::Bonus, {"ExitWithoutRewards", "Idle"}, {"stars 2", "resolved"}, false},
        ReplyCase{"ErrorStatus", Reply::ErrorStatus, {"ExitWithoutRewards", "Idle"}, {"cancelled"}, true},
        ReplyCase{"TransportFailure", Reply::TransportFailure, {"ExitWithoutRewards", "Idle"}, {"cancelled"}, true}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(RiftRescueRun, AReplyAfterTheRunEndedIsDropped)
{
    StartRunning();
    RequestResolve();
    // Ends the run while its request is still unanswered.
    Core::StaticCh<Activities::EvtRiftRescueExitWithoutRewards>::Send({});
    // Removes the "cancelled" of that exit, so anything found later was caused by the late reply.
    Events.clear();

    Protos::Rpc::ResolveRiftRescueResponseProto reply;
    reply.ErrorStatus = Protos::StatusCode::SUCCESS;
    reply.SuccessLevel = Protos::Rpc::SuccessLevel::SUCCESSLEVEL_STANDARD;
    // A success, which in a live run would give rewards. The runner is Idle by now and must
    // neither send an event nor change its state.
    Rpc.Reply(0, reply);

    EXPECT_TRUE(Events.empty());
    ExpectNothingLeft();
}

// --- The triggers' cinematics

TEST_F(RiftRescueRun, ADuplicateAssetIdStopsTheMapAtIt)
{
    auto templates = Testing::RiftRescueTemplates();
    for (auto& held : templates)
        if (held.TemplateId == "RRCV_RiftRescueConfigValues")
        {
            auto& common = held.MutableRiftRescueConfigValues().EnvConfig.front().AssetMap;
            common.insert(common.begin() + 1, common.front()); // hit_vfx twice, then miss_vfx
        }
    Gmt.SetTemplates(std::move(templates));
    // Created before Start, because the message is logged while the run loads.
    Core::Testing::GroupLog log("manager.riftrescue");
    Content.End = LoadEnd::Succeed;
    Start(Spawn());

    // Of hit_vfx, hit_vfx, miss_vfx only the first is kept: the map stops at the duplicate, it
    // does not skip it.
    EXPECT_EQ(Manager.AssetMapSize(), 1u);
    EXPECT_NE(Manager.GetEnvironmentAsset("hit_vfx"), nullptr);
    EXPECT_EQ(Manager.GetEnvironmentAsset("miss_vfx"), nullptr); // after the duplicate: not added
    EXPECT_EQ(log.Containing("Duplicate key in rift rescue asset map").size(), 1u);
}

TEST_F(RiftRescueRun, AnAssetMissingFromTheListKeepsItsIdWithoutAPool)
{
    Content.End = LoadEnd::Succeed;
    // The list still ends in success; only this one address has nothing behind it.
    Content.Assets.erase("Common_miss_vfx");
    Core::Testing::GroupLog log("manager.riftrescue");
    Start(Spawn());
    // Still 2: the id is kept with a null value, so the size alone does not tell how many assets
    // are usable.
    ASSERT_EQ(Manager.AssetMapSize(), 2u);

    Manager.PreparePool();
    EXPECT_EQ(Pools.Live.size(), 1u); // hit_vfx's
    EXPECT_EQ(Manager.GetEnvironmentAsset("miss_vfx"), nullptr);
    // Counted after both PreparePool and the lookup, so the two together may log the message only
    // once.
    EXPECT_EQ(log.Containing("The value for the miss_vfx key in the rift rescue asset map is null.").size(), 1u);
}

TEST_F(RiftRescueRun, AGameplayIdThatDoesNotResolveLeavesTheDefaultsWithoutAMapGameplay)
{
    auto templates = Testing::RiftRescueTemplates();
    for (auto& held : templates)
        if (held.TemplateId == "RR_Wardens")
            held.MutableRiftRescue().RefRrgRiftRescueGameplay = "Unknown";
    Gmt.SetTemplates(std::move(templates));
    // The run starts all the same; an unknown gameplay id is no reason to cancel it, unlike a
    // missing configuration.
    Start(Spawn());

    ASSERT_NE(Manager.GetGameplayValues(), nullptr);
    EXPECT_EQ(Manager.GetGameplayValues()->MonsterHealth, 1); // the default, not the template's 3
    EXPECT_EQ(Manager.GetGameplayValues()->MissesUntilLoss, 5);
}

TEST_F(RiftRescueRun, CinematicsHoldTheWholeSceneAndRiftRescueInterruptionsOnlyItsShots)
{
    // No scene yet: nothing to hold, nothing fails.
    Core::StaticCh<Cinematics::EvtOnCinematicStart>::Send({});
    Core::StaticCh<Cinematics::EvtOnCinematicEnd>::Send({});

    // Builds the scene directly, without a run, since the holds depend on the published scene and
    // not on the runner's state.
    auto& scene =
        *RiftRescueGameplayContent::BuildScene(Runtime, Runtime.ActiveScene()).GetComponent<RiftRescueScene>();
    // The manual clock has to be moved on by hand; the tick after it runs the scene's first frame.
    Clock->Advance(1.0 / 30);
    Runtime.Tick(); // the scene publishes itself
    ASSERT_EQ(Manager.GetActiveRiftRescueScene(), &scene);
    std::vector<bool> shotImage;
    (void)scene.InputPanel()->ShotImageVisibleEvent().Add([&shotImage](bool shown) { shotImage.push_back(shown); });
    // Kept for the checks below, because scene.Camera() returns null while the camera is off.
    auto* camera = scene.Camera();
    ASSERT_NE(camera, nullptr);

    Core::StaticCh<Cinematics::EvtOnCinematicStart>::Send({});
    EXPECT_FALSE(scene.UICanvas()->ActiveSelf());
    EXPECT_FALSE(camera->Enabled());
    EXPECT_EQ(scene.Camera(), nullptr); // off, it is nobody's main camera
    Core::StaticCh<Cinematics::EvtOnCinematicEnd>::Send({});
    EXPECT_TRUE(scene.UICanvas()->ActiveSelf());
    EXPECT_TRUE(camera->Enabled()); // the held camera comes back
    EXPECT_EQ(scene.Camera(), camera);
    // Forgets what the cinematic did to the shot image, so the list compared below belongs to the
    // interruptions alone.
    shotImage.clear();

    State::Rules::EvtOnInterruptionBegin other;
    // The Mutable call is made for its effect: it selects the trigger's kind, and no field needs
    // to be filled in.
    other.Trigger.emplace().MutableQuestGiverTrigger();
    Core::StaticCh<State::Rules::EvtOnInterruptionBegin>::Send(other);
    State::Rules::EvtOnInterruptionBegin rift;
    rift.Trigger.emplace().MutableRiftRescueTrigger();
    Core::StaticCh<State::Rules::EvtOnInterruptionBegin>::Send(rift);
    State::Rules::EvtOnAllInterruptionsResolved resolved;
    // The end carries the trigger of the interruption it closes, so it is recognised as a rift
    // rescue one.
    resolved.Trigger = rift.Trigger;
    Core::StaticCh<State::Rules::EvtOnAllInterruptionsResolved>::Send(resolved);
    // One false from the rift rescue interruption and one true from its end; a reaction to the
    // quest giver would have put another entry in front.
    EXPECT_EQ(shotImage, (std::vector<bool>{false, true})); // the quest giver's interruption held nothing
}

TEST_F(RiftRescueRun, EveryMatchingTriggerEntryQueuesItsCinematicWithItsPriority)
{
    auto templates = Testing::RiftRescueTemplates();
    using Type = Protos::Common::RiftRescueTrigger::Types::RiftRescueTriggerType;
    using Source = Protos::Common::TriggerSourceType;
    // Relies on the rift rescue record being the first of the templates. The reference points into
    // them, so all entries have to be added before the set is moved away below.
    auto& record = templates.front().MutableRiftRescue();
    const auto entry = [&record](Type type, Source source, const char* cinematic, int priority)
    {
        auto& data = record.TriggerData.emplace_back();
        data.RiftRescueTrigger.Mutable().RrTriggerType = type;
        data.RiftRescueTrigger.Mutable().RrSourceType = source;
        data.U3DRefCinematic = cinematic;
        data.Priority = priority;
    };
    // The run is a won spawn, so of these five only priorities 5 and 9 fit. 6 has the wrong
    // outcome, 7 the wrong source, and 8 names a cinematic that has no asset.
    entry(Type::TRIGGER_RIFT_RESCUE_SUCCESS, Source::TRIGGER_SOURCE_SPAWN, "cine_Win", 5);
    entry(Type::TRIGGER_RIFT_RESCUE_FAILURE, Source::TRIGGER_SOURCE_SPAWN, "cine_Lose", 6);
    entry(Type::TRIGGER_RIFT_RESCUE_SUCCESS, Source::TRIGGER_SOURCE_SPAWN, "cine_Win", 9);
    entry(Type::TRIGGER_RIFT_RESCUE_SUCCESS, Source::TRIGGER_SOURCE_CAMPAIGN, "cine_Win", 7);
    entry(Type::TRIGGER_RIFT_RESCUE_SUCCESS, Source::TRIGGER_SOURCE_SPAWN, "cine_NotLoaded", 8);
    Gmt.SetTemplates(std::move(templates));
    Cinematics::THCinematicScriptAsset win(std::make_shared<Cinematics::THCinematicScriptData>("cine_Win", Runtime));
    Content.Assets["cine_Win"] = &win;

    StartRunning();
    // The cinematic without an asset is requested like the others, so it drops out because nothing
    // was loaded for it and not because it was never asked for.
    EXPECT_NE(std::ranges::find(Content.Last().Addresses, "cine_NotLoaded"), Content.Last().Addresses.end());
    Complete(2);

    std::vector<int> priorities;
    for (const auto& queued : Interruptions.Queued)
        priorities.push_back(queued->Priority());
    // Two entries name the same cinematic and both are queued, each with its own priority.
    EXPECT_EQ(priorities, (std::vector<int>{5, 9}));
}

TEST_F(RiftRescueRun, ATriggerWithoutARunQueuesNothing)
{
    Protos::Common::TriggerProto trigger;
    trigger.MutableRiftRescueTrigger().RrTriggerType =
        Protos::Common::RiftRescueTrigger::Types::RiftRescueTriggerType::TRIGGER_RIFT_RESCUE_BEGIN;
    // Activated by hand while no run exists, so there is no record whose entries could be matched.
    Triggers.ActivateTrigger(trigger);
    EXPECT_TRUE(Interruptions.Queued.empty());
}

// --- Many runs

TEST_F(RiftRescueRun, AHundredRunsLeaveNoPoolUpdateOrListenerBehind)
{
    for (int run = 0; run < 100; ++run)
    {
        StartRunning();
        // Called by the test because starting a run makes no pools by itself; it adds two, for
        // hit_vfx and miss_vfx.
        Manager.PreparePool();
        ASSERT_EQ(Pools.Live.size(), 2u);
        Complete(3);
        RequestResolve();
        Protos::Rpc::ResolveRiftRescueResponseProto reply;
        reply.ErrorStatus = Protos::StatusCode::SUCCESS;
        reply.SuccessLevel = Protos::Rpc::SuccessLevel::SUCCESSLEVEL_STANDARD;
        // Old requests stay in the list, so the newest is the last: run 0 answers index 0 and run
        // 99 answers index 99.
        Rpc.Reply(Rpc.Requests.size() - 1, reply);
        ASSERT_EQ(Runner().CurrentState(), RunnerState::Idle);
    }
    // Two pools in each of 100 runs; as many deleted as created means that none was carried over
    // into the next run.
    EXPECT_EQ(Pools.Created, 200);
    EXPECT_EQ(Pools.Deleted, 200);
    ExpectNothingLeft();

    // No state of a past run still listens: these reach nobody.
    const auto requests = Rpc.Requests.size();
    Core::StaticCh<Activities::EvtRiftRescueStart>::Send({});
    Complete(1);
    RequestResolve();
    Core::StaticCh<Activities::EvtRiftRescueExecuteLoading>::Send({});
    EXPECT_EQ(Rpc.Requests.size(), requests);
    // One list for each run; a loading state that still listened would have answered the event
    // above with a 101st.
    EXPECT_EQ(Content.Lists.size(), 100u);
    EXPECT_EQ(Runner().CurrentState(), RunnerState::Idle);
}

} // namespace
} // namespace Ruvadi::Activities::RiftRescue
