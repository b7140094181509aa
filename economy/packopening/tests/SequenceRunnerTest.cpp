/*
 * Tests how the runner moves the pack opening through its fixed order of states and how the
 * manager passes those changes on. The fixture puts a manager into the singleton, and MakeRunner
 * then builds a runner with the state objects a test asks for. Two records are kept: ManagerEvents
 * holds the changes as the manager raises them, while Journal mixes the runner's own events with
 * the activations and deactivations of the state objects, which makes their relative order
 * checkable. The manager must be in place before a runner is made, since nothing else here joins
 * the two.
 */
#include "economy/packopening/SequenceRunner.h"

#include "core/Singleton.h"
#include "economy/packopening/MainState.h"
#include "economy/packopening/PackOpeningManager.h"
#include "engine/GameObject.h"
#include "engine/tests/TestRuntime.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::Economy::PackOpening
{
namespace
{

using Events = std::vector<std::pair<SequenceState, SequenceState>>;

// A state object that writes what happens to it into a shared journal.
class RecordingState final : public MainState
{
public:
    // Keeps a reference to the journal, so the journal must outlive the state object.
    RecordingState(SequenceState state, std::vector<std::string>& journal) : MainState(state), m_journal(journal) {}

    // Called from the activation, to make a state that advances at once.
    std::function<void(RecordingState&)> WhenActivated;

protected:
    void OnActivated() override
    {
        // Written before the callback runs, so the entries of a change started from inside it come
        // after this one.
        m_journal.push_back("activate " + std::string(SequenceStateName(State())));
        if (WhenActivated)
            WhenActivated(*this);
    }
    void OnDeactivated() override { m_journal.push_back("deactivate " + std::string(SequenceStateName(State()))); }

private:
    std::vector<std::string>& m_journal;
};

class SequenceRunnerTest : public Engine::TestRuntime
{
protected:
    void SetUp() override
    {
        TestRuntime::SetUp();
        Core::Singleton<IPackOpeningManager>::Set(m_manager);
        m_handler = m_manager->AddStateChanged(
            [this](SequenceState a, SequenceState b) {
                ManagerEvents.push_back({a, b});
            });
    }
    void TearDown() override
    {
        // The handler captures the fixture, so it is removed while the fixture is still whole.
        m_manager->RemoveStateChanged(m_handler);
        Core::Singleton<IPackOpeningManager>::Clear();
        TestRuntime::TearDown();
    }

    // A runner whose scene holds a state object for each state named, each inactive, then one frame.
    SequenceRunner& MakeRunner(std::vector<SequenceState> states, bool startFrame = true)
    {
        auto& root = Runtime->CreateObject("Runner");
        SequenceRunnerSettings settings;
        settings.Beacon = &Runtime->CreateObject("Beacon");
        settings.WallPlane = &Runtime->CreateObject("WallPlane");
        for (const SequenceState state : states)
        {
            auto& object = Runtime->CreateObject(std::string("State") + std::string(SequenceStateName(state)));
            // Made inactive before the state component is added, so that building the scene does
            // not activate the state and leave entries in the journal.
            object.SetActive(false);
            object.GetTransform().SetParent(&root.GetTransform());
            object.AddComponent<RecordingState>(state, Journal);
            settings.States.push_back(object.GetComponentShared<RecordingState>());
        }
        auto& runner = root.AddComponent<SequenceRunner>(std::move(settings));
        // Subscribed before the first frame, so changes made during the runner's start would be
        // journalled too.
        m_runnerEvents =
            runner.EventStateChanged().Add([this](SequenceState, SequenceState b)
                                           { Journal.push_back("event " + std::string(SequenceStateName(b))); });
        if (startFrame)
            Frame();
        return runner;
    }

    RecordingState* StateObject(SequenceRunner& runner, SequenceState state)
    {
        // Null if the runner has no object for the state, so a test should ask just for states it
        // passed to MakeRunner.
        return dynamic_cast<RecordingState*>(runner.GetState(state));
    }

    std::shared_ptr<PackOpeningManager> m_manager = std::make_shared<PackOpeningManager>();
    IPackOpeningManager::HandlerId m_handler = 0;
    Corvane::Platform::Spatik::ARSubscription m_runnerEvents;
    Events ManagerEvents;
    std::vector<std::string> Journal;
};

constexpr auto kAllStates = {SequenceState::Init,           SequenceState::CapabilityCheck,
                             SequenceState::WaitingForMesh, SequenceState::AutoPositioning,
                             SequenceState::PlaySequence,   SequenceState::SequenceComplete};

// Null arguments are no reason to refuse: the result tells whether a runner took the request.
TEST_F(SequenceRunnerTest, LoadSequenceOnAFreshRunnerEntersTheCapabilityCheck)
{
    auto& runner = MakeRunner(kAllStates);
    ASSERT_EQ(runner.State(), SequenceState::Init);

    EXPECT_TRUE(m_manager->LoadSequence(nullptr, nullptr, nullptr));

    EXPECT_EQ(runner.State(), SequenceState::CapabilityCheck);
    EXPECT_EQ(ManagerEvents, (Events{{SequenceState::Init, SequenceState::CapabilityCheck}}));
    EXPECT_TRUE(StateObject(runner, SequenceState::CapabilityCheck)->Owner().ActiveSelf());
}

TEST_F(SequenceRunnerTest, AdvancingWalksTheFixedOrderAndStopsAtTheEnd)
{
    // Only two states have objects, yet five steps pass through all five changes: a state without
    // an object is not skipped.
    auto& runner = MakeRunner({SequenceState::WaitingForMesh, SequenceState::AutoPositioning});
    for (int step = 0; step < 5; ++step)
        runner.AdvanceState();
    EXPECT_EQ(runner.State(), SequenceState::SequenceComplete);
    runner.AdvanceState();

    EXPECT_EQ(ManagerEvents, (Events{{SequenceState::Init, SequenceState::CapabilityCheck},
                                     {SequenceState::CapabilityCheck, SequenceState::WaitingForMesh},
                                     {SequenceState::WaitingForMesh, SequenceState::AutoPositioning},
                                     {SequenceState::AutoPositioning, SequenceState::PlaySequence},
                                     {SequenceState::PlaySequence, SequenceState::SequenceComplete}}))
        << "SequenceComplete is final: a further advance raises nothing";
}

// The first change has no "deactivate" entry because Init has no object here. In the second, the
// old state is already off when listeners hear of the change, and the new one is not yet on, so
// the two are never active together.
TEST_F(SequenceRunnerTest, TheOldStateIsDeactivatedBeforeTheEventAndTheNewOneActivatedAfterIt)
{
    auto& runner = MakeRunner({SequenceState::CapabilityCheck, SequenceState::WaitingForMesh});
    runner.AdvanceState();
    runner.AdvanceState();

    EXPECT_EQ(Journal, (std::vector<std::string>{"event CapabilityCheck", "activate CapabilityCheck",
                                                 "deactivate CapabilityCheck", "event WaitingForMesh",
                                                 "activate WaitingForMesh"}));
    EXPECT_FALSE(StateObject(runner, SequenceState::CapabilityCheck)->Owner().ActiveSelf());
    EXPECT_TRUE(StateObject(runner, SequenceState::WaitingForMesh)->Owner().ActiveSelf());
}

// The inner change runs to its end inside the outer one. The runner must therefore store the new
// state before activating its object, or the inner advance would start from Init again, and it
// must not touch the state or the old object after the activation returns.
TEST_F(SequenceRunnerTest, AStateThatAdvancesFromItsActivationStartsANestedChange)
{
    auto& runner = MakeRunner({SequenceState::CapabilityCheck, SequenceState::WaitingForMesh});
    StateObject(runner, SequenceState::CapabilityCheck)->WhenActivated = [&runner](RecordingState&)
    {
        runner.AdvanceState();
    };

    runner.AdvanceState();

    EXPECT_EQ(runner.State(), SequenceState::WaitingForMesh);
    EXPECT_FALSE(StateObject(runner, SequenceState::CapabilityCheck)->Owner().ActiveSelf());
    EXPECT_TRUE(StateObject(runner, SequenceState::WaitingForMesh)->Owner().ActiveSelf());
    EXPECT_EQ(ManagerEvents.size(), 2u);
}

TEST_F(SequenceRunnerTest, ARequestForTheCurrentStateIsIgnoredWithoutAnEvent)
{
    auto& runner = MakeRunner({SequenceState::CapabilityCheck});
    runner.AdvanceState();
    // Drops the entries of the first advance. ManagerEvents is not cleared, so the single event
    // expected below is that of the advance.
    Journal.clear();

    runner.ChangeState(SequenceState::CapabilityCheck);

    EXPECT_TRUE(Journal.empty());
    EXPECT_EQ(ManagerEvents.size(), 1u);
    EXPECT_TRUE(StateObject(runner, SequenceState::CapabilityCheck)->Owner().ActiveSelf());
}

TEST_F(SequenceRunnerTest, AStateWithoutAnObjectIsEnteredAndReported)
{
    auto& runner = MakeRunner({SequenceState::CapabilityCheck});
    runner.AdvanceState();
    runner.AdvanceState();

    EXPECT_EQ(runner.State(), SequenceState::WaitingForMesh);
    EXPECT_EQ(ManagerEvents.back(), std::make_pair(SequenceState::CapabilityCheck, SequenceState::WaitingForMesh));
    EXPECT_FALSE(StateObject(runner, SequenceState::CapabilityCheck)->Owner().ActiveSelf());
}

TEST_F(SequenceRunnerTest, AStateObjectActiveAtSceneStartIsReportedAndDeactivated)
{
    auto& runner = MakeRunner({SequenceState::WaitingForMesh}, /*startFrame=*/false);
    auto* state = StateObject(runner, SequenceState::WaitingForMesh);
    // This activation writes its own journal entry, so the journal is cleared after it and what
    // remains comes from the runner's first frame.
    state->Owner().SetActive(true);
    Journal.clear();

    Frame();

    EXPECT_FALSE(state->Owner().ActiveSelf());
    EXPECT_EQ(Journal, (std::vector<std::string>{"deactivate WaitingForMesh"}));
    EXPECT_EQ(LinesContaining("StateWaitingForMesh is active at scene start"), 1);
}

TEST_F(SequenceRunnerTest, TheManagerFollowsOnlyTheEnabledRunner)
{
    auto& runner = MakeRunner({});
    EXPECT_EQ(m_manager->Beacon(), runner.Beacon());
    EXPECT_EQ(m_manager->WallPlane(), runner.WallPlane());

    // Deactivating the object takes the runner off the manager, whose getters then answer null.
    runner.Owner().SetActive(false);

    EXPECT_EQ(m_manager->Beacon(), nullptr);
    EXPECT_EQ(m_manager->GetGameMeshController(), nullptr);
    EXPECT_FALSE(m_manager->LoadSequence(nullptr, nullptr, nullptr)) << "no runner: the caller must end its reveal";
    // The unregistered runner still changes its own state, from Init to CapabilityCheck. That is
    // why the first event after it is enabled again starts at CapabilityCheck.
    runner.AdvanceState();
    EXPECT_TRUE(ManagerEvents.empty()) << "an unregistered runner's changes are not raised";

    runner.Owner().SetActive(true);
    runner.AdvanceState();
    EXPECT_EQ(ManagerEvents, (Events{{SequenceState::CapabilityCheck, SequenceState::WaitingForMesh}}));
}

TEST_F(SequenceRunnerTest, ADestroyedRunnerLeavesTheManagerWithNone)
{
    auto& runner = MakeRunner({});
    Runtime->Destroy(runner.Owner());
    // Gives the destruction a frame to take effect. The runner reference may dangle from here on,
    // so the checks ask the manager alone.
    Frame();

    EXPECT_EQ(m_manager->Beacon(), nullptr);
    EXPECT_FALSE(m_manager->LoadSequence(nullptr, nullptr, nullptr));
}

TEST_F(SequenceRunnerTest, AHandlerThatRemovesItselfIsCalledOnce)
{
    auto& runner = MakeRunner({});
    int calls = 0;
    IPackOpeningManager::HandlerId id = 0;
    id = m_manager->AddStateChanged(
        [&](SequenceState, SequenceState)
        {
            ++calls;
            m_manager->RemoveStateChanged(id);
        });
    runner.AdvanceState();
    runner.AdvanceState();

    EXPECT_EQ(calls, 1);
    // The fixture's own handler receives both changes, so a removal during the call does not
    // disturb the other handlers.
    EXPECT_EQ(ManagerEvents.size(), 2u);
}

TEST_F(SequenceRunnerTest, WithoutACutsceneThePlaySequenceStateEndsTheSequence)
{
    auto& runner = MakeRunner({});
    // ChangeState can jump straight here from Init; the fixed order binds AdvanceState, not this
    // call. No sequence was loaded, so PlaySequence logs the lack of a cutscene and moves on
    // instead of waiting for an end that would not come.
    runner.ChangeState(SequenceState::PlaySequence);
    runner.PlaySequence();

    EXPECT_EQ(runner.State(), SequenceState::SequenceComplete);
    EXPECT_EQ(LinesContaining("No cutscene to play at the beacon"), 1);
}

} // namespace
} // namespace Ruvadi::Economy::PackOpening
