#pragma once
// The lists sample (--controls-sample lists): the controls sample's host (the engine alone with the UI manager and
// the services its controls reach) with the controller "Sample_Controller" registered and its screen pushed: a
// recycled list of 25 rows (a window of 10 pooled rows "SampleRow"), a snapping strip of 5 cards, a news list of 8
// rows pulled down to refresh, a self-sizing grid of 7 cells, three requirement lines, a stability gauge of 4 misses
// and a spinner. The script (or the steps of --input) scrolls the rows, drags the cards and pulls the news down; the
// sample finishes the refresh on frame 130 and prints what the lists show and what the controller's listeners are
// told:
//
//     controls-sample: frame F Sample_Controller.Rows children C rows A-B    (once registered, and on frame 60)
//     controls-sample: frame F Sample_Controller.Cards snapped card N
//     controls-sample: frame F Sample_Controller.News refresh
//     controls-sample: grid columns 3 rows 3 height 320.0
//     controls-sample: Sample_Controller.Requirements rows 3 shown 2
//     controls-sample: Sample_Controller.Stability dividers 0 90 180 270
//     controls-sample: lists done, Rows pooled objects made M
//
// Main thread; one run per process at a time.

#include "app/common/AppOptions.h"
#include "engine/ui/InputScript.h"
#include "samples/SampleTouchPoints.h"

#include <cstdint>
#include <optional>

namespace Ruvadi::App
{

class ControlsListsSample
{
public:
    static constexpr std::int64_t kDefaultFrames = 160;
    static constexpr double kDefaultFrameSeconds = 0.025;
    // The frames of the sample's own steps (the touches are the script's).
    static constexpr std::int64_t kRowsReportFrame = 60;
    static constexpr std::int64_t kFinishRefreshFrame = 130;

    // The process exit code: 0 after the frames ran; 1 when the screen did not come up or the picture was not
    // written; 2 when the input file cannot be used.
    [[nodiscard]] static int Run(const AppOptions& options);
    // The sample's own script, wherever the screen puts its lists: the rows pushed up 50 canvas units a frame, the
    // cards dragged to the left, the news pulled down; none when one of them is missing.
    [[nodiscard]] static std::optional<Engine::InputScript> BuiltInScript(const SampleTouchPoints& points);
};

} // namespace Ruvadi::App
