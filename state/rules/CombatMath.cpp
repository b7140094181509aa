/*
 * Raises a base to a power, by repeated squaring for small whole exponents and through std::pow
 * otherwise.
 */
#include "state/rules/CombatMath.h"

namespace Ruvadi::State::Rules::CombatMath
{

double Pow(double base, double exponent)
{
    constexpr double kMaxExactExponent = 64.0;
    if (exponent == std::trunc(exponent) && std::fabs(exponent) <= kMaxExactExponent)
    {
        auto n = static_cast<int>(std::fabs(exponent));
        double result = 1.0;
        double factor = base;
        // Exponent 5, binary 101, multiplies in base and base^4; exponent 0 leaves 1.
        while (n > 0)
        {
            if ((n & 1) != 0)
                result *= factor;
            factor *= factor;
            n >>= 1;
        }
        return exponent < 0.0 ? 1.0 / result : result;
    }
    return std::pow(base, exponent);
}

} // namespace Ruvadi::State::Rules::CombatMath
