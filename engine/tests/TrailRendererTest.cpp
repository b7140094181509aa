/*
 * Drives a trail renderer with a manual clock, moving its object between frames and checking which
 * points remain. Points depend on both distance and age, so each test sets a position and then
 * runs a frame for the trail to see it.
 */
#include "engine/TrailRenderer.h"

#include "engine/GameObject.h"
#include "engine/tests/TestRuntime.h"

namespace Ruvadi::Engine
{
namespace
{

class TrailRendererTest : public TestRuntime
{
protected:
    // Each test gets a trail whose points last half a second and lie at least 0.1 units apart.
    TrailRenderer& Trail()
    {
        auto& trail = Runtime->CreateObject("Spark").AddComponent<TrailRenderer>();
        trail.Time = 0.5f;
        trail.MinVertexDistance = 0.1f;
        return trail;
    }
};

TEST_F(TrailRendererTest, RecordsMovesOfAtLeastTheMinimumAndDropsOldPoints)
{
    TrailRenderer& trail = Trail();
    Transform& spark = trail.Owner().GetTransform();
    Frame(0.1);
    spark.LocalPosition = {0.05f, 0.0f, 0.0f}; // closer than the minimum: not a new point
    Frame(0.1);
    spark.LocalPosition = {1.0f, 0.0f, 0.0f};
    Frame(0.1);
    EXPECT_EQ(trail.Positions(), (std::vector<Vector3>{{0, 0, 0}, {1, 0, 0}}));
    // The origin was recorded by 0.1 s, so at 0.8 s it is at least 0.7 s old, past the limit of
    // 0.5.
    Frame(0.5); // the first point is older than Time now
    EXPECT_EQ(trail.Positions(), (std::vector<Vector3>{{1, 0, 0}}));
}

TEST_F(TrailRendererTest, ClearStartsTheTrailAfreshAndAStoppedTrailOnlyFades)
{
    TrailRenderer& trail = Trail();
    Transform& spark = trail.Owner().GetTransform();
    Frame(0.1);
    spark.LocalPosition = {1.0f, 0.0f, 0.0f};
    Frame(0.1);
    ASSERT_EQ(trail.PositionCount(), 2U);
    trail.Clear();
    EXPECT_EQ(trail.PositionCount(), 0U);
    EXPECT_EQ(trail.ClearCount(), 1);
    spark.LocalPosition = {5.0f, 0.0f, 0.0f};
    Frame(0.1);
    EXPECT_EQ(trail.Positions(), (std::vector<Vector3>{{5, 0, 0}})); // nothing joins the old place to the new

    // The move of one unit is well over the minimum, so only the flag can keep it from adding a
    // point.
    trail.Emitting = false;
    spark.LocalPosition = {6.0f, 0.0f, 0.0f};
    Frame(0.1);
    EXPECT_EQ(trail.PositionCount(), 1U);
    // 0.6 s exceeds the lifetime, so the last point goes even though the trail no longer emits.
    Frame(0.6);
    EXPECT_EQ(trail.PositionCount(), 0U);
}

} // namespace
} // namespace Ruvadi::Engine
