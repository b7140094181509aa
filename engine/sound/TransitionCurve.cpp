#include "engine/sound/TransitionCurve.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace Ruvadi::Engine
{

namespace
{

constexpr std::array<std::string_view, 11> kNames = {
    "TransCurve_Log3",   "TransCurve_Sine",          "TransCurve_Log1",     "TransCurve_InvSCurve",
    "TransCurve_Linear", "TransCurve_SCurve",        "TransCurve_Exp1",     "TransCurve_SineRecip",
    "TransCurve_Exp3",   "TransCurve_LastFadeCurve", "TransCurve_Constant",
};

} // namespace

bool IsTransitionCurve(std::int32_t value)
{
    return value >= 0 && value < static_cast<std::int32_t>(kNames.size());
}

std::string_view TransitionCurveName(TransitionCurve curve)
{
    const auto value = static_cast<std::int32_t>(curve);
    return IsTransitionCurve(value) ? kNames[static_cast<std::size_t>(value)] : std::string_view();
}

double TransitionFraction(TransitionCurve curve, double x)
{
    // NaN counts as the fade's start, so a broken time never jumps a fade to its end.
    x = std::isnan(x) ? 0.0 : std::clamp(x, 0.0, 1.0);
    const double halfPi = std::numbers::pi / 2.0;
    switch (curve)
    {
    // The logarithmic shapes travel fast at first, the exponential ones slowly; the digit is their strength.
    case TransitionCurve::TransCurve_Log3:
        return 1.0 - std::pow(1.0 - x, 4.0);
    case TransitionCurve::TransCurve_Log1:
        return 1.0 - (1.0 - x) * (1.0 - x);
    case TransitionCurve::TransCurve_Exp1:
        return x * x;
    case TransitionCurve::TransCurve_Exp3:
        return std::pow(x, 4.0);
    // A quarter sine (fast at first, the equal-power shape) and its mirror (slow at first).
    case TransitionCurve::TransCurve_Sine:
        return std::sin(x * halfPi);
    case TransitionCurve::TransCurve_SineRecip:
        return 1.0 - std::cos(x * halfPi);
    // Slow at both ends, and its inverse function: fast at both ends, slow in the middle.
    case TransitionCurve::TransCurve_SCurve:
        return 0.5 - 0.5 * std::cos(x * std::numbers::pi);
    case TransitionCurve::TransCurve_InvSCurve:
        return std::acos(1.0 - 2.0 * x) / std::numbers::pi;
    case TransitionCurve::TransCurve_Constant:
        return x >= 1.0 ? 1.0 : 0.0;
    case TransitionCurve::TransCurve_Linear:
    case TransitionCurve::TransCurve_LastFadeCurve:
        return x;
    }
    return x;
}

} // namespace Ruvadi::Engine
