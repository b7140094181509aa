// The cinematic interruption on the interrupt manager: which road plays the cinematic, the start and end events
// listeners see on each road, the completion and the cinematic-complete trigger after it.

#include "cinematics/CinematicInterruption.h"

#include "cinematics/api/Cutscene.h"
#include "cinematics/tests/CinematicRoadTestKit.h"
#include "core/Singleton.h"
#include "state/rules/ITriggerManager.h"
#include "state/rules/InterruptManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Cinematics
{
namespace
{

// Records the cinematic-complete triggers fired, and whether the interruption had completed by then.
class RecordingTriggers final : public State::Rules::ITriggerManager
{
public:
    // The registration methods do nothing, as the tests only look at triggers that are fired.
    void RegisterTriggerAction(TriggerTypeOneofCase, State::Rules::ITriggerListener&) override {}
    void RegisterActionForAllTriggers(State::Rules::ITriggerListener&, std::span<const TriggerTypeOneofCase>) override
    {
    }
    void UnregisterTriggerAction(State::Rules::ITriggerListener&) override {}
    void ActivateTrigger(const Protos::Common::TriggerProto& trigger) override
    {
        Fired.push_back(trigger.CinematicTrigger().OnCinematicComplete().U3DRefCineId);
        // Samples the completion count at the moment of firing: 1 means the completion callback
        // had already run, 0 would mean the trigger came first. Completed must point at a counter
        // before any trigger fires.
        CompletedBeforeFire.push_back(*Completed);
    }
    std::vector<std::string> Fired;
    std::vector<int> CompletedBeforeFire;
    // Borrowed from the fixture, which owns the counter; SetUp fills it in before this object is
    // installed as the trigger manager.
    const int* Completed = nullptr;
};

// Adds an interrupt manager and a recording trigger manager to the road fixture. Tests start
// interruptions through Run, not through the inherited Play.
class CinematicInterruptionTest : public Testing::CinematicRoadTest
{
protected:
    void SetUp() override
    {
        // The base goes first: it installs the runtime, the content loader and the event
        // subscriptions that the interruption's roads use.
        CinematicRoadTest::SetUp();
        m_triggers->Completed = &Completions;
        m_triggersSlot = Core::Singleton<State::Rules::ITriggerManager>::Temp(m_triggers);
    }

    // Queues and runs the interruption as a trigger's listeners would, counting its completions.
    std::shared_ptr<CinematicInterruption> Run(ICinematic& cinematic, std::optional<std::string> address,
                                               std::optional<std::string> environment)
    {
        auto interruption = std::make_shared<CinematicInterruption>(cinematic, nullptr, Core::Geometry::Xform{}, 5,
                                                                    std::move(address), std::move(environment));
        // Added before the interruption is queued, so a completion that happens while the queue is
        // processed is counted too.
        interruption->AddOnInterruptionComplete([this] { ++Completions; });
        m_manager.AddInterruption(interruption);
        m_manager.ProcessTriggerInterruptions(nullptr);
        // The road by address has to load its content first, and these frames let that load come
        // in.
        for (int i = 0; i < 4; ++i)
            Frame();
        // The caller shares ownership, so it can still call the interruption after the manager has
        // finished with it.
        return interruption;
    }
    // Compares whole strings and ignores order. Counting suits these tests because the road and
    // the interruption can both announce the same event.
    [[nodiscard]] int Count(const std::string& event) const
    {
        return static_cast<int>(std::count(Events.begin(), Events.end(), event));
    }
    // Builds the object directly, so the name need not be registered content: cine_Bare and
    // cine_Refused are not. The runtime owns the object, and the reference is good only while it
    // exists.
    Cutscene& LoadedCutscene(const std::string& name)
    {
        Engine::GameObject& made = MakeCutsceneTemplate(name, {})->Instantiate(*Runtime);
        return *made.GetComponent<Cutscene>();
    }

    State::Rules::InterruptManager m_manager;
    std::shared_ptr<RecordingTriggers> m_triggers = std::make_shared<RecordingTriggers>();
    Core::Singleton<State::Rules::ITriggerManager>::Restore m_triggersSlot;
    int Completions = 0;
};

TEST_F(CinematicInterruptionTest, ATalkingHeadWithoutEnvironmentPlaysDirectly)
{
    Testing::ScriptCinematic& script = m_script->Script;
    const auto interruption = Run(script, std::nullopt, std::nullopt);
    EXPECT_EQ(interruption->Id(), "thc_Script");
    ASSERT_NE(script.Last, nullptr) << "played directly, with nothing loaded by address";
    EXPECT_EQ(Count("play"), 0);
    // The start is heard twice, once from the player helper and once from the interruption, while
    // the end below is heard once. A listener on this road cannot pair starts with ends by
    // counting.
    EXPECT_EQ(Count("start THC"), 2);
    EXPECT_EQ(Completions, 0);
    script.Last->Complete();
    EXPECT_EQ(Count("end thc_Script THC"), 1);
    EXPECT_EQ(Completions, 1);
    EXPECT_EQ(script.Last->Disposed, 1);
    EXPECT_EQ(m_triggers->Fired, std::vector<std::string>{"thc_Script"});
    EXPECT_EQ(m_triggers->CompletedBeforeFire, std::vector<int>{1}) << "the trigger fires after the completion";
    EXPECT_EQ(m_manager.GetPendingInterruptionCount(), 0);
}

TEST_F(CinematicInterruptionTest, ACutsceneWithAnAddressPlaysByAddress)
{
    Cutscene& held = LoadedCutscene("cine_Test");
    // The id is also registered as content, so the address can be loaded although a held cutscene
    // was passed in as well.
    Run(held, std::string("cine_Test"), std::nullopt);
    ASSERT_NE(m_playback->Last, nullptr);
    EXPECT_EQ(Count("play"), 1);
    EXPECT_EQ(Count("start Cutscene"), 2);
    m_playback->Last->Complete();
    Frame();
    // The road by address and the interruption each send an end, and for a cutscene the two read
    // the same. With a talking head they differ in type.
    EXPECT_EQ(Count("end cine_Test Cutscene"), 2);
    EXPECT_EQ(Completions, 1);
    EXPECT_EQ(m_triggers->Fired, std::vector<std::string>{"cine_Test"});
    // Finished is raised only by the callback that the fixture's Play sets, which Run does not
    // use.
    EXPECT_EQ(Finished, 0) << "no test road was asked";
}

TEST_F(CinematicInterruptionTest, ATalkingHeadWithAnEnvironmentPlaysByAddressWithTheLoadingScreen)
{
    Testing::ScriptCinematic& script = m_script->Script;
    Run(script, std::string("thc_Script"), std::string("Env_Test"));
    ASSERT_EQ(m_ui->Pushed.size(), 1u);
    EXPECT_EQ(m_ui->Pushed.front(), std::string(CinematicHelper::kEnvironmentScreenId) + ":Env_Test");
    // The script has played by now because the scripted screen stack runs the environment's
    // callbacks as soon as the screen is pushed.
    ASSERT_NE(script.Last, nullptr);
    EXPECT_EQ(Count("start THC"), 2);
    script.Last->Complete();
    Frame();
    EXPECT_EQ(Count("end thc_Script Cutscene"), 1) << "the road by address ends as a cutscene";
    EXPECT_EQ(Count("end thc_Script THC"), 1) << "the interruption ends as what it played";
    EXPECT_EQ(Completions, 1);
}

TEST_F(CinematicInterruptionTest, ACutsceneWithoutAnAddressPlaysTheHeldCinematicDirectly)
{
    Cutscene& held = LoadedCutscene("cine_Bare");
    Run(held, std::nullopt, std::nullopt);
    // Without an address there is nothing to load by, so the held object is played, and no play
    // event is sent.
    EXPECT_EQ(Count("play"), 0) << "no request for a cinematic without an id";
    ASSERT_NE(m_playback->Last, nullptr);
    EXPECT_NE(held.InstanceContext, nullptr) << "a fresh context, as the direct road needs";
    EXPECT_EQ(Count("start Cutscene"), 2);
    m_playback->Last->Complete();
    EXPECT_EQ(Count("end cine_Bare Cutscene"), 1);
    EXPECT_EQ(Completions, 1);
    EXPECT_EQ(m_triggers->Fired, std::vector<std::string>{"cine_Bare"});
}

TEST_F(CinematicInterruptionTest, ACinematicThatCannotPlayStillCompletes)
{
    Cutscene& held = LoadedCutscene("cine_Refused");
    // Nothing can play a cutscene here.
    m_playback->Refuses = true;
    Run(held, std::nullopt, std::nullopt);
    // A refused play yields no player, so no completion can ever arrive from one. The interruption
    // has to complete itself, or the queue would stay blocked behind it.
    EXPECT_EQ(Completions, 1);
    EXPECT_EQ(m_manager.GetPendingInterruptionCount(), 0) << "the queue moves on";
}

TEST_F(CinematicInterruptionTest, TheEndIsReportedOnceAndADisposedInterruptionStartsNothing)
{
    Testing::ScriptCinematic& script = m_script->Script;
    const auto interruption = Run(script, std::nullopt, std::nullopt);
    ASSERT_NE(script.Last, nullptr);
    script.Last->Complete();
    // The completion above has already reported the end. A second report, here by hand and without
    // a player, must neither complete again nor fire another trigger.
    interruption->OnCinematicEnd(nullptr);
    EXPECT_EQ(Completions, 1);
    EXPECT_EQ(m_triggers->Fired.size(), 1u);
    interruption->Dispose();
    // The two starts counted below both come from the first run; starting after Dispose adds none.
    interruption->StartInterruption();
    EXPECT_EQ(Count("start THC"), 2) << "nothing more was played";
}

} // namespace
} // namespace Ruvadi::Cinematics
