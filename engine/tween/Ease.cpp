/*
 * Turns a tween's linear progress into eased progress, and converts ease values to names and back.
 * EvaluateEase clamps the progress, then a single switch either computes the curve in place or
 * hands it to the power, elastic and bounce helpers. Results depend on the arguments alone, so
 * calls need no order. The power cases and the name table both rely on the numeric order of the
 * Ease enumerators.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace Ruvadi::Engine
{
namespace
{

constexpr double kPi = std::numbers::pi;

// Indexed by the enumerator's value, so the names must stand in the order of Ease. The size
// follows kLastEase: an enumerator added without a name here leaves an empty entry at the end.
constexpr std::array<std::string_view, static_cast<std::size_t>(kLastEase) + 1> kNames = {
    "Unset",      "Linear",    "InSine",     "OutSine",    "InOutSine",    "InQuad",     "OutQuad",   "InOutQuad",
    "InCubic",    "OutCubic",  "InOutCubic", "InQuart",    "OutQuart",     "InOutQuart", "InQuint",   "OutQuint",
    "InOutQuint", "InExpo",    "OutExpo",    "InOutExpo",  "InCirc",       "OutCirc",    "InOutCirc", "InBack",
    "OutBack",    "InOutBack", "InElastic",  "OutElastic", "InOutElastic", "InBounce",   "OutBounce", "InOutBounce",
};

// The power eases share one shape: In is t^n, Out mirrors it, InOut joins the two halves.
double PowerIn(double t, int n)
{
    return std::pow(t, n);
}
double PowerOut(double t, int n)
{
    return 1.0 - std::pow(1.0 - t, n);
}
double PowerInOut(double t, int n)
{
    return t < 0.5 ? std::pow(2.0, n - 1) * std::pow(t, n) : 1.0 - std::pow(-2.0 * t + 2.0, n) / 2.0;
}

// Four parabolas of equal steepness, each shifted to its own low point and lifted so that
// neighbours meet at 1. At t = 2/2.75 the second gives 0.25 + 0.75 and the third 0.0625 + 0.9375.
double BounceOut(double t)
{
    constexpr double n = 7.5625;
    constexpr double d = 2.75;
    if (t < 1.0 / d)
        return n * t * t;
    if (t < 2.0 / d)
    {
        t -= 1.5 / d;
        return n * t * t + 0.75;
    }
    if (t < 2.5 / d)
    {
        t -= 2.25 / d;
        return n * t * t + 0.9375;
    }
    t -= 2.625 / d;
    return n * t * t + 0.984375;
}

// The elastic wave's phase shift s for amplitude a and period p.
double ElasticShift(double& amplitude, double period)
{
    // The caller's amplitude is raised too, since it also scales the wave. Below 1, asin(1 /
    // amplitude) would have no real value; at exactly 1 it gives the same quarter period.
    if (amplitude < 1.0)
    {
        amplitude = 1.0;
        return period / 4.0;
    }
    return period / (2.0 * kPi) * std::asin(1.0 / amplitude);
}

double Elastic(Ease ease, double t, const EaseOptions& options)
{
    // The wave only comes close to its ends: with the default options InElastic would give about
    // -0.0005 at t = 0. Returning the ends exactly avoids that jump.
    if (t <= 0.0)
        return 0.0;
    if (t >= 1.0)
        return 1.0;
    double a = options.Amplitude;
    if (ease == Ease::InOutElastic)
    {
        const double p = options.Period > 0 ? options.Period : 0.45;
        const double s = ElasticShift(a, p);
        // u runs from -1 to 1, with the growing wave below 0 and the fading one above. Both give
        // 0.5 at u = 0, because the shift makes a * sin(...) equal -1 there.
        const double u = t * 2.0 - 1.0;
        if (u < 0.0)
            return -0.5 * a * std::pow(2.0, 10.0 * u) * std::sin((u - s) * 2.0 * kPi / p);
        return a * std::pow(2.0, -10.0 * u) * std::sin((u - s) * 2.0 * kPi / p) * 0.5 + 1.0;
    }
    const double p = options.Period > 0 ? options.Period : 0.3;
    const double s = ElasticShift(a, p);
    if (ease == Ease::InElastic)
    {
        const double u = t - 1.0;
        return -(a * std::pow(2.0, 10.0 * u) * std::sin((u - s) * 2.0 * kPi / p));
    }
    return a * std::pow(2.0, -10.0 * t) * std::sin((t - s) * 2.0 * kPi / p) + 1.0;
}

} // namespace

double EvaluateEase(Ease ease, double t, const EaseOptions& options)
{
    // Beyond 1 the circular eases would take the root of a negative number, and the exponential
    // ones would miss their exact tests for 0 and 1.
    t = std::clamp(t, 0.0, 1.0);
    const double s = options.Overshoot;
    switch (ease)
    {
    case Ease::InSine:
        return 1.0 - std::cos(t * kPi / 2.0);
    case Ease::OutSine:
        return std::sin(t * kPi / 2.0);
    case Ease::InOutSine:
        return -(std::cos(kPi * t) - 1.0) / 2.0;
    case Ease::InQuad:
    case Ease::InCubic:
    case Ease::InQuart:
    case Ease::InQuint:
        // Eases of one kind lie three enumerators apart, so the distance gives the exponent:
        // InQuart is 6 past InQuad, hence 2 + 6 / 3 = 4.
        return PowerIn(t, 2 + (static_cast<int>(ease) - static_cast<int>(Ease::InQuad)) / 3);
    case Ease::OutQuad:
    case Ease::OutCubic:
    case Ease::OutQuart:
    case Ease::OutQuint:
        return PowerOut(t, 2 + (static_cast<int>(ease) - static_cast<int>(Ease::OutQuad)) / 3);
    case Ease::InOutQuad:
    case Ease::InOutCubic:
    case Ease::InOutQuart:
    case Ease::InOutQuint:
        return PowerInOut(t, 2 + (static_cast<int>(ease) - static_cast<int>(Ease::InOutQuad)) / 3);
    case Ease::InExpo:
        return t == 0.0 ? 0.0 : std::pow(2.0, 10.0 * t - 10.0);
    case Ease::OutExpo:
        return t == 1.0 ? 1.0 : 1.0 - std::pow(2.0, -10.0 * t);
    case Ease::InOutExpo:
        if (t == 0.0 || t == 1.0)
            return t;
        return t < 0.5 ? std::pow(2.0, 20.0 * t - 10.0) / 2.0 : (2.0 - std::pow(2.0, -20.0 * t + 10.0)) / 2.0;
    case Ease::InCirc:
        return 1.0 - std::sqrt(1.0 - t * t);
    case Ease::OutCirc:
        return std::sqrt(1.0 - (t - 1.0) * (t - 1.0));
    case Ease::InOutCirc:
        return t < 0.5 ? (1.0 - std::sqrt(1.0 - 4.0 * t * t)) / 2.0
                       : (std::sqrt(1.0 - (-2.0 * t + 2.0) * (-2.0 * t + 2.0)) + 1.0) / 2.0;
    case Ease::InBack:
        // Dips below 0 before rising: with the default overshoot, t = 0.5 gives about -0.088.
        // Callers must accept results outside 0 to 1.
        return t * t * ((s + 1.0) * t - s);
    case Ease::OutBack:
    {
        const double u = t - 1.0;
        return u * u * ((s + 1.0) * u + s) + 1.0;
    }
    case Ease::InOutBack:
    {
        const double k = s * 1.525;
        double u = t * 2.0;
        if (u < 1.0)
            return 0.5 * (u * u * ((k + 1.0) * u - k));
        u -= 2.0;
        return 0.5 * (u * u * ((k + 1.0) * u + k) + 2.0);
    }
    case Ease::InElastic:
    case Ease::OutElastic:
    case Ease::InOutElastic:
        return Elastic(ease, t, options);
    case Ease::InBounce:
        return 1.0 - BounceOut(1.0 - t);
    case Ease::OutBounce:
        return BounceOut(t);
    case Ease::InOutBounce:
        return t < 0.5 ? (1.0 - BounceOut(1.0 - 2.0 * t)) / 2.0 : (1.0 + BounceOut(2.0 * t - 1.0)) / 2.0;
    case Ease::Unset:
    case Ease::Linear:
        break;
    }
    return t;
}

std::string_view EaseName(Ease ease)
{
    // The check guards the index, as a cast can produce an Ease with no entry.
    return IsKnownEase(ease) ? kNames[static_cast<std::size_t>(ease)] : std::string_view();
}

// The match is exact, including case. "Unset" is a valid name and returns Ease::Unset, not an
// empty result.
std::optional<Ease> ParseEase(std::string_view name)
{
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name)
            return static_cast<Ease>(i);
    return std::nullopt;
}

} // namespace Ruvadi::Engine
