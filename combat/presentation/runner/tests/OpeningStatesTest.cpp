// The states that open the fight and each wave (IntroState, NewWaveState), played through the event processing on
// the runner's machine.

#include "cinematics/api/CinematicEvents.h"
#include "combat/presentation/board/CombatCharacter.h"
#include "combat/presentation/board/tests/CharacterTestKit.h"
#include "combat/presentation/runner/CombatVisualEvents.h"
#include "combat/presentation/runner/tests/EventProcessingTestKit.h"
#include "combat/presentation/states/IntroState.h"
#include "combat/presentation/states/NewWaveState.h"
#include "core/EnumText.h"
#include "core/StaticCh.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Combat::Presentation::Testing
{
namespace
{

using Ruvadi::Core::StaticCh;
using Team = G::CombatTeam;
using Id = CombatVisualStateId;
using Basic = Protos::Common::BasicCombatTrigger;

// Turns the opening of a fight into one list of text lines. Triggers, cinematic ends, banners,
// slow motion and finished events all append to m_sequence as they are sent, so a test compares a
// whole order of moments instead of separate flags.
class OpeningStates : public EventProcessingFixture
{
protected:
    void SetUp() override
    {
        EventProcessingFixture::SetUp();
        SpawnSides();
        // The state's name is read while the trigger fires. A line such as "basic 2 in IdleState"
        // therefore shows which state was current at that moment, not only that the trigger was
        // reported.
        m_triggers->OnFired = [this](const Protos::Common::TriggerProto& trigger)
        {
            m_sequence.push_back(RecordingTriggers::Name(trigger) + " in " +
                                 std::string(Ruvadi::Core::DeclaredEnumName(Current())));
        };
        // The first subscription starts the list and the later ones are moved into it, so the
        // single Dispose in TearDown ends them together.
        m_recording = StaticCh<Cinematics::EvtOnCinematicEnd>::Subscribe(
            [this](const Cinematics::EvtOnCinematicEnd& e) { m_sequence.push_back("cinematic end '" + e.Id + "'"); });
        m_recording.Move(StaticCh<EvtFinishedProcessingCombatEvent>::Subscribe(
            [this](const EvtFinishedProcessingCombatEvent&) { m_sequence.push_back("finished"); }));
        m_recording.Move(StaticCh<TurnSwitchEvt>::Subscribe(
            [this](const TurnSwitchEvt& e)
            { m_sequence.push_back(e.IsFriendlyTurn ? "turn banner friendly" : "turn banner enemy"); }));
        m_recording.Move(StaticCh<EvtEndOfRoundSlowMo>::Subscribe(
            [this](const EvtEndOfRoundSlowMo& e)
            { m_sequence.push_back(e.Enabled ? "slow motion on" : "slow motion off"); }));
        m_recording.Move(StaticCh<NewWaveEvt>::Subscribe(
            [this](const NewWaveEvt& e) {
                m_sequence.push_back("wave banner " + std::to_string(e.CurrWaveCount) + " of " +
                                     std::to_string(e.WaveCount));
            }));
    }
    void TearDown() override
    {
        // The handlers capture this fixture, so they are dropped before the base tears the fight
        // down; events sent during that tear-down no longer reach m_sequence.
        m_recording.Dispose();
        EventProcessingFixture::TearDown();
    }

    // The number counts from zero and the banners count from one: Wave(1, team) with the default
    // total is announced as "wave banner 2 of 3".
    static std::shared_ptr<Core::EventNewWave> Wave(int number, Team team, int total = 3)
    {
        return std::make_shared<Core::EventNewWave>(number, total, team, nullptr, G::CombatObjective{},
                                                    std::vector<std::shared_ptr<Core::IConsumableInstance>>{}, nullptr);
    }

    // Frames until the event in play has been finished (at most 20 s of frames).
    void FramesUntilFinished()
    {
        // Reaching the frame limit is not a failure in itself. The loop just returns, so a test
        // has to check IsEventWithState or the "finished" lines to tell a finished event from a
        // stuck one.
        for (int frame = 0; frame < 600 && Processor().IsEventWithState(); ++frame)
            Frame();
    }

    // The opening waves of both sides, then the first turn, the player's.
    void OpenTheFight()
    {
        // Each event is played out before the next is dispatched, so the turn arrives when both
        // sides have had their opening wave.
        Dispatch(Wave(0, Team::CCO_T_TEAMA));
        FramesUntilFinished();
        Dispatch(Wave(0, Team::CCO_T_ENEMIES_OR_TEAMB));
        FramesUntilFinished();
        // The opening waves leave "finished" lines of their own. Without this clear,
        // From("finished") would start at one of them instead of at the turn's.
        m_sequence.clear();
        auto turn = std::make_shared<Core::EventTurnSwitch>();
        // The event holds a plain pointer to the fixture's team, which outlives every event
        // dispatched in a test.
        turn->Current = &m_team;
        Dispatch(turn);
        FramesUntilFinished();
    }

    // The sequence from the first line that holds the text on.
    [[nodiscard]] std::vector<std::string> From(const std::string& text) const
    {
        // When no line holds the text, the search gives end and the result is an empty list, so a
        // comparison fails with a readable difference.
        const auto at = std::find_if(m_sequence.begin(), m_sequence.end(),
                                     [&text](const std::string& line) { return line.find(text) != std::string::npos; });
        return {at, m_sequence.end()};
    }

    std::vector<std::string> m_sequence;
    Ruvadi::Core::ChList m_recording;
};

TEST_F(OpeningStates, TheOpeningWavesFinishTheirEventsAndPop)
{
    Dispatch(Wave(0, Team::CCO_T_TEAMA));
    FramesUntilFinished();
    EXPECT_FALSE(Processor().IsEventWithState());
    Dispatch(Wave(0, Team::CCO_T_ENEMIES_OR_TEAMB));
    FramesUntilFinished();
    EXPECT_FALSE(Processor().IsEventWithState());
    // Two waves must give exactly two lines. A wave that finished its event twice would pass the
    // IsEventWithState checks above and be caught only by this count.
    EXPECT_EQ(std::count(m_sequence.begin(), m_sequence.end(), "finished"), 2);
    EXPECT_FALSE(m_runner->GetState<NewWaveState>(Id::NewWaveState)->IsFirstWave());
    EXPECT_EQ(m_runner->ActiveStateMachine()->StackDepth(), 0u) << "each opening wave pops itself";
}

TEST_F(OpeningStates, TheFirstIntroReportsItsMomentsInOrderAndLeavesForIdle)
{
    OpenTheFight();
    // The turn's event is finished between the intro's end and the combat begin. "basic 2" is
    // already reported from IdleState, so the intro has left by then, and both banners come after
    // it.
    EXPECT_EQ(From("basic 0"), (std::vector<std::string>{
                                   "basic 0 in IntroState",
                                   "cinematic end ''",
                                   "basic 1 in IntroState",
                                   "finished",
                                   "basic 2 in IdleState",
                                   "turn banner friendly",
                                   "wave banner 1 of 3",
                               }));
    EXPECT_EQ(Current(), Id::IdleState);
    EXPECT_FALSE(m_runner->GetState<IntroState>(Id::IntroState)->IsFirstWave());
}

// One moment of the intro to interrupt, with the lines expected up to that point. Name becomes the
// suffix of the generated test's name, so it must be unique and made of letters, digits or
// underscores.
struct GateCase
{
    const char* Name;
    Basic Gated;
    std::vector<std::string> UntilResolved; // from the intro's begin on
};

class IntroGate : public OpeningStates, public testing::WithParamInterface<GateCase>
{
};

TEST_P(IntroGate, HoldsTheIntroUntilItsInterruptionIsResolved)
{
    const Basic gated = GetParam().Gated;
    m_triggers->Interrupt = [gated](const Protos::Common::TriggerProto& trigger)
    {
        // The trigger's type is compared as well as its value, so a trigger of another kind, such
        // as a wave's, cannot pass for the gated basic one.
        return trigger.CombatTrigger().BasicTrigger() == gated &&
               trigger.CombatTrigger().TypeCase() == Protos::Common::CombatTrigger::TypeOneofCase::BasicTrigger;
    };
    OpenTheFight();
    EXPECT_EQ(From("basic 0"), GetParam().UntilResolved);
    EXPECT_TRUE(Processor().IsEventWithState()) << "the turn's event is not finished under the interruption";
    // The gate is lifted before the resolve, so nothing fired while the intro goes on is held
    // again.
    m_triggers->Interrupt = nullptr;
    // Nothing fires after the held trigger, so it is the last one recorded. No frame runs between
    // this call and the checks below: the rest of the intro, the return to IdleState and the
    // banners are expected to happen within the resolve itself.
    RecordingTriggers::Resolve(m_triggers->Fired.back());
    EXPECT_EQ(From("finished"), (std::vector<std::string>{"finished", "basic 2 in IdleState", "turn banner friendly",
                                                          "wave banner 1 of 3"}));
    EXPECT_EQ(Current(), Id::IdleState);
}

// A trigger is recorded even when it is interrupted, so the gated moment is the last line of each
// case. The begin gate stops the intro before the cinematic's end is sent, the end gate after it.
INSTANTIATE_TEST_SUITE_P(
    Cases, IntroGate,
    testing::Values(GateCase{"IntroBegin", Basic::TRIGGER_ON_COMBAT_INTRO_BEGIN, {"basic 0 in IntroState"}},
                    GateCase{"IntroEnd",
                             Basic::TRIGGER_ON_COMBAT_INTRO_END,
                             {"basic 0 in IntroState", "cinematic end ''", "basic 1 in IntroState"}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(OpeningStates, AnInterruptionOnTheCombatBeginLeavesTheBannersToTheRunner)
{
    // This replaces the handler from SetUp, so lines here carry no state name: "basic 2", not
    // "basic 2 in IdleState".
    m_triggers->OnFired = [this](const Protos::Common::TriggerProto& trigger)
    {
        m_sequence.push_back(RecordingTriggers::Name(trigger));
        if (RecordingTriggers::Name(trigger) == "basic 2")
            m_adapter->Interrupted = true; // the adapter holds the pump while the interruption is open
    };
    OpenTheFight();
    EXPECT_EQ(From("basic 2"), (std::vector<std::string>{"basic 2"}));
    EXPECT_EQ(Current(), Id::IdleState);
}

TEST_F(OpeningStates, EnemyWaveTwoOfThreeEndsWaveOneAndBeginsWaveTwoThroughTheIntro)
{
    OpenTheFight();
    m_sequence.clear();
    // Number 1 is the second wave. The end trigger names the wave before it ("wave end 1"), while
    // the banner, the begin trigger and the intro's WaveNumber all say 2.
    Dispatch(Wave(1, Team::CCO_T_ENEMIES_OR_TEAMB));
    m_runner->CheckAndRunCachedEvent(); // the last enemy's death clip has ended
    FramesUntilFinished();
    // The held wave's slow motion ends when the intro leaves on the player's turn.
    EXPECT_EQ(m_sequence, (std::vector<std::string>{"slow motion on", "wave end 1 in IdleState", "wave banner 2 of 3",
                                                    "finished", "slow motion off", "wave begin 2 in IdleState"}));
    EXPECT_EQ(m_runner->GetState<IntroState>(Id::IntroState)->WaveNumber(), 2);
    EXPECT_EQ(Current(), Id::IdleState);
}

TEST_F(OpeningStates, AnInterruptionOnAWavesEndHoldsItsVisualsUntilResolved)
{
    OpenTheFight();
    m_triggers->Interrupt = [](const Protos::Common::TriggerProto& trigger)
    {
        return RecordingTriggers::Name(trigger) == "wave end 1";
    };
    m_sequence.clear();
    Dispatch(Wave(1, Team::CCO_T_ENEMIES_OR_TEAMB));
    m_runner->CheckAndRunCachedEvent();
    // A fixed 30 frames, one second at the default step. The event stays in play while the
    // interruption is open, so FramesUntilFinished would run through all of its 600 frames here.
    for (int frame = 0; frame < 30; ++frame)
        Frame();
    auto* wave = m_runner->GetState<NewWaveState>(Id::NewWaveState);
    EXPECT_TRUE(wave->InInterruption());
    EXPECT_EQ(m_sequence, (std::vector<std::string>{"slow motion on", "wave end 1 in IdleState"}));
    RecordingTriggers::Resolve(m_triggers->Fired.back());
    FramesUntilFinished();
    EXPECT_EQ(From("wave banner"), (std::vector<std::string>{"wave banner 2 of 3", "finished", "slow motion off",
                                                             "wave begin 2 in IdleState"}));
}

// A character whose model never comes holds the wave at most the state's own time-out.
TEST_F(OpeningStates, AWaveWhoseCharacterNeverGetsReadyGoesOnAfterTheStatesTimeout)
{
    auto content = std::make_shared<ScriptedContent>();
    content->Outcomes["ent_Grunt"] = Outcome::Hang;
    // The scripted loader is in the locator only while this slot lives. The slot is declared after
    // the content, so it goes first at the end of the test.
    auto slot = Ruvadi::Core::Singleton<Boot::Content::IAssetLoader>::Temp(content);
    // The time-out is set before the wave is dispatched, and well below the loop's 5 s limit, so a
    // wait that ended by the limit cannot be taken for one that ended by the time-out.
    m_runner->GetState<NewWaveState>(Id::NewWaveState)->SetReadyTimeout(2.0f);
    Dispatch(Wave(0, Team::CCO_T_ENEMIES_OR_TEAMB));
    float waited = 0.0f;
    while (Processor().IsEventWithState() && waited < 5.0f)
    {
        Frame(0.1f);
        waited += 0.1f;
    }
    EXPECT_FALSE(Processor().IsEventWithState());
    // Time moves in steps of 0.1 s, so the wait may end one step late, at about 2.1. The tolerance
    // of 0.15 admits that step but not a second one.
    EXPECT_NEAR(waited, 2.0f, 0.15f);
    EXPECT_EQ(m_runner->GetCombatCharacter(kEnemyId, 0)->GetVisualsState(), CombatCharacter::VisualsState::Loading)
        << "the model still hangs: the state's own time-out ended the wait";
    EXPECT_EQ(std::count(m_sequence.begin(), m_sequence.end(), "finished"), 1);
    EndFight(); // before the content its hanging load refers to
}

TEST_F(OpeningStates, AFriendlyWaveWaitsWhileItsSecondCharacterIsStillLoading)
{
    auto content = std::make_shared<ScriptedContent>();
    content->Outcomes["ent_PlayerAvatar"] = Outcome::Fail; // the first fights without a model: ready
    content->Outcomes["ent_Hero_Vex"] = Outcome::Hang;
    auto slot = Ruvadi::Core::Singleton<Boot::Content::IAssetLoader>::Temp(content);
    Dispatch(Wave(0, Team::CCO_T_TEAMA));
    // The state keeps its default time-out here. The wave is expected to be still waiting after
    // one second of frames.
    for (int frame = 0; frame < 30; ++frame)
        Frame();
    EXPECT_TRUE(Processor().IsEventWithState()) << "the wave waits for its second character";
    EXPECT_EQ(Friendly().CombatCharacters()[0]->GetVisualsState(), CombatCharacter::VisualsState::WithoutVisuals);
    EXPECT_EQ(Friendly().CombatCharacters()[1]->GetVisualsState(), CombatCharacter::VisualsState::Loading);
    content->FinishHanging(); // the load ends (without a model to build: the character fights unseen)
    FramesUntilFinished();
    EXPECT_FALSE(Processor().IsEventWithState());
    EXPECT_EQ(std::count(m_sequence.begin(), m_sequence.end(), "finished"), 1);
    EndFight(); // before the content its loads refer to
}

// The states' subscriptions end with their fight: a second fight's intro opens it afresh, and the first's states
// hear nothing more.
TEST_F(OpeningStates, ASecondFightOpensWithItsOwnIntroAndTheFirstsStatesHearNothing)
{
    OpenTheFight();
    EndFight();
    Protos::Common::TriggerProto introBegin;
    introBegin.MutableCombatTrigger().SetBasicTrigger(Basic::TRIGGER_ON_COMBAT_INTRO_BEGIN);
    // Sent while the first fight is over and the second has not begun. A state of the first fight
    // that was still subscribed would react here, to a runner that is gone.
    StaticCh<Ruvadi::State::Rules::EvtOnInterruptionBegin>::Send({.Trigger = introBegin});
    RecordingTriggers::Resolve(introBegin);

    // LoadScene announces the scene by activating the settings object. Enabling is what sends the
    // settings, so the object must be inactive first for the second runner to hear of it.
    m_scene->Settings().Owner().SetActive(false); // the combat scene goes with the fight, and comes again
    StartRunner();
    LoadScene();
    ASSERT_NE(m_runner->ActiveStateMachine(), nullptr);
    // The new runner has its own state machine, so the record of entered states has to be attached
    // again; the earlier subscription belonged to the first fight's machine.
    m_enteredSubscription = m_runner->ActiveStateMachine()->OnStateEntered.Subscribe([this](CombatVisualStateId id)
                                                                                     { m_entered.push_back(id); });
    SpawnSides();
    OpenTheFight();
    // OpenTheFight cleared the list before the turn, so these lines can only come from the second
    // fight.
    EXPECT_EQ(From("basic 0"), (std::vector<std::string>{
                                   "basic 0 in IntroState",
                                   "cinematic end ''",
                                   "basic 1 in IntroState",
                                   "finished",
                                   "basic 2 in IdleState",
                                   "turn banner friendly",
                                   "wave banner 1 of 3",
                               }));
}

TEST_F(OpeningStates, AnIntroForAnUnexpectedSideAfterTheFirstPopsWithoutFinishing)
{
    OpenTheFight();
    m_sequence.clear();
    const auto fired = m_triggers->Fired.size();
    auto* intro = m_runner->GetState<IntroState>(Id::IntroState);
    // The intro is given its side and wave directly, with no event in play, so a "finished" line
    // would answer an event nobody dispatched. By now the first intro is over, and the player's
    // side is not one a later intro expects.
    intro->Init(Team::CCO_T_TEAMA, 2);
    // The checks follow without a frame in between: the intro must be entered and popped within
    // this call.
    m_runner->ActiveStateMachine()->SetState(Id::IntroState);
    EXPECT_EQ(Current(), Id::IdleState) << "popped back to the state below";
    EXPECT_EQ(std::count(m_sequence.begin(), m_sequence.end(), "finished"), 0);
    EXPECT_EQ(m_triggers->Fired.size(), fired) << "no moment of an intro is reported";
}

} // namespace
} // namespace Ruvadi::Combat::Presentation::Testing
