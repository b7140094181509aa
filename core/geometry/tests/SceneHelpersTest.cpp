/*
 * Runs the scene helpers against a real object hierarchy that each test builds in its own runtime.
 * The tests place parents, cameras and signs, call a helper, and check the resulting transforms or
 * what the runtime can still find by name. Directions are checked by rotating the forward axis (0,
 * 0, 1) and comparing the vector, so the tests do not depend on how a quaternion is written.
 */
#include "core/geometry/LookAwayFromCamera.h"
#include "core/geometry/UnityExt.h"
#include "core/geometry/Xform.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"

#include <gtest/gtest.h>

namespace Ruvadi::Core::Geometry
{
namespace
{
using Engine::Quaternion;
using Engine::Vector3;

// The tolerance is absolute and applies to each component on its own; it absorbs the float
// rounding left by rotating a vector.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class SceneHelpers : public testing::Test
{
protected:
    std::shared_ptr<Engine::ManualClock> m_clock = std::make_shared<Engine::ManualClock>();
    // Built from m_clock, so it must stay declared after it: members are initialised in
    // declaration order.
    Engine::Runtime m_runtime{m_clock, Engine::AppInfo{}, Engine::DeviceInfo{}};

    Engine::GameObject& Child(Engine::GameObject& parent, std::string name)
    {
        auto& child = m_runtime.CreateObject(std::move(name));
        child.GetTransform().SetParent(&parent.GetTransform());
        return child;
    }
};

TEST_F(SceneHelpers, DestroysAllChildrenButNotTheParent)
{
    auto& parent = m_runtime.CreateObject("parent");
    auto& a = Child(parent, "a");
    Child(a, "grandchild");
    Child(parent, "b");
    UnityExt::DestroyAllChildren(&parent.GetTransform());
    // A null transform must be accepted. The call stands before the checks, so they also cover
    // what it leaves behind.
    UnityExt::DestroyAllChildren(nullptr);
    EXPECT_EQ(m_runtime.Find("a"), nullptr);
    EXPECT_EQ(m_runtime.Find("b"), nullptr);
    EXPECT_EQ(m_runtime.Find("grandchild"), nullptr);
    EXPECT_NE(m_runtime.Find("parent"), nullptr);
    EXPECT_TRUE(parent.GetTransform().Children().empty());
}

TEST_F(SceneHelpers, XformReadsAndAppliesWorldSpace)
{
    auto& parent = m_runtime.CreateObject("parent");
    parent.GetTransform().LocalScale = {2, 2, 2};
    parent.GetTransform().LocalPosition = {1, 0, 0};
    auto& child = Child(parent, "child");
    const Xform xform{{4, 5, 6}, Quaternion::Euler({0, 90, 0}), 3.0f};
    // The arguments are world values, while the child stores local ones under a parent scaled by
    // 2. World scale 3 therefore has to become local scale 3 / 2 = 1.5, and reading back must give
    // 3 again.
    xform.ToWorldTransform(child.GetTransform());
    EXPECT_FLOAT_EQ(child.GetTransform().LocalScale.x, 1.5f);
    const auto back = Xform::FromWorldTransform(child.GetTransform());
    ExpectNear(back.Position, {4, 5, 6});
    EXPECT_FLOAT_EQ(back.Scale, 3.0f);
    // A turn of 90 degrees about y takes forward (0, 0, 1) to (1, 0, 0).
    ExpectNear(back.Rotation * Vector3::Forward(), {1, 0, 0});
}

// No camera is passed, so the component has to find the one on the object named kMainCameraName.
// Away from it means sign minus camera: (0, 0, 5) - (5, 0, 5) = (-5, 0, 0), which normalises to
// (-1, 0, 0).
TEST_F(SceneHelpers, TurnsAwayFromTheMainCamera)
{
    auto& cameraObject = m_runtime.CreateObject(Engine::Camera::kMainCameraName);
    cameraObject.AddComponent<Engine::Camera>();
    auto& sign = m_runtime.CreateObject("sign");
    sign.GetTransform().LocalPosition = {0, 0, 5};
    cameraObject.GetTransform().LocalPosition = {5, 0, 5};
    auto& look = sign.AddComponent<LookAwayFromCamera>();
    look.Apply();
    ExpectNear(sign.GetTransform().Rotation() * Vector3::Forward(), {-1, 0, 0});
}

TEST_F(SceneHelpers, KeepsOnlyTheVerticalTurnWhenAsked)
{
    auto& cameraObject = m_runtime.CreateObject("other camera");
    cameraObject.AddComponent<Engine::Camera>();
    const auto camera = cameraObject.GetComponentShared<Engine::Camera>();
    // Seen from here the sign lies along (0, 5, 5), a direction tilted up by 45 degrees. Without
    // the flag that tilt would show in the rotation; with it, x and z must be exactly zero, hence
    // no tolerance.
    cameraObject.GetTransform().LocalPosition = {0, -5, 0};
    auto& sign = m_runtime.CreateObject("sign");
    sign.GetTransform().LocalPosition = {0, 0, 5};
    sign.AddComponent<LookAwayFromCamera>(camera, true).Apply();
    const Quaternion rotation = sign.GetTransform().Rotation();
    EXPECT_EQ(rotation.x, 0.0f);
    EXPECT_EQ(rotation.z, 0.0f);
}

TEST_F(SceneHelpers, FallsBackToTheMainCameraWhenItsCameraIsDestroyed)
{
    auto& own = m_runtime.CreateObject("own camera");
    own.AddComponent<Engine::Camera>();
    own.GetTransform().LocalPosition = {0, 0, -5};
    auto& main = m_runtime.CreateObject(Engine::Camera::kMainCameraName);
    main.AddComponent<Engine::Camera>();
    main.GetTransform().LocalPosition = {5, 0, 0};
    auto& sign = m_runtime.CreateObject("sign");
    auto& look = sign.AddComponent<LookAwayFromCamera>(own.GetComponentShared<Engine::Camera>());
    look.Apply();
    ExpectNear(sign.GetTransform().Rotation() * Vector3::Forward(), {0, 0, 1});
    // Before this the sign at the origin turns from its own camera at (0, 0, -5), giving (0, 0,
    // 1). Afterwards the same component must use the main camera at (5, 0, 0), giving (-1, 0, 0).
    m_runtime.Destroy(own);
    look.Apply();
    ExpectNear(sign.GetTransform().Rotation() * Vector3::Forward(), {-1, 0, 0});
}

TEST_F(SceneHelpers, FacesTheIdentityWithoutACamera)
{
    auto& sign = m_runtime.CreateObject("sign");
    // Starts from a turned sign, so the identity at the end can only come from Apply and not from
    // the default rotation.
    sign.GetTransform().LocalRotation = Quaternion::Euler({0, 40, 0});
    sign.AddComponent<LookAwayFromCamera>().Apply();
    EXPECT_EQ(sign.GetTransform().Rotation(), Quaternion::Identity());
}

} // namespace
} // namespace Ruvadi::Core::Geometry
