/*
 * Checks the two things BuildingMapTileBuilder makes from a footprint: roof and wall geometry in
 * the tile's mesh, and a model instance placed under the tile's root. AddFootprint supplies
 * regular polygons whose vertex, index and wall counts follow from the number of points, and
 * AddModels supplies templates whose instance counters show which model was picked. Random picks
 * are made repeatable by seeding, either through a source given to the builder or through the
 * runtime's own. The digit sum at the end is a static function and is tested without a scene.
 */
#include "map/tiles/BuildingMapTileBuilder.h"

#include "engine/LayerMask.h"
#include "engine/ObjectTemplate.h"
#include "engine/RandomSource.h"
#include "map/tiles/tests/TileBuilderTestKit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

namespace Ruvadi::Map::Tiles
{
namespace
{

using namespace Testing;
using Corvane::Platform::Keelmark::LineSegment;
using Engine::Color;

// A footprint of n points on a circle round (cx, cz), counter-clockwise in (x, z), fanned into clockwise triangles,
// its edges oriented with the inside on their left.
void AddFootprint(TileMaker& maker, int n, float cx = 0.5f, float cz = 0.5f, float radius = 0.05f)
{
    // Needs n of at least 3. The fan gives n - 2 triangles and the edge loop n edges, the last one
    // closing back to point 0: four points give triangles 0, 2, 1 and 0, 3, 2 and four edges. The
    // edges read the points, so they must be made before the points are moved into the maker.
    std::vector<Vector3> points;
    for (int i = 0; i < n; ++i)
    {
        const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(n);
        points.push_back({cx + radius * std::cos(angle), 0.0f, cz + radius * std::sin(angle)});
    }
    std::vector<int> indices;
    for (int i = 1; i + 1 < n; ++i)
        indices.insert(indices.end(), {0, i + 1, i});
    std::vector<LineSegment> edges;
    for (int i = 0; i < n; ++i)
        edges.push_back({points[static_cast<std::size_t>(i)], points[static_cast<std::size_t>((i + 1) % n)]});
    maker.Building(std::move(points), std::move(indices), std::move(edges));
}

class BuildingMapTileBuilderTest : public testing::Test
{
protected:
    // Models that make an object named after themselves.
    void AddModels(int count)
    {
        // The name is captured by value because the factory runs later, during a build, when this
        // iteration's string is gone.
        for (int i = 0; i < count; ++i)
        {
            std::string name = "model";
            name += std::to_string(i);
            m_builder.fbxs.push_back(std::make_shared<Engine::ObjectTemplate>(
                name, [name](Engine::Runtime& runtime) -> Engine::GameObject& { return runtime.CreateObject(name); }));
        }
    }
    [[nodiscard]] int Instances(int model) const
    {
        return m_builder.fbxs[static_cast<std::size_t>(model)]->Instances();
    }

    // Declared before m_builder, whose initialiser already uses the scene's template.
    TileBuilderScene m_scene;
    TileBuilderLines m_log;
    BuildingMapTileBuilder& m_builder = m_scene.Template().AddComponent<BuildingMapTileBuilder>();
};

TEST_F(BuildingMapTileBuilderTest, StartsWithTheBuildingsLayerAndItsBand)
{
    EXPECT_EQ(m_builder.m_name, "Building");
    EXPECT_EQ(m_builder.UsesLayer(), LayerKind::LAYER_BUILDINGS);
    EXPECT_EQ(m_builder.UsesLayerInternal(), MapLayerInternal::BUILDINGS);
    EXPECT_EQ(m_builder.ColorFactor(), 0.0f);
    EXPECT_EQ(m_builder.m_heightFactor, 1.0f);
    EXPECT_EQ(m_builder.m_minHeight, 0.0f);
    EXPECT_EQ(m_builder.m_outlineWidth, 0.0f);
    EXPECT_EQ(m_builder.colors[0], Color::Red());
    EXPECT_EQ(m_builder.colors[1], Color::Green());
    EXPECT_EQ(m_builder.colors[2], Color::Blue());
}

TEST_F(BuildingMapTileBuilderTest, RaisesTheRoofAndHangsOutwardFacingWallsFromIt)
{
    m_builder.m_minHeight = 0.01f;
    TileMaker maker;
    AddFootprint(maker, 4);
    auto tile = maker.Make();
    const TileBuildContext ctx = m_builder.OnBuild(*tile, m_scene.TileRoot());
    ASSERT_FALSE(ctx.IsNone());
    const auto& mesh = BuiltMesh(ctx);
    EXPECT_EQ(mesh.Name(), "MeshBuilder_Build_Building: 16/32741/21790");
    // Four roof vertices plus four for each of four walls make 20. The walls share no vertices
    // with the roof because their normals and colours differ. The indices are two roof triangles
    // and two per wall, 30 in all.
    ASSERT_EQ(mesh.DeviceVertices().size(), 4u + 4u * 4u);
    EXPECT_EQ(mesh.DeviceIndices().size(), 6u + 4u * 6u);
    // The buildings' band lifts the whole body by 0.006, so the roof lies at 0.016 and the walls'
    // feet at 0.006, not at 0. The colour factor is 0, so red roof and green walls get no further
    // lift.
    const float bands = 4 * 0.0015f;
    for (std::size_t i = 0; i < 4; ++i)
    {
        EXPECT_NEAR(mesh.DeviceVertices()[i].y, 0.01f + bands, 1e-6f) << "roof vertex " << i;
        EXPECT_EQ(mesh.DeviceColors()[i], Color::Red());
        EXPECT_EQ(mesh.DeviceNormals()[i], Vector3::Up());
    }
    for (std::size_t wall = 0; wall < 4; ++wall)
    {
        const std::size_t first = 4 + wall * 4;
        EXPECT_NEAR(mesh.DeviceVertices()[first].y, 0.01f + bands, 1e-6f) << "wall " << wall << " top";
        EXPECT_NEAR(mesh.DeviceVertices()[first + 2].y, bands, 1e-6f) << "wall " << wall << " foot";
        // A wall's first and third vertices are diagonal corners, one at the top and one at the
        // foot, so their mean is the wall's middle. Taking the centre at the same height leaves a
        // horizontal outward direction, and a positive dot product means the normal points away
        // from the building.
        const Vector3 middle = (mesh.DeviceVertices()[first] + mesh.DeviceVertices()[first + 2]) * 0.5f;
        const Vector3 outward = middle - Vector3(0.5f, middle.y, 0.5f);
        const Vector3 normal = mesh.DeviceNormals()[first];
        EXPECT_GT(normal.x * outward.x + normal.z * outward.z, 0.0f) << "wall " << wall << " faces outwards";
        for (std::size_t v = first; v < first + 4; ++v)
            EXPECT_EQ(mesh.DeviceColors()[v], Color::Green());
    }
}

TEST_F(BuildingMapTileBuilderTest, PutsItsObjectOnTheEnvironmentLayerWithoutShadows)
{
    TileMaker maker;
    AddFootprint(maker, 6);
    auto tile = maker.Make();
    const TileBuildContext ctx = m_builder.OnBuild(*tile, m_scene.TileRoot());
    ASSERT_FALSE(ctx.IsNone());
    const int environment = Engine::LayerMask::NameToLayer("Environment");
    // Rules out both a name missing from the layer table, which gives a negative number, and layer
    // 0.
    ASSERT_GT(environment, 0);
    EXPECT_EQ(ctx.Object()->Layer(), environment);
    EXPECT_EQ(ctx.Object()->GetComponent<Engine::MeshRenderer>()->ShadowCasting, Engine::ShadowCastingMode::Off);
}

TEST_F(BuildingMapTileBuilderTest, GivesEveryWallAnOutlineShellWhenTheWidthIsSet)
{
    m_builder.m_minHeight = 0.01f;
    m_builder.m_outlineWidth = 0.001f;
    TileMaker maker;
    AddFootprint(maker, 5);
    auto tile = maker.Make();
    const TileBuildContext ctx = m_builder.OnBuild(*tile, m_scene.TileRoot());
    ASSERT_FALSE(ctx.IsNone());
    const auto& mesh = BuiltMesh(ctx);
    // Each wall now has 8 vertices and 12 indices, its own quad and a black one. With the
    // five-point roof and its three triangles that makes 45 vertices and 69 indices.
    ASSERT_EQ(mesh.DeviceVertices().size(), 5u + 5u * 8u);
    EXPECT_EQ(mesh.DeviceIndices().size(), 3u * 3u + 5u * 12u);
    int black = 0;
    for (const Color color : mesh.DeviceColors())
        black += color == Color(0, 0, 0, 1) ? 1 : 0;
    EXPECT_EQ(black, 5 * 4);
}

TEST_F(BuildingMapTileBuilderTest, PlacesNoModelWithoutModels)
{
    TileMaker maker;
    AddFootprint(maker, 12);
    auto tile = maker.Make();
    const std::size_t children = m_scene.TileRoot().Children().size();
    ASSERT_FALSE(m_builder.OnBuild(*tile, m_scene.TileRoot()).IsNone());
    EXPECT_EQ(m_scene.TileRoot().Children().size(), children + 1) << "the mesh object only";
}

// A footprint's point count, the number of models on offer and the exact set of model indices that
// must turn up over all seeds.
struct ModelPickCase
{
    const char* Name;
    int Points;
    int Models;
    std::set<int> Allowed;
};

class BuildingModelPick : public BuildingMapTileBuilderTest, public testing::WithParamInterface<ModelPickCase>
{
};

TEST_P(BuildingModelPick, PicksByFootprintSizeWithARandomStepDown)
{
    AddModels(GetParam().Models);
    std::set<int> picked;
    // The seeds are fixed, so a run gives the same picks as the last. Across the 40 builds every
    // allowed model has to appear at least once and no other may, since the sets are compared for
    // equality.
    for (std::uint64_t seed = 1; seed <= 40; ++seed)
    {
        Engine::RandomSource random(seed);
        // The builder is given a pointer to a source that lives for one iteration. The next
        // iteration sets a new one before it builds again.
        m_builder.SetRandom(&random);
        std::vector<int> before;
        // The instance counters run on from seed to seed, so a pick shows only as a change against
        // this snapshot.
        for (int i = 0; i < GetParam().Models; ++i)
            before.push_back(Instances(i));
        TileMaker maker;
        AddFootprint(maker, GetParam().Points);
        auto tile = maker.Make();
        ASSERT_FALSE(m_builder.OnBuild(*tile, m_scene.NewTileObject("tile").GetTransform()).IsNone());
        int made = 0;
        for (int i = 0; i < GetParam().Models; ++i)
        {
            if (Instances(i) != before[static_cast<std::size_t>(i)])
            {
                picked.insert(i);
                ++made;
            }
        }
        EXPECT_EQ(made, 1) << "seed " << seed;
    }
    EXPECT_EQ(picked, GetParam().Allowed);
}

// Forty points allow the same models as twelve, so a large footprint stays within the list, and
// with a single model the step down cannot go below index 0.
INSTANTIATE_TEST_SUITE_P(Footprints, BuildingModelPick,
                         testing::Values(ModelPickCase{"TwelvePointsThreeModels", 12, 3, {1, 2}},
                                         ModelPickCase{"FourPointsThreeModels", 4, 3, {0}},
                                         ModelPickCase{"FortyPointsThreeModels", 40, 3, {1, 2}},
                                         ModelPickCase{"TwelvePointsOneModel", 12, 1, {0}}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(BuildingMapTileBuilderTest, PutsTheModelAtTheFootprintsCentreInTileUnits)
{
    AddModels(3);
    TileMaker maker;
    AddFootprint(maker, 12, 0.3f, 0.7f);
    auto tile = maker.Make();
    ASSERT_FALSE(m_builder.OnBuild(*tile, m_scene.TileRoot()).IsNone());
    // The factory names its object "model" and a number, so finding it under this name also shows
    // that the builder renames the instance. Evenly spaced points average to the circle's centre,
    // which is the position expected below.
    Engine::Transform* model = m_scene.TileRoot().Find("Building12");
    ASSERT_NE(model, nullptr);
    EXPECT_NEAR(model->LocalPosition.x, 0.3f, 1e-5f);
    EXPECT_NEAR(model->LocalPosition.y, 0.0f, 1e-6f);
    EXPECT_NEAR(model->LocalPosition.z, 0.7f, 1e-5f);
    EXPECT_EQ(model->LocalScale, Vector3(0.002f, 0.001f, 0.002f));
}

TEST_F(BuildingMapTileBuilderTest, DrawsItsPicksFromTheRuntimesSource)
{
    AddModels(3);
    const auto pickWithSeed = [&](std::uint64_t seed)
    {
        // No source is set on the builder here, so its picks come from the runtime's extension,
        // and seeding that again must repeat them.
        m_scene.Runtime().Extension<Engine::RandomSource>().Seed(seed);
        std::vector<int> before{Instances(0), Instances(1), Instances(2)};
        TileMaker maker;
        for (int i = 0; i < 8; ++i)
            AddFootprint(maker, 12, 0.1f + 0.1f * static_cast<float>(i), 0.5f, 0.02f);
        auto tile = maker.Make();
        // EXPECT rather than ASSERT: a failing ASSERT returns without a value, which does not
        // compile in a lambda that returns a vector.
        EXPECT_FALSE(m_builder.OnBuild(*tile, m_scene.NewTileObject("tile").GetTransform()).IsNone());
        return std::vector<int>{Instances(0) - before[0], Instances(1) - before[1], Instances(2) - before[2]};
    };
    const auto first = pickWithSeed(17);
    EXPECT_EQ(first, pickWithSeed(17));
    // Twelve points and three models allow only models 1 and 2, as in the pick test, so the eight
    // footprints must divide between those two.
    EXPECT_EQ(first[0], 0);
    EXPECT_EQ(first[1] + first[2], 8);
}

TEST_F(BuildingMapTileBuilderTest, DropsAFootprintWithBadTrianglesWhole)
{
    AddModels(3);
    TileMaker maker;
    // Index 5 is outside the three points. The feature's valid edge must not give a wall, nor its
    // points a model: the single instance counted below belongs to the good footprint.
    maker.Building({{0.1f, 0, 0.1f}, {0.1f, 0, 0.2f}, {0.2f, 0, 0.1f}}, {0, 1, 5},
                   {{{0.1f, 0, 0.1f}, {0.2f, 0, 0.1f}}});
    AddFootprint(maker, 4);
    auto tile = maker.Make();
    const TileBuildContext ctx = m_builder.OnBuild(*tile, m_scene.TileRoot());
    ASSERT_FALSE(ctx.IsNone());
    EXPECT_EQ(BuiltMesh(ctx).DeviceVertices().size(), 4u + 4u * 4u) << "the good footprint only";
    EXPECT_EQ(Instances(0) + Instances(1) + Instances(2), 1);
    ASSERT_EQ(m_log.Lines.size(), 1u);
    EXPECT_NE(m_log.Lines[0].find("feature 0"), std::string::npos) << m_log.Lines[0];
}

struct DigitSumCase
{
    const char* Name;
    float Value;
    int Places;
    int Expected;
};

class BuildingDigitSum : public testing::TestWithParam<DigitSumCase>
{
};

TEST_P(BuildingDigitSum, SumsTheFirstDecimalDigits)
{
    EXPECT_EQ(BuildingMapTileBuilder::GetRandomFromSum(GetParam().Value, GetParam().Places), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(Values, BuildingDigitSum,
                         testing::Values(DigitSumCase{"ThreeOfPi", 3.14159f, 3, 6},
                                         DigitSumCase{"TwoOfAQuarter", 0.25f, 2, 7},
                                         DigitSumCase{"PlacesPastTheDigits", 0.5f, 4, 5},
                                         DigitSumCase{"NoPlaces", 0.987f, 0, 0},
                                         DigitSumCase{"WholeNumber", 42.0f, 3, 0},
                                         DigitSumCase{"HugeValueStopsBeforeOverflow", 3.0e38f, 5, 0}),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace Ruvadi::Map::Tiles
