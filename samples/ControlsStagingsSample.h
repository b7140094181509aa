#pragma once
// The stagings sample (--controls-sample stagings): the controls sample's host with the sample clock, the
// controller "Sample_Controller" registered and its screen pushed: a reward overview (a scaled reveal with one main
// reward, a row for its stars and two grids of three sub-rewards), a carousel of five items in five slots and a door.
// The sample's own steps: frame 10 reveals with 3 stars, frame 20 steps the carousel to the next item, frame 30 opens
// the door quickly, frame 300 reveals again with no star. It prints what the finish callbacks are told (with the
// seconds since each start), the stars and the result line's state at each reveal's finish, the carousel's front item
// once its modes have settled, and at the end how many tween elements the time-out watch released:
//
//     controls-sample: frame F Sample_Controller.NAME finished t=T
//     controls-sample: frame F Sample_Controller.Reveal stars N result line visible true|false
//     controls-sample: frame F Sample_Controller.Carousel front ITEM
//     controls-sample: stagings done, time-outs 0
//
// Main thread; one run per process at a time.

#include "app/common/AppOptions.h"

#include <cstdint>

namespace Ruvadi::App
{

class ControlsStagingsSample
{
public:
    static constexpr std::int64_t kDefaultFrames = 600;
    static constexpr double kDefaultFrameSeconds = 0.025;
    static constexpr std::int64_t kClockStartMs = 1'767'225'600'000;
    static constexpr std::int64_t kFirstRevealFrame = 10;
    static constexpr std::int64_t kCarouselFrame = 20;
    static constexpr std::int64_t kDoorFrame = 30;
    static constexpr std::int64_t kSecondRevealFrame = 300;
    static constexpr std::int32_t kFirstRevealStars = 3;
    static constexpr std::int32_t kSecondRevealStars = 0;

    // The process exit code: 0 after the frames ran; 1 when the screen did not come up or the picture was not
    // written.
    [[nodiscard]] static int Run(const AppOptions& options);
};

} // namespace Ruvadi::App
