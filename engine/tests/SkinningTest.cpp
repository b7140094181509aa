/*
 * Checks the posing of skinned meshes against results worked out by hand: bones are bound and
 * moved, and the vertices from CurrentPose, and in the table's cases from BakeMesh too, must land
 * where the arithmetic says. A table of small cases feeds one parameterised test that builds the
 * same two-bone figure for each. Separate tests cover bones that are gone, meshes without weights,
 * what a bake carries over and how a cloned model is tied to its own skeleton. Poses are in the
 * body's own space, blend shapes are mixed in before the bones act, and shape weights are
 * percentages.
 */
#include "engine/GameObject.h"
#include "engine/Mesh.h"
#include "engine/MeshRenderer.h"
#include "engine/ObjectCloner.h"
#include "engine/SkinnedMeshRenderer.h"
#include "engine/Transform.h"
#include "engine/tests/TestRuntime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Engine
{
namespace
{

// Compares with an absolute tolerance, because a turn of 90 degrees in floats leaves tiny
// remainders where the hand result has 0.
void ExpectNear(Vector3 actual, Vector3 expected, const std::string& what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-5f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-5f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-5f) << what;
}

// The three spare slots also say index 0, which is a real bone; it is their weight of 0 that keeps
// them from adding anything.
BoneWeight Only(int bone)
{
    BoneWeight weight;
    weight.BoneIndex = {bone, 0, 0, 0};
    weight.Weight = {1.0f, 0.0f, 0.0f, 0.0f};
    return weight;
}

// The weights are stored as given, with no scaling here, so a case sees what the renderer itself
// makes of them.
BoneWeight Split(int first, float firstWeight, int second, float secondWeight)
{
    BoneWeight weight;
    weight.BoneIndex = {first, second, 0, 0};
    weight.Weight = {firstWeight, secondWeight, 0.0f, 0.0f};
    return weight;
}

// A figure of one vertex (and its normal) under an object "Body", skinned to two bones "A" and "B" that start at
// the origin with the body; each case moves them and says where the vertex must end up, worked out by hand.
struct SkinCase
{
    const char* Name;
    Vector3 Vertex;
    BoneWeight Influence;
    // Called once the mesh, bones and shape weight are in place. A and B are children of the body,
    // so their local positions and rotations are already in the body's space.
    std::function<void(Transform& body, Transform& a, Transform& b)> Move;
    Vector3 Expected; // in the body's own space
    // The figure's normal starts as (1, 0, 0) in all cases; a bone that turns turns it as well,
    // while one that only shifts leaves it alone.
    Vector3 ExpectedNormal;
    // A percentage: 100 adds the whole offset, and the default of 0 leaves the shape out.
    float ShapeWeight = 0.0f; // of a shape that moves the vertex by (1, 0, 0)
};

class Skinning : public TestRuntime, public testing::WithParamInterface<SkinCase>
{
};

TEST_P(Skinning, PosesTheVertexAsWorkedOutByHand)
{
    const SkinCase& c = GetParam();
    GameObject& body = Runtime->CreateObject("Body");
    GameObject& a = Runtime->CreateObject("A");
    GameObject& b = Runtime->CreateObject("B");
    a.GetTransform().SetParent(&body.GetTransform());
    b.GetTransform().SetParent(&body.GetTransform());
    auto mesh = std::make_shared<Mesh>("Figure");
    mesh->SetVertices({c.Vertex});
    mesh->SetNormals({{1.0f, 0.0f, 0.0f}});
    mesh->SetBoneWeights({c.Influence});
    // Both bones at the body's origin when the figure was modelled.
    mesh->SetBindPoses({Matrix4x4(), Matrix4x4()});
    mesh->UploadMeshData(false);
    // The returned index must be 0, since the weight is set by that index further down. The shape
    // holds one offset for the one vertex.
    ASSERT_EQ(mesh->AddBlendShape("Push", {{1.0f, 0.0f, 0.0f}}), 0);
    auto& renderer = body.AddComponent<SkinnedMeshRenderer>();
    renderer.SetSharedMesh(mesh);
    // The order matters: BoneIndex 0 means A and 1 means B, and an index of 2 or more names no
    // bone.
    renderer.Bones = {&a.GetTransform(), &b.GetTransform()};
    ASSERT_TRUE(renderer.SetBlendShapeWeight(0, c.ShapeWeight));
    c.Move(body.GetTransform(), a.GetTransform(), b.GetTransform());

    const SkinnedMeshRenderer::Pose pose = renderer.CurrentPose();
    // An ASSERT, because the checks below read element 0.
    ASSERT_EQ(pose.Vertices.size(), 1u);
    ExpectNear(pose.Vertices[0], c.Expected, "vertex");
    ExpectNear(pose.Normals[0], c.ExpectedNormal, "normal");

    Mesh baked("Baked");
    renderer.BakeMesh(baked);
    ASSERT_EQ(baked.Vertices().size(), 1u);
    ExpectNear(baked.Vertices()[0], c.Expected, "baked vertex");
    // The bake has the pose folded into its vertices, so it must carry neither weights nor shapes;
    // otherwise they could be applied a second time.
    EXPECT_TRUE(baked.BoneWeights().empty());
    EXPECT_EQ(baked.BlendShapeCount(), 0);
}

// Turns (1, 0, 0) into (0, 1, 0). The lambdas of the table can use it without a capture because it
// lives at namespace scope.
const Quaternion kQuarterTurnZ = Quaternion::Euler({0.0f, 0.0f, 90.0f});

INSTANTIATE_TEST_SUITE_P(
    Cases, Skinning,
    testing::Values(
        SkinCase{"BoneNotMoved", {1, 0, 0}, Only(0), [](Transform&, Transform&, Transform&) {}, {1, 0, 0}, {1, 0, 0}},
        SkinCase{"QuarterTurnAboutZ",
                 {1, 0, 0},
                 Only(0),
                 [](Transform&, Transform& a, Transform&) { a.LocalRotation = kQuarterTurnZ; },
                 {0, 1, 0},
                 {0, 1, 0}},
        SkinCase{"TwoBonesHalfEach",
                 {1, 0, 0},
                 Split(0, 0.5f, 1, 0.5f),
                 [](Transform&, Transform&, Transform& b) {
                     // A leaves the vertex at (1, 0, 0) and B takes it to (1, 2, 0); half of each
                     // gives (1, 1, 0).
                     b.LocalPosition = {0, 2, 0};
                 },
                 {1, 1, 0},
                 {1, 0, 0}},
        SkinCase{"WeightsThatDoNotSumToOneAreScaled",
                 {1, 0, 0},
                 Split(0, 0.25f, 1, 0.75f),
                 [](Transform&, Transform&, Transform& b) {
                     // A quarter of (1, 0, 0) plus three quarters of (1, 4, 0) gives (1, 3, 0).
                     b.LocalPosition = {0, 4, 0};
                 },
                 {1, 3, 0},
                 {1, 0, 0}},
        // The shape first, then the bone: (1, 0, 0) + (1, 0, 0) turned a quarter is (0, 2, 0); the other order
        // would give (1, 1, 0).
        SkinCase{"BlendShapeMixedInBeforeSkinning",
                 {1, 0, 0},
                 Only(0),
                 [](Transform&, Transform& a, Transform&) { a.LocalRotation = kQuarterTurnZ; },
                 {0, 2, 0},
                 {0, 1, 0},
                 100.0f},
        // The pose is the body's own space: moving the body with its bones changes nothing of it.
        SkinCase{"BodyMovedWithItsBones",
                 {1, 0, 0},
                 Only(0),
                 [](Transform& body, Transform&, Transform&) {
                     body.LocalPosition = {5, 0, 0};
                 },
                 {1, 0, 0},
                 {1, 0, 0}},
        // A bone index past the bones adds nothing; the other influence takes the whole weight.
        SkinCase{"IndexPastTheBonesIsLeftOut",
                 {1, 0, 0},
                 Split(7, 0.5f, 1, 0.5f),
                 [](Transform&, Transform&, Transform& b) {
                     // Summing the one valid influence alone would give 0.5 * (1, 2, 0) = (0.5, 1,
                     // 0); dividing by the weight that is left, 0.5, gives the expected (1, 2, 0).
                     b.LocalPosition = {0, 2, 0};
                 },
                 {1, 2, 0},
                 {1, 0, 0}},
        SkinCase{"NoWeightKeepsTheVertex",
                 {1, 0, 0},
                 BoneWeight{},
                 [](Transform&, Transform& a, Transform&) {
                     // With no weight there is nothing to divide by, so the vertex must stay where
                     // it is although A moves 9 up.
                     a.LocalPosition = {0, 9, 0};
                 },
                 {1, 0, 0},
                 {1, 0, 0}}),
    [](const auto& info) { return std::string(info.param.Name); });

class SkinnedRendererTest : public TestRuntime
{
};

TEST_F(SkinnedRendererTest, ABoneThatIsGoneAddsNothingAndAMeshWithoutWeightsKeepsItsBlendedBindPose)
{
    GameObject& body = Runtime->CreateObject("Body");
    GameObject& bone = Runtime->CreateObject("Bone");
    // The bone is not a child of the body, but the body stands at the origin, so (0, 3, 0) is the
    // same in the body's space.
    bone.GetTransform().LocalPosition = {0, 3, 0};
    auto mesh = std::make_shared<Mesh>("Figure");
    mesh->SetVertices({{1, 0, 0}, {2, 0, 0}});
    mesh->SetBoneWeights({Split(0, 0.5f, 1, 0.5f), Only(0)});
    mesh->SetBindPoses({Matrix4x4(), Matrix4x4()});
    mesh->UploadMeshData(false);
    auto& renderer = body.AddComponent<SkinnedMeshRenderer>();
    renderer.SetSharedMesh(mesh);
    // The empty entry keeps its slot, so index 1 still means the remaining bone.
    renderer.Bones = {nullptr, &bone.GetTransform()};
    const auto pose = renderer.CurrentPose();
    // The half on the empty slot is dropped and the other bone takes the full weight: (1, 0, 0) +
    // (0, 3, 0). The second vertex has no other bone and keeps its place.
    ExpectNear(pose.Vertices[0], {1, 3, 0}, "half on the missing bone");
    ExpectNear(pose.Vertices[1], {2, 0, 0}, "only on the missing bone");

    auto unweighted = std::make_shared<Mesh>("Plain");
    unweighted->SetVertices({{1, 0, 0}});
    unweighted->UploadMeshData(false);
    ASSERT_EQ(unweighted->AddBlendShape("Up", {{0, 2, 0}}), 0);
    renderer.SetSharedMesh(unweighted);
    // Set after the mesh was exchanged, as the index refers to the new mesh's shape. Half of (0,
    // 2, 0) on (1, 0, 0) gives (1, 1, 0); the bones still listed on the renderer play no part.
    ASSERT_TRUE(renderer.SetBlendShapeWeight(0, 50.0f));
    ExpectNear(renderer.CurrentPose().Vertices[0], {1, 1, 0}, "blended bind pose");
}

TEST_F(SkinnedRendererTest, BakeKeepsTheSubMeshesTextureCoordinatesAndColours)
{
    GameObject& body = Runtime->CreateObject("Body");
    auto mesh = std::make_shared<Mesh>("Figure");
    mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}});
    mesh->SetUVs(std::vector<Vector2>{{0, 0}, {1, 0}, {0, 1}, {1, 1}});
    mesh->SetColors({Color::White(), Color::White(), Color::White(), Color(1, 0, 0, 1)});
    mesh->SetTriangles(std::vector<std::uint32_t>{0, 2, 1, 1, 2, 3});
    mesh->SetSubMeshCount(2);
    mesh->SetSubMesh(0, {.IndexStart = 0, .IndexCount = 3, .FirstVertex = 0, .VertexCount = 0});
    // The second sub-mesh starts at the fourth index, so its triangle is {1, 2, 3}; a bake that
    // merged the ranges would lose that.
    mesh->SetSubMesh(1, {.IndexStart = 3, .IndexCount = 3, .FirstVertex = 0, .VertexCount = 0});
    mesh->UploadMeshData(true);
    auto& renderer = body.AddComponent<SkinnedMeshRenderer>();
    renderer.SetSharedMesh(mesh);

    Mesh baked("Baked");
    renderer.BakeMesh(baked);
    // The source is uploaded with true here and with false in the other tests; the bake must be
    // readable all the same.
    EXPECT_TRUE(baked.IsReadable());
    ASSERT_EQ(baked.SubMeshCount(), 2);
    EXPECT_EQ(baked.GetTriangles(1), (std::vector<std::uint32_t>{1, 2, 3}));
    EXPECT_EQ(baked.UVs().size(), 4u);
    EXPECT_EQ(baked.Colors()[3].r, 1.0f);
    EXPECT_EQ(baked.GetBounds().Max(), Vector3(1, 1, 0));
}

TEST_F(SkinnedRendererTest, ACopiedModelIsSkinnedToItsOwnSkeletonAndKeepsOutsideBones)
{
    GameObject& model = Runtime->CreateObject("Model");
    GameObject& hips = Runtime->CreateObject("Hips");
    hips.GetTransform().SetParent(&model.GetTransform());
    GameObject& outside = Runtime->CreateObject("Outside");
    auto mesh = std::make_shared<Mesh>("Figure");
    mesh->SetVertices({{1, 0, 0}});
    mesh->UploadMeshData(false);
    auto& renderer = model.AddComponent<SkinnedMeshRenderer>();
    renderer.SetSharedMesh(mesh);
    // One bone lies inside the model and one outside it, so the clone must redirect the first to
    // its own "Hips" and keep pointing at the second.
    renderer.Bones = {&hips.GetTransform(), &outside.GetTransform()};
    renderer.RootBone = &hips.GetTransform();
    renderer.UpdateWhenOffscreen = true;
    auto& hat = hips.AddComponent<MeshRenderer>();
    hat.SetMesh(mesh);

    GameObject& parent = Runtime->CreateObject("Parent");
    parent.GetTransform().LocalPosition = {10, 0, 0};
    GameObject& copy =
        ObjectCloner::Clone(*Runtime, model, {3, 0, 0}, Quaternion::Euler({0, 90, 0}), &parent.GetTransform());
    auto* copied = copy.GetComponent<SkinnedMeshRenderer>();
    ASSERT_NE(copied, nullptr);
    Transform* copiedHips = copy.GetTransform().Find("Hips");
    ASSERT_NE(copiedHips, nullptr);
    EXPECT_EQ(copied->Bones, (std::vector<Transform*>{copiedHips, &outside.GetTransform()}));
    EXPECT_EQ(copied->RootBone, copiedHips);
    EXPECT_TRUE(copied->UpdateWhenOffscreen);
    // The mesh is shared, not duplicated: the copy holds the same pointer, and so does the
    // renderer on the copied child.
    EXPECT_EQ(copied->SharedMesh(), mesh.get());
    ASSERT_NE(copiedHips->Owner().GetComponent<MeshRenderer>(), nullptr);
    EXPECT_EQ(copiedHips->Owner().GetComponent<MeshRenderer>()->GetMesh(), mesh.get());
    ExpectNear(copy.GetTransform().Position(), {3, 0, 0}, "world position");
    // The position passed to Clone is a world position, so under a parent at x 10 the local x is 3
    // - 10 = -7.
    ExpectNear(copy.GetTransform().LocalPosition, {-7, 0, 0}, "under the parent");
    EXPECT_EQ(copy.GetTransform().Parent(), &parent.GetTransform());
}

} // namespace
} // namespace Ruvadi::Engine
