// Animation clips: events in time order, root motion (analytic and keyed, held or cycling) and sampling that places
// the root.

#include "engine/AnimationClip.h"

#include "engine/AppInfo.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace Ruvadi::Engine
{
namespace
{

// Compares each axis by itself, so a failure names the one that is off; yaw is in degrees and gets
// a wider tolerance.
void ExpectPose(const AnimationClip::RootMotionPose& pose, Vector3 position, float yaw)
{
    EXPECT_NEAR(pose.Position.x, position.x, 1e-4f);
    EXPECT_NEAR(pose.Position.y, position.y, 1e-4f);
    EXPECT_NEAR(pose.Position.z, position.z, 1e-4f);
    EXPECT_NEAR(pose.YawDegrees, yaw, 1e-3f);
}

TEST(AnimationClip, KeepsEventsInTimeOrderAndTheOrderAddedAtOneTime)
{
    AnimationClip clip("Attack", 1.0f);
    // Added as 0.6, 0.2, 0.6: the middle one moves to the front, and the two at 0.6 stay as they
    // were added.
    clip.AddEvent({"Hit", 0.6f, "late", 0, 0, nullptr});
    clip.AddEvent({"Swing", 0.2f, {}, 0, 0, nullptr});
    clip.AddEvent({"Hit", 0.6f, "later", 0, 0, nullptr});
    ASSERT_EQ(clip.Events().size(), 3u);
    EXPECT_EQ(clip.Events()[0].FunctionName, "Swing");
    EXPECT_EQ(clip.Events()[1].StringParameter, "late");
    EXPECT_EQ(clip.Events()[2].StringParameter, "later");
}

TEST(AnimationClip, AnalyticRootMotionHoldsAtTheEndOrAddsUpWholeCycles)
{
    AnimationClip walk("Walk", 1.0f);
    EXPECT_FALSE(walk.HasRootMotion());
    // With no root motion set the pose is all zero.
    ExpectPose(walk.RootMotionAt(0.5), {}, 0.0f);
    // Both are rates per second: 2 along z and 90 degrees of yaw.
    walk.SetRootMotion({0.0f, 0.0f, 2.0f}, 90.0f);
    ASSERT_TRUE(walk.HasRootMotion());

    struct Case
    {
        bool Loop;
        double Time;
        Vector3 Position;
        float Yaw;
    };
    // The clip lasts 1 second. Played once, the time is held to 0 to 1, so 3.0 gives the end pose
    // and -1.0 the start. Looping, the cycles add up: 2.5 is two cycles of 2 plus half of one, so
    // z is 5 and yaw 225. A loop at exactly 1.0 gives a whole cycle, not the start again, and a
    // negative time runs backwards.
    const Case cases[] = {
        {false, 0.0, {0, 0, 0}, 0.0f},    {false, 0.5, {0, 0, 1}, 45.0f}, {false, 3.0, {0, 0, 2}, 90.0f},
        {false, -1.0, {0, 0, 0}, 0.0f},   {true, 2.5, {0, 0, 5}, 225.0f}, {true, 1.0, {0, 0, 2}, 90.0f},
        {true, -0.5, {0, 0, -1}, -45.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "loop " << c.Loop << " time " << c.Time);
        walk.WrapMode = c.Loop ? ClipWrapMode::Loop : ClipWrapMode::Once;
        EXPECT_EQ(walk.IsLooping(), c.Loop);
        ExpectPose(walk.RootMotionAt(c.Time), c.Position, c.Yaw);
    }
    // A time that is not a number moves nothing.
    ExpectPose(walk.RootMotionAt(std::numeric_limits<double>::quiet_NaN()), {}, 0.0f);
    // The last case left the clip looping, so this asks for endless cycles and still gets the zero
    // pose.
    ExpectPose(walk.RootMotionAt(std::numeric_limits<double>::infinity()), {}, 0.0f);
}

TEST(AnimationClip, KeyedRootMotionIsMeasuredFromTimeZeroAndReplacesTheAnalyticOne)
{
    AnimationClip step("Step", 2.0f);
    step.SetRootMotion({1.0f, 0.0f, 0.0f}, 10.0f);
    // The keys start at x 5 and yaw 30, which are taken off: at time 1, x is 6 - 5 = 1 and yaw 60
    // - 30 = 30. The empty y curve moves nothing, and the rates set before no longer count.
    step.SetRootMotionCurves(AnimationCurve::Linear(0, 5, 2, 7), AnimationCurve(), AnimationCurve::Linear(0, 0, 2, 4),
                             AnimationCurve::Linear(0, 30, 2, 90));
    ExpectPose(step.RootMotionAt(1.0), {1, 0, 2}, 30.0f);
    step.WrapMode = ClipWrapMode::Loop;
    // Two cycles of 2 seconds plus 1 second: x 2 * 2 + 1, z 2 * 4 + 2, yaw 2 * 60 + 30.
    ExpectPose(step.RootMotionAt(5.0), {5, 0, 10}, 150.0f);
}

TEST(AnimationClip, SamplingPlacesTheRootByItsMotionBesideTheKeyedJoints)
{
    Runtime runtime{std::make_shared<ManualClock>(), AppInfo{}, DeviceInfo{}};
    GameObject& root = runtime.CreateObject("hero");
    GameObject& hand = runtime.CreateObject("Hand");
    // The curve's path "Hand" is looked up below the sampled object, so the parent must be set
    // before sampling.
    hand.GetTransform().SetParent(&root.GetTransform());

    AnimationClip turn("Turn", 1.0f);
    turn.SetCurve("Hand", TransformProperty::LocalPositionY, AnimationCurve::Linear(0, 0, 1, 2));
    turn.SampleAnimation(root, 0.5f);
    EXPECT_EQ(root.GetTransform().LocalPosition, Vector3::Zero()); // no root motion: the root stays
    EXPECT_FLOAT_EQ(hand.GetTransform().LocalPosition.y, 1.0f);

    turn.SetRootMotion({2.0f, 0.0f, 0.0f}, 90.0f);
    // Half a second of motion places the root at x 1 and yaw 45; the hand keeps its own local y of
    // 1.
    turn.SampleAnimation(root, 0.5f);
    EXPECT_NEAR(root.GetTransform().LocalPosition.x, 1.0f, 1e-5f);
    EXPECT_NEAR(root.GetTransform().LocalRotation.EulerAngles().y, 45.0f, 1e-3f);
    EXPECT_FLOAT_EQ(hand.GetTransform().LocalPosition.y, 1.0f);
}

} // namespace
} // namespace Ruvadi::Engine
