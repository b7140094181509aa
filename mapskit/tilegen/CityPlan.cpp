#include "mapskit/tilegen/CityPlan.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Ruvadi::MapsKit::TileGen
{
namespace
{

constexpr double kBlockM = 100.0;     // streets every 100 m on both axes, one through the fix
constexpr double kMajorRoadZ = 300.0; // the major road runs east-west 300 m north of the fix
constexpr double kHighwayX = 1200.0;  // the highway runs north-south 1,200 m east of it
constexpr double kPathZ = -200.0;     // the path follows the river's north bank
constexpr double kRiverZ = -250.0;    // the river's centre line
constexpr double kRiverHalfWidthM = 30.0;
constexpr int kBankPoints = 2490; // per bank: with the islands about 5,000 points in all
constexpr int kIslandPoints = 20;
// The islands lie more than 300 m east or west of the fix, each whole inside one level-16 tile (tile edges fall
// 101 m east and 280 m west of the fix and every 380.6 m beyond), so no island is cut by a tile's edge.
constexpr double kIslandX[] = {-1231.0, -470.0, 672.0, 1433.0};
constexpr double kIslandHalfLengthM = 60.0;
constexpr double kIslandHalfWidthM = 13.0;
constexpr double kIslandZ = -255.0; // clear of the tile edge 231 m south of the fix
// Buildings keep clear of the streets' width (about 13 m each side, 19 m with a major road's sidewalk).
constexpr double kBuildingInsetM = 20.0;

// Reproducible draws: splitmix64, and doubles from its top 53 bits (no library distribution, whose output may
// differ between standard libraries).
class Draws
{
public:
    explicit Draws(std::uint64_t seed) : m_state(seed) {}
    std::uint64_t Next()
    {
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    double Uniform(double lo, double hi)
    {
        return lo + (hi - lo) * static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0);
    }
    int Between(int lo, int hi) { return lo + static_cast<int>(Next() % static_cast<std::uint64_t>(hi - lo + 1)); }

private:
    std::uint64_t m_state;
};

// Each block draws from a stream of its own, so a block's buildings do not depend on the blocks drawn before it.
std::uint64_t BlockSeed(std::uint64_t seed, int i, int j)
{
    Draws mix(seed ^ (static_cast<std::uint64_t>(static_cast<std::uint32_t>(i)) << 32) ^ static_cast<std::uint32_t>(j));
    return mix.Next();
}

std::vector<MetrePoint> Rectangle(double x0, double z0, double x1, double z1)
{
    return {{x0, z0}, {x1, z0}, {x1, z1}, {x0, z1}}; // counter-clockwise seen from above
}

std::vector<MetrePoint> Reversed(std::vector<MetrePoint> ring)
{
    std::reverse(ring.begin(), ring.end());
    return ring;
}

class PlanBuilder
{
public:
    PlanFeature& Add(std::string layer, std::string kind, PlanShape shape, std::vector<std::vector<MetrePoint>> parts)
    {
        PlanFeature feature;
        feature.Id = ++m_lastId;
        feature.Layer = std::move(layer);
        feature.Kind = std::move(kind);
        feature.Shape = shape;
        feature.Parts = std::move(parts);
        m_plan.Features.push_back(std::move(feature));
        return m_plan.Features.back();
    }
    CityPlan Take() { return std::move(m_plan); }

private:
    CityPlan m_plan;
    std::uint64_t m_lastId = 0;
};

void AddRoads(PlanBuilder& plan, double extent, int blocks)
{
    for (int k = -blocks; k <= blocks; ++k)
    {
        const double x = k * kBlockM;
        if (x != kHighwayX)
            plan.Add("roads", "minor_road", PlanShape::Line, {{{x, -extent}, {x, extent}}});
    }
    for (int k = -blocks; k <= blocks; ++k)
    {
        const double z = k * kBlockM;
        if (z != kMajorRoadZ && z != kPathZ)
            plan.Add("roads", "minor_road", PlanShape::Line, {{{-extent, z}, {extent, z}}});
    }
    plan.Add("roads", "major_road", PlanShape::Line, {{{-extent, kMajorRoadZ}, {extent, kMajorRoadZ}}}).Name =
        "North Road";
    plan.Add("roads", "highway", PlanShape::Line, {{{kHighwayX, -extent}, {kHighwayX, extent}}}).Name = "East Highway";
    plan.Add("roads", "path", PlanShape::Line, {{{-extent, kPathZ}, {extent, kPathZ}}}).Name = "River Walk";
}

void AddLandUse(PlanBuilder& plan)
{
    // The park in the block north-east of the fix, then a wood, a meadow and a cemetery in the blocks east of it.
    const char* kinds[] = {"park", "wood", "meadow", "cemetery"};
    const char* names[] = {"Meridian Park", "", "", ""};
    for (int b = 0; b < 4; ++b)
    {
        const double x0 = b * kBlockM;
        plan.Add("landuse", kinds[b], PlanShape::Polygon, {Rectangle(x0 + 2.0, 2.0, x0 + kBlockM - 2.0, kBlockM - 2.0)})
            .Name = names[b];
    }
}

void AddRiver(PlanBuilder& plan, std::uint64_t seed, double extent)
{
    Draws draws(seed ^ 0x5217E5ull);
    std::vector<MetrePoint> outer;
    outer.reserve(2 * kBankPoints);
    // The banks wander up to 2 m about their lines; the south bank runs east, the north bank back west.
    double wander = 0.0;
    for (int i = 0; i < kBankPoints; ++i)
    {
        wander = std::clamp(wander + draws.Uniform(-0.4, 0.4), -2.0, 2.0);
        const double x = -extent + 2.0 * extent * i / (kBankPoints - 1);
        outer.push_back({x, kRiverZ - kRiverHalfWidthM + wander});
    }
    wander = 0.0;
    for (int i = kBankPoints - 1; i >= 0; --i)
    {
        wander = std::clamp(wander + draws.Uniform(-0.4, 0.4), -2.0, 2.0);
        const double x = -extent + 2.0 * extent * i / (kBankPoints - 1);
        outer.push_back({x, kRiverZ + kRiverHalfWidthM + wander});
    }
    std::vector<std::vector<MetrePoint>> rings{std::move(outer)};
    for (const double cx : kIslandX)
    {
        std::vector<MetrePoint> island;
        for (int i = 0; i < kIslandPoints; ++i)
        {
            const double angle = 2.0 * std::numbers::pi * i / kIslandPoints;
            island.push_back(
                {cx + kIslandHalfLengthM * std::cos(angle), kIslandZ + kIslandHalfWidthM * std::sin(angle)});
        }
        rings.push_back(Reversed(std::move(island)));
    }
    plan.Add("water", "river", PlanShape::Polygon, std::move(rings)).Name = "Ruvadi River";
}

// A footprint of n points (4 to 40) inside the cell centred on (cx, cz) with half sizes hx and hz.
std::vector<MetrePoint> Footprint(Draws& draws, int n, double cx, double cz, double hx, double hz)
{
    if (n == 4)
    {
        const double ax = hx * draws.Uniform(0.5, 0.9);
        const double az = hz * draws.Uniform(0.5, 0.9);
        return Rectangle(cx - ax, cz - az, cx + ax, cz + az);
    }
    // Star-shaped about the cell's centre, the angles increasing: a ring that never crosses itself.
    std::vector<MetrePoint> ring;
    const double radius = 0.9 * std::min(hx, hz);
    for (int k = 0; k < n; ++k)
    {
        const double angle = 2.0 * std::numbers::pi * (k + draws.Uniform(0.2, 0.8)) / n;
        const double r = radius * draws.Uniform(0.7, 1.0);
        ring.push_back({cx + r * std::cos(angle), cz + r * std::sin(angle)});
    }
    return ring;
}

void AddBlock(PlanBuilder& plan, std::uint64_t seed, int i, int j)
{
    const double x0 = i * kBlockM;
    const double z0 = j * kBlockM;
    Draws draws(BlockSeed(seed, i, j));
    if (i == -1 && j == 0)
    {
        // The block north-west of the fix: one building with a courtyard, its outer ring 10 m inside the block's
        // edges and the courtyard 25 m inside them.
        auto& house = plan.Add("buildings", "building", PlanShape::Polygon,
                               {Rectangle(x0 + 10.0, z0 + 10.0, x0 + 90.0, z0 + 90.0),
                                Reversed(Rectangle(x0 + 25.0, z0 + 25.0, x0 + 75.0, z0 + 75.0))});
        house.Name = "Courtyard House";
        house.HeightM = 18;
        return;
    }
    const double lo = kBuildingInsetM;
    const double hi = kBlockM - kBuildingInsetM;
    if (draws.Uniform(0.0, 1.0) < 0.2)
    {
        // A courtyard block: one building with one to three courtyards side by side.
        const int holes = draws.Between(1, 3);
        std::vector<std::vector<MetrePoint>> rings{Rectangle(x0 + 15.0, z0 + 15.0, x0 + 85.0, z0 + 85.0)};
        const double slot = 70.0 / holes;
        for (int h = 0; h < holes; ++h)
        {
            const double hx0 = x0 + 15.0 + h * slot + 7.0;
            rings.push_back(Reversed(Rectangle(hx0, z0 + 27.0, hx0 + slot - 14.0, z0 + 73.0)));
        }
        plan.Add("buildings", "building", PlanShape::Polygon, std::move(rings)).HeightM = draws.Between(12, 30);
        return;
    }
    // One to four footprints in the cells of a 2 x 2 split of the block's inner square (one fills it, two halve it).
    const int count = draws.Between(1, 4);
    const double size = hi - lo;
    struct Cell
    {
        double Cx, Cz, Hx, Hz;
    };
    std::vector<Cell> cells;
    if (count == 1)
        cells.push_back({x0 + 50.0, z0 + 50.0, size / 2, size / 2});
    else if (count == 2)
    {
        cells.push_back({x0 + lo + size / 4, z0 + 50.0, size / 4, size / 2});
        cells.push_back({x0 + hi - size / 4, z0 + 50.0, size / 4, size / 2});
    }
    else
    {
        for (int c = 0; c < count; ++c)
            cells.push_back({x0 + (c % 2 == 0 ? lo + size / 4 : hi - size / 4),
                             z0 + (c / 2 == 0 ? lo + size / 4 : hi - size / 4), size / 4, size / 4});
    }
    for (const Cell& cell : cells)
    {
        const int n = draws.Between(4, 40);
        plan.Add("buildings", "building", PlanShape::Polygon, {Footprint(draws, n, cell.Cx, cell.Cz, cell.Hx, cell.Hz)})
            .HeightM = draws.Between(6, 45);
    }
}

} // namespace

CityPlan MakeCityPlan(std::uint64_t seed, double halfExtentM)
{
    PlanBuilder plan;
    const int blocks = static_cast<int>(halfExtentM / kBlockM);
    const double extent = blocks * kBlockM;
    AddRiver(plan, seed, extent);
    AddLandUse(plan);
    AddRoads(plan, extent, blocks);
    for (int j = -blocks; j < blocks; ++j)
    {
        for (int i = -blocks; i < blocks; ++i)
        {
            const double z0 = j * kBlockM;
            const bool river = z0 < kRiverZ + kRiverHalfWidthM + 5.0 && z0 + kBlockM > kRiverZ - kRiverHalfWidthM - 5.0;
            const bool landUse = j == 0 && i >= 0 && i < 4;
            if (!river && !landUse)
                AddBlock(plan, seed, i, j);
        }
    }
    plan.Add("places", "locality", PlanShape::Point, {{{0.0, 0.0}}}).Name = "Ruvadi";
    return plan.Take();
}

} // namespace Ruvadi::MapsKit::TileGen
