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
    const std::vector<Keyframe>& keyframes = curve.Keys();
    const Keyframe* const keys = keyframes.data();
    const std::size_t count = keyframes.size();
    if (count == 0)
        return 0.0f;
    // WrappedTime changes only a time past the last key.
    if (time > keys[count - 1].Time)
        time = curve.WrappedTime(time);
    if (time <= keys[0].Time)
        return keys[0].Value;
    if (!(time < keys[count - 1].Time))
        return keys[count - 1].Value;
    // Two keys are one pair, which holds every time between the ends.
    if (count == 2)
        return AnimationCurve::Between(keys[0], keys[1], time);
    // The pair is the first key later than the time and the one before it; only one pair of the sorted keys holds
    // the time that way, so the kept pair is taken when it does (a cursor in [1, count - 1], one compare).
    std::size_t next = cursor;
    if (!(next - 1 < count - 1 && keys[next - 1].Time <= time && time < keys[next].Time))
    {
        if (next + 1 < count && next > 0 && keys[next].Time <= time && time < keys[next + 1].Time)
            ++next;
        else
            next = static_cast<std::size_t>(
                std::upper_bound(keys, keys + count, time, [](float t, const Keyframe& key) { return t < key.Time; }) -
                keys);
        // A time between the ends lies in a pair of sorted keys; the check keeps the reads inside the keys whatever
        // they hold.
        if (next == 0 || next >= count)
            return keys[count - 1].Value;
        cursor = static_cast<std::uint32_t>(next);
    }
    return AnimationCurve::Between(keys[next - 1], keys[next], time);
}

} // namespace Ruvadi::Engine
