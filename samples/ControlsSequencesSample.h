#pragma once
// The sequences sample (--controls-sample sequences): the controls sample's host (the engine alone with the UI
// manager and the services its controls reach) with the sample clock, the controller "Sample_Controller"
// registered and its screen pushed: a grid of the staging sequences the game's screens play, each a tween control
// over its sequence, bound to the controller's tween element of the cell's name (ControlsSequencesScene). The
// sample's own steps start every cell on frame 10 and stop the pulse, which loops until stopped, on frame 150; it
// prints what the finish callbacks are told, with the seconds since each start, and then how many elements were
// released by their time-out:
//
//     controls-sample: frame F Sample_Controller.NAME finished t=T
//     controls-sample: sequences done, time-outs 0
//
// Main thread; one run per process at a time.

#include "app/common/AppOptions.h"

#include <cstdint>

namespace Ruvadi::App
{

class ControlsSequencesSample
{
public:
    static constexpr std::int64_t kDefaultFrames = 200;
    static constexpr double kDefaultFrameSeconds = 0.025;
    // The sample clock's first time: 2026-01-01 00:00:00 UTC.
    static constexpr std::int64_t kClockStartMs = 1'767'225'600'000;
    // The frames of the sample's own steps.
    static constexpr std::int64_t kStartFrame = 10;
    static constexpr std::int64_t kPulseStopFrame = 150;

    // The process exit code: 0 after the frames ran; 1 when the screen did not come up or the picture was not
    // written.
    [[nodiscard]] static int Run(const AppOptions& options);
};

} // namespace Ruvadi::App
