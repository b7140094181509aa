#pragma once
// A curve of keyframes (time, value, tangents) evaluated by cubic Hermite interpolation between keys and held
// constant outside them, the engine's value type for tunable response curves.

#include <cmath>
#include <vector>

namespace Ruvadi::Engine
{

struct Keyframe
{
    float Time = 0.0f;
    float Value = 0.0f;
    float InTangent = 0.0f;
    float OutTangent = 0.0f;
};

// What a curve does after its last key: holds the last value (Clamp), starts again from the first key (Loop), or
// runs back and forth between its first and last keys (PingPong).
enum class CurveWrapMode
{
    Clamp,
    Loop,
    PingPong,
};

class AnimationCurve
{
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line from (timeStart, valueStart) to (timeEnd, valueEnd).
    [[nodiscard]] static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    [[nodiscard]] static AnimationCurve Constant(float timeStart, float timeEnd, float value);
    // From (timeStart, valueStart) to (timeEnd, valueEnd), flat at both ends: two keys with zero tangents, which
    // between 0 and 1 is the smoothstep 3t² − 2t³.
    [[nodiscard]] static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);

    // 0 for a curve without keys. Past the last key as PostWrapMode says (a curve of one key, or keys at one time,
    // holds); a time that is not a number holds the last key's value.
    [[nodiscard]] float Evaluate(float time) const;
    // The steps of Evaluate, for samplers that find the keys around a time their own way: the time a sample reads
    // (one past the last key brought back as PostWrapMode says, any other as it is), and the value between two
    // neighbouring keys at a time from the first to the second (the second's value when they share a time).
    [[nodiscard]] float WrappedTime(float time) const;
    [[nodiscard]] static float Between(const Keyframe& k0, const Keyframe& k1, float time);
    CurveWrapMode PostWrapMode = CurveWrapMode::Clamp;
    [[nodiscard]] const std::vector<Keyframe>& Keys() const { return m_keys; }

private:
    std::vector<Keyframe> m_keys; // sorted by time
};

// Inline: the animation graph samples its clip curves through these every frame.
inline float AnimationCurve::WrappedTime(float time) const
{
    if (m_keys.empty())
        return time;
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
    return time;
}

inline float AnimationCurve::Between(const Keyframe& k0, const Keyframe& k1, float time)
{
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
