#pragma once
// The engine's UI sample: the engine alone (no boot, no plug-in) with one screen of a title and a scrolling list of
// 40 row buttons, played by a built-in script or the steps of --input, printing the canvas scale, a row's rect, each
// click and the list's final position. Main thread; one run per process at a time.

#include "app/common/AppOptions.h"
#include "engine/ui/InputScript.h"
#include "samples/SampleTouchPoints.h"

#include <cstdint>
#include <optional>

namespace Ruvadi::App
{

class UiSample
{
public:
    static constexpr std::int64_t kDefaultFrames = 120;

    // The process exit code: 0 after the frames ran; 2 when the input file cannot be used.
    [[nodiscard]] static int Run(const AppOptions& options);
    // The sample's own script, wherever the screen puts its list: a tap on Row 7, the list pushed up, a tap where
    // Row 7 was; none when the list is missing.
    [[nodiscard]] static std::optional<Engine::InputScript> BuiltInScript(const SampleTouchPoints& points);
};

} // namespace Ruvadi::App
