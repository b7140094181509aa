#pragma once
// The gestures sample (--controls-sample gestures): the controls sample's host (the engine alone with the UI
// manager and the services its controls reach), the controller "Sample_Controller" registered and its screen
// pushed (ControlsGesturesScene). A built-in script, read off the laid-out screen (or the steps of --input), swipes
// the pad to the right and then up, turns the turntable's model with a drag to the left, drags the card list
// mostly to the left (the list scrolls itself) and then mostly upwards (the list hands the drag to the outer view); the
// sample prints each direction the pad raises, the model's turn, where the cards and the outer view stand after
// each list drag, and how the roster and the function list laid their rows out:
//
//     controls-sample: Sample_Controller.Roster rows 4 height 200.0 scale 0.600 sides left right left right
//     controls-sample: Sample_Controller.Functions rows 3 sides left right left
//     controls-sample: frame F pad Right | Left | Up | Down
//     controls-sample: turntable model at D degrees
//     controls-sample: Sample_Controller.Cards at X, outer view at Y
//     controls-sample: gestures done
//
// Main thread; one run per process at a time.

#include "app/common/AppOptions.h"
#include "engine/ui/InputScript.h"
#include "samples/SampleTouchPoints.h"

#include <cstdint>
#include <optional>

namespace Ruvadi::App
{

class ControlsGesturesSample
{
public:
    static constexpr std::int64_t kDefaultFrames = 160;
    static constexpr double kDefaultFrameSeconds = 0.025;
    // The frames of the sample's own reports (the touches are the script's).
    static constexpr std::int64_t kListsReportFrame = 8;
    static constexpr std::int64_t kTurnReportFrame = 85;
    static constexpr std::int64_t kHandOverReportFrame = 115;
    static constexpr std::int64_t kCardsReportFrame = 150;

    // The process exit code: 0 after the frames ran; 1 when the screen did not come up or the picture was not
    // written; 2 when the input file cannot be used.
    [[nodiscard]] static int Run(const AppOptions& options);
    // The sample's own script, wherever the screen puts the pad, the turntable and the cards; none when one of them
    // is missing.
    [[nodiscard]] static std::optional<Engine::InputScript> BuiltInScript(const SampleTouchPoints& points);
};

} // namespace Ruvadi::App
