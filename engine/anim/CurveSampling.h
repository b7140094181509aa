#pragma once
// A clip curve's value as AnimationCurve::Evaluate gives it, the same operations in the same order, but the search
// for the two keys around the time starts at the pair found the last time (a cursor the caller keeps per curve): a
// clip sampled frame after frame finds them there, or one pair on. Private to the graph library and its tests.

#include "engine/AnimationCurve.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace Ruvadi::Engine
{

// cursor: the index of the later key of the pair found last (any value to start with).
inline float SampleCurve(const AnimationCurve& curve, float time, std::uint32_t& cursor)
{
    const std::vector<Keyframe>& keys = curve.Keys();
    if (keys.empty())
        return 0.0f;
    time = curve.WrappedTime(time);
    if (time <= keys.front().Time)
        return keys.front().Value;
    if (!(time < keys.back().Time))
        return keys.back().Value;
    // The pair is the first key later than the time and the one before it; only one pair of the sorted keys holds
    // the time that way, so the kept pair is taken when it does.
    std::size_t next = cursor;
    if (!(next > 0 && next < keys.size() && keys[next - 1].Time <= time && time < keys[next].Time))
    {
        if (next + 1 < keys.size() && next > 0 && keys[next].Time <= time && time < keys[next + 1].Time)
            ++next;
        else
            next =
                static_cast<std::size_t>(std::upper_bound(keys.begin(), keys.end(), time,
                                                          [](float t, const Keyframe& key) { return t < key.Time; }) -
                                         keys.begin());
        // A time between the ends lies in a pair of sorted keys; the check keeps the reads inside the keys whatever
        // they hold.
        if (next == 0 || next >= keys.size())
            return keys.back().Value;
        cursor = static_cast<std::uint32_t>(next);
    }
    return AnimationCurve::Between(keys[next - 1], keys[next], time);
}

} // namespace Ruvadi::Engine
