// Tiles written by Google's runtime, decoded by the kit: the layer and kind tables, the tags, tile units with the
// y flip, ring orientation and triangle winding, the cut at each border, the malformed input as a table, and the
// range check of the triangulator's indices.

#include "mapskit/TileDecoder.h"

#include "PolygonChecks.h"
#include "TileEncoding.h"
#include "core/tests/LogCapture.h"
#include "mapskit/IAreaFeature.h"
#include "mapskit/IBuildingFeature.h"
#include "mapskit/ILinearFeature.h"
#include "mapskit/TileClipping.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace Corvane::Platform::Keelmark
{
namespace
{

using Ruvadi::Engine::Vector3;
using Testing::AddFeature;
using Testing::AddLayer;
using Testing::Command;
using Testing::Encode;
using Testing::LineGeometry;
using Testing::PixelPath;
using Testing::PolygonGeometry;
using Testing::Tags;
using Testing::ZigZag;
using vector_tile::Tile;

// The malformed-input test expects this key spelled out in its log line as "tile 16/32742/21793",
// so changing the key here means changing that text too.
constexpr TileKey kKey{16, 32742, 21793};

// A square of pixels written clockwise on the layout's y-down axes, as its exterior rings are.
PixelPath Square(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1)
{
    // The corners go right along the top, down and back, which is clockwise with y pointing down.
    // The first point is not repeated at the end, so a square is four points, and points 0 and 2
    // are opposite corners. The border test takes the square's centre from those two.
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

// Works on its own copy and returns it. The set of points stays the same and only the winding
// turns over, which makes an exterior ring into a hole or a hole into an exterior ring.
PixelPath Reversed(PixelPath path)
{
    std::reverse(path.begin(), path.end());
    return path;
}

// Gives each test a fresh decoder over the GLU triangulator with default limits. Tests that need
// other limits or a scripted triangulator build their own decoder and do not use this fixture.
class TileDecoderTest : public testing::Test
{
protected:
    // Encodes the tile to bytes and decodes them, so every caller goes through the real parser. A
    // refused tile records a failure without ending the test and comes back empty, so callers
    // assert the feature count before they index into Features.
    DecodedTile Decode(const Tile& tile)
    {
        auto result = m_decoder.Decode(kKey, Encode(tile));
        // The error is only read when there is one; on success the message is an empty text.
        EXPECT_TRUE(result) << (result ? "" : result.Error().Message);
        return result ? std::move(*result) : DecodedTile{};
    }

    // Must stay above m_decoder. Members are initialised in the order they are declared and the
    // decoder is built from a reference to this object; destruction runs the other way, so the
    // decoder goes first.
    std::unique_ptr<IPolygonTriangulator> m_triangulator = CreateGluPolygonTriangulator();
    TileDecoder m_decoder{*m_triangulator};
};

// The signed area the triangles cover in (x, z): negative for the clockwise triangles the kit emits.
template <class Feature> double TrianglesArea(const Feature& area)
{
    // Sums signed areas, so triangles wound in opposite directions cancel and overlapping ones
    // count twice. Callers negate the result: (0, 0), (0, 1), (1, 0) is clockwise in (x, z) and
    // gives (0 * 0 - 1 * 1) / 2 = -0.5. With no indices the sum is 0.
    double total = 0.0;
    const auto p = area.Points();
    const auto i = area.Indices();
    for (std::size_t t = 0; t + 2 < i.size(); t += 3)
    {
        const Vector3 a = p[static_cast<std::size_t>(i[t])];
        const Vector3 b = p[static_cast<std::size_t>(i[t + 1])];
        const Vector3 c = p[static_cast<std::size_t>(i[t + 2])];
        total += ((b.x - a.x) * (c.z - a.z) - (c.x - a.x) * (b.z - a.z)) / 2.0;
    }
    return total;
}

// The same polygon is written to each layer, so the layer name alone decides the outcome. Only
// "buildings" yields a building feature; a polygon in any of the other six layers, even "roads" or
// "places", becomes an area feature.
TEST_F(TileDecoderTest, MapsEveryLayerNameToItsKind)
{
    const std::pair<const char*, LayerKind> rows[] = {
        {"water", LayerKind::LAYER_WATER},           {"landuse", LayerKind::LAYER_LANDUSE},
        {"buildings", LayerKind::LAYER_BUILDINGS},   {"roads", LayerKind::LAYER_ROADS},
        {"boundaries", LayerKind::LAYER_BOUNDARIES}, {"places", LayerKind::LAYER_PLACES},
        {"transit", LayerKind::LAYER_TRANSIT},
    };
    for (const auto& [name, kind] : rows)
    {
        Tile tile;
        AddFeature(AddLayer(tile, name), Tile::POLYGON, PolygonGeometry({Square(100, 100, 200, 200)}));
        const DecodedTile decoded = Decode(tile);
        ASSERT_EQ(decoded.Features.size(), 1u) << name;
        EXPECT_EQ(decoded.Features[0]->Layer(), kind) << name;
        // The pointer form of dynamic_cast gives null on a mismatch and does not throw, so both
        // interfaces can be probed. The two checks together demand that a feature has exactly one
        // of them.
        const bool building = dynamic_cast<const IBuildingFeature*>(decoded.Features[0].get()) != nullptr;
        const bool area = dynamic_cast<const IAreaFeature*>(decoded.Features[0].get()) != nullptr;
        EXPECT_EQ(building, kind == LayerKind::LAYER_BUILDINGS) << name;
        EXPECT_EQ(area, kind != LayerKind::LAYER_BUILDINGS) << name;
    }
}

// The unknown layer is written first, so the test also shows that decoding goes on to the layers
// after it. The skip is counted per layer, in SkippedLayers, and is logged once.
TEST_F(TileDecoderTest, SkipsALayerOfAnUnknownNameWithOneLine)
{
    Ruvadi::Core::Testing::LogCapture log;
    Tile tile;
    AddFeature(AddLayer(tile, "poi"), Tile::POLYGON, PolygonGeometry({Square(100, 100, 200, 200)}));
    AddFeature(AddLayer(tile, "water"), Tile::POLYGON, PolygonGeometry({Square(100, 100, 200, 200)}));
    const DecodedTile decoded = Decode(tile);
    EXPECT_EQ(decoded.Features.size(), 1u);
    EXPECT_EQ(decoded.SkippedLayers, 1);
    EXPECT_EQ(log.Containing("\"poi\" skipped").size(), 1u);
}

TEST_F(TileDecoderTest, MapsKindTagsThroughTheTableWithTheFixedNumbers)
{
    // The numbers the builders single out are the kit's; a tile names them by these tags.
    const std::pair<const char*, int> fixed[] = {{"highway", 21},    {"major_road", 28}, {"meadow", 29},
                                                 {"minor_road", 30}, {"park", 33},       {"path", 35},
                                                 {"wood", 60}};
    // A name missing from the table falls back to KIND_UNDEFINED, so it shows up as a wrong number
    // under its own name and does not read an empty value.
    for (const auto& [name, number] : fixed)
        EXPECT_EQ(static_cast<int>(FeatureKindFromName(name).value_or(FeatureKind::KIND_UNDEFINED)), number) << name;

    Tile tile;
    Tile::Layer& layer = AddLayer(tile, "landuse");
    // Writes one feature per table row in table order, so decoded feature i belongs to row i. A
    // single dropped feature would shift all those after it, which is why the count is asserted
    // before the comparison. New rows in the table are covered without any change here.
    for (const FeatureKindEntry& row : FeatureKindNames())
        AddFeature(layer, Tile::POLYGON, PolygonGeometry({Square(100, 100, 200, 200)}),
                   {{"kind", std::string(row.Name)}});
    // The one feature without tags comes last, which accounts for the extra 1 in the expected
    // count. A missing kind is accepted as undefined, whereas a kind text that is not in the table
    // drops the feature (see the UnknownKind case).
    AddFeature(layer, Tile::POLYGON, PolygonGeometry({Square(100, 100, 200, 200)}));
    const DecodedTile decoded = Decode(tile);
    ASSERT_EQ(decoded.Features.size(), FeatureKindNames().size() + 1);
    for (std::size_t i = 0; i < FeatureKindNames().size(); ++i)
        EXPECT_EQ(decoded.Features[i]->Kind(), FeatureKindNames()[i].Kind) << FeatureKindNames()[i].Name;
    EXPECT_EQ(decoded.Features.back()->Kind(), FeatureKind::KIND_UNDEFINED) << "no kind tag";
}

TEST_F(TileDecoderTest, ReadsNameAndHeightAndLeavesUndergroundStructuresOut)
{
    Tile tile;
    Tile::Layer& layer = AddLayer(tile, "buildings");
    const auto square = PolygonGeometry({Square(100, 100, 200, 200)});
    AddFeature(layer, Tile::POLYGON, square, {{"name", std::string("Hall")}, {"height", 12.5}});
    // The underground structure stands between the two others, so Features[1] below is the third
    // feature written, the one with a location but no name. Leaving it out is normal handling: it
    // has its own counter and must not raise DroppedFeatures.
    AddFeature(layer, Tile::POLYGON, square,
               {{"location", std::string("underground")}, {"name", std::string("Vault")}});
    AddFeature(layer, Tile::POLYGON, square, {{"location", std::string("surface")}});
    const DecodedTile decoded = Decode(tile);
    ASSERT_EQ(decoded.Features.size(), 2u);
    EXPECT_EQ(decoded.UndergroundFeatures, 1);
    EXPECT_EQ(decoded.DroppedFeatures, 0);
    const auto* hall = dynamic_cast<const IBuildingFeature*>(decoded.Features[0].get());
    ASSERT_NE(hall, nullptr);
    EXPECT_EQ(hall->Label(), "Hall");
    EXPECT_FLOAT_EQ(hall->Height(), 12.5f);
    EXPECT_FALSE(hall->IsUnderground());
    EXPECT_EQ(decoded.Features[1]->Label(), "");
}

TEST_F(TileDecoderTest, FlipsYIntoTileUnitsAndOrientsRingsWhicheverWayTheyWereWritten)
{
    for (const bool asTheLayoutSays : {true, false})
    {
        // A building with a courtyard: outer 1024..3072 px, hole 1536..2560 px.
        PixelPath outer = Square(1024, 1024, 3072, 3072);
        PixelPath hole = Reversed(Square(1536, 1536, 2560, 2560));
        // Both rings are turned over together, so the hole still runs against its outer ring. That
        // opposition is what marks it as a hole; the absolute direction must not matter, and all
        // checks below are the same for both rounds.
        if (!asTheLayoutSays)
        {
            outer = Reversed(outer);
            hole = Reversed(hole);
        }
        Tile tile;
        AddFeature(AddLayer(tile, "buildings"), Tile::POLYGON, PolygonGeometry({outer, hole}));
        const DecodedTile decoded = Decode(tile);
        ASSERT_EQ(decoded.Features.size(), 1u);
        const auto& building = dynamic_cast<const IBuildingFeature&>(*decoded.Features[0]);

        // Pixel (1024, 1024) is x 0.25, z 0.75: y runs south in pixels, z north in tile units.
        const auto points = building.Points();
        // Exact comparison works because 1024 / 4096 = 0.25 and 1 - 0.25 = 0.75 have exact float
        // values.
        EXPECT_NE(std::find(points.begin(), points.end(), Vector3(0.25f, 0.0f, 0.75f)), points.end());
        for (const Vector3 p : points)
            EXPECT_EQ(p.y, 0.0f);

        // Every triangle winds clockwise seen from above; together they cover the ring less the courtyard.
        double area = 0.0;
        const auto indices = building.Indices();
        for (std::size_t t = 0; t < indices.size(); t += 3)
        {
            const Vector3 a = points[static_cast<std::size_t>(indices[t])];
            const Vector3 b = points[static_cast<std::size_t>(indices[t + 1])];
            const Vector3 c = points[static_cast<std::size_t>(indices[t + 2])];
            const double cross = (b.x - a.x) * (c.z - a.z) - (c.x - a.x) * (b.z - a.z);
            EXPECT_LT(cross, 0.0) << "triangle " << t / 3;
            area -= cross / 2.0;
        }
        // The outer ring is 2048 px wide, half the tile, so it covers 0.5 * 0.5 = 0.25. The
        // courtyard is 1024 px wide and takes away 0.25 * 0.25 = 0.0625.
        EXPECT_NEAR(area, 0.25 - 0.0625, 1e-9);

        // Walls: the outer ring counter-clockwise and the hole clockwise in (x, z), so the quad (a + h, b + h, b, a)
        // has the normal (dz, 0, -dx), pointing out of the building on every edge.
        const auto edges = building.ExteriorEdges();
        // Four walls for the outer ring and four for the courtyard. Inner edges of the
        // triangulation must not appear among them.
        ASSERT_EQ(edges.size(), 8u);
        for (const LineSegment& edge : edges)
        {
            const float dx = edge.VertexB.x - edge.VertexA.x;
            const float dz = edge.VertexB.z - edge.VertexA.z;
            const float length = std::hypot(dx, dz);
            // Steps 0.01 tile units from the middle of the wall along its normal and asks where
            // that lands. The outer wall from (0.25, 0.25) to (0.75, 0.25) has the normal (0, -1)
            // and lands on (0.5, 0.24), outside. The courtyard wall from (0.625, 0.375) to (0.375,
            // 0.375) has (0, 1) and lands on (0.5, 0.385), in the courtyard. The step must stay
            // below the 0.125 between the rings, or a wall facing the wrong way could step right
            // through the building and pass.
            const Vector3 mid = (edge.VertexA + edge.VertexB) * 0.5f;
            const float outX = mid.x + dz / length * 0.01f;
            const float outZ = mid.z - dx / length * 0.01f;
            const bool inOuter = outX > 0.25f && outX < 0.75f && outZ > 0.25f && outZ < 0.75f;
            const bool inHole = outX > 0.375f && outX < 0.625f && outZ > 0.375f && outZ < 0.625f;
            EXPECT_TRUE(!inOuter || inHole)
                << "the wall from (" << edge.VertexA.x << ", " << edge.VertexA.z << ") faces into the building";
        }
    }
}

// Three rings in one feature: a square, its hole wound the other way, and a second square wound
// like the first. The change back to the first direction starts a new polygon.
TEST_F(TileDecoderTest, KeepsEachPolygonOfAFeatureWithItsOwnHoles)
{
    Tile tile;
    AddFeature(AddLayer(tile, "water"), Tile::POLYGON,
               PolygonGeometry(
                   {Square(0, 0, 1024, 1024), Reversed(Square(256, 256, 768, 768)), Square(2048, 2048, 3072, 3072)}));
    const DecodedTile decoded = Decode(tile);
    ASSERT_EQ(decoded.Features.size(), 1u);
    const auto& water = dynamic_cast<const IAreaFeature&>(*decoded.Features[0]);
    // The first square is 0.25 wide and covers 0.0625, its hole 0.125 wide and 0.015625, the
    // second square again 0.0625, which makes 0.109375 in all. A hole that was filled in would
    // give 0.125.
    EXPECT_NEAR(-TrianglesArea(water), (0.0625 - 0.015625) + 0.0625, 1e-9);
}

// One row per side of the tile. The ring has to come from Square, since the test averages its
// points 0 and 2 to find the centre, and Border is compared exactly, so it has to be 0 or 1 as the
// cut writes it.
struct BorderCase
{
    const char* Name;
    PixelPath Ring; // a 1024 px square half outside the tile
    bool AlongX;    // the border bounds x (west, east) or z (south, north)
    float Border;   // its coordinate in tile units
};

// The fixture already derives from testing::Test, so only the parameter interface is added.
// TestWithParam would bring in testing::Test a second time.
class TileDecoderBorder : public TileDecoderTest, public testing::WithParamInterface<BorderCase>
{
};

TEST_P(TileDecoderBorder, CutsPolygonsAndLinesAtTheBorder)
{
    const BorderCase& c = GetParam();
    Tile tile;
    AddFeature(AddLayer(tile, "buildings"), Tile::POLYGON, PolygonGeometry({c.Ring}));
    // The line through the square's centre, across the border and 512 px beyond.
    const std::int64_t cx = (c.Ring[0].X + c.Ring[2].X) / 2;
    // The centre falls on the border itself, because each ring lies half on either side of it. For
    // West, x is (-512 + 512) / 2 = 0 and y is (1024 + 2048) / 2 = 1536, so the road runs from the
    // middle of the tile to (0, 1536).
    const std::int64_t cy = (c.Ring[0].Y + c.Ring[2].Y) / 2;
    AddFeature(AddLayer(tile, "roads"), Tile::LINESTRING, LineGeometry({{{2048, 2048}, {cx, cy}}}));
    const DecodedTile decoded = Decode(tile);
    // Features come out in the order of the layers as written: the building first, the road
    // second. The casts below rely on that.
    ASSERT_EQ(decoded.Features.size(), 2u);

    const auto& building = dynamic_cast<const IBuildingFeature&>(*decoded.Features[0]);
    for (const Vector3 p : building.Points())
    {
        EXPECT_GE(p.x, 0.0f);
        EXPECT_LE(p.x, 1.0f);
        EXPECT_GE(p.z, 0.0f);
        EXPECT_LE(p.z, 1.0f);
    }
    double area = 0.0;
    const auto points = building.Points();
    const auto indices = building.Indices();
    for (std::size_t t = 0; t < indices.size(); t += 3)
    {
        const Vector3 a = points[static_cast<std::size_t>(indices[t])];
        const Vector3 b = points[static_cast<std::size_t>(indices[t + 1])];
        const Vector3 d = points[static_cast<std::size_t>(indices[t + 2])];
        area -= ((b.x - a.x) * (d.z - a.z) - (d.x - a.x) * (b.z - a.z)) / 2.0;
    }
    // The whole square is 1024 px wide, 0.25 of the tile, and covers 0.0625, so 0.03125 remains
    // after the cut.
    EXPECT_NEAR(area, 0.0625 / 2.0, 1e-7) << "half the square is inside";
    // The cut's own edge along the border is no wall.
    EXPECT_EQ(building.ExteriorEdges().size(), 3u);
    // An edge lies along the border only if both its ends have the border's coordinate. The two
    // walls that run into the border touch it with one end each, and they must stay.
    for (const LineSegment& edge : building.ExteriorEdges())
    {
        const float a = c.AlongX ? edge.VertexA.x : edge.VertexA.z;
        const float b = c.AlongX ? edge.VertexB.x : edge.VertexB.z;
        EXPECT_FALSE(a == c.Border && b == c.Border);
    }

    const auto& road = dynamic_cast<const ILinearFeature&>(*decoded.Features[1]);
    ASSERT_EQ(road.LineStrips().size(), 1u);
    ASSERT_EQ(road.LineStrips()[0], 2);
    const Vector3 end = road.Points()[1];
    EXPECT_EQ(c.AlongX ? end.x : end.z, c.Border) << "the line ends exactly on the border";
}

INSTANTIATE_TEST_SUITE_P(Cases, TileDecoderBorder,
                         testing::Values(BorderCase{"West", Square(-512, 1024, 512, 2048), true, 0.0f},
                                         BorderCase{"East", Square(3584, 1024, 4608, 2048), true, 1.0f},
                                         BorderCase{"South", Square(1024, 3584, 2048, 4608), false, 0.0f},
                                         BorderCase{"North", Square(1024, -512, 2048, 512), false, 1.0f}),
                         [](const auto& info) { return std::string(info.param.Name); });

// Leaving the tile is no fault in the data. What lies outside vanishes without being counted as
// dropped, and so does a point feature in this layer; a line that comes back in stays one feature
// with several strips.
TEST_F(TileDecoderTest, SplitsALineThatLeavesAndComesBackAndDropsWhatLiesOutside)
{
    Tile tile;
    Tile::Layer& roads = AddLayer(tile, "roads");
    // Runs north out of the tile at x 1000, across above it, and back in at x 2000. Both crossings
    // are at pixel row 0, which is z = 1.
    AddFeature(roads, Tile::LINESTRING, LineGeometry({{{1000, 1000}, {1000, -1000}, {2000, -1000}, {2000, 1000}}}));
    AddFeature(roads, Tile::LINESTRING, LineGeometry({{{-100, -100}, {-200, 5000}}}));
    AddFeature(roads, Tile::POINT, {Command(1, 1), ZigZag(5), ZigZag(5)});
    const DecodedTile decoded = Decode(tile);
    ASSERT_EQ(decoded.Features.size(), 1u) << "the line outside and the point are not emitted";
    EXPECT_EQ(decoded.DroppedFeatures, 0);
    const auto& road = dynamic_cast<const ILinearFeature&>(*decoded.Features[0]);
    ASSERT_EQ(std::vector<int>(road.LineStrips().begin(), road.LineStrips().end()), (std::vector<int>{2, 2}));
    // Points of all strips follow one another in a single array. With strips of 2 and 2, points 0
    // and 1 are the first strip and 2 and 3 the second, so these two are the end of one and the
    // start of the next, each cut exactly on the border.
    EXPECT_EQ(road.Points()[1], Vector3(1000.0f / 4096.0f, 0.0f, 1.0f));
    EXPECT_EQ(road.Points()[2], Vector3(2000.0f / 4096.0f, 0.0f, 1.0f));
}

TEST_F(TileDecoderTest, CutsAConcaveRingThatLeavesTheTileTwiceToTheAreaInside)
{
    // A U open to the south whose two arms reach 1024 px below the tile: inside lie the bar (4096 x 1024) and the
    // two arms' parts (1024 x 2048 each), the gap between the arms stays open.
    Tile tile;
    AddFeature(AddLayer(tile, "water"), Tile::POLYGON,
               PolygonGeometry({{{0, 0},
                                 {4096, 0},
                                 {4096, 4096 + 1024},
                                 {3072, 4096 + 1024},
                                 {3072, 1024},
                                 {1024, 1024},
                                 {1024, 4096 + 1024},
                                 {0, 4096 + 1024}}}));
    const DecodedTile decoded = Decode(tile);
    ASSERT_EQ(decoded.Features.size(), 1u);
    const auto& water = dynamic_cast<const IAreaFeature&>(*decoded.Features[0]);
    // The bar is 1 wide and 0.25 high. Each arm is 0.25 wide and reaches from the bar down to the
    // tile's south border, 0.75 high, so the sum is 0.625. The area alone does not tell where the
    // triangles lie, so the gap is probed separately below.
    EXPECT_NEAR(-TrianglesArea(water), 0.25 + 2 * 0.25 * 0.75, 1e-9);
    // No triangle covers the gap's centre (0.5, 0.3).
    const auto p = water.Points();
    const auto i = water.Indices();
    for (std::size_t t = 0; t < i.size(); t += 3)
    {
        const RingPoint a{p[static_cast<std::size_t>(i[t])].x, p[static_cast<std::size_t>(i[t])].z};
        const RingPoint b{p[static_cast<std::size_t>(i[t + 1])].x, p[static_cast<std::size_t>(i[t + 1])].z};
        const RingPoint c{p[static_cast<std::size_t>(i[t + 2])].x, p[static_cast<std::size_t>(i[t + 2])].z};
        const RingPoint q{0.5, 0.3};
        const double d1 = Testing::Cross(a, b, q);
        const double d2 = Testing::Cross(b, c, q);
        const double d3 = Testing::Cross(c, a, q);
        // The triangles are clockwise, so a point inside one has all three products negative. The
        // comparison is strict: a triangle that merely touches the point with an edge does not
        // count as covering it.
        EXPECT_FALSE(d1 < 0 && d2 < 0 && d3 < 0) << "triangle " << t / 3 << " covers the gap";
    }
}

TEST_F(TileDecoderTest, ReadsRandomLinesWrittenByGooglesRuntimeAtTheirPixels)
{
    // The seed is fixed, and the generator's sequence is laid down by the C++ standard, so a
    // failing round number points to the same lines on every run. Adding or reordering a draw
    // changes all the rounds after it.
    std::mt19937 random(1230);
    for (int round = 0; round < 50; ++round)
    {
        // One of 256, 512, 1024, 2048, 4096 or 8192. As powers of two they divide the pixel
        // numbers exactly, which is what allows the exact comparison of points further down.
        const std::uint32_t extent = 256u << (random() % 6);
        std::vector<PixelPath> lines(1 + random() % 3);
        for (PixelPath& line : lines)
        {
            line.resize(2 + random() % 12);
            // Coordinates go from 0 up to and including the extent, so points on the tile's border
            // occur too and must not be cut away.
            for (Testing::Pixel& p : line)
                p = {static_cast<std::int64_t>(random() % (extent + 1)),
                     static_cast<std::int64_t>(random() % (extent + 1))};
            line[1].X = (line[0].X + 1) % (extent + 1); // no strip of one repeated point
        }
        Tile tile;
        AddFeature(AddLayer(tile, "roads", extent), Tile::LINESTRING, LineGeometry(lines));
        const DecodedTile decoded = Decode(tile);
        ASSERT_EQ(decoded.Features.size(), 1u) << "round " << round;
        const auto& road = dynamic_cast<const ILinearFeature&>(*decoded.Features[0]);
        ASSERT_EQ(road.LineStrips().size(), lines.size()) << "round " << round;
        // Runs on across all the lines and is not reset, because the strips share one point array
        // and only their lengths separate them.
        std::size_t k = 0;
        for (std::size_t l = 0; l < lines.size(); ++l)
        {
            // Inside the tile nothing is cut: the strip is the line, each repeated neighbour once.
            std::vector<Testing::Pixel> once;
            // Only direct neighbours are compared. A line that returns to an earlier pixel after
            // visiting another one keeps both visits.
            for (const Testing::Pixel& p : lines[l])
                if (once.empty() || once.back().X != p.X || once.back().Y != p.Y)
                    once.push_back(p);
            ASSERT_EQ(static_cast<std::size_t>(road.LineStrips()[l]), once.size()) << "round " << round;
            for (const Testing::Pixel& p : once)
            {
                // Divides in double and then narrows to float. With an extent of 256, pixel (64,
                // 192) must come out as x 0.25 and z 1 - 0.75 = 0.25.
                const Vector3 expected(static_cast<float>(static_cast<double>(p.X) / extent), 0.0f,
                                       static_cast<float>(1.0 - static_cast<double>(p.Y) / extent));
                EXPECT_EQ(road.Points()[k++], expected) << "round " << round;
            }
        }
    }
}

TEST_F(TileDecoderTest, APolygonAroundTheWholeTileFillsItAndRaisesNoWall)
{
    Tile tile;
    // The ring is three tiles wide with this tile in the middle, and none of its own corners or
    // edges are inside. The cut must produce the four tile corners by itself, giving area 1 and
    // four edges that all lie on the border.
    AddFeature(AddLayer(tile, "buildings"), Tile::POLYGON, PolygonGeometry({Square(-4096, -4096, 8192, 8192)}));
    const DecodedTile decoded = Decode(tile);
    ASSERT_EQ(decoded.Features.size(), 1u);
    const auto& building = dynamic_cast<const IBuildingFeature&>(*decoded.Features[0]);
    double area = 0.0;
    const auto p = building.Points();
    const auto i = building.Indices();
    for (std::size_t t = 0; t < i.size(); t += 3)
    {
        const Vector3 a = p[static_cast<std::size_t>(i[t])];
        const Vector3 b = p[static_cast<std::size_t>(i[t + 1])];
        const Vector3 c = p[static_cast<std::size_t>(i[t + 2])];
        area -= ((b.x - a.x) * (c.z - a.z) - (c.x - a.x) * (b.z - a.z)) / 2.0;
    }
    EXPECT_NEAR(area, 1.0, 1e-9);
    EXPECT_TRUE(building.ExteriorEdges().empty()) << "every edge is the border's";
}

TEST_F(TileDecoderTest, ReadsRandomCourtyardsWrittenByGooglesRuntimeToTheirArea)
{
    std::mt19937 random(51);
    for (int round = 0; round < 60; ++round)
    {
        // A star-shaped outer ring around the centre (simple by construction) and a square courtyard inside its
        // smallest radius, wound the other way; both as the layout says or both the other way round.
        const std::int64_t cx = 1500 + static_cast<std::int64_t>(random() % 1000);
        const std::int64_t cy = 1500 + static_cast<std::int64_t>(random() % 1000);
        const int n = 3 + static_cast<int>(random() % 40);
        PixelPath outer;
        for (int k = 0; k < n; ++k)
        {
            // Divides the circle into n slots and puts one point into each, between 0.2 and 0.8 of
            // the slot's width. The angles therefore always increase, and neighbours are at least
            // 0.4 of a slot apart. Even with 42 points at radius 800 that is some 47 px, so
            // rounding to pixels cannot merge two of them.
            const double angle = 2.0 * std::numbers::pi * (k + 0.2 + 0.6 * (random() % 1000) / 1000.0) / n;
            const double radius = 800.0 + static_cast<double>(random() % 600);
            outer.push_back({cx + std::llround(radius * std::cos(angle)), cy + std::llround(radius * std::sin(angle))});
        }
        const std::int64_t half = 100 + static_cast<std::int64_t>(random() % 200);
        // Increasing angles run clockwise on the y-down axes, the same way as Square, so the
        // courtyard has to be reversed to count as a hole.
        PixelPath hole = Reversed(Square(cx - half, cy - half, cx + half, cy + half));
        if (random() % 2 == 0)
        {
            outer = Reversed(outer);
            hole = Reversed(hole);
        }
        // The shoelace sum over the rounded pixels, not the ideal radii, so that the expected area
        // is that of the ring really written. Its sign follows the direction of the ring, which is
        // random here, hence the absolute value below.
        double pixelArea = 0.0;
        for (std::size_t k = 0; k < outer.size(); ++k)
        {
            const Testing::Pixel a = outer[k];
            const Testing::Pixel b = outer[(k + 1) % outer.size()];
            pixelArea += static_cast<double>(a.X * b.Y - b.X * a.Y) / 2.0;
        }
        // The courtyard is 2 * half px wide, so it takes away 4 * half * half square pixels.
        // Dividing by 4096 squared turns pixels into tile units.
        const double expected = (std::abs(pixelArea) - static_cast<double>(4 * half * half)) / (4096.0 * 4096.0);

        Tile tile;
        AddFeature(AddLayer(tile, "buildings"), Tile::POLYGON, PolygonGeometry({outer, hole}));
        const DecodedTile decoded = Decode(tile);
        ASSERT_EQ(decoded.Features.size(), 1u) << "round " << round;
        const auto& building = dynamic_cast<const IBuildingFeature&>(*decoded.Features[0]);
        EXPECT_NEAR(-TrianglesArea(building), expected, 1e-6) << "round " << round;
        // One wall for each outer edge and four for the courtyard.
        EXPECT_EQ(building.ExteriorEdges().size(), outer.size() + 4) << "round " << round;
    }
}

// One damaged or unusual feature and what should become of it. Reason serves two purposes: it is
// the text to look for in the log, and its being empty is what tells the test to expect the
// feature to be kept. It must not be null, since its first character is read.
struct MalformedCase
{
    const char* Name;
    Tile::GeomType Type;
    std::vector<std::uint32_t> Geometry;
    Tags FeatureTags;
    const char* Reason; // in the one log line; empty when the feature is kept
};

class TileDecoderMalformed : public TileDecoderTest, public testing::WithParamInterface<MalformedCase>
{
};

TEST_P(TileDecoderMalformed, DropsTheFeatureWithOneLineOrKeepsIt)
{
    const MalformedCase& c = GetParam();
    Ruvadi::Core::Testing::LogCapture log;
    Tile tile;
    Tile::Layer& layer = AddLayer(tile, "landuse");
    AddFeature(layer, c.Type, c.Geometry, c.FeatureTags);
    // A sound feature after it is decoded as ever.
    AddFeature(layer, Tile::POLYGON, PolygonGeometry({Square(100, 100, 200, 200)}));
    // The damaged feature is number 0 of its layer, which the log line has to name. The sound one
    // behind it must survive in every case, so the expected count is 1 when the first is dropped
    // and 2 when it is kept.
    const DecodedTile decoded = Decode(tile);
    const bool dropped = c.Reason[0] != '\0';
    EXPECT_EQ(decoded.DroppedFeatures, dropped ? 1 : 0);
    EXPECT_EQ(decoded.Features.size(), dropped ? 1u : 2u);
    if (dropped)
    {
        const auto lines = log.Containing("dropped");
        // An assertion and not an expectation, because lines[0] is read next.
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(c.Reason), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find("tile 16/32742/21793: feature 0"), std::string::npos) << lines[0];
    }
}

// Replaces a single word of a valid geometry, so a case differs from sound input in just one
// place. The position is not checked and must lie inside the list.
std::vector<std::uint32_t> With(std::vector<std::uint32_t> geometry, std::size_t at, std::uint32_t value)
{
    geometry[at] = value;
    return geometry;
}

// For With, the positions that matter are the command words: 0 is the move-to, 3 the line-to for
// the other three corners, and 10 the close-path. Positions 1 and 2 and 4 to 9 hold the
// coordinates between them.
const std::vector<std::uint32_t> kSquare = PolygonGeometry({Square(100, 100, 300, 300)});

// HugeCount claims 2^29 - 1 points, the most a command word can hold, so the count has to be
// checked against the words that remain before anything is sized by it. RingOfRepeatedPoints comes
// down to two points, as its last equals its first. SelfCrossingRing has a signed area of 0 -
// 60000 + 80000 - 20000 = 0, the same as RingOfZeroArea, yet it must be kept: a check on the
// signed sum alone would drop it.
INSTANTIATE_TEST_SUITE_P(
    Cases, TileDecoderMalformed,
    testing::Values(
        MalformedCase{"NoGeometry", Tile::POLYGON, {}, {}, "no geometry"},
        MalformedCase{"CountOverrunsTheGeometry", Tile::POLYGON, With(kSquare, 3, Command(2, 9)), {}, "overruns"},
        MalformedCase{
            "HugeCount", Tile::LINESTRING, {Command(1, 1), 2, 2, Command(2, (1u << 29) - 1), 2, 2}, {}, "overruns"},
        MalformedCase{"MoveToOfTwo", Tile::POLYGON, With(kSquare, 0, Command(1, 2)), {}, "one move-to"},
        MalformedCase{"LineToOfNone", Tile::LINESTRING, {Command(1, 1), 2, 2, Command(2, 0)}, {}, "line-to"},
        MalformedCase{"ClosePathOfTwo", Tile::POLYGON, With(kSquare, 10, Command(7, 2)), {}, "close-path"},
        MalformedCase{
            "RingWithoutClosePath", Tile::POLYGON, LineGeometry({Square(100, 100, 300, 300)}), {}, "close-path"},
        MalformedCase{"ClosePathInALine", Tile::LINESTRING, kSquare, {}, "close-path in a line"},
        MalformedCase{"UnknownCommand", Tile::POLYGON, With(kSquare, 3, Command(5, 3)), {}, "line-to"},
        MalformedCase{"RingOfTwoPoints",
                      Tile::POLYGON,
                      PolygonGeometry({{{100, 100}, {300, 300}}}),
                      {},
                      "under 3 distinct points"},
        MalformedCase{"RingOfRepeatedPoints",
                      Tile::POLYGON,
                      PolygonGeometry({{{100, 100}, {100, 100}, {300, 300}, {100, 100}}}),
                      {},
                      "under 3 distinct points"},
        MalformedCase{
            "RingOfZeroArea", Tile::POLYGON, PolygonGeometry({{{100, 100}, {200, 200}, {300, 300}}}), {}, "zero area"},
        MalformedCase{
            "CoordinateFarOutside", Tile::POLYGON, PolygonGeometry({Square(0, 0, 4096 * 40, 100)}), {}, "far outside"},
        MalformedCase{"UnknownKind", Tile::POLYGON, kSquare, {{"kind", std::string("volcano")}}, "unknown kind"},
        MalformedCase{"KindNotAText", Tile::POLYGON, kSquare, {{"kind", 33.0}}, "kind is not a text"},
        // Kept: repeated neighbours are removed, a crossing ring is triangulated through its crossing.
        MalformedCase{"RepeatedNeighbours",
                      Tile::POLYGON,
                      PolygonGeometry({{{100, 100}, {300, 100}, {300, 100}, {300, 300}, {100, 300}}}),
                      {},
                      ""},
        MalformedCase{"SelfCrossingRing",
                      Tile::POLYGON,
                      PolygonGeometry({{{100, 100}, {300, 300}, {300, 100}, {100, 300}}}),
                      {},
                      ""}),
    [](const auto& info) { return std::string(info.param.Name); });

// Tag lists the encoding helper cannot write: an odd count, and indices past the tables.
TEST_F(TileDecoderTest, DropsFeaturesWithBrokenTagLists)
{
    // Tags are pairs of a key index and a value index. The feature's single name tag leaves one
    // key and one value in the layer's tables, so 0 is the only valid index in either; the second
    // list has a bad key and the third a bad value.
    const std::vector<std::vector<std::uint32_t>> tagLists = {{0}, {5, 0}, {0, 5}};
    const char* reasons[] = {"odd tag count", "tag index out of range", "tag index out of range"};
    for (std::size_t i = 0; i < tagLists.size(); ++i)
    {
        Ruvadi::Core::Testing::LogCapture log;
        Tile tile;
        Tile::Layer& layer = AddLayer(tile, "water");
        Tile::Feature& feature = AddFeature(layer, Tile::POLYGON, kSquare, {{"name", std::string("Pond")}});
        // Only the feature's own list is replaced. The layer keeps the key and value added with
        // it, so index 0 still points at something.
        feature.clear_tags();
        for (const std::uint32_t t : tagLists[i])
            feature.add_tags(t);
        const DecodedTile decoded = Decode(tile);
        EXPECT_EQ(decoded.Features.size(), 0u);
        EXPECT_EQ(decoded.DroppedFeatures, 1);
        EXPECT_EQ(log.Containing(reasons[i]).size(), 1u) << reasons[i];
    }
}

// Pixels are divided by the extent, so zero leaves no way to place anything in the layer. The
// whole layer counts as skipped, and its feature is not counted as dropped.
TEST_F(TileDecoderTest, SkipsALayerWithAnExtentOfZero)
{
    Ruvadi::Core::Testing::LogCapture log;
    Tile tile;
    AddFeature(AddLayer(tile, "water", 0), Tile::POLYGON, kSquare);
    const DecodedTile decoded = Decode(tile);
    EXPECT_TRUE(decoded.Features.empty());
    EXPECT_EQ(decoded.SkippedLayers, 1);
    EXPECT_EQ(log.Containing("an extent of 0").size(), 1u);
}

TEST(TileDecoder, SpendsAVertexBudgetPerTile)
{
    auto triangulator = CreateGluPolygonTriangulator();
    // Each square has 4 vertices. The first fits into the budget of 6; the second would bring the
    // total to 8 and is dropped, while the tile still decodes and keeps the first.
    TileDecoder decoder(*triangulator, TileDecodeLimits{.MaxVerticesPerTile = 6, .CoordinateMarginExtents = 16});
    Tile tile;
    Tile::Layer& layer = AddLayer(tile, "water");
    AddFeature(layer, Tile::POLYGON, kSquare);
    AddFeature(layer, Tile::POLYGON, kSquare);
    const auto decoded = decoder.Decode(kKey, Encode(tile));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->Features.size(), 1u);
    EXPECT_EQ(decoded->DroppedFeatures, 1);
}

TEST(TileDecoder, RefusesATileThatDoesNotParse)
{
    auto triangulator = CreateGluPolygonTriangulator();
    TileDecoder decoder(*triangulator);
    Tile tile;
    AddFeature(AddLayer(tile, "water"), Tile::POLYGON, kSquare);
    std::vector<std::uint8_t> bytes = Encode(tile);
    // One byte short, the layer's stated length runs past the end of the data. Unlike a broken
    // feature, which costs only itself, this fails the whole tile.
    bytes.pop_back();
    EXPECT_FALSE(decoder.Decode(kKey, bytes));
}

// Feature records the encoding helper cannot write: a geometry type the layout does not define, and a geometry
// value of 2^32 (a count no uint32 holds).
TEST(TileDecoder, DropsFeaturesThatNoEncoderOfTheLayoutWrites)
{
    auto triangulator = CreateGluPolygonTriangulator();
    TileDecoder decoder(*triangulator);
    // Layer "water" holding the feature record.
    const auto tileOf = [](std::vector<std::uint8_t> feature)
    {
        std::vector<std::uint8_t> layer{
            0x0a, 0x05, 'w', 'a', 't', 'e', 'r', 0x12, static_cast<std::uint8_t>(feature.size())};
        layer.insert(layer.end(), feature.begin(), feature.end());
        std::vector<std::uint8_t> bytes{0x1a, static_cast<std::uint8_t>(layer.size())};
        bytes.insert(bytes.end(), layer.begin(), layer.end());
        return bytes;
    };
    const std::pair<std::vector<std::uint8_t>, const char*> cases[] = {
        {{0x18, 0x09, 0x22, 0x03, 0x09, 0x02, 0x02}, "geometry type 9"},
        {{0x18, 0x03, 0x22, 0x05, 0x80, 0x80, 0x80, 0x80, 0x10}, "beyond 32 bits"},
    };
    for (const auto& [feature, reason] : cases)
    {
        Ruvadi::Core::Testing::LogCapture log;
        const auto decoded = decoder.Decode(kKey, tileOf(feature));
        // The tile still parses, so decoding must succeed and give up only the one feature.
        ASSERT_TRUE(decoded) << reason;
        EXPECT_TRUE(decoded->Features.empty()) << reason;
        EXPECT_EQ(decoded->DroppedFeatures, 1) << reason;
        EXPECT_EQ(log.Containing(reason).size(), 1u) << reason;
    }
}

// Answers every polygon with the triangles it was made with, whatever the rings.
class ScriptedTriangulator final : public IPolygonTriangulator
{
public:
    explicit ScriptedTriangulator(std::vector<std::uint32_t> indices) : m_indices(std::move(indices)) {}
    Ruvadi::Core::Result<PolygonTriangles> Triangulate(std::span<const RingPoint> points,
                                                       std::span<const std::uint32_t>) override
    {
        // Hands the input points back unchanged, so an index in the script refers to the ring's
        // points in the order the decoder passed them. The script is copied into each answer and
        // can be used again.
        return PolygonTriangles{{points.begin(), points.end()}, m_indices};
    }

private:
    std::vector<std::uint32_t> m_indices;
};

// A real triangulator cannot be made to give these answers on demand, so the scripted one does.
// Indices are checked when the tile is decoded, so whoever reads a feature's points through its
// indices stays within them.
TEST(TileDecoder, DropsAFeatureWhoseTrianglesPointPastItsPoints)
{
    // The square has 4 points, so 3 is the last valid index and 4 the first one past the end. In
    // the second row each index is in range, but 4 of them do not divide into triples.
    const std::pair<std::vector<std::uint32_t>, const char*> cases[] = {
        {{0, 1, 4}, "index 4 past its 4 points"},
        {{0, 1, 2, 3}, "4 indices, not triangles"},
    };
    for (const auto& [indices, reason] : cases)
    {
        Ruvadi::Core::Testing::LogCapture log;
        ScriptedTriangulator triangulator(indices);
        TileDecoder decoder(triangulator);
        Tile tile;
        AddFeature(AddLayer(tile, "buildings"), Tile::POLYGON, kSquare);
        const auto decoded = decoder.Decode(kKey, Encode(tile));
        ASSERT_TRUE(decoded);
        EXPECT_TRUE(decoded->Features.empty()) << reason;
        EXPECT_EQ(decoded->DroppedFeatures, 1) << reason;
        EXPECT_EQ(log.Containing(reason).size(), 1u) << reason;
    }
}

} // namespace
} // namespace Corvane::Platform::Keelmark
