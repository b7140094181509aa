#pragma once
// Set (sticky) on its StaticCh by the toasts controller once the "toasts_config" asset has loaded: the timings the
// banner's tween plays and the pauses a pacing screen keeps between its checks and after a toast. A later listener
// gets the value at once; none is set while the asset is missing or damaged.

#include "ui/controls/tweens/ToastsConfig.h"

namespace Ruvadi::UI::Screens
{

struct EvtToastsConfigLoaded
{
    Controls::Tweens::ToastsConfig Config;
};

} // namespace Ruvadi::UI::Screens
