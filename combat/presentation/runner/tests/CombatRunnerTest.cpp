// The combat runner on a scene built in code: what it loads and starts, how it turns the player's commands into
// the simulation's requests under the combo rules, the slow motion and the time scale, input across cinematics and
// interruptions, the fault boundary of its step, and how a fight ends.

#include "cinematics/api/CinematicEvents.h"
#include "combat/core/CoreConsumableInstance.h"
#include "combat/presentation/api/CombatEvents.h"
#include "combat/presentation/api/IVisualsGameMode.h"
#include "combat/presentation/board/CombatAnimEvents.h"
#include "combat/presentation/board/CombatCharacter.h"
#include "combat/presentation/runner/CombatVisualEvents.h"
#include "combat/presentation/runner/Command.h"
#include "combat/presentation/runner/tests/RunnerTestKit.h"
#include "combat/presentation/states/AbilityTargetingState.h"
#include "combat/presentation/states/CombatVisualState.h"
#include "combat/presentation/ui/CombatInputManager.h"
#include "core/StaticCh.h"
#include "core/tests/LogCapture.h"
#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "progression/api/ITutorialManager.h"
#include "state/rules/EvtOnAllInterruptionsResolved.h"
#include "state/rules/EvtOnInterruptionBegin.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::Combat::Presentation::Testing
{
namespace
{

using Ruvadi::Core::StaticCh;
using Task = G::CCOTaskType;
using Id = CombatVisualStateId;

// Adds to the runner fixture a fight that is ready for commands. Tests then either send events and
// call Frame, which goes through the input buffer, or call TriggerInput directly, which skips the
// buffer and needs no frame. What the runner asks of the simulation is read as text from the fake
// adapter's Requests.
class CombatRunnerTest : public RunnerFixture
{
protected:
    // A started fight whose scene is in, the player's side holding the turn and the runner listening.
    CombatFriendlyPlayer& Playing(std::shared_ptr<G::CombatCoreDataProto> record = nullptr)
    {
        // The order matters: the board, the state machine and the input manager exist only after
        // the scene's announcement, and the player's side with its hero is made after that.
        StartRunner(std::move(record));
        LoadScene();
        CombatFriendlyPlayer& side = MakeFriendly();
        // The tap is built with true where the secondary attack and the ability get false. Tests
        // rest on that difference: taps count up a combo, while a secondary attack sets the count
        // back to 0.
        Hero().TapCommand = std::make_shared<Command>("Tap", Task::CCO_TASK_ATTACK, true, 1);
        Hero().SecondaryAttackCommand =
            std::make_shared<Command>("Secondary", Task::CCO_TASK_SECONDARY_ATTACK, false, 1);
        Hero().CharacterCommand = std::make_shared<Command>("Ability", Task::CCO_TASK_ABILITY_01, false, 1);
        // The input manager is told of the hero after the commands are in place, so the events
        // sent by the tests find them.
        Input().OnNewCharacterSelect(Hero());
        // The runner clears this itself when it takes a command, so a test that wants a second
        // command through the buffer has to set it again.
        m_runner->SetListenToInput(true);
        return side;
    }
    // Dereferences the player's side and its selected character, so it may be called only after
    // Playing has made them. Input has the same limit: its manager comes with the scene.
    [[nodiscard]] CombatCharacter& Hero() const { return *m_runner->FriendlyActorPlayer()->SelectedCharacter(); }
    [[nodiscard]] CombatInputManager& Input() const { return *m_runner->SideContent().InputManager.Get(); }
    // Builds a swipe that carries a switch to the right as its sub-command and triggers it at the
    // given combo count. The count decides the outcome: at 1 it becomes a plain target switch, at
    // 2 a swipe attack.
    void Swipe(int combo)
    {
        auto right = std::make_shared<Command>("SwitchRight", Task::CCO_TASK_SWITCH_TARGET_RIGHT, false, 0);
        // Set before the swipe is made from this command, so that the sub-command carries it as
        // well.
        right->CanCast = true;
        Hero().SwitchRight = right;
        const Command swipeTemplate("Swipe", Task::CCO_TASK_SWIPE_ATTACK, true, 0);
        m_runner->TriggerInput(Command(swipeTemplate, 0.0f, Command::Sub(*right)), combo);
    }
};

// Checks the runner on both sides of the announcement: StartRunner alone leaves the machine
// unbuilt and the adapter not started, and LoadScene brings the board, machine, input manager and
// camera helper.
TEST_F(CombatRunnerTest, TheSceneSettingsBuildTheBoardAndTheMachineAndStartTheSimulation)
{
    StartRunner();
    EXPECT_EQ(m_runner->ActiveStateMachine(), nullptr) << "nothing is built before the scene announces itself";
    EXPECT_EQ(m_adapter->Starts, 0);
    LoadScene();
    ASSERT_NE(m_runner->Board(), nullptr);
    ASSERT_NE(m_runner->ActiveStateMachine(), nullptr);
    EXPECT_EQ(m_runner->ActiveStateMachine()->StackDepth(), 0u) << "no state is entered until the first wave";
    // The machine is filled up front: each of these 18 ids must already have its object although
    // no state has been entered. The id's number is printed because a failed pointer comparison
    // would not tell which state is missing.
    for (const Id id : {Id::InitState, Id::IntroState, Id::AttackState, Id::CutsceneState, Id::ActiveAbilityState,
                        Id::DestroyState, Id::NewWaveState, Id::PositionState, Id::ProcUpdateState, Id::IdleState,
                        Id::SwapCharacterState, Id::TurnSwitchState, Id::FriendlyState, Id::DefenseState,
                        Id::OpponentState, Id::VictoryState, Id::DefeatState, Id::AbilityTargetingState})
        EXPECT_NE(m_runner->GetStateObject(id), nullptr) << static_cast<int>(id);
    // Two ids share a class here but not an object, so what one of them holds during a turn does
    // not show up in the other.
    EXPECT_NE(m_runner->GetStateObject(Id::FriendlyState), m_runner->GetStateObject(Id::AttackState))
        << "the friendly state is a second attack-state object";
    EXPECT_NE(m_runner->SideContent().InputManager.Get(), nullptr);
    EXPECT_NE(m_runner->CameraHelper(), nullptr);
}

struct TriggerDataCase
{
    const char* Name;
    bool WithTriggerData;
    bool ExpectList;
};
// Adds the case parameter to the fight fixture; the other parameterised suites below are built in
// the same way.
class CinematicList : public CombatRunnerTest, public testing::WithParamInterface<TriggerDataCase>
{
};
TEST_P(CinematicList, IsMadeOnlyForARecordWithTriggerData)
{
    auto record = std::make_shared<G::CombatCoreDataProto>();
    // An entry in the trigger data is what makes the difference; without it the record is a
    // default one.
    if (GetParam().WithTriggerData)
        record->TriggerData.emplace_back().U3DRefCinematic = "cine_Test_Trigger";
    StartRunner(record);
    // Read straight after StartRunner, with no scene loaded: the list is decided by the record at
    // the start, not by the announcement.
    EXPECT_EQ(m_runner->CinematicAssetList() != nullptr, GetParam().ExpectList);
}
// The case's Name becomes part of the test's name, so within a suite names must be unique and made
// of letters and digits only.
INSTANTIATE_TEST_SUITE_P(Cases, CinematicList,
                         testing::Values(TriggerDataCase{"NoTriggerData", false, false},
                                         TriggerDataCase{"OneEntry", true, true}),
                         [](const auto& info) { return std::string(info.param.Name); });

// The fields are nested: DisableComboMessage matters only with MiscOptions set, and Condition only
// with both.
struct ComboSwitchCase
{
    const char* Name;
    bool MiscOptions;
    bool DisableComboMessage;
    const char* Condition;
    bool ExpectDisabled;
};
class ComboSwitch : public CombatRunnerTest, public testing::WithParamInterface<ComboSwitchCase>
{
};
// The condition says when combos are enabled, so the result is inverted: a condition that does not
// hold gives true for DisableCombo. With the options, the message or the condition's text absent
// there is nothing to fail, and combos stay on.
TEST_P(ComboSwitch, FollowsTheRecordsCondition)
{
    auto record = std::make_shared<G::CombatCoreDataProto>();
    if (GetParam().MiscOptions)
    {
        // Assigning an empty message makes the options present, which separates a record with bare
        // options from one that has none.
        record->MiscOptions = G::MiscOptions{};
        if (GetParam().DisableComboMessage)
        {
            G::DisableCombo disable;
            disable.RefCondConditionToEnable = GetParam().Condition;
            record->MiscOptions.Mutable().DisableCombo = std::move(disable);
        }
    }
    StartRunner(record);
    EXPECT_EQ(m_runner->DisableCombo(), GetParam().ExpectDisabled);
}
INSTANTIATE_TEST_SUITE_P(
    Cases, ComboSwitch,
    testing::Values(ComboSwitchCase{"NoMiscOptions", false, false, "", false},
                    ComboSwitchCase{"NoDisableComboMessage", true, false, "", false},
                    ComboSwitchCase{"EmptyCondition", true, true, "", false},
                    // No conditional manager answers: the condition does not hold, so combos are off.
                    ComboSwitchCase{"ConditionThatDoesNotHold", true, true, "cond_never", true}),
    [](const auto& info) { return std::string(info.param.Name); });

// Another scene's interface would take the board's gestures: it is put away while the fight runs and comes back
// after it. The persistent scene's popups show only when opened and must show over the fight: they stay.
TEST_F(CombatRunnerTest, AFightPutsOtherScenesCanvasesAwayButKeepsThePersistentPopups)
{
    // The two canvases differ in the scene that owns them, which is what decides their fate: the
    // map's goes from enabled to disabled and back, the persistent one stays enabled throughout.
    Engine::Scene& map = m_runtime->LoadScene("Map");
    auto& mapCanvas = m_runtime->CreateObject("MapCanvas", &map).AddComponent<Engine::Canvas>();
    auto& popups =
        m_runtime->CreateObject("prefab_popup", &m_runtime->PersistentScene()).AddComponent<Engine::Canvas>();
    StartRunner();
    LoadScene();
    EXPECT_FALSE(mapCanvas.Enabled());
    EXPECT_TRUE(popups.Enabled());
    // Disposal alone must bring the map's canvas back; the fight has neither been won nor lost at
    // this point.
    m_runner->Dispose();
    EXPECT_TRUE(mapCanvas.Enabled());
    EXPECT_TRUE(popups.Enabled());
}

TEST_F(CombatRunnerTest, OnlyTheNewestOfTwoCommandsQueuedInOneFrameIsTriggered)
{
    Playing();
    StaticCh<TapTriggeredEvt>::Send({});
    StaticCh<EvtSecondaryAttack>::Send({});
    // Proves that both commands were buffered. Otherwise the single request below could also come
    // from a tap that was never queued.
    ASSERT_EQ(Input().BufferedInputs().size(), 2u);
    Frame();
    // A request reads as the kind of call, the task and the combo count. The secondary attack
    // still goes out with count 1; the count drops to 0 only afterwards.
    EXPECT_EQ(m_adapter->Requests, std::vector<std::string>{"perform CCO_TASK_SECONDARY_ATTACK 1"});
    EXPECT_EQ(m_runner->ComboCount(), 0) << "a command that cannot combo breaks the combo after it";
    // The older tap is thrown away with the frame instead of waiting for the next one, so a burst
    // of taps cannot play out as a chain later on.
    EXPECT_TRUE(Input().BufferedInputs().empty());
    EXPECT_FALSE(m_runner->ListenToInput()) << "the runner waits for the simulation's answer";
}

TEST_F(CombatRunnerTest, ACommandIsTakenOnlyWhileTheSimulationHasNothingToShow)
{
    Playing();
    // Stands for a simulation that still has events to show. The command must wait in the buffer
    // meanwhile, neither requested nor lost.
    m_adapter->QueueEmpty = false;
    StaticCh<TapTriggeredEvt>::Send({});
    Frame();
    EXPECT_TRUE(m_adapter->Requests.empty());
    m_adapter->QueueEmpty = true;
    std::vector<std::string> taken;
    const auto listening = StaticCh<EvtCombatCommandTaken>::Subscribe([&](const EvtCombatCommandTaken& e)
                                                                      { taken.push_back(e.CommandName); });
    // No new tap is sent before this frame: the request comes from the one that was buffered while
    // the simulation was busy.
    Frame();
    EXPECT_EQ(m_adapter->Requests, std::vector<std::string>{"perform CCO_TASK_ATTACK 1"});
    EXPECT_EQ(taken, std::vector<std::string>{"Tap"}) << "the command taken is announced once, by name";
}

// SecondRequest differs only in its last number: 2 means the second tap continued the combo, 1
// that it started a new one.
struct ComboWindowCase
{
    const char* Name;
    float ListeningSeconds; // before the second tap
    const char* SecondRequest;
};
class ComboWindow : public CombatRunnerTest, public testing::WithParamInterface<ComboWindowCase>
{
};
TEST_P(ComboWindow, BreaksTheComboOnceMoreThanFiveSecondsOfListeningHavePassed)
{
    Playing();
    StaticCh<TapTriggeredEvt>::Send({});
    Frame(0.05f);
    ASSERT_EQ(m_adapter->Requests, std::vector<std::string>{"perform CCO_TASK_ATTACK 1"});
    // Taking the first tap turned listening off. The window is measured in listening time, so the
    // wait has to run with listening on, and the second tap could not be taken otherwise.
    m_runner->SetListenToInput(true);
    // The sum of 0.1 steps may be off by a rounding error and add a frame. The cases leave room
    // for it: 4.5 gives at most 46 frames, or 4.6 s, below the five-second limit, and 5.2 gives at
    // least 52 frames, above it.
    for (float listened = 0.0f; listened < GetParam().ListeningSeconds; listened += 0.1f)
        Frame(0.1f);
    StaticCh<TapTriggeredEvt>::Send({});
    Frame(0.05f);
    ASSERT_EQ(m_adapter->Requests.size(), 2u);
    EXPECT_EQ(m_adapter->Requests[1], GetParam().SecondRequest);
}
INSTANTIATE_TEST_SUITE_P(Cases, ComboWindow,
                         testing::Values(ComboWindowCase{"WithinTheWindow", 4.5f, "perform CCO_TASK_ATTACK 2"},
                                         ComboWindowCase{"PastTheWindow", 5.2f, "perform CCO_TASK_ATTACK 1"}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(CombatRunnerTest, ACombosCountStopsAtOneMoreThanTheHerosMultipliers)
{
    Playing();
    // The count of 7 is cut to 3, which is the limit for a hero with two multipliers: 2 + 1. The
    // stored count is the cut one as well, so the next combo step goes on from 3.
    m_runner->TriggerInput(Command(*Hero().TapCommand, 0.0f), 7);
    EXPECT_EQ(m_adapter->Requests, std::vector<std::string>{"perform CCO_TASK_ATTACK 3"});
    EXPECT_EQ(m_runner->ComboCount(), 3);
}

TEST_F(CombatRunnerTest, AHeroWithoutComboMultipliersLimitsEveryComboToOne)
{
    // The second argument sets no multipliers, so the limit is 0 + 1 = 1 and the 3 asked for below
    // goes out as 1. The team is replaced before Playing, which makes the player's side.
    m_team = TeamEntity({"PlayerAvatar"}, 0);
    Playing();
    m_runner->TriggerInput(Command(*Hero().TapCommand, 0.0f), 3);
    EXPECT_EQ(m_adapter->Requests, std::vector<std::string>{"perform CCO_TASK_ATTACK 1"});
}

TEST_F(CombatRunnerTest, ASwipeAtComboOneIsAPlainTargetSwitch)
{
    Playing();
    // The request names the sub-command's task and not the swipe's own, and the attack flag stays
    // off because no swipe attack was asked for.
    Swipe(1);
    EXPECT_EQ(m_adapter->Requests, std::vector<std::string>{"perform CCO_TASK_SWITCH_TARGET_RIGHT 0"})
        << "the switch cannot combo: the count goes to 0";
    EXPECT_FALSE(m_runner->SwipeAttack());
}

TEST_F(CombatRunnerTest, ASwipeDuringACombosIsASwipeAttackWhosePositionEventIsNotShown)
{
    Playing();
    // One step further in the combo the same gesture goes out as "swipe" with its count of 2 kept.
    // The task is again that of the sub-command; the kind of call tells the two cases apart.
    Swipe(2);
    EXPECT_EQ(m_adapter->Requests, std::vector<std::string>{"swipe CCO_TASK_SWITCH_TARGET_RIGHT 2"});
    // The flag has to outlive the request, since it is needed when the simulation's position event
    // arrives.
    EXPECT_TRUE(m_runner->SwipeAttack());
}

// Index is the hero the ability belongs to; 0 is the one in play.
struct AbilityCase
{
    const char* Name;
    int Index;
    const char* Request;
};
class AbilityCommand : public CombatRunnerTest, public testing::WithParamInterface<AbilityCase>
{
};
TEST_P(AbilityCommand, OfAnotherHeroRequestsASwap)
{
    Playing();
    // The third argument is the hero's index and the last one the combo count. In a swap request
    // the number is the index and comes before the task, so "swap 1" is hero 1, not combo 1.
    m_runner->TriggerInput(Command(*Hero().CharacterCommand, 0.0f, GetParam().Index), 1);
    EXPECT_EQ(m_adapter->Requests, std::vector<std::string>{GetParam().Request});
}
INSTANTIATE_TEST_SUITE_P(Cases, AbilityCommand,
                         testing::Values(AbilityCase{"TheActiveHero", 0, "perform CCO_TASK_ABILITY_01 1"},
                                         AbilityCase{"AnotherHero", 1, "swap 1 CCO_TASK_ABILITY_01"}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(CombatRunnerTest, ACommandBeyondTheActionPointsLeftRequestsNothing)
{
    Playing();
    // Changed after the fight has started: the runner has to look at the points when a command is
    // triggered, not keep the number from the start. The same tap goes through in the other tests,
    // so the missing points are what stops it.
    m_team.ActionPointsValue = 0;
    m_runner->TriggerInput(Command(*Hero().TapCommand, 0.0f), 1);
    EXPECT_TRUE(m_adapter->Requests.empty());
}

// The two ways a fight can end while the game is slowed; each must restore the speed by itself.
struct TimeScaleCase
{
    const char* Name;
    bool Dispose; // else the finish
};
class TimeScaleReset : public CombatRunnerTest, public testing::WithParamInterface<TimeScaleCase>
{
};
TEST_P(TimeScaleReset, LeavesTheGameAtNormalSpeedWhenTheFightEndsDuringASlowMotion)
{
    Playing();
    // Slow motion has to be switched on before the combo window opens for the window to change the
    // time scale.
    m_runner->ToggleSlowMo(true);
    StaticCh<EvtComboWindowStart>::Send({.SlowMoDuration = 0.2f, .SlowMoAmount = 0.2f});
    // Makes sure the game really is slow before the fight ends; without it the final check would
    // pass on a scale that never moved.
    ASSERT_FLOAT_EQ(m_runtime->TimeScale(), 0.2f);
    if (GetParam().Dispose)
        m_runner->Dispose();
    else
        m_runner->FinishCombat(false);
    // The time scale belongs to the whole runtime, so a value left at 0.2 would slow down whatever
    // runs after the fight.
    EXPECT_FLOAT_EQ(m_runtime->TimeScale(), 1.0f);
    EXPECT_FALSE(m_runner->SlowMoEnabled());
}
INSTANTIATE_TEST_SUITE_P(Cases, TimeScaleReset,
                         testing::Values(TimeScaleCase{"Finish", false}, TimeScaleCase{"Dispose", true}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(CombatRunnerTest, AComboSlowMotionLastsOneSecondOfUnscaledTime)
{
    Playing();
    m_runner->ToggleSlowMo(true);
    StaticCh<EvtComboWindowStart>::Send({.SlowMoDuration = 0.2f, .SlowMoAmount = 0.2f});
    m_runner->SetListenToInput(false);
    // Nine frames make 0.9 s, short of the second, so the game must still be slow. If the runner
    // counted scaled time, the second would take 5 s at a scale of 0.2 and the last check would
    // fail.
    for (int frame = 0; frame < 9; ++frame)
        Frame(0.1f);
    EXPECT_FLOAT_EQ(m_runtime->TimeScale(), 0.2f);
    Frame(0.1f);
    // Two frames bring the total to 1.1 s: the spare one keeps rounding in the sum of 0.1 steps
    // from deciding the result.
    Frame(0.1f);
    EXPECT_FLOAT_EQ(m_runtime->TimeScale(), 1.0f);
}

TEST_F(CombatRunnerTest, AnEnemysComboWindowChangesNothing)
{
    Playing();
    m_runner->ToggleSlowMo(true);
    FakeEntity enemy{5, "Grunt", {}, {"Grunt"}};
    // Playing gives the turn to the player's side. Handing it to an enemy is the one difference
    // from the slow motion tests above, so the unchanged scale comes from the turn's owner.
    m_runner->SetCurrentTurn(&enemy);
    StaticCh<EvtComboWindowStart>::Send({.SlowMoDuration = 0.2f, .SlowMoAmount = 0.2f});
    EXPECT_FLOAT_EQ(m_runtime->TimeScale(), 1.0f);
}

// A state whose frame work fails every frame.
class FailingState final : public CombatVisualState
{
public:
    using CombatVisualState::CombatVisualState;
    int Updates = 0;
    void Update(float) override
    {
        // Counted before the throw, so the number shows how often the step was tried, not how
        // often it worked.
        ++Updates;
        throw std::runtime_error("broken clip");
    }
};

TEST_F(CombatRunnerTest, AStateThatThrowsFromItsUpdateIsLoggedOnceAndTheFightGoesOn)
{
    Playing();
    auto& machine = *m_runner->ActiveStateMachine();
    // The machine already holds an IdleState from the scene's loading; it is emptied so that the
    // failing state takes that id.
    machine.Reset();
    auto failing = std::make_unique<FailingState>(Id::IdleState, *m_runner, machine, RunnerTestLog());
    // Ownership goes to the machine below, so the test keeps a reference to read the update count
    // later.
    FailingState& state = *failing;
    machine.AddState(std::move(failing));
    machine.SetState(Id::IdleState);
    Ruvadi::Core::Testing::LogCapture logs;
    Frame();
    // Sent after the first failure: the tap can only turn into a request if the runner survived
    // that frame and still takes commands.
    StaticCh<TapTriggeredEvt>::Send({});
    Frame();
    Frame();
    EXPECT_EQ(state.Updates, 3) << "the step stays in the frame loop";
    // Three failing frames but one message, which names the state and the exception's text. A
    // fault that repeats each frame must not flood the log.
    EXPECT_EQ(logs.Containing("The step of IdleState failed: broken clip").size(), 1u);
    EXPECT_EQ(m_adapter->Requests, std::vector<std::string>{"perform CCO_TASK_ATTACK 1"})
        << "the runner's own step goes on after the failing state's";
}

// LoadScene is never called, so the runner waits for its settings until the limit. This keeps a
// broken scene from holding the player in an endless load.
TEST_F(CombatRunnerTest, ASceneThatNeverAnnouncesItsSettingsEndsTheFightAsALossAfterThirtySeconds)
{
    StartRunner();
    Ruvadi::Core::Testing::LogCapture logs;
    for (int frame = 0; frame < 299; ++frame)
        Frame(0.1f);
    EXPECT_FALSE(m_runner->IsCombatResolved()) << "29.9 s: still loading";
    // 299 frames are 29.9 s; these two bring it to 30.1 s, so rounding in the sum cannot leave the
    // wait just short of the limit.
    Frame(0.1f);
    Frame(0.1f);
    EXPECT_TRUE(m_runner->IsCombatResolved());
    EXPECT_EQ(logs.Containing("announced no combat settings within 30 s").size(), 1u);
    EXPECT_EQ(m_adapter->Cleanups, 1) << "the fight is cleaned up as a finished one";
    EXPECT_EQ(m_adapter->Starts, 0);
}

TEST_F(CombatRunnerTest, ANonCombatCinematicHidesTheFightUntilItEnds)
{
    Playing();
    // The canvas is switched on first, so that hiding it is a visible change and its return is a
    // return to this state.
    m_runner->EnableUICanvas();
    StaticCh<Cinematics::EvtOnCinematicStart>::Send({.Type = Cinematics::CinematicType::Cutscene});
    EXPECT_FALSE(m_runner->ListenToInput());
    EXPECT_FALSE(m_scene->Canvas().ActiveSelf());
    // Input and canvas come back together, with no frame in between: both follow directly from the
    // event.
    StaticCh<Cinematics::EvtOnCinematicEnd>::Send({.Id = "cine_Talk", .Type = Cinematics::CinematicType::Cutscene});
    EXPECT_TRUE(m_runner->ListenToInput());
    EXPECT_TRUE(m_scene->Canvas().ActiveSelf());
}

TEST_F(CombatRunnerTest, ANonCombatCinematicEndingAfterTheResolutionReEnablesNothing)
{
    Playing();
    StaticCh<Cinematics::EvtOnCinematicStart>::Send({.Type = Cinematics::CinematicType::Cutscene});
    // The fight is resolved while the cinematic still covers it. The same end event that restores
    // input and canvas in the test above must now leave both off, or the player could act in a
    // decided fight.
    m_runner->SetIsCombatResolved(true);
    StaticCh<Cinematics::EvtOnCinematicEnd>::Send({.Id = "cine_Talk", .Type = Cinematics::CinematicType::Cutscene});
    EXPECT_FALSE(m_runner->ListenToInput());
    EXPECT_FALSE(m_scene->Canvas().ActiveSelf());
}

TEST_F(CombatRunnerTest, ACombatCutsceneLeavesTheFightVisible)
{
    Playing();
    m_runner->EnableUICanvas();
    // The type carried by the event makes the difference: a combat cutscene belongs to the fight,
    // so neither input nor canvas is touched.
    StaticCh<Cinematics::EvtOnCinematicStart>::Send({.Type = Cinematics::CinematicType::CombatCutscene});
    EXPECT_TRUE(m_runner->ListenToInput());
    EXPECT_TRUE(m_scene->Canvas().ActiveSelf());
}

struct InterruptionCase
{
    const char* Name;
    bool CombatTrigger; // else a quest trigger
    bool ExpectListening;
};
class InterruptionKind : public CombatRunnerTest, public testing::WithParamInterface<InterruptionCase>
{
};
TEST_P(InterruptionKind, OnlyACombatTriggersInterruptionStopsInput)
{
    Playing();
    Protos::Common::TriggerProto trigger;
    // A trigger holds one kind at a time. The quest branch calls its accessor for the side effect
    // of making that kind the present one; no field of it matters here.
    if (GetParam().CombatTrigger)
        trigger.MutableCombatTrigger().SetBasicTrigger(Protos::Common::BasicCombatTrigger::TRIGGER_ON_COMBAT_BEGIN);
    else
        (void)trigger.MutableQuestTrigger();
    StaticCh<State::Rules::EvtOnInterruptionBegin>::Send({.Trigger = trigger});
    EXPECT_EQ(m_runner->ListenToInput(), GetParam().ExpectListening);
}
INSTANTIATE_TEST_SUITE_P(Cases, InterruptionKind,
                         testing::Values(InterruptionCase{"CombatTrigger", true, false},
                                         InterruptionCase{"QuestTrigger", false, true}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(CombatRunnerTest, TheCombatBeginsInterruptionsEndingShowsTheFirstTurnAndWave)
{
    Playing();
    m_runner->SetTeamBWaveCount(2);
    // Playing leaves the runner listening, so input is turned off to let the check below see the
    // interruption's end turn it on.
    m_runner->SetListenToInput(false);
    std::vector<bool> turns;
    std::vector<std::pair<int, int>> waves;
    auto listening =
        StaticCh<TurnSwitchEvt>::Subscribe([&](const TurnSwitchEvt& e) { turns.push_back(e.IsFriendlyTurn); });
    // The second subscription is handed to the first one's handle, so one object keeps both alive
    // until the test ends.
    listening.Move(StaticCh<NewWaveEvt>::Subscribe([&](const NewWaveEvt& e)
                                                   { waves.emplace_back(e.WaveCount, e.CurrWaveCount); }));
    Protos::Common::TriggerProto begin;
    begin.MutableCombatTrigger().SetBasicTrigger(Protos::Common::BasicCombatTrigger::TRIGGER_ON_COMBAT_BEGIN);
    // The begin trigger is what makes the runner announce the opening; it stands for the end of
    // the talk or scene shown before the first turn.
    StaticCh<State::Rules::EvtOnAllInterruptionsResolved>::Send({.Trigger = begin});
    EXPECT_TRUE(m_runner->ListenToInput());
    EXPECT_EQ(turns, std::vector<bool>{true});
    // The pair is the total of waves and the current one: wave 1 of the 2 set above, each
    // announced once.
    EXPECT_EQ(waves, (std::vector<std::pair<int, int>>{{2, 1}}));
}

// A fight variant that counts the outcomes it hears.
class CountingGameMode final : public IVisualsGameMode
{
public:
    // Holds one entry per report, so the tests see both the outcome and a report made twice.
    std::vector<bool> Resolutions;
    [[nodiscard]] int PlayerLevel() const override { return 1; }
    void OnCcodInjection(G::CombatCoreDataProto&) override {}
    void OnCombatResolution(bool won) override { Resolutions.push_back(won); }
};

// Expected lists the reports the mode should have heard: one loss for an unresolved fight, nothing
// for a resolved one.
struct DisposeCase
{
    const char* Name;
    bool Resolved;
    std::vector<bool> Expected;
};
class DisposeReport : public CombatRunnerTest, public testing::WithParamInterface<DisposeCase>
{
};
TEST_P(DisposeReport, ReportsALossToTheGameModeOnlyForAnUnresolvedFightAndOnlyOnce)
{
    auto mode = std::make_shared<CountingGameMode>();
    // The runner is built by hand so that the game mode can be set before Start. No scene is
    // loaded, and the disposal must still report and clean up.
    m_runner = std::make_unique<CombatRunner>(nullptr, G::CombatConstantsProto{}, RunnerTestLog());
    m_runner->SetGameMode(mode);
    m_runner->Start(false);
    // A resolved fight has its outcome already, so its disposal must not add a loss on top of it.
    m_runner->SetIsCombatResolved(GetParam().Resolved);
    m_runner->Dispose();
    // The second call must change nothing: a repeated disposal would otherwise report the loss
    // twice and clean up the simulation again.
    m_runner->Dispose();
    EXPECT_EQ(mode->Resolutions, GetParam().Expected);
    EXPECT_EQ(m_adapter->Cleanups, 1);
}
INSTANTIATE_TEST_SUITE_P(Cases, DisposeReport,
                         testing::Values(DisposeCase{"Unresolved", false, {false}}, DisposeCase{"Resolved", true, {}}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(CombatRunnerTest, QuitAsksTheSimulationToLetTeamBWin)
{
    Playing();
    // Giving up goes through the simulation instead of ending the fight on the spot, so the loss
    // arrives as an ordinary defeat. The fight tests play that path to its end.
    StaticCh<Presentation::QuitCombat>::Send({});
    EXPECT_EQ(m_adapter->Quits, 1);
}

TEST_F(CombatRunnerTest, EachConsumableUseIsReportedAsItsOwnEntryOfOne)
{
    Playing();
    // The living id tells two pieces of the same item apart; the first two uses below share the
    // item's id and differ in that number.
    const auto medkit = [](int livingId)
    {
        return std::make_shared<Core::CoreConsumableInstance>("Medkit", livingId, Protos::Gmt::VaultItemProto{});
    };
    m_runner->AddConsumableUsed(medkit(1));
    m_runner->AddConsumableUsed(medkit(2));
    m_runner->AddConsumableUsed(
        std::make_shared<Core::CoreConsumableInstance>("Shield", 3, Protos::Gmt::VaultItemProto{}));
    const auto spent = m_runner->PrepConsumablesForConsumption();
    // Stops the test on a wrong count, because the loop below indexes the entries directly. They
    // are expected in the order of use: Medkit, Medkit, Shield.
    ASSERT_EQ(spent.size(), 3U) << "two uses of one item are two entries, not one entry of two";
    for (const auto& [entry, item] :
         std::vector<std::pair<std::size_t, const char*>>{{0, "Medkit"}, {1, "Medkit"}, {2, "Shield"}})
    {
        EXPECT_EQ(spent[entry].RefViConsumableId, item) << entry;
        EXPECT_EQ(spent[entry].Quantity, 1) << entry;
        EXPECT_TRUE(spent[entry].Context.empty()) << entry;
    }
}

TEST_F(CombatRunnerTest, AbilityTargetingEntersTheTargetingStateWithTheIndexsTargets)
{
    Playing();
    // Targeting needs a state to return to: the last check expects this one back when the
    // targeting is switched off.
    m_runner->ActiveStateMachine()->SetState(Id::IdleState);
    // Targets are kept by ability index. The first map holds ordinary targets, here 4 and 5 for
    // index 0; the second, used by the next test, is for abilities aimed at the player's own side.
    m_runner->SetAbilityTargets({{0, {4, 5}}}, {});
    // Index 1 has no entry in either map, so the request is ignored and the fight does not get
    // stuck in a targeting state with nothing to choose.
    StaticCh<EvtAbilityTargetingState>::Send({.Enabled = true, .Index = 1, .TaskType = Task::CCO_TASK_ABILITY_01});
    EXPECT_EQ(m_runner->GetCurrentStateId(), Id::IdleState) << "an index without targets changes nothing";
    StaticCh<EvtAbilityTargetingState>::Send({.Enabled = true, .Index = 0, .TaskType = Task::CCO_TASK_ABILITY_01});
    EXPECT_EQ(m_runner->GetCurrentStateId(), Id::AbilityTargetingState);
    const auto* targeting = m_runner->GetState<AbilityTargetingState>(Id::AbilityTargetingState);
    ASSERT_NE(targeting, nullptr);
    EXPECT_EQ(targeting->Targets(), (std::set<int>{4, 5})) << "the state aims at the index's targets";
    // Leaving goes by the Enabled flag alone in this test: index and task are the same as on
    // entry, and the machine is back in the idle state at once.
    StaticCh<EvtAbilityTargetingState>::Send({.Enabled = false, .Index = 0, .TaskType = Task::CCO_TASK_ABILITY_01});
    EXPECT_EQ(m_runner->GetCurrentStateId(), Id::IdleState);
}

// The press of an ability button aims the targeting state at the player's own hero: it is focused alone.
TEST_F(CombatRunnerTest, AimingAnAbilityAtThePlayerFocusesThePlayersHeroAlone)
{
    CombatFriendlyPlayer& side = Playing();
    m_runner->ActiveStateMachine()->SetState(Id::IdleState);
    // The ordinary targets stay empty and index 1 names the player's own side, which is what makes
    // the state aim at the player only.
    m_runner->SetAbilityTargets({}, {{1, {side.Id()}}});
    StaticCh<EvtAbilityTargetingState>::Send({.Enabled = true, .Index = 1, .TaskType = Task::CCO_TASK_ABILITY_02});
    ASSERT_EQ(m_runner->GetCurrentStateId(), Id::AbilityTargetingState);
    const auto* targeting = m_runner->GetState<AbilityTargetingState>(Id::AbilityTargetingState);
    ASSERT_NE(targeting, nullptr);
    EXPECT_TRUE(targeting->OnlyPlayer());
    // An object's id is the character's name, an underscore and the side's id, so a hero named
    // "Hero" on side 7 would be "Hero_7". The list has one entry: no enemy is focused along with
    // the hero.
    EXPECT_EQ(targeting->ObjectIds(), std::vector<std::string>{Hero().Name + "_" + std::to_string(side.Id())});
}

// A tutorial manager that answers whether a step runs as the real one does: an id that is present and not empty.
class StepTutorials final : public Progression::ITutorialManager
{
public:
    // Has three meanings for the tests: no value for no tutorial, an empty text for a cleared step
    // and an id for a step that runs.
    std::optional<std::string> Step;

    [[nodiscard]] std::optional<std::string> CurrentTutorialId() const override { return Step; }
    void StartTutorial(std::string, std::function<void()>) override {}
    void HideTutorialUI(bool) override {}
    void TryTutorialComplete(std::string_view, std::function<void()>, InteractionType, int, bool) override {}
    [[nodiscard]] bool IsTutorialCurrentlyRunning() const override { return Step.has_value() && !Step->empty(); }
    void ClearTutorial() override {}
    [[nodiscard]] std::int32_t DevGetCurrentCheckpoint() const override { return -1; }
    [[nodiscard]] std::int32_t DevGetMaxCheckpoint() const override { return -1; }
    void DevSkipTutorial(std::int32_t) override {}
    void DevSkipTutorial() override {}
};

// Dropped is true for a single combination, combos off together with a running step; either one
// alone lets the commands through.
struct TutorialCommandCase
{
    const char* Name;
    bool CombosOff;
    std::optional<std::string> Step;
    bool Dropped;
};
class TutorialCommand : public CombatRunnerTest, public testing::WithParamInterface<TutorialCommandCase>
{
};
TEST_P(TutorialCommand, IsDroppedOnlyWhileCombosAreOffAndAStepRuns)
{
    StepTutorials tutorials;
    tutorials.Step = GetParam().Step;
    // The slot refers to the local manager and is declared after it, so it is given back before
    // the manager is destroyed.
    const auto slot = Ruvadi::Core::Singleton<Progression::ITutorialManager>::Temp(tutorials);
    Playing();
    // Set after Playing, because starting the fight works the switch out from the record and would
    // overwrite an earlier value.
    m_runner->SetDisableCombo(GetParam().CombosOff);
    // Two taps at counts 1 and 2, triggered directly. The first shows that a drop hits even a
    // plain tap, the second that the combo itself still counts up when nothing is dropped.
    m_runner->TriggerInput(Command(*Hero().TapCommand, 0.0f), 1);
    m_runner->TriggerInput(Command(*Hero().TapCommand, 0.0f), 2);
    if (GetParam().Dropped)
    {
        EXPECT_TRUE(m_adapter->Requests.empty());
        EXPECT_EQ(m_runner->ComboCount(), 0) << "a dropped command leaves the combo as it was";
    }
    else
    {
        // This holds with combos off as well: without a running step the switch does not keep the
        // second tap from going out as combo 2.
        EXPECT_EQ(m_adapter->Requests,
                  (std::vector<std::string>{"perform CCO_TASK_ATTACK 1", "perform CCO_TASK_ATTACK 2"}));
        EXPECT_EQ(m_runner->ComboCount(), 2);
    }
}
INSTANTIATE_TEST_SUITE_P(Cases, TutorialCommand,
                         testing::Values(TutorialCommandCase{"CombosOffDuringAStep", true, "FirstFight", true},
                                         TutorialCommandCase{"CombosOnDuringAStep", false, "FirstFight", false},
                                         TutorialCommandCase{"CombosOffWithoutAStep", true, std::nullopt, false},
                                         // A cleared step leaves an empty id behind: no step runs.
                                         TutorialCommandCase{"CombosOffAfterAClearedStep", true, "", false}),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace Ruvadi::Combat::Presentation::Testing
