#pragma once
// A clip curve's value as AnimationCurve::Evaluate gives it, the same operations in the same order, but the search
// for the two keys around the time starts at the pair found the last time (a cursor the caller keeps per curve): a
// clip sampled frame after frame finds them there, or one pair on. Private to the graph library and its tests.

#include "engine/AnimationCurve.h"

#include <algorithm>
#include <cmath>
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
    const float first = keys.front().Time;
    const float last = keys.back().Time;
    const float length = last - first;
    if (time > last && curve.PostWrapMode != CurveWrapMode::Clamp && length > 0.0f && std::isfinite(time))
    {
        const float cycles = (time - first) / length;
        const float whole = std::floor(cycles);
        float within = (cycles - whole) * length;
        if (curve.PostWrapMode == CurveWrapMode::PingPong && std::fmod(whole, 2.0f) != 0.0f)
            within = length - within;
        time = first + within;
    }
    if (time <= first)
        return keys.front().Value;
    if (time >= last)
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
        // A time that is not a number holds no pair.
        if (next == 0 || next >= keys.size())
            return keys.back().Value;
        cursor = static_cast<std::uint32_t>(next);
    }
    const Keyframe& k1 = keys[next];
    const Keyframe& k0 = keys[next - 1];
    const float span = k1.Time - k0.Time;
    if (span <= 0.0f)
        return k1.Value;
    const float t = (time - k0.Time) / span;
    const float t2 = t * t;
    const float t3 = t2 * t;
    const float h00 = 2.0f * t3 - 3.0f * t2 + 1.0f;
    const float h10 = t3 - 2.0f * t2 + t;
    const float h01 = -2.0f * t3 + 3.0f * t2;
    const float h11 = t3 - t2;
    return h00 * k0.Value + h10 * span * k0.OutTangent + h01 * k1.Value + h11 * span * k1.InTangent;
}

} // namespace Ruvadi::Engine
