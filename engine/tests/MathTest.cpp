#include "engine/Matrix4x4.h"
#include "engine/Quaternion.h"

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

TEST(Quaternion, RotatesByEulerAnglesInTheEnginesOrder)
{
    ExpectNear(Quaternion::Euler({0, 90, 0}) * Vector3(0, 0, 1), {1, 0, 0});
    ExpectNear(Quaternion::Euler({90, 0, 0}) * Vector3(0, 0, 1), {0, -1, 0});
    ExpectNear(Quaternion::Euler({0, 0, 90}) * Vector3(1, 0, 0), {0, 1, 0});
    // z first, then x, then y.
    const Quaternion combined = Quaternion::Euler({90, 90, 0});
    ExpectNear(combined * Vector3(0, 0, 1),
               Quaternion::Euler({0, 90, 0}) * (Quaternion::Euler({90, 0, 0}) * Vector3(0, 0, 1)));
}

TEST(Quaternion, ReportsEulerAnglesInZeroTo360)
{
    ExpectNear(Quaternion::Euler({10, 20, 30}).EulerAngles(), {10, 20, 30}, 1e-3f);
    ExpectNear(Quaternion::Euler({-10, -20, -30}).EulerAngles(), {350, 340, 330}, 1e-3f);
}

TEST(Quaternion, LooksAlongTheGivenDirection)
{
    ExpectNear(Quaternion::LookRotation({1, 0, 0}) * Vector3::Forward(), {1, 0, 0});
    ExpectNear(Quaternion::LookRotation({0, 0, -2}) * Vector3::Forward(), {0, 0, -1});
    ExpectNear(Quaternion::LookRotation({0, 1, 0}) * Vector3::Forward(), {0, 1, 0});
    EXPECT_EQ(Quaternion::LookRotation({0, 0, 0}), Quaternion::Identity());
}

TEST(Matrix4x4, KeepsTranslationRotationAndScaleOfATrsMatrix)
{
    const Quaternion rotation = Quaternion::Euler({0, 45, 0});
    const Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, rotation, {2, 2, 2});
    ExpectNear(m.Translation(), {1, 2, 3});
    ExpectNear(m.LossyScale(), {2, 2, 2});
    ExpectNear(m.Rotation() * Vector3::Forward(), rotation * Vector3::Forward());
    ExpectNear(m.MultiplyPoint({0, 0, 1}), Vector3(1, 2, 3) + rotation * Vector3(0, 0, 2));
    EXPECT_EQ(m.m[12], 1.0f);
}

} // namespace
} // namespace Ruvadi::Engine
