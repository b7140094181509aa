#pragma once
// Degree text in degrees, minutes and seconds for coordinate displays.

#include <string>
#include <string_view>

namespace Ruvadi::Core::Geometry
{

class DegreeExt
{
public:
    // "{sign}{d}°{m}'{s}''" with neg for a < 0 and pos otherwise; whole degrees, minutes and seconds of |a|, each
    // rounded down.
    [[nodiscard]] static std::string ToMinSecString(double a, std::string_view pos, std::string_view neg);
};

} // namespace Ruvadi::Core::Geometry
