/*
 * Tests how holes are cut into a scanned room mesh, first through the CarveTools functions, then
 * through GameMeshController, and last through a Stage being switched on. One fixture builds a
 * room of 8, 200 and 4 triangles and hands it to the controller through a singleton mesh manager;
 * Reset turns it into pieces under a root object and Carve replaces them with what is left. The
 * stage fixture adds a camera, a beacon, a wall and two more singletons, so that activating a
 * stage object alone drives the same path. Expected counts throughout come from that room, so
 * changing its geometry changes them.
 */
#include "core/Singleton.h"
#include "economy/packopening/CarveTools.h"
#include "economy/packopening/GameMeshController.h"
#include "economy/packopening/Stage.h"
#include "economy/packopening/tests/ARStageFakes.h"
#include "economy/packopening/tests/FakeMeshManager.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/MeshCollider.h"
#include "engine/MeshFilter.h"
#include "engine/MeshRenderer.h"
#include "engine/ObjectTemplate.h"
#include "engine/Skybox.h"
#include "engine/Transform.h"
#include "engine/tests/TestRuntime.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Economy::PackOpening
{
namespace
{

using Engine::Quaternion;
using Engine::Vector3;

// A mesh of the given triangles, each its own three vertices.
Map::TMesh Triangles(const std::vector<std::vector<Vector3>>& triangles)
{
    Map::TMesh mesh;
    for (const auto& corners : triangles)
        for (const Vector3& corner : corners)
        {
            // The index is taken before the vertex is added, so it equals the position the vertex
            // is about to get: the first triangle gets 0, 1, 2 and the second 3, 4, 5.
            mesh.Triangles.push_back(static_cast<int>(mesh.Vertices.size()));
            mesh.Vertices.push_back(corner);
            mesh.Normals.push_back({0.0f, 1.0f, 0.0f});
        }
    return mesh;
}

// A square floor patch of cells x cells, `size` wide, centred at (x, y, z).
Map::TMesh FloorPatch(float x, float y, float z, float size, int cells)
{
    // Each cell gives two triangles split along the diagonal from its low corner to its high
    // corner, so a patch has 2 x cells x cells of them: 8 for 2 cells, 200 for 10.
    std::vector<std::vector<Vector3>> triangles;
    const float step = size / static_cast<float>(cells);
    for (int i = 0; i < cells; ++i)
        for (int j = 0; j < cells; ++j)
        {
            const float x0 = x - size / 2 + step * static_cast<float>(i);
            const float z0 = z - size / 2 + step * static_cast<float>(j);
            triangles.push_back({{x0, y, z0}, {x0 + step, y, z0}, {x0 + step, y, z0 + step}});
            triangles.push_back({{x0, y, z0}, {x0 + step, y, z0 + step}, {x0, y, z0 + step}});
        }
    return Triangles(triangles);
}

std::size_t TriangleCount(const std::vector<Map::TMesh>& meshes)
{
    // Three indices make one triangle. Indices are counted rather than vertices because carving
    // keeps the vertices of removed triangles.
    std::size_t count = 0;
    for (const auto& mesh : meshes)
        count += mesh.Triangles.size() / 3;
    return count;
}

// The raw pointers refer to components on objects created through Runtime, so they are usable only
// between SetUp and TearDown. The mesh manager is shared with the singleton, which lets a test
// look at the scanned list after the controller has worked on it.
class CarvingTest : public Engine::TestRuntime
{
protected:
    void SetUp() override
    {
        // Must come first: the objects below are created through Runtime.
        TestRuntime::SetUp();
        Core::Singleton<Map::IMeshManager>::Set(Meshes);
        auto& floor = Runtime->CreateObject("FloorCarver");
        FloorCarver = &floor.AddComponent<Engine::CapsuleCollider>();
        auto& wall = Runtime->CreateObject("WallCarver");
        WallCarver = &wall.AddComponent<Engine::CapsuleCollider>();
        auto& controllerObject = Runtime->CreateObject("GameMesh");
        Controller = &controllerObject.AddComponent<GameMeshController>();
        Controller->FloorCarver = FloorCarver;
        Controller->WallCarver = WallCarver;
        Controller->MeshRoot = &Runtime->CreateObject("MeshRoot").GetTransform();
        Controller->MeshVisible = std::make_shared<Engine::Material>(std::string("Visible"));
        Controller->MeshOcclude = std::make_shared<Engine::Material>(std::string("Occlude"));
        // Builds one piece of the displayed room. The tests look up the renderer and the collider
        // on finished pieces, so both have to be part of the template.
        Controller->MeshTemplate =
            std::make_shared<Engine::ObjectTemplate>("Piece",
                                                     [](Engine::Runtime& r) -> Engine::GameObject&
                                                     {
                                                         auto& piece = r.CreateObject("Piece");
                                                         piece.AddComponent<Engine::MeshFilter>();
                                                         piece.AddComponent<Engine::MeshRenderer>();
                                                         piece.AddComponent<Engine::MeshCollider>();
                                                         return piece;
                                                     });
        // The scanned room: a small patch right under the beacon (at the origin), a floor ring around it, and a
        // wall 3 m ahead facing the viewer.
        Meshes->Scanned = std::vector<Map::TMesh>{
            FloorPatch(0.0f, 0.0f, 0.0f, 0.4f, 2),
            FloorPatch(0.0f, 0.0f, 0.0f, 4.0f, 10),
            Triangles({{{-2, 0, 3}, {2, 0, 3}, {2, 3, 3}},
                       {{-2, 0, 3}, {2, 3, 3}, {-2, 3, 3}},
                       {{0.1f, 1.4f, 3}, {-0.1f, 1.4f, 3}, {0, 1.6f, 3}},
                       {{1.5f, 1.0f, 3.5f}, {1.8f, 1.0f, 3.5f}, {1.6f, 1.3f, 3.5f}}}),
        };
    }
    void TearDown() override
    {
        // The derived stage fixture registers the first two managers but has no TearDown of its
        // own, so they are cleared here for both fixtures. Singletons outlive a fixture object,
        // and one left set would carry over into the next test.
        Core::Singleton<IPackOpeningManager>::Clear();
        Core::Singleton<Map::IARManager>::Clear();
        Core::Singleton<Map::IMeshManager>::Clear();
        TestRuntime::TearDown();
    }
    [[nodiscard]] std::vector<std::string> PieceNames() const
    {
        // Names come in child order, so comparing the whole vector checks the order of the pieces
        // as well as their number.
        std::vector<std::string> names;
        for (const auto* child : Controller->MeshRoot->Children())
            names.push_back(child->Owner().Name());
        return names;
    }
    // The beacon at the origin; the wall portal at (0, 1.5, 3) with the wall's normal (towards the viewer) as its
    // up axis.
    void PlaceCarvers()
    {
        Controller->SetFloorCarver({0, 0, 0}, Quaternion::Identity(), 0.6f);
        // Turning -90 degrees about x takes the up axis from (0, 1, 0) to (0, 0, -1). What counts
        // as below the carver's plane is therefore what has z greater than 3, such as the room's
        // small triangle at z = 3.5.
        Controller->SetWallCarver({0, 1.5f, 3}, Quaternion::Euler({-90, 0, 0}), 0.5f);
    }

    std::shared_ptr<Testing::FakeMeshManager> Meshes = std::make_shared<Testing::FakeMeshManager>();
    Engine::CapsuleCollider* FloorCarver = nullptr;
    Engine::CapsuleCollider* WallCarver = nullptr;
    GameMeshController* Controller = nullptr;
};

TEST_F(CarvingTest, ATriangleGoesWholeWhenOneCornerIsInsideTheCylinder)
{
    // With the carver at the origin, the corner at 0.5 is inside the radius. The second triangle's
    // nearest corners are about 1.005 away, so it stays although its surface crosses the cylinder:
    // corners decide, not overlap.
    FloorCarver->Radius = 0.6f;
    const auto room = std::vector<Map::TMesh>{Triangles({
        {{0.5f, 0, 0}, {3, 0, 0}, {3, 0, 1}},     // one corner inside
        {{-1, 0, 0.1f}, {1, 0, 0.1f}, {0, 0, 2}}, // over the cylinder, every corner outside
        {{2, 0, 2}, {3, 0, 2}, {3, 0, 3}},        // far away
    })};
    std::vector<Map::TMesh> carved;
    const auto counts = CarveTools::DoCarve(*FloorCarver, false, room, carved);
    EXPECT_EQ(counts.Triangles, 3u);
    EXPECT_EQ(counts.Removed, 1u);
    ASSERT_EQ(carved.size(), 1u);
    // The first triangle's indices 0 to 2 are gone and the others keep their values. That works
    // only because no vertex is dropped; compacting the vertices would mean renumbering the
    // indices.
    EXPECT_EQ(carved[0].Triangles, (std::vector<int>{3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(carved[0].Vertices.size(), 9u) << "vertices are kept whole";
}

// One vertex height against the carver's plane, and whether the vertex is expected to survive.
struct PlaneCase
{
    const char* Name;
    float Height;
    bool RejectBehind;
    bool Stays;
};

class BelowTheFloorPlane : public CarvingTest, public testing::WithParamInterface<PlaneCase>
{
};

TEST_P(BelowTheFloorPlane, AVertexFailsOnlyMoreThanATenthBelow)
{
    // The vertex is given in world space, and this matrix brings it into the carver's space. A
    // true result means the vertex stays. It sits 2 m to the side so that the height decides the
    // outcome.
    const auto worldToCapsule = FloorCarver->Owner().GetTransform().WorldToLocalMatrix();
    EXPECT_EQ(CarveTools::QuickCapsuleTest({2.0f, GetParam().Height, 0.0f}, worldToCapsule, *FloorCarver,
                                           GetParam().RejectBehind),
              GetParam().Stays);
}

// The first two cases bracket the 0.1 tolerance, and the third shows that the same depth passes
// once the rule is off. A NaN height must count as staying; comparisons with NaN are false, so
// reversing a comparison in the tested function could flip this case. The names become part of the
// test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(CarvingTest, BelowTheFloorPlane,
                         testing::Values(PlaneCase{"ElevenCentimetresBelow", -0.11f, true, false},
                                         PlaneCase{"NineCentimetresBelow", -0.09f, true, true},
                                         PlaneCase{"BelowWithoutTheRule", -0.11f, false, true},
                                         PlaneCase{"NotANumber", std::numeric_limits<float>::quiet_NaN(), true, true}),
                         [](const testing::TestParamInfo<PlaneCase>& info) { return std::string(info.param.Name); });

TEST_F(CarvingTest, ResetShowsTheScannedRoomAsOnePiecePerMesh)
{
    Controller->Reset();
    EXPECT_EQ(PieceNames(), (std::vector<std::string>{"Mesh_0", "Mesh_1", "Mesh_2"}));
    // Fatal on mismatch, because the next line indexes the list.
    ASSERT_EQ(Controller->MeshRenderers().size(), 3u);
    EXPECT_EQ(Controller->MeshRenderers()[0]->SharedMaterials().front(), Controller->MeshOcclude);
    const auto* collider = Controller->MeshRoot->Children()[1]->Owner().GetComponent<Engine::MeshCollider>();
    ASSERT_NE(collider, nullptr);
    // Child 1 is the 200-triangle floor, and three indices for each triangle make 600.
    EXPECT_EQ(collider->SharedMesh->DeviceIndices().size(), 600u);
}

TEST_F(CarvingTest, CarvingDropsTheEmptiedPieceAndNothingKeepsTheOldOnes)
{
    Controller->Reset();
    // A copy, not a reference, since carving changes the controller's own list.
    const std::vector<Engine::MeshRenderer*> before = Controller->MeshRenderers();
    PlaceCarvers();
    // The report counts the triangles that went in but the meshes that came out. The small patch
    // vanishes whole: its farthest corners are about 0.28 m from the beacon, well within 0.6 m.
    const auto report = Controller->Carve(true, true, true, true);
    EXPECT_EQ(report.Triangles, 8u + 200u + 4u);
    EXPECT_EQ(report.Meshes, 2u);
    // The floor ring loses what lies within 0.6 m; the wall its triangle at the portal and the one behind it. The
    // wall's two big triangles reach into the hole with no corner inside it, so they stay.
    ASSERT_EQ(Controller->Meshes().size(), 2u);
    // The ring's grid has a 0.4 m step, so nine of its vertices lie inside the radius, the
    // farthest about 0.57 m out. Triangles touching any of them go.
    EXPECT_LT(Controller->Meshes()[0].Triangles.size() / 3, 200u);
    EXPECT_EQ(Controller->Meshes()[1].Triangles.size() / 3, 2u);
    // Removed has to agree with what is left. If 170 ring triangles remained, it would be 8 + 30 +
    // 2 = 40.
    EXPECT_EQ(report.Removed, 8u + (200u - Controller->Meshes()[0].Triangles.size() / 3) + 2u);
    EXPECT_EQ(PieceNames(), (std::vector<std::string>{"Mesh_0", "Mesh_1"})) << "renamed by the new index at once";
    Frame();
    EXPECT_EQ(Controller->MeshRoot->Children().size(), 2u);
    // The old pointers are only compared, never dereferenced, because their objects may already be
    // destroyed.
    for (const auto* old : before)
        EXPECT_TRUE(std::find(Controller->MeshRenderers().begin(), Controller->MeshRenderers().end(), old) ==
                    Controller->MeshRenderers().end());
    // Reaches every listed renderer: a stale one would be a use after free.
    Controller->SetMeshVisible(true);
    for (const auto* renderer : Controller->MeshRenderers())
        EXPECT_EQ(renderer->SharedMaterials().front(), Controller->MeshVisible);
    EXPECT_EQ(Controller->LastCarve().Removed, report.Removed);
}

TEST_F(CarvingTest, ResetAfterACarveBringsBackTheWholeRoom)
{
    Controller->Reset();
    PlaceCarvers();
    Controller->Carve(true, false, false, false);
    // Confirms that the carve really removed something; otherwise the full count after the second
    // Reset would prove nothing.
    ASSERT_LT(TriangleCount(Controller->Meshes()), 212u);
    Controller->Reset();
    EXPECT_EQ(TriangleCount(Controller->Meshes()), 212u);
    EXPECT_EQ(PieceNames().size(), 3u);
    EXPECT_EQ(Meshes->Scanned->size(), 3u) << "the manager's own list is never carved";
}

TEST_F(CarvingTest, AControllerWithoutAMeshManagerShowsNothing)
{
    // Undoes the registration made in SetUp before the controller is first asked for meshes. Reset
    // and Carve must then cope with having no source and report zeros.
    Core::Singleton<Map::IMeshManager>::Clear();
    Controller->Reset();
    EXPECT_TRUE(Controller->Meshes().empty());
    EXPECT_EQ(Controller->Carve(true, true, true, true).Triangles, 0u);
    EXPECT_TRUE(PieceNames().empty());
}

// Starts from the carving room and adds what a stage needs around it. The camera begins with a
// solid colour so that a switch to a skybox, and the switch back, can be seen.
class StageTest : public CarvingTest
{
protected:
    void SetUp() override
    {
        CarvingTest::SetUp();
        auto& cameraObject = Runtime->CreateObject(Engine::Camera::kMainCameraName);
        Camera = &cameraObject.AddComponent<Engine::Camera>();
        Camera->ClearFlags = Engine::CameraClearFlags::SolidColor;
        Beacon = &Runtime->CreateObject("Beacon");
        Wall = &Runtime->CreateObject("WallPlane");
        // The same pose that PlaceCarvers uses for the wall, so the removal counts worked out
        // there hold for the stage tests too.
        Wall->GetTransform().SetPositionAndRotation({0, 1.5f, 3}, Quaternion::Euler({-90, 0, 0}));
        Manager->BeaconObject = Beacon;
        Manager->WallObject = Wall;
        Manager->Controller = Controller;
        Core::Singleton<IPackOpeningManager>::Set(Manager);
        Core::Singleton<Map::IARManager>::Set(AR);
    }
    // A stage object made inactive, so its settings are in place before it is enabled.
    Stage& MakeStage(bool floor, bool wall, bool sky)
    {
        auto& object = Runtime->CreateObject("Stage");
        object.SetActive(false);
        auto& stage = object.AddComponent<Stage>();
        stage.CarveFloor = floor;
        stage.CarveWall = wall;
        // Without this the override stays null, which the tests treat as having no sky of its own.
        if (sky)
            stage.OverrideSkybox = std::make_shared<Engine::Material>(std::string("StageSky"));
        return stage;
    }

    std::shared_ptr<Testing::FakePackOpeningManager> Manager = std::make_shared<Testing::FakePackOpeningManager>();
    std::shared_ptr<Testing::FakeARManager> AR = std::make_shared<Testing::FakeARManager>(true);
    Engine::Camera* Camera = nullptr;
    Engine::GameObject* Beacon = nullptr;
    Engine::GameObject* Wall = nullptr;
};

TEST_F(StageTest, AStageWithBothFlagsCarvesAtTheBeaconAndThePortal)
{
    auto& stage = MakeStage(true, true, false);
    stage.Owner().SetActive(true);
    EXPECT_EQ(Controller->Meshes().size(), 2u);
    EXPECT_EQ(Controller->LastCarve().Meshes, 2u);
    // The patch (8) and the wall (2) account for exactly 10, so anything above that shows the
    // floor ring was cut as well.
    EXPECT_GT(Controller->LastCarve().Removed, 10u);
    EXPECT_FLOAT_EQ(FloorCarver->Radius, 0.6f);
    EXPECT_FLOAT_EQ(WallCarver->Radius, 0.5f);
    EXPECT_EQ(WallCarver->Owner().GetTransform().Position(), Wall->GetTransform().Position());
    EXPECT_EQ(Camera->ClearFlags, Engine::CameraClearFlags::SolidColor) << "no sky of its own: the camera keeps its";
}

TEST_F(StageTest, AStageWithNeitherFlagLeavesTheRoomAsReset)
{
    MakeStage(false, false, false).Owner().SetActive(true);
    // Nothing in this test calls Reset, so the full 212 triangles show that enabling the stage
    // did. A carve of this room would have reported 212 triangles as well, so the zero below means
    // none ran.
    EXPECT_EQ(TriangleCount(Controller->Meshes()), 212u);
    EXPECT_EQ(Controller->LastCarve().Triangles, 0u) << "nothing was carved";
    // No sky override: the camera keeps its clear flags and gets no sky.
    EXPECT_EQ(Camera->ClearFlags, Engine::CameraClearFlags::SolidColor);
    EXPECT_TRUE(Camera->Owner().GetComponents<Engine::Skybox>().empty());
}

TEST_F(StageTest, TheSkyOverrideReplacesTheCamerasSkyUntilTheStageIsDisabled)
{
    // The camera's own sky is switched off rather than removed while the stage is active, so it
    // can be switched on again afterwards.
    auto& ownSky = Camera->Owner().AddComponent<Engine::Skybox>();
    ownSky.Material = std::make_shared<Engine::Material>(std::string("CameraSky"));
    auto& stage = MakeStage(false, false, true);
    stage.Owner().SetActive(true);
    EXPECT_EQ(Camera->ClearFlags, Engine::CameraClearFlags::Skybox);
    EXPECT_FALSE(ownSky.Enabled());
    ASSERT_EQ(Engine::Skybox::SkyOf(*Camera), stage.OverrideSkybox.get());
    EXPECT_EQ(stage.PreviousCamera(), Camera);

    stage.Owner().SetActive(false);
    EXPECT_EQ(Camera->ClearFlags, Engine::CameraClearFlags::SolidColor);
    EXPECT_TRUE(ownSky.Enabled());
    // The added sky component is counted only after a frame has run; the flags and the camera's
    // own sky are already restored before it.
    Frame();
    EXPECT_EQ(Camera->Owner().GetComponents<Engine::Skybox>().size(), 1u) << "the added sky is gone";
    EXPECT_EQ(stage.PreviousCamera(), nullptr);
}

TEST_F(StageTest, OnThePlainPresentationAStageNeitherCarvesNorChangesTheSky)
{
    // Has to be set before the stage is activated, since activation is when the stage acts. A
    // Reset alone would have left three meshes, so an empty list shows that it was skipped too.
    AR->Possible = false;
    MakeStage(true, true, true).Owner().SetActive(true);
    EXPECT_TRUE(Controller->Meshes().empty()) << "not even reset";
    EXPECT_EQ(Camera->ClearFlags, Engine::CameraClearFlags::SolidColor);
    EXPECT_TRUE(Camera->Owner().GetComponents<Engine::Skybox>().empty());
}

TEST_F(StageTest, AMissingBeaconSkipsTheFloorCarverOnly)
{
    // The wall carver cannot make up for the missing floor cut: the floor lies 1.5 m from the
    // portal's axis and ends at z = 2, in front of the wall. Both floor meshes therefore survive,
    // and only two wall triangles go.
    Manager->BeaconObject = nullptr;
    MakeStage(true, true, false).Owner().SetActive(true);
    EXPECT_EQ(Controller->Meshes().size(), 3u) << "the patch under the beacon's place stays";
    EXPECT_EQ(Controller->LastCarve().Removed, 2u) << "the portal's hole and what lies behind the wall";
}

} // namespace
} // namespace Ruvadi::Economy::PackOpening
