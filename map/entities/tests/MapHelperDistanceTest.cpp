// Distances: the helpers' great circle on a 6367000 m sphere beside MapMath's on 6378137 m (the two are kept apart
// on purpose, so both are pinned here), coordinate checks, fixes made from points, scene distances through the map
// and the band a distance falls in.

#include "map/api/MapEntityInteractionState.h"
#include "map/entities/MapHelper.h"
#include "map/entities/tests/MapEntitiesTestKit.h"
#include "platform/MapMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

namespace Ruvadi::Map::Entities
{
namespace
{

using namespace Testing;
using Band = MapEntityInteractionState;
using Corvane::Platform::LatLng;
using Corvane::Platform::MapMath;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// One row of the table: a pair of points and the distance each implementation must give for it.
// Two expected figures are kept because one radius cannot serve for both: for one degree along the
// equator they are 111125.11 and 111319.49, about 194 m apart.
struct GreatCircleCase
{
    const char* Name;
    double Lat1, Lng1, Lat2, Lng2;
    double HelperMetres;  // radius 6367000 m, degrees times pi/180 rounded to single precision
    double MapMathMetres; // radius 6378137 m
};

class GreatCircle : public testing::TestWithParam<GreatCircleCase>
{
};

// Runs the same pair through both implementations. Half a metre of tolerance absorbs rounding but
// cannot hide a swapped radius: in the shortest nonzero row, 11112.51 against 11131.95, the
// figures still differ by more than 19 m.
TEST_P(GreatCircle, GivesTheFiguresOfEachRadius)
{
    const auto& c = GetParam();
    EXPECT_NEAR(MapHelper::GetDistanceBetweenLatLng(c.Lat1, c.Lng1, c.Lat2, c.Lng2), c.HelperMetres, 0.5);
    EXPECT_NEAR(MapMath::MetersBetween(LatLng(c.Lat1, c.Lng1), LatLng(c.Lat2, c.Lng2)), c.MapMathMetres, 0.5);
}

INSTANTIATE_TEST_SUITE_P(
    Places, GreatCircle,
    testing::Values(GreatCircleCase{"SamePoint", 51.5, -0.12, 51.5, -0.12, 0.0, 0.0},
                    GreatCircleCase{"OneDegreeOfLongitudeAtTheEquator", 0, 0, 0, 1, 111125.11, 111319.49},
                    GreatCircleCase{"OneDegreeOfLatitudeAlongAMeridian", 0, 0, 1, 0, 111125.11, 111319.49},
                    GreatCircleCase{"OneDegreeOfLongitudeAt51_5", 51.5, 0, 51.5, 1, 69176.47, 69297.47},
                    GreatCircleCase{"TenthOfADegreeNorthAt51_5", 51.5, -0.1, 51.6, -0.1, 11112.51, 11131.95},
                    // The short way over the antimeridian, not 359 degrees round; the single-precision factor
                    // makes 359 degrees not quite a whole turn less one, hence the third of a metre.
                    GreatCircleCase{"AcrossTheAntimeridian", 0, 179.5, 0, -179.5, 111125.42, 111319.49},
                    GreatCircleCase{"OppositePoints", 0, 0, 0, 180, 20002520.24, 20037508.34}),
    [](const auto& info) { return std::string(info.param.Name); });

// Over a short hop the ratio of the results is the ratio of the radii, 6378137 / 6367000 =
// 1.00175. The single-precision degree factor shifts it by less than one part in a hundred
// million, far inside the tolerance.
TEST(MapHelperDistance, TheTwoRadiiDifferByAboutASixHundredth)
{
    const double helper = MapHelper::GetDistanceBetweenLatLng(51.5, -0.12, 51.51, -0.1);
    const double mapMath = MapMath::MetersBetween(LatLng(51.5, -0.12), LatLng(51.51, -0.1));
    EXPECT_NEAR(mapMath / helper, 1.00175, 0.00001);
}

TEST(MapHelperDistance, NearlyOppositePointsAreHalfWayRoundNotNaN)
{
    // Rounding makes the haversine's term come out just above 1 for this pair.
    const double metres = MapHelper::GetDistanceBetweenLatLng(70.33826301395496, 23.200859966471057, -70.33826301395496,
                                                              -156.79914003352894);
    // Half a turn on the helper's sphere, pi times 6367000. If a term above 1 went on unclamped,
    // the inverse sine or the square root of one minus the term would give NaN, and a comparison
    // with NaN fails here.
    EXPECT_NEAR(metres, 20002520.43, 1.0);
}

// A NaN or infinite input must come out as positive infinity, not NaN. Infinity still orders after
// every finite range, so a caller's test for being within range is false and a search for the
// nearest never picks it.
TEST(MapHelperDistance, BrokenCoordinatesAreNeverNear)
{
    EXPECT_EQ(MapHelper::GetDistanceBetweenLatLng(kNaN, 0, 0, 0), kInf);
    EXPECT_EQ(MapHelper::GetDistanceBetweenLatLng(0, 0, 0, kNaN), kInf);
    // An infinite longitude is a case of its own: it is not NaN on the way in, but the sine of an
    // infinite angle is, so it must end in the same answer.
    EXPECT_EQ(MapHelper::GetDistanceBetweenLatLng(0, kInf, 0, 0), kInf);
}

// Pins the factor as the float nearest to pi/180, widened to double. The double-precision factor
// would be 0.0174532925199, so a change to it shows in the ninth decimal place and would also move
// the long distances in the table above.
TEST(MapHelperDistance, DegreesUseTheSinglePrecisionFactor)
{
    EXPECT_DOUBLE_EQ(MapHelper::Deg2rad(1.0), 0.01745329238474369);
    EXPECT_DOUBLE_EQ(MapHelper::Deg2rad(180.0), 180.0 * 0.01745329238474369);
    // 180 degrees comes out about 0.000000024 short of pi. The check guards against a replacement
    // of the factor by the more exact one.
    EXPECT_NE(MapHelper::Deg2rad(180.0), 3.141592653589793);
}

struct CoordinateCase
{
    const char* Name;
    double Value;
    bool LatValid;
    bool LngValid;
};

class Coordinates : public testing::TestWithParam<CoordinateCase>
{
};

// The limits belong to the range: 90 is a valid latitude and 180 a valid longitude, while a
// ten-millionth beyond is refused. NaN must fail both checks; a test written as "below the minimum
// or above the maximum" would let it through, since each such comparison with NaN is false.
TEST_P(Coordinates, AreValidInsideTheirRangeEndsIncluded)
{
    EXPECT_EQ(MapHelper::IsLatValid(GetParam().Value), GetParam().LatValid);
    EXPECT_EQ(MapHelper::IsLngValid(GetParam().Value), GetParam().LngValid);
}

INSTANTIATE_TEST_SUITE_P(
    Values, Coordinates,
    testing::Values(CoordinateCase{"Zero", 0, true, true}, CoordinateCase{"North", 90, true, true},
                    CoordinateCase{"PastNorth", 90.0000001, false, true}, CoordinateCase{"South", -90, true, true},
                    CoordinateCase{"West", -180, false, true}, CoordinateCase{"PastWest", -180.0000001, false, false},
                    CoordinateCase{"East", 180, false, true}, CoordinateCase{"PastEast", 180.0000001, false, false},
                    CoordinateCase{"NaN", kNaN, false, false}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(MapHelperDistance, PointBecomesAComputedFixAtTheClocksTime)
{
    FixedClock clock(1767100000);
    // The slot must be held in a named variable; a discarded one would be destroyed at the end of
    // this statement, before the conversion reads the time. The clock is declared first and so
    // outlives it.
    const auto clockSlot = Core::Singleton<State::IClockManager>::Temp(clock);
    Protos::Point point;
    point.LatDegrees = 51.5;
    point.LonDegrees = -0.12;

    const auto fix = MapHelper::ToLocation(point);

    EXPECT_DOUBLE_EQ(fix.LatitudeDeg, 51.5);
    EXPECT_DOUBLE_EQ(fix.LongitudeDeg, -0.12);
    EXPECT_EQ(fix.AltitudeM, 0);
    // The accuracy is a fixed value of the conversion, as a point carries none. The time below is
    // the clock's number unchanged, with no scaling.
    EXPECT_DOUBLE_EQ(fix.AccuracyM, 0.1);
    EXPECT_EQ(fix.TimestampS, 1767100000.0);
    EXPECT_EQ(fix.ProviderStatus, Mirrin::ProviderStatus::Running);
    EXPECT_EQ(fix.LocationType, Mirrin::LocationType::Computed);
    const auto back = MapHelper::ToPoint(fix);
    EXPECT_DOUBLE_EQ(back.LatDegrees, 51.5);
    EXPECT_DOUBLE_EQ(back.LonDegrees, -0.12);
}

// With no clock registered the conversion still succeeds and leaves the time at 0, so a caller has
// to read 0 as an unknown time.
TEST(MapHelperDistance, PointWithoutAClockBecomesAFixWithoutTime)
{
    Protos::Point point;
    point.LatDegrees = 1;
    EXPECT_EQ(MapHelper::ToLocation(point).TimestampS, 0);
}

Mirrin::Location At(double lat, double lng)
{
    Mirrin::Location location;
    location.LatitudeDeg = lat;
    location.LongitudeDeg = lng;
    return location;
}

TEST(MapHelperDistance, MeasuresInTheMapScene)
{
    ScaleMap map;
    const auto mapSlot = Core::Singleton<IMapManager>::Temp(map);

    // 100 scene metres per degree: (3, 4) apart.
    EXPECT_FLOAT_EQ(MapHelper::DistanceFromPlayer(At(0, 0), At(0.04, 0.03)), 5.0f);
    // The fix lands at 1 and 1 on the ground, straight below the vector, so the whole 12 comes
    // from the middle component: height counts in the distance.
    EXPECT_FLOAT_EQ(MapHelper::DistanceFromPlayer(At(0.01, 0.01), Engine::Vector3{1.0f, 12.0f, 1.0f}), 12.0f);
}

TEST(MapHelperDistance, SceneDistanceOfABrokenPlaceOrWithoutTheMapIsInfinite)
{
    const float inf = std::numeric_limits<float>::infinity();
    // This check has to come before the map is registered below. Its two places are good ones, 5
    // scene metres apart in the test above, so the missing map alone explains the infinity.
    EXPECT_EQ(MapHelper::DistanceFromPlayer(At(0, 0), At(0.04, 0.03)), inf) << "no map manager";

    ScaleMap map;
    const auto mapSlot = Core::Singleton<IMapManager>::Temp(map);
    // NaN is tried in the player's place, in the other place and in a ready scene vector, because
    // each reaches the calculation by a different way.
    EXPECT_EQ(MapHelper::DistanceFromPlayer(At(kNaN, 0), At(0.04, 0.03)), inf);
    EXPECT_EQ(MapHelper::DistanceFromPlayer(At(0, 0), At(0.04, kNaN)), inf);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(MapHelper::DistanceFromPlayer(At(0, 0), Engine::Vector3{nan, 0.0f, 0.0f}), inf);
}

struct BandCase
{
    const char* Name;
    float Distance;
    std::optional<Band> Expected;
};

// Serves both the table of distances and the plain tests further down. Those plain tests run
// without a parameter, so they, and SetUp too, must not call GetParam.
class ThresholdBand : public testing::TestWithParam<BandCase>
{
protected:
    void SetUp() override
    {
        // Out of range order, with two thresholds of one range: the smallest range above the distance wins, and of
        // equal ranges the first.
        Templates templates;
        auto& settings = templates.Add<Protos::Gmt::MapEntityInteractionSettings>("spawn_settings")
                             .MutableMapEntityInteractionSettings();
        const std::pair<Band, int> bands[] = {{Band::MID_1, 150}, {Band::NEAR, 60}, {Band::MID_2, 150}};
        for (const auto& [band, range] : bands)
        {
            auto& threshold = settings.MapEntityThresholdSettings.emplace_back();
            threshold.MapEntityInteractionState = band;
            // The range itself is outside the band: with 60 here, 59.9 is still NEAR and 60.0
            // already belongs to the next range.
            threshold.ExclusiveMaximumRange = range;
        }
        templates.Into(Store);
    }

    State::Rules::GmtStore Store;
    // Declared after Store because its initializer uses it, and destroyed before it for the same
    // reason. The store is registered while still empty; SetUp fills it afterwards.
    Core::Singleton<State::IGmtManager>::Restore m_storeSlot = Core::Singleton<State::IGmtManager>::Temp(Store);
};

TEST_P(ThresholdBand, IsTheSmallestRangeAboveTheDistance)
{
    // For 149 the range of 60 is too small and both ranges of 150 qualify, so the first listed,
    // MID_1, is the answer. At 150 no range is above the distance, and the same goes for infinity
    // and NaN, which give no band.
    const auto found = MapHelper::GetClosestToPlayerThresholdSetting(GetParam().Distance, "spawn_settings");
    ASSERT_EQ(found.has_value(), GetParam().Expected.has_value());
    if (found)
        EXPECT_EQ(found->MapEntityInteractionState, *GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(Distances, ThresholdBand,
                         testing::Values(BandCase{"AtThePlayer", 0.0f, Band::NEAR},
                                         BandCase{"JustInside", 59.9f, Band::NEAR},
                                         BandCase{"OnTheEdgeGoesOut", 60.0f, Band::MID_1},
                                         BandCase{"FirstOfEqualRanges", 149.0f, Band::MID_1},
                                         BandCase{"PastEveryRange", 150.0f, std::nullopt},
                                         BandCase{"Infinite", std::numeric_limits<float>::infinity(), std::nullopt},
                                         BandCase{"NaN", std::numeric_limits<float>::quiet_NaN(), std::nullopt}),
                         [](const auto& info) { return std::string(info.param.Name); });

// Checks that the overload taking two fixes measures in scene metres and not on the globe, where
// half a degree is over 50 km and beyond every band. 50 is under 60 and gives NEAR; 100 lies
// between 60 and 150 and gives MID_1.
TEST_F(ThresholdBand, OfTwoFixesGoesThroughTheScene)
{
    ScaleMap map;
    const auto mapSlot = Core::Singleton<IMapManager>::Temp(map);

    // 50 and 100 scene metres.
    const auto near = MapHelper::GetClosestToPlayerThresholdSetting(At(0, 0), At(0.5, 0), "spawn_settings");
    const auto mid = MapHelper::GetClosestToPlayerThresholdSetting(At(0, 0), At(0, 1), "spawn_settings");

    ASSERT_TRUE(near.has_value());
    EXPECT_EQ(near->MapEntityInteractionState, Band::NEAR);
    ASSERT_TRUE(mid.has_value());
    EXPECT_EQ(mid->MapEntityInteractionState, Band::MID_1);
}

// Distance 0 would be NEAR under the existing settings, so the empty answer can only come from the
// unknown id.
TEST_F(ThresholdBand, OfMissingSettingsIsNone)
{
    EXPECT_FALSE(MapHelper::GetClosestToPlayerThresholdSetting(0.0f, "no_such_settings").has_value());
}

} // namespace
} // namespace Ruvadi::Map::Entities
