/*
 * Checks the map projection against fixed values, against its own inverse, and for distances that
 * wrap around the date line. The map is a square of 4096 units with longitude 0 and the equator at
 * 2048; x grows to the east and y to the south.
 */
#include "core/geometry/WebMercator.h"

#include <gtest/gtest.h>

#include <string>

namespace Ruvadi::Core::Geometry
{
namespace
{

// One row for any projection function that takes and returns a double, so that all of them share a
// single test body. Name becomes part of the test name and must be unique and alphanumeric, as
// GoogleTest requires.
struct ProjectionCase
{
    const char* Name;
    double (*Function)(double);
    double Input;
    double Expected;
    double Tolerance;
};

class WebMercatorKnownPoints : public testing::TestWithParam<ProjectionCase>
{
};

TEST_P(WebMercatorKnownPoints, ProjectsToTheKnownMapUnits)
{
    const auto& param = GetParam();
    EXPECT_NEAR(param.Function(param.Input), param.Expected, param.Tolerance);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WebMercatorKnownPoints,
    testing::Values(ProjectionCase{"WestEdge", &WebMercator::Lon2WebX, -180.0, 0.0, 1e-9},
                    ProjectionCase{"Greenwich", &WebMercator::Lon2WebX, 0.0, 2048.0, 1e-9},
                    ProjectionCase{"EastEdge", &WebMercator::Lon2WebX, 180.0, 4096.0, 1e-9},
                    ProjectionCase{"Equator", &WebMercator::Lat2WebY, 0.0, 2048.0, 1e-9},
                    ProjectionCase{"North85", &WebMercator::Lat2WebY, 85.0, 6.7089, 1e-4},
                    ProjectionCase{"South85", &WebMercator::Lat2WebY, -85.0, 4089.2911, 1e-4},
                    ProjectionCase{"TopEdge", &WebMercator::WebY2Lat, 0.0, 85.0511287798, 1e-9},
                    ProjectionCase{"BottomEdge", &WebMercator::WebY2Lat, 4096.0, -85.0511287798, 1e-9},
                    ProjectionCase{"XToLon", &WebMercator::WebX2Lon, 1024.0, -90.0, 1e-9},
                    ProjectionCase{"MetresAtEquator", &WebMercator::GetMetersPerWebXY, 0.0, 9783.93962050256, 1e-9},
                    ProjectionCase{"MetresAt60", &WebMercator::GetMetersPerWebXY, 60.0, 4891.97, 0.01}),
    [](const auto& info) { return std::string(info.param.Name); });

// A round trip alone would also pass if both directions shared the same wrong scale, so the Berlin
// values pin the absolute position too.
TEST(WebMercator, InvertsItsOwnProjection)
{
    EXPECT_NEAR(WebMercator::WebY2Lat(WebMercator::Lat2WebY(45.0)), 45.0, 1e-12);
    EXPECT_NEAR(WebMercator::WebX2Lon(WebMercator::Lon2WebX(13.4)), 13.4, 1e-12);
    // Berlin, a known real-world point: 52.52 N, 13.405 E.
    EXPECT_NEAR(WebMercator::Lon2WebX(13.405), 2200.519, 1e-3);
    // EPSG:3857 puts it at y = 6894699.8 m: 2048 - 6894699.8 / 9783.9396 map units.
    EXPECT_NEAR(WebMercator::Lat2WebY(52.52), 1343.3043, 1e-3);
}

// The result is the first x minus the second, taken the short way round: 10 - 4090 = -4080, and
// adding 4096 gives 16. Exactly half the map stays +2048, while 0 - 2049 is past half and wraps to
// 2047.
TEST(WebMercator, MeasuresEastWestDistanceAcrossTheDateLine)
{
    EXPECT_DOUBLE_EQ(WebMercator::DeltaX(10, 4090), 16);
    EXPECT_DOUBLE_EQ(WebMercator::DeltaX(4090, 10), -16);
    EXPECT_DOUBLE_EQ(WebMercator::DeltaX(2048, 0), 2048);
    EXPECT_DOUBLE_EQ(WebMercator::DeltaX(0, 2049), 2047);
}

} // namespace
} // namespace Ruvadi::Core::Geometry
