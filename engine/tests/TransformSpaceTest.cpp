/*
 * Checks world positions, rotations and scales of parented transforms against values worked out by
 * hand or composed step by step. The objects come from a runtime that is never ticked, so the
 * world values must be right as soon as they are read after a local change.
 */
#include "engine/ManualClock.h"
#include "engine/Runtime.h"

#include <gtest/gtest.h>

namespace Ruvadi::Engine
{
namespace
{

// Compares by component with a tolerance, since rotations go through floating-point trigonometry
// and rarely give exact values.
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
    // The child's (0, 0, 1) is scaled to (0, 0, 2), turned by 90 degrees about y to (2, 0, 0),
    // then moved by 10 along x to give 12. Another order of scale, rotation and translation would
    // give a different point.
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
    // The setter has to undo the parent's offset, turn and scale to find local values that read
    // back as these world values.
    child.GetTransform().SetPositionAndRotation({5, 5, 5}, target);
    ExpectNear(child.GetTransform().Position(), {5, 5, 5});
    // Comparing a turned vector avoids comparing quaternions directly, where q and -q mean the
    // same rotation.
    ExpectNear(child.GetTransform().Rotation() * Vector3::Forward(), target * Vector3::Forward());
}

// Chains shallow and deep: each link one unit along its parent's x, every fourth turned a quarter about y.
TEST_F(TransformSpace, APositionComposesChainsOfAnyDepth)
{
    // The lengths include both sides of 16 as well as a single root and a much longer chain.
    for (const int links : {1, 15, 16, 17, 40})
    {
        Transform* parent = nullptr;
        Vector3 expected;
        Quaternion turned;
        for (int i = 0; i < links; ++i)
        {
            auto& object = m_runtime.CreateObject("link");
            object.GetTransform().SetParent(parent);
            object.GetTransform().LocalPosition = {1, 0, 0};
            // Added before the turn below, because a link's own rotation moves its children and
            // not itself. Four links reach (4, 0, 0); the fourth is turned, so the fifth steps
            // along negative z to (4, 0, -1).
            expected += turned * Vector3(1, 0, 0);
            if (i % 4 == 3)
            {
                object.GetTransform().LocalRotation = Quaternion::Euler({0, 90, 0});
                turned = turned * Quaternion::Euler({0, 90, 0});
            }
            parent = &object.GetTransform();
        }
        ExpectNear(parent->Position(), expected);
    }
}

} // namespace
} // namespace Ruvadi::Engine
