/*
 * Tests the mesh copies made from scanned blocks, first as plain data and then inside a live
 * scene. The TMesh tests build small triangles by hand and check mirroring, bounds, copying,
 * colouring and the handling of bad indices. The MeshingTest fixture wires a mesh manager, a
 * device mesh component and a settings struct together; a typical test adds a Meshing component,
 * switches scanning on through the manager, feeds blocks in with Scan and reads the copies,
 * renderers and colliders back. Settings have to be changed before the component is added, because
 * it receives them at that moment.
 */
#include "map/ar/Meshing.h"

#include "arkit/ARMeshManager.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/Mesh.h"
#include "engine/MeshCollider.h"
#include "engine/MeshFilter.h"
#include "engine/MeshRenderer.h"
#include "engine/ObjectTemplate.h"
#include "engine/RandomSource.h"
#include "map/api/TMesh.h"
#include "map/ar/MeshManager.h"
#include "map/ar/tests/ARTestScene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Map::AR
{
namespace
{

namespace Spatik = Corvane::Platform::Spatik;
using Engine::Vector3;

// The normals point straight up and the indices run 0, 1, 2, so a flip shows as a changed sign in
// the normals and as the order 2, 1, 0.
std::shared_ptr<Engine::Mesh> Triangle(Vector3 a, Vector3 b, Vector3 c)
{
    auto mesh = std::make_shared<Engine::Mesh>("block");
    mesh->SetVertices({a, b, c});
    mesh->SetNormals({{0, 1, 0}, {0, 1, 0}, {0, 1, 0}});
    mesh->SetTriangles(std::vector<std::uint32_t>{0, 1, 2});
    return mesh;
}

TEST(TMesh, FlipMirrorsVerticesAndNormalsAndReversesTheWinding)
{
    TMesh copy(*Triangle({1, 2, 3}, {4, 5, 6}, {7, 8, 9}));
    copy.FlipVertically();
    EXPECT_EQ(copy.Vertices, (std::vector<Vector3>{{1, -2, 3}, {4, -5, 6}, {7, -8, 9}}));
    EXPECT_EQ(copy.Normals, (std::vector<Vector3>{{0, -1, 0}, {0, -1, 0}, {0, -1, 0}}));
    EXPECT_EQ(copy.Triangles, (std::vector<int>{2, 1, 0}));
    // The built mesh has to carry the reversed indices too, so ToMesh must work from the current
    // arrays and not from the mesh the copy was read from.
    EXPECT_EQ(copy.ToMesh()->DeviceIndices(), (std::vector<std::uint32_t>{2, 1, 0}));
}

TEST(TMesh, BoundsAreTheBoxAroundTheVerticesAndZeroWithoutAny)
{
    TMesh empty;
    // Without vertices there is no smallest or largest corner to take, so the result has to be a
    // zero box and not leftover starting limits.
    EXPECT_EQ(empty.Bounds().Center, Vector3{});
    EXPECT_EQ(empty.Bounds().Size(), Vector3{});

    TMesh copy(*Triangle({-1, 0, 2}, {3, 4, 2}, {1, -2, 6}));
    // The x values run from -1 to 3, y from -2 to 4 and z from 2 to 6, which gives the centre (1,
    // 1, 4) and the size (4, 6, 4).
    EXPECT_EQ(copy.Bounds().Center, (Vector3{1, 1, 4}));
    EXPECT_EQ(copy.Bounds().Size(), (Vector3{4, 6, 4}));
    // After the flip y runs from -4 to 2, so its centre moves from 1 to -1. Bounds was already
    // read before the flip, so a box remembered from that call would fail here.
    copy.FlipVertically();
    EXPECT_EQ(copy.Bounds().Center, (Vector3{1, -1, 4})) << "mirrored vertices, mirrored bounds";
}

TEST(TMesh, CopyHoldsItsOwnArraysAndMakesItsOwnMesh)
{
    TMesh original(*Triangle({0, 0, 0}, {1, 0, 0}, {0, 0, 1}));
    TMesh copy(original);
    // The write comes before the first ToMesh call on the copy, because repeated calls hand back
    // the same mesh object.
    copy.Vertices[0] = {9, 9, 9};
    EXPECT_EQ(original.Vertices[0], Vector3{});
    EXPECT_NE(copy.ToMesh(), original.ToMesh());
    EXPECT_EQ(copy.ToMesh()->DeviceVertices()[0], (Vector3{9, 9, 9}));
    EXPECT_EQ(copy.ToMesh(), copy.ToMesh()) << "made once";
}

TEST(TMesh, ColouriseGivesEachTriangleOneNearbyOpaqueColourAndSharedVerticesTheLast)
{
    // Two triangles sharing vertices 1 and 2.
    TMesh mesh;
    mesh.Vertices = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {1, 0, 1}};
    mesh.Triangles = {0, 1, 2, 2, 1, 3};
    Engine::RandomSource random(7);
    // The base colour has an alpha of 0.2 on purpose: the result is expected to be opaque, so the
    // alpha must not be taken over from the base.
    mesh.Colourise(Engine::Color{0.5f, 0.5f, 0.5f, 0.2f}, 0.1f, random);

    // A second source with the same seed replays the draws. This pins the draw order to red,
    // green, blue for one triangle after the other; an extra draw or another order would shift the
    // values that follow.
    Engine::RandomSource draws(7);
    std::vector<Engine::Color> perTriangle;
    for (int t = 0; t < 2; ++t)
    {
        const float r = 0.5f + draws.Range(-0.1f, 0.1f);
        const float g = 0.5f + draws.Range(-0.1f, 0.1f);
        const float b = 0.5f + draws.Range(-0.1f, 0.1f);
        perTriangle.push_back({r, g, b, 1.0f});
    }
    ASSERT_EQ(mesh.Colors.size(), 4u);
    EXPECT_EQ(mesh.Colors[0], perTriangle[0]);
    // Vertices 1 and 2 first get the colour of triangle 0 and are then overwritten by triangle 1.
    // Vertex 0 belongs to triangle 0 alone and keeps its colour.
    EXPECT_EQ(mesh.Colors[1], perTriangle[1]);
    EXPECT_EQ(mesh.Colors[2], perTriangle[1]);
    EXPECT_EQ(mesh.Colors[3], perTriangle[1]);
    for (const auto& colour : mesh.Colors)
    {
        // The small extra margin allows for float rounding when a draw lands at the edge of the
        // range.
        EXPECT_NEAR(colour.r, 0.5f, 0.1f + 1e-6f);
        EXPECT_EQ(colour.a, 1.0f);
    }
}

TEST(TMesh, TrianglesNamingMissingVerticesAreLeftOutOfTheMesh)
{
    TMesh mesh;
    mesh.Vertices = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
    // The first triangle is valid, the second names vertex 5 of only three, and the third has a
    // negative index. A triangle with one bad index is dropped whole, so just 0, 1, 2 remain.
    mesh.Triangles = {0, 1, 2, 0, 5, 1, -1, 0, 1};
    EXPECT_EQ(mesh.ToMesh()->DeviceIndices(), (std::vector<std::uint32_t>{0, 1, 2}));
    Engine::RandomSource random;
    mesh.Colourise(Engine::Color{1, 0, 0, 1}, 0.0f, random); // must not write outside the colours
    EXPECT_EQ(mesh.Colors.size(), 3u);
}

// Scene with a device mesh component, a manager installed as the IMeshManager singleton and
// ready-made settings. No Meshing component exists until a test calls NewMeshing, so a test can
// still alter m_settings or use the manager without one.
class MeshingTest : public Testing::ARTestScene
{
protected:
    void SetUp() override
    {
        auto& kitObject = m_runtime.CreateObject("Kit");
        m_kit = &kitObject.AddComponent<Spatik::ARMeshManager>();
        m_settings.KitMeshing = m_kit;
        m_settings.MeshRoot = &m_runtime.CreateObject("MeshRoot").GetTransform();
        // Both materials have the same name, so the tests tell them apart by pointer and not by
        // name.
        m_settings.VisibleMaterial = std::make_shared<Engine::Material>(std::string("Mat"));
        m_settings.OcclusionMaterial = std::make_shared<Engine::Material>(std::string("Mat"));
        // The template supplies the filter, renderer and collider that the tests read back. Its
        // object is called just "Mesh"; the numbered names such as "Mesh_0" are given to the
        // objects made from it.
        m_settings.MeshTemplate =
            std::make_shared<Engine::ObjectTemplate>("MeshTemplate",
                                                     [](Engine::Runtime& r) -> Engine::GameObject&
                                                     {
                                                         auto& object = r.CreateObject("Mesh");
                                                         object.AddComponent<Engine::MeshFilter>();
                                                         object.AddComponent<Engine::MeshRenderer>();
                                                         object.AddComponent<Engine::MeshCollider>();
                                                         return object;
                                                     });
    }
    Meshing& NewMeshing(const char* name = "Meshing")
    {
        return m_runtime.CreateObject(name).AddComponent<Meshing>(m_settings);
    }
    // Destroyed children are skipped, so the list shows live objects even when it is read straight
    // after a rebuild with no frame run in between.
    std::vector<std::string> SceneMeshNames() const
    {
        std::vector<std::string> names;
        for (auto* child : m_settings.MeshRoot->Children())
            if (!child->Owner().IsDestroyed())
                names.push_back(child->Owner().Name());
        return names;
    }
    // A failed ASSERT leaves only this helper and not the calling test, which goes on to its own
    // checks.
    void Scan(std::vector<Spatik::MeshBlockScan> blocks) { ASSERT_TRUE(m_control.ScanBlocks(*m_kit, blocks)); }

    MeshManager m_manager;
    // Declared after m_manager, so it is initialised later and destroyed earlier than the manager
    // it refers to.
    Core::Singleton<IMeshManager>::Restore m_managerSlot = Core::Singleton<IMeshManager>::Temp(m_manager);
    Spatik::ARMeshManager* m_kit = nullptr;
    MeshingSettings m_settings;
};

TEST_F(MeshingTest, FreshComponentShowsNothingCollidesAndHasNoMeshesYet)
{
    auto& meshing = NewMeshing();
    EXPECT_EQ(meshing.GetVisualisationMode(), VisualisationMode::Hidden);
    EXPECT_TRUE(meshing.CollisionEnabled());
    EXPECT_EQ(m_manager.MeshHandler(), &meshing);
    // Null means that no update has arrived yet. It differs from the empty list that remains once
    // blocks were known and have gone.
    EXPECT_EQ(m_manager.Meshes(), nullptr);
    EXPECT_FALSE(m_manager.ScanningEnabled());
    EXPECT_FALSE(m_kit->GenerateMeshes());
}

TEST_F(MeshingTest, ScanningSwitchesTheKitAndEveryBlockUpdateRebuildsEveryMeshWhenAskedTo)
{
    m_settings.Rebuild = MeshRebuild::AllBlocks;
    auto& meshing = NewMeshing();
    int updates = 0;
    const auto handler = m_manager.AddEventMeshesUpdated([&updates] { ++updates; });
    m_manager.SetScanningEnabled(true);
    EXPECT_TRUE(m_kit->GenerateMeshes());
    EXPECT_EQ(m_log.Containing("Setting scanning enabled to True from False").size(), 1u);

    // Neither scan is followed by a frame: the copies, scene objects and events are expected as
    // soon as Scan returns.
    Scan({{"Block_a", Triangle({1, 2, 3}, {0, 0, 0}, {1, 0, 0})},
          {"Block_b", Triangle({0, 1, 0}, {1, 1, 0}, {0, 1, 1})}});
    ASSERT_NE(m_manager.Meshes(), nullptr);
    ASSERT_EQ(m_manager.Meshes()->size(), 2u);
    EXPECT_EQ((*m_manager.Meshes())[0].Vertices[0], (Vector3{1, -2, 3})) << "copies are mirrored";
    EXPECT_EQ((*m_manager.Meshes())[0].Triangles, (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(SceneMeshNames(), (std::vector<std::string>{"Mesh_0", "Mesh_1"}));
    ASSERT_EQ(meshing.MeshRenderers().size(), 2u);
    EXPECT_FALSE(meshing.MeshRenderers()[0]->Enabled()) << "hidden";
    // Hiding turns off the renderer alone; the collider stays on, so the two switches are
    // independent.
    EXPECT_TRUE(meshing.MeshColliders()[0]->Enabled());

    const auto* firstRenderer = meshing.MeshRenderers()[0];
    Scan({{"Block_c", Triangle({0, 0, 0}, {0, 0, 1}, {1, 0, 0})}});
    EXPECT_EQ(m_manager.Meshes()->size(), 3u);
    EXPECT_EQ(SceneMeshNames(), (std::vector<std::string>{"Mesh_0", "Mesh_1", "Mesh_2"}));
    // The old renderer pointer is only compared and not followed, because its object was replaced
    // by the rebuild.
    EXPECT_NE(meshing.MeshRenderers()[0], firstRenderer) << "rebuilt from scratch";
    // The first scan held two blocks and the second one, so two updates mean one event per scan
    // and not one per block.
    EXPECT_EQ(updates, 2);
    // The handler captures the local counter by reference and the manager outlives the test body,
    // so it has to be removed before the counter goes out of scope.
    m_manager.RemoveEventMeshesUpdated(handler);
}

TEST_F(MeshingTest, ModeAndCollisionChangeTheListedObjectsWithoutRebuilding)
{
    auto& meshing = NewMeshing();
    m_manager.SetScanningEnabled(true);
    Scan({{"Block_a", Triangle({0, 0, 0}, {0, 0, 1}, {1, 0, 0})}});
    auto* renderer = meshing.MeshRenderers()[0];

    m_manager.SetVisualisationMode(VisualisationMode::Occlude);
    // The same pointer after the change shows that the mode is applied to the existing renderer.
    EXPECT_EQ(meshing.MeshRenderers()[0], renderer);
    EXPECT_TRUE(renderer->Enabled());
    EXPECT_EQ(renderer->GetMaterial(), m_settings.OcclusionMaterial.get());
    m_manager.SetVisualisationMode(VisualisationMode::Visible);
    EXPECT_EQ(renderer->GetMaterial(), m_settings.VisibleMaterial.get());
    m_manager.SetCollisionEnabled(false);
    EXPECT_FALSE(meshing.MeshColliders()[0]->Enabled());
}

TEST_F(MeshingTest, BlocksWhoseObjectsWentAreDroppedLeavingAnEmptyList)
{
    NewMeshing();
    m_manager.SetScanningEnabled(true);
    Scan({{"Block_a", Triangle({0, 0, 0}, {0, 0, 1}, {1, 0, 0})}});
    auto* block = m_kit->Block("Block_a");
    ASSERT_NE(block, nullptr);
    // Destroying the object does not touch the copies by itself; the entry is dropped when the
    // next update is handled.
    m_runtime.Destroy(*block);
    Scan({{"Block_b", nullptr}});
    // Block_b reported without a mesh is an empty copy; Block_a's object is gone.
    ASSERT_NE(m_manager.Meshes(), nullptr);
    ASSERT_EQ(m_manager.Meshes()->size(), 1u);
    EXPECT_TRUE((*m_manager.Meshes())[0].Vertices.empty());

    m_runtime.Destroy(*m_kit->Block("Block_b"));
    Meshing* meshing = const_cast<Meshing*>(m_manager.MeshHandler());
    // An update that names no block must still drop entries whose objects are gone. The list then
    // becomes empty but not null.
    meshing->OnMeshObjectsUpdated(Spatik::MeshObjectsUpdate{});
    ASSERT_NE(m_manager.Meshes(), nullptr);
    EXPECT_TRUE(m_manager.Meshes()->empty());
    EXPECT_TRUE(SceneMeshNames().empty());
}

TEST_F(MeshingTest, WithoutAComponentTheSettersChangeNothingLater)
{
    // Their warnings go to "AR.MeshManager", whose minimum (Error) keeps them out of the log.
    m_manager.SetVisualisationMode(VisualisationMode::Visible);
    m_manager.SetCollisionEnabled(false);
    m_manager.SetScanningEnabled(true);
    EXPECT_EQ(m_manager.Meshes(), nullptr);
    // Nothing set on the manager earlier is stored for later, so the new component starts with its
    // own defaults.
    auto& meshing = NewMeshing();
    EXPECT_EQ(meshing.GetVisualisationMode(), VisualisationMode::Hidden);
    EXPECT_TRUE(meshing.CollisionEnabled());
}

TEST_F(MeshingTest, ANewerComponentReplacesTheOlderWhoseEventsNoLongerArrive)
{
    auto& older = NewMeshing("Older");
    int updates = 0;
    // Subscribed while the older component is in place and kept across the change, so the manager
    // has to pass on the newer component's events without a second subscription.
    const auto handler = m_manager.AddEventMeshesUpdated([&updates] { ++updates; });
    auto& newer = NewMeshing("Newer");
    EXPECT_EQ(m_manager.MeshHandler(), &newer);

    older.RaiseEventMeshesUpdate();
    EXPECT_EQ(updates, 0) << "the replaced component is no longer heard";
    newer.RaiseEventMeshesUpdate();
    EXPECT_EQ(updates, 1);

    m_runtime.Destroy(older.Owner());
    EXPECT_EQ(m_manager.MeshHandler(), &newer) << "the older one going does not unset the newer";
    m_runtime.Destroy(newer.Owner());
    EXPECT_EQ(m_manager.MeshHandler(), nullptr);
    m_manager.RemoveEventMeshesUpdated(handler);
}

TEST_F(MeshingTest, RebuildingOnlyChangedBlocksGivesTheSameMeshesAndKeepsTheOthersObjects)
{
    // Runs the same series of scans in one rebuild mode and returns the vertices and object names
    // for comparison. It cleans up after itself so that the second mode starts without blocks.
    const auto scanAndRead = [this](MeshRebuild rebuild, bool& keptUnchanged)
    {
        m_settings.Rebuild = rebuild;
        auto& meshing = NewMeshing();
        m_manager.SetScanningEnabled(true);
        Scan({{"Block_a", Triangle({1, 2, 3}, {0, 0, 0}, {1, 0, 0})},
              {"Block_b", Triangle({0, 1, 0}, {1, 1, 0}, {0, 1, 1})},
              {"Block_c", Triangle({5, 5, 5}, {6, 5, 5}, {5, 5, 6})}});
        const auto* untouched = meshing.MeshRenderers()[2];
        Scan({{"Block_a", Triangle({7, 7, 7}, {0, 0, 0}, {1, 0, 0})}});
        m_runtime.Destroy(*m_kit->Block("Block_b"));
        Scan({{"Block_d", Triangle({0, 0, 0}, {0, 0, 2}, {2, 0, 0})}});
        // The list goes from a, b, c to a, c, d once Block_b is gone and Block_d has come, so the
        // renderer of Block_c is looked for at index 1 and not at 2.
        keptUnchanged = meshing.MeshRenderers().size() == 3 && meshing.MeshRenderers()[1] == untouched;
        std::vector<std::vector<Vector3>> vertices;
        // The vertices are copied out, because the component that holds the meshes is destroyed
        // before the result is returned.
        for (const auto& mesh : *meshing.Meshes())
            vertices.push_back(mesh.Vertices);
        auto names = SceneMeshNames();
        m_runtime.Destroy(meshing.Owner());
        // The list of children is copied first, so that destroying a block cannot disturb the list
        // being walked.
        for (auto* block : std::vector<Engine::Transform*>(m_kit->Owner().GetTransform().Children()))
            m_runtime.Destroy(block->Owner());
        return std::make_pair(vertices, names);
    };
    bool fullKept = false;
    bool changedKept = false;
    const auto all = scanAndRead(MeshRebuild::AllBlocks, fullKept);
    const auto changed = scanAndRead(MeshRebuild::ChangedBlocks, changedKept);
    EXPECT_EQ(all.first, changed.first);
    EXPECT_EQ(all.second, changed.second);
    EXPECT_EQ(all.second, (std::vector<std::string>{"Mesh_0", "Mesh_1", "Mesh_2"}));
    ASSERT_EQ(all.first.size(), 3u);
    // Block_a was scanned twice; the later vertex (7, 7, 7) counts and is mirrored to (7, -7, 7).
    EXPECT_EQ(all.first[0][0], (Vector3{7, -7, 7}));
    EXPECT_FALSE(fullKept);
    EXPECT_TRUE(changedKept) << "Block_c's object survives the updates that did not name it";
}

TEST_F(MeshingTest, MockRoomLoadsAtTheEndOfTheFirstFrameWithoutADeviceScan)
{
    // With no device component to report blocks, the meshes can come only from the room template.
    m_settings.KitMeshing = nullptr;
    m_settings.MockRoomTemplate = std::make_shared<Engine::ObjectTemplate>(
        "MockRoom",
        [](Engine::Runtime& r) -> Engine::GameObject&
        {
            auto& room = r.CreateObject("MockRoom");
            for (int i = 0; i < 2; ++i)
            {
                auto& wall = r.CreateObject("Wall");
                wall.GetTransform().SetParent(&room.GetTransform());
                wall.AddComponent<Engine::MeshFilter>().SharedMesh = Triangle({0, 1, 0}, {1, 1, 0}, {0, 1, 1});
            }
            return room;
        });
    auto& meshing = NewMeshing();
    // Adding the component does not load the room at once; the meshes appear after the first frame
    // has run.
    EXPECT_EQ(meshing.Meshes(), nullptr);
    Frame();
    ASSERT_NE(meshing.Meshes(), nullptr);
    ASSERT_EQ(meshing.Meshes()->size(), 2u);
    // A scanned block would have its y turned from 1 to -1, while the room's vertex keeps 1.
    EXPECT_EQ((*meshing.Meshes())[0].Vertices[0], (Vector3{0, 1, 0})) << "the room's meshes are not mirrored";
    Frame();
    EXPECT_EQ(SceneMeshNames(), (std::vector<std::string>{"Mesh_0", "Mesh_1"})) << "the room itself is gone";
}

} // namespace
} // namespace Ruvadi::Map::AR
