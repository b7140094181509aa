/*
 * Checks the object template that supplies the map's tile builders: which builders an instance
 * carries, what they make of one small tile, and that the template can be loaded by its address. A
 * test makes an instance in its own runtime, picks out the components that implement the builder
 * interface and calls them directly. The order of the components is part of what is checked, and
 * the colour checks rely on it, since they reach a builder's material by its position in the list.
 */
#include "standin/MapTileBuilderTemplate.h"

#include "engine/AppInfo.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/Material.h"
#include "engine/Mesh.h"
#include "engine/MeshRenderer.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/Shader.h"
#include "map/tiles/IMapTileBuilder.h"
#include "mapskit/AreaFeature.h"
#include "mapskit/BuildingFeature.h"
#include "mapskit/LinearFeature.h"
#include "mapskit/MapTile.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Ruvadi::App
{
namespace
{

using namespace Corvane::Platform::Keelmark;
using Engine::Vector3;

class MapTileBuilderTemplateTest : public testing::Test
{
protected:
    // The cast goes from the component to an interface beside it, so components that are not
    // builders drop out and the rest keep their order on the object. The pointers are borrowed:
    // the object still owns its components.
    [[nodiscard]] std::vector<Map::Tiles::IMapTileBuilder*> Builders(const Engine::GameObject& object) const
    {
        std::vector<Map::Tiles::IMapTileBuilder*> builders;
        for (const auto& component : object.Components())
            if (auto* builder = dynamic_cast<Map::Tiles::IMapTileBuilder*>(component.get()))
                builders.push_back(builder);
        return builders;
    }

    // One feature of each kind the template builds: water, a park, a building and a street.
    [[nodiscard]] static std::shared_ptr<MapTile> CityTile()
    {
        std::vector<std::unique_ptr<IMapTileFeature>> features;
        // Gives the four corners of a square of side 0.1 that starts at (x, z): square(0.4, 0.4)
        // spans 0.4 to 0.5 both ways. The corners run around the edge, which the triangle indices
        // and the wall loop below depend on.
        const auto square = [](float x, float z)
        {
            return std::vector<Vector3>{{x, 0, z}, {x, 0, z + 0.1f}, {x + 0.1f, 0, z + 0.1f}, {x + 0.1f, 0, z}};
        };
        // Two triangles, 0-1-2 and 0-2-3, share the diagonal from corner 0 to corner 2 and turn
        // the same way, so one index list serves the water, the park and the building.
        const std::vector<int> two{0, 1, 2, 0, 2, 3};
        features.push_back(
            std::make_unique<AreaFeature>(FeatureHeader{FeatureKind::KIND_RIVER, LayerKind::LAYER_WATER, {}},
                                          square(0.1f, 0.1f), two, std::vector<LineSegment>{}));
        features.push_back(
            std::make_unique<AreaFeature>(FeatureHeader{FeatureKind::KIND_PARK, LayerKind::LAYER_LANDUSE, {}},
                                          square(0.4f, 0.4f), two, std::vector<LineSegment>{}));
        auto footprint = square(0.7f, 0.7f);
        std::vector<LineSegment> walls;
        // One wall per side, running against the corner order: i = 0 goes from corner 1 to corner
        // 0, and at i = 3 the remainder wraps to 0, so the last wall joins corner 0 to corner 3
        // and closes the footprint.
        for (std::size_t i = 0; i < footprint.size(); ++i)
            walls.push_back({footprint[(i + 1) % 4], footprint[i]});
        features.push_back(std::make_unique<BuildingFeature>(
            FeatureHeader{FeatureKind::KIND_BUILDING, LayerKind::LAYER_BUILDINGS, {}}, footprint, two, walls, 10.0f));
        features.push_back(std::make_unique<LinearFeature>(
            FeatureHeader{FeatureKind::KIND_MINOR_ROAD, LayerKind::LAYER_ROADS, {}},
            std::vector<Vector3>{{0.0f, 0, 0.5f}, {1.0f, 0, 0.5f}}, std::vector<int>{2}));
        return std::make_shared<MapTile>(TileKey{16, 32744, 21792}, std::move(features));
    }

    std::shared_ptr<Engine::ManualClock> m_clock = std::make_shared<Engine::ManualClock>();
    Engine::Runtime m_runtime{m_clock, Engine::AppInfo{}, Engine::DeviceInfo{}};
};

TEST_F(MapTileBuilderTemplateTest, HoldsGroundWaterLandUseBuildingAndRoadBuildersInThatOrder)
{
    Engine::GameObject& object = MakeMapTileBuilderTemplate(m_runtime)->Instantiate(m_runtime);
    EXPECT_EQ(object.Name(), "map_tile_builder");
    const auto builders = Builders(object);
    // Stops the test here on a wrong count, because the loop below indexes the five expected
    // layers by builder number.
    ASSERT_EQ(builders.size(), 5u);
    const LayerKind layers[] = {LayerKind::LAYER_UNDEFINED, LayerKind::LAYER_WATER, LayerKind::LAYER_LANDUSE,
                                LayerKind::LAYER_BUILDINGS, LayerKind::LAYER_ROADS};
    for (std::size_t i = 0; i < builders.size(); ++i)
        EXPECT_EQ(builders[i]->UsesLayer(), layers[i]) << "builder " << i;
}

TEST_F(MapTileBuilderTemplateTest, MeshesATileWithPaletteMaterials)
{
    Engine::GameObject& object = MakeMapTileBuilderTemplate(m_runtime)->Instantiate(m_runtime);
    Engine::GameObject& tileObject = m_runtime.CreateObject("16/32744/21792");
    const auto tile = CityTile();
    // Shaders are compared by address below, so a builder passes by using this very shader, not
    // one that merely looks the same.
    const auto palette = Engine::Shader::Find(m_runtime, kMapPaletteShader);
    std::vector<const Engine::Material*> materials;
    for (auto* builder : Builders(object))
    {
        const Map::Tiles::TileBuildContext ctx = builder->OnBuild(*tile, tileObject.GetTransform());
        ASSERT_FALSE(ctx.IsNone()) << "builder of layer " << static_cast<int>(builder->UsesLayer());
        const auto* renderer = ctx.Object()->GetComponent<Engine::MeshRenderer>();
        ASSERT_NE(renderer, nullptr);
        ASSERT_NE(renderer->GetMaterial(), nullptr);
        EXPECT_EQ(renderer->GetMaterial()->GetShader(), palette.get());
        EXPECT_GT(renderer->GetMesh()->DeviceVertices().size(), 0u);
        materials.push_back(renderer->GetMaterial());
    }
    // Guards the fixed indices 0 to 4 below, which follow the builder order: ground, water, land
    // use, buildings, roads.
    ASSERT_EQ(materials.size(), 5u);
    // The palette's colours where the builders' marker colours ask for them.
    const auto rgb = [](const Engine::Color c)
    {
        // Adding 0.5 before the cut to int rounds to the nearest step: a channel of 236/255 that
        // comes back as 235.9999 would otherwise read as 235.
        return std::vector<int>{static_cast<int>(c.r * 255.0f + 0.5f), static_cast<int>(c.g * 255.0f + 0.5f),
                                static_cast<int>(c.b * 255.0f + 0.5f)};
    };
    EXPECT_EQ(rgb(materials[0]->GetColor("_PaletteBlack")), (std::vector<int>{236, 232, 224})) << "ground";
    EXPECT_EQ(rgb(materials[1]->GetColor("_PaletteBlue")), (std::vector<int>{120, 172, 222})) << "water";
    // The same property holds another colour in the water's material, so the two builders cannot
    // share one material.
    EXPECT_EQ(rgb(materials[2]->GetColor("_PaletteBlue")), (std::vector<int>{156, 204, 124})) << "park";
    EXPECT_EQ(rgb(materials[2]->GetColor("_PaletteBlack")), (std::vector<int>{110, 160, 100})) << "wood";
    EXPECT_EQ(rgb(materials[2]->GetColor("_PaletteGreen")), (std::vector<int>{196, 220, 150})) << "meadow";
    EXPECT_EQ(rgb(materials[2]->GetColor("_PaletteRed")), (std::vector<int>{210, 200, 190})) << "other land use";
    EXPECT_EQ(rgb(materials[3]->GetColor("_PaletteRed")), (std::vector<int>{214, 208, 198})) << "roof";
    EXPECT_EQ(rgb(materials[3]->GetColor("_PaletteGreen")), (std::vector<int>{190, 184, 176})) << "wall";
    EXPECT_EQ(rgb(materials[4]->GetColor("_PaletteRed")), (std::vector<int>{255, 255, 255})) << "road surface";
    EXPECT_EQ(rgb(materials[4]->GetColor("_PaletteGreen")), (std::vector<int>{200, 200, 200})) << "road outline";
    EXPECT_EQ(rgb(materials[4]->GetColor("_PaletteBlue")), (std::vector<int>{232, 228, 220})) << "sidewalk";
}

TEST_F(MapTileBuilderTemplateTest, IsContentUnderItsAddress)
{
    RegisterMapTileBuilderTemplate(m_runtime);
    auto load = m_runtime.Content().LoadAsync<Engine::ObjectTemplate>(kMapTileBuilderAddress);
    // Loading needs frames to finish. The bound of three makes a load that never completes fail at
    // the assertion below instead of looping forever.
    for (int frame = 0; frame < 3 && !load.IsDone(); ++frame)
    {
        m_clock->Advance(1.0 / 30);
        m_runtime.Tick();
    }
    ASSERT_TRUE(load.IsDone());
    ASSERT_NE(load.Result(), nullptr);
    EXPECT_EQ(Builders(load.Result()->Instantiate(m_runtime)).size(), 5u);
    load.Release();
}

} // namespace
} // namespace Ruvadi::App
