/*
 * Tests four small helpers that share no state: rectangle arithmetic, flattening of vectors,
 * degree text and the Xform value. Each test compares with results worked out by hand, except the
 * Xform one, which goes to a matrix and back.
 */
#include "core/geometry/DegreeExt.h"
#include "core/geometry/RectHelper.h"
#include "core/geometry/UnityExt.h"
#include "core/geometry/Xform.h"

#include <gtest/gtest.h>

namespace Ruvadi::Core::Geometry
{
namespace
{
using Engine::Rect;
using Engine::Vector3;

TEST(RectHelper, GrowsMovesCornersAndNormalizes)
{
    Rect r(10, 10, 4, 6);
    RectHelper::Grow(r, 1);
    EXPECT_EQ(r, Rect(9, 9, 6, 8));
    // Corners of the grown rectangle: right edge 9 + 6 = 15, bottom edge 9 + 8 = 17.
    EXPECT_EQ(RectHelper::TopRight(r), Engine::Vector2(15, 9));
    EXPECT_EQ(RectHelper::BottomLeft(r), Engine::Vector2(9, 17));
    EXPECT_EQ(RectHelper::BottomRight(r), Engine::Vector2(15, 17));
    EXPECT_EQ(RectHelper::TopLeft(r), Engine::Vector2(9, 9));

    Rect flipped(10, 10, -4, -6);
    RectHelper::Normalize(flipped);
    // The flipped rectangle covers x 6 to 10 and y 4 to 10, and still does afterwards.
    EXPECT_EQ(flipped, Rect(6, 4, 4, 6));
}

TEST(RectHelper, LerpClampsOutsideZeroToOne)
{
    const Rect a(0, 0, 10, 10);
    const Rect b(10, 20, 30, 40);
    EXPECT_EQ(RectHelper::Lerp(a, b, -1), a);
    EXPECT_EQ(RectHelper::Lerp(a, b, 2), b);
    EXPECT_EQ(RectHelper::Lerp(a, b, 0.5f), Rect(5, 10, 20, 25));
}

TEST(UnityExt, FlattensOntoTheGroundPlane)
{
    EXPECT_EQ(UnityExt::Flatten({0, 5, 0}), Vector3(0, 5, 0));
    const Vector3 flat = UnityExt::Flatten({3, 7, 4});
    // (3, 0, 4) has length 5, hence 0.6 and 0.8; the height of 7 has no influence.
    EXPECT_FLOAT_EQ(flat.x, 0.6f);
    EXPECT_FLOAT_EQ(flat.y, 0.0f);
    EXPECT_FLOAT_EQ(flat.z, 0.8f);
    EXPECT_EQ(UnityExt::Flatten({0.000001f, 1, 0}), Vector3());
}

TEST(DegreeExt, WritesDegreesMinutesAndSeconds)
{
    // The sign moves into the letter. The literal is split because a hex escape takes in the hex
    // digits that follow it, here the 30.
    EXPECT_EQ(DegreeExt::ToMinSecString(-12.5, "N", "S"), "S12\xC2\xB0"
                                                          "30'0''");
    // 0.8566 * 60 = 51.396 minutes, and 0.396 * 60 = 23.76 seconds: cut to 23, not rounded.
    EXPECT_EQ(DegreeExt::ToMinSecString(48.8566, "N", "S"), "N48\xC2\xB0"
                                                            "51'23''");
    EXPECT_EQ(DegreeExt::ToMinSecString(0.0, "E", "W"), "E0\xC2\xB0"
                                                        "0'0''");
}

TEST(Xform, RoundTripsThroughAMatrix)
{
    const Xform xform{{1, 2, 3}, Engine::Quaternion::Euler({0, 30, 0}), 2.0f};
    const auto m = xform.ToMatrix();
    EXPECT_EQ(m.m[12], 1.0f);
    EXPECT_EQ(m.m[13], 2.0f);
    EXPECT_EQ(m.m[14], 3.0f);
    const auto back = Xform::FromMatrix(m);
    EXPECT_EQ(back.Position, xform.Position);
    EXPECT_NEAR(back.Scale, 2.0f, 1e-5f);
    // The rotations are compared by what they do to a vector, since a quaternion and its negative
    // are the same rotation.
    const Vector3 f1 = back.Rotation * Vector3::Forward();
    const Vector3 f2 = xform.Rotation * Vector3::Forward();
    EXPECT_NEAR(f1.x, f2.x, 1e-5f);
    EXPECT_NEAR(f1.z, f2.z, 1e-5f);
}

} // namespace
} // namespace Ruvadi::Core::Geometry
