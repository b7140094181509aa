#pragma once
// The cutscene dialogue boxes on their own (--dialogue-sample): the engine alone with the app's content, the
// dialogue canvas with three stacked boxes (two speakers, one right-aligned, a line without a speaker) and the
// first box's tail towards a speaker below it, held for --frames frames (60 unless given) for --screenshot and
// --ui-dump. Prints `dialogue-sample: N boxes, M rebuilds` at the end. Main thread only.

#include "app/common/AppOptions.h"

namespace Ruvadi::App
{

class DialogueSample
{
public:
    static constexpr int kDefaultFrames = 60;

    // 0 when the boxes were shown (and the picture written when asked), 1 when the picture failed, 2 when the
    // documents do not load.
    static int Run(const AppOptions& options);
};

} // namespace Ruvadi::App
