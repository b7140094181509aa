#pragma once
// The tweens sample (--controls-sample tweens): the controls sample's host (the engine alone with the UI manager and
// the services its controls reach) with the sample clock, the controller "Sample_Controller" registered and its
// screen pushed: a toast, a parallel group of three fades, a series of two moves, a fill and a hit popup, each a
// tween control over its sequences, bound to the controller's tween element of that name. The sample's own steps
// make the controller's requests (frame 10: set up and start the toast, the fades, the steps and the hit; frame 20:
// start the fill; frame 30: stop it; frame 150: start the steps again, which have nothing left to play) and it
// prints what the finish callbacks are told, with the seconds since each start, and the fill's amount on the frame
// of its stop:
//
//     controls-sample: frame F Sample_Controller.NAME finished t=T
//     controls-sample: frame F Sample_Controller.Fill value V
//     controls-sample: tweens done
//
// Main thread; one run per process at a time.

#include "app/common/AppOptions.h"

#include <cstdint>

namespace Ruvadi::App
{

class ControlsTweensSample
{
public:
    static constexpr std::int64_t kDefaultFrames = 200;
    static constexpr double kDefaultFrameSeconds = 0.025;
    // The sample clock's first time: 2026-01-01 00:00:00 UTC.
    static constexpr std::int64_t kClockStartMs = 1'767'225'600'000;
    // The frames of the sample's own steps.
    static constexpr std::int64_t kFirstStartFrame = 10;
    static constexpr std::int64_t kFillStartFrame = 20;
    static constexpr std::int64_t kFillStopFrame = 30;
    static constexpr std::int64_t kStepsAgainFrame = 150;

    // The process exit code: 0 after the frames ran; 1 when the screen did not come up or the picture was not
    // written.
    [[nodiscard]] static int Run(const AppOptions& options);
};

} // namespace Ruvadi::App
