/*
 * Spline actions are stepped by hand, frame by frame, and the hero's position and rotation are
 * read back after each step. The tests author keyframes with Path, set speed, mode and rotation on
 * the returned action, and only then call Start, which makes the instance that is stepped. Times
 * are in frames at 30 a second, while speeds are per second. The cases cover how far a step moves,
 * when the action reports Done, how rotation follows the path, and which set-ups end at once.
 */
#include "cinematics/SimpleSplineAction.h"

#include "cinematics/tests/MotionTestKit.h"
#include "engine/QuaternionInterpolation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace Ruvadi::Cinematics
{
namespace
{

using Testing::ExpectNear;
using Testing::Yaw;

using Engine::Quaternion;
using Engine::Vector3;
using Testing::Step;

class SimpleSplineActionTest : public Testing::MotionTest
{
protected:
    // Only positions are filled in; rotations and the move mode keep their defaults until the test
    // sets them on the returned reference.
    SimpleSplineAction& Path(std::vector<Vector3> points)
    {
        auto& path = AddAction<SimpleSplineAction>(Hero);
        for (const Vector3& point : points)
            path._kf.emplace_back()._pos = point;
        return path;
    }
    // Steps once a frame (or by step frames) from frame 0 until Done; the frames it took, or -1.
    int RunToDone(AbstractActionInstance& instance, float step = 1.0f, int limit = 2000)
    {
        // The result is the index of the step, not the time: at half a frame per step, index 60 is
        // frame 30. Zero means that the very first step was Done.
        for (int i = 0; i < limit; ++i)
            if (Step(instance, Dest(Hero), static_cast<float>(i) * step) == ActionState::Done)
                return i;
        return -1;
    }
    [[nodiscard]] Vector3 HeroAt() { return Dest(Hero).GetVector3(Attribute::Position); }

    Testing::PlainActor& Hero = AddActor("Hero");
    Testing::PlainActor& Door = AddActor("Door");
};

// 5 units a second over 30 frames is 1/6 of a unit a frame, so frame 30 stands at 5 and frame 60
// reaches 10.
TEST_F(SimpleSplineActionTest, WalksAStraightPathAtItsSpeed)
{
    auto& walk = Path({{0, 0, 0}, {10, 0, 0}});
    walk._speed = FloatValue{5.0f};
    auto instance = Start(walk);
    for (int frame = 0; frame <= 30; ++frame)
    {
        ASSERT_EQ(Step(*instance, Dest(Hero), static_cast<float>(frame)), ActionState::Running);
        ExpectNear(HeroAt(), {static_cast<float>(frame) / 6.0f, 0.0f, 0.0f}, 1e-3f);
    }
    // Carries on from the loop above without repeating a frame. The limit of 200 stops a walk that
    // never ends, and the check on 60 then fails.
    int frame = 31;
    while (Step(*instance, Dest(Hero), static_cast<float>(frame)) == ActionState::Running && frame < 200)
        ++frame;
    EXPECT_EQ(frame, 60);
    // Compared exactly, because the action finishes on the keyframe itself and not on a sum of
    // small steps.
    EXPECT_EQ(HeroAt(), (Vector3{10.0f, 0.0f, 0.0f}));
}

TEST_F(SimpleSplineActionTest, ByDurationCoversAnyPathInItsFrames)
{
    for (const float length : {3.0f, 40.0f})
    {
        // The middle point lies one unit off the line, so the path is longer than its straight
        // length, and the 30 frames must hold for the curve as well.
        auto& walk = Path({{0, 0, 0}, {length * 0.5f, 0, 1}, {length, 0, 0}});
        walk._mode = SimpleSplineAction::MoveMode::Duration;
        walk._duration = 30;
        auto instance = Start(walk);
        EXPECT_EQ(RunToDone(*instance), 30) << "length " << length;
        ExpectNear(HeroAt(), {length, 0.0f, 0.0f});
    }
}

// With no frames to divide the path by, the first step has to land on the last keyframe and
// finish.
TEST_F(SimpleSplineActionTest, ADurationOfNoFramesTakesTheWholePathAtOnce)
{
    auto& walk = Path({{0, 0, 0}, {2, 0, 0}, {5, 0, 1}});
    walk._mode = SimpleSplineAction::MoveMode::Duration;
    walk._duration = 0;
    auto instance = Start(walk);
    EXPECT_EQ(Step(*instance, Dest(Hero), 0.0f), ActionState::Done);
    EXPECT_EQ(HeroAt(), (Vector3{5.0f, 0.0f, 1.0f}));
}

// A step that overshoots a keyframe spends the rest in the next segment. Frame 1 goes 1.5 along: 1
// uses up segment 0, and the remaining 0.5 lands in segment 1.
TEST_F(SimpleSplineActionTest, AStepPastAKeyframeCarriesOnIntoTheNextSegment)
{
    auto& walk = Path({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
    walk._speed = FloatValue{45.0f}; // 1.5 a frame
    auto instance = Start(walk);
    auto& spline = static_cast<SimpleSplineAction::Instance&>(*instance);
    EXPECT_EQ(Step(*instance, Dest(Hero), 0.0f), ActionState::Running);
    EXPECT_EQ(Step(*instance, Dest(Hero), 1.0f), ActionState::Running);
    EXPECT_EQ(spline.CurrentSegment(), 1);
    ExpectNear(HeroAt(), {1.5f, 0.0f, 0.0f});
    // The next step would go to 3: it stops on the last keyframe.
    EXPECT_EQ(Step(*instance, Dest(Hero), 2.0f), ActionState::Done);
    EXPECT_EQ(HeroAt(), (Vector3{2.0f, 0.0f, 0.0f}));
}

// The segments have different lengths, 1 and 2, which is where a curve through the points could
// bulge or run backwards. The path must stay on the axis, never go back, and measure 3 in all.
TEST_F(SimpleSplineActionTest, CollinearKeyframesWithMirroredEndsStayOnTheLine)
{
    auto& walk = Path({{0, 0, 0}, {1, 0, 0}, {3, 0, 0}});
    walk._speed = FloatValue{3.0f};
    auto instance = Start(walk);
    // Starts below the first position, so the first comparison holds.
    float previousX = -1.0f;
    for (int frame = 0; Step(*instance, Dest(Hero), static_cast<float>(frame)) == ActionState::Running; ++frame)
    {
        ASSERT_LT(frame, 100);
        EXPECT_NEAR(HeroAt().y, 0.0f, 1e-5f);
        EXPECT_NEAR(HeroAt().z, 0.0f, 1e-5f);
        EXPECT_GE(HeroAt().x, previousX);
        previousX = HeroAt().x;
    }
    EXPECT_NEAR(static_cast<SimpleSplineAction::Instance&>(*instance).TotalDistance(), 3.0f, 1e-4f);
}

TEST_F(SimpleSplineActionTest, EaseInOutAcceleratesCruisesAndBrakesToRestAtTheEnd)
{
    auto& walk = Path({{0, 0, 0}, {10, 0, 0}});
    walk._mode = SimpleSplineAction::MoveMode::EaseInOut;
    walk._startSpeed = 0.0f;
    walk._endSpeed = 0.0f;
    walk._accelDecel = 2.0f;
    walk._maxSpeed = 1.0f;
    auto instance = Start(walk);
    auto& spline = static_cast<SimpleSplineAction::Instance&>(*instance);
    int frame = 0;
    // Minus one marks that the top speed has not been reached yet, so only the first such frame is
    // kept.
    float firstAtMax = -1.0f;
    for (; frame < 2000; ++frame)
    {
        const ActionState state = Step(*instance, Dest(Hero), static_cast<float>(frame));
        if (firstAtMax < 0.0f && spline.CurrentSpeed() >= 1.0f)
            firstAtMax = static_cast<float>(frame);
        if (state == ActionState::Done)
            break;
    }
    // From rest to 1 at 2 per second squared takes half a second, which is 15 frames.
    EXPECT_FLOAT_EQ(firstAtMax, 15.0f);
    // Braking from 1 at 2 per second squared takes 15 frames.
    EXPECT_NEAR(static_cast<float>(frame) - spline.BrakeFrame(), 15.0f, 1.5f);
    EXPECT_EQ(HeroAt(), (Vector3{10.0f, 0.0f, 0.0f}));
    // The last step may leave up to one frame's worth of braking, 2/30, in the speed.
    EXPECT_NEAR(spline.CurrentSpeed(), 0.0f, 2.0f / 30.0f);
}

struct UnevenStepCase
{
    const char* Name;
    // How far the time moves between steps; fractions and doubles put the steps off the whole
    // frames.
    float FramesPerStep;
};

class EaseInOutToRest : public SimpleSplineActionTest, public testing::WithParamInterface<UnevenStepCase>
{
};

// Stepped unevenly, the braking profile can come to rest a hair short of the end; it then finishes there rather
// than waiting for ever.
TEST_P(EaseInOutToRest, FinishesOnTheLastKeyframe)
{
    auto& walk = Path({{0, 0, 0}, {3, 0, 4}, {7, 0, 4}});
    walk._mode = SimpleSplineAction::MoveMode::EaseInOut;
    walk._accelDecel = 2.0f;
    walk._maxSpeed = 1.5f;
    auto instance = Start(walk);
    // Above zero rules out both ways of going wrong: -1 for never finishing and 0 for a profile
    // refused on its first step.
    EXPECT_GT(RunToDone(*instance, GetParam().FramesPerStep, 4000), 0);
    ExpectNear(HeroAt(), {7.0f, 0.0f, 4.0f});
}

INSTANTIATE_TEST_SUITE_P(Cases, EaseInOutToRest,
                         testing::Values(UnevenStepCase{"EveryFrame", 1.0f}, UnevenStepCase{"Faster", 0.9f},
                                         UnevenStepCase{"Slower", 1.1f}, UnevenStepCase{"HalfFrames", 0.5f},
                                         UnevenStepCase{"TwoFrames", 2.0f}),
                         [](const auto& info) { return std::string(info.param.Name); });

// Each row breaks one rule of the speed profile and keeps the other values usable, so a failure
// points at that rule.
struct BadProfileCase
{
    const char* Name;
    float StartSpeed;
    float MaxSpeed;
    float EndSpeed;
    float AccelDecel;
};

class EaseInOutBadProfile : public SimpleSplineActionTest, public testing::WithParamInterface<BadProfileCase>
{
};

TEST_P(EaseInOutBadProfile, EndsOnItsFirstStepWithoutMoving)
{
    // The hero stands off the path, so writing a keyframe or a point along the way would change
    // this position.
    Dest(Hero).Set(Attribute::Position, Vector3{1.0f, 2.0f, 3.0f});
    auto& walk = Path({{0, 0, 0}, {10, 0, 0}});
    walk._mode = SimpleSplineAction::MoveMode::EaseInOut;
    walk._startSpeed = GetParam().StartSpeed;
    walk._maxSpeed = GetParam().MaxSpeed;
    walk._endSpeed = GetParam().EndSpeed;
    walk._accelDecel = GetParam().AccelDecel;
    auto instance = Start(walk);
    EXPECT_EQ(Step(*instance, Dest(Hero), 0.0f), ActionState::Done);
    EXPECT_EQ(HeroAt(), (Vector3{1.0f, 2.0f, 3.0f}));
}

// The two "No" cases use 0.001 and not zero: a value that small is refused as well, not just a
// missing one.
INSTANTIATE_TEST_SUITE_P(Cases, EaseInOutBadProfile,
                         testing::Values(BadProfileCase{"StartAboveMax", 2.0f, 1.0f, 0.0f, 1.0f},
                                         BadProfileCase{"NoMaxSpeed", 0.0f, 0.001f, 0.0f, 1.0f},
                                         BadProfileCase{"MaxBelowEnd", 0.0f, 1.0f, 2.0f, 1.0f},
                                         BadProfileCase{"NoAcceleration", 0.0f, 1.0f, 0.0f, 0.001f}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(SimpleSplineActionTest, FewerThanTwoKeyframesEndAtOnceAndWriteNothing)
{
    auto& walk = Path({{5, 0, 0}});
    auto instance = Start(walk);
    EXPECT_EQ(Step(*instance, Dest(Hero), 0.0f), ActionState::Done);
    // Checks that no vector was written at all, which is stricter than finding the position
    // unchanged.
    EXPECT_TRUE(Dest(Hero).Vectors3.empty());
}

TEST_F(SimpleSplineActionTest, CosineRotationBlendsByTheCosineOfTheWayAlong)
{
    auto& walk = Path({{0, 0, 0}, {4, 0, 0}});
    // Keeps the authored first keyframe instead of taking over the actor's pose.
    walk._syncFirstKeyframe = false;
    walk._kf[1]._rot.Set(Quaternion::Euler({0.0f, 90.0f, 0.0f}));
    walk._mode = SimpleSplineAction::MoveMode::Duration;
    walk._duration = 40;
    walk._rotationMode = SimpleSplineAction::RotationMode::Cosine;
    auto instance = Start(walk);
    // The blend is (1 - cos(180 * t)) / 2 in degrees. At frame 10 of 40, t is 0.25 and the blend
    // 0.1464, about 13.2 of the 90 degrees; at frame 20 it is 0.5, giving 45.
    for (int frame = 0; frame <= 20; ++frame)
    {
        (void)Step(*instance, Dest(Hero), static_cast<float>(frame));
        // A quarter of the way is about 14.6 % of the turn; halfway is half of it.
        if (frame == 10)
            EXPECT_NEAR(Yaw(Dest(Hero).GetQuaternion(Attribute::Rotation)), 90.0f * 0.1464466f, 0.05f);
        if (frame == 20)
            EXPECT_NEAR(Yaw(Dest(Hero).GetQuaternion(Attribute::Rotation)), 45.0f, 0.05f);
    }
}

TEST_F(SimpleSplineActionTest, LinearRotationEndsOnTheLastKeyframesRotation)
{
    auto& walk = Path({{0, 0, 0}, {4, 0, 0}});
    walk._kf[1]._rot.Set(Quaternion::Euler({0.0f, 120.0f, 0.0f}));
    walk._mode = SimpleSplineAction::MoveMode::Duration;
    walk._duration = 10;
    walk._rotationMode = SimpleSplineAction::RotationMode::Linear;
    auto instance = Start(walk);
    (void)Step(*instance, Dest(Hero), 0.0f);
    (void)Step(*instance, Dest(Hero), 5.0f);
    // The test jumps from frame 0 straight to 5, so the rotation has to follow the time and not
    // the number of steps: 5/10 of 120 is 60.
    EXPECT_NEAR(Yaw(Dest(Hero).GetQuaternion(Attribute::Rotation)), 60.0f, 0.05f);
    EXPECT_EQ(Step(*instance, Dest(Hero), 9.0f), ActionState::Running);
    EXPECT_EQ(Step(*instance, Dest(Hero), 10.0f), ActionState::Done);
    EXPECT_NEAR(Yaw(Dest(Hero).GetQuaternion(Attribute::Rotation)), 120.0f, 0.05f);
}

TEST_F(SimpleSplineActionTest, EaseInOutRotationTurnsTheShortWayAndSettles)
{
    // 350 degrees is the same heading as -10, so the short way to 10 is 20 degrees up through
    // zero, and the long way is 340 down.
    Dest(Hero).Set(Attribute::Rotation, Quaternion::Euler({0.0f, 350.0f, 0.0f}));
    auto& walk = Path({{0, 0, 0}, {20, 0, 0}});
    walk._kf[1]._rot.Set(Quaternion::Euler({0.0f, 10.0f, 0.0f}));
    walk._speed = FloatValue{2.0f};
    walk._rotationMode = SimpleSplineAction::RotationMode::EaseInOut;
    auto instance = Start(walk);
    (void)Step(*instance, Dest(Hero), 0.0f);
    (void)Step(*instance, Dest(Hero), 1.0f);
    // A first move the long way round would take the yaw below -10.
    EXPECT_GT(Yaw(Dest(Hero).GetQuaternion(Attribute::Rotation)), -10.0f);
    // At 2 units a second the walk covers about 8 of its 20 units by then, so the turn has to
    // settle well before the path ends.
    for (int frame = 2; frame < 120; ++frame)
        (void)Step(*instance, Dest(Hero), static_cast<float>(frame));
    EXPECT_NEAR(Yaw(Dest(Hero).GetQuaternion(Attribute::Rotation)), 10.0f, 0.5f);
}

struct LookCase
{
    const char* Name;
    SimpleSplineAction::LookAtMode Mode;
};

class SplineLookAt : public SimpleSplineActionTest, public testing::WithParamInterface<LookCase>
{
};

TEST_P(SplineLookAt, FacesTheTargetAtTheLastKeyframeInEveryMode)
{
    // The door is level with the last keyframe in x and 10 ahead in z, so the yaw towards it falls
    // from 45 at the start to 0 at the end.
    Dest(Door).Set(Attribute::Position, Vector3{10.0f, 0.0f, 10.0f});
    auto& walk = Path({{0, 0, 0}, {10, 0, 0}});
    walk._speed = FloatValue{15.0f};
    walk._rotationMode = SimpleSplineAction::RotationMode::LookAtTarget;
    walk._lookAtTarget._actor = &Door;
    walk._lookAtMode = GetParam().Mode;
    auto instance = Start(walk);
    for (int frame = 0; Step(*instance, Dest(Hero), static_cast<float>(frame)) == ActionState::Running; ++frame)
    {
        ASSERT_LT(frame, 100);
        // Only Snap faces the target on each frame; the other modes may lag on the way and are
        // held to the final heading alone.
        if (GetParam().Mode == SimpleSplineAction::LookAtMode::Snap)
        {
            const Vector3 to = Dest(Door).GetVector3(Attribute::Position) - HeroAt();
            EXPECT_NEAR(Yaw(Dest(Hero).GetQuaternion(Attribute::Rotation)),
                        std::atan2(to.x, to.z) * 180.0f / 3.14159265f, 1e-2f);
        }
    }
    // At the end the door is straight ahead (north).
    EXPECT_NEAR(Yaw(Dest(Hero).GetQuaternion(Attribute::Rotation)), 0.0f, 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(Cases, SplineLookAt,
                         testing::Values(LookCase{"Snap", SimpleSplineAction::LookAtMode::Snap},
                                         LookCase{"StaticLerpFactor", SimpleSplineAction::LookAtMode::StaticLerpFactor},
                                         LookCase{"LinearFactor", SimpleSplineAction::LookAtMode::LinearFactor}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(SimpleSplineActionTest, ALookAtTargetNamingNoActorTurnsToTheIdentity)
{
    // A starting yaw of 70 makes the identity a visible change, so leaving the rotation untouched
    // would fail.
    Dest(Hero).Set(Attribute::Rotation, Quaternion::Euler({0.0f, 70.0f, 0.0f}));
    auto& walk = Path({{0, 0, 0}, {10, 0, 0}});
    walk._rotationMode = SimpleSplineAction::RotationMode::LookAtTarget;
    auto instance = Start(walk);
    (void)Step(*instance, Dest(Hero), 0.0f);
    EXPECT_EQ(Dest(Hero).GetQuaternion(Attribute::Rotation), Quaternion::Identity());
}

// Start works on its own keyframes, whose first point is moved to the actor. The authored ones
// must not change, or the second playback would begin from the first one's start.
TEST_F(SimpleSplineActionTest, EveryPlaybackStartsFromWhereTheActorStandsAndTheAuthoredPathStays)
{
    auto& walk = Path({{0, 0, 0}, {10, 0, 0}});
    walk._speed = FloatValue{30.0f};
    for (const float startX : {2.0f, -4.0f})
    {
        Dest(Hero).Set(Attribute::Position, Vector3{startX, 0.0f, 0.0f});
        auto instance = Start(walk);
        (void)Step(*instance, Dest(Hero), 0.0f);
        ExpectNear(HeroAt(), {startX, 0.0f, 0.0f});
        const auto& spline = static_cast<SimpleSplineAction::Instance&>(*instance);
        EXPECT_EQ(spline.RuntimeKeyframes()[0]._pos, (Vector3{startX, 0.0f, 0.0f}));
        EXPECT_EQ(spline.RuntimeKeyframes()[0]._startAtFrame, 0);
        // The length is measured from the actor's place: 10 - 2 = 8 on the first pass and 10 + 4 =
        // 14 on the second.
        EXPECT_NEAR(spline.TotalDistance(), 10.0f - startX, 1e-4f);
        EXPECT_EQ(walk._kf[0]._pos, (Vector3{0.0f, 0.0f, 0.0f}));
        Playback.Actions.clear();
    }
}

TEST_F(SimpleSplineActionTest, TheBrakeFrameLeavesRoomToBrakeAndARunawayPathDoesNotMove)
{
    auto& walk = Path({{0, 0, 0}, {500, 0, 0}});
    walk._mode = SimpleSplineAction::MoveMode::EaseInOut;
    walk._accelDecel = 0.01f;
    walk._maxSpeed = 0.5f;
    // 50 s up to 0.5 and 50 s down again, 950 s of cruise between: braking starts 1,000 s (30,000 frames) in.
    EXPECT_NEAR(walk.CalcBrakeFrame(0.0f, 500.0f), 30000.0f, 31.0f);
    // Minus one stands for no brake frame; an endless path must return it rather than be simulated
    // without end.
    EXPECT_EQ(walk.CalcBrakeFrame(0.0f, std::numeric_limits<float>::infinity()), -1.0f);
    // A billion units at a crawl would take years of frames to simulate.
    walk._maxSpeed = 0.002f;
    // Both values are twice the 0.001 refused in the bad profiles, so here it is the length that
    // rules the path out.
    walk._accelDecel = 0.002f;
    EXPECT_EQ(walk.CalcBrakeFrame(0.0f, 1e9f), -1.0f);
}

} // namespace
} // namespace Ruvadi::Cinematics
