#pragma once
// Triangulates one polygon of a tile (an outer ring and its holes) into a triangle list. The kit holds one per
// maps system and calls it on the thread that decodes tiles; an instance is not shared between threads.
//
//     auto triangulator = CreateGluPolygonTriangulator();
//     const RingPoint points[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};   // outer ring, then each hole's points
//     const std::uint32_t rings[] = {4};                            // points per ring, outer ring first
//     auto result = triangulator->Triangulate(points, rings);
//     if (!result)
//         s_log.Warning("feature {0} of tile {1} dropped: {2}", featureId, tileId, result.Error().Message);
//     else
//         Use(result->Points, result->Indices);
//
// The triangulator itself logs nothing: the caller knows the tile and the feature and writes the one line.

#include "core/Result.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace Corvane::Platform::Keelmark
{

// A point in tile units: X east and Z north, both 0..1 across a tile (y up is implied, the polygon lies flat).
// Doubles, so that points added where edges cross keep their place exactly enough for area checks.
struct RingPoint
{
    double X = 0.0;
    double Z = 0.0;

    friend constexpr bool operator==(RingPoint a, RingPoint b) = default;
};

struct PolygonTriangles
{
    // The input points in their order, then one point per vertex added where edges cross.
    std::vector<RingPoint> Points;
    // Three indices per triangle, each below Points.size(); every triangle winds clockwise seen from above (+y),
    // the engine's front face. Regions inside an odd number of rings are filled, so holes stay open whatever the
    // rings' own orientation.
    std::vector<std::uint32_t> Indices;
};

class IPolygonTriangulator
{
public:
    virtual ~IPolygonTriangulator() = default;

    // points: every ring's points one after another, the outer ring first, then the holes; a ring is closed
    // implicitly (its last point is not a repeat of its first). ringSizes: the number of points of each ring, in
    // order, summing to points.size(). Fails (InvalidInput) on no ring, a ring of under 3 points, sizes that do not
    // match the points, a coordinate that is not finite or not within +-kMaxCoordinate, more points than the
    // limit (input and added at crossings), or when the tessellation itself reports an error; Internal when the
    // tessellator breaks its own contract (fans or strips). A polygon of zero area succeeds with no triangle.
    [[nodiscard]] virtual Ruvadi::Core::Result<PolygonTriangles>
    Triangulate(std::span<const RingPoint> points, std::span<const std::uint32_t> ringSizes) = 0;
};

// Coordinates beyond this are no tile's (a tile is 0..1; clipped input stays inside it).
inline constexpr double kMaxCoordinate = 1.0e6;
// The default limit on the input and added points of one polygon together: far above any tile's polygon, and
// indices stay well inside 32 bits.
inline constexpr std::uint32_t kMaxPoints = 1u << 24;

// The GLU tessellator: one tessellator object for the instance's life; odd winding rule, normal fixed to +y.
// maxPoints caps input and added points of one polygon (a polygon past it fails). None only when GLU cannot
// allocate its tessellator.
[[nodiscard]] std::unique_ptr<IPolygonTriangulator> CreateGluPolygonTriangulator(std::uint32_t maxPoints = kMaxPoints);

} // namespace Corvane::Platform::Keelmark
