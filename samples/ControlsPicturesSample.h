#pragma once
// The pictures sample (--controls-sample pictures): the controls sample's host (the engine alone with the UI manager
// and the services its controls reach) with the built-in content (the missing-sprite indicator), the content folder
// addressed also without extensions, the QR manager, and the fake web side, started for this run with a certificate
// of its own in the data folder, whose portrait route the portrait downloads from (its lines are printed before the
// frame that sees the answer, "fake web: GET /portraits/... -> 200"). The controller "Sample_Controller" is
// registered and its screen pushed; the sample's own steps give the elements their records in the frames below, and
// the sample prints what the controller's callbacks are told:
//
//     controls-sample: frame F Sample_Controller.Badge loaded ui_sample_badge
//     controls-sample: frame F Sample_Controller.Missing loaded ui_missing_sprite_indicator
//     controls-sample: frame F Sample_Controller.Portrait downloaded URL WxH
//     controls-sample: frame F Sample_Controller.Missing loaded ui_sample_badge
//     controls-sample: frame F Sample_Controller.Portrait refused URL
//     controls-sample: Sample_Controller.Arc fill 0.500
//     controls-sample: frame F Sample_Controller.Scanner scanned "TEXT"
//     controls-sample: pictures done, scan threads 0, camera playing false, live textures N
//
// Given no --camera-image, the device camera shows the sample's own code on a white border. Main thread; one run per
// process at a time.

#include "app/common/AppOptions.h"

#include <cstdint>

namespace Ruvadi::App
{

struct SampleServers;

class ControlsPicturesSample
{
public:
    static constexpr std::int64_t kDefaultFrames = 120;
    static constexpr double kDefaultFrameSeconds = 0.025;
    // The frames of the sample's steps.
    static constexpr std::int64_t kPortraitFrame = 5;       // the portrait's URL
    static constexpr std::int64_t kPortraitAgainFrame = 10; // the same URL: no second download
    static constexpr std::int64_t kForceFrame = 15;         // ForceDownload: one more
    static constexpr std::int64_t kPortraitLastFrame = 20;  // the same URL once more: none
    static constexpr std::int64_t kReplaceFrame = 22;       // the missing picture's element given one that exists
    static constexpr std::int64_t kHttpFrame = 25;          // a plain http URL: refused, no request
    static constexpr std::int64_t kFirstCodeFrame = 5;      // the code's text, one record a frame ...
    static constexpr std::int64_t kLastCodeFrame = 14;      // ... ten records of one text
    static constexpr std::int64_t kArcReportFrame = 29;
    static constexpr std::int64_t kScanFrame = 30;
    // The portrait on the fake web side.
    static constexpr const char* kPortraitPath = "/portraits/ab/cd/ef/abcdef.png";
    static constexpr const char* kRefusedPath = "/portraits/x.png";
    // The camera's picture given no --camera-image: the code (256 x 256) amid white, upright.
    static constexpr int kCameraWidth = 320;
    static constexpr int kCameraHeight = 480;

    // The process exit code: 0 after the frames ran; 1 when the screen did not come up, the fake web side did not
    // start or the picture was not written; 2 when the camera image cannot be used.
    [[nodiscard]] static int Run(const AppOptions& options, const SampleServers& servers);
};

} // namespace Ruvadi::App
