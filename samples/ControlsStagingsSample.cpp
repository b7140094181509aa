/*
 * Runs a fixed script of reveal, carousel and door requests against a hosted screen and turns the
 * host's result into an exit code. Run builds the host, swaps in the sample clock, registers the
 * controller and the scene, and adds a component that issues the requests by frame number. The
 * screen is pushed last, and then the frames run. The controller and the script report through the
 * same tell function, which forwards to the host, so both borrow objects that live on Run's stack.
 */
#include "samples/ControlsStagingsSample.h"

#include "core/LogGroup.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "samples/ControlsSampleHost.h"
#include "samples/ControlsSampleScene.h"
#include "samples/ControlsStagingsController.h"
#include "samples/ControlsStagingsScene.h"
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

constexpr const char* kTextTable = R"({"ValueTable":[{"Key":"Sample.Title","Value":"Stagings"}]})";

Engine::GameObject* FindNode(Engine::Runtime& runtime, const char* path)
{
    return ControlsSampleScene::FindNode(runtime, ControlsStagingsScene::kScene, ControlsStagingsScene::kCanvas, path);
}

using Names = ControlsStagingsController;

// Issues each request when the frame count equals its constant, so a step fires once and is not
// made up later if the run ends before its frame. With the default 0.025 s frames the two reveals
// lie 290 frames, or 7.25 s, apart. Controller and Tell are used unchecked and must be set before
// the first Update.
class StagingSteps final : public Engine::Component
{
public:
    ControlsStagingsController* Controller = nullptr; // borrowed: the UI manager holds it for the run
    std::function<void(const std::string&)> Tell;

protected:
    void Update() override
    {
        const std::int64_t frame = GetRuntime().FrameCount();
        if (frame == ControlsStagingsSample::kFirstRevealFrame)
            Reveal(ControlsStagingsSample::kFirstRevealStars);
        else if (frame == ControlsStagingsSample::kSecondRevealFrame)
            Reveal(ControlsStagingsSample::kSecondRevealStars);
        else if (frame == ControlsStagingsSample::kCarouselFrame)
            Controller->StepCarousel(
                1,
                [this]
                {
                    Engine::GameObject* node = FindNode(GetRuntime(), ControlsStagingsScene::kCarousel);
                    Tell(Names::FullId(Names::kCarousel) + " front " +
                         (node != nullptr ? ControlsStagingsScene::FrontItem(*node) : std::string()));
                });
        else if (frame == ControlsStagingsSample::kDoorFrame)
            Controller->OpenDoor(nullptr);
    }

private:
    void Reveal(std::int32_t stars)
    {
        Controller->Reveal(stars,
                           [this, stars]
                           {
                               // The line is looked up when the reveal finishes, so this reports
                               // its state at that moment. An active line squashed to zero height
                               // counts as hidden, and a missing one does too.
                               Engine::GameObject* line = FindNode(GetRuntime(), ControlsStagingsScene::kResultLine);
                               const bool visible = line != nullptr && line->ActiveInHierarchy() &&
                                                    line->GetTransform().LocalScale.y > 0.0f;
                               Tell(Names::FullId(Names::kReveal) + " stars " + std::to_string(stars) +
                                    " result line visible " + (visible ? "true" : "false"));
                           });
    }
};

} // namespace

int ControlsStagingsSample::Run(const AppOptions& options)
{
    const double frameSeconds = options.FrameSecondsGiven ? options.FrameSeconds : kDefaultFrameSeconds;
    ControlsSampleHost host(options, kTextTable, ControlsStagingsScene::kScreenId, ControlsStagingsScene::kScene);
    if (!host.Ready())
        return 1;
    Engine::Runtime& runtime = host.Runtime();
    const auto tell = [&host](const std::string& what)
    {
        host.Tell(what);
    };
    // Kept in a named local so that it lives until Run returns, past the frames and the final
    // report.
    const auto clockSwap = host.UseSampleClock(kClockStartMs);

    host.CountTweenTimeOuts();

    Engine::ManualClock& clock = host.Clock();
    // The clock is captured by reference and belongs to the host, so the controller may read it
    // only while the host lives.
    auto controller = std::make_shared<ControlsStagingsController>(tell, [&clock] { return clock.MonotonicSeconds(); });
    host.UI().RegisterController(controller);
    ControlsStagingsScene::Register(runtime);
    // The script sits in the persistent scene, apart from the scene that the sample registers for
    // its screen.
    auto& steps = runtime.CreateObject("[controls-sample]", &runtime.PersistentScene()).AddComponent<StagingSteps>();
    steps.Controller = controller.get();
    steps.Tell = tell;
    host.Push();

    host.RunFrames(options.Frames.value_or(kDefaultFrames), frameSeconds);
    const bool finished = host.Finish();
    Log().Info("controls-sample: stagings done, time-outs {0}", host.TweenTimeOuts());
    return finished ? 0 : 1;
}

} // namespace Ruvadi::App
