// The builders over the installed tile set as the kit decodes it: every tile meshes without a dropped feature,
// every mesh's triangles stay within its vertices, and the city's parts come out in their marker colours.

#include "engine/FileStore.h"
#include "engine/Material.h"
#include "engine/ObjectTemplate.h"
#include "map/tiles/AreaMapTileBuilder.h"
#include "map/tiles/BuildingMapTileBuilder.h"
#include "map/tiles/GroundMapTileBuilder.h"
#include "map/tiles/RoadMapTileBuilder.h"
#include "map/tiles/tests/TileBuilderTestKit.h"
#include "mapskit/IPolygonTriangulator.h"
#include "mapskit/TileDecoder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <tuple>

namespace Ruvadi::Map::Tiles
{
namespace
{

using namespace Testing;
using Corvane::Platform::Keelmark::MapTile;
using Corvane::Platform::Keelmark::TileKey;

// The tile that holds the kit's default fix (51.5074, -0.1278).
constexpr TileKey kFixTile{16, 32744, 21792};

// A set needs a strict order, and this one compares r, g, b and a in turn: (0, 0, 0, 1) sorts
// before (0, 0, 1, 1) because b is the first to differ. Values are compared exactly, without
// tolerance.
struct ColorLess
{
    bool operator()(Engine::Color a, Engine::Color b) const
    {
        return std::tie(a.r, a.g, a.b, a.a) < std::tie(b.r, b.g, b.b, b.a);
    }
};

class InstalledTilesBuild : public testing::Test
{
protected:
    // The water builder keeps its default layer; only the land use one is pointed elsewhere. The
    // ground template makes a bare object without a mesh, which is enough because the test only
    // asks whether a piece was laid.
    InstalledTilesBuild()
    {
        m_landUse.m_layer = LayerKind::LAYER_LANDUSE;
        m_buildings.m_minHeight = 0.02f;
        m_ground.m_groundPrefab = std::make_shared<Engine::ObjectTemplate>(
            "ground", [](Engine::Runtime& runtime) -> Engine::GameObject& { return runtime.CreateObject("Ground"); });
    }

    // Every tile of the set, decoded; empty when no set is installed.
    [[nodiscard]] std::vector<std::shared_ptr<MapTile>> DecodeAll()
    {
        std::vector<std::shared_ptr<MapTile>> tiles;
        const std::filesystem::path root = std::filesystem::path(RUVADI_MAPSKIT_TILES_DIR) / "16";
        if (!std::filesystem::is_directory(root))
            return tiles;
        // Declared before the decoder that is given it, and so destroyed after it.
        auto triangulator = Corvane::Platform::Keelmark::CreateGluPolygonTriangulator();
        Corvane::Platform::Keelmark::TileDecoder decoder(*triangulator);
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
        {
            // Filtered before the names are parsed, since std::stoul throws on a name that doesn't
            // start with a number.
            if (!entry.is_regular_file() || entry.path().extension() != ".pbf")
                continue;
            // The column is the directory's name and the row is the file's: 16/32744/21792.pbf
            // becomes {16, 32744, 21792}, the key of kFixTile.
            const TileKey key{16,
                              static_cast<std::uint32_t>(std::stoul(entry.path().parent_path().filename().string())),
                              static_cast<std::uint32_t>(std::stoul(entry.path().stem().string()))};
            const auto file = Engine::FileStore::ReadContent(entry.path(), 16u << 20);
            EXPECT_TRUE(file.Result.Ok()) << file.Result.Message;
            auto decoded = decoder.Decode(
                key, std::span(reinterpret_cast<const std::uint8_t*>(file.Bytes.data()), file.Bytes.size()));
            // An expectation and not an assertion, which GoogleTest allows only in functions that
            // return void. A tile that fails to decode fails the test but is left out of the
            // result, and the others are still built.
            EXPECT_TRUE(decoded) << entry.path();
            if (decoded)
                tiles.push_back(std::make_shared<MapTile>(key, std::move(decoded->Features)));
        }
        return tiles;
    }

    TileBuilderScene m_scene;
    TileBuilderLines m_log;
    GroundMapTileBuilder& m_ground = m_scene.Template().AddComponent<GroundMapTileBuilder>();
    AreaMapTileBuilder& m_water = m_scene.Template().AddComponent<AreaMapTileBuilder>();
    AreaMapTileBuilder& m_landUse = m_scene.Template().AddComponent<AreaMapTileBuilder>();
    BuildingMapTileBuilder& m_buildings = m_scene.Template().AddComponent<BuildingMapTileBuilder>();
    RoadMapTileBuilder& m_roads = m_scene.Template().AddComponent<RoadMapTileBuilder>();
};

TEST_F(InstalledTilesBuild, MeshesEveryTileWithinItsVerticesAndDropsNothing)
{
    const auto tiles = DecodeAll();
    if (tiles.empty())
        GTEST_SKIP() << "no tile set is installed at " << RUVADI_MAPSKIT_TILES_DIR;
    // Gathered over the whole set, so no single tile needs to show each colour.
    std::set<Engine::Color, ColorLess> landUseColors;
    std::size_t waterVertices = 0;
    std::size_t buildingVertices = 0;
    std::size_t roadVertices = 0;
    bool fixTileHasAll = false;
    for (const auto& tile : tiles)
    {
        const std::string name = Corvane::Platform::Keelmark::TileName(tile->Key());
        Engine::Transform& root = m_scene.NewTileObject(name).GetTransform();
        EXPECT_FALSE(m_ground.OnBuild(*tile, root).IsNone()) << name;
        int built = 0;
        // The ground builder stays out of this loop because its bare piece has no mesh to measure;
        // it doesn't count towards built either.
        for (IMapTileBuilder* builder :
             std::initializer_list<IMapTileBuilder*>{&m_water, &m_landUse, &m_buildings, &m_roads})
        {
            const TileBuildContext ctx = builder->OnBuild(*tile, root);
            // A tile may have nothing for a builder, which is no failure.
            if (ctx.IsNone())
                continue;
            ++built;
            const auto& mesh = BuiltMesh(ctx);
            const std::size_t vertices = mesh.DeviceVertices().size();
            EXPECT_EQ(mesh.DeviceIndices().size() % 3, 0u) << name;
            // Indices start at 0, so a mesh of 4 vertices may use 3 at most.
            EXPECT_LE(*std::max_element(mesh.DeviceIndices().begin(), mesh.DeviceIndices().end()), vertices - 1)
                << name;
            for (const Vector3 v : mesh.DeviceVertices())
            {
                // Shapes may reach over the tile's edge by up to 0.2 of its side. The assertion
                // ends the test at the first stray vertex instead of reporting thousands.
                ASSERT_TRUE(v.x > -0.2f && v.x < 1.2f && v.z > -0.2f && v.z < 1.2f && v.y >= 0.0f && v.y < 0.1f)
                    << name << " (" << v.x << ", " << v.y << ", " << v.z << ")";
            }
            // The builders are told apart by address, as two of them share a type. The land use
            // builder is what remains for the last branch.
            if (builder == &m_water)
                waterVertices += vertices;
            else if (builder == &m_buildings)
                buildingVertices += vertices;
            else if (builder == &m_roads)
                roadVertices += vertices;
            else
                landUseColors.insert(mesh.DeviceColors().begin(), mesh.DeviceColors().end());
        }
        // Three of the four builders are enough. If the set lacks this tile, the flag stays false
        // and the test fails.
        if (tile->Key() == kFixTile)
            fixTileHasAll = built >= 3;
    }
    // The message after the check is evaluated only on failure, so front() is not called on an
    // empty list.
    EXPECT_TRUE(m_log.Containing("dropped").empty()) << m_log.Containing("dropped").front();
    EXPECT_GT(waterVertices, 0u);
    EXPECT_GT(buildingVertices, 0u);
    EXPECT_GT(roadVertices, 0u);
    EXPECT_TRUE(fixTileHasAll) << "the fix's tile has land use, buildings and roads";
    const std::set<Engine::Color, ColorLess> expected{Engine::Color::Green(), Engine::Color::Blue(),
                                                      Engine::Color(0, 0, 0, 1), Engine::Color::Red()};
    // The sets must be equal: a missing colour fails the test, and so does an extra one.
    EXPECT_EQ(landUseColors, expected) << "meadow, park, wood and the cemetery";
    EXPECT_FALSE(m_log.Containing("LandUse FeatureKind: 9").empty());
}

} // namespace
} // namespace Ruvadi::Map::Tiles
