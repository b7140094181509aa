#include "engine/Physics.h"

#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/Mesh.h"
#include "engine/MeshRenderer.h"
#include "engine/Primitive.h"
#include "engine/tests/TestRuntime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace Ruvadi::Engine
{
namespace
{

class PhysicsTest : public TestRuntime
{
};

struct RayCase
{
    const char* Name;
    Vector3 Origin;
    Vector3 Direction;
    std::optional<float> Distance; // none: no hit
};

// A unit sphere at (0, 0, 5), a 2 x 2 x 2 box at (5, 0, 0) turned 45 degrees about y, and a 10 x 10 ground at y = -1.
class RaycastShapes : public PhysicsTest, public testing::WithParamInterface<RayCase>
{
protected:
    void SetUp() override
    {
        PhysicsTest::SetUp();
        auto& sphere = Runtime->CreateObject("Ball");
        sphere.GetTransform().LocalPosition = Vector3(0, 0, 5);
        sphere.AddComponent<SphereCollider>().Radius = 1.0f;
        auto& box = Runtime->CreateObject("Crate");
        box.GetTransform().LocalPosition = Vector3(5, 0, 0);
        box.GetTransform().LocalRotation = Quaternion::Euler({0, 45, 0});
        box.AddComponent<BoxCollider>().Size = Vector3(2, 2, 2);
        auto& ground = Runtime->CreateObject("Ground");
        ground.GetTransform().LocalPosition = Vector3(0, -1, 0);
        ground.AddComponent<PlaneCollider>();
    }
};

TEST_P(RaycastShapes, HitsTheNearestShapeAtItsSurface)
{
    const auto hit = Physics::Raycast(*Runtime, {GetParam().Origin, GetParam().Direction});
    ASSERT_EQ(hit.has_value(), GetParam().Distance.has_value());
    if (hit)
    {
        EXPECT_NEAR(hit->Distance, *GetParam().Distance, 1e-4f);
        const Vector3 expected = GetParam().Origin + GetParam().Direction.Normalized() * *GetParam().Distance;
        EXPECT_NEAR((hit->Point - expected).Magnitude(), 0.0f, 1e-4f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RaycastShapes,
    testing::Values(RayCase{"SphereFront", {0, 0, 0}, {0, 0, 1}, 4.0f},
                    RayCase{"SphereNotUnitDirection", {0, 0, 0}, {0, 0, 3}, 4.0f},
                    RayCase{"SphereMissedAbove", {0, 1.5f, 0}, {0, 0, 1}, std::nullopt},
                    RayCase{"FromInsideTheSphere", {0, 0, 5}, {0, 0, 1}, std::nullopt},
                    RayCase{"SphereBehind", {0, 0, 10}, {0, 0, 1}, std::nullopt},
                    RayCase{"TurnedBoxCorner", {0, 0, 0}, {1, 0, 0}, 5.0f - std::sqrt(2.0f)},
                    RayCase{"GroundFromAbove", {2, 5, -3}, {0, -1, 0}, 6.0f},
                    RayCase{"GroundFromBelow", {2, -5, -3}, {0, 1, 0}, 4.0f},
                    RayCase{"PastTheGroundsEdge", {0, 5, 7}, {0, -1, 0}, std::nullopt},
                    RayCase{"AlongTheGround", {3, -1, -20}, {0, 0, 1}, std::nullopt},
                    RayCase{"ZeroDirection", {0, 0, 0}, {0, 0, 0}, std::nullopt},
                    RayCase{"NotFinite", {std::numeric_limits<float>::quiet_NaN(), 0, 0}, {0, 0, 1}, std::nullopt}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(PhysicsTest, LeavesOutInactiveObjectsDisabledCollidersAndHitsBeyondTheDistance)
{
    auto& near = Runtime->CreateObject("Near");
    near.GetTransform().LocalPosition = Vector3(0, 0, 2);
    auto& nearCollider = near.AddComponent<SphereCollider>();
    auto& far = Runtime->CreateObject("Far");
    far.GetTransform().LocalPosition = Vector3(0, 0, 8);
    far.AddComponent<SphereCollider>();
    const Ray ray{{0, 0, 0}, {0, 0, 1}};
    EXPECT_EQ(&Physics::Raycast(*Runtime, ray)->Hit->Owner(), &near);
    nearCollider.SetEnabled(false);
    EXPECT_EQ(&Physics::Raycast(*Runtime, ray)->Hit->Owner(), &far);
    nearCollider.SetEnabled(true);
    near.SetActive(false);
    EXPECT_EQ(&Physics::Raycast(*Runtime, ray)->Hit->Owner(), &far);
    EXPECT_FALSE(Physics::Raycast(*Runtime, ray, 5.0f).has_value());
}

TEST_F(PhysicsTest, AScaledSphereGrowsByItsLargestAxis)
{
    auto& ball = Primitive::Create(*Runtime, PrimitiveType::Sphere);
    ball.GetTransform().LocalPosition = Vector3(0, 0, 10);
    ball.GetTransform().LocalScale = Vector3(1, 4, 2);
    const auto hit = Physics::Raycast(*Runtime, {{0, 0, 0}, {0, 0, 1}});
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->Distance, 8.0f, 1e-4f);
}

TEST_F(PhysicsTest, ARayFromACameraThroughTheScreenCentreMeetsTheGroundPlaneBelowIt)
{
    auto& cameraObject = Runtime->CreateObject(Camera::kMainCameraName);
    auto& camera = cameraObject.AddComponent<Camera>();
    cameraObject.GetTransform().LocalPosition = Vector3(1, 10, 2);
    cameraObject.GetTransform().LocalRotation = Quaternion::Euler({90, 0, 0});
    auto& ground = Primitive::Create(*Runtime, PrimitiveType::Plane);
    EXPECT_EQ(ground.Name(), "Plane");
    const Vector2 centre(Runtime->Screen().Width * 0.5f, Runtime->Screen().Height * 0.5f);
    const auto hit = Physics::Raycast(*Runtime, camera.ScreenPointToRay(centre));
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->Point.x, 1.0f, 1e-3f);
    EXPECT_NEAR(hit->Point.y, 0.0f, 1e-4f);
    EXPECT_NEAR(hit->Point.z, 2.0f, 1e-3f);
}

TEST_F(PhysicsTest, APrimitiveSphereIsAUnitDiameterMeshWithItsOwnMaterialAndCollider)
{
    auto& first = Primitive::Create(*Runtime, PrimitiveType::Sphere, "Marker");
    auto& second = Primitive::Create(*Runtime, PrimitiveType::Sphere);
    EXPECT_EQ(first.Name(), "Marker");
    EXPECT_EQ(second.Name(), "Sphere");
    const auto* renderer = first.GetComponent<MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    ASSERT_NE(renderer->GetMaterial(), nullptr);
    EXPECT_NE(renderer->GetMaterial(), second.GetComponent<MeshRenderer>()->GetMaterial());
    for (const Vector3& vertex : renderer->GetMesh()->DeviceVertices())
        EXPECT_NEAR(vertex.Magnitude(), 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(first.GetComponent<SphereCollider>()->Radius, 0.5f);
    const Bounds bounds = renderer->WorldBounds();
    EXPECT_NEAR(bounds.Size().x, 1.0f, 1e-5f);
    EXPECT_NEAR(bounds.Size().y, 1.0f, 1e-5f);
}

} // namespace
} // namespace Ruvadi::Engine
