/*
 * Builds keyframe curves and samples them. The constructor puts the keys in time order, which the
 * binary search in Evaluate relies on, and the three factories go through it as well. Evaluate
 * first maps the time with WrappedTime, holds the end values outside the keys and leaves the cubic
 * to Between.
 */
#include "engine/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace Ruvadi::Engine
{

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : m_keys(std::move(keys))
{
    std::stable_sort(m_keys.begin(), m_keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.Time < b.Time; });
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd)
{
    const float span = timeEnd - timeStart;
    // Two keys at one time have no slope, so 0 stands in for the division. From (0, 1) to (2, 5)
    // it is 4 / 2 = 2.
    const float slope = span != 0.0f ? (valueEnd - valueStart) / span : 0.0f;
    return AnimationCurve({{timeStart, valueStart, 0.0f, slope}, {timeEnd, valueEnd, slope, 0.0f}});
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value)
{
    return AnimationCurve({{timeStart, value, 0.0f, 0.0f}, {timeEnd, value, 0.0f, 0.0f}});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd)
{
    return AnimationCurve({{timeStart, valueStart, 0.0f, 0.0f}, {timeEnd, valueEnd, 0.0f, 0.0f}});
}

float AnimationCurve::Evaluate(float time) const
{
    if (m_keys.empty())
        return 0.0f;
    time = WrappedTime(time);
    if (time <= m_keys.front().Time)
        return m_keys.front().Value;
    // A time that is not a number lies between no pair of keys: it holds the last key's value too.
    if (!(time < m_keys.back().Time))
        return m_keys.back().Value;
    // The time is now strictly between the first and last keys, so next - 1 and next both exist.
    // With keys at 0, 1 and 2, time 1 picks the pair 1 and 2.
    const auto next =
        std::upper_bound(m_keys.begin(), m_keys.end(), time, [](float t, const Keyframe& key) { return t < key.Time; });
    return Between(*(next - 1), *next, time);
}

} // namespace Ruvadi::Engine
