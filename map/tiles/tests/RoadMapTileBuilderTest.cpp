/*
 * Builds small hand-made tiles with the road builder and reads back the mesh, the object and the
 * log lines that result. The fixture adds the builder to the scene's template, and its helper
 * keeps the tile it made so that a test can build or destroy it again. Most expected sizes follow
 * from one layout: a strip of n points becomes (n - 1) * 8 segments, and each pass over it has a
 * pair of vertices for every ring and one for each end cap. Wide roads stack four such passes,
 * narrower kinds two.
 */
#include "map/tiles/RoadMapTileBuilder.h"

#include "engine/LayerMask.h"
#include "map/tiles/tests/TileBuilderTestKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Map::Tiles
{
namespace
{

using namespace Testing;
using Engine::Color;

class RoadMapTileBuilderTest : public testing::Test
{
protected:
    // A straight strip from west to east across the middle of the tile.
    [[nodiscard]] TileBuildContext BuildStraight(FeatureKind kind)
    {
        // The last list gives the number of points in each strip, here one strip of two. The strip
        // is 0.6 tile units long, a length the texture test uses.
        m_tile = TileMaker().Line(kind, {{0.2f, 0, 0.5f}, {0.8f, 0, 0.5f}}, {2}).Make();
        return m_builder.OnBuild(*m_tile, m_scene.TileRoot());
    }

    TileBuilderScene m_scene;
    TileBuilderLines m_log;
    // Made from m_scene's template, so m_scene has to be declared, and thus constructed, before
    // it.
    RoadMapTileBuilder& m_builder = m_scene.Template().AddComponent<RoadMapTileBuilder>();
    std::shared_ptr<Corvane::Platform::Keelmark::MapTile> m_tile;
};

// The other tests' numbers rest on these defaults: 8 segments a span fixes the vertex counts, and
// the width, outline and sidewalk factors fix the half-widths.
TEST_F(RoadMapTileBuilderTest, StartsWithTheRoadsLayerAndItsBand)
{
    EXPECT_EQ(m_builder.m_name, "Road");
    EXPECT_EQ(m_builder.UsesLayer(), LayerKind::LAYER_ROADS);
    EXPECT_EQ(m_builder.UsesLayerInternal(), MapLayerInternal::ROAD);
    EXPECT_FLOAT_EQ(m_builder.ColorFactor(), 0.0006f);
    EXPECT_FLOAT_EQ(m_builder.m_roadWidth, 0.05f);
    EXPECT_FLOAT_EQ(m_builder.m_roadYOffset, 0.001f);
    EXPECT_EQ(m_builder.m_segmentsPerPoint, 8);
    EXPECT_FLOAT_EQ(m_builder.m_outline, 1.05f);
    EXPECT_FLOAT_EQ(m_builder.m_majorRoadSidewalk, 1.5f);
}

TEST_F(RoadMapTileBuilderTest, MakesFourRibbonsOfTwentyTwoVerticesForATwoPointHighway)
{
    const TileBuildContext ctx = BuildStraight(FeatureKind::KIND_HIGHWAY);
    ASSERT_FALSE(ctx.IsNone());
    const auto& mesh = BuiltMesh(ctx);
    EXPECT_EQ(mesh.Name(), "MeshBuilder_Build_Road: 16/32741/21790");
    // Eight segments have 9 rings; with two caps that is 11 pairs or 22 vertices a pass, and 88
    // for four passes. Eleven pairs enclose 10 quads of 6 indices each.
    ASSERT_EQ(mesh.DeviceVertices().size(), 88u);
    EXPECT_EQ(mesh.DeviceIndices().size(), 4u * 10u * 6u);
    const Color passes[] = {Color::Red(), Color::Green(), Color::Blue(), Color(0, 0, 0, 1)};
    // The passes lie one after another in the arrays, so i / 22 is the pass: vertex 21 is still
    // red and vertex 22 is the first green one.
    for (std::size_t i = 0; i < 88; ++i)
        EXPECT_EQ(mesh.DeviceColors()[i], passes[i / 22]) << "vertex " << i;
    for (const auto index : mesh.DeviceIndices())
        EXPECT_LT(index, 88u);
}

TEST_F(RoadMapTileBuilderTest, PutsItsObjectOnTheEnvironmentLayerWithoutShadows)
{
    const TileBuildContext ctx = BuildStraight(FeatureKind::KIND_MINOR_ROAD);
    ASSERT_FALSE(ctx.IsNone());
    const int environment = Engine::LayerMask::NameToLayer("Environment");
    // Without this, a lookup that gave 0 or less could match an object whose layer was never set.
    ASSERT_GT(environment, 0);
    EXPECT_EQ(ctx.Object()->Layer(), environment);
    EXPECT_EQ(ctx.Object()->GetComponent<Engine::MeshRenderer>()->ShadowCasting, Engine::ShadowCastingMode::Off);
}

// Checks that a destroyed tile's vertex memory is used again and that tiles built in it come out
// the same as the first.
TEST_F(RoadMapTileBuilderTest, HandsTheArraysOfAGoneTilesMeshToTheTilesBuiltAfterIt)
{
    const TileBuildContext first = BuildStraight(FeatureKind::KIND_HIGHWAY);
    ASSERT_FALSE(first.IsNone());
    // Kept only to compare addresses. The vertices are copied on the next line because the mesh
    // gives up its arrays when the tile goes.
    const Engine::Vector3* memory = BuiltMesh(first).DeviceVertices().data();
    const std::vector<Engine::Vector3> expected = BuiltMesh(first).DeviceVertices();
    m_builder.OnDestroy(*m_tile, first);
    EXPECT_EQ(first.Object()->GetComponent<Engine::MeshRenderer>()->GetMesh(), nullptr);

    // The builder goes on in the gone mesh's arrays: the tile after next is meshed in them.
    const TileBuildContext second = m_builder.OnBuild(*m_tile, m_scene.NewTileObject("second").GetTransform());
    const TileBuildContext third = m_builder.OnBuild(*m_tile, m_scene.NewTileObject("third").GetTransform());
    ASSERT_FALSE(second.IsNone());
    ASSERT_FALSE(third.IsNone());
    EXPECT_EQ(BuiltMesh(third).DeviceVertices().data(), memory);
    // Equal contents show that nothing of an earlier tile stays behind in arrays that are used
    // again.
    EXPECT_EQ(BuiltMesh(second).DeviceVertices(), expected);
    EXPECT_EQ(BuiltMesh(third).DeviceVertices(), expected);
    EXPECT_EQ(BuiltMesh(third).Name(), "MeshBuilder_Build_Road: third");
}

TEST_F(RoadMapTileBuilderTest, LeavesAMeshStillSharedElsewhereWholeWhenItsTileGoes)
{
    const TileBuildContext built = BuildStraight(FeatureKind::KIND_HIGHWAY);
    ASSERT_FALSE(built.IsNone());
    auto* renderer = built.Object()->GetComponent<Engine::MeshRenderer>();
    // Taking the mesh and setting it again leaves two owners, the renderer and this pointer. The
    // builder must then let go of the mesh without emptying its arrays, or the other owner would
    // lose its vertices.
    const std::shared_ptr<Engine::Mesh> shared = renderer->TakeMesh();
    renderer->SetMesh(shared); // as a copy of the tile's object would share it
    m_builder.OnDestroy(*m_tile, built);
    EXPECT_EQ(renderer->GetMesh(), nullptr);
    EXPECT_EQ(shared->DeviceVertices().size(), 88u);
    EXPECT_EQ(shared->VertexCount(), 88u);
}

// The number of half-widths is also the number of passes expected for the kind: 4 give 88
// vertices, 2 give 44.
struct RoadKindCase
{
    const char* Name;
    FeatureKind Kind;
    // Half-widths of each pass, in tile units.
    std::vector<float> HalfWidths;
    bool Warns;
};

class RoadKinds : public RoadMapTileBuilderTest, public testing::WithParamInterface<RoadKindCase>
{
};

TEST_P(RoadKinds, WidensEachPassAndLiftsTheSurfaceHighest)
{
    const TileBuildContext ctx = BuildStraight(GetParam().Kind);
    ASSERT_FALSE(ctx.IsNone());
    const auto& vertices = BuiltMesh(ctx).DeviceVertices();
    const auto& halfWidths = GetParam().HalfWidths;
    ASSERT_EQ(vertices.size(), 22u * halfWidths.size());
    // Starts far above any road's height, so the first pass is compared without a special case.
    float previousY = 1.0f;
    for (std::size_t pass = 0; pass < halfWidths.size(); ++pass)
    {
        // The first ring at the west end: the pair after the start cap, north (-side) then south.
        const Vector3 north = vertices[pass * 22 + 2];
        // Within a pass, vertices 0 and 1 are the start cap, 2 and 3 the first ring, 18 and 19 the
        // last ring, 20 and 21 the end cap.
        const Vector3 south = vertices[pass * 22 + 3];
        EXPECT_NEAR(north.z - 0.5f, halfWidths[pass], 1e-4f) << "pass " << pass;
        EXPECT_NEAR(0.5f - south.z, halfWidths[pass], 1e-4f) << "pass " << pass;
        EXPECT_NEAR(north.x, 0.2f, 1e-5f);
        // The start cap reaches a sixth of the half-width beyond the end.
        EXPECT_NEAR(vertices[pass * 22].x, 0.2f - halfWidths[pass] / 6.0f, 1e-5f) << "pass " << pass;
        // For a highway's surface the end cap lies at 0.8 + 0.033333 / 6, about 0.80556.
        EXPECT_NEAR(vertices[pass * 22 + 21].x, 0.8f + halfWidths[pass] / 6.0f, 1e-5f) << "pass " << pass;
        EXPECT_LT(north.y, previousY) << "pass " << pass << " lies below the one before";
        previousY = north.y;
    }
    EXPECT_EQ(m_log.Containing("Roads FeatureKind: ").size(), GetParam().Warns ? 1u : 0u);
}

// The surface's half-width is 2/3 of the 0.05 road width for the three road kinds, 1/3 for a path
// and 1/4 for rail. The second pass is 1.05 times the surface, and a road's third is 1.5 times it:
// 0.033333 gives 0.035 and 0.05.
INSTANTIATE_TEST_SUITE_P(
    Kinds, RoadKinds,
    testing::Values(RoadKindCase{"Highway", FeatureKind::KIND_HIGHWAY, {0.033333f, 0.035f, 0.05f, 0.0505f}, false},
                    RoadKindCase{"MajorRoad", FeatureKind::KIND_MAJOR_ROAD, {0.033333f, 0.035f, 0.05f, 0.0505f}, false},
                    RoadKindCase{"MinorRoad", FeatureKind::KIND_MINOR_ROAD, {0.033333f, 0.035f, 0.05f, 0.0505f}, false},
                    RoadKindCase{"Path", FeatureKind::KIND_PATH, {0.016667f, 0.0175f}, false},
                    RoadKindCase{"Rail", FeatureKind::KIND_RAIL, {0.0125f, 0.013125f}, true}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(RoadMapTileBuilderTest, LiftsAMajorRoadsSurfaceAboveItsBand)
{
    const TileBuildContext ctx = BuildStraight(FeatureKind::KIND_MAJOR_ROAD);
    ASSERT_FALSE(ctx.IsNone());
    const auto& mesh = BuiltMesh(ctx);
    for (std::size_t i = 0; i < 22; ++i)
    {
        // The sum is 0.0073, of which the first part is the builder's m_roadYOffset. The caps are
        // among the 22 vertices and lie at the same height.
        EXPECT_NEAR(mesh.DeviceVertices()[i].y, 0.001f + 0.0045f + 0.0018f, 1e-6f) << "vertex " << i;
        EXPECT_EQ(mesh.DeviceNormals()[i], Vector3::Up());
    }
}

TEST_F(RoadMapTileBuilderTest, WindsEveryTriangleClockwiseFromAboveAlongABend)
{
    // Four points have three spans of 8 segments each. The turns test the winding where the two
    // edges of the ribbon differ in length.
    m_tile = TileMaker()
                 .Line(FeatureKind::KIND_MINOR_ROAD,
                       {{0.1f, 0, 0.1f}, {0.5f, 0, 0.2f}, {0.6f, 0, 0.7f}, {0.2f, 0, 0.9f}}, {4})
                 .Make();
    const TileBuildContext ctx = m_builder.OnBuild(*m_tile, m_scene.TileRoot());
    ASSERT_FALSE(ctx.IsNone());
    const auto& mesh = BuiltMesh(ctx);
    const auto& v = mesh.DeviceVertices();
    const auto& indices = mesh.DeviceIndices();
    // 24 segments: 25 rings and two cap pairs per pass, 26 quads.
    ASSERT_EQ(v.size(), 4u * 54u);
    ASSERT_EQ(indices.size(), 4u * 26u * 6u);
    for (std::size_t t = 0; t < indices.size(); t += 3)
    {
        const Vector3 a = v[indices[t]];
        const Vector3 b = v[indices[t + 1]];
        const Vector3 c = v[indices[t + 2]];
        // Seen from above, with x east to the right and z north up, clockwise is a negative signed area.
        const float cross = (b.x - a.x) * (c.z - a.z) - (b.z - a.z) * (c.x - a.x);
        // Going from (0, 0) north to (0, 1) and then to (1, 0) in the east gives 0 * 0 - 1 * 1 =
        // -1, clockwise. The strict comparison also rejects triangles without area.
        EXPECT_LT(cross, 0.0f) << "triangle " << t / 3;
    }
}

TEST_F(RoadMapTileBuilderTest, RunsTheTextureAlongTheRoad)
{
    const TileBuildContext ctx = BuildStraight(FeatureKind::KIND_MINOR_ROAD);
    ASSERT_FALSE(ctx.IsNone());
    const auto& uv = BuiltMesh(ctx).DeviceUVs();
    EXPECT_EQ(uv[0], Engine::Vector2(0, 0));
    EXPECT_EQ(uv[1], Engine::Vector2(1, 0));
    // The last ring of the surface: 0.6 tile units run, over twice the width, over the width factor.
    EXPECT_NEAR(uv[19].y, 0.6f / (2.0f * 0.05f) / (2.0f / 3.0f), 1e-3f);
    EXPECT_EQ(uv[20].y, uv[19].y);
}

TEST_F(RoadMapTileBuilderTest, WarnsOnceForEachStripOfAnUnlistedKind)
{
    // The rail feature has five points in two strips and so warns twice. The minor road is a
    // listed kind and adds no warning.
    m_tile = TileMaker()
                 .Line(FeatureKind::KIND_RAIL,
                       {{0.1f, 0, 0.1f}, {0.9f, 0, 0.1f}, {0.1f, 0, 0.6f}, {0.5f, 0, 0.7f}, {0.9f, 0, 0.6f}}, {2, 3})
                 .Line(FeatureKind::KIND_MINOR_ROAD, {{0.1f, 0, 0.9f}, {0.9f, 0, 0.9f}}, {2})
                 .Make();
    ASSERT_FALSE(m_builder.OnBuild(*m_tile, m_scene.TileRoot()).IsNone());
    const auto warnings = m_log.Containing("Roads FeatureKind: ");
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_EQ(warnings[0], "Roads FeatureKind: 37") << "the rail's kind number";
    EXPECT_EQ(warnings[1], warnings[0]);
}

TEST_F(RoadMapTileBuilderTest, GivesAOnePointStripItsVerticesAndNoTriangle)
{
    m_tile = TileMaker().Line(FeatureKind::KIND_PATH, {{0.4f, 0, 0.4f}}, {1}).Make();
    const TileBuildContext ctx = m_builder.OnBuild(*m_tile, m_scene.TileRoot());
    ASSERT_FALSE(ctx.IsNone());
    // A path has two passes. With a single point each has one ring and two caps, 6 vertices, and
    // the result still counts as built though it has no triangles.
    EXPECT_EQ(BuiltMesh(ctx).DeviceVertices().size(), 2u * 6u);
    EXPECT_TRUE(BuiltMesh(ctx).DeviceIndices().empty());
}

// Strip lengths that do not fit a feature of three points.
struct BadStripsCase
{
    const char* Name;
    std::vector<int> Strips;
};

class RoadBadStrips : public RoadMapTileBuilderTest, public testing::WithParamInterface<BadStripsCase>
{
};

TEST_P(RoadBadStrips, DropsTheFeatureWithOneErrorAndKeepsTheOthers)
{
    m_tile =
        TileMaker()
            .Line(FeatureKind::KIND_MINOR_ROAD, {{0.1f, 0, 0.1f}, {0.9f, 0, 0.1f}, {0.5f, 0, 0.5f}}, GetParam().Strips)
            .Line(FeatureKind::KIND_MINOR_ROAD, {{0.1f, 0, 0.9f}, {0.9f, 0, 0.9f}}, {2})
            .Make();
    const TileBuildContext ctx = m_builder.OnBuild(*m_tile, m_scene.TileRoot());
    ASSERT_FALSE(ctx.IsNone());
    // One two-point minor road makes 88 vertices, so nothing of the bad feature is in the mesh,
    // not even a strip that would have fitted.
    EXPECT_EQ(BuiltMesh(ctx).DeviceVertices().size(), 88u) << "the good road only";
    ASSERT_EQ(m_log.Lines.size(), 1u);
    EXPECT_NE(m_log.Lines[0].find("tile 16/32741/21790: feature 0"), std::string::npos) << m_log.Lines[0];
}

// In the second case the first strip fits, but the two together need 4 points of 3. In the third
// the lengths add up to 3, so the empty strip alone is the error.
INSTANTIATE_TEST_SUITE_P(Lists, RoadBadStrips,
                         testing::Values(BadStripsCase{"PastThePoints", {4}},
                                         BadStripsCase{"SecondPastThePoints", {2, 2}}, BadStripsCase{"Empty", {0, 3}},
                                         BadStripsCase{"Negative", {-1}}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(RoadMapTileBuilderTest, SkipsFeaturesOfOtherShapes)
{
    // The layer and the kind are ones the builder accepts, so only the shape can cause the skip.
    // It leaves no object and, unlike a bad strip list, no log line.
    m_tile = TileMaker().Square(LayerKind::LAYER_ROADS, FeatureKind::KIND_MINOR_ROAD, 0.2f, 0.2f).Make();
    EXPECT_TRUE(m_builder.OnBuild(*m_tile, m_scene.TileRoot()).IsNone());
    EXPECT_TRUE(m_log.Lines.empty());
}

} // namespace
} // namespace Ruvadi::Map::Tiles
