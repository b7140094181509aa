/*
 * Runs AreaMapTileBuilder over small hand-made tiles and checks the meshes, objects, colours,
 * heights and log lines that come out. A test assembles features with a TileMaker, hands the tile
 * and a root transform to OnBuild, and reads the result through the returned context, which is
 * none when nothing was built. The builder is a component of the scene's template, and a fixture
 * member collects the log so that warnings and dropped features can be counted. The expected
 * counts rest on a square giving four vertices and six indices. The last tests cover what stays
 * behind between tiles, after OnDestroy and after the tile object is gone.
 */
#include "map/tiles/AreaMapTileBuilder.h"

#include "engine/LayerMask.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "map/tiles/tests/TileBuilderTestKit.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace Ruvadi::Map::Tiles
{
namespace
{

using namespace Testing;
using Engine::Color;

class AreaMapTileBuilderTest : public testing::Test
{
protected:
    // Must stay above m_builder: members are initialised in declaration order, and m_builder's
    // initialiser adds its component to this scene's template. The fixture holds only a reference
    // to that component.
    TileBuilderScene m_scene;
    // The tile builders' log group starts at Error, so the tests that expect a warning can pass
    // only while the group is lowered.
    TileBuilderLines m_log;
    AreaMapTileBuilder& m_builder = m_scene.Template().AddComponent<AreaMapTileBuilder>();
};

TEST_F(AreaMapTileBuilderTest, StartsWithTheWaterLayerAndItsBand)
{
    EXPECT_EQ(m_builder.m_name, "Area");
    EXPECT_EQ(m_builder.UsesLayer(), LayerKind::LAYER_WATER);
    EXPECT_EQ(m_builder.UsesLayerInternal(), MapLayerInternal::WATER);
    EXPECT_FLOAT_EQ(m_builder.ColorFactor(), 0.0006f);
    // Changing the layer changes which features are read, not the height they are drawn at: the
    // band does not follow m_layer.
    m_builder.m_layer = LayerKind::LAYER_LANDUSE;
    EXPECT_EQ(m_builder.UsesLayer(), LayerKind::LAYER_LANDUSE);
    EXPECT_EQ(m_builder.UsesLayerInternal(), MapLayerInternal::WATER) << "land use draws in the water band too";
}

// One land use kind with the vertex colour it must get and whether it logs the fallback warning.
// Name becomes the test's suffix, where googletest takes only letters, digits and underscores, and
// no duplicates.
struct LandUseCase
{
    const char* Name;
    FeatureKind Kind;
    Color Expected;
    bool Warns;
};

// The shared fixture already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring a second Test base and make the class ambiguous.
class AreaLandUseColour : public AreaMapTileBuilderTest, public testing::WithParamInterface<LandUseCase>
{
};

TEST_P(AreaLandUseColour, ColoursTheKindsTriangles)
{
    m_builder.m_layer = LayerKind::LAYER_LANDUSE;
    auto tile = TileMaker().Square(LayerKind::LAYER_LANDUSE, GetParam().Kind, 0.2f, 0.2f).Make();
    const TileBuildContext ctx = m_builder.OnBuild(*tile, m_scene.TileRoot());
    ASSERT_FALSE(ctx.IsNone());
    const auto& colors = BuiltMesh(ctx).DeviceColors();
    ASSERT_EQ(colors.size(), 4u);
    for (const Color color : colors)
        EXPECT_EQ(color, GetParam().Expected);
    // The prefix picks out the land use warnings, then the whole line is compared, so the kind
    // must be written as its enum number with nothing after it.
    const auto warnings = m_log.Containing("LandUse FeatureKind: ");
    if (GetParam().Warns)
    {
        ASSERT_EQ(warnings.size(), 1u);
        std::string expected = "LandUse FeatureKind: ";
        expected += std::to_string(static_cast<int>(GetParam().Kind));
        EXPECT_EQ(warnings[0], expected);
    }
    else
    {
        EXPECT_TRUE(warnings.empty());
    }
}

// Red is the fallback, with a warning, both for a named kind without a colour of its own
// (Cemetery) and for the undefined kind.
INSTANTIATE_TEST_SUITE_P(Kinds, AreaLandUseColour,
                         testing::Values(LandUseCase{"Meadow", FeatureKind::KIND_MEADOW, Color::Green(), false},
                                         LandUseCase{"Park", FeatureKind::KIND_PARK, Color::Blue(), false},
                                         LandUseCase{"Wood", FeatureKind::KIND_WOOD, Color(0, 0, 0, 1), false},
                                         LandUseCase{"Cemetery", FeatureKind::KIND_CEMETERY, Color::Red(), true},
                                         LandUseCase{"Undefined", FeatureKind::KIND_UNDEFINED, Color::Red(), true}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(AreaMapTileBuilderTest, GivesAMixedLandUseTileFourColourGroupsAndOneWarning)
{
    m_builder.m_layer = LayerKind::LAYER_LANDUSE;
    auto tile = TileMaker()
                    .Square(LayerKind::LAYER_LANDUSE, FeatureKind::KIND_MEADOW, 0.0f, 0.0f)
                    .Square(LayerKind::LAYER_LANDUSE, FeatureKind::KIND_PARK, 0.2f, 0.0f)
                    .Square(LayerKind::LAYER_LANDUSE, FeatureKind::KIND_WOOD, 0.4f, 0.0f)
                    .Square(LayerKind::LAYER_LANDUSE, FeatureKind::KIND_CEMETERY, 0.6f, 0.0f)
                    .Make();
    const TileBuildContext ctx = m_builder.OnBuild(*tile, m_scene.TileRoot());
    ASSERT_FALSE(ctx.IsNone());
    const auto& mesh = BuiltMesh(ctx);
    const auto& colors = mesh.DeviceColors();
    ASSERT_EQ(colors.size(), 16u);
    const Color expected[] = {Color::Green(), Color::Blue(), Color(0, 0, 0, 1), Color::Red()};
    // With four vertices a square, i / 4 is the square's place in the tile: vertex 9 belongs to
    // square 2, the wood, and must be black.
    for (std::size_t i = 0; i < colors.size(); ++i)
        EXPECT_EQ(colors[i], expected[i / 4]) << "vertex " << i;
    // Each square's triangles use its own four vertices only.
    const auto& indices = mesh.DeviceIndices();
    ASSERT_EQ(indices.size(), 24u);
    // With six indices a square, entry 13 belongs to square 2 and may only name vertices 8 to 11.
    // Without the square's base offset it would name one of vertices 0 to 3.
    for (std::size_t i = 0; i < indices.size(); ++i)
        EXPECT_EQ(indices[i] / 4, i / 6) << "index " << i;
    EXPECT_EQ(m_log.Containing("LandUse FeatureKind: ").size(), 1u);
}

TEST_F(AreaMapTileBuilderTest, LiftsWaterIntoItsBandInBlue)
{
    // The square starts at (0.5, 0.5) with a side of 0.1, so vertex 2, the opposite corner, must
    // have texture coordinates (0.6, 0.6).
    auto tile = TileMaker().Square(LayerKind::LAYER_WATER, FeatureKind::KIND_RIVER, 0.5f, 0.5f).Make();
    const TileBuildContext ctx = m_builder.OnBuild(*tile, m_scene.TileRoot());
    ASSERT_FALSE(ctx.IsNone());
    const auto& mesh = BuiltMesh(ctx);
    ASSERT_EQ(mesh.DeviceVertices().size(), 4u);
    for (std::size_t i = 0; i < 4; ++i)
    {
        // The water band's 0.003 plus one colour step of 0.0006 gives 0.0036. The tolerance is far
        // below a step, so a missing or doubled step fails.
        EXPECT_NEAR(mesh.DeviceVertices()[i].y, 0.003f + 0.0006f, 1e-7f);
        EXPECT_EQ(mesh.DeviceColors()[i], Color::Blue());
        EXPECT_EQ(mesh.DeviceNormals()[i], Engine::Vector3::Up());
    }
    // Texture coordinates are the position in the tile.
    EXPECT_NEAR(mesh.DeviceUVs()[2].x, 0.6f, 1e-6f);
    EXPECT_NEAR(mesh.DeviceUVs()[2].y, 0.6f, 1e-6f);
    EXPECT_TRUE(m_log.Lines.empty());
}

TEST_F(AreaMapTileBuilderTest, BuildsOneNamedMeshObjectUnderTheTile)
{
    auto material = std::make_shared<Engine::Material>("water");
    m_builder.m_material = material;
    auto tile = TileMaker()
                    .Square(LayerKind::LAYER_WATER, FeatureKind::KIND_RIVER, 0.1f, 0.1f)
                    .Square(LayerKind::LAYER_WATER, FeatureKind::KIND_LAKE, 0.5f, 0.5f)
                    .Make();
    const TileBuildContext ctx = m_builder.OnBuild(*tile, m_scene.TileRoot());
    ASSERT_FALSE(ctx.IsNone());
    Engine::GameObject& object = *ctx.Object();
    EXPECT_EQ(object.Name(), "Area");
    EXPECT_EQ(object.GetTransform().Parent(), &m_scene.TileRoot());
    EXPECT_EQ(object.GetTransform().LocalPosition, Engine::Vector3());
    const auto* renderer = object.GetComponent<Engine::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->GetMaterial(), material.get());
    const Engine::Mesh& mesh = *renderer->GetMesh();
    EXPECT_EQ(mesh.Name(), "MeshBuilder_Build_Area: 16/32741/21790");
    EXPECT_EQ(mesh.DeviceVertices().size(), 8u);
    // Both squares share one vertex buffer: the second repeats 0, 1, 2, 0, 2, 3 with 4 added for
    // the vertices of the first.
    EXPECT_EQ(mesh.DeviceIndices(), (std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}));
    EXPECT_FALSE(mesh.IsReadable());
}

TEST_F(AreaMapTileBuilderTest, PutsItsObjectOnTheEnvironmentLayer)
{
    // A negative number means the layer table lacks the name. The skip leaves the test at once, so
    // the comparison at the end runs only with a real layer.
    const int environment = Engine::LayerMask::NameToLayer(FeatureMapTileBuilder::kRenderLayer);
    if (environment < 0)
        GTEST_SKIP() << "the engine's layer table has no \"Environment\" layer yet";
    auto tile = TileMaker().Square(LayerKind::LAYER_WATER, FeatureKind::KIND_RIVER, 0.1f, 0.1f).Make();
    const TileBuildContext ctx = m_builder.OnBuild(*tile, m_scene.TileRoot());
    ASSERT_FALSE(ctx.IsNone());
    EXPECT_EQ(ctx.Object()->Layer(), environment);
}

TEST_F(AreaMapTileBuilderTest, BuildsOnlyTheListedKindsInTheirOrder)
{
    m_builder.m_layer = LayerKind::LAYER_LANDUSE;
    // Only the two parks remain, in the tile's order: the one at x 0.2 starts at vertex 0, the one
    // at 0.6 at vertex 4.
    m_builder.m_features = {FeatureKind::KIND_PARK};
    auto tile = TileMaker()
                    .Square(LayerKind::LAYER_LANDUSE, FeatureKind::KIND_MEADOW, 0.0f, 0.0f)
                    .Square(LayerKind::LAYER_LANDUSE, FeatureKind::KIND_PARK, 0.2f, 0.0f)
                    .Square(LayerKind::LAYER_LANDUSE, FeatureKind::KIND_CEMETERY, 0.4f, 0.0f)
                    .Square(LayerKind::LAYER_LANDUSE, FeatureKind::KIND_PARK, 0.6f, 0.0f)
                    .Make();
    const TileBuildContext parks = m_builder.OnBuild(*tile, m_scene.TileRoot());
    ASSERT_FALSE(parks.IsNone());
    const auto& vertices = BuiltMesh(parks).DeviceVertices();
    ASSERT_EQ(vertices.size(), 8u);
    EXPECT_FLOAT_EQ(vertices[0].x, 0.2f);
    EXPECT_FLOAT_EQ(vertices[4].x, 0.6f);
    EXPECT_TRUE(m_log.Lines.empty()) << "the cemetery was not built, so not warned about";

    // The tile has no wood, so that entry adds nothing, and the cemetery is still unlisted. The
    // meadow takes vertices 0 to 3 and the parks 4 to 11, the second park starting at 8.
    m_builder.m_features = {FeatureKind::KIND_WOOD, FeatureKind::KIND_MEADOW, FeatureKind::KIND_PARK};
    const TileBuildContext ordered = m_builder.OnBuild(*tile, m_scene.TileRoot());
    ASSERT_FALSE(ordered.IsNone());
    const auto& colors = BuiltMesh(ordered).DeviceColors();
    ASSERT_EQ(colors.size(), 12u);
    EXPECT_EQ(colors[0], Color::Green());
    EXPECT_EQ(colors[4], Color::Blue());
    EXPECT_FLOAT_EQ(BuiltMesh(ordered).DeviceVertices()[8].x, 0.6f);
}

TEST_F(AreaMapTileBuilderTest, YieldsNothingForATileWithoutItsFeatures)
{
    // The builder is still on its default water layer, so neither the park nor the road is a
    // feature of its own.
    auto tile = TileMaker()
                    .Square(LayerKind::LAYER_LANDUSE, FeatureKind::KIND_PARK, 0.0f, 0.0f)
                    .Line(FeatureKind::KIND_MINOR_ROAD, {{0, 0, 0}, {1, 0, 1}}, {2})
                    .Make();
    // Counted before the build, so an empty object left under the root would show even if the
    // context is none.
    const std::size_t children = m_scene.TileRoot().Children().size();
    const TileBuildContext ctx = m_builder.OnBuild(*tile, m_scene.TileRoot());
    EXPECT_TRUE(ctx.IsNone());
    EXPECT_EQ(m_scene.TileRoot().Children().size(), children);
    m_builder.OnDestroy(*tile, ctx); // nothing to release
}

// A triangle list that does not fit an area of three points, with a part of the reason the log
// must give. Valid indices are 0 to 2, and their number must be a multiple of three.
struct BadTrianglesCase
{
    const char* Name;
    std::vector<int> Indices;
    const char* Reason;
};

class AreaBadTriangles : public AreaMapTileBuilderTest, public testing::WithParamInterface<BadTrianglesCase>
{
};

TEST_P(AreaBadTriangles, DropsTheFeatureWithOneErrorAndKeepsTheOthers)
{
    // The bad area stands between two good squares: the one before it must survive the drop, and
    // the one after it must still be built. Its position, counted from 0, is the "feature 1"
    // looked for in the log line.
    auto tile = TileMaker()
                    .Square(LayerKind::LAYER_WATER, FeatureKind::KIND_RIVER, 0.0f, 0.0f)
                    .Area(LayerKind::LAYER_WATER, FeatureKind::KIND_LAKE,
                          {{0.5f, 0, 0.5f}, {0.5f, 0, 0.6f}, {0.6f, 0, 0.6f}}, GetParam().Indices, "Bad Pond")
                    .Square(LayerKind::LAYER_WATER, FeatureKind::KIND_WATER, 0.8f, 0.8f)
                    .Make();
    const TileBuildContext ctx = m_builder.OnBuild(*tile, m_scene.TileRoot());
    ASSERT_FALSE(ctx.IsNone());
    const auto& mesh = BuiltMesh(ctx);
    // A dropped feature must leave no points behind either: its three would make 11 vertices.
    EXPECT_EQ(mesh.DeviceVertices().size(), 8u) << "the two good squares only";
    for (const auto index : mesh.DeviceIndices())
        EXPECT_LT(index, 8u);
    ASSERT_EQ(m_log.Lines.size(), 1u);
    const std::string& line = m_log.Lines[0];
    EXPECT_NE(line.find("tile 16/32741/21790"), std::string::npos) << line;
    EXPECT_NE(line.find("feature 1"), std::string::npos) << line;
    EXPECT_NE(line.find("Bad Pond"), std::string::npos) << line;
    EXPECT_NE(line.find(GetParam().Reason), std::string::npos) << line;
    EXPECT_EQ(m_builder.DroppedFeatures(), 1);
}

// IndexFarPast has a good first triangle, and the feature is still dropped whole.
// NotWholeTriangles has only indices in range, so its count of 4 alone rejects it.
INSTANTIATE_TEST_SUITE_P(
    Lists, AreaBadTriangles,
    testing::Values(BadTrianglesCase{"IndexAtThePointCount", {0, 1, 3}, "index 3 is outside its 3 points"},
                    BadTrianglesCase{"IndexFarPast", {0, 1, 2, 0, 2, 70000}, "index 70000 is outside"},
                    BadTrianglesCase{"NegativeIndex", {0, -1, 2}, "index -1 is outside"},
                    BadTrianglesCase{"NotWholeTriangles", {0, 1, 2, 0}, "4 triangle indices are not whole"},
                    BadTrianglesCase{"OneIndex", {0}, "1 triangle indices are not whole"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(AreaMapTileBuilderTest, LeavesTheMeshBuilderEmptyForTheNextTile)
{
    auto first = TileMaker().Square(LayerKind::LAYER_WATER, FeatureKind::KIND_RIVER, 0.0f, 0.0f).Make(1, 1);
    auto second = TileMaker().Square(LayerKind::LAYER_WATER, FeatureKind::KIND_LAKE, 0.5f, 0.5f).Make(1, 2);
    auto& otherRoot = m_scene.NewTileObject("16/1/2").GetTransform();
    // A second area builder of the template shares the class's mesh builder.
    auto& landUse = m_scene.Template().AddComponent<AreaMapTileBuilder>();
    landUse.m_layer = LayerKind::LAYER_LANDUSE;
    // The order of the three builds is the test. Water left in the shared mesh builder would give
    // the land use build an object, or give the last mesh 8 vertices starting at x 0 instead of 4
    // starting at 0.5.
    ASSERT_FALSE(m_builder.OnBuild(*first, m_scene.TileRoot()).IsNone());
    EXPECT_TRUE(landUse.OnBuild(*first, m_scene.TileRoot()).IsNone()) << "no land use: nothing left over";
    const TileBuildContext ctx = m_builder.OnBuild(*second, otherRoot);
    ASSERT_FALSE(ctx.IsNone());
    EXPECT_EQ(BuiltMesh(ctx).DeviceVertices().size(), 4u);
    EXPECT_FLOAT_EQ(BuiltMesh(ctx).DeviceVertices()[0].x, 0.5f);
}

TEST_F(AreaMapTileBuilderTest, ReleasesTheTilesMeshAndBuildsLaterTilesWithTheSwitchedMaterial)
{
    auto day = std::make_shared<Engine::Material>("day");
    auto night = std::make_shared<Engine::Material>("night");
    m_builder.m_material = day;
    auto tile = TileMaker().Square(LayerKind::LAYER_WATER, FeatureKind::KIND_RIVER, 0.0f, 0.0f).Make();
    const TileBuildContext built = m_builder.OnBuild(*tile, m_scene.TileRoot());
    ASSERT_FALSE(built.IsNone());
    m_builder.SwitchBuilderMaterial(night);
    auto* renderer = built.Object()->GetComponent<Engine::MeshRenderer>();
    EXPECT_EQ(renderer->GetMaterial(), day.get()) << "built meshes keep theirs";
    const TileBuildContext later = m_builder.OnBuild(*tile, m_scene.NewTileObject("later").GetTransform());
    ASSERT_FALSE(later.IsNone());
    EXPECT_EQ(later.Object()->GetComponent<Engine::MeshRenderer>()->GetMaterial(), night.get());

    // Release goes by the context, not by the tile: both builds used the same tile, yet only the
    // first one's mesh goes. Its object and renderer remain, so the renderer can still be read.
    m_builder.OnDestroy(*tile, built);
    EXPECT_EQ(renderer->GetMesh(), nullptr);
    EXPECT_NE(later.Object()->GetComponent<Engine::MeshRenderer>()->GetMesh(), nullptr);
}

TEST_F(AreaMapTileBuilderTest, ReadsAGoneObjectAsNothingToRelease)
{
    auto tile = TileMaker().Square(LayerKind::LAYER_WATER, FeatureKind::KIND_RIVER, 0.0f, 0.0f).Make();
    Engine::GameObject& tileObject = m_scene.NewTileObject("gone");
    const TileBuildContext built = m_builder.OnBuild(*tile, tileObject.GetTransform());
    ASSERT_FALSE(built.IsNone());
    // The builder's object hangs under the tile object and goes with it. The context turns none by
    // itself, without OnDestroy, and a late OnDestroy with it must do no harm.
    m_scene.Runtime().Destroy(tileObject);
    EXPECT_TRUE(built.IsNone());
    m_builder.OnDestroy(*tile, built);
}

} // namespace
} // namespace Ruvadi::Map::Tiles
