/*
 * Evaluates a value curve, either a keyframed Hermite curve or a stepped table, for float and int
 * callers. A Hermite input is scaled to 0..1 over the input range, placed between two keyframes,
 * interpolated, clamped and scaled to the output range. Rounding comes last and is left to the two
 * Evaluate methods, so Sample returns unrounded points. Tables ignore rounding.
 */
#include "state/rules/ValueCurveManager.h"

#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "protocol/gmt/Valuecurve.msg.h"
#include "state/rules/CombatMath.h"

#include <cmath>
#include <memory>

namespace Ruvadi::State::Rules
{
namespace
{

using DataCase = Protos::Gmt::ValueCurveProto::DataTypeOneofCase;
using RoundEnum = Protos::Gmt::ValueCurveHermiteProto_RoundEnum;
using KeyFrame = Protos::Gmt::ValueCurveHermiteProto_KeyFrame;

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("manager.value_curve_manager", Core::LogLevel::Error);
    return s_log;
}

// NaN fails both comparisons and comes back as NaN.
float Clamp01(float value)
{
    if (value < 0.0f)
        return 0.0f;
    if (value > 1.0f)
        return 1.0f;
    return value;
}

float EvaluateKeyFrames(const KeyFrame& k0, const KeyFrame& k1, float t)
{
    // Two keyframes at one x have no span to interpolate over: the segment holds its first value, like a step.
    const float dx = k1.X - k0.X;
    // An infinite tangent makes the segment a step; in the polynomial it would give infinity times
    // 0, a NaN, at u = 0.
    if (std::isinf(k0.OutTangent) || std::isinf(k1.InTangent) || dx == 0.0f)
        return k0.Y;
    const float u = (t - k0.X) / dx;
    const float u2 = u * u;
    const float u3 = u2 * u;
    return k0.Y * (2.0f * u3 - 3.0f * u2 + 1.0f) + k0.OutTangent * dx * (u3 - 2.0f * u2 + u) +
           k1.InTangent * dx * (u3 - u2) + k1.Y * (3.0f * u2 - 2.0f * u3);
}

} // namespace

void ValueCurveManager::Create()
{
    Core::Singleton<IValueCurveManager>::Set(std::make_shared<ValueCurveManager>());
}

float ValueCurveManager::EvaluateCurve(const Protos::Gmt::ValueCurveProto& proto, float input) const
{
    switch (proto.DataTypeCase())
    {
    case DataCase::Curve:
        return Round(EvaluateHermiteCurve(proto.Curve(), input), static_cast<RoundMode>(proto.Curve().Rounding));
    case DataCase::Table:
        return static_cast<float>(EvaluateTable(proto.Table(), CombatMath::TruncToInt(input)));
    default:
        return 0.0f;
    }
}

int ValueCurveManager::EvaluateCurveInt(const Protos::Gmt::ValueCurveProto& proto, int input) const
{
    switch (proto.DataTypeCase())
    {
    case DataCase::Curve:
    {
        // An int beyond 2^24 may lose its low digits as a float; the table case below takes the
        // int unchanged.
        const float value = EvaluateHermiteCurve(proto.Curve(), static_cast<float>(input));
        if (!std::isfinite(value))
            Log().Error("value curve gives {0} at input {1}; read as {2}", value, input,
                        RoundInt(value, static_cast<RoundMode>(proto.Curve().Rounding)));
        return RoundInt(value, static_cast<RoundMode>(proto.Curve().Rounding));
    }
    case DataCase::Table:
        return EvaluateTable(proto.Table(), input);
    default:
        return 0;
    }
}

std::vector<std::pair<float, float>> ValueCurveManager::Sample(const Protos::Gmt::ValueCurveHermiteProto& curve,
                                                               int numSamples) const
{
    std::vector<std::pair<float, float>> points;
    if (numSamples < 1)
    {
        points.emplace_back(curve.Input0, EvaluateHermiteCurve(curve, curve.Input0));
        return points;
    }
    points.reserve(static_cast<std::size_t>(numSamples) + 1);
    const float step = (curve.Input1 - curve.Input0) / static_cast<float>(numSamples);
    // Both ends are included, so 4 samples over 0..10 give 5 points: 0, 2.5, 5, 7.5 and 10. Taking
    // x from i keeps rounding errors from adding up.
    for (int i = 0; i <= numSamples; ++i)
    {
        const float x = curve.Input0 + step * static_cast<float>(i);
        points.emplace_back(x, EvaluateHermiteCurve(curve, x));
    }
    return points;
}

int ValueCurveManager::EvaluateTable(const Protos::Gmt::ValueCurveTableProto& table, int inputValue)
{
    // Rows must rise by In, since the walk stops at the first larger one. Of rows with the same In
    // the last wins.
    int result = -1;
    for (const auto& row : table.Rows)
    {
        if (row.In > inputValue)
            break;
        result = row.Out;
    }
    return result;
}

float ValueCurveManager::EvaluateHermiteCurve(const Protos::Gmt::ValueCurveHermiteProto& curve, float value)
{
    // An input range of no width keeps t at 0 and avoids a division by zero.
    float t = 0.0f;
    if (curve.Input0 != curve.Input1)
        t = Clamp01((value - curve.Input0) / (curve.Input1 - curve.Input0));
    const auto& keys = curve.Keyframes;
    std::size_t i = 0;
    while (i + 1 < keys.size() && t > keys[i + 1].X)
        ++i;
    const float s = i + 1 < keys.size() ? EvaluateKeyFrames(keys[i], keys[i + 1], t) : 0.0f;
    // Clamping s cuts off any overshoot of the cubic. With outputs 100 and 200, s = 0.15625 gives
    // 115.625.
    return curve.Output0 + (curve.Output1 - curve.Output0) * Clamp01(s);
}

float ValueCurveManager::Round(float value, RoundMode mode)
{
    switch (static_cast<RoundEnum>(mode))
    {
    case RoundEnum::RND_FLOOR:
        return std::floor(value);
    case RoundEnum::RND_CEIL:
        return std::ceil(value);
    case RoundEnum::RND_ROUND:
        // Under the default floating-point mode halves go to even: 2.5 gives 2 and 3.5 gives 4.
        return std::nearbyint(value);
    default:
        return value;
    }
}

int ValueCurveManager::RoundInt(float value, RoundMode mode)
{
    switch (static_cast<RoundEnum>(mode))
    {
    case RoundEnum::RND_FLOOR:
        return CombatMath::TruncToInt(std::floor(value));
    case RoundEnum::RND_CEIL:
        return CombatMath::TruncToInt(std::ceil(value));
    case RoundEnum::RND_ROUND:
        return CombatMath::RoundHalfEven(value);
    default:
        // An unknown mode still has to yield an int here, where Round returns the value with its
        // fraction.
        return CombatMath::TruncToInt(value);
    }
}

} // namespace Ruvadi::State::Rules
