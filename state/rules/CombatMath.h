#pragma once
// The one arithmetic of the fight and of every screen that shows its numbers: 32-bit products that wrap instead
// of overflowing, float-to-int conversions that saturate instead of being undefined, round half to even, and the
// one power function. Every formula of the engine and of the stat formulas goes through these so that a fight
// replays bit for bit on every build and machine, and a screen shows the fight's own numbers. Stateless.

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>

// A fight's float and double steps must be evaluated in their own precision (no x87 excess precision).
static_assert(FLT_EVAL_METHOD == 0, "the combat engine needs SSE arithmetic (FLT_EVAL_METHOD 0)");
static_assert(std::numeric_limits<float>::is_iec559 && std::numeric_limits<double>::is_iec559,
              "the combat engine needs IEEE 754 float and double");
#if defined(__FAST_MATH__)
#error "the combat engine must not be built with -ffast-math"
#endif

namespace Ruvadi::State::Rules::CombatMath
{

// Two's-complement 32-bit arithmetic: the result the engine's 32-bit integers give, without signed overflow.
[[nodiscard]] constexpr std::int32_t WrapMul(std::int32_t a, std::int32_t b)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}
[[nodiscard]] constexpr std::int32_t WrapAdd(std::int32_t a, std::int32_t b)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
[[nodiscard]] constexpr std::int32_t WrapSub(std::int32_t a, std::int32_t b)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}
[[nodiscard]] constexpr std::int32_t WrapNeg(std::int32_t a)
{
    return WrapSub(0, a);
}

// The difference held at the ends of the 32-bit range, for amounts that come from a record: there wrapping would
// turn a huge damage into a heal.
[[nodiscard]] constexpr std::int32_t SaturatingSub(std::int32_t a, std::int32_t b)
{
    const std::int64_t difference = static_cast<std::int64_t>(a) - static_cast<std::int64_t>(b);
    if (difference > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    if (difference < std::numeric_limits<std::int32_t>::min())
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(difference);
}

// Integer division truncating toward zero; INT32_MIN / -1 wraps to INT32_MIN and a zero divisor gives 0
// (both undefined in C++; neither arises from sound templates).
[[nodiscard]] constexpr std::int32_t Div(std::int32_t a, std::int32_t b)
{
    if (b == 0)
        return 0;
    if (b == -1)
        return WrapNeg(a);
    return a / b;
}

// Truncation toward zero with saturation: NaN gives 0, values beyond the 32-bit range give its ends.
// (A plain cast of such values is undefined behaviour in C++.)
[[nodiscard]] inline std::int32_t TruncToInt(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= 2147483647.0)
        return std::numeric_limits<std::int32_t>::max();
    if (value <= -2147483648.0)
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}
[[nodiscard]] inline std::int32_t TruncToInt(float value)
{
    return TruncToInt(static_cast<double>(value));
}

// The conversion of the stored stats and of the figures that screens show beside them: as TruncToInt, except that
// both infinities give the most negative int, the value records carry for an unbounded figure. NaN gives 0 and
// finite values beyond the range saturate. A float widens to double exactly, so both overloads agree.
[[nodiscard]] inline std::int32_t TruncToIntInfinityLowest(double value)
{
    if (std::isinf(value))
        return std::numeric_limits<std::int32_t>::min();
    return TruncToInt(value);
}
[[nodiscard]] inline std::int32_t TruncToIntInfinityLowest(float value)
{
    return TruncToIntInfinityLowest(static_cast<double>(value));
}

// Round to the nearest integer, ties to even (the default rounding mode), saturating like TruncToInt.
[[nodiscard]] inline std::int32_t RoundHalfEven(double value)
{
    return TruncToInt(std::nearbyint(value));
}
[[nodiscard]] inline std::int32_t RoundHalfEven(float value)
{
    return TruncToInt(static_cast<double>(std::nearbyint(value)));
}

// The one power function of the engine, in double precision. Integral exponents of small magnitude (the usual
// template values) are computed by repeated multiplication, which is exact and the same on every libm.
[[nodiscard]] double Pow(double base, double exponent);

} // namespace Ruvadi::State::Rules::CombatMath
