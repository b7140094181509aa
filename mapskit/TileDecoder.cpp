/*
 * Turns the bytes of a vector tile into line, area and building features in tile units. Each
 * feature passes through the same steps: its tags are read, its geometry commands are run into
 * parts, and the parts are cut to the unit square; polygon rings are also grouped, oriented and
 * triangulated. The helpers report failure as a text, where an empty one means success, and Decode
 * turns that text into a dropped feature and a log line. One vertex budget is shared by all
 * features of a tile, so the order of the features decides which of them still fit.
 */
#include "mapskit/TileDecoder.h"

#include "mapskit/AreaFeature.h"
#include "mapskit/BuildingFeature.h"
#include "mapskit/KitLog.h"
#include "mapskit/LinearFeature.h"
#include "mapskit/TileClipping.h"
#include "mapskit/VectorTileReader.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace Corvane::Platform::Keelmark
{

namespace
{

using Ruvadi::Engine::Vector3;

// A command holds its number in the low three bits and its repeat count above them: 9 is one
// move-to (1 << 3 | 1), 26 is three line-tos (3 << 3 | 2) and 15 is one close-path.
constexpr std::uint32_t kMoveTo = 1;
constexpr std::uint32_t kLineTo = 2;
constexpr std::uint32_t kClosePath = 7;

// A feature's geometry as parts (lines or rings) of points in tile units, or why it is not of the layout.
struct Parts
{
    std::vector<std::vector<RingPoint>> Points;
    // Empty on success; when it is set, Points has been cleared.
    std::string Why;
};

// What the tags of one feature say. When Why is set the other fields may be half filled and must
// not be used; otherwise a tag that was not there leaves its field at the default.
struct FeatureTags
{
    FeatureHeader Header;
    float Height = 0.0f;
    bool Underground = false;
    std::string Why;
};

// Undoes the encoding that keeps small negative numbers small: 0, 1, 2, 3 become 0, -1, 1, -2.
// Widening to 64 bits before the negation covers the whole 32-bit range without overflow.
[[nodiscard]] std::int64_t ZigZag(std::uint32_t value)
{
    return static_cast<std::int64_t>(value >> 1) ^ -static_cast<std::int64_t>(value & 1);
}

// Gives none for texts and for every other type not listed, so a caller can tell a missing number
// from 0.
[[nodiscard]] std::optional<double> NumberOf(const VectorTileValue& value)
{
    switch (value.Which)
    {
    case VectorTileValue::Type::Float:
    case VectorTileValue::Type::Double:
    case VectorTileValue::Type::Int:
    case VectorTileValue::Type::UInt:
    case VectorTileValue::Type::SInt:
        return value.Number;
    default:
        return std::nullopt;
    }
}

// Tags are pairs of indexes, first into the layer's keys and then into its values. Unknown keys
// are passed over, and when a key comes twice the later usable value wins.
FeatureTags ReadTags(const VectorTileLayer& layer, const VectorTileFeature& feature, LayerKind layerKind)
{
    FeatureTags tags;
    tags.Header.Layer = layerKind;
    if (feature.Tags.size() % 2 != 0)
    {
        tags.Why = "odd tag count " + std::to_string(feature.Tags.size());
        return tags;
    }
    for (std::size_t i = 0; i < feature.Tags.size(); i += 2)
    {
        const std::uint32_t keyIndex = feature.Tags[i];
        const std::uint32_t valueIndex = feature.Tags[i + 1];
        // The indexes come from the tile's bytes, so both are checked before either is used; one
        // bad pair costs the whole feature, even if its key would not have mattered.
        if (keyIndex >= layer.Keys.size() || valueIndex >= layer.Values.size())
        {
            tags.Why = "tag index out of range (key " + std::to_string(keyIndex) + " of " +
                       std::to_string(layer.Keys.size()) + ", value " + std::to_string(valueIndex) + " of " +
                       std::to_string(layer.Values.size()) + ")";
            return tags;
        }
        const std::string& key = layer.Keys[keyIndex];
        const VectorTileValue& value = layer.Values[valueIndex];
        const bool isText = value.Which == VectorTileValue::Type::String;
        if (key == "kind")
        {
            // The kind is the one strict tag: a value that is not a text or not a known name drops
            // the feature, while a name, height or location of the wrong type is just ignored.
            const auto kind = isText ? FeatureKindFromName(value.String) : std::nullopt;
            if (!kind)
            {
                tags.Why = isText ? "unknown kind \"" + value.String + "\"" : std::string("kind is not a text");
                return tags;
            }
            tags.Header.Kind = *kind;
        }
        else if (key == "name" && isText)
        {
            tags.Header.Label = value.String;
        }
        else if (key == "height")
        {
            // A text or a non-finite number leaves the height as it was, 0 at first.
            if (const auto number = NumberOf(value); number && std::isfinite(*number))
                tags.Height = static_cast<float>(*number);
        }
        else if (key == "location" && isText)
        {
            tags.Underground = value.String == "underground";
        }
    }
    return tags;
}

// Runs the geometry commands of a line or polygon. Lines: (move-to 1, line-to n >= 1) repeated; polygons: (move-to
// 1, line-to n >= 1, close-path 1) repeated. Every point must stay within the margin around the tile.
Parts ReadGeometry(const VectorTileFeature& feature, bool polygon, std::uint32_t extent, std::int64_t margin,
                   std::size_t& budget)
{
    Parts parts;
    const std::vector<std::uint32_t>& g = feature.Geometry;
    // The margin counts whole extents on each side: with an extent of 4096 and a margin of 1,
    // coordinates from -4096 to 8192 are accepted.
    const std::int64_t low = -margin * static_cast<std::int64_t>(extent);
    const std::int64_t high = (margin + 1) * static_cast<std::int64_t>(extent);
    const double scale = 1.0 / static_cast<double>(extent);
    // The cursor runs through the whole feature: each parameter is a step from the last point,
    // also across a move-to, so it must not be reset between parts.
    std::int64_t x = 0;
    std::int64_t y = 0;
    std::size_t i = 0;
    // Moves parts out, so a caller must return the result at once.
    const auto fail = [&](std::string why)
    {
        parts.Points.clear();
        parts.Why = std::move(why);
        return std::move(parts);
    };
    // Reads count points of parameters into the current part.
    const auto readPoints = [&](std::uint32_t count, std::vector<RingPoint>& out) -> std::string
    {
        // Multiplied in 64 bits so that a huge count cannot wrap round and pass. Since i never
        // exceeds the size, the subtraction cannot wrap either.
        if (static_cast<std::uint64_t>(count) * 2 > g.size() - i)
            return "command count " + std::to_string(count) + " overruns the geometry";
        // Compared before any point is stored, so a count cannot make the part grow past what the
        // tile has left. The budget belongs to the caller, and what a feature spends is not given
        // back if it is dropped later.
        if (count > budget)
            return "the tile's vertex budget is spent";
        budget -= count;
        for (std::uint32_t k = 0; k < count; ++k)
        {
            x += ZigZag(g[i++]);
            y += ZigZag(g[i++]);
            // Testing after every step keeps the cursor within the margin, so the sums cannot
            // build up to an overflow.
            if (x < low || x > high || y < low || y > high)
                return "coordinate (" + std::to_string(x) + ", " + std::to_string(y) + ") far outside the extent";
            // Rows count downwards in the tile while z grows north, hence the flip: with an extent
            // of 4096 the pixel (1024, 1024) becomes (0.25, 0.75).
            out.push_back({static_cast<double>(x) * scale, 1.0 - static_cast<double>(y) * scale});
        }
        return {};
    };
    if (g.empty())
        return fail("no geometry");
    while (i < g.size())
    {
        const std::uint32_t move = g[i++];
        if ((move & 7) != kMoveTo || (move >> 3) != 1)
            return fail("a part must start with one move-to, not command " + std::to_string(move & 7) + " x" +
                        std::to_string(move >> 3));
        std::vector<RingPoint>& part = parts.Points.emplace_back();
        if (std::string why = readPoints(1, part); !why.empty())
            return fail(why);
        if (i >= g.size())
            return fail("a move-to without a line-to");
        const std::uint32_t line = g[i++];
        if ((line & 7) != kLineTo || (line >> 3) == 0)
            return fail("a move-to must be followed by a line-to of at least one point, not command " +
                        std::to_string(line & 7) + " x" + std::to_string(line >> 3));
        if (std::string why = readPoints(line >> 3, part); !why.empty())
            return fail(why);
        if (polygon)
        {
            // The command must be exactly one close-path. It carries no parameters and adds no
            // point, so the ring stays open and the cursor stays at its last point.
            if (i >= g.size() || g[i] != ((1u << 3) | kClosePath))
                return fail("a ring must end with one close-path");
            ++i;
        }
        else if (i < g.size() && (g[i] & 7) == kClosePath)
        {
            // The next round would refuse this command too, as it is no move-to; here the reason
            // is clearer.
            return fail("a close-path in a line");
        }
    }
    return parts;
}

// The ring without repeated neighbours and without a closing copy of its first point.
std::vector<RingPoint> WithoutRepeats(const std::vector<RingPoint>& ring)
{
    std::vector<RingPoint> out;
    out.reserve(ring.size());
    for (const RingPoint p : ring)
    {
        if (out.empty() || !(out.back() == p))
            out.push_back(p);
    }
    // The size test leaves one point of a ring whose points are all the same; the caller then
    // refuses it as too short.
    while (out.size() > 1 && out.front() == out.back())
        out.pop_back();
    return out;
}

// The tile lies flat in x and z, so y is 0 here.
[[nodiscard]] Vector3 ToVector(RingPoint p)
{
    return {static_cast<float>(p.X), 0.0f, static_cast<float>(p.Z)};
}

// True when every point lies on the line through the first two (within rounding of pixel coordinates).
[[nodiscard]] bool Collinear(const std::vector<RingPoint>& ring)
{
    // Needs at least two points, and the first two must differ, or every product below would be 0
    // and any ring would pass as a line. Both callers test the size first and pass rings without
    // repeated neighbours.
    const RingPoint a = ring[0];
    const RingPoint b = ring[1];
    for (std::size_t i = 2; i < ring.size(); ++i)
    {
        const RingPoint c = ring[i];
        // This is twice the area of the triangle a, b, c. For whole pixels at an extent of 4096
        // the smallest value other than 0 is 1 / 4096², about 6e-8, far above the tolerance.
        if (std::abs((b.X - a.X) * (c.Z - a.Z) - (c.X - a.X) * (b.Z - a.Z)) > 1e-15)
            return false;
    }
    return true;
}

// A polygon's rings after orientation and the cut: the outer ring first.
using Polygon = std::vector<std::vector<RingPoint>>;

// Groups the rings into polygons (a ring wound like the first starts a polygon, one wound the other way is a hole of
// the polygon before it), orients them and cuts them to the tile. Polygons outside the tile vanish.
std::string AssemblePolygons(std::vector<std::vector<RingPoint>>& rings, std::vector<Polygon>& polygons)
{
    double firstSign = 0.0;
    std::vector<Polygon> grouped;
    for (auto& raw : rings)
    {
        std::vector<RingPoint> ring = WithoutRepeats(raw);
        if (ring.size() < 3)
            return "a ring of under 3 distinct points";
        if (Collinear(ring))
            return "a ring of zero area";
        // A ring crossing itself can have no net area (a bow tie); the odd rule still fills its lobes, and it
        // keeps the orientation it came with.
        const double area = RingArea(ring);
        // Set by the first ring and kept for the feature; a first ring without net area counts as
        // positive.
        if (firstSign == 0.0)
            firstSign = area < 0.0 ? -1.0 : 1.0;
        // The area is that of the ring as it came, before any reversal. With areas -0.5 and then
        // +0.1, the first ring is outer and is reversed to +0.5; the second has the other sign, so
        // it is a hole and is reversed to -0.1. A later ring of area 0 always joins the polygon
        // before it.
        const bool outer = grouped.empty() || (area != 0.0 && (area > 0.0) == (firstSign > 0.0));
        // Outer rings run counter-clockwise in (x, z), holes clockwise, whatever the encoder wrote.
        if (area != 0.0 && (area > 0.0) != outer)
            std::reverse(ring.begin(), ring.end());
        if (outer)
            grouped.emplace_back();
        grouped.back().push_back(std::move(ring));
    }
    for (const Polygon& polygon : grouped)
    {
        Polygon cut;
        for (const auto& ring : polygon)
        {
            std::vector<RingPoint> clipped = ClipRingToUnitSquare(ring);
            // The size is tested first because Collinear reads the first two points.
            const bool empty = clipped.size() < 3 || Collinear(clipped);
            if (cut.empty() && empty)
                break; // the outer ring lies outside the tile: so do its holes
            // A hole that the cut leaves empty is left out and the polygon goes on without it.
            if (!empty)
                cut.push_back(std::move(clipped));
        }
        if (!cut.empty())
            polygons.push_back(std::move(cut));
    }
    return {};
}

using Mesh = PolygonMesh;

// Appends every polygon to the one mesh. On failure the mesh is left part filled, so the caller
// must discard it.
std::string Triangulate(IPolygonTriangulator& triangulator, const std::vector<Polygon>& polygons, Mesh& mesh)
{
    std::vector<RingPoint> points;
    std::vector<std::uint32_t> sizes;
    for (const Polygon& polygon : polygons)
    {
        points.clear();
        sizes.clear();
        for (const auto& ring : polygon)
        {
            points.insert(points.end(), ring.begin(), ring.end());
            // The points go over as one flat list, outer ring first; the sizes tell where each
            // ring ends.
            sizes.push_back(static_cast<std::uint32_t>(ring.size()));
            for (std::size_t k = 0; k < ring.size(); ++k)
            {
                const RingPoint a = ring[k];
                const RingPoint b = ring[(k + 1) % ring.size()];
                // Edges along the tile's border are left out, so no wall stands on the seam
                // between tiles. The test sees only coordinates, so a ring's own edge lying
                // exactly on the border is left out too.
                if (!OnSameBorder(a, b))
                    mesh.ExteriorEdges.push_back({ToVector(a), ToVector(b)});
            }
        }
        auto result = triangulator.Triangulate(points, sizes);
        if (!result)
            return "triangulation failed: " + result.Error().Message;
        const PolygonTriangles& triangles = *result;
        // The builders add these indices to their vertex count unchecked, so none may point past the points.
        if (triangles.Indices.size() % 3 != 0)
            return "triangulation gave " + std::to_string(triangles.Indices.size()) + " indices, not triangles";
        // This bound and the index check below keep offset plus index within an int.
        if (mesh.Points.size() + triangles.Points.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
            return "too many points";
        for (const std::uint32_t index : triangles.Indices)
        {
            if (index >= triangles.Points.size())
                return "triangulation gave index " + std::to_string(index) + " past its " +
                       std::to_string(triangles.Points.size()) + " points";
        }
        // Taken before this polygon's points are appended, as its indices start at 0: with 4
        // points already in the mesh, index 2 becomes 6.
        const int offset = static_cast<int>(mesh.Points.size());
        for (const RingPoint p : triangles.Points)
            mesh.Points.push_back(ToVector(p));
        for (const std::uint32_t index : triangles.Indices)
            mesh.Indices.push_back(offset + static_cast<int>(index));
    }
    return {};
}

} // namespace

// One bad ring fails the whole set. Rings that all lie outside the tile are no failure: they give
// an empty mesh, which the caller must test for.
Ruvadi::Core::Result<PolygonMesh> MeshPolygonRings(IPolygonTriangulator& triangulator,
                                                   std::vector<std::vector<RingPoint>> rings)
{
    std::vector<Polygon> polygons;
    if (std::string why = AssemblePolygons(rings, polygons); !why.empty())
        return Ruvadi::Core::Result<PolygonMesh>::Fail(Ruvadi::Core::ErrorCode::InvalidInput, why);
    PolygonMesh mesh;
    if (std::string why = Triangulate(triangulator, polygons, mesh); !why.empty())
        return Ruvadi::Core::Result<PolygonMesh>::Fail(Ruvadi::Core::ErrorCode::InvalidInput, why);
    return mesh;
}

TileDecoder::TileDecoder(IPolygonTriangulator& triangulator, TileDecodeLimits limits)
    : m_triangulator(triangulator), m_limits(limits)
{
}

// Fails only when the bytes cannot be read as a vector tile. A bad layer or feature is counted,
// logged and passed over, and the rest of the tile is kept in the order of the bytes.
Ruvadi::Core::Result<DecodedTile> TileDecoder::Decode(TileKey key, std::span<const std::uint8_t> bytes)
{
    auto read = ReadVectorTile(bytes);
    if (!read)
        return read.Error();
    const std::string tileName = TileName(key);
    DecodedTile decoded;
    std::size_t budget = m_limits.MaxVerticesPerTile;
    for (const VectorTileLayer& layer : read->Layers)
    {
        const auto layerKind = LayerKindFromName(layer.Name);
        // An extent of 0 must stop here, since ReadGeometry divides by it.
        if (!layerKind || layer.Extent == 0)
        {
            ++decoded.SkippedLayers;
            KitLog().Warning("tile {0}: layer \"{1}\" skipped: {2}", tileName, layer.Name,
                             layerKind ? "an extent of 0" : "not a layer of the kit");
            continue;
        }
        for (std::size_t index = 0; index < layer.Features.size(); ++index)
        {
            const VectorTileFeature& feature = layer.Features[index];
            // Only counts and logs; each use must be followed by a continue.
            const auto drop = [&](std::string_view why)
            {
                ++decoded.DroppedFeatures;
                KitLog().Warning("tile {0}: feature {1} (id {2}) of layer {3} dropped: {4}", tileName, index,
                                 feature.Id, layer.Name, why);
            };
            if (feature.Type == static_cast<std::uint32_t>(GeomType::POINT))
                continue; // the builders draw no points
            if (feature.Type != static_cast<std::uint32_t>(GeomType::LINESTRING) &&
                feature.Type != static_cast<std::uint32_t>(GeomType::POLYGON))
            {
                drop("geometry type " + std::to_string(feature.Type));
                continue;
            }
            // Tested before the tags and geometry are used, since their 32-bit entries cannot hold
            // such a value.
            if (feature.Oversized)
            {
                drop("a tag or geometry value beyond 32 bits");
                continue;
            }
            FeatureTags tags = ReadTags(layer, feature, *layerKind);
            if (!tags.Why.empty())
            {
                drop(tags.Why);
                continue;
            }
            // Tested before the geometry is read, so these features use up none of the vertex
            // budget.
            if (tags.Underground)
            {
                // Nothing downstream reads IsUnderground, so a tunnel or cellar emitted would be drawn on top.
                ++decoded.UndergroundFeatures;
                continue;
            }
            const bool polygon = feature.Type == static_cast<std::uint32_t>(GeomType::POLYGON);
            Parts parts = ReadGeometry(feature, polygon, layer.Extent, m_limits.CoordinateMarginExtents, budget);
            if (!parts.Why.empty())
            {
                drop(parts.Why);
                continue;
            }
            if (!polygon)
            {
                std::vector<Vector3> points;
                std::vector<int> strips;
                for (const auto& line : parts.Points)
                {
                    for (const auto& piece : ClipLineToUnitSquare(line))
                    {
                        // A strip is the number of its points, which lie one after another in the
                        // shared list: pieces of 3 and 2 points give strips 3, 2 and five points.
                        // A line that leaves the tile and returns thus stays one feature.
                        strips.push_back(static_cast<int>(piece.size()));
                        for (const RingPoint p : piece)
                            points.push_back(ToVector(p));
                    }
                }
                // A line wholly outside the tile makes no feature and is not counted as dropped.
                if (!strips.empty())
                    decoded.Features.push_back(
                        std::make_unique<LinearFeature>(std::move(tags.Header), std::move(points), std::move(strips)));
                continue;
            }
            auto meshed = MeshPolygonRings(m_triangulator, std::move(parts.Points));
            if (!meshed)
            {
                drop(meshed.Error().Message);
                continue;
            }
            PolygonMesh& mesh = *meshed;
            if (mesh.Points.empty())
                continue; // wholly outside the tile
            // Only buildings take the height; for the other layers it is read and then ignored.
            if (*layerKind == LayerKind::LAYER_BUILDINGS)
                decoded.Features.push_back(std::make_unique<BuildingFeature>(
                    std::move(tags.Header), std::move(mesh.Points), std::move(mesh.Indices),
                    std::move(mesh.ExteriorEdges), tags.Height));
            else
                decoded.Features.push_back(std::make_unique<AreaFeature>(std::move(tags.Header), std::move(mesh.Points),
                                                                         std::move(mesh.Indices),
                                                                         std::move(mesh.ExteriorEdges)));
        }
    }
    return decoded;
}

} // namespace Corvane::Platform::Keelmark
