// The transition cinematic's actions: the preload sent once on the first running frame, the run held until the
// encounter reports loaded (also when it reported before the action started), and the time-out that hands the map
// back when it never does.

#include "map/screens/cutscenes/EncounterTransitionActions.h"

#include "cinematics/AbstractActorInstance.h"
#include "cinematics/api/Cutscene.h"
#include "cinematics/tests/TestPlaybackContext.h"
#include "combat/presentation/api/EvtEncounterEventLoaded.h"
#include "core/StaticCh.h"
#include "core/tests/LogCapture.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "map/api/EncounterTransitionEvents.h"
#include "map/api/EntityInteraction.h"
#include "map/cameras/MapCutsceneInstanceContext.h"

#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Map::Screens::Cutscenes
{
namespace
{

using Cinematics::ActionState;
using testing::SizeIs;

// Supplies the two values the time-out message is built from: the encounter's type and the
// character's name.
class IncidentTransition final : public IEncounterTransitionData
{
public:
    [[nodiscard]] Protos::Gmt::EncounterProto::TypeOneofCase TargetEncounterType() const override
    {
        return Protos::Gmt::EncounterProto::TypeOneofCase::RefIncIncident;
    }
    [[nodiscard]] std::string TransitionCharacter() const override { return "Vexa"; }
};

using Cinematics::Testing::Step;

// Sets up a cutscene with a transition context and, on a child object, the two actions under test.
// Subscriptions record what the actions send, and time moves only through Wait, so no test really
// waits.
class TransitionActions : public testing::Test
{
protected:
    TransitionActions()
    {
        auto& root = Runtime.CreateObject("cine_MapTransitionCine");
        Cutscene = &root.AddComponent<Cinematics::Cutscene>();
        // The actions are expected to send this same transition object, which is how the tests
        // know that they read it from the play's context.
        Cutscene->InstanceContext = std::make_shared<Cameras::MapCutsceneInstanceContext>(Transition);
        auto& actions = Runtime.CreateObject("transition actor");
        // The parent link puts the actions below the cutscene that carries the context.
        actions.GetTransform().SetParent(&root.GetTransform());
        Silent = &actions.AddComponent<Cinematics::Testing::PlainActor>();
        Preload = &actions.AddComponent<PreloadEncounter>();
        Run = &actions.AddComponent<RunEncounter>();
        Dest = std::make_unique<Cinematics::Testing::PlainActorInstance>(*Silent);
    }

    void Wait(double seconds) { Clock->Advance(seconds); }

    // Declared before Runtime, whose initializer uses it; members are initialized in the order of
    // declaration.
    std::shared_ptr<Engine::ManualClock> Clock = std::make_shared<Engine::ManualClock>();
    Engine::Runtime Runtime{Clock, Engine::AppInfo{}, Engine::DeviceInfo{}};
    std::shared_ptr<const IEncounterTransitionData> Transition = std::make_shared<IncidentTransition>();
    Cinematics::Cutscene* Cutscene = nullptr;
    PreloadEncounter* Preload = nullptr;
    RunEncounter* Run = nullptr;
    Cinematics::Testing::PlainActor* Silent = nullptr;
    // Declared after Runtime, so it is destroyed while the Silent actor it was made from still
    // exists.
    std::unique_ptr<Cinematics::Testing::PlainActorInstance> Dest;

    std::vector<std::shared_ptr<const IEncounterTransitionData>> Preloads;
    std::vector<std::shared_ptr<const IEncounterTransitionData>> Finishes;
    int Stops = 0;
    // Declared last on purpose: the lists exist before the first event can arrive, and the
    // subscriptions end before the lists are destroyed. Move gathers the three subscriptions into
    // one list.
    Core::ChList m_listeners = [this]
    {
        Core::ChList all = Core::StaticCh<EvtEncounterMapTransitionPreloadEvent>::Subscribe(
            [this](const EvtEncounterMapTransitionPreloadEvent& e) { Preloads.push_back(e.TransitionData); });
        all.Move(Core::StaticCh<EvtEncounterFinishMapTransition>::Subscribe(
            [this](const EvtEncounterFinishMapTransition& e) { Finishes.push_back(e.EncounterTransitionData); }));
        all.Move(Core::StaticCh<EntityStopInteraction>::Subscribe([this](const EntityStopInteraction&) { ++Stops; }));
        return all;
    }();
};

TEST_F(TransitionActions, PreloadSendsThePlaysTransitionOnceAndIsDone)
{
    auto preload = Preload->InstantiateAction();
    EXPECT_EQ(Step(*preload, *Dest, 0.0f), ActionState::Done);
    ASSERT_THAT(Preloads, SizeIs(1));
    // Compares the pointers, so an equal copy of the transition would not pass.
    EXPECT_EQ(Preloads.front(), Transition);
}

TEST_F(TransitionActions, RunHoldsUntilTheEncounterReportsLoadedThenFinishesTheTransition)
{
    auto run = Run->InstantiateAction();
    EXPECT_EQ(Step(*run, *Dest, 0.0f), ActionState::Running);
    // Five seconds stay well below the default limit of 30, so the action must still be running.
    Wait(5.0);
    EXPECT_EQ(Step(*run, *Dest, 1.0f), ActionState::Running);
    EXPECT_TRUE(Finishes.empty());

    Core::StaticCh<Combat::Presentation::EvtEncounterEventLoaded>::Send({});
    Core::StaticCh<Combat::Presentation::EvtEncounterEventLoaded>::Send({}); // a second report changes nothing

    EXPECT_EQ(Step(*run, *Dest, 2.0f), ActionState::Done);
    ASSERT_THAT(Finishes, SizeIs(1));
    EXPECT_EQ(Finishes.front(), Transition);
    // EntityStopInteraction belongs to the give-up path only; a normal finish must not send it.
    EXPECT_EQ(Stops, 0);
}

TEST_F(TransitionActions, ALoadedReportBeforeTheRunStartsEndsItOnItsFirstTick)
{
    // With the start at frame 10, the report below falls between the action's creation and its
    // first running frame. Frame 3 still answers Waiting, although the encounter is already
    // loaded.
    Run->RelStartFrame(10);
    auto run = Run->InstantiateAction();
    Core::StaticCh<Combat::Presentation::EvtEncounterEventLoaded>::Send({});
    EXPECT_EQ(Step(*run, *Dest, 3.0f), ActionState::Waiting);
    EXPECT_EQ(Step(*run, *Dest, 10.0f), ActionState::Done);
    EXPECT_THAT(Finishes, SizeIs(1));
}

TEST_F(TransitionActions, AnEncounterThatNeverLoadsIsGivenUpAfterTheTimeout)
{
    Core::Testing::LogCapture log;
    auto run = Run->InstantiateAction();
    EXPECT_EQ(Step(*run, *Dest, 0.0f), ActionState::Running);
    // Stops just short of the limit: 29.9 s is still running, and the 0.2 s added next makes 30.1
    // s, which is past it. The frame moves only from 1 to 2, so the limit runs on the clock and
    // not on frames.
    Wait(29.9);
    EXPECT_EQ(Step(*run, *Dest, 1.0f), ActionState::Running);
    Wait(0.2);

    EXPECT_EQ(Step(*run, *Dest, 2.0f), ActionState::Done);
    ASSERT_THAT(Finishes, SizeIs(1)); // the map cameras come back
    EXPECT_EQ(Finishes.front(), Transition);
    EXPECT_EQ(Stops, 1);
    EXPECT_THAT(log.Containing("Encounter RefIncIncident with Vexa did not report loaded within 30 s"), SizeIs(1));

    // A report after the give-up reaches no one.
    Core::StaticCh<Combat::Presentation::EvtEncounterEventLoaded>::Send({});
    EXPECT_THAT(Finishes, SizeIs(1));
}

TEST_F(TransitionActions, TheTimeoutIsASetting)
{
    // Set before the instance is created. The wait of 2.5 s passes this limit but would be far
    // inside the default one.
    Run->SetLoadTimeoutSeconds(2.0);
    auto run = Run->InstantiateAction();
    EXPECT_EQ(Step(*run, *Dest, 0.0f), ActionState::Running);
    Wait(2.5);
    EXPECT_EQ(Step(*run, *Dest, 1.0f), ActionState::Done);
    EXPECT_EQ(Stops, 1);
}

// The inner block destroys the instance while it still waits, which must end its subscription;
// otherwise the report sent afterwards would finish a transition that nobody plays any more.
TEST_F(TransitionActions, ARunDisposedWhileWaitingHearsNoLaterReport)
{
    {
        auto run = Run->InstantiateAction();
        EXPECT_EQ(Step(*run, *Dest, 0.0f), ActionState::Running);
    }
    Core::StaticCh<Combat::Presentation::EvtEncounterEventLoaded>::Send({});
    EXPECT_TRUE(Finishes.empty());
}

} // namespace
} // namespace Ruvadi::Map::Screens::Cutscenes
