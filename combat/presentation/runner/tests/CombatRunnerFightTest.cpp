// Whole fights through the runner: the fixture's street fight on the real session behind the combat adapter, the
// player's taps queued whenever the runner listens, the states entered in order, the finish and its outcome; the
// same fight twice; a fight given up; two fights in one process.

#include "combat/core/FightDriver.h"
#include "combat/presentation/api/CombatEvents.h"
#include "combat/presentation/api/IEncounterRoadObserver.h"
#include "combat/presentation/api/tests/QuietCombatVisualsManager.h"
#include "combat/presentation/encounters/CombatAdapter.h"
#include "combat/presentation/runner/CombatVisualEvents.h"
#include "combat/presentation/runner/tests/RunnerTestKit.h"
#include "core/EnumText.h"
#include "core/StaticCh.h"
#include "core/tests/FakeFrameLoop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace Ruvadi::Combat::Presentation::Testing
{
namespace
{

using Ruvadi::Core::StaticCh;

// The visuals manager as far as the runner reaches it: the fight's id and the finish, which disposes the runner.
class FinishingVisuals final : public Presentation::Testing::QuietCombatVisualsManager
{
public:
    std::string ProtoId = "CCOD_Street";
    std::unique_ptr<ICombatRunner> Running;
    // Gets one entry per finish, and Play's loop runs until it is no longer empty, so it doubles
    // as the end-of-fight signal.
    std::vector<bool> Finishes;

    [[nodiscard]] const std::string& ActiveCombatProtoId() const override { return ProtoId; }
    [[nodiscard]] ICombatRunner* Runner() const override { return Running.get(); }
    void FinishCombat(bool playerWin) override
    {
        // Recorded before the runner is disposed and retired, so the outcome is kept whatever the
        // disposal does.
        Finishes.push_back(playerWin);
        if (Running)
            Running->Dispose();
        // The runner is moved aside, not destroyed: Play still reads its damage through a raw
        // pointer after the loop, and one test inspects it during the next fight. The move also
        // leaves Running empty, which Play checks before it queues a tap.
        Retired.push_back(std::move(Running));
    }
    std::vector<std::unique_ptr<ICombatRunner>> Retired; // disposed, kept beyond their finish
};

// Turns the road's report into one line of text, so comparing two fights' lines compares id, seed,
// event count, frame count and outcome at once.
class FightHeard final : public IEncounterRoadObserver
{
public:
    std::vector<std::string> Lines;
    void OnFightSimulated(std::string_view id, std::int32_t seed, std::int32_t coreEvents, std::int32_t frames,
                          bool teamAWon) override
    {
        // For seed 25, 300 events and 900 frames in a fight team A won, the line reads
        // "CCOD_Street seed 25, 300 events, 900 frames, won". The first test matches its start and
        // its end, so the order of the parts matters.
        Lines.push_back(std::string(id) + " seed " + std::to_string(seed) + ", " + std::to_string(coreEvents) +
                        " events, " + std::to_string(frames) + " frames, " + (teamAWon ? "won" : "lost"));
    }
};

// One fight's trace: the states entered and the road's line.
struct Trace
{
    std::vector<std::string> States;
    std::vector<bool> Finishes;
    std::vector<std::string> Lines;
    std::int32_t HealthDamage = 0;
    std::int32_t ShieldDamage = 0;
};

// Each test gets a fresh runtime, adapter and visuals manager, placed in the singleton slots in
// SetUp; fights played within one test share them. TearDown runs while the slots are still filled,
// because they are members and go only with the fixture itself.
class CombatRunnerFightTest : public testing::Test
{
protected:
    void SetUp() override
    {
        auto fixture = Core::FightDriver::LoadFixture("first-fight", RUVADI_COMBAT_FIXTURE_DIR);
        ASSERT_TRUE(fixture) << fixture.Error().Message;
        m_fixture = std::move(*fixture);
        // The runtime is built on the manual clock, which Play advances by a fixed step, so a
        // fight's timing does not depend on the speed of the machine.
        m_runtime = std::make_shared<Engine::Runtime>(m_clock, Engine::AppInfo{}, Engine::DeviceInfo{});
        m_runtimeSlot = Ruvadi::Core::Singleton<Engine::Runtime>::Temp(m_runtime);
        m_loaderSlot = Ruvadi::Core::Singleton<Boot::Content::IAssetLoader>::Temp(
            std::make_shared<Boot::Content::AssetLoader>(m_runtime->Content()));
        (void)m_adapter->Startup(0.0f);
        m_adapterSlot = Ruvadi::Core::Singleton<ICombatAdapter>::Temp(m_adapter);
        m_visualsSlot = Ruvadi::Core::Singleton<ICombatVisualsManager>::Temp(m_visuals);
        // The road gets a plain pointer to a member of this fixture, so TearDown has to clear it
        // before the fixture goes.
        EncounterRoad::SetObserver(&m_heard);
    }
    void TearDown() override
    {
        EncounterRoad::SetObserver(nullptr);
        // A fight that ran out of frames is still in Running, a finished one is in Retired. Both
        // are dropped here, ahead of the adapter's cleanup and while the singleton slots are still
        // filled.
        m_visuals->Running.reset();
        m_visuals->Retired.clear();
        m_runtime->Tick();
        m_adapter->CleanupCombat();
    }

    // Plays one fight to its finish (or maxFrames), tapping whenever the runner listens; quitAtFrame gives up.
    Trace Play(int maxFrames = 20'000, int quitAtFrame = -1)
    {
        Trace trace;
        m_heard.Lines.clear();
        // Without this a second Play would find the first fight's finish and leave its loop before
        // the first frame. Retired is deliberately left alone: the runners of earlier fights stay
        // inspectable.
        m_visuals->Finishes.clear();
        // The handler writes to the local trace by reference. The subscription is declared after
        // the trace and ends with this call, so the next fight's states cannot reach an old trace.
        auto entered = StaticCh<EvtCombatVisualStateEntered>::Subscribe(
            [&](const EvtCombatVisualStateEntered& e)
            { trace.States.emplace_back(Ruvadi::Core::DeclaredEnumName(e.State)); });
        TestCombatScene scene(*m_runtime);
        // Each fight gets its own record object built from the fixture's, so two fights in one
        // test do not share one.
        m_visuals->Running = std::make_unique<CombatRunner>(std::make_shared<G::CombatCoreDataProto>(m_fixture.Record),
                                                            m_fixture.Constants, RunnerTestLog());
        // Taken now because the finish moves the owning pointer from Running to Retired; the
        // object itself stays where it is.
        auto* runner = static_cast<CombatRunner*>(m_visuals->Running.get());
        // The runner builds nothing until the scene announces itself, so it is started first and
        // is there to hear the announcement.
        runner->Start(false);
        scene.Announce();
        // The default limit of 20,000 frames at 1/30 s is about 667 s of game time. A fight that
        // never ends leaves Finishes empty, and the tests' first assertion fails instead of the
        // run hanging.
        for (int frame = 0; frame < maxFrames && m_visuals->Finishes.empty(); ++frame)
        {
            // Frames count from 0, so the default of -1 matches none and the fight is played out.
            if (frame == quitAtFrame)
                StaticCh<Presentation::QuitCombat>::Send({});
            // Running is empty once a finish has retired the runner: should the quit above end the
            // fight at once, no tap is queued for it.
            if (m_visuals->Running != nullptr && runner->ListenToInput())
                StaticCh<TapTriggeredEvt>::Send({});
            // Clock, runtime and frame loop move on by the same 1/30 s, in this order, so the
            // loop's handlers run on a runtime that has already ticked.
            m_clock->Advance(1.0 / 30);
            m_runtime->Tick();
            m_loop.Frame(1.0f / 30.0f);
        }
        trace.Finishes = m_visuals->Finishes;
        trace.Lines = m_heard.Lines;
        // Read from the runner after its disposal, or from one still running if the frames ran
        // out.
        trace.HealthDamage = runner->PlayerHealthDamage();
        trace.ShieldDamage = runner->PlayerShieldDamage();
        return trace;
    }

    Core::FightFixture m_fixture;
    std::shared_ptr<Engine::ManualClock> m_clock = std::make_shared<Engine::ManualClock>();
    std::shared_ptr<Engine::Runtime> m_runtime;
    Ruvadi::Core::Testing::FakeFrameLoop m_loop;
    std::shared_ptr<CombatAdapter> m_adapter = std::make_shared<CombatAdapter>();
    std::shared_ptr<FinishingVisuals> m_visuals = std::make_shared<FinishingVisuals>();
    FightHeard m_heard;
    // The slots are declared last and are therefore destroyed first, while the runtime, adapter
    // and visuals they were made from still exist.
    Ruvadi::Core::Singleton<Engine::Runtime>::Restore m_runtimeSlot;
    Ruvadi::Core::Singleton<Boot::Content::IAssetLoader>::Restore m_loaderSlot;
    Ruvadi::Core::Singleton<ICombatAdapter>::Restore m_adapterSlot;
    Ruvadi::Core::Singleton<ICombatVisualsManager>::Restore m_visualsSlot;
};

TEST_F(CombatRunnerFightTest, TheStreetFightPlaysItsStatesInOrderAndFinishesWon)
{
    const Trace trace = Play();
    ASSERT_EQ(trace.Finishes, std::vector<bool>{true}) << testing::PrintToString(trace.States);
    // The opening waves, the first turn into the intro, the player's attacks and the enemy's, the second wave
    // through its intro, and the victory.
    const std::vector<std::string> player{"TurnSwitchState", "IdleState", "AttackState", "IdleState"};
    // One enemy turn as the trace shows it; the player's turn above is the other repeated block.
    const std::vector<std::string> enemy{"TurnSwitchState", "DefenseState", "OpponentState", "AttackState",
                                         "IdleState"};
    // With the blocks added below, the sequence has 49 entries: 7 for the opening, 18 for two
    // rounds, 5 for the second wave's start, 18 for two more rounds and the victory.
    std::vector<std::string> golden{"NewWaveState", "NewWaveState", "TurnSwitchState", "IntroState",
                                    "IdleState",    "AttackState",  "IdleState"};
    const auto add = [&golden](const std::vector<std::string>& part)
    {
        golden.insert(golden.end(), part.begin(), part.end());
    };
    add(enemy);
    add(player);
    add(enemy);
    add(player);
    add({"NewWaveState", "IntroState", "IdleState", "AttackState", "IdleState"});
    add(enemy);
    add(player);
    add(enemy);
    add(player);
    add({"VictoryState"});
    EXPECT_EQ(trace.States, golden);
    EXPECT_EQ(std::count(trace.States.begin(), trace.States.end(), "DefeatState"), 0);
    ASSERT_EQ(trace.Lines.size(), 1u);
    // The two counts in the middle of the line are left unchecked, so a change in event or frame
    // numbers alone does not fail this test.
    EXPECT_TRUE(trace.Lines[0].starts_with("CCOD_Street seed 25, ")) << trace.Lines[0];
    EXPECT_TRUE(trace.Lines[0].ends_with(", won")) << trace.Lines[0];
    EXPECT_FALSE(m_adapter->IsCombatStarted()) << "the finish cleans the simulation up";
    EXPECT_FLOAT_EQ(m_runtime->TimeScale(), 1.0f);
}

// Both fights run on the same adapter and runtime, so anything the first leaves behind would show
// as a difference. The second outcome needs no assertion of its own: the compared line ends in
// "won" or "lost".
TEST_F(CombatRunnerFightTest, TheSameFightTwiceGivesTheSameTrace)
{
    const Trace first = Play();
    const Trace second = Play();
    ASSERT_EQ(first.Finishes, std::vector<bool>{true});
    EXPECT_EQ(first.States, second.States);
    EXPECT_EQ(first.Lines, second.Lines);
    EXPECT_EQ(first.HealthDamage, second.HealthDamage);
    EXPECT_EQ(first.ShieldDamage, second.ShieldDamage);
    EXPECT_EQ(m_adapter->IsCombatStarted(), false) << "no stale fight between the two";
    EXPECT_FLOAT_EQ(m_runtime->TimeScale(), 1.0f);
}

TEST_F(CombatRunnerFightTest, AFinishedFightsRunnerHearsNothingOfTheNext)
{
    ASSERT_EQ(Play().Finishes, std::vector<bool>{true});
    ASSERT_EQ(m_visuals->Retired.size(), 1u);
    // Points at the runner, not at the vector's element, so it stays valid when the second finish
    // adds to Retired.
    auto* first = static_cast<CombatRunner*>(m_visuals->Retired.front().get());
    // The first runner is disposed but alive during the second fight, so a subscription it still
    // held would raise this count.
    const std::int32_t eventsOfTheFirst = first->CoreEvents();
    const Trace second = Play();
    ASSERT_EQ(second.Finishes, std::vector<bool>{true});
    EXPECT_EQ(first->CoreEvents(), eventsOfTheFirst) << "no subscription of the first runner is left";
    EXPECT_EQ(first->FriendlyActorPlayer(), nullptr) << "its sides went with it";
    EXPECT_EQ(first->ActiveStateMachine(), nullptr);
}

TEST_F(CombatRunnerFightTest, AFightGivenUpIsLostThroughTheDefeatState)
{
    // The frame limit is the default, repeated to reach the second parameter. The quit goes out at
    // frame 200, after 200/30, about 6.7 s, of the fight.
    const Trace trace = Play(20'000, 200);
    ASSERT_EQ(trace.Finishes, std::vector<bool>{false}) << testing::PrintToString(trace.States);
    EXPECT_EQ(trace.States.back(), "DefeatState") << testing::PrintToString(trace.States);
    ASSERT_EQ(trace.Lines.size(), 1u);
    EXPECT_TRUE(trace.Lines[0].ends_with(", lost")) << trace.Lines[0];
}

} // namespace
} // namespace Ruvadi::Combat::Presentation::Testing
