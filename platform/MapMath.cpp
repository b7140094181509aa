#include "platform/MapMath.h"

#include <algorithm>
#include <cmath>

namespace Corvane::Platform
{

LatLng MapMath::OffsetLocationByMeters(const LatLng& location, double metersNorth, double metersEast)
{
    const double latitude = location.Latitude + metersNorth / EARTH_RADIUS * RAD_TO_DEG;
    const double longitude =
        location.Longitude + metersEast / (EARTH_RADIUS * std::cos(location.Latitude * DEG_TO_RAD)) * RAD_TO_DEG;
    return {latitude, longitude};
}

double MapMath::MetersBetween(const LatLng& location1, const LatLng& location2)
{
    const double lat1 = location1.Latitude * DEG_TO_RAD;
    const double lat2 = location2.Latitude * DEG_TO_RAD;
    const double dLat = lat2 - lat1;
    const double dLng = (location2.Longitude - location1.Longitude) * DEG_TO_RAD;
    const double sinLat = std::sin(dLat / 2);
    const double sinLng = std::sin(dLng / 2);
    // Rounding can carry the haversine a hair above 1 for points on opposite sides of the earth, and the square
    // root of 1 - a would then make the distance NaN.
    const double a = std::clamp(sinLat * sinLat + std::cos(lat1) * std::cos(lat2) * sinLng * sinLng, 0.0, 1.0);
    return 2 * std::atan2(std::sqrt(a), std::sqrt(1 - a)) * EARTH_RADIUS;
}

} // namespace Corvane::Platform
