/*
 * Turns the synthetic plan into encoded tiles and stores them as files. WriteTileSet takes the
 * whole set from GenerateTileSet in memory, then writes one file after another. GenerateTileSet
 * lays the plan's metre frame over the tile grid, picks the tiles near the fix, and passes the
 * features of each tile through a bounds test, Cut and a fresh VectorTileWriter. Cut clips in
 * metres and rounds to pixels afterwards. The bytes depend on the order of layers, features and
 * tags, so reordering any of them changes the files.
 */
#include "mapskit/tilegen/TileSetGenerator.h"

#include "core/Format.h"
#include "core/geometry/WebMercator.h"
#include "engine/FileStore.h"
#include "mapskit/tilegen/CityPlan.h"
#include "mapskit/tilegen/VectorTileWriter.h"

#include <algorithm>
#include <cmath>

namespace Ruvadi::MapsKit::TileGen
{
namespace
{

using Core::Geometry::WebMercator;

constexpr int kLevel = 16;
// Used both for the scale in TilePixels and for the extent the writer records, which must agree.
// With the margin of 1/16 tile, clipped coordinates run from -256 to 4352.
constexpr std::uint32_t kExtent = 4096;
// Features reach 1/16 of a tile beyond its edges, so lines and rings that leave a tile end outside it.
constexpr double kMarginTiles = 1.0 / 16.0;
// Layers in the order every tile writes them.
constexpr const char* kLayerOrder[] = {"water", "landuse", "roads", "buildings", "places"};

// A rectangle in plan metres, used both for a feature's bounds and for a tile's clipping area. Its
// edges belong to it, so boxes that merely touch overlap.
struct Box
{
    double MinX, MinZ, MaxX, MaxZ;

    [[nodiscard]] bool Overlaps(const Box& other) const
    {
        return MinX <= other.MaxX && other.MinX <= MaxX && MinZ <= other.MaxZ && other.MinZ <= MaxZ;
    }
};

Box BoundsOf(const PlanFeature& feature)
{
    // Starts inside out so that the first point sets all four sides. A feature without points
    // keeps this box, which overlaps no tile.
    Box box{1e300, 1e300, -1e300, -1e300};
    for (const auto& part : feature.Parts)
    {
        for (const MetrePoint& p : part)
        {
            box.MinX = std::min(box.MinX, p.X);
            box.MinZ = std::min(box.MinZ, p.Z);
            box.MaxX = std::max(box.MaxX, p.X);
            box.MaxZ = std::max(box.MaxZ, p.Z);
        }
    }
    return box;
}

// The local frame of the plan: metres east and north of the fix, one metre being one at the fix's latitude, as the
// map's scene frame has it.
struct Frame
{
    double FixWebX = 0.0;
    double FixWebY = 0.0;
    double MetresPerWeb = 0.0;
    // The web square is 4096 units wide, so at level 16 a tile spans 4096 / 65536 = 0.0625 units.
    double TileWeb = 4096.0 / (1 << kLevel);

    [[nodiscard]] double TileM() const { return TileWeb * MetresPerWeb; }
    // West edge of a tile column. With FixWebX at 10, column 162 starts at 162 * 0.0625 = 10.125,
    // two tile widths east of the fix.
    [[nodiscard]] double WestM(int x) const { return (x * TileWeb - FixWebX) * MetresPerWeb; }
    // North edge of a tile row. Rows count southwards while metres count northwards, hence the
    // reversed subtraction.
    [[nodiscard]] double NorthM(int y) const { return (FixWebY - y * TileWeb) * MetresPerWeb; }
};

// Sutherland-Hodgman against one side of the box at a time. A concave ring cut into pieces stays one ring whose
// pieces are joined along the box's edge: its area, by the odd rule, is the clipped area.
std::vector<MetrePoint> ClipRing(const std::vector<MetrePoint>& ring, const Box& box)
{
    std::vector<MetrePoint> current = ring;
    std::vector<MetrePoint> next;
    // Each pass clips what the pass before left over, in the order west, east, south, north. It
    // stops early once nothing remains.
    for (int side = 0; side < 4 && !current.empty(); ++side)
    {
        const auto inside = [&](MetrePoint p)
        {
            switch (side)
            {
            case 0:
                return p.X >= box.MinX;
            case 1:
                return p.X <= box.MaxX;
            case 2:
                return p.Z >= box.MinZ;
            default:
                return p.Z <= box.MaxZ;
            }
        };
        // Called just for an edge with one end inside and one outside, so the two ends differ on
        // this axis and the division is never by zero. The clipped coordinate is then set to the
        // limit itself, so rounding cannot leave it slightly off the side.
        const auto cut = [&](MetrePoint a, MetrePoint b)
        {
            const double limit = side == 0 ? box.MinX : side == 1 ? box.MaxX : side == 2 ? box.MinZ : box.MaxZ;
            const double t = side < 2 ? (limit - a.X) / (b.X - a.X) : (limit - a.Z) / (b.Z - a.Z);
            MetrePoint p{a.X + t * (b.X - a.X), a.Z + t * (b.Z - a.Z)};
            (side < 2 ? p.X : p.Z) = limit;
            return p;
        };
        next.clear();
        for (std::size_t i = 0; i < current.size(); ++i)
        {
            const MetrePoint a = current[i];
            // The modulo joins the last point to the first, since rings do not repeat their first
            // point.
            const MetrePoint b = current[(i + 1) % current.size()];
            const bool aIn = inside(a);
            const bool bIn = inside(b);
            // An edge adds its start when that is inside, then the crossing when it changes sides.
            // Its end is added by the next edge, so no corner appears twice.
            if (aIn)
                next.push_back(a);
            if (aIn != bIn)
                next.push_back(cut(a, b));
        }
        std::swap(current, next);
    }
    return current;
}

// Liang-Barsky on each segment; consecutive visible segments make one line.
std::vector<std::vector<MetrePoint>> ClipLine(const std::vector<MetrePoint>& line, const Box& box)
{
    std::vector<std::vector<MetrePoint>> parts;
    std::vector<MetrePoint> current;
    for (std::size_t i = 0; i + 1 < line.size(); ++i)
    {
        const MetrePoint a = line[i];
        const MetrePoint b = line[i + 1];
        const double dx = b.X - a.X;
        const double dz = b.Z - a.Z;
        // The visible share of the segment, as fractions of the way from a to b. Each side of the
        // box can only narrow it.
        double t0 = 0.0;
        double t1 = 1.0;
        bool visible = true;
        const auto edge = [&](double p, double q)
        {
            // The segment runs parallel to this side, so it is either wholly within the side or
            // wholly beyond it.
            if (p == 0.0)
            {
                visible = visible && q >= 0.0;
                return;
            }
            // A negative p means the segment enters across this side, a positive one that it
            // leaves. From x = -50 to 150 in a box from 0 to 100, entry is at 50 / 200 = 0.25 and
            // exit at 150 / 200 = 0.75.
            const double r = q / p;
            if (p < 0.0)
                t0 = std::max(t0, r);
            else
                t1 = std::min(t1, r);
        };
        edge(-dx, a.X - box.MinX);
        edge(dx, box.MaxX - a.X);
        edge(-dz, a.Z - box.MinZ);
        edge(dz, box.MaxZ - a.Z);
        // The segment misses the box, so whatever was being collected ends here.
        if (!visible || t0 > t1)
        {
            if (current.size() >= 2)
                parts.push_back(std::move(current));
            current.clear();
            continue;
        }
        const MetrePoint from{a.X + t0 * dx, a.Z + t0 * dz};
        const MetrePoint to{a.X + t1 * dx, a.Z + t1 * dz};
        // Only the first segment of a piece adds its start; later ones begin at the point already
        // stored.
        if (current.empty())
            current.push_back(from);
        current.push_back(to);
        // The line leaves the box within this segment. Ending the piece here keeps a later
        // re-entry from being joined to it by a false line along the edge.
        if (t1 < 1.0)
        {
            parts.push_back(std::move(current));
            current.clear();
        }
    }
    if (current.size() >= 2)
        parts.push_back(std::move(current));
    return parts;
}

class TilePixels
{
public:
    TilePixels(const Frame& frame, TileAddress tile)
        : m_westM(frame.WestM(tile.X)), m_northM(frame.NorthM(tile.Y)), m_scale(kExtent / frame.TileM())
    {
    }

    [[nodiscard]] PixelPoint operator()(MetrePoint p) const
    {
        // Pixels count down from the north edge, so z is subtracted from it. If a tile were 400 m
        // wide, a point 100 m east and 100 m south of its north-west corner would land at (1024,
        // 1024).
        return {static_cast<std::int32_t>(std::lround((p.X - m_westM) * m_scale)),
                static_cast<std::int32_t>(std::lround((m_northM - p.Z) * m_scale))};
    }

    // Rounded to pixels, without repeated points; empty when fewer than `minimum` points are left.
    [[nodiscard]] std::vector<PixelPoint> Points(const std::vector<MetrePoint>& points, bool ring,
                                                 std::size_t minimum) const
    {
        std::vector<PixelPoint> out;
        for (const MetrePoint& p : points)
        {
            const PixelPoint q = (*this)(p);
            if (out.empty() || out.back() != q)
                out.push_back(q);
        }
        // The closing edge is implied, so a last point that rounds onto the first is dropped.
        while (ring && out.size() > 1 && out.back() == out.front())
            out.pop_back();
        if (out.size() < minimum)
            out.clear();
        return out;
    }

private:
    double m_westM;
    double m_northM;
    double m_scale;
};

// Twice the ring's area in pixels; rings of none are left out.
std::int64_t TwiceArea(const std::vector<PixelPoint>& ring)
{
    // Shoelace sum; j starts at the last point so that the closing edge counts. Zero catches rings
    // that rounding has flattened onto a line, which still have three points or more.
    std::int64_t sum = 0;
    for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++)
        sum += static_cast<std::int64_t>(ring[j].X) * ring[i].Y - static_cast<std::int64_t>(ring[i].X) * ring[j].Y;
    return sum;
}

std::vector<Tag> TagsOf(const PlanFeature& feature)
{
    std::vector<Tag> tags{{"kind", feature.Kind}};
    if (!feature.Name.empty())
        tags.push_back({"name", feature.Name});
    if (feature.HeightM != 0)
        tags.push_back({"height", feature.HeightM});
    return tags;
}

// The feature's parts inside the box, in the tile's pixels; empty when nothing of it is left.
std::vector<std::vector<PixelPoint>> Cut(const PlanFeature& feature, const Box& box, const TilePixels& pixels)
{
    std::vector<std::vector<PixelPoint>> parts;
    switch (feature.Shape)
    {
    case PlanShape::Point:
        for (const auto& part : feature.Parts)
            for (const MetrePoint& p : part)
                if (p.X >= box.MinX && p.X <= box.MaxX && p.Z >= box.MinZ && p.Z <= box.MaxZ)
                    parts.push_back({pixels(p)});
        break;
    case PlanShape::Line:
        for (const auto& part : feature.Parts)
            for (const auto& piece : ClipLine(part, box))
                if (auto line = pixels.Points(piece, false, 2); !line.empty())
                    parts.push_back(std::move(line));
        break;
    case PlanShape::Polygon:
        // A hole that vanishes is skipped alone, while a vanished outer ring drops the feature
        // from this tile. This relies on part 0 being the one outer ring.
        for (std::size_t r = 0; r < feature.Parts.size(); ++r)
        {
            auto ring = pixels.Points(ClipRing(feature.Parts[r], box), true, 3);
            if (ring.empty() || TwiceArea(ring) == 0)
            {
                if (r == 0)
                    return {}; // without its outer ring a polygon has nothing left to hold its holes
                continue;
            }
            parts.push_back(std::move(ring));
        }
        break;
    }
    return parts;
}

GeometryType TypeOf(PlanShape shape)
{
    switch (shape)
    {
    case PlanShape::Point:
        return GeometryType::Point;
    case PlanShape::Line:
        return GeometryType::LineString;
    case PlanShape::Polygon:
        break;
    }
    return GeometryType::Polygon;
}

} // namespace

std::vector<TileBytes> GenerateTileSet(const TileSetSettings& settings)
{
    Frame frame;
    frame.FixWebX = WebMercator::Lon2WebX(settings.FixLonDeg);
    frame.FixWebY = WebMercator::Lat2WebY(settings.FixLatDeg);
    frame.MetresPerWeb = WebMercator::GetMetersPerWebXY(settings.FixLatDeg);
    const double tileM = frame.TileM();
    const double marginM = tileM * kMarginTiles;

    // Streets and blocks reach past the farthest corner of any tile of the set.
    const CityPlan plan = MakeCityPlan(settings.Seed, settings.RadiusM + 2.0 * tileM);
    // Parallel to plan.Features by index. Computed once, because the test against it runs for each
    // tile and layer.
    std::vector<Box> bounds;
    bounds.reserve(plan.Features.size());
    for (const PlanFeature& feature : plan.Features)
        bounds.push_back(BoundsOf(feature));

    const int fixX = static_cast<int>(std::floor(frame.FixWebX / frame.TileWeb));
    const int fixY = static_cast<int>(std::floor(frame.FixWebY / frame.TileWeb));
    // Rounded up plus one spare tile, because the fix can lie anywhere in its own tile. A 2000 m
    // radius over 400 m tiles would give 6, a square of 13 by 13 candidates.
    const int reach = static_cast<int>(std::ceil(settings.RadiusM / tileM)) + 1;
    std::vector<TileBytes> tiles;
    for (int y = fixY - reach; y <= fixY + reach; ++y)
    {
        for (int x = fixX - reach; x <= fixX + reach; ++x)
        {
            const double west = frame.WestM(x);
            const double north = frame.NorthM(y);
            // The distance from the fix (0, 0) to the tile's nearest point.
            const double dx = std::max({west, 0.0, -(west + tileM)});
            // Zero when the tile's rows span the fix, otherwise the gap to its south or north
            // edge.
            const double dz = std::max({north - tileM, 0.0, -north});
            if (std::hypot(dx, dz) > settings.RadiusM)
                continue;

            const TileAddress address{kLevel, x, y};
            const TilePixels pixels(frame, address);
            const Box box{west - marginM, north - tileM - marginM, west + tileM + marginM, north + marginM};
            VectorTileWriter writer(kExtent);
            for (const char* layer : kLayerOrder)
            {
                writer.BeginLayer(layer);
                // Scans the whole plan for each layer, so features keep the plan's order within
                // it. A feature whose layer is not in kLayerOrder reaches no tile.
                for (std::size_t f = 0; f < plan.Features.size(); ++f)
                {
                    const PlanFeature& feature = plan.Features[f];
                    if (feature.Layer != layer || !bounds[f].Overlaps(box))
                        continue;
                    const auto parts = Cut(feature, box, pixels);
                    if (!parts.empty())
                        writer.AddFeature(feature.Id, TypeOf(feature.Shape), TagsOf(feature), parts);
                }
            }
            // A tile that no feature reaches stays in the set, with empty bytes.
            tiles.push_back({address, writer.Finish()});
        }
    }
    return tiles;
}

std::filesystem::path TilePath(TileAddress address)
{
    return std::filesystem::path(std::to_string(address.Level)) / std::to_string(address.X) /
           (std::to_string(address.Y) + ".pbf");
}

Core::Result<void> WriteTileSet(const std::filesystem::path& folder, const TileSetSettings& settings)
{
    // The first failed write ends the run, leaving the remaining tiles unwritten.
    for (const TileBytes& tile : GenerateTileSet(settings))
    {
        // Through the file store: each tile is replaced whole, so a run cut short leaves no half-written tile.
        const std::filesystem::path path = folder / TilePath(tile.Address);
        if (const auto written = Engine::FileStore::Write(path, tile.Bytes); !written.Ok())
            return Core::Result<void>::Fail(Core::ErrorCode::Io, written.Message);
    }
    return Core::Result<void>::Ok();
}

} // namespace Ruvadi::MapsKit::TileGen
