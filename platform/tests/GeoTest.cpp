/*
 * Checks the geographic value types and the map arithmetic on them against values worked out by
 * hand. Distances and offsets assume a sphere with a radius of 6378137 metres and are mostly
 * compared within a tolerance, while equality, hash codes and number texts have to match exactly.
 * The cases are independent of each other and share no state.
 */
#include "platform/LatLng.h"
#include "platform/MapBookmark.h"
#include "platform/MapMath.h"
#include "platform/VectorD3.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <utility>

namespace Corvane::Platform
{
namespace
{

TEST(MapMath, MetersBetweenFollowsTheHaversineOnTheEarthRadius)
{
    const LatLng origin(0, 0);
    EXPECT_EQ(MapMath::MetersBetween(origin, origin), 0.0);
    // One degree along the equator is the radius times pi / 180, about 111319.49 metres.
    EXPECT_NEAR(MapMath::MetersBetween(origin, LatLng(0, 1)), 6378137.0 * std::numbers::pi / 180, 1e-6);
    EXPECT_NEAR(MapMath::MetersBetween(origin, LatLng(0, 1)), 111319.49, 0.01);
}

TEST(MapMath, MetersBetweenOppositeSidesOfTheEarthIsHalfItsCircumference)
{
    // Pairs whose haversine term rounds above 1 without a clamp.
    const double half = 6378137.0 * std::numbers::pi;
    // The second pair repeats the first at longitude 33.3, so the points stay 180 degrees apart
    // with less even operands.
    for (const auto& [from, to] :
         {std::pair{LatLng(-87.5, 0), LatLng(87.5, 180)}, std::pair{LatLng(-87.5, 33.3), LatLng(87.5, 213.3)},
          std::pair{LatLng(0, 0), LatLng(0, 180)}})
    {
        const double metres = MapMath::MetersBetween(from, to);
        // asin or sqrt of a value pushed just out of range gives NaN, so this is checked apart
        // from the distance.
        EXPECT_FALSE(std::isnan(metres)) << from.ToString() << " to " << to.ToString();
        EXPECT_NEAR(metres, half, 1e-3) << from.ToString() << " to " << to.ToString();
    }
}

TEST(MapMath, OffsetMovesNorthAndEastFromTheStartingLatitude)
{
    const auto north = MapMath::OffsetLocationByMeters({0, 0}, 111319.49, 0);
    EXPECT_NEAR(north.Latitude, 1.0, 1e-6);
    EXPECT_EQ(north.Longitude, 0.0);
    const double equator = MapMath::OffsetLocationByMeters({0, 0}, 0, 1000).Longitude;
    const double sixty = MapMath::OffsetLocationByMeters({60, 0}, 0, 1000).Longitude;
    // cos(60°) is 0.5, so the same 1000 metres east span twice as many degrees of longitude as at
    // the equator.
    EXPECT_NEAR(sixty / equator, 2.0, 1e-9);
}

TEST(LatLng, EqualityIsExact)
{
    EXPECT_EQ(LatLng(1.0, 2.0), LatLng(1.0, 2.0));
    EXPECT_FALSE(LatLng(1.0, 2.0) == LatLng(1.0, 2.0000000001));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // NaN differs from itself, and exact comparison passes that on to the coordinate.
    EXPECT_FALSE(LatLng(nan, 0) == LatLng(nan, 0));
    EXPECT_EQ(LatLng(1, 2) + LatLng(3, 4), LatLng(4, 6));
    EXPECT_EQ(LatLng(1, 2) * 2.0f, LatLng(2, 4));
    EXPECT_EQ(LatLng(1.5, -2).ToString(), "[Latitude: 1.5, Longitude: -2]");
}

TEST(LatLng, HashFollowsThePlatformDoubleHash)
{
    EXPECT_EQ(DoubleHash(0.0), 0);
    // -0.0 compares equal to 0.0 although its sign bit is set, so both need the same hash.
    EXPECT_EQ(DoubleHash(-0.0), 0);
    EXPECT_EQ(DoubleHash(std::numeric_limits<double>::quiet_NaN()), 0x7FF00000);
    EXPECT_EQ(DoubleHash(1.0), 0x3FF00000);
    EXPECT_EQ(LatLng(0, 0).GetHashCode(), 31 * 397);
    // The sum is multiplied as unsigned because the product exceeds 32 bits and signed overflow
    // would be undefined.
    EXPECT_EQ(LatLng(1.0, 0).GetHashCode(), static_cast<std::int32_t>((31u + 0x3FF00000u) * 397u));
    EXPECT_EQ(VectorD3(0, 0, 0).GetHashCode(), 821659);
}

TEST(VectorD3, MagnitudeTextsAndDivisionByZero)
{
    const VectorD3 v(1, 2, 2);
    EXPECT_EQ(v.Magnitude(), 3.0);
    EXPECT_EQ(v.SqrMagnitude(), 9.0);
    EXPECT_EQ(v.ToString(), "[VectorD3: X=1.0, Y=2.0, Z=2.0]");
    EXPECT_EQ(v.ToString("F2"), "[VectorD3: X=1.00, Y=2.00, Z=2.00]");
    EXPECT_EQ(v.Dot(VectorD3(1, 1, 1)), 5.0);
    const auto inf = v / 0.0;
    EXPECT_TRUE(std::isinf(inf.x) && std::isinf(inf.y) && std::isinf(inf.z));
    EXPECT_EQ(FormatNumber(1234567.5, "N1"), "1,234,567.5");
    EXPECT_EQ(FormatNumber(-1234567.5, "N1"), "-1,234,567.5");
    EXPECT_EQ(FormatNumber(999.25, "N2"), "999.25");
    // The sign must not count as a digit when the groups of three are formed.
    EXPECT_EQ(FormatNumber(-1000, "N0"), "-1,000");
}

TEST(MapBookmark, OffersFourteenNamedPlaces)
{
    EXPECT_EQ(MapBookmark::All.size(), 14u);
    for (const auto& bookmark : MapBookmark::All)
    {
        EXPECT_FALSE(bookmark.Name.empty());
        EXPECT_LE(std::abs(bookmark.Location.Latitude), 90.0);
    }
}

} // namespace
} // namespace Corvane::Platform
