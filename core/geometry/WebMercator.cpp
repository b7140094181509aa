/*
 * Converts degrees to map units and back, and measures distances on the resulting 4096-unit
 * square.
 */
#include "core/geometry/WebMercator.h"

#include <cmath>
#include <numbers>

namespace Ruvadi::Core::Geometry
{

namespace
{
constexpr double kPi = std::numbers::pi;
constexpr double kUnitsPerDegree = 11.377777777777778; // 4096 / 360
constexpr double kUnitsPerRadian = 651.8986469044033;  // 4096 / 2 pi
constexpr double kMetresPerUnit = 9783.93962050256;    // circumference / 4096
} // namespace

double WebMercator::Lon2WebX(double lonInDeg)
{
    return (lonInDeg + 180.0) * kUnitsPerDegree;
}

double WebMercator::Lat2WebY(double latInDeg)
{
    // The equator gives log(tan(pi / 4)) = 0 and so 2048; towards the poles the logarithm grows
    // without bound.
    return 2048.0 - kUnitsPerRadian * std::log(std::tan(latInDeg * kPi / 180.0 * 0.5 + kPi / 4.0));
}

double WebMercator::WebX2Lon(double x)
{
    return x * 360.0 / 4096.0 - 180.0;
}

double WebMercator::WebY2Lat(double y)
{
    return (2.0 * std::atan(std::exp((2048.0 - y) / kUnitsPerRadian)) - kPi / 2.0) * 180.0 / kPi;
}

double WebMercator::GetMetersPerWebXY(double latInDeg)
{
    return std::cos(latInDeg * kPi / 180.0) * kMetresPerUnit;
}

double WebMercator::DeltaX(double l, double r)
{
    // A single wrap suffices while both x lie in 0 to 4096: 10 - 4090 = -4080 becomes 16. Exactly
    // half the world apart keeps its sign.
    double d = l - r;
    if (d < -2048.0)
        d += 4096.0;
    if (d > 2048.0)
        d -= 4096.0;
    return d;
}

} // namespace Ruvadi::Core::Geometry
