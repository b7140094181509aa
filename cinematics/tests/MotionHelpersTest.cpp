/*
 * Checks the motion arithmetic beneath the actions: braking and speed-change distances, stepwise
 * acceleration, angle turning, movement along a polyline, Hermite curves, constant values and the
 * resolving of targets. The closed forms are compared with plain step loops over grids of speeds
 * and accelerations, while the other helpers are driven directly with hand-computed results. The
 * target tests need more: they write attributes to an actor's instance, then resolve an authored
 * target through the playback context where that instance is registered. Resolved targets are read
 * through their instance, never through the authored object.
 */
#include "cinematics/FloatValue.h"
#include "cinematics/LinearMover.h"
#include "cinematics/MotionHelper.h"
#include "cinematics/SetScaleAction.h"
#include "cinematics/SplineInterpolation.h"
#include "cinematics/Target.h"
#include "cinematics/TargetAction.h"
#include "cinematics/tests/MotionTestKit.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <string>

namespace Ruvadi::Cinematics
{
namespace
{

using Testing::ExpectNear;
using Testing::Yaw;

using Engine::Vector3;
using Testing::MotionTest;

// One step at 30 steps a second; the tolerances below that multiply by it allow an error of one
// step.
constexpr float kTick = 1.0f / 30.0f;

// ---- The step loops the closed forms stand for, kept as the oracle. They run in double: in float a step of
// 0.002 / 30 is below two units in the last place of 360 and the loop itself would drift by some 9 %.
double LoopBrakeDistance(double v, double a, double dt)
{
    // Without this exit a zero acceleration would leave v unchanged and the loop below would never
    // end.
    if (a <= MotionHelper::kMinAccel)
        return 0.0;
    double sum = 0.0;
    const double step = a * dt;
    // Speed drops first and the lower speed is then travelled for dt. With v 3, a 1 and dt 1 the
    // steps cover 2 and 1, giving 3. A negative v mirrors this and gives a negative distance.
    while (v != 0.0)
    {
        if (v > 0.0)
        {
            v -= step;
            // The step that reaches or crosses zero leaves before the sum, so it adds no distance
            // and v cannot swing back and forth around zero.
            if (v <= 0.0)
                break;
        }
        else
        {
            v += step;
            if (v >= 0.0)
                break;
        }
        sum += v * dt;
    }
    return sum;
}

// Sums the distance while the speed goes from u to w, and counts the steps. With u 0, w 5, a 2 and
// dt 1 the speeds are 2, 4 and 5, so the distance is 11 in 3 ticks.
double LoopSpeedChange(double u, double w, double a, double dt, long long& ticks)
{
    ticks = 0;
    if (a <= MotionHelper::kMinAccel)
        return 0.0;
    double sum = 0.0;
    double v = u;
    const double step = a * dt;
    while (v != w)
    {
        // Clamping to w makes the last step land on it exactly, which the != in the loop condition
        // needs in order to end. Unlike in the braking loop, that shortened step still counts
        // towards the distance.
        v = v < w ? std::min(v + step, w) : std::max(v - step, w);
        sum += v * dt;
        ++ticks;
    }
    return sum;
}

// The loop as the engine of the original client runs it, in float: the closed form matches it where float steps
// are fine-grained enough.
float FloatLoopBrakeDistance(float v, float a, float dt)
{
    float sum = 0.0f;
    // Handles forward speeds only, and needs an acceleration large enough to change v in float;
    // the grid that uses it starts at 0.5 for both.
    while (v > 0.0f)
    {
        v -= a * dt;
        if (v <= 0.0f)
            break;
        sum += v * dt;
    }
    return sum;
}

// Allows one part in ten thousand: an expected 200 may be off by 0.02. The floor of 1e-6 leaves a
// tolerance of 1e-10 when the expected distance is zero.
void ExpectRelativelyNear(double actual, double expected, const std::string& what)
{
    EXPECT_LE(std::fabs(actual - expected), 1e-4 * std::max(std::fabs(expected), 1e-6)) << what;
}

TEST(MotionHelperClosedForms, BrakeDistanceEqualsTheStepLoopOverTheGrid)
{
    // Negative speeds check that the distance keeps the sign of the speed. Pairs such as v 0.01
    // with a 720 stop within the first step and must give zero.
    for (const float v : {0.01f, 0.5f, 5.0f, 45.0f, 90.0f, 180.0f, 360.0f, -3.0f, -360.0f})
        for (const float a : {0.002f, 0.01f, 0.5f, 2.0f, 90.0f, 720.0f})
        {
            const double loop = LoopBrakeDistance(v, a, kTick);
            ExpectRelativelyNear(MotionHelper::CalcBrakeDistance(v, a, kTick), loop,
                                 "v " + std::to_string(v) + " a " + std::to_string(a));
        }
}

TEST(MotionHelperClosedForms, SpeedChangeEqualsTheStepLoopOverTheGrid)
{
    // The grid includes equal speeds (0 to 0, 360 to 360), where nothing happens, and changes
    // through zero such as -20 to 1, where backward and forward distances partly cancel.
    for (const float u : {0.0f, 0.5f, 90.0f, 360.0f, -20.0f})
        for (const float w : {0.0f, 1.0f, 360.0f, -5.0f})
            for (const float a : {0.002f, 0.5f, 2.0f, 90.0f})
            {
                const std::string what =
                    "u " + std::to_string(u) + " w " + std::to_string(w) + " a " + std::to_string(a);
                long long loopTicks = 0;
                const double loop = LoopSpeedChange(u, w, a, kTick, loopTicks);
                int ticks = -1;
                float distance = -1.0f;
                MotionHelper::CalcSpeedChange(u, w, a, kTick, ticks, distance);
                ExpectRelativelyNear(distance, loop, what);
                // A change that takes a whole number of steps, such as 0 to 1 at 0.5 in 60, can
                // round to a neighbouring count, hence the one tick of slack.
                EXPECT_LE(std::llabs(ticks - loopTicks), 1) << what;
                EXPECT_FLOAT_EQ(MotionHelper::CalcSpeedChange(u, w, a, kTick), distance) << what;
            }
}

TEST(MotionHelperClosedForms, BrakeDistanceMatchesTheFloatLoopWhereItsStepsAreFine)
{
    for (const float v : {0.5f, 1.0f, 5.0f})
        for (const float a : {0.5f, 2.0f, 10.0f})
            ExpectRelativelyNear(MotionHelper::CalcBrakeDistance(v, a, kTick), FloatLoopBrakeDistance(v, a, kTick),
                                 "v " + std::to_string(v) + " a " + std::to_string(a));
}

TEST(MotionHelperClosedForms, NoAccelerationOrNoTimeMeansNoDistance)
{
    EXPECT_EQ(MotionHelper::CalcBrakeDistance(5.0f, 0.001f, kTick), 0.0f);
    // With dt 0 a step would never reduce the speed, so the answer is defined as zero rather than
    // as a limit.
    EXPECT_EQ(MotionHelper::CalcBrakeDistance(5.0f, 2.0f, 0.0f), 0.0f);
    // Comparing with 0 also proves the result is not NaN, because NaN equals nothing.
    EXPECT_EQ(MotionHelper::CalcBrakeDistance(std::numeric_limits<float>::quiet_NaN(), 2.0f, kTick), 0.0f);
    int ticks = -1;
    float distance = -1.0f;
    // The outputs start at -1, so the zeros below show that they are written even when the
    // acceleration is too small to act.
    MotionHelper::CalcSpeedChange(0.0f, 5.0f, 0.0005f, kTick, ticks, distance);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(distance, 0.0f);
    MotionHelper::CalcSpeedChange(2.0f, 2.0f, 1.0f, kTick, ticks, distance);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(distance, 0.0f);
}

TEST(MotionHelper, AccelerateOrBrakeFromRestCruisesThenComesToRestAtTheGoal)
{
    const float goal = 10.0f;
    const float maxSpeed = 2.0f;
    const float accel = 1.0f;
    float speed = 0.0f;
    float travelled = 0.0f;
    int steps = 0;
    // Speeds up by a·dt a step until the maximum.
    for (int i = 1; i <= 5; ++i, ++steps)
    {
        // The call changes speed in place and is given the distance still to go, not the goal
        // itself. The caller then moves with the new speed, in the same order as the step loops
        // above.
        MotionHelper::AccelerateOrBrake(speed, goal - travelled, maxSpeed, accel, kTick);
        travelled += speed * kTick;
        EXPECT_NEAR(speed, accel * kTick * static_cast<float>(i), 1e-6f);
    }
    float peak = speed;
    // The cap includes the five steps already taken and keeps a speed that never settles from
    // hanging the test; the check for zero speed after the loop then fails instead.
    while (steps < 10000)
    {
        MotionHelper::AccelerateOrBrake(speed, goal - travelled, maxSpeed, accel, kTick);
        travelled += speed * kTick;
        peak = std::max(peak, speed);
        ++steps;
        if (speed == 0.0f)
            break;
    }
    EXPECT_FLOAT_EQ(peak, maxSpeed);
    EXPECT_EQ(speed, 0.0f);
    // The stop may miss the goal by one step at full speed, 2 / 30 or about 0.067.
    EXPECT_NEAR(travelled, goal, maxSpeed * kTick);
}

TEST(MotionHelper, AccelerateOrBrakeWithoutAccelerationStillStopsItsStep)
{
    // No braking distance: it keeps its speed until the goal is within one step.
    float speed = 1.0f;
    // A step at speed 1 covers about 0.033, far less than the 5 remaining, so the speed holds.
    // With 0.01 remaining, the next call has to slow down.
    MotionHelper::AccelerateOrBrake(speed, 5.0f, 1.0f, 0.0005f, kTick);
    EXPECT_FLOAT_EQ(speed, 1.0f);
    MotionHelper::AccelerateOrBrake(speed, 0.01f, 1.0f, 0.0005f, kTick);
    EXPECT_LT(speed, 1.0f);
}

TEST(MotionHelper, RotateAnglesTakesTheShortWayThroughZero)
{
    // From 350 to 10 the short way is +20 through 360, not -340, so both the speed and the angle
    // must increase.
    Vector3 angles{0.0f, 350.0f, 0.0f};
    Vector3 speeds;
    MotionHelper::RotateAngles(angles, {0.0f, 10.0f, 0.0f}, 90.0f, 90.0f, kTick, speeds);
    EXPECT_GT(speeds.y, 0.0f);
    EXPECT_GT(angles.y, 350.0f);
    EXPECT_EQ(speeds.x, 0.0f);
    EXPECT_EQ(speeds.z, 0.0f);
    // The i > 0 part forces at least one pass before a zero speed may end the loop; 300 passes are
    // ten seconds of turning.
    for (int i = 0; i < 300 && !(speeds.y == 0.0f && i > 0); ++i)
        MotionHelper::RotateAngles(angles, {0.0f, 10.0f, 0.0f}, 90.0f, 90.0f, kTick, speeds);
    // The angle may end as 370 or as 10, so it is reduced first. The tolerance is one step at full
    // speed, 3 degrees.
    EXPECT_NEAR(std::fmod(angles.y, 360.0f), 10.0f, 90.0f * kTick);
}

TEST(LinearMover, MovesAlongThreePointsAndStopsAtTheLast)
{
    // Point 0 is left at its default, the origin, so the chords are 1 and 2 long.
    LinearMover mover(3);
    mover.AllPositions()[1] = {1.0f, 0.0f, 0.0f};
    mover.AllPositions()[2] = {1.0f, 2.0f, 0.0f};
    EXPECT_FLOAT_EQ(mover.Move(2.0f), 2.0f);
    ExpectNear(mover.Position(), {1.0f, 1.0f, 0.0f});
    // Relative time counts points, not length: one whole chord and half of the second out of two
    // gives 1.5 / 2 = 0.75, although two thirds of the distance is covered.
    EXPECT_FLOAT_EQ(mover.RelTime(), 0.75f);
    EXPECT_FALSE(mover.IsAtEnd());
    // Move returns the distance really covered: of the 5 asked for, just 1 was left.
    EXPECT_FLOAT_EQ(mover.Move(5.0f), 1.0f);
    EXPECT_TRUE(mover.IsAtEnd());
    ExpectNear(mover.Position(), {1.0f, 2.0f, 0.0f});
}

TEST(LinearMover, CrossesAZeroLengthChordWithoutDividing)
{
    LinearMover mover(3);
    // Points 0 and 1 both stay at the origin, so the first chord has no length and must be passed
    // without using up any of the 0.5.
    mover.AllPositions()[2] = {1.0f, 0.0f, 0.0f};
    EXPECT_FLOAT_EQ(mover.Move(0.5f), 0.5f);
    ExpectNear(mover.Position(), {0.5f, 0.0f, 0.0f});
    EXPECT_FLOAT_EQ(mover.RemainingDistance(), 0.5f);
}

// Set is the fraction written, Read the fraction expected back; they differ where the input is out
// of range or not a number.
struct RelTimeCase
{
    const char* Name;
    float Set;
    float Read;
    Vector3 Position;
};

class LinearMoverRelTime : public testing::TestWithParam<RelTimeCase>
{
};

TEST_P(LinearMoverRelTime, PlacesTheMoverByTheFractionOfPoints)
{
    // Five points one unit apart along x.
    LinearMover mover(5);
    for (int i = 0; i < 5; ++i)
        mover.AllPositions()[static_cast<std::size_t>(i)] = {static_cast<float>(i), 0.0f, 0.0f};
    // Five points make four chords, so 0.6 becomes 2.4: two whole chords and 0.4 of the third.
    mover.RelTime(GetParam().Set);
    EXPECT_FLOAT_EQ(mover.RelTime(), GetParam().Read);
    ExpectNear(mover.Position(), GetParam().Position);
}

// Out-of-range fractions are clamped to 0 or 1, and NaN puts the mover at the start.
INSTANTIATE_TEST_SUITE_P(
    Cases, LinearMoverRelTime,
    testing::Values(RelTimeCase{"ThreeQuarters", 0.75f, 0.75f, {3.0f, 0.0f, 0.0f}},
                    RelTimeCase{"Between", 0.6f, 0.6f, {2.4f, 0.0f, 0.0f}},
                    RelTimeCase{"BeforeTheStart", -1.0f, 0.0f, {0.0f, 0.0f, 0.0f}},
                    RelTimeCase{"PastTheEnd", 2.0f, 1.0f, {4.0f, 0.0f, 0.0f}},
                    RelTimeCase{"NotANumber", std::numeric_limits<float>::quiet_NaN(), 0.0f, {0.0f, 0.0f, 0.0f}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(SplineInterpolation, HermiteEndsAreTheEndPointsExactly)
{
    const Vector3 p1{1.0f, 2.0f, 3.0f};
    const Vector3 p2{-4.0f, 0.5f, 9.0f};
    const Vector3 t1{3.0f, -1.0f, 0.0f};
    const Vector3 t2{0.0f, 7.0f, 2.0f};
    // Compared for equality, not nearness, so that neighbouring curve pieces meet without a gap.
    EXPECT_EQ(SplineInterpolation::Eval(p1, p2, t1, t2, 0.0f), p1);
    EXPECT_EQ(SplineInterpolation::Eval(p1, p2, t1, t2, 1.0f), p2);
    EXPECT_EQ(SplineInterpolation::Eval(2.0f, 5.0f, 1.0f, -1.0f, 0.0f), 2.0f);
    EXPECT_EQ(SplineInterpolation::Eval(2.0f, 5.0f, 1.0f, -1.0f, 1.0f), 5.0f);
    std::array<Vector3, 2> two;
    // The array form spreads its samples from 0 to 1 with both ends included, so two samples are
    // just the end points and the 17 below lie 1/16 apart.
    SplineInterpolation::Eval(two, p1, p2, t1, t2);
    EXPECT_EQ(two[0], p1);
    EXPECT_EQ(two[1], p2);
    // Tangents equal to the chord make the straight line, walked evenly.
    std::array<Vector3, 17> line;
    SplineInterpolation::Eval(line, {0.0f, 0.0f, 0.0f}, {16.0f, 0.0f, 0.0f}, {16.0f, 0.0f, 0.0f}, {16.0f, 0.0f, 0.0f});
    for (std::size_t i = 0; i < line.size(); ++i)
        ExpectNear(line[i], {static_cast<float>(i), 0.0f, 0.0f});
}

TEST(FloatValue, AnswersItsValueWhateverItIsAsked)
{
    const FloatValue value{2.5f};
    EXPECT_EQ(value.Get(0.0f), 2.5f);
    EXPECT_EQ(value.Get(0.7f), 2.5f);
    EXPECT_TRUE(value._isConst);
}

class TargetTest : public MotionTest
{
protected:
    // Builds the authored target alone; nothing is looked up until it is instantiated with the
    // playback.
    Target Aimed(Target::OffsetCoordinateSpace space, Vector3 offset, bool withActor = true)
    {
        Target target;
        target._actor = withActor ? &Door : nullptr;
        target._offsetCoordinateSpace = space;
        target._offset = offset;
        return target;
    }

    Testing::PlainActor& Door = AddActor("Door");
};

// Origin is the point the target is seen from. It affects the result just in the facing space,
// where it sets the direction to the target.
struct OffsetCase
{
    const char* Name;
    Target::OffsetCoordinateSpace Space;
    Vector3 Offset;
    Vector3 Origin;
    Vector3 Expected;
};

class TargetOffsetSpaces : public TargetTest, public testing::WithParamInterface<OffsetCase>
{
};

TEST_P(TargetOffsetSpaces, ReadsTheOffsetInItsSpace)
{
    // The door stands at (2, 0, 3), turned 90 degrees to the right (its forward is +x).
    Dest(Door).Set(Attribute::Position, Vector3{2.0f, 0.0f, 3.0f});
    Dest(Door).Set(Attribute::Rotation, Engine::Quaternion::Euler({0.0f, 90.0f, 0.0f}));
    const Target target = Aimed(GetParam().Space, GetParam().Offset);
    // Resolving goes through the playback, which knows Door's instance because AddActor registered
    // it there.
    const Target::Instance resolved = target.Instantiate(Playback);
    ExpectNear(resolved.GetCalculatedPosition(GetParam().Origin), GetParam().Expected);
}

// World adds the offset as it is: (2, 0, 3) + (1, 2, 3) = (3, 2, 6). In the target's own rotation,
// 2 forward becomes +2 in x. The facing space uses the horizontal direction from origin to target
// and ignores the origin's height. Straight above the target there is no such direction, so the
// horizontal offset is dropped and the height of 1.5 remains.
INSTANTIATE_TEST_SUITE_P(
    Cases, TargetOffsetSpaces,
    testing::Values(
        OffsetCase{"World", Target::OffsetCoordinateSpace::World, {1, 2, 3}, {9, 9, 9}, {3, 2, 6}},
        OffsetCase{
            "TargetRotation", Target::OffsetCoordinateSpace::TargetRotationSpace, {0, 1, 2}, {0, 0, 0}, {4, 1, 3}},
        // Seen from the south: z points north (towards the door), x east.
        OffsetCase{"FacingFromTheSouth",
                   Target::OffsetCoordinateSpace::DirToTargetOnTargetXZPlane,
                   {1, 2, -2},
                   {2, 5, -7},
                   {3, 2, 1}},
        // Seen from the east: z points west, x (right of that) north.
        OffsetCase{"FacingFromTheEast",
                   Target::OffsetCoordinateSpace::DirToTargetOnTargetXZPlane,
                   {1, 0, -1},
                   {12, 0, 3},
                   {3, 0, 4}},
        OffsetCase{"OriginAboveTheTarget",
                   Target::OffsetCoordinateSpace::DirToTargetOnTargetXZPlane,
                   {5, 1.5f, 7},
                   {2, 30, 3},
                   {2, 1.5f, 3}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(TargetTest, WithoutAnActorTheOffsetIsAWorldPoint)
{
    // Without an actor there is nothing to turn the offset by, so the three spaces must agree and
    // the origin must not matter.
    for (const auto space : {Target::OffsetCoordinateSpace::World, Target::OffsetCoordinateSpace::TargetRotationSpace,
                             Target::OffsetCoordinateSpace::DirToTargetOnTargetXZPlane})
    {
        const Target target = Aimed(space, {1.0f, 2.0f, 3.0f}, /*withActor=*/false);
        const Target::Instance resolved = target.Instantiate(Playback);
        EXPECT_EQ(resolved.Actor(), nullptr);
        ExpectNear(resolved.GetCalculatedPosition({7.0f, 7.0f, 7.0f}), {1.0f, 2.0f, 3.0f});
        EXPECT_EQ(resolved.Rotation(), Engine::Quaternion::Identity());
        EXPECT_EQ(resolved.Transform(), nullptr);
    }
    // A target without an actor is a valid setup, so resolving it must not count as a refusal.
    EXPECT_EQ(Playback.Refusals, 0);
}

TEST_F(TargetTest, PositionAndRotationAreTheActorsAttributes)
{
    Dest(Door).Set(Attribute::Position, Vector3{2.0f, 0.0f, 3.0f});
    Dest(Door).Set(Attribute::Rotation, Engine::Quaternion::Euler({0.0f, 45.0f, 0.0f}));
    const Target target = Aimed(Target::OffsetCoordinateSpace::World, {0.0f, 1.0f, 0.0f});
    const Target::Instance resolved = target.Instantiate(Playback);
    EXPECT_EQ(resolved.Actor(), &Dest(Door));
    // The resolved position already includes the offset: (2, 0, 3) raised by 1. The rotation below
    // is the actor's own.
    ExpectNear(resolved.Position(), {2.0f, 1.0f, 3.0f});
    EXPECT_EQ(resolved.Rotation(), Engine::Quaternion::Euler({0.0f, 45.0f, 0.0f}));
}

TEST_F(TargetTest, ATargetActionAnswersItsActionsStateAndDoneWithoutOne)
{
    TargetAction none;
    // Naming no action counts as done, so whatever waits on such a target is not held up.
    EXPECT_EQ(none.Instantiate(Playback).State(), ActionState::Done);
    EXPECT_EQ(none.Instantiate(Playback).Action(), nullptr);

    auto& scale = AddAction<SetScaleAction>(Door);
    scale._duration = 10;
    // Start registers the instance in the playback, and has to come before the target action is
    // resolved so that the lookup can find it.
    auto instance = Start(scale);
    TargetAction follows;
    follows._actor = &Door;
    follows._action = &scale;
    const TargetAction::Instance resolved = follows.Instantiate(Playback);
    EXPECT_EQ(resolved.Action(), instance.get());
    EXPECT_EQ(resolved.State(), ActionState::Waiting);
    // The resolved target is not read again from the playback: it must follow the live instance
    // from Waiting to Running. The duration of 10 keeps the action from finishing on this first
    // tick.
    instance->Tick(Dest(Door), 0.0f);
    EXPECT_EQ(resolved.State(), ActionState::Running);
}

} // namespace
} // namespace Ruvadi::Cinematics
