#pragma once
// The synthetic city of the checked-in tile set, in metres east (x) and north (z) of the maps kit stand-in's fix:
// a street grid with a major road, a highway and a path, blocks of buildings and courtyards, land use and a river
// with islands. docs/MapsKit.md gives the plan. The same seed gives the same city on every run.

#include <cstdint>
#include <string>
#include <vector>

namespace Ruvadi::MapsKit::TileGen
{

struct MetrePoint
{
    double X = 0.0; // metres east of the fix
    double Z = 0.0; // metres north of the fix
};

enum class PlanShape
{
    Point,
    Line,
    Polygon,
};

struct PlanFeature
{
    std::uint64_t Id = 0;     // one id for the feature in every tile it reaches
    std::string Layer;        // the layout's layer name ("roads", "water", ...)
    std::string Kind;         // the "kind" tag
    std::string Name;         // the "name" tag; none when empty
    std::int64_t HeightM = 0; // the "height" tag in metres; none when 0
    PlanShape Shape = PlanShape::Polygon;
    // A point: one part of one point. A line: one part. A polygon: the outer ring counter-clockwise seen from above,
    // then its holes clockwise; rings are not closed by a repeated point.
    std::vector<std::vector<MetrePoint>> Parts;
};

struct CityPlan
{
    std::vector<PlanFeature> Features;
};

// The streets reach halfExtentM east, west, north and south of the fix; the blocks fill the grid between them.
[[nodiscard]] CityPlan MakeCityPlan(std::uint64_t seed, double halfExtentM);

} // namespace Ruvadi::MapsKit::TileGen
