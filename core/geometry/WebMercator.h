#pragma once
// The Web Mercator projection in the game's map units: the whole world is 4096 units wide and high, x from 0 at
// longitude -180 to 4096 at +180 (eastwards), y 2048 at the equator growing southwards. Angles in degrees.
// Latitudes are not clamped; LatLimit is the limit callers keep to.

namespace Ruvadi::Core::Geometry
{

class WebMercator
{
public:
    static constexpr double WebScale = 4096.0;
    static constexpr double LatLimit = 85.0;
    static constexpr double EarthRadius = 6378137.0;              // metres
    static constexpr double EarthCircumfence = 40075016.68557849; // metres, 2 pi times the radius

    [[nodiscard]] static double Lon2WebX(double lonInDeg);
    [[nodiscard]] static double Lat2WebY(double latInDeg);
    [[nodiscard]] static double WebX2Lon(double x);
    [[nodiscard]] static double WebY2Lat(double y);
    // Metres per map unit along both axes at that latitude.
    [[nodiscard]] static double GetMetersPerWebXY(double latInDeg);
    // The shortest signed east-west distance l - r in map units, across the date line.
    [[nodiscard]] static double DeltaX(double l, double r);
};

} // namespace Ruvadi::Core::Geometry
