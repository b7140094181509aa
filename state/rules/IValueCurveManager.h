#pragma once
// Evaluates the templates' value curves: a step table of whole numbers, or a keyframe curve in the unit square
// scaled to an input and an output range, with the curve's rounding rule. Installed at boot as
// Singleton<IValueCurveManager>; stateless, main thread.
//
//     const int rating = Singleton<IValueCurveManager>::Require().EvaluateCurveInt(curve, characterLevel);

#include <utility>
#include <vector>

namespace Ruvadi::Protos::Gmt
{
class ValueCurveProto;
class ValueCurveHermiteProto;
} // namespace Ruvadi::Protos::Gmt

namespace Ruvadi::State::Rules
{

class IValueCurveManager
{
public:
    virtual ~IValueCurveManager() = default;

    // A curve: the Hermite value with the curve's rounding; a table: the row of input truncated toward zero.
    // Neither form gives 0.
    [[nodiscard]] virtual float EvaluateCurve(const Protos::Gmt::ValueCurveProto& proto, float input) const = 0;
    // As EvaluateCurve, read as an int; a value that is not finite or outside the int range saturates (NaN is 0).
    [[nodiscard]] virtual int EvaluateCurveInt(const Protos::Gmt::ValueCurveProto& proto, int input) const = 0;
    // numSamples + 1 points (x, y) evenly over the input range, without the curve's rounding. numSamples below 1
    // gives the one point at input0.
    [[nodiscard]] virtual std::vector<std::pair<float, float>> Sample(const Protos::Gmt::ValueCurveHermiteProto& curve,
                                                                      int numSamples) const = 0;
};

} // namespace Ruvadi::State::Rules
