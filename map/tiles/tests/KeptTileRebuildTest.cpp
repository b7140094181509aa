// Rebuilding into a kept tile object: every builder of a template recycles what it made for one tile and rebuilds
// another into it, which must leave the object as a build into a new object would, down to the meshes' arrays, and
// refill the kept objects and meshes rather than make new ones.

#include "engine/Bounds.h"
#include "engine/IndexFormat.h"
#include "engine/Material.h"
#include "engine/ObjectTemplate.h"
#include "engine/Quaternion.h"
#include "map/tiles/AreaMapTileBuilder.h"
#include "map/tiles/BuildingMapTileBuilder.h"
#include "map/tiles/GroundMapTileBuilder.h"
#include "map/tiles/RoadMapTileBuilder.h"
#include "map/tiles/tests/TileBuilderTestKit.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Map::Tiles
{
namespace
{

using namespace Testing;
using Corvane::Platform::Keelmark::LineSegment;
using Corvane::Platform::Keelmark::MapTile;

// What a tile object shows of one child: the object, its renderer and its mesh's device copy.
struct Part
{
    // Members left at their defaults mean that the child has no renderer, or a renderer without a
    // mesh. Both sides of a comparison start from the same defaults, so a mesh missing on one side
    // only shows up as a difference in the arrays.
    std::string Name;
    int Layer = 0;
    Vector3 Position;
    Engine::Quaternion Rotation;
    Vector3 Scale;
    // Held as a pointer and compared by identity: two separate materials with equal settings count
    // as different.
    const Engine::Material* Material = nullptr;
    Engine::ShadowCastingMode Shadows = Engine::ShadowCastingMode::On;
    std::string MeshName;
    Engine::IndexFormat Format = Engine::IndexFormat::UInt16;
    std::vector<Vector3> Vertices;
    std::vector<Vector3> Normals;
    std::vector<Engine::Vector2> UVs;
    std::vector<Engine::Color> Colors;
    // Kept as 32-bit values, so the index width of the mesh can't be read from them. That is why
    // Format is recorded and compared as well.
    std::vector<std::uint32_t> Indices;
    std::vector<Engine::SubMeshDescriptor> SubMeshes;
    Engine::Bounds Box;
};

// Copies the state of each live direct child, in child order. The result holds its own arrays, so
// later changes to the meshes don't alter it. Grandchildren are not visited.
std::vector<Part> PartsOf(const Engine::GameObject& tileObject)
{
    std::vector<Part> parts;
    for (const Engine::Transform* child : tileObject.GetTransform().Children())
    {
        const Engine::GameObject& object = child->Owner();
        // A destroyed object can still be found among the children. Counting it would make a
        // rebuilt tile that dropped an object look longer than a fresh one.
        if (object.IsDestroyed())
            continue;
        Part part{.Name = object.Name(),
                  .Layer = object.Layer(),
                  .Position = child->LocalPosition,
                  .Rotation = child->LocalRotation,
                  .Scale = child->LocalScale};
        if (const auto* renderer = object.GetComponent<Engine::MeshRenderer>())
        {
            part.Material = renderer->GetMaterial();
            part.Shadows = renderer->ShadowCasting;
            // A renderer may hold no mesh, for example one that let go of a shared mesh when it
            // was recycled.
            if (const Engine::Mesh* mesh = renderer->GetMesh())
            {
                part.MeshName = mesh->Name();
                part.Format = mesh->GetIndexFormat();
                part.Vertices = mesh->DeviceVertices();
                part.Normals = mesh->DeviceNormals();
                part.UVs = mesh->DeviceUVs();
                part.Colors = mesh->DeviceColors();
                part.Indices = mesh->DeviceIndices();
                part.SubMeshes = mesh->DeviceSubMeshes();
                part.Box = mesh->GetBounds();
            }
        }
        parts.push_back(std::move(part));
    }
    return parts;
}

// Compares child by child at the same index, so the order of the children counts as well as their
// contents. The rebuilt and the fresh tile must therefore be made by the same builders in the same
// order.
void ExpectSameParts(const std::vector<Part>& rebuilt, const std::vector<Part>& fresh)
{
    // Guards the indexing below. A failure here returns from this helper only; the calling test
    // goes on to its checks of each builder.
    ASSERT_EQ(rebuilt.size(), fresh.size());
    for (std::size_t i = 0; i < fresh.size(); ++i)
    {
        SCOPED_TRACE("child " + std::to_string(i) + " (" + fresh[i].Name + ")");
        EXPECT_EQ(rebuilt[i].Name, fresh[i].Name);
        EXPECT_EQ(rebuilt[i].Layer, fresh[i].Layer);
        EXPECT_EQ(rebuilt[i].Position, fresh[i].Position);
        EXPECT_EQ(rebuilt[i].Rotation, fresh[i].Rotation);
        EXPECT_EQ(rebuilt[i].Scale, fresh[i].Scale);
        // Pointer comparison. A rebuild that left the material from before the switch on the kept
        // renderer would fail here.
        EXPECT_EQ(rebuilt[i].Material, fresh[i].Material);
        EXPECT_EQ(rebuilt[i].Shadows, fresh[i].Shadows);
        EXPECT_EQ(rebuilt[i].MeshName, fresh[i].MeshName);
        EXPECT_EQ(rebuilt[i].Format, fresh[i].Format);
        EXPECT_EQ(rebuilt[i].Vertices, fresh[i].Vertices);
        EXPECT_EQ(rebuilt[i].Normals, fresh[i].Normals);
        EXPECT_EQ(rebuilt[i].UVs, fresh[i].UVs);
        EXPECT_EQ(rebuilt[i].Colors, fresh[i].Colors);
        EXPECT_EQ(rebuilt[i].Indices, fresh[i].Indices);
        EXPECT_EQ(rebuilt[i].SubMeshes, fresh[i].SubMeshes);
        EXPECT_EQ(rebuilt[i].Box, fresh[i].Box);
    }
}

// The tiles of the cases: a full one, a larger one without water, and one with nothing to mesh.
enum class Contents
{
    Full,
    LargerWithoutWater,
    Empty,
};

// Makes a new tile on each call, so asking twice for the same contents gives two separate tile
// objects with the same features.
std::shared_ptr<MapTile> MakeTile(Contents contents)
{
    TileMaker maker;
    // The edge of the footprint along z = 0.1. It is the first of the building's two segments; the
    // second follows the edge at x = 0.2.
    const LineSegment wall{{0.1f, 0, 0.1f}, {0.2f, 0, 0.1f}};
    switch (contents)
    {
    case Contents::Full:
        maker.Square(LayerKind::LAYER_WATER, FeatureKind::KIND_WATER, 0.6f, 0.6f)
            .Square(LayerKind::LAYER_LANDUSE, FeatureKind::KIND_PARK, 0.1f, 0.6f)
            .Building({{0.1f, 0, 0.1f}, {0.1f, 0, 0.2f}, {0.2f, 0, 0.2f}, {0.2f, 0, 0.1f}}, {0, 1, 2, 0, 2, 3},
                      {wall, {{0.2f, 0, 0.1f}, {0.2f, 0, 0.2f}}})
            .Line(FeatureKind::KIND_MAJOR_ROAD, {{0.0f, 0, 0.4f}, {0.5f, 0, 0.45f}, {1.0f, 0, 0.4f}}, {3})
            .Line(FeatureKind::KIND_PATH, {{0.3f, 0, 0.0f}, {0.3f, 0, 1.0f}}, {2});
        break;
    case Contents::LargerWithoutWater:
        // Only the land use layer gets a square here, of another kind than in the full tile, so
        // the kept water object has nothing to be refilled with.
        maker.Square(LayerKind::LAYER_LANDUSE, FeatureKind::KIND_WOOD, 0.2f, 0.2f, 0.5f);
        // Six buildings and six roads against one building and two lines in the full tile. Going
        // from this tile to the full one must shrink the kept arrays, and the other way round must
        // grow them.
        for (int i = 0; i < 6; ++i)
        {
            // Footprints are 0.1 wide and start 0.12 apart, so they never touch: the first spans x
            // 0.1 to 0.2, the second 0.22 to 0.32 and the last 0.7 to 0.8.
            const float x = 0.1f + 0.12f * static_cast<float>(i);
            maker.Building({{x, 0, 0.7f}, {x, 0, 0.8f}, {x + 0.1f, 0, 0.8f}, {x + 0.1f, 0, 0.7f}}, {0, 1, 2, 0, 2, 3},
                           {{{x, 0, 0.7f}, {x + 0.1f, 0, 0.7f}}});
            // Each road has four points and bends at its second one: for i = 2 the z values are
            // 0.2, 0.25, 0.2 and 0.2.
            maker.Line(FeatureKind::KIND_MINOR_ROAD,
                       {{0.0f, 0, 0.1f * static_cast<float>(i)},
                        {0.4f, 0, 0.1f * static_cast<float>(i) + 0.05f},
                        {0.8f, 0, 0.1f * static_cast<float>(i)},
                        {1.0f, 0, 0.1f * static_cast<float>(i)}},
                       {4});
        }
        break;
    // No feature is added, but a tile is still made, and the tests pass it to the builders like
    // the others.
    case Contents::Empty:
        break;
    }
    return maker.Make();
}

// Before is built and recycled; After is then built twice, once into the kept object and once into
// a new one.
struct RebuildCase
{
    const char* Name;
    Contents Before;
    Contents After;
};

// Holds one template with five builders, two of them of the same class. The kept and the fresh
// tile go through the same builder instances, so a difference between the results comes from the
// kept objects and not from the settings.
class KeptTileRebuild : public testing::TestWithParam<RebuildCase>
{
protected:
    // The builders are configured here, before any test body builds a tile with them.
    KeptTileRebuild()
    {
        m_ground.m_groundPrefab =
            std::make_shared<Engine::ObjectTemplate>("ground",
                                                     [](Engine::Runtime& runtime) -> Engine::GameObject&
                                                     {
                                                         Engine::GameObject& piece = runtime.CreateObject("Ground");
                                                         // The test looks up a renderer on each kept object
                                                         // that is used again, so the piece has to bring one.
                                                         piece.AddComponent<Engine::MeshRenderer>();
                                                         // Away from the origin, so that the comparison of
                                                         // positions can notice a rebuild that loses the
                                                         // placement of the prefab.
                                                         piece.GetTransform().LocalPosition =
                                                             Vector3(0.5f, -0.001f, 0.5f);
                                                         return piece;
                                                     });
        // The water and land use builders share a class. The layer and the name set here tell this
        // one apart from the other, which keeps its defaults.
        m_landUse.m_layer = LayerKind::LAYER_LANDUSE;
        m_landUse.m_name = "LandUse";
        m_buildings.m_minHeight = 0.03f;
    }

    // Runs the builders in the order of m_all under one parent. Entry i of the result belongs to
    // builder i, and the later recycle and rebuild loops rely on that pairing.
    [[nodiscard]] std::array<TileBuildContext, 5> Build(const MapTile& tile, Engine::GameObject& object)
    {
        std::array<TileBuildContext, 5> made;
        for (std::size_t i = 0; i < made.size(); ++i)
            made[i] = m_all[i]->OnBuild(tile, object.GetTransform());
        return made;
    }
    // Every builder's look replaced, as a layer's material switch does between two tiles.
    void SwitchMaterials()
    {
        // Each builder gets a material of its own, so one builder's look ending up on another's
        // object would also fail the pointer comparison.
        for (IMapTileBuilder* builder : m_all)
            builder->SwitchBuilderMaterial(std::make_shared<Engine::Material>("switched"));
    }

    // Must stay the first member: the references below are initialised from its template, in the
    // order of declaration.
    TileBuilderScene m_scene;
    GroundMapTileBuilder& m_ground = m_scene.Template().AddComponent<GroundMapTileBuilder>();
    AreaMapTileBuilder& m_water = m_scene.Template().AddComponent<AreaMapTileBuilder>();
    AreaMapTileBuilder& m_landUse = m_scene.Template().AddComponent<AreaMapTileBuilder>();
    BuildingMapTileBuilder& m_buildings = m_scene.Template().AddComponent<BuildingMapTileBuilder>();
    RoadMapTileBuilder& m_roads = m_scene.Template().AddComponent<RoadMapTileBuilder>();
    // The order here is the build order and the meaning of each index in the tests. Its size has
    // to match the arrays of contexts, which are walked with the same index.
    std::array<IMapTileBuilder*, 5> m_all{&m_ground, &m_water, &m_landUse, &m_buildings, &m_roads};
};

// Builds a tile, recycles it, switches the materials, rebuilds another tile into the same object
// and only then builds that tile into a new object. The two results must match part by part, and
// what was kept must be the same objects and meshes by address.
TEST_P(KeptTileRebuild, LeavesTheKeptObjectAsABuildIntoANewObjectWould)
{
    const auto before = MakeTile(GetParam().Before);
    const auto after = MakeTile(GetParam().After);
    Engine::GameObject& kept = m_scene.NewTileObject("0_kept");
    std::array<TileBuildContext, 5> made = Build(*before, kept);
    std::array<Engine::GameObject*, 5> keptObjects{};
    std::array<const Engine::Mesh*, 5> keptMeshes{};
    for (std::size_t i = 0; i < made.size(); ++i)
    {
        // Null where the builder made no object for this tile. Taken down now because made[i] is
        // overwritten by the rebuild.
        keptObjects[i] = made[i].Object();
        // The mesh is read after recycling, so what is remembered is what the kept renderer still
        // holds. Had recycling dropped the mesh, null would be stored, and the last check would
        // fail once the rebuild supplied one.
        m_all[i]->OnRecycle(*before, made[i]);
        if (keptObjects[i] != nullptr)
            if (const auto* renderer = keptObjects[i]->GetComponent<Engine::MeshRenderer>())
                keptMeshes[i] = renderer->GetMesh();
    }
    // Switched between recycling and rebuilding, so the kept renderers still carry the old look.
    // The fresh tile is built later and gets the new look from the start.
    SwitchMaterials();
    // Renamed before the rebuild to the name the fresh object will have, so anything a builder
    // derives from its parent's name comes out equal.
    kept.SetName("16/32741/21790");
    // Each builder gets back the context it returned itself, and the context it returns now
    // replaces it.
    for (std::size_t i = 0; i < made.size(); ++i)
        made[i] = m_all[i]->OnRebuild(*after, kept.GetTransform(), made[i]);

    Engine::GameObject& fresh = m_scene.NewTileObject("16/32741/21790");
    const std::array<TileBuildContext, 5> freshMade = Build(*after, fresh);
    ExpectSameParts(PartsOf(kept), PartsOf(fresh));
    for (std::size_t i = 0; i < made.size(); ++i)
    {
        SCOPED_TRACE("builder " + std::to_string(i));
        // Both ways must agree on whether there is anything to show, including a layer that the
        // new tile lacks.
        EXPECT_EQ(made[i].IsNone(), freshMade[i].IsNone());
        // What was kept and is needed again is the same object, drawing the same mesh.
        if (keptObjects[i] == nullptr || made[i].IsNone())
            continue;
        // Compares addresses: an equal but newly created object would pass the comparison of parts
        // and fail here.
        EXPECT_EQ(made[i].Object(), keptObjects[i]);
        const auto* renderer = made[i].Object()->GetComponent<Engine::MeshRenderer>();
        // Ends the test before the renderer is dereferenced.
        ASSERT_NE(renderer, nullptr);
        EXPECT_EQ(renderer->GetMesh(), keptMeshes[i]);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KeptTileRebuild,
    testing::Values(RebuildCase{"TheSameTileAgain", Contents::Full, Contents::Full},
                    RebuildCase{"AfterALargerTileWithoutWater", Contents::LargerWithoutWater, Contents::Full},
                    RebuildCase{"AfterATileWithNothingToMesh", Contents::Empty, Contents::Full},
                    RebuildCase{"ATileWithNothingToMesh", Contents::Full, Contents::Empty},
                    RebuildCase{"ALargerTileWithoutWater", Contents::Full, Contents::LargerWithoutWater}),
    [](const auto& info) { return std::string(info.param.Name); });

// Uses the road builder alone to look at who holds the mesh. Both tiles contain roads, so the
// build and the rebuild each have something to draw.
class KeptTileMeshes : public testing::Test
{
protected:
    TileBuilderScene m_scene;
    RoadMapTileBuilder& m_roads = m_scene.Template().AddComponent<RoadMapTileBuilder>();
    std::shared_ptr<MapTile> m_tile = MakeTile(Contents::Full);
    std::shared_ptr<MapTile> m_next = MakeTile(Contents::LargerWithoutWater);
};

TEST_F(KeptTileMeshes, RecyclingEmptiesTheKeptMeshButLeavesItWithItsRenderer)
{
    const TileBuildContext made = m_roads.OnBuild(*m_tile, m_scene.TileRoot());
    // Remembered by address before recycling, to tell the kept mesh from a new one.
    const Engine::Mesh* mesh = &BuiltMesh(made);
    m_roads.OnRecycle(*m_tile, made);
    ASSERT_NE(made.Object(), nullptr) << "the object stays with the tile's object";
    EXPECT_EQ(made.Object()->GetComponent<Engine::MeshRenderer>()->GetMesh(), mesh);
    // Looks at the device copy, so clearing only the arrays on the mesh's own side would not be
    // enough.
    EXPECT_TRUE(mesh->DeviceVertices().empty());
    EXPECT_TRUE(mesh->DeviceIndices().empty());
}

// Recycling empties a mesh in place, which would wipe whatever else draws it. With a second
// renderer on the mesh, the builder has to give it up and make a new one for the rebuild.
TEST_F(KeptTileMeshes, AMeshSharedWithAnotherRendererStaysWholeAndTheRebuildMakesAnother)
{
    const TileBuildContext made = m_roads.OnBuild(*m_tile, m_scene.TileRoot());
    auto* renderer = made.Object()->GetComponent<Engine::MeshRenderer>();
    // A copy of the tile's object draws the same mesh.
    Engine::GameObject& copy = m_scene.NewTileObject("copy");
    auto& copyRenderer = copy.AddComponent<Engine::MeshRenderer>();
    // GetMesh is only good for looking at the mesh; taking it yields the shared pointer that a
    // second renderer needs. It is handed straight back, so the first renderer ends up as before.
    std::shared_ptr<Engine::Mesh> shared = renderer->TakeMesh();
    renderer->SetMesh(shared);
    // Moved rather than copied, so the test keeps no handle of its own that would count as one
    // more user of the mesh.
    copyRenderer.SetMesh(std::move(shared));
    // A copy of the array, not a reference, so it still shows the old contents if the mesh is
    // changed later.
    const std::vector<Vector3> vertices = copyRenderer.GetMesh()->DeviceVertices();
    // With no vertices, the final comparison would hold even for a mesh that had been emptied.
    ASSERT_FALSE(vertices.empty());

    m_roads.OnRecycle(*m_tile, made);
    EXPECT_EQ(renderer->GetMesh(), nullptr) << "the kept renderer lets go of the shared mesh";
    // Rebuilt from a different tile: writing into the shared mesh would change the copy's vertices
    // and be noticed.
    const TileBuildContext rebuilt = m_roads.OnRebuild(*m_next, m_scene.TileRoot(), made);
    EXPECT_EQ(rebuilt.Object(), made.Object());
    // Needed before the next check, since a null mesh would also differ from the copy's.
    ASSERT_NE(renderer->GetMesh(), nullptr);
    EXPECT_NE(renderer->GetMesh(), copyRenderer.GetMesh());
    EXPECT_EQ(copyRenderer.GetMesh()->DeviceVertices(), vertices) << "the copy keeps what it drew";
}

// The context still names the object after it has moved elsewhere. The rebuild must go by the
// object's present parent and make a new object rather than fill or take back the old one.
TEST_F(KeptTileMeshes, AKeptObjectNoLongerUnderTheTileObjectIsLeftAlone)
{
    const TileBuildContext made = m_roads.OnBuild(*m_tile, m_scene.TileRoot());
    m_roads.OnRecycle(*m_tile, made);
    Engine::GameObject& elsewhere = m_scene.NewTileObject("elsewhere");
    // Moved after recycling and before the rebuild, so the rebuild is the step that has to notice.
    made.Object()->GetTransform().SetParent(&elsewhere.GetTransform());
    const TileBuildContext rebuilt = m_roads.OnRebuild(*m_next, m_scene.TileRoot(), made);
    ASSERT_FALSE(rebuilt.IsNone());
    EXPECT_NE(rebuilt.Object(), made.Object()) << "a new object under the tile's object";
    EXPECT_EQ(rebuilt.Object()->GetTransform().Parent(), &m_scene.TileRoot());
    // The old object was not pulled back under the tile's object.
    EXPECT_EQ(made.Object()->GetTransform().Parent(), &elsewhere.GetTransform());
}

} // namespace
} // namespace Ruvadi::Map::Tiles
