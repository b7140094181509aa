#pragma once
// Distances on a sphere of the earth's equatorial radius: metres between two positions (haversine) and a position
// moved by metres north and east.

#include "platform/LatLng.h"

namespace Corvane::Platform
{

class MapMath
{
public:
    static constexpr double EARTH_RADIUS = 6378137.0; // metres
    static constexpr double DEG_TO_RAD = 0.017453292519943295;
    static constexpr double RAD_TO_DEG = 57.29577951308232;

    // The eastward step uses the cosine of the starting latitude.
    [[nodiscard]] static LatLng OffsetLocationByMeters(const LatLng& location, double metersNorth, double metersEast);
    [[nodiscard]] static double MetersBetween(const LatLng& location1, const LatLng& location2);
};

} // namespace Corvane::Platform
