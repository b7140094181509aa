/*
 * Follows an animation event from a model's handler to the actions it sets off. The handler
 * filters the event and queues it, and the next Frame() runs the queue: the dispatcher picks an
 * entry, the model's loader turns the entry's key into an action, and the action writes its name
 * and its source to a shared log. A test therefore sets up loader and dispatcher first, sends
 * events, steps a frame and only then reads the log. Along the way the tests cover repeated
 * sounds, bad dispatchers, throwing actions and a model destroyed in the middle of its queue.
 */
#include "animation/events/AnimEventQueue.h"
#include "animation/events/tests/EventTestKit.h"
#include "animation/playback/SimpleAnimationComponent.h"
#include "cinematics/audio/api/AudioDebug.h"
#include "core/Singleton.h"
#include "core/tests/GroupLog.h"
#include "engine/anim/AnimationGraph.h"
#include "engine/tween/AnimationSteps.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Animation::Events::Testing
{
namespace
{

// Opened below their usual minimum before anything else opens them, so the warnings can be read.
[[maybe_unused]] const Core::LogGroup& s_handlerLog =
    Core::LogGroup::Create("vfx.anim_event_handler", Core::LogLevel::Warning);
// The messages of exceptions thrown by actions arrive in this group, where the throwing-action
// test looks for them.
[[maybe_unused]] const Core::LogGroup& s_dispatcherLog =
    Core::LogGroup::Create("anim_events.dispatcher", Core::LogLevel::Warning);

// Copies each message into a string, because a string_view need not stay valid after the call.
class RecordingAudioDebug final : public Cinematics::Audio::AudioDebug::ILog
{
public:
    void PostMessage(std::string_view message) override { Lines.emplace_back(message); }
    std::vector<std::string> Lines;
};

// Both pointers are null until SetUpModel has run, so a test calls it before SendAt or
// HandlerOf(*model).
class AnimEventHandling : public EventTest
{
protected:
    // A model whose loader has the action template "hit" preloaded, and a dispatcher named name running it.
    void SetUpModel(const std::string& dispatcherName)
    {
        model = &Model();
        auto& actions = ActionTemplate("hit-actions", {"hit"});
        // The key "hit" links the two sides: the dispatcher's entry names it and this map resolves
        // it. Tests add further keys here, or replace this entry to have the same dispatcher run
        // something else.
        model->AddComponent<PreloadedLoader>().Loaded["hit"] = actions.GetComponent<IAnimEventAction>();
        dispatcher = &Dispatcher(dispatcherName, EntryHandlingModes::HandleFirstValidEntry, {{std::nullopt, "hit"}});
    }
    // Moves game time to the given second, then sends the event: whether it was queued.
    bool SendAt(double gameSeconds, const Engine::AnimationEvent& event)
    {
        // Frame takes a step, not a point in time: going from 1.00 to 1.10 passes 0.10. Times must
        // therefore not go backwards.
        Frame(gameSeconds - Runtime->GameTime());
        // Read after the frame, which has run whatever earlier events left in the queue. Taken
        // before it, the count could fall and a newly queued event would go unnoticed.
        const std::size_t before = HandlerOf(*model).QueuedCount();
        HandlerOf(*model).OnAnimationEvent(event);
        return HandlerOf(*model).QueuedCount() > before;
    }

    Engine::GameObject* model = nullptr;
    Engine::GameObject* dispatcher = nullptr;
};

struct RepeatCase
{
    // Becomes part of the generated test name, so it has to be unique and made of letters, digits
    // and underscores.
    const char* Name;
    const char* Dispatcher;
    std::vector<double> Times;
    // Matches Times position by position, so both lists need the same length.
    std::vector<bool> Queued; // per event: let through
};

// Adds nothing but the parameter to the fixture; value-parameterised tests need a class that joins
// the two.
class RepeatFilter : public AnimEventHandling, public testing::WithParamInterface<RepeatCase>
{
};

// The window runs from the last event let through, not from the last one seen. If a dropped event
// renewed it, 1.16 would lie only 0.06 after 1.10 and be dropped as well.
TEST_P(RepeatFilter, LetsASoundDispatcherThroughOncePerWindowMeasuredFromTheFirstOfABurst)
{
    const RepeatCase& c = GetParam();
    SetUpModel(c.Dispatcher);
    std::vector<bool> queued;
    for (const double at : c.Times)
        queued.push_back(SendAt(at, GameEvent(*dispatcher)));
    EXPECT_EQ(queued, c.Queued);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RepeatFilter,
    testing::Values(
        // 1.10 is 0.10 after the first: dropped; 1.16 is 0.16 after it: through, and a new window starts there,
        // so 1.30 is dropped and 1.32 passes.
        RepeatCase{"SoundAtOneTenAndOneSixteen",
                   "Dispatcher_C_SFX_Hit",
                   {1.00, 1.10, 1.16, 1.30, 1.32},
                   {true, false, true, false, true}},
        RepeatCase{"OtherLetterCase", "dispatcher_c_sfx_hit", {1.00, 1.10, 1.16}, {true, false, true}},
        RepeatCase{"ExactlyTheWindowIsStillARepeat", "Dispatcher_C_SFX_Hit", {1.00, 1.15}, {true, false}},
        RepeatCase{"NotASoundDispatcher", "Dispatcher_C_VFX_Hit", {1.00, 1.00, 1.05}, {true, true, true}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(AnimEventHandling, DispatchesQueuedEventsAfterEveryGraphOfTheFrameInArrivalOrder)
{
    SetUpModel("Dispatcher_Step");
    auto& other = Model("Ally");
    auto& actions = ActionTemplate("step-actions", {"step"});
    other.AddComponent<PreloadedLoader>().Loaded["step"] = actions.GetComponent<IAnimEventAction>();
    auto& stepDispatcher = Dispatcher("Dispatcher_Other", EntryHandlingModes::HandleFirstValidEntry, {{{}, "step"}});
    // A graph step made after the queue's step still runs before it: the events wait for every graph.
    (void)Runtime->Extension<AnimEventQueue>();
    Runtime->Extension<Engine::AnimationSteps>().Add(Engine::AnimationSteps::Group::Graphs, "late graph",
                                                     [&] { Log->push_back("graph"); });
    HandlerOf(*model).OnAnimationEvent(GameEvent(*dispatcher));
    HandlerOf(other).OnAnimationEvent(GameEvent(stepDispatcher));
    HandlerOf(*model).OnAnimationEvent(GameEvent(*dispatcher));
    EXPECT_TRUE(Log->empty()); // queued, not yet run
    Frame();
    // The events were sent as hit, step, hit but run as hit, hit, step: arrival order holds within
    // one model's queue, and the models follow one another.
    EXPECT_EQ(*Log, (std::vector<std::string>{"graph", "hit@Hero", "hit@Hero", "step@Ally"}));
    Log->clear();
    Frame();
    // The graph step stays registered and runs again, while the queues were emptied by the frame
    // before.
    EXPECT_EQ(*Log, (std::vector<std::string>{"graph"})); // each queue runs once
}

TEST_F(AnimEventHandling, DropsAnEventWhoseObjectIsNoDispatcherAndRunsTheOthers)
{
    Core::Testing::GroupLog warnings("vfx.anim_event_handler");
    SetUpModel("Dispatcher_Hit");
    auto& stranger = Runtime->CreateObject("Sword"); // an object, but no dispatcher
    // Sent ahead of the valid event, so the "hit" in the log shows that dropping this one does not
    // end the queue.
    HandlerOf(*model).OnAnimationEvent(GameEvent(stranger));
    HandlerOf(*model).OnAnimationEvent(GameEvent(*dispatcher));
    Frame();
    EXPECT_EQ(*Log, (std::vector<std::string>{"hit@Hero"}));
    EXPECT_EQ(warnings.Containing("event object Sword is no event dispatcher").size(), 1U);
}

TEST_F(AnimEventHandling, LogsAThrowingActionAndGoesOnWithTheRestOfTheTemplateAndTheQueue)
{
    Core::Testing::GroupLog errors("anim_events.dispatcher");
    SetUpModel("Dispatcher_Hit");
    // The last argument makes both actions throw after they have logged, which is why their names
    // appear in the log and in the errors alike.
    auto& broken = ActionTemplate("broken-actions", {"first", "second"}, true);
    model->GetComponent<PreloadedLoader>()->Loaded["broken"] = broken.GetComponent<IAnimEventAction>();
    auto& brokenDispatcher =
        Dispatcher("Dispatcher_Broken", EntryHandlingModes::HandleFirstValidEntry, {{{}, "broken"}});
    HandlerOf(*model).OnAnimationEvent(GameEvent(brokenDispatcher));
    HandlerOf(*model).OnAnimationEvent(GameEvent(*dispatcher));
    Frame();
    // "second" shows that a throw does not end its template, and "hit" that it does not end the
    // queue. Exceptions therefore have to be caught around each single action.
    EXPECT_EQ(*Log, (std::vector<std::string>{"first@Hero", "second@Hero", "hit@Hero"}));
    EXPECT_EQ(errors.Containing("first broke").size(), 1U);
    EXPECT_EQ(errors.Containing("second broke").size(), 1U);
}

// The destroying event stands between two ordinary ones. One "hit" in the log means the queue ran
// up to it and stopped there, so the loop has to notice that its model is gone before it takes the
// next event.
TEST_F(AnimEventHandling, AnActionThatDestroysTheModelDropsTheRestOfItsQueue)
{
    SetUpModel("Dispatcher_Hit");
    class Destroyer final : public IAnimEventAction
    {
    public:
        void OnEvent(Engine::Transform* src, IAnimEventContextList*, const Engine::FiredAnimationEvent*,
                     Avatar::Mesh::AttachPoint) const override
        {
            src->Owner().GetRuntime().Destroy(src->Owner());
        }
    };
    // The destroying action lives on an object of its own, so it does not go down with the model
    // while its OnEvent is still running.
    auto& end = Runtime->CreateObject("end-actions");
    model->GetComponent<PreloadedLoader>()->Loaded["end"] = &end.AddComponent<Destroyer>();
    auto& endDispatcher = Dispatcher("Dispatcher_End", EntryHandlingModes::HandleFirstValidEntry, {{{}, "end"}});
    HandlerOf(*model).OnAnimationEvent(GameEvent(*dispatcher));
    HandlerOf(*model).OnAnimationEvent(GameEvent(endDispatcher));
    HandlerOf(*model).OnAnimationEvent(GameEvent(*dispatcher));
    Frame();
    EXPECT_EQ(*Log, (std::vector<std::string>{"hit@Hero"}));
}

TEST_F(AnimEventHandling, IgnoresOtherFunctionsMissingDispatchersAndADisabledHandler)
{
    Core::Testing::GroupLog errors("vfx.anim_event_handler");
    SetUpModel("Dispatcher_Hit");
    auto labels = GameEvent(*dispatcher);
    labels.FunctionName = "AnimEventLabels";
    HandlerOf(*model).OnAnimationEvent(labels);
    auto missing = GameEvent(*dispatcher);
    missing.ObjectReferenceParameter = nullptr;
    auto clip = std::make_shared<Engine::AnimationClip>("Attack_01", 1.0f);
    // Sent with a clip, because the error names the clip whose event has no dispatcher.
    HandlerOf(*model).OnClipAnimationEvent(missing, clip);
    // Comes last, since the two events before it have to be turned away for their own reasons and
    // not because the handler is off.
    HandlerOf(*model).SetEnabled(false);
    HandlerOf(*model).OnAnimationEvent(GameEvent(*dispatcher));
    EXPECT_EQ(HandlerOf(*model).QueuedCount(), 0U);
    EXPECT_EQ(errors.Containing("'Attack_01' has missing dispatcher in set").size(), 1U);
}

TEST_F(AnimEventHandling, PostsEachEventAndEachSkippedRepeatToTheAudioDebugLog)
{
    auto debug = std::make_shared<RecordingAudioDebug>();
    const auto slot = Core::Singleton<Cinematics::Audio::AudioDebug::ILog>::Temp(debug);
    SetUpModel("Dispatcher_C_SFX_Hit");
    auto clip = std::make_shared<Engine::AnimationClip>("Attack_01", 1.0f);
    auto event = GameEvent(*dispatcher, 0.25f);
    HandlerOf(*model).OnClipAnimationEvent(event, clip);
    HandlerOf(*model).OnClipAnimationEvent(event, clip);
    // Two sends give three lines: each event is posted before the repeat check, and the second
    // then adds its skip message. The 0.25 there is the event's time within the clip, not game
    // time.
    EXPECT_EQ(debug->Lines, (std::vector<std::string>{
                                "AnimEventHandler: Attack_01 | Dispatcher_C_SFX_Hit",
                                "AnimEventHandler: Attack_01 | Dispatcher_C_SFX_Hit",
                                "AnimEventHandler: [Hero]: Skipping already played event from Attack_01 at [0.25]: "
                                "Dispatcher_C_SFX_Hit"}));
}

// The event is not sent by hand here: the clip holds it at 0.05 seconds, and playing the clip has
// to bring it to the handler together with the clip.
TEST_F(AnimEventHandling, AClipPlayedByTheGraphReachesTheActionsWithItsClip)
{
    SetUpModel("Dispatcher_Hit");
    auto& animation = model->AddComponent<Playback::SimpleAnimationComponent>();
    auto clip = std::make_shared<Engine::AnimationClip>("Attack_01", 1.0f);
    clip->AddEvent(GameEvent(*dispatcher, 0.05f));
    std::shared_ptr<const Engine::AnimationClip> seen;
    auto& probe = ActionTemplate("probe-actions", {});
    class ClipProbe final : public IAnimEventAction
    {
    public:
        // Writes through a reference to the test's local variable, so the action must not run
        // after the test body has ended.
        explicit ClipProbe(std::shared_ptr<const Engine::AnimationClip>& seen) : m_seen(seen) {}
        void OnEvent(Engine::Transform*, IAnimEventContextList*, const Engine::FiredAnimationEvent* e,
                     Avatar::Mesh::AttachPoint) const override
        {
            m_seen = e != nullptr ? e->Clip : nullptr;
        }

    private:
        std::shared_ptr<const Engine::AnimationClip>& m_seen;
    };
    probe.AddComponent<ClipProbe>(seen);
    // Replaces the action set by SetUpModel under the same key, so the existing dispatcher now
    // runs the probe.
    model->GetComponent<PreloadedLoader>()->Loaded["hit"] = probe.GetComponent<IAnimEventAction>();
    (void)animation.PlayAnimationClip(clip, nullptr, 0.0f, Playback::SimpleAnimationComponentLayer::Default);
    Frame(0.1);
    Frame(0.1);
    // Compares pointers: the action has to receive the very clip that was played, not an equal
    // copy.
    EXPECT_EQ(seen, clip);
}

} // namespace
} // namespace Ruvadi::Animation::Events::Testing
