#pragma once
// The one implementation of IValueCurveManager. Every step is single precision, in the order written, so that a
// screen and the server read the same number from a curve. Created at boot (not a system); stateless.

#include "state/rules/IValueCurveManager.h"

#include <cstdint>

namespace Ruvadi::Protos::Gmt
{
class ValueCurveTableProto;
}

namespace Ruvadi::State::Rules
{

class ValueCurveManager final : public IValueCurveManager
{
public:
    using RoundMode = std::int32_t;

    static void Create();

    [[nodiscard]] float EvaluateCurve(const Protos::Gmt::ValueCurveProto& proto, float input) const override;
    [[nodiscard]] int EvaluateCurveInt(const Protos::Gmt::ValueCurveProto& proto, int input) const override;
    [[nodiscard]] std::vector<std::pair<float, float>> Sample(const Protos::Gmt::ValueCurveHermiteProto& curve,
                                                              int numSamples) const override;

    // The out of the last row whose in is at most inputValue, walking from the first row and stopping at the first
    // row above it; -1 when no row is passed.
    [[nodiscard]] static int EvaluateTable(const Protos::Gmt::ValueCurveTableProto& table, int inputValue);
    // The unrounded curve value at value, clamped to the output range.
    [[nodiscard]] static float EvaluateHermiteCurve(const Protos::Gmt::ValueCurveHermiteProto& curve, float value);
    [[nodiscard]] static float Round(float value, RoundMode mode);
    [[nodiscard]] static int RoundInt(float value, RoundMode mode);
};

} // namespace Ruvadi::State::Rules
