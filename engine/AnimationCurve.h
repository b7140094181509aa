#pragma once
// A curve of keyframes (time, value, tangents) evaluated by cubic Hermite interpolation between keys and held
// constant outside them, the engine's value type for tunable response curves.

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
    CurveWrapMode PostWrapMode = CurveWrapMode::Clamp;
    [[nodiscard]] const std::vector<Keyframe>& Keys() const { return m_keys; }

private:
    std::vector<Keyframe> m_keys; // sorted by time
};

} // namespace Ruvadi::Engine
