/*
 * Splits an angle into whole degrees, minutes and seconds by carrying each fraction down times 60.
 */
#include "core/geometry/DegreeExt.h"

#include <cmath>

namespace Ruvadi::Core::Geometry
{

std::string DegreeExt::ToMinSecString(double a, std::string_view pos, std::string_view neg)
{
    // Working on the magnitude keeps rounding toward zero for negative angles. For example,
    // 12.2578125 leaves 15.46875 minutes, then 28.125 seconds: 12, 15, 28.
    const double magnitude = std::fabs(a);
    const double degrees = std::floor(magnitude);
    const double minutesExact = (magnitude - degrees) * 60.0;
    const double minutes = std::floor(minutesExact);
    const double seconds = std::floor((minutesExact - minutes) * 60.0);
    std::string text(a < 0 ? neg : pos);
    text += std::to_string(static_cast<long long>(degrees));
    text += "\xC2\xB0";
    text += std::to_string(static_cast<long long>(minutes));
    text += "'";
    text += std::to_string(static_cast<long long>(seconds));
    text += "''";
    return text;
}

} // namespace Ruvadi::Core::Geometry
