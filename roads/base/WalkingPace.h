#pragma once
// A player on foot, as the roads that walk the device keep it: the pace, and how often a phone's receiver reports a
// moved fix (a fix that moved every frame would restart the map avatar's eased walk before it ever took a step).

namespace Ruvadi::App
{

struct WalkingPace
{
    static constexpr double kMetresPerSecond = 1.4;
    static constexpr double kFixEverySeconds = 1.0;
};

} // namespace Ruvadi::App
