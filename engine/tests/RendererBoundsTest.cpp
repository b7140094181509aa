/*
 * Checks how boxes grow and how renderers turn mesh boxes into world boxes. Bounds takes a centre
 * and a full size, so the expected corners lie half a size away from the centre. The renderer
 * tests place objects by their transforms, then read WorldBounds for one renderer or
 * CombinedWorldBounds for an object with its children.
 */
#include "engine/Bounds.h"
#include "engine/Mesh.h"
#include "engine/MeshRenderer.h"
#include "engine/Primitive.h"
#include "engine/RendererComponent.h"
#include "engine/SkinnedMeshRenderer.h"
#include "engine/tests/TestRuntime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace Ruvadi::Engine
{
namespace
{

class RendererBoundsTest : public TestRuntime
{
protected:
    // Two opposite corners fix the finite box. The third vertex has an infinite x, so a
    // calculation that counted it would spoil the result of each test using this mesh.
    static std::shared_ptr<Mesh> Box(Vector3 low, Vector3 high)
    {
        auto mesh = std::make_shared<Mesh>("Box");
        mesh->SetVertices({low, high, {std::numeric_limits<float>::infinity(), 0, 0}});
        mesh->UploadMeshData(true);
        return mesh;
    }
};

// The first box spans 0 to 2 on each axis, so the point (1, 1, 1) lies inside and changes nothing.
// The second spans x 4 to 6, y -2 to 2 and z -1 to 1; the union takes the lower minimum and the
// higher maximum per axis.
TEST(Bounds, GrowsToHoldPointsAndBoxesAndNeverShrinks)
{
    Bounds box({1, 1, 1}, {2, 2, 2});
    box.Encapsulate(Vector3(1, 1, 1));
    EXPECT_EQ(box.Min(), Vector3(0, 0, 0));
    box.Encapsulate(Bounds({5, 0, 0}, {2, 4, 2}));
    EXPECT_EQ(box.Min(), Vector3(0, -2, -1));
    EXPECT_EQ(box.Max(), Vector3(6, 2, 2));
    EXPECT_EQ(box.Size(), Vector3(6, 4, 3));
}

// Scale acts before rotation. Turning first and then scaling x would give a size of 2 on both x
// and z instead of 1 and 4.
TEST_F(RendererBoundsTest, AMeshRendererCoversItsTurnedAndScaledBoxAndLeavesOutVerticesThatAreNotFinite)
{
    auto& object = Runtime->CreateObject("Plank");
    object.GetTransform().LocalPosition = Vector3(10, 0, 0);
    object.GetTransform().LocalScale = Vector3(2, 1, 1);
    object.GetTransform().LocalRotation = Quaternion::Euler({0, 90, 0});
    auto& renderer = object.AddComponent<MeshRenderer>();
    renderer.SetMesh(Box({-1, 0, -0.5f}, {1, 3, 0.5f}));
    const Bounds bounds = renderer.WorldBounds();
    // Two units long along x, turned onto z and stretched to four.
    EXPECT_NEAR(bounds.Size().x, 1.0f, 1e-4f);
    EXPECT_NEAR(bounds.Size().y, 3.0f, 1e-4f);
    EXPECT_NEAR(bounds.Size().z, 4.0f, 1e-4f);
    EXPECT_NEAR(bounds.Center.x, 10.0f, 1e-4f);
}

// The root's box spans y 5 to 7, and the hat, at 5 + 3, spans 8 to 9, so the top is 9. The hidden
// box would raise it to 56 if inactive objects counted.
TEST_F(RendererBoundsTest, TheCombinedBoundsStartFromTheOriginAndTakeEveryActiveEnabledRenderer)
{
    auto& root = Runtime->CreateObject("Hero");
    root.GetTransform().LocalPosition = Vector3(0, 5, 0);
    root.AddComponent<SkinnedMeshRenderer>().SetSharedMesh(Box({-1, 0, -1}, {1, 2, 1}));
    auto& hat = Runtime->CreateObject("Hat");
    hat.GetTransform().SetParent(&root.GetTransform());
    hat.GetTransform().LocalPosition = Vector3(0, 3, 0);
    auto& hatRenderer = hat.AddComponent<MeshRenderer>();
    hatRenderer.SetMesh(Box({-0.5f, 0, -0.5f}, {0.5f, 1, 0.5f}));
    auto& hidden = Runtime->CreateObject("Hidden");
    hidden.GetTransform().SetParent(&root.GetTransform());
    hidden.GetTransform().LocalPosition = Vector3(0, 50, 0);
    hidden.AddComponent<MeshRenderer>().SetMesh(Box({0, 0, 0}, {1, 1, 1}));
    hidden.SetActive(false);

    Bounds combined = RendererComponent::CombinedWorldBounds(root);
    EXPECT_EQ(combined.Min(), Vector3(-1, 0, -1)) << "the origin stays inside";
    EXPECT_EQ(combined.Max(), Vector3(1, 9, 1));
    // Disabling the component is enough to leave it out, even though its object stays active; the
    // top falls back to the root's 7.
    hatRenderer.SetEnabled(false);
    combined = RendererComponent::CombinedWorldBounds(root);
    EXPECT_EQ(combined.Max(), Vector3(1, 7, 1));
    // With no renderer at all the result is a box of size zero.
    EXPECT_EQ(RendererComponent::CombinedWorldBounds(Runtime->CreateObject("Empty")).Size(), Vector3());
}

// The box has no size but sits at the object's position, not at the origin.
TEST_F(RendererBoundsTest, ARendererWithoutAMeshCoversItsPosition)
{
    auto& object = Runtime->CreateObject("Nothing");
    object.GetTransform().LocalPosition = Vector3(3, 4, 5);
    const Bounds bounds = object.AddComponent<MeshRenderer>().WorldBounds();
    EXPECT_EQ(bounds.Center, Vector3(3, 4, 5));
    EXPECT_EQ(bounds.Size(), Vector3());
}

} // namespace
} // namespace Ruvadi::Engine
