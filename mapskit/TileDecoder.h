#pragma once
// Turns one tile's bytes into the kit's features: layer names and "kind" tags through the kit's tables, geometry
// commands into tile units (x = px / extent, z = 1 - py / extent), rings oriented (outer rings counter-clockwise in
// (x, z), holes clockwise), rings and lines cut to the tile, polygons triangulated with their holes. The bytes are
// outside input: a malformed feature is dropped with one log line naming the tile, layer and feature; a tile whose
// message does not parse is refused whole. Owned by the maps system, which lends it its triangulator; one thread.

#include "core/Result.h"
#include "mapskit/IMapTileFeature.h"
#include "mapskit/IPolygonTriangulator.h"
#include "mapskit/LineSegment.h"
#include "mapskit/TileId.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace Corvane::Platform::Keelmark
{

struct TileDecodeLimits
{
    // Geometry points one tile may carry before clipping, summed over its features; a feature past the budget is
    // dropped, so a hostile tile cannot make the kit allocate without bound.
    std::size_t MaxVerticesPerTile = 1u << 20;
    // Coordinates may reach this many extents beyond each side of the tile (features are cut to the tile here, so
    // an encoder's buffer is allowed); a feature reaching further is dropped.
    std::int64_t CoordinateMarginExtents = 16;
};

struct DecodedTile
{
    std::vector<std::unique_ptr<IMapTileFeature>> Features;
    int DroppedFeatures = 0;     // malformed features left out (each logged)
    int UndergroundFeatures = 0; // features tagged "location" = "underground", left out on purpose
    int SkippedLayers = 0;       // layers of an unknown name or an extent of 0 (each logged)
};

// One polygon feature's geometry as the kit emits it.
struct PolygonMesh
{
    std::vector<Ruvadi::Engine::Vector3> Points;
    std::vector<int> Indices; // three per triangle, each below Points.size()
    std::vector<LineSegment> ExteriorEdges;
};

// The polygon step of the decoder on its own (the benchmark measures it): rings in tile units, as the feature's
// geometry gave them (a ring wound like the first starts a polygon, the other winding is a hole of the polygon
// before it), oriented, cut to the tile and triangulated. Empty when the polygons lie outside the tile; fails with
// the reason the decoder logs (a degenerate ring, a triangulation refused or out of range).
[[nodiscard]] Ruvadi::Core::Result<PolygonMesh> MeshPolygonRings(IPolygonTriangulator& triangulator,
                                                                 std::vector<std::vector<RingPoint>> rings);

class TileDecoder
{
public:
    explicit TileDecoder(IPolygonTriangulator& triangulator, TileDecodeLimits limits = {});

    // Fails when the bytes are not a tile message (truncated or garbage); the caller logs that once.
    [[nodiscard]] Ruvadi::Core::Result<DecodedTile> Decode(TileKey key, std::span<const std::uint8_t> bytes);

private:
    IPolygonTriangulator& m_triangulator;
    TileDecodeLimits m_limits;
};

} // namespace Corvane::Platform::Keelmark
