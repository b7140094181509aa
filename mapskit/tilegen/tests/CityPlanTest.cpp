// The synthetic city keeps to its plan: the features the maps views and the tile builders are measured on.

#include "mapskit/tilegen/CityPlan.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

namespace Ruvadi::MapsKit::TileGen
{
namespace
{

// The same value as the default seed in TileSetSettings, so these tests look at the city that the
// default settings draw.
constexpr std::uint64_t kSeed = 0x5EEDC17Full;

// Shoelace formula with x east and z north: positive for a counter-clockwise ring seen from above,
// negative for a clockwise one. The tests use the sign to tell outer rings from holes.
double SignedArea(const std::vector<MetrePoint>& ring)
{
    double sum = 0.0;
    for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++)
        sum += ring[j].X * ring[i].Z - ring[i].X * ring[j].Z;
    return sum / 2;
}

// The pointers lead into the plan's own features, so the plan must outlive the result and stay
// unchanged meanwhile.
std::vector<const PlanFeature*> Find(const CityPlan& plan, const std::string& kind)
{
    std::vector<const PlanFeature*> found;
    for (const auto& f : plan.Features)
        if (f.Kind == kind)
            found.push_back(&f);
    return found;
}

// Tests the points of all rings, with the limits themselves allowed. For a rectangle this is
// enough, since edges between inside points stay inside.
bool Inside(const PlanFeature& f, double x0, double z0, double x1, double z1)
{
    for (const auto& ring : f.Parts)
        for (const MetrePoint& p : ring)
            if (p.X < x0 || p.X > x1 || p.Z < z0 || p.Z > z1)
                return false;
    return true;
}

// Every coordinate of the plan in order, with the shape of its parts.
std::vector<double> Coordinates(const CityPlan& plan)
{
    std::vector<double> all;
    for (const auto& f : plan.Features)
    {
        // The counts keep plans apart that hold the same numbers but split them differently into
        // parts. Ids, names, kinds and heights are not compared.
        all.push_back(static_cast<double>(f.Parts.size()));
        for (const auto& part : f.Parts)
        {
            all.push_back(static_cast<double>(part.size()));
            for (const MetrePoint& p : part)
            {
                all.push_back(p.X);
                all.push_back(p.Z);
            }
        }
    }
    return all;
}

TEST(CityPlan, IsTheSameForTheSameSeedAndDiffersForAnother)
{
    const auto a = Coordinates(MakeCityPlan(kSeed, 2500));
    EXPECT_EQ(a, Coordinates(MakeCityPlan(kSeed, 2500)));
    EXPECT_NE(a, Coordinates(MakeCityPlan(kSeed + 1, 2500)));
}

TEST(CityPlan, HasTheCourtyardBuildingNorthWestOfTheFixAndTheLandUseEastOfIt)
{
    const CityPlan plan = MakeCityPlan(kSeed, 2500);
    const PlanFeature* house = nullptr;
    for (const auto& f : plan.Features)
        if (f.Name == "Courtyard House")
            house = &f;
    // Asserted rather than expected, because the lines below dereference the pointer and index
    // both rings.
    ASSERT_NE(house, nullptr);
    ASSERT_EQ(house->Parts.size(), 2u);
    EXPECT_TRUE(Inside(*house, -90, 10, -10, 90));
    // A block is 100 m wide. With 10 m left free on each side the outer ring measures 80 m, and 25
    // m on each side leaves a 50 m courtyard.
    EXPECT_NEAR(SignedArea(house->Parts[0]), 80.0 * 80.0, 1e-9) << "outer ring counter-clockwise from above";
    EXPECT_NEAR(SignedArea(house->Parts[1]), -50.0 * 50.0, 1e-9) << "courtyard clockwise, 25 m inside the block";

    const char* kinds[] = {"park", "wood", "meadow", "cemetery"};
    // The four areas lie in consecutive blocks eastwards from the fix, so the order of the names
    // matters: "meadow" at b = 2 must keep between x = 200 and 300.
    for (int b = 0; b < 4; ++b)
    {
        const auto found = Find(plan, kinds[b]);
        ASSERT_EQ(found.size(), 1u) << kinds[b];
        EXPECT_EQ(found[0]->Layer, "landuse");
        EXPECT_TRUE(Inside(*found[0], 100.0 * b, 0, 100.0 * (b + 1), 100)) << kinds[b];
    }
}

TEST(CityPlan, HasARiverOfAboutFiveThousandPointsWithIslandsFarFromTheFix)
{
    const CityPlan plan = MakeCityPlan(kSeed, 2500);
    const auto rivers = Find(plan, "river");
    ASSERT_EQ(rivers.size(), 1u);
    const PlanFeature& river = *rivers[0];
    EXPECT_EQ(river.Layer, "water");
    // Counts the outer ring and the islands together, so adding islands uses up part of the 5100
    // points allowed.
    std::size_t points = 0;
    for (const auto& ring : river.Parts)
        points += ring.size();
    EXPECT_GE(points, 4900u);
    EXPECT_LE(points, 5100u);
    ASSERT_GE(river.Parts.size(), 2u) << "islands as holes";
    EXPECT_GT(SignedArea(river.Parts[0]), 0.0);
    for (std::size_t r = 0; r < river.Parts.size(); ++r)
    {
        for (const MetrePoint& p : river.Parts[r])
        {
            // Half the width is 30 m, and the tolerance of 32 m leaves 2 m to spare, so z must
            // stay between -282 and -218.
            EXPECT_NEAR(p.Z, -250.0, 32.0) << "60 m wide about its centre line, ring " << r;
            if (r > 0)
            {
                EXPECT_GT(std::abs(p.X), 300.0) << "island " << r;
            }
        }
        if (r > 0)
        {
            EXPECT_LT(SignedArea(river.Parts[r]), 0.0) << "island " << r << " clockwise";
        }
    }
}

TEST(CityPlan, BuildsFootprintsOfFourToFortyPointsAndCourtyardBlocksOfOneToThreeHoles)
{
    const CityPlan plan = MakeCityPlan(kSeed, 2500);
    int footprints = 0;
    int courtyards = 0;
    for (const auto* building : Find(plan, "building"))
    {
        EXPECT_EQ(building->Layer, "buildings");
        EXPECT_GT(building->HeightM, 0);
        // Fails if an outer ring is clockwise, and also if it has no area.
        EXPECT_GT(SignedArea(building->Parts[0]), 0.0);
        // A single part is a plain footprint. Further parts are holes, so the limit of four parts
        // below means at most three courtyards.
        if (building->Parts.size() == 1)
        {
            ++footprints;
            EXPECT_GE(building->Parts[0].size(), 4u);
            EXPECT_LE(building->Parts[0].size(), 40u);
        }
        else
        {
            ++courtyards;
            EXPECT_LE(building->Parts.size(), 4u);
        }
        // No building reaches into the river's band or onto the streets through the fix.
        for (const MetrePoint& p : building->Parts[0])
        {
            EXPECT_FALSE(p.Z > -300.0 && p.Z < -200.0);
            // The remainder is the signed distance to the nearest multiple of 100 m, so this
            // covers each street line of that spacing and works for negative coordinates too. A
            // point at x = 194 gives -6 and passes, while 196 gives -4 and fails.
            EXPECT_GT(std::abs(std::remainder(p.X, 100.0)), 5.0);
            EXPECT_GT(std::abs(std::remainder(p.Z, 100.0)), 5.0);
        }
    }
    EXPECT_GT(footprints, 0);
    // More than one, so that the named Courtyard House cannot satisfy this alone.
    EXPECT_GT(courtyards, 1);
}

TEST(CityPlan, CrossesMinorStreetsAtTheFixAndHasOneMajorRoadHighwayAndPath)
{
    const CityPlan plan = MakeCityPlan(kSeed, 2500);
    int throughFix = 0;
    for (const auto* street : Find(plan, "minor_road"))
    {
        ASSERT_EQ(street->Parts.size(), 1u);
        const auto& line = street->Parts[0];
        // A street passes through the fix when both its ends have x = 0 or both have z = 0. The
        // comparison is exact, so the plan must place these ends at precisely zero.
        if ((line.front().X == 0.0 && line.back().X == 0.0) || (line.front().Z == 0.0 && line.back().Z == 0.0))
            ++throughFix;
    }
    EXPECT_EQ(throughFix, 2);
    const auto major = Find(plan, "major_road");
    // Stops the test before the lines below index into an empty result.
    ASSERT_EQ(major.size(), 1u);
    EXPECT_EQ(major[0]->Parts[0].front().Z, 300.0);
    EXPECT_EQ(major[0]->Parts[0].back().Z, 300.0);
    EXPECT_EQ(Find(plan, "highway").size(), 1u);
    EXPECT_EQ(Find(plan, "path").size(), 1u);
}

} // namespace
} // namespace Ruvadi::MapsKit::TileGen
