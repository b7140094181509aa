#include "platform/MapMath.h"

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
    const double a = sinLat * sinLat + std::cos(lat1) * std::cos(lat2) * sinLng * sinLng;
    return 2 * std::atan2(std::sqrt(a), std::sqrt(1 - a)) * EARTH_RADIUS;
}

} // namespace Corvane::Platform
