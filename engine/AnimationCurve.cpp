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
    const float first = m_keys.front().Time;
    const float length = m_keys.back().Time - first;
    if (time > m_keys.back().Time && PostWrapMode != CurveWrapMode::Clamp && length > 0.0f && std::isfinite(time))
    {
        const float cycles = (time - first) / length;
        const float whole = std::floor(cycles);
        float within = (cycles - whole) * length;
        if (PostWrapMode == CurveWrapMode::PingPong && std::fmod(whole, 2.0f) != 0.0f)
            within = length - within;
        time = first + within;
    }
    if (time <= first)
        return m_keys.front().Value;
    // A time that is not a number lies between no pair of keys: it holds the last key's value too.
    if (!(time < m_keys.back().Time))
        return m_keys.back().Value;
    const auto next =
        std::upper_bound(m_keys.begin(), m_keys.end(), time, [](float t, const Keyframe& key) { return t < key.Time; });
    const Keyframe& k1 = *next;
    const Keyframe& k0 = *(next - 1);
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
