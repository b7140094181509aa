#include "engine/ManualClock.h"
#include "engine/Runtime.h"

#include <gtest/gtest.h>

namespace Ruvadi::Engine
{
namespace
{

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class TransformSpace : public testing::Test
{
protected:
    Runtime m_runtime{std::make_shared<ManualClock>(), AppInfo{}, DeviceInfo{}};
};

TEST_F(TransformSpace, ComposesRotationAndScaleOfTheParents)
{
    auto& parent = m_runtime.CreateObject("parent");
    auto& child = m_runtime.CreateObject("child");
    child.GetTransform().SetParent(&parent.GetTransform());
    parent.GetTransform().LocalPosition = {10, 0, 0};
    parent.GetTransform().LocalRotation = Quaternion::Euler({0, 90, 0});
    parent.GetTransform().LocalScale = {2, 2, 2};
    child.GetTransform().LocalPosition = {0, 0, 1};
    ExpectNear(child.GetTransform().Position(), {12, 0, 0});
    ExpectNear(child.GetTransform().Rotation() * Vector3::Forward(), {1, 0, 0});
    ExpectNear(child.GetTransform().LossyScale(), {2, 2, 2});
}

TEST_F(TransformSpace, SetsWorldPositionAndRotationUnderAParent)
{
    auto& parent = m_runtime.CreateObject("parent");
    auto& child = m_runtime.CreateObject("child");
    child.GetTransform().SetParent(&parent.GetTransform());
    parent.GetTransform().LocalPosition = {1, 2, 3};
    parent.GetTransform().LocalRotation = Quaternion::Euler({0, 45, 0});
    parent.GetTransform().LocalScale = {2, 2, 2};
    const Quaternion target = Quaternion::Euler({10, 20, 30});
    child.GetTransform().SetPositionAndRotation({5, 5, 5}, target);
    ExpectNear(child.GetTransform().Position(), {5, 5, 5});
    ExpectNear(child.GetTransform().Rotation() * Vector3::Forward(), target * Vector3::Forward());
}

} // namespace
} // namespace Ruvadi::Engine
