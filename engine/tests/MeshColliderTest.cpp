/*
 * Casts rays at mesh colliders and compares hit, distance and normal with values read off simple
 * shapes. Most tests go through Physics::Raycast and so cover the collider's transform, layer and
 * enabled state too; a few ask a TriangleTree directly, where the index of the triangle hit can be
 * seen. The tree search is also held against a plain walk over every triangle, which must agree
 * with it exactly. The last tests cover the simple colliders' normals and which sky a camera
 * clears with.
 */
#include "engine/MeshCollider.h"

#include "engine/Camera.h"
#include "engine/LayerMask.h"
#include "engine/Material.h"
#include "engine/Mesh.h"
#include "engine/Physics.h"
#include "engine/RenderSettings.h"
#include "engine/Skybox.h"
#include "engine/tests/TestRuntime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace Ruvadi::Engine
{
namespace
{

// Placed in a corner to make a triangle that no ray may hit.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

std::shared_ptr<Mesh> MakeMesh(std::vector<Vector3> vertices, std::vector<std::uint32_t> indices)
{
    auto mesh = std::make_shared<Mesh>("Test");
    mesh->SetIndexFormat(IndexFormat::UInt32);
    mesh->SetVertices(std::move(vertices));
    mesh->SetTriangles(std::move(indices));
    // False keeps the mesh readable after the upload, which the test that edits its vertices later
    // depends on.
    mesh->UploadMeshData(false);
    return mesh;
}

// A 2 x 2 square at height y, in the x-z plane, as two triangles.
std::vector<Vector3> Square(float y)
{
    // The corners run around the edge, so the indices 0, 1, 2 and 0, 2, 3 cut the square along the
    // diagonal from (-1, -1) to (1, 1). Points with x above z lie in the first triangle.
    return {{-1, y, -1}, {1, y, -1}, {1, y, 1}, {-1, y, 1}};
}

class MeshColliderTest : public TestRuntime
{
protected:
    // The mesh may be null. The returned reference is to the component on the new object, so tests
    // can disable, move or reconfigure it after adding it.
    MeshCollider& AddMesh(const std::string& name, std::shared_ptr<Mesh> mesh)
    {
        auto& collider = Runtime->CreateObject(name).AddComponent<MeshCollider>();
        collider.SharedMesh = std::move(mesh);
        return collider;
    }
    // The default layer mask leaves out "Ignore Raycast"; a test that needs that layer calls
    // Physics::Raycast itself.
    std::optional<RaycastHit> Cast(Vector3 origin, Vector3 direction, float maxDistance = 100.0f) const
    {
        return Physics::Raycast(*Runtime, Ray{origin, direction}, maxDistance, Physics::kDefaultRaycastLayers);
    }
};

// Both casts meet the same two triangles with the same winding, so the normal must be turned
// toward the ray's origin and not taken from the winding alone: +y from above, -y from below.
TEST_F(MeshColliderTest, AFloorIsHitFromEitherSideWithItsNormalFacingTheRay)
{
    AddMesh("Floor", MakeMesh(Square(0.0f), {0, 1, 2, 0, 2, 3}));
    const auto fromAbove = Cast({0.2f, 2.0f, 0.3f}, {0, -1, 0});
    ASSERT_TRUE(fromAbove);
    EXPECT_FLOAT_EQ(fromAbove->Distance, 2.0f);
    EXPECT_FLOAT_EQ(fromAbove->Point.y, 0.0f);
    EXPECT_FLOAT_EQ(fromAbove->Normal.y, 1.0f);
    const auto fromBelow = Cast({0.2f, -3.0f, 0.3f}, {0, 1, 0});
    ASSERT_TRUE(fromBelow);
    EXPECT_FLOAT_EQ(fromBelow->Distance, 3.0f);
    EXPECT_FLOAT_EQ(fromBelow->Normal.y, -1.0f);
    EXPECT_FALSE(Cast({3.0f, 2.0f, 0.0f}, {0, -1, 0})) << "beside the floor";
    // The floor is 2 away and the ray may go only 1.5.
    EXPECT_FALSE(Cast({0.0f, 2.0f, 0.0f}, {0, -1, 0}, 1.5f)) << "beyond the distance asked";
}

TEST_F(MeshColliderTest, ARayAlongTheFloorMissesItAndOneStartingOnItHitsAtZero)
{
    AddMesh("Floor", MakeMesh(Square(0.0f), {0, 1, 2, 0, 2, 3}));
    // The ray lies in the floor's own plane and would cross the square, but a parallel ray has no
    // single point of entry and counts as a miss.
    EXPECT_FALSE(Cast({-3.0f, 0.0f, 0.2f}, {1, 0, 0}));
    const auto onIt = Cast({0.2f, 0.0f, 0.2f}, {0, -1, 0});
    ASSERT_TRUE(onIt);
    // A start exactly on the surface is a hit at distance 0, so the lower end of the range is
    // included.
    EXPECT_EQ(onIt->Distance, 0.0f);
}

struct BrokenTriangle
{
    const char* Name;
    std::vector<Vector3> Vertices;
    // May name a vertex that is not in the list; that is one of the cases.
    std::vector<std::uint32_t> Indices;
};

class BrokenTriangles : public MeshColliderTest, public testing::WithParamInterface<BrokenTriangle>
{
};

// Each broken triangle comes first in its list, over a good floor at y = -1: the ray must reach the floor.
TEST_P(BrokenTriangles, AreNeverHitAndHideNothingBehindThem)
{
    std::vector<Vector3> vertices = GetParam().Vertices;
    std::vector<std::uint32_t> indices = GetParam().Indices;
    // The floor's vertices go after the broken ones, so its indices move up by their number: with
    // three broken vertices the floor uses 3, 4, 5 and 3, 5, 6.
    const auto base = static_cast<std::uint32_t>(vertices.size());
    for (const Vector3& v : Square(-1.0f))
        vertices.push_back(v);
    for (const std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u})
        indices.push_back(base + i);
    auto& collider = AddMesh("Room", MakeMesh(vertices, indices));
    const auto hit = Cast({0.1f, 1.0f, 0.1f}, {0, -1, 0});
    ASSERT_TRUE(hit);
    // The ray starts at y = 1 and passes the broken triangle's height at y = 0. A distance of 2
    // shows that it reached the floor at y = -1, while a false hit would give 1.
    EXPECT_FLOAT_EQ(hit->Distance, 2.0f);
    // Only the floor's two triangles are counted: the broken one is left out of the tree, not just
    // skipped by a cast.
    EXPECT_EQ(collider.Tree()->SurfaceTriangles(), 2u);
    // The same cast without the tree must agree, so leaving out broken triangles can't depend on
    // the kind of search.
    collider.Search = TriangleTree::Search::EveryTriangle;
    const auto walked = Cast({0.1f, 1.0f, 0.1f}, {0, -1, 0});
    ASSERT_TRUE(walked);
    EXPECT_FLOAT_EQ(walked->Distance, 2.0f);
}

// Index 7 in the last case stays out of range even after the floor is added, because two vertices
// and four more end at index 5. The single repeated point lies exactly on the ray's path.
INSTANTIATE_TEST_SUITE_P(
    MeshColliderTest, BrokenTriangles,
    testing::Values(BrokenTriangle{"PointsOnALine", {{-1, 0, 0}, {0, 0, 0}, {1, 0, 0}}, {0, 1, 2}},
                    BrokenTriangle{"OnePointThreeTimes", {{0.1f, 0, 0.1f}}, {0, 0, 0}},
                    BrokenTriangle{"ANotANumberCorner", {{-1, 0, -1}, {1, 0, -1}, {0, kNaN, 1}}, {0, 1, 2}},
                    BrokenTriangle{"AnInfiniteCorner",
                                   {{-1, 0, -1}, {1, 0, -1}, {0, std::numeric_limits<float>::infinity(), 1}},
                                   {0, 1, 2}},
                    BrokenTriangle{"AMissingVertex", {{-1, 0, -1}, {1, 0, -1}}, {0, 1, 7}}),
    [](const testing::TestParamInfo<BrokenTriangle>& info) { return std::string(info.param.Name); });

// An empty mesh and a null one are both valid states of a collider, and a cast passes over them
// without failing.
TEST_F(MeshColliderTest, AMeshWithoutTrianglesOrWithoutAMeshMeetsNothing)
{
    AddMesh("Empty", MakeMesh({}, {}));
    AddMesh("None", nullptr);
    EXPECT_FALSE(Cast({0, 1, 0}, {0, -1, 0}));
}

TEST_F(MeshColliderTest, TiesGoToTheFirstTriangleThenToTheFirstCollider)
{
    // Two copies of one floor in one list: the first triangle wins; its normal is the same either way, so the
    // order shows in which collider answers when two colliders hold the same floor.
    auto& first = AddMesh("First", MakeMesh(Square(0.0f), {0, 1, 2, 0, 2, 3}));
    auto& second = AddMesh("Second", MakeMesh(Square(0.0f), {0, 1, 2, 0, 2, 3}));
    for (int i = 0; i < 3; ++i)
    {
        const auto hit = Cast({0.0f, 1.0f, 0.0f}, {0, -1, 0}); // on the shared diagonal of both triangles
        ASSERT_TRUE(hit);
        // Both floors are at distance 1, so only the order in which the colliders were added can
        // decide. The cast is repeated to show that the answer doesn't change from one call to the
        // next.
        EXPECT_EQ(hit->Hit, &first);
    }
    // A disabled collider drops out of the cast, and the tie passes to the next one.
    first.SetEnabled(false);
    const auto hit = Cast({0.0f, 1.0f, 0.0f}, {0, -1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->Hit, &second);

    // The third triangle repeats the first. The cast at (0, 0) meets the diagonal and so all three
    // triangles; the one at (0.5, -0.5) meets only the first and its copy. Triangle 0 must win
    // both.
    const TriangleTree tree(Square(0.0f), {0, 1, 2, 0, 2, 3, 0, 1, 2});
    const auto onDiagonal = tree.Raycast({0, 1, 0}, {0, -1, 0}, 10.0f);
    ASSERT_TRUE(onDiagonal);
    EXPECT_EQ(onDiagonal->Triangle, 0u);
    const auto onLastCopy = tree.Raycast({0.5f, 1, -0.5f}, {0, -1, 0}, 10.0f);
    ASSERT_TRUE(onLastCopy);
    EXPECT_EQ(onLastCopy->Triangle, 0u) << "the copy later in the list loses the tie";
}

TEST_F(MeshColliderTest, ThePlacedAndScaledMeshAnswersInWorldSpace)
{
    // A wall: the square stood up by a quarter turn about x, stretched 3 times along its local z (world y), 2 m ahead.
    auto& wall = AddMesh("Wall", MakeMesh(Square(0.0f), {0, 1, 2, 0, 2, 3}));
    auto& transform = wall.Owner().GetTransform();
    transform.LocalPosition = {0, 0, 2};
    transform.LocalRotation = Quaternion::Euler({90, 0, 0});
    transform.LocalScale = {1, 1, 3};
    // The stretched wall reaches from y = -3 to 3, so 2.5 hits and 3.5 passes over it. Without the
    // scale, which is applied before the rotation, it would end at 1 and both would miss.
    const auto hit = Cast({0.5f, 2.5f, 0}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->Distance, 2.0f, 1e-5f);
    EXPECT_NEAR(hit->Normal.z, -1.0f, 1e-5f);
    EXPECT_FALSE(Cast({0.5f, 3.5f, 0}, {0, 0, 1})) << "above the stretched wall";
}

TEST_F(MeshColliderTest, ALayerOutsideTheMaskIsNotHit)
{
    auto& floor = AddMesh("Floor", MakeMesh(Square(0.0f), {0, 1, 2, 0, 2, 3}));
    floor.Owner().SetLayer(LayerMask::NameToLayer("Ignore Raycast"));
    EXPECT_FALSE(Cast({0, 1, 0}, {0, -1, 0}));
    // The same cast with all layers hits, so the miss above comes from the mask and not from the
    // geometry.
    EXPECT_TRUE(Physics::Raycast(*Runtime, Ray{{0, 1, 0}, {0, -1, 0}}, 10.0f, Physics::kAllLayers));
}

TEST_F(MeshColliderTest, AnEditedMeshIsHitWhereItNowIs)
{
    auto mesh = MakeMesh(Square(0.0f), {0, 1, 2, 0, 2, 3});
    AddMesh("Floor", mesh);
    // Casting before the edit makes the collider answer for the old shape first. If it went on
    // using that shape, the last cast would give 1.0 and not 1.5.
    ASSERT_TRUE(Cast({0, 1, 0}, {0, -1, 0}));
    const auto before = mesh->DeviceRevision();
    mesh->SetVertices(Square(-0.5f)); // an uploaded readable mesh passes edits to its device copy
    // The revision is how a change to the mesh's device copy can be noticed, so an edit has to
    // move it.
    EXPECT_NE(mesh->DeviceRevision(), before);
    const auto hit = Cast({0, 1, 0}, {0, -1, 0});
    ASSERT_TRUE(hit);
    EXPECT_FLOAT_EQ(hit->Distance, 1.5f);
}

TEST_F(MeshColliderTest, TheTreeAndTheWalkOverEveryTriangleGiveTheSameAnswers)
{
    // A seeded heap of small triangles in a 4 m cube, with a few broken ones among them.
    std::mt19937 random(105);
    std::uniform_real_distribution<float> place(-2.0f, 2.0f);
    std::uniform_real_distribution<float> offset(-0.3f, 0.3f);
    std::vector<Vector3> vertices;
    std::vector<std::uint32_t> indices;
    for (std::uint32_t t = 0; t < 3000; ++t)
    {
        const Vector3 centre{place(random), place(random), place(random)};
        // Every 97th triangle has all three corners at one point: t = 0, 97 and so on up to 2910,
        // which is 31 of the 3000.
        for (int corner = 0; corner < 3; ++corner)
            vertices.push_back(t % 97 == 0 ? centre : centre + Vector3{offset(random), offset(random), offset(random)});
        // No vertices are shared; triangle t owns vertices 3t to 3t + 2.
        indices.insert(indices.end(), {3 * t, 3 * t + 1, 3 * t + 2});
    }
    const TriangleTree tree(vertices, indices);
    EXPECT_LT(tree.SurfaceTriangles(), 3000u) << "the collapsed ones are left out";
    int hits = 0;
    for (int ray = 0; ray < 500; ++ray)
    {
        // Origins fill a cube twice as wide as the heap, so some rays start among the triangles
        // and others outside. Each aims at a point within the heap's cube, at most about 10.4
        // away, so the range of 20 cuts off no ray before its target.
        const Vector3 origin{place(random) * 2.0f, place(random) * 2.0f, place(random) * 2.0f};
        const Vector3 direction = (Vector3{place(random), place(random), place(random)} - origin).Normalized();
        const auto fast = tree.Raycast(origin, direction, 20.0f, TriangleTree::Search::Tree);
        const auto slow = tree.Raycast(origin, direction, 20.0f, TriangleTree::Search::EveryTriangle);
        ASSERT_EQ(fast.has_value(), slow.has_value()) << "ray " << ray;
        if (!fast)
            continue;
        ++hits;
        EXPECT_EQ(fast->Triangle, slow->Triangle) << "ray " << ray;
        // Exact equality, not nearness: the tree may only skip triangles that can't win, never
        // change how a distance comes out or how a tie is settled.
        EXPECT_EQ(fast->Distance, slow->Distance) << "ray " << ray;
    }
    // Two searches that find nothing also agree, so enough rays must really hit for the comparison
    // to mean anything.
    EXPECT_GT(hits, 100);
}

TEST_F(MeshColliderTest, SimpleShapesAnswerTheirSurfaceNormals)
{
    auto& ball = Runtime->CreateObject("Ball");
    ball.GetTransform().LocalPosition = {0, 0, 5};
    ball.AddComponent<SphereCollider>();
    auto& crate = Runtime->CreateObject("Crate");
    crate.GetTransform().LocalPosition = {5, 0, 0};
    crate.AddComponent<BoxCollider>();
    auto& ground = Runtime->CreateObject("Ground");
    ground.GetTransform().LocalPosition = {0, -10, 0};
    ground.AddComponent<PlaneCollider>();

    const auto sphere = Cast({0, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(sphere);
    EXPECT_NEAR(sphere->Normal.z, -1.0f, 1e-5f);
    const auto box = Cast({5, 5, 0}, {0, -1, 0});
    ASSERT_TRUE(box);
    EXPECT_NEAR(box->Normal.y, 1.0f, 1e-5f);
    // Passes off the crate's centre in y and z, so a normal taken from the centre to the hit point
    // would lean and fail; the flat face must answer with exactly its own axis.
    const auto side = Cast({0, 0.2f, 0.1f}, {1, 0, 0});
    ASSERT_TRUE(side);
    EXPECT_NEAR(side->Normal.x, -1.0f, 1e-5f);
    const auto plane = Cast({0, -12, 0}, {0, 1, 0});
    ASSERT_TRUE(plane);
    EXPECT_NEAR(plane->Normal.y, -1.0f, 1e-5f) << "a plane hit from below faces down";
}

TEST_F(MeshColliderTest, ACameraDrawsItsOwnSkyWhileItClearsWithTheSky)
{
    auto& cameraObject = Runtime->CreateObject(Camera::kMainCameraName);
    auto& camera = cameraObject.AddComponent<Camera>();
    auto scene = std::make_shared<Material>(std::string("SceneSky"));
    scene->SetColor("_Tint", Color{0, 0, 1, 1});
    Runtime->Extension<RenderSettings>().Skybox = scene;
    // The camera has no Skybox component yet, so the scene's sky is used.
    EXPECT_EQ(Skybox::SkyOf(camera), scene.get());

    auto& own = cameraObject.AddComponent<Skybox>();
    own.Material = std::make_shared<Material>(std::string("StageSky"));
    own.Material->SetColor(Material::kMainColor, Color{1, 0, 0, 1}); // main colour only: no tint
    EXPECT_EQ(Skybox::SkyOf(camera), own.Material.get());
    // With no tint set on this material, the clear colour comes from its main colour.
    EXPECT_EQ(Skybox::ClearColourOf(camera), (Color{1, 0, 0, 1}));

    own.SetEnabled(false);
    // A disabled component counts as absent: the scene's sky returns, and its tint gives the blue.
    EXPECT_EQ(Skybox::ClearColourOf(camera), (Color{0, 0, 1, 1}));
    camera.ClearFlags = CameraClearFlags::SolidColor;
    // A solid colour clear uses no sky at all, although the scene still has one; the colour is
    // then the camera's own background.
    EXPECT_EQ(Skybox::SkyOf(camera), nullptr);
    EXPECT_EQ(Skybox::ClearColourOf(camera), camera.BackgroundColor);
    camera.ClearFlags = CameraClearFlags::Depth;
    // A depth-only clear leaves the colours alone, so the result is empty instead of some default
    // colour.
    EXPECT_FALSE(Skybox::ClearColourOf(camera));
}

} // namespace
} // namespace Ruvadi::Engine
