#pragma once
// The cutscene prompts on their own (--choices-sample): the engine alone with the app's content and its text
// tables, over a sky and a ground, the choice panel of four buttons showing two choices (on its last two buttons),
// the banner of a crucial decision slid in, the skip button and the tap-to-continue prompt, held for --frames
// frames (30 unless given) for --screenshot and --ui-dump. Prints `choices-sample: [{label}, ...]` and
// `choices-sample: banner "{text}"`. Main thread only.

#include "app/common/AppOptions.h"

namespace Ruvadi::App
{

class ChoicesSample
{
public:
    static constexpr int kDefaultFrames = 30;

    // 0 when the overlays were shown (and the picture written when asked), 1 when the picture failed, 2 when a
    // document does not load.
    static int Run(const AppOptions& options);
};

} // namespace Ruvadi::App
