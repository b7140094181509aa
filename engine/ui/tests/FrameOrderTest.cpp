/*
 * Pins down the order of work inside one frame of the runtime. Stage callbacks, component
 * callbacks, canvas rebuilds, routines and posted tasks append their names to one list, which is
 * then compared with the full expected sequence. The probe component takes part both as an
 * ordinary component and as a canvas element, so update and rebuild steps land in the same list.
 * The later tests cover stages that throw or are removed, the time scale and the screen size.
 */
#include "engine/RoutineHost.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/tests/UiTestScene.h"

#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace Ruvadi::Engine
{
namespace
{

using Steps = std::vector<std::string>;

// Records the component callbacks it gets, and queues itself for both rebuilds when told.
class Probe final : public Component, public ICanvasElement
{
public:
    explicit Probe(Steps& steps) : m_steps(steps) {}
    // Empty unless a test sets it. It lets the test act from inside the update step, where
    // destroying objects or queuing rebuilds has its interesting effects.
    std::function<void()> OnUpdate;

    void Rebuild(CanvasUpdate stage) override
    {
        // The stage's value is the index, so this table must keep the order of CanvasUpdate and
        // grow with it.
        static constexpr const char* kNames[] = {"Prelayout", "Layout", "PostLayout", "PreRender", "LatePreRender"};
        m_steps.push_back(std::string("rebuild ") + kNames[static_cast<int>(stage)]);
    }
    void LayoutComplete() override { m_steps.emplace_back("layout complete"); }
    void GraphicUpdateComplete() override { m_steps.emplace_back("graphic complete"); }
    // A probe that is merely disabled also answers true, since the check covers both the component
    // and its object.
    [[nodiscard]] bool IsDestroyedOrInactive() const override { return !IsActiveAndEnabled(); }
    [[nodiscard]] GameObject* ElementObject() const override { return &Owner(); }

protected:
    void Start() override { m_steps.emplace_back("Start"); }
    void Update() override
    {
        m_steps.emplace_back("Update");
        if (OnUpdate)
            OnUpdate();
    }
    void LateUpdate() override { m_steps.emplace_back("LateUpdate"); }
    void OnDestroy() override { m_steps.emplace_back("OnDestroy " + Owner().Name()); }

private:
    Steps& m_steps;
};

class FrameOrder : public UiTestScene
{
protected:
    // Outlives the runtime: the probes record their destruction when it goes.
    Steps Recorded;
};

TEST_F(FrameOrder, RunsEveryStepOfAFrameInItsFixedPlace)
{
    Steps& steps = Recorded;
    // The name is captured as a pointer, which works because the callers pass string literals; a
    // temporary string would be gone by the time the stage runs.
    auto stage = [this, &steps](FrameStage where, const char* name)
    {
        Runtime->AddFrameStage(where, name, [&steps, name] { steps.emplace_back(name); });
    };
    stage(FrameStage::Input, "input");
    stage(FrameStage::UiEvents, "ui events");
    stage(FrameStage::Routines, "routines");
    stage(FrameStage::Tween, "tween");
    stage(FrameStage::Animation, "animation");
    auto& registry = Runtime->Extension<CanvasUpdateRegistry>();
    // The listener belongs to the registry and not to a stage, so its entry shows that it is
    // called after the rebuilds are complete and before the render stage.
    registry.AddWillRenderListener([&steps] { steps.emplace_back("will render"); });
    stage(FrameStage::Render, "render");
    GameObject& lateVictim = Runtime->CreateObject("late");
    lateVictim.AddComponent<Probe>(steps);
    Runtime->AddFrameStage(FrameStage::EndOfFrame, "end of frame",
                           [this, &steps, &lateVictim]
                           {
                               steps.emplace_back("end of frame");
                               // Destroyed after the frame's usual destruction step has passed, so
                               // its OnDestroy in the same frame proves that there is another one
                               // after this stage.
                               Runtime->Destroy(lateVictim);
                           });

    GameObject& object = Runtime->CreateObject("probe");
    auto& probe = object.AddComponent<Probe>(steps);
    // Created after the probe, so the probe's Update runs first and can destroy it before its own
    // turn. Three probes therefore give three "Start" entries but only two of "Update" and
    // "LateUpdate".
    GameObject& victim = Runtime->CreateObject("victim");
    victim.AddComponent<Probe>(steps);
    // Both rebuilds are requested during Update, yet they run only after LateUpdate and the
    // destruction of the victim, which is what the expected list checks.
    probe.OnUpdate = [this, &registry, &probe, &victim]
    {
        (void)registry.RegisterForLayoutRebuild(probe);
        (void)registry.RegisterForGraphicRebuild(probe);
        Runtime->Destroy(victim);
    };
    // Posted before the frame starts; it runs after the input stage and ahead of Start.
    Runtime->Post([&steps] { steps.emplace_back("posted task"); });

    Frame();

    // The victim, destroyed by the probe's Update, gets neither Update nor LateUpdate; the end-of-frame destruction
    // happens in the same frame.
    const Steps expected{"input",
                         "posted task",
                         "Start",
                         "Start",
                         "Start",
                         "ui events",
                         "Update",
                         "Update",
                         "routines",
                         "tween",
                         "animation",
                         "LateUpdate",
                         "LateUpdate",
                         "OnDestroy victim",
                         "rebuild Prelayout",
                         "rebuild Layout",
                         "rebuild PostLayout",
                         "layout complete",
                         "rebuild PreRender",
                         "rebuild LatePreRender",
                         "graphic complete",
                         "will render",
                         "render",
                         "end of frame",
                         "OnDestroy late"};
    EXPECT_EQ(steps, expected);
}

TEST_F(FrameOrder, ResumesRoutinesAfterUpdateAndAtTheEndOfTheFrame)
{
    Steps& steps = Recorded;
    for (const auto where : {FrameStage::Tween, FrameStage::Render})
        Runtime->AddFrameStage(where, where == FrameStage::Tween ? "tween" : "render",
                               [&steps, where]
                               { steps.emplace_back(where == FrameStage::Tween ? "tween" : "render"); });
    GameObject& object = Runtime->CreateObject("host");
    object.AddComponent<Probe>(steps);
    auto& host = object.AddComponent<RoutineHost>();
    // This frame gets the probe's Start out of the way; what it records is cleared before the
    // frame under test.
    Frame();
    // The counter lives in the mutable lambda, and each call does one step and returns what to
    // wait for. The first step runs within StartRoutine itself: otherwise "routine, next frame"
    // would come a frame later than the test expects.
    host.StartRoutine(
        [&steps, n = 0]() mutable
        {
            switch (n++)
            {
            case 0:
                return RoutineWait::NextFrame();
            case 1:
                steps.emplace_back("routine, next frame");
                return RoutineWait::EndOfFrame();
            default:
                steps.emplace_back("routine, end of frame");
                return RoutineWait::Finish();
            }
        });
    steps.clear();
    Frame();
    EXPECT_EQ(steps,
              (Steps{"Update", "routine, next frame", "tween", "LateUpdate", "render", "routine, end of frame"}));
}

TEST_F(FrameOrder, AStageThatThrowsIsLoggedAndTheFrameGoesOn)
{
    Steps& steps = Recorded;
    Runtime->AddFrameStage(FrameStage::Tween, "broken", [] { throw std::runtime_error("tween broke"); });
    // Registered in the same stage behind the broken one, so it shows that an exception ends just
    // that callback and not the rest of its stage.
    Runtime->AddFrameStage(FrameStage::Tween, "after", [&steps] { steps.emplace_back("after"); });
    Frame();
    EXPECT_EQ(steps, Steps{"after"});
    EXPECT_EQ(LinesContaining("tween broke"), 1);
}

TEST_F(FrameOrder, ARemovedStageNoLongerRuns)
{
    int runs = 0;
    const auto id = Runtime->AddFrameStage(FrameStage::Render, "counted", [&runs] { ++runs; });
    Frame();
    // The id from AddFrameStage is the handle for removal. Two frames run in all, and the count of
    // 1 shows that the second one skipped the callback.
    Runtime->RemoveFrameStage(id);
    Frame();
    EXPECT_EQ(runs, 1);
}

TEST_F(FrameOrder, ScaledTimeFollowsTheTimeScaleAndBadScalesAreRefused)
{
    Frame();
    ASSERT_TRUE(Runtime->SetTimeScale(0.5f));
    // At half speed, 0.2 s of real time gives 0.1 s of scaled time. The total game time is also
    // 0.1, so the frame before this one added nothing to it.
    Frame(0.2);
    EXPECT_FLOAT_EQ(Runtime->UnscaledDeltaTime(), 0.2f);
    EXPECT_FLOAT_EQ(Runtime->DeltaTime(), 0.1f);
    EXPECT_NEAR(Runtime->GameTime(), 0.1, 1e-6);
    // A refused scale returns false, logs one line and leaves the earlier value of 0.5 in force.
    // NaN needs its own case because a plain "less than zero" comparison lets it through.
    EXPECT_FALSE(Runtime->SetTimeScale(-1.0f));
    EXPECT_FALSE(Runtime->SetTimeScale(std::numeric_limits<float>::quiet_NaN()));
    EXPECT_FLOAT_EQ(Runtime->TimeScale(), 0.5f);
    EXPECT_EQ(LinesContaining("time scale refused"), 2);
}

TEST_F(FrameOrder, ScreenRefusesEmptySizes)
{
    EXPECT_EQ(Runtime->Screen().Width, 1080);
    EXPECT_EQ(Runtime->Screen().Height, 2340);
    // A refusal keeps the previous size, so the width is read again before a valid landscape size
    // is set. One log line in the end means that the accepted change logged no refusal.
    EXPECT_FALSE(Runtime->SetScreen({0, 0, 420.0f}));
    EXPECT_EQ(Runtime->Screen().Width, 1080);
    EXPECT_TRUE(Runtime->SetScreen({2340, 1080, 420.0f}));
    EXPECT_EQ(Runtime->Screen().Width, 2340);
    EXPECT_EQ(LinesContaining("screen refused"), 1);
}

} // namespace
} // namespace Ruvadi::Engine
