/*
 * Plays the tweens screen for a set number of frames and drives its controller from a component
 * that compares the frame count with the sample's step frames. Run sets up the host, the clock,
 * the controller, the scene and the step component in that order, and only then pushes the screen
 * and plays the frames. The controller's finish lines and the component's fill value go out
 * through copies of one tell function that ends at the host.
 */
#include "samples/ControlsTweensSample.h"

#include "core/LogGroup.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "engine/ui/Image.h"
#include "samples/ControlsSampleHost.h"
#include "samples/ControlsSampleScene.h"
#include "samples/ControlsTweensController.h"
#include "samples/ControlsTweensScene.h"
#include "ui/framework/manager/UIManager.h"

#include <functional>
#include <memory>
#include <string>

namespace Ruvadi::App
{
namespace
{

const Core::LogGroup& Log()
{
    return ControlsSampleHost::Log();
}

// The sample's texts: the fixture table "UI".
constexpr const char* kTextTable = R"({"ValueTable":[{"Key":"Sample.Title","Value":"Tweens"}]})";

// The node at the path inside the sample's canvas, or null before the scene is built.
Engine::GameObject* FindNode(Engine::Runtime& runtime, const char* path)
{
    return ControlsSampleScene::FindNode(runtime, ControlsTweensScene::kScene, ControlsTweensScene::kCanvas, path);
}

using Names = ControlsTweensController;

// The sample's own steps, in the frames they are due.
class TweenSteps final : public Engine::Component
{
public:
    ControlsTweensController* Controller = nullptr; // borrowed: the UI manager holds it for the run
    // Run sets this and Controller before the frames play; Update uses both without a check.
    std::function<void(const std::string&)> Tell;

protected:
    void Update() override
    {
        // The steps are matched by equality in one else-if chain, so each needs a frame of its
        // own, and a run that ends earlier leaves the later steps out.
        const std::int64_t frame = GetRuntime().FrameCount();
        if (frame == ControlsTweensSample::kFirstStartFrame)
        {
            for (const char* name : {Names::kToast, Names::kFades, Names::kSteps, Names::kHit})
            {
                Controller->Setup(name);
                Controller->Start(name);
            }
        }
        else if (frame == ControlsTweensSample::kFillStartFrame)
        {
            Controller->Start(Names::kFill);
        }
        else if (frame == ControlsTweensSample::kFillStopFrame)
        {
            // The stop comes before the read, so the printed amount is the one the stop leaves.
            // With the default 0.025 s a frame, ten frames after the start is about 0.25 s into a
            // fill of 1 s.
            Controller->Stop(Names::kFill);
            Engine::GameObject* node = FindNode(GetRuntime(), ControlsTweensScene::kFillBar);
            // A missing node or image still gives a line, ending in "unknown".
            const auto* bar = node != nullptr ? node->GetComponent<Engine::Image>() : nullptr;
            Tell(Names::FullId(Names::kFill) + " value " +
                 (bar != nullptr ? Names::ThreeDecimals(bar->FillAmount()) : std::string("unknown")));
        }
        else if (frame == ControlsTweensSample::kStepsAgainFrame)
        {
            Controller->Start(Names::kSteps);
        }
    }
};

} // namespace

int ControlsTweensSample::Run(const AppOptions& options)
{
    const double frameSeconds = options.FrameSecondsGiven ? options.FrameSeconds : kDefaultFrameSeconds;
    ControlsSampleHost host(options, kTextTable, ControlsTweensScene::kScreenId, ControlsTweensScene::kScene);
    if (!host.Ready())
        return 1;
    Engine::Runtime& runtime = host.Runtime();
    const auto tell = [&host](const std::string& what)
    {
        // The host is captured by reference, so no copy of this function may be called after the
        // host is gone.
        host.Tell(what);
    };
    // The elements' time-out watch reads the clock manager.
    const auto clockSwap = host.UseSampleClock(kClockStartMs);

    Engine::ManualClock& clock = host.Clock();
    // This local pointer keeps the controller alive through all frames played below, which the
    // bare pointers in the step component and in the finish callbacks rely on.
    auto controller = std::make_shared<ControlsTweensController>(tell, [&clock] { return clock.MonotonicSeconds(); });
    host.UI().RegisterController(controller);
    ControlsTweensScene::Register(runtime);
    auto& steps = runtime.CreateObject("[controls-sample]", &runtime.PersistentScene()).AddComponent<TweenSteps>();
    steps.Controller = controller.get();
    steps.Tell = tell;
    // Pushed last, once the controller its controls bind to and the scene it shows are registered.
    host.Push();

    // By default this is 200 frames of 0.025 s, or 5 s on the clock; the last step, on frame 150,
    // leaves 50 frames after it.
    host.RunFrames(options.Frames.value_or(kDefaultFrames), frameSeconds);
    const bool finished = host.Finish();
    Log().Info("controls-sample: tweens done");
    return finished ? 0 : 1;
}

} // namespace Ruvadi::App
