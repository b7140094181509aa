#pragma once
// The controls sample (--controls-sample buttons): the engine alone (no boot, no plug-in) with the UI manager and the
// services its controls reach (the update pass, a text manager over a fixture table "UI", the scene, trigger and
// pooling managers, the popup stand-in, the template set holding the sample's screen), the sample's controller
// "Sample_Controller" registered and its screen pushed through the UI manager, so that the scene root registers the
// controls. A built-in script (or the steps of --input) presses them; the sample prints what the controller's
// listeners and callbacks, the popup stand-in and the trigger bus are told:
//
//     controls-sample: frame F Sample_Controller.OkButton Click
//     controls-sample: frame F popup "MESSAGE"
//     controls-sample: frame F Sample_Controller.HoldButton FingerDown | FingerUp | Click
//     controls-sample: frame F Sample_Controller.NameInput "TEXT"
//     controls-sample: frame F Sample_Controller.Burst callback | complete
//     controls-sample: frame F trigger VFXTrigger Sample_Controller.Burst
//     controls-sample: frame F Sample_Controller.Camera snapshot WxH
//     controls-sample: buttons done
//
// Main thread; one run per process at a time.

#include "app/common/AppOptions.h"
#include "engine/ui/InputScript.h"
#include "samples/SampleTouchPoints.h"

#include <cstdint>
#include <optional>

namespace Ruvadi::App
{

struct SampleServers;

class ControlsSample
{
public:
    static constexpr std::int64_t kDefaultFrames = 200;
    static constexpr double kDefaultFrameSeconds = 0.025;
    // The frames of the sample's own steps (the touches are the script's).
    static constexpr std::int64_t kDisableFrame = 20;
    static constexpr std::int64_t kEnableFrame = 40;
    static constexpr std::int64_t kFirstRecordTextFrame = 130;
    static constexpr std::int64_t kSecondRecordTextFrame = 131;
    static constexpr std::int64_t kBurstFrame = 140;
    static constexpr std::int64_t kSnapshotFrame = 180;
    static constexpr const char* kDisabledMessage = "Finish the tutorial first";

    // The process exit code: 0 after the frames ran; 1 when the screen did not come up or the picture was not
    // written; 2 when the input file cannot be used.
    [[nodiscard]] static int Run(const AppOptions& options, const SampleServers& servers);
    // The sample's own script: the touches on the buttons and the name input, wherever the screen puts them, and
    // the typing; none when one of them is missing.
    [[nodiscard]] static std::optional<Engine::InputScript> BuiltInScript(const SampleTouchPoints& points);
};

} // namespace Ruvadi::App
