/*
 * Checks a line's points, their conversion to world space and its width along its length. Changes
 * with bad input must be refused whole and logged, leaving the earlier points in place.
 */
#include "engine/LineRenderer.h"

#include "engine/GameObject.h"
#include "engine/tests/TestRuntime.h"

#include <cmath>
#include <limits>

namespace Ruvadi::Engine
{
namespace
{

class LineRendererTest : public TestRuntime
{
protected:
    LineRenderer& Line() { return Runtime->CreateObject("Ring").AddComponent<LineRenderer>(); }
};

TEST_F(LineRendererTest, KeepsItsPointsAndGivesThemInWorldSpace)
{
    LineRenderer& line = Line();
    const std::vector<Vector3> points{{0, 0, 0}, {1, 0, 0}, {1, 2, 0}};
    ASSERT_TRUE(line.SetPositions(points));
    EXPECT_EQ(line.WorldPositions(), points);
    // From here the points are local to the object: (1, 2, 0) is scaled by 2 and moved by 10 along
    // x, giving (12, 4, 0).
    line.UseWorldSpace = false;
    line.Owner().GetTransform().LocalPosition = {10, 0, 0};
    line.Owner().GetTransform().LocalScale = {2, 2, 2};
    EXPECT_EQ(line.WorldPositions()[2], (Vector3{12, 4, 0}));
    // Growing from three points to four adds a zero point at the end.
    ASSERT_TRUE(line.SetPositionCount(4));
    EXPECT_EQ(line.GetPosition(3), Vector3{});
    ASSERT_TRUE(line.SetPosition(3, {5, 5, 5}));
    EXPECT_EQ(line.GetPosition(3), (Vector3{5, 5, 5}));
}

TEST_F(LineRendererTest, RefusesBadPointsAndKeepsTheOldOnes)
{
    LineRenderer& line = Line();
    ASSERT_TRUE(line.SetPositionCount(2));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(line.SetPosition(1, {nan, 0, 0}));
    EXPECT_FALSE(line.SetPosition(2, {1, 1, 1}));
    EXPECT_FALSE(line.SetPosition(-1, {1, 1, 1}));
    // The first point is good and the second is not, so a setter that copied as it checked would
    // leave the first one changed.
    const std::vector<Vector3> bad{{1, 1, 1}, {0, std::numeric_limits<float>::infinity(), 0}};
    EXPECT_FALSE(line.SetPositions(bad));
    EXPECT_FALSE(line.SetPositionCount(-3));
    EXPECT_EQ(line.Positions(), (std::vector<Vector3>{{}, {}}));
    EXPECT_EQ(line.GetPosition(9), Vector3{});
    // Five refused changes, five lines. Reading the missing point 9 gives zero and logs nothing.
    EXPECT_EQ(LinesContaining("line renderer on 'Ring'"), 5);
}

TEST_F(LineRendererTest, InterpolatesItsWidthAlongTheLine)
{
    LineRenderer& line = Line();
    line.StartWidth = 1;
    line.EndWidth = 3;
    line.WidthMultiplier = 2;
    EXPECT_FLOAT_EQ(line.WidthAt(0), 2);
    // Halfway between 1 and 3 is 2, times the multiplier 2 is 4.
    EXPECT_FLOAT_EQ(line.WidthAt(0.5f), 4);
    EXPECT_FLOAT_EQ(line.WidthAt(7), 6) << "clamped to the end";
}

} // namespace
} // namespace Ruvadi::Engine
