#pragma once
// The pages sample (--controls-sample pages): the controls sample's host (the engine alone with the UI manager and
// the services its controls reach) with the sample's clock (the game clock over a time function that starts at a
// fixed Unix time and follows the frames) and a content stand-in that completes the load of the object template
// "panel_a" after 5 frames and of "panel_b" after 2. The controller "Sample_Controller" is registered and its
// screen pushed; the script swipes the tab view to the next page, taps the slider's plus button twice and drags a
// finger across the screen; the sample's own steps set the slider silently (frame 60), show the animator's state
// and ask the loader for "panel_a" and at once for "panel_b". The sample prints what the controller's listeners are
// told and each new text of the long count-down:
//
//     controls-sample: frame F Sample_Controller.Tabs page N
//     controls-sample: frame F Sample_Controller.Volume V
//     controls-sample: Sample_Controller.Timer TEXT
//     controls-sample: frame F Sample_Controller.Soon end
//     controls-sample: frame F animator state at 0.5
//     controls-sample: frame F Sample_Controller.Panel shows NAME (K objects)
//     controls-sample: frame F drag anywhere
//     controls-sample: pages done
//
// Main thread; one run per process at a time.

#include "app/common/AppOptions.h"
#include "engine/ui/InputScript.h"
#include "samples/SampleTouchPoints.h"

#include <cstdint>
#include <optional>

namespace Ruvadi::App
{

class ControlsPagesSample
{
public:
    static constexpr std::int64_t kDefaultFrames = 240;
    static constexpr double kDefaultFrameSeconds = 0.025;
    // The sample clock's first time: 2026-01-01 00:00:00 UTC.
    static constexpr std::int64_t kClockStartMs = 1'767'225'600'000;
    // The frames of the sample's own steps.
    static constexpr std::int64_t kVisibilityFrame = 30;
    static constexpr std::int64_t kSilentVolumeFrame = 60;
    static constexpr float kSilentVolume = 4.0f;
    static constexpr std::int64_t kFirstPanelFrame = 100;
    static constexpr std::int64_t kSecondPanelFrame = 101;
    static constexpr const char* kFirstPanel = "panel_a";
    static constexpr const char* kSecondPanel = "panel_b";
    static constexpr int kFirstPanelLoadFrames = 5;
    static constexpr int kSecondPanelLoadFrames = 2;

    // The process exit code: 0 after the frames ran; 1 when the screen did not come up or the picture was not
    // written; 2 when the input file cannot be used.
    [[nodiscard]] static int Run(const AppOptions& options);
    // The sample's own script, wherever the screen puts its controls: the swipe across the tabs, the two taps on
    // the slider's plus button and the touch below the controls; none when one of them is missing.
    [[nodiscard]] static std::optional<Engine::InputScript> BuiltInScript(const SampleTouchPoints& points);
};

} // namespace Ruvadi::App
