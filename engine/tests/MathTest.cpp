/*
 * Pins down the conventions of the quaternion and matrix code with small cases whose results can
 * be worked out by hand: axis directions, the order of Euler turns, angle ranges, interpolation
 * and matrix layout. Rotations are mostly compared by what they do to a vector, because q and -q
 * are the same rotation with different components.
 */
#include "engine/Matrix4x4.h"
#include "engine/Quaternion.h"
#include "engine/QuaternionInterpolation.h"

#include <gtest/gtest.h>

namespace Ruvadi::Engine
{
namespace
{

// Compares each component on its own, so a failure names the axis that is off.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(Quaternion, RotatesByEulerAnglesInTheEnginesOrder)
{
    // These three fix the sign of a positive quarter turn: about y it takes +z to +x, about x it
    // takes +z to -y, and about z it takes +x to +y.
    ExpectNear(Quaternion::Euler({0, 90, 0}) * Vector3(0, 0, 1), {1, 0, 0});
    ExpectNear(Quaternion::Euler({90, 0, 0}) * Vector3(0, 0, 1), {0, -1, 0});
    ExpectNear(Quaternion::Euler({0, 0, 90}) * Vector3(1, 0, 0), {0, 1, 0});
    // z first, then x, then y.
    const Quaternion combined = Quaternion::Euler({90, 90, 0});
    // The order shows in the result: x before y gives (0, -1, 0), while y before x would give (1,
    // 0, 0).
    ExpectNear(combined * Vector3(0, 0, 1),
               Quaternion::Euler({0, 90, 0}) * (Quaternion::Euler({90, 0, 0}) * Vector3(0, 0, 1)));
}

TEST(Quaternion, ReportsEulerAnglesInZeroTo360)
{
    ExpectNear(Quaternion::Euler({10, 20, 30}).EulerAngles(), {10, 20, 30}, 1e-3f);
    // Negative angles come back a full turn higher, so -10 reads as 350.
    ExpectNear(Quaternion::Euler({-10, -20, -30}).EulerAngles(), {350, 340, 330}, 1e-3f);
}

TEST(Quaternion, LooksAlongTheGivenDirection)
{
    ExpectNear(Quaternion::LookRotation({1, 0, 0}) * Vector3::Forward(), {1, 0, 0});
    // The direction has length 2 and the result length 1: only the direction counts.
    ExpectNear(Quaternion::LookRotation({0, 0, -2}) * Vector3::Forward(), {0, 0, -1});
    ExpectNear(Quaternion::LookRotation({0, 1, 0}) * Vector3::Forward(), {0, 1, 0});
    // A zero direction has nothing to look along and gives the identity, exactly, rather than a
    // division by zero.
    EXPECT_EQ(Quaternion::LookRotation({0, 0, 0}), Quaternion::Identity());
}

TEST(QuaternionInterpolation, SlerpTakesTheShorterArcAndClampsItsFraction)
{
    const Quaternion from = Quaternion::Identity();
    const Quaternion to = Quaternion::Euler({0, 90, 0});
    const Quaternion flipped{-to.x, -to.y, -to.z, -to.w};
    ExpectNear(Slerp(from, to, 0.5f) * Vector3(0, 0, 1), Quaternion::Euler({0, 45, 0}) * Vector3(0, 0, 1));
    // -q is the same rotation: the blend still goes the short way.
    ExpectNear(Slerp(from, flipped, 0.5f) * Vector3(0, 0, 1), Quaternion::Euler({0, 45, 0}) * Vector3(0, 0, 1));
    // A fraction of 2 is held at 1 and stops at the 90 degree end, +x; the unclamped form goes on
    // to 180 degrees, -z.
    ExpectNear(Slerp(from, to, 2.0f) * Vector3(0, 0, 1), {1, 0, 0});
    ExpectNear(SlerpUnclamped(from, to, 2.0f) * Vector3(0, 0, 1), {0, 0, -1});
    // Rotations too close for the arc blend along the chord.
    const Quaternion near = Quaternion::Euler({0, 0.01f, 0});
    ExpectNear(Slerp(from, near, 0.5f).EulerAngles(), {0, 0.005f, 0});
}

TEST(QuaternionInterpolation, AngleIsTheTurnBetweenTwoRotations)
{
    EXPECT_NEAR(Angle(Quaternion::Identity(), Quaternion::Euler({0, 90, 0})), 90.0f, 1e-3f);
    // The turn passes through 0, so it is 20 degrees and not 340.
    EXPECT_NEAR(Angle(Quaternion::Euler({0, 350, 0}), Quaternion::Euler({0, 10, 0})), 20.0f, 1e-3f);
    // Compared exactly: equal rotations must give zero even where rounding leaves their dot
    // product slightly off 1.
    EXPECT_EQ(Angle(Quaternion::Euler({30, 40, 50}), Quaternion::Euler({30, 40, 50})), 0.0f);
}

TEST(Matrix4x4, KeepsTranslationRotationAndScaleOfATrsMatrix)
{
    const Quaternion rotation = Quaternion::Euler({0, 45, 0});
    const Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, rotation, {2, 2, 2});
    ExpectNear(m.Translation(), {1, 2, 3});
    ExpectNear(m.LossyScale(), {2, 2, 2});
    ExpectNear(m.Rotation() * Vector3::Forward(), rotation * Vector3::Forward());
    // Scale comes first, then rotation, then translation: (0, 0, 1) becomes (0, 0, 2), turns to
    // about (1.41, 0, 1.41) and lands near (2.41, 2, 4.41).
    ExpectNear(m.MultiplyPoint({0, 0, 1}), Vector3(1, 2, 3) + rotation * Vector3(0, 0, 2));
    // Fixes the storage order: the x translation is element 12, the top of the fourth column, so
    // the array runs column by column.
    EXPECT_EQ(m.m[12], 1.0f);
}

TEST(Matrix4x4, InvertsMultipliesAndTurnsNormals)
{
    const Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler({10, 20, 30}), {2, 2, 2});
    const Matrix4x4 product = m * m.Inverse();
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            EXPECT_NEAR(product.At(row, column), row == column ? 1.0f : 0.0f, 1e-5f) << row << "," << column;
    const Vector3 back = m.Inverse().MultiplyPoint(m.MultiplyPoint({4, 5, 6}));
    EXPECT_NEAR(back.x, 4.0f, 1e-4f);
    EXPECT_NEAR(back.z, 6.0f, 1e-4f);
    // A matrix without an inverse gives zeros rather than numbers that are not finite.
    Matrix4x4 flat;
    flat.At(1, 1) = 0.0f;
    EXPECT_EQ(flat.Inverse().At(0, 0), 0.0f);
    // Squashed along y, a slanted surface's normal tilts toward y, not away from it.
    const Matrix4x4 squash = Matrix4x4::TRS({}, Quaternion(), {1, 0.5f, 1});
    // The normal (1, 1, 0) has to become (1, 2, 0) before it is normalized, since normals scale by
    // the inverse, 1 / 0.5. The plain matrix would give (1, 0.5, 0) and fail the check.
    const Vector3 normal = squash.NormalMatrix().MultiplyVector(Vector3(1, 1, 0)).Normalized();
    EXPECT_GT(normal.y, normal.x);
    EXPECT_EQ(squash.MultiplyVector({0, 2, 0}), Vector3(0, 1, 0));
}

} // namespace
} // namespace Ruvadi::Engine
