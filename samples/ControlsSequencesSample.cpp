/*
 * Runs the whole sample on a host with a manual clock and turns the outcome into an exit code. Run
 * wires the controller to the host's output and clock, registers the scene, adds a step component
 * to the persistent scene and pushes the screen. During the frames that component calls StartAll
 * and later Stop on the controller.
 */
#include "samples/ControlsSequencesSample.h"

#include "core/LogGroup.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "samples/ControlsSampleHost.h"
#include "samples/ControlsSampleScene.h"
#include "samples/ControlsSequencesController.h"
#include "samples/ControlsSequencesScene.h"
#include "ui/framework/manager/UIManager.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Ruvadi::App
{
namespace
{

const Core::LogGroup& Log()
{
    return ControlsSampleHost::Log();
}

// The sample's texts: the fixture table "UI".
constexpr const char* kTextTable = R"({"ValueTable":[{"Key":"Sample.Title","Value":"Sequences"}]})";

// The sample's own steps, in the frames they are due.
class SequenceSteps final : public Engine::Component
{
public:
    // Set right after the component is added and before the first frame runs, because Update uses
    // it without a null check.
    ControlsSequencesController* Controller = nullptr; // borrowed: the UI manager holds it for the run

protected:
    void Update() override
    {
        const std::int64_t frame = GetRuntime().FrameCount();
        // Compared for equality, so each step runs on its one frame. A run too short to reach the
        // stop frame leaves the pulse looping; at the default 0.025 s a frame, start and stop lie
        // 140 frames or 3.5 s apart.
        if (frame == ControlsSequencesSample::kStartFrame)
            Controller->StartAll(
                [this]
                {
                    // The canvas is looked up at the moment of the call; if it is not found, the
                    // pedestal is not built but its element is still started.
                    if (Engine::GameObject* canvas = ControlsSampleScene::FindNode(
                            GetRuntime(), ControlsSequencesScene::kScene, ControlsSequencesScene::kCanvas, ""))
                        ControlsSequencesScene::BuildPedestal(*canvas);
                });
        else if (frame == ControlsSequencesSample::kPulseStopFrame)
            Controller->Stop(ControlsSequencesController::kPulse);
    }
};

} // namespace

int ControlsSequencesSample::Run(const AppOptions& options)
{
    const double frameSeconds = options.FrameSecondsGiven ? options.FrameSeconds : kDefaultFrameSeconds;
    ControlsSampleHost host(options, kTextTable, ControlsSequencesScene::kScreenId, ControlsSequencesScene::kScene);
    if (!host.Ready())
        return 1;
    Engine::Runtime& runtime = host.Runtime();
    const auto tell = [&host](const std::string& what)
    {
        host.Tell(what);
    };
    // The elements' time-out watch reads the clock manager.
    const auto clockSwap = host.UseSampleClock(kClockStartMs);

    host.CountTweenTimeOuts();

    Engine::ManualClock& clock = host.Clock();
    // Both functions refer to the host, so the controller must not call them after Run returns.
    auto controller =
        std::make_shared<ControlsSequencesController>(tell, [&clock] { return clock.MonotonicSeconds(); });
    host.UI().RegisterController(controller);
    ControlsSequencesScene::Register(runtime);
    auto& steps = runtime.CreateObject("[controls-sample]", &runtime.PersistentScene()).AddComponent<SequenceSteps>();
    steps.Controller = controller.get();
    host.Push();

    host.RunFrames(options.Frames.value_or(kDefaultFrames), frameSeconds);
    // Finish comes before the log line and decides the exit code; the time-out count is printed
    // but does not change it.
    const bool finished = host.Finish();
    Log().Info("controls-sample: sequences done, time-outs {0}", host.TweenTimeOuts());
    return finished ? 0 : 1;
}

} // namespace Ruvadi::App
