#pragma once
// --crossgame-screen NAME: one of the cross-game screen framework's own screens shown alone (no boot, no plug-in) over
// an entry screen's framework parts, in English or, with "-thai" after the name, in Thai, for its picture: the
// error toast, the message modal and the confirm modal. Prints "crossgame-screen: NAME shown". Main thread.

#include "app/common/AppOptions.h"

#include <array>
#include <string_view>

namespace Ruvadi::App
{

class CrossGameScreenSample
{
public:
    // The names --crossgame-screen takes (the command line checks them).
    static constexpr const auto& kScreens = AppOptions::kCrossGameScreens;

    [[nodiscard]] static int Run(const AppOptions& options);
};

} // namespace Ruvadi::App
