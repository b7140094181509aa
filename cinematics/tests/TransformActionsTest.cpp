/*
 * Runs cinematic actions against plain actors and checks the attributes they write and the state
 * each step returns. A test places the actors by writing their destinations, sets up an action,
 * calls Start on it and then drives the instance with Step at chosen frame numbers. The expected
 * values rest on 30 frames to a second, so a speed of 3 units a second is 0.1 a frame. The
 * reparent tests at the end use actors rooted in small models and read the result from prop
 * holders, attach points and captured log lines instead.
 */
#include "animation/events/PropHolder.h"
#include "avatar/mesh/ChildTransformAttachPoints.h"
#include "cinematics/MoveByAction.h"
#include "cinematics/MoveToAction.h"
#include "cinematics/ReparentAttachableAction.h"
#include "cinematics/RotateByAction.h"
#include "cinematics/RotateToAction.h"
#include "cinematics/SetPositionAction.h"
#include "cinematics/SetRotationAction.h"
#include "cinematics/SetScaleAction.h"
#include "cinematics/SetVisibilityAction.h"
#include "cinematics/TestLerpToAction.h"
#include "cinematics/tests/MotionTestKit.h"
#include "core/tests/LogCapture.h"
#include "engine/QuaternionInterpolation.h"

#include <gtest/gtest.h>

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

// The prop holder's warnings reach the console from the start (a group keeps the level of its first creation).
[[maybe_unused]] const Core::LogGroup& s_holderLog = Core::LogGroup::Create("vfx.prop_holder", Core::LogLevel::Trace);

// Googletest builds a new fixture object for every test, so the member initializers below run
// again each time and no pose carries over between tests.
class TransformActionsTest : public Testing::MotionTest
{
protected:
    Testing::PlainActor& Hero = AddActor("Hero");
    Testing::PlainActor& Door = AddActor("Door");
};

// The end is placed between two sampled frames: the samples are 0, 12, 24 and 36, while the move
// lasts 30 frames. At frame 36 an uncapped move would stand at 3.6; the expected 3.0 is 30 frames
// of 0.1.
TEST_F(TransformActionsTest, MoveByStopsExactlyAtItsEnd)
{
    auto& move = AddAction<MoveByAction>(Hero);
    move._speedX = FloatValue{3.0f};
    move._duration = 30;
    auto instance = Start(move);
    const std::vector<float> expectedX{0.0f, 1.2f, 2.4f, 3.0f};
    const std::vector<ActionState> expectedState{ActionState::Running, ActionState::Running, ActionState::Running,
                                                 ActionState::Done};
    for (std::size_t i = 0; i < expectedX.size(); ++i)
    {
        const float frame = 12.0f * static_cast<float>(i);
        // The step itself writes the position, so it has to come before the position check of the
        // same frame.
        EXPECT_EQ(Step(*instance, Dest(Hero), frame), expectedState[i]) << "frame " << frame;
        ExpectNear(Dest(Hero).GetVector3(Attribute::Position), {expectedX[i], 0.0f, 0.0f});
    }
}

TEST_F(TransformActionsTest, MoveByInLocalSpaceGoesAlongTheActorsForward)
{
    // A yaw of 90 degrees turns the forward axis from +z to +x. The local z speed of 3 therefore
    // shows up as world x, and 10 frames of 0.1 give 1.0.
    Dest(Hero).Set(Attribute::Rotation, Quaternion::Euler({0.0f, 90.0f, 0.0f}));
    auto& move = AddAction<MoveByAction>(Hero);
    move._worldSpace = false;
    move._speedZ = FloatValue{3.0f};
    auto instance = Start(move);
    (void)Step(*instance, Dest(Hero), 0.0f);
    (void)Step(*instance, Dest(Hero), 10.0f);
    ExpectNear(Dest(Hero).GetVector3(Attribute::Position), {1.0f, 0.0f, 0.0f});
}

// The speed counts as degrees per step here, not per second, and a step counts only when the frame
// has advanced since the one before.
TEST_F(TransformActionsTest, RotateByTurnsOnceForEveryStepInWhichTimePassed)
{
    auto& spin = AddAction<RotateByAction>(Hero);
    spin._speedY = FloatValue{2.0f};
    auto instance = Start(spin);
    // From frame 1 to 4 three frames pass but the yaw grows by a single 2, to 4. The repeated
    // frame 4 adds nothing, and frame 5 adds the next 2.
    const std::vector<std::pair<float, float>> frameAndYaw{
        {0.0f, 0.0f}, {1.0f, 2.0f}, {4.0f, 4.0f}, {4.0f, 4.0f}, {5.0f, 6.0f}};
    for (const auto& [frame, yaw] : frameAndYaw)
    {
        EXPECT_EQ(Step(*instance, Dest(Hero), frame), ActionState::Running);
        EXPECT_NEAR(Yaw(Dest(Hero).GetQuaternion(Attribute::Rotation)), yaw, 1e-3f) << "frame " << frame;
    }
}

TEST_F(TransformActionsTest, RotateByKeepsALockedAxis)
{
    // The start yaw of 30 differs from zero, so a lock that reset the axis would be told apart
    // from one that keeps it.
    Dest(Hero).Set(Attribute::Rotation, Quaternion::Euler({0.0f, 30.0f, 0.0f}));
    auto& spin = AddAction<RotateByAction>(Hero);
    spin._speedX = FloatValue{5.0f};
    spin._speedY = FloatValue{5.0f};
    // Both axes get the same speed, so the lock alone explains why x reaches 5 while y stays at
    // 30.
    spin._axesRotationLock = AxisLock::Y_Axis;
    auto instance = Start(spin);
    (void)Step(*instance, Dest(Hero), 0.0f);
    (void)Step(*instance, Dest(Hero), 1.0f);
    const Vector3 angles = Dest(Hero).GetQuaternion(Attribute::Rotation).EulerAngles();
    EXPECT_NEAR(angles.y, 30.0f, 1e-3f);
    EXPECT_NEAR(angles.x, 5.0f, 0.1f);
}

TEST_F(TransformActionsTest, MoveToAtConstantSpeedCutsTheLastStepToTheDestination)
{
    // The door is 0.05 away, half of the 0.1 that one frame covers at speed 3, so an uncut step
    // would overshoot it.
    Dest(Door).Set(Attribute::Position, Vector3{0.05f, 0.0f, 0.0f});
    auto& move = AddAction<MoveToAction>(Hero);
    move._target._actor = &Door;
    move._moveMode = MoveToAction::MoveMode::ConstantSpeed;
    move._speed = FloatValue{3.0f};
    auto instance = Start(move);
    // The first step has no time to move in.
    EXPECT_EQ(Step(*instance, Dest(Hero), 0.0f), ActionState::Running);
    ExpectNear(Dest(Hero).GetVector3(Attribute::Position), {0.0f, 0.0f, 0.0f});
    EXPECT_EQ(Step(*instance, Dest(Hero), 1.0f), ActionState::Done);
    // Compared exactly and not with a tolerance: the last step has to land on the destination
    // itself.
    EXPECT_EQ(Dest(Hero).GetVector3(Attribute::Position), (Vector3{0.05f, 0.0f, 0.0f}));
}

// One row of the lerp table: the factor given to the action, and the position and state expected
// after the step at frame 0.
struct LerpCase
{
    const char* Name;
    float Factor;
    Vector3 AfterOneStep;
    ActionState State;
};

// Adds the parameter to the fixture, which TEST_P needs; the actors and helpers come from the base
// unchanged.
class MoveToLerp : public TransformActionsTest, public testing::WithParamInterface<LerpCase>
{
};

// The hero starts at 0 and the door is at x = 4, so the first step shows the factor in use
// directly: 2 is cut to 1 and lands on 4, 0.5 lands on 2, and -1 is raised to 0 and stays at 0.
TEST_P(MoveToLerp, TakesAFixedFractionOfTheWayClampedToWhole)
{
    Dest(Door).Set(Attribute::Position, Vector3{4.0f, 0.0f, 0.0f});
    auto& move = AddAction<MoveToAction>(Hero);
    move._target._actor = &Door;
    move._lerpFactor = FloatValue{GetParam().Factor};
    auto instance = Start(move);
    // Only the step at frame 0 is compared with the table. The later frames keep stepping an
    // unfinished action, and the loop ends early once it reports Done.
    for (const float frame : {0.0f, 3.0f, 4.0f})
    {
        const ActionState state = Step(*instance, Dest(Hero), frame);
        if (frame == 0.0f)
        {
            EXPECT_EQ(state, GetParam().State);
            ExpectNear(Dest(Hero).GetVector3(Attribute::Position), GetParam().AfterOneStep);
        }
        if (state == ActionState::Done)
            break;
    }
}

// The lambda turns Name into the test's suffix. Googletest accepts only letters, digits and
// underscores there and wants the names unique, hence "MinusOne" instead of "-1".
INSTANTIATE_TEST_SUITE_P(Cases, MoveToLerp,
                         testing::Values(LerpCase{"Two", 2.0f, {4.0f, 0.0f, 0.0f}, ActionState::Done},
                                         LerpCase{"Half", 0.5f, {2.0f, 0.0f, 0.0f}, ActionState::Running},
                                         LerpCase{"MinusOne", -1.0f, {0.0f, 0.0f, 0.0f}, ActionState::Running}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(TransformActionsTest, MoveToEndsOnTheFirstStepWithinDeltaDone)
{
    Dest(Door).Set(Attribute::Position, Vector3{0.1f, 0.0f, 0.0f});
    auto& move = AddAction<MoveToAction>(Hero);
    move._target._actor = &Door;
    move._lerpFactor = FloatValue{0.5f};
    // The limit lies between the distances left after the third and the fourth step, 0.0125 and
    // 0.00625, so the fourth is the first to end the action.
    move._deltaDone = 0.01f;
    auto instance = Start(move);
    // 0.05, 0.025, 0.0125 and then 0.00625 left.
    int steps = 0;
    // The bound of 20 keeps a move that never finishes from hanging the test; the count check
    // below then fails instead.
    while (Step(*instance, Dest(Hero), static_cast<float>(steps)) == ActionState::Running && steps < 20)
        ++steps;
    // The step that returns Done leaves the loop without being counted, so steps is 3 and the one
    // added here makes 4.
    EXPECT_EQ(steps + 1, 4);
}

TEST_F(TransformActionsTest, MoveToWithADurationRunsItsFramesAndFacesWhereItGoes)
{
    Dest(Door).Set(Attribute::Position, Vector3{5.0f, 0.0f, 0.0f});
    auto& move = AddAction<MoveToAction>(Hero);
    move._target._actor = &Door;
    // The offset is added to the door's position, which makes the destination (5, 0, 5). Seen from
    // the origin that lies at a yaw of 45 degrees.
    move._target._offset = {0.0f, 0.0f, 5.0f};
    // A factor of 1 covers the whole way in the first step. What is left to observe is that the
    // duration, not the arrival, decides when the action ends.
    move._lerpFactor = FloatValue{1.0f};
    move._rotateMode = MoveToAction::RotateMode::SlerpMovingDirection;
    move._duration = 10;
    auto instance = Start(move);
    // Still Running although the hero has arrived: with a duration of 10 the action stays alive
    // through frame 9 and reports Done at frame 10.
    EXPECT_EQ(Step(*instance, Dest(Hero), 0.0f), ActionState::Running);
    ExpectNear(Dest(Hero).GetVector3(Attribute::Position), {5.0f, 0.0f, 5.0f});
    EXPECT_NEAR(Yaw(Dest(Hero).GetQuaternion(Attribute::Rotation)), 45.0f, 1e-3f);
    EXPECT_EQ(Step(*instance, Dest(Hero), 9.0f), ActionState::Running);
    // Standing on the destination: no direction to turn to, the facing stays.
    EXPECT_NEAR(Yaw(Dest(Hero).GetQuaternion(Attribute::Rotation)), 45.0f, 1e-3f);
    EXPECT_EQ(Step(*instance, Dest(Hero), 10.0f), ActionState::Done);
}

// A speed of 360 degrees a second is 12 a frame. The 90 degrees take 7.5 such turns, so the eighth
// step is a short one from 84 to 90.
TEST_F(TransformActionsTest, RotateToAtConstantSpeedTurnsTwelveDegreesAFrame)
{
    // The door is straight to the right of a hero facing +z: 90 degrees to go.
    Dest(Door).Set(Attribute::Position, Vector3{10.0f, 0.0f, 0.0f});
    auto& turn = AddAction<RotateToAction>(Hero);
    turn._target._actor = &Door;
    turn._rotateMode = RotateToAction::RotateMode::ConstantSpeed;
    turn._speed = FloatValue{360.0f};
    auto instance = Start(turn);
    int step = 0;
    for (; step < 20; ++step)
    {
        const ActionState state = Step(*instance, Dest(Hero), static_cast<float>(step));
        // The turn begins in the step at frame 0, which already gives 12 degrees; hence step + 1
        // in the expected value. The minimum covers the eighth step, where 96 is cut to 90.
        EXPECT_NEAR(Yaw(Dest(Hero).GetQuaternion(Attribute::Rotation)), std::min(12.0f * (step + 1), 90.0f), 1e-2f);
        if (state == ActionState::Done)
            break;
    }
    // The break skips the increment, so step is the index of the Done step, 7. A turn that never
    // finishes leaves step at 20 and fails here.
    EXPECT_EQ(step + 1, 8);
}

TEST_F(TransformActionsTest, RotateToWithADurationRunsItsFrames)
{
    // The door is straight to the left, a yaw of -90. Half of that in the first step gives -45,
    // which also checks that the turn takes the short way to negative angles.
    Dest(Door).Set(Attribute::Position, Vector3{-10.0f, 0.0f, 0.0f});
    auto& turn = AddAction<RotateToAction>(Hero);
    turn._target._actor = &Door;
    turn._slerpFactor = FloatValue{0.5f};
    turn._duration = 5;
    auto instance = Start(turn);
    EXPECT_EQ(Step(*instance, Dest(Hero), 0.0f), ActionState::Running);
    EXPECT_NEAR(Yaw(Dest(Hero).GetQuaternion(Attribute::Rotation)), -45.0f, 1e-2f);
    EXPECT_EQ(Step(*instance, Dest(Hero), 4.0f), ActionState::Running);
    // The end comes from the 5 frames of the duration: frame 4 still runs and frame 5 is Done.
    EXPECT_EQ(Step(*instance, Dest(Hero), 5.0f), ActionState::Done);
}

// The three angles differ between start and target, so each result shows its source: 10 and 20 are
// the hero's own x and z, and 90 is the action's y.
TEST_F(TransformActionsTest, SetRotationWithXAndZLockedChangesOnlyTheYaw)
{
    Dest(Hero).Set(Attribute::Rotation, Quaternion::Euler({10.0f, 0.0f, 20.0f}));
    auto& set = AddAction<SetRotationAction>(Hero);
    set._rot.Set(Quaternion::Euler({30.0f, 90.0f, 40.0f}));
    set._axesRotationLock = AxisLock::X_Axis | AxisLock::Z_Axis;
    auto instance = Start(set);
    EXPECT_EQ(Step(*instance, Dest(Hero), 0.0f), ActionState::Done);
    ExpectNear(Dest(Hero).GetQuaternion(Attribute::Rotation).EulerAngles(), {10.0f, 90.0f, 20.0f}, 1e-2f);
}

TEST_F(TransformActionsTest, SetRotationAddsTheTargetsAngles)
{
    Dest(Door).Set(Attribute::Rotation, Quaternion::Euler({0.0f, 30.0f, 0.0f}));
    auto& set = AddAction<SetRotationAction>(Hero);
    set._rot.Set(Quaternion::Euler({0.0f, 45.0f, 0.0f}));
    // With a target actor the action's rotation is added to that actor's instead of standing
    // alone: 30 from the door and 45 from the action make 75.
    set._target._actor = &Door;
    auto instance = Start(set);
    (void)Step(*instance, Dest(Hero), 0.0f);
    EXPECT_NEAR(Yaw(Dest(Hero).GetQuaternion(Attribute::Rotation)), 75.0f, 1e-2f);
}

// The ramp goes from 1 to 2 over 10 frames. Frame 0 writes the start value, frame 5 is halfway at
// 1.5, and frame 12 lies past the end and gives 2.0, not 2.2.
TEST_F(TransformActionsTest, SetScaleRampsFromTheScaleItFound)
{
    Dest(Hero).Set(Attribute::Scale, 1.0f);
    auto& grow = AddAction<SetScaleAction>(Hero);
    grow._scale = 2.0f;
    grow._duration = 10;
    auto instance = Start(grow);
    EXPECT_EQ(Step(*instance, Dest(Hero), 0.0f), ActionState::Running);
    EXPECT_FLOAT_EQ(Dest(Hero).GetFloat(Attribute::Scale), 1.0f);
    EXPECT_EQ(Step(*instance, Dest(Hero), 5.0f), ActionState::Running);
    EXPECT_FLOAT_EQ(Dest(Hero).GetFloat(Attribute::Scale), 1.5f);
    EXPECT_EQ(Step(*instance, Dest(Hero), 12.0f), ActionState::Done);
    EXPECT_FLOAT_EQ(Dest(Hero).GetFloat(Attribute::Scale), 2.0f);
}

// The three actions run one after another on the same hero, and the values are read only after the
// last. A setter that disturbed another one's attribute would therefore show up too.
TEST_F(TransformActionsTest, OneShotSettersWriteAndFinish)
{
    auto& place = AddAction<SetPositionAction>(Hero, "Place");
    place._pos = {1.0f, 2.0f, 3.0f};
    place._useRotation = true;
    place._rot.Set(Quaternion::Euler({0.0f, 60.0f, 0.0f}));
    auto& scale = AddAction<SetScaleAction>(Hero, "Scale");
    scale._scale = 0.5f;
    auto& hide = AddAction<SetVisibilityAction>(Hero, "Hide");
    hide._visible = false;
    // The common base type lets one loop start and step the different actions; the vector holds
    // plain pointers, and the action's name tells which one failed.
    for (AbstractAction* action : std::vector<AbstractAction*>{&place, &scale, &hide})
    {
        auto instance = Start(*action);
        EXPECT_EQ(Step(*instance, Dest(Hero), 0.0f), ActionState::Done) << action->ActionName();
    }
    EXPECT_EQ(Dest(Hero).GetVector3(Attribute::Position), (Vector3{1.0f, 2.0f, 3.0f}));
    EXPECT_NEAR(Yaw(Dest(Hero).GetQuaternion(Attribute::Rotation)), 60.0f, 1e-3f);
    EXPECT_FLOAT_EQ(Dest(Hero).GetFloat(Attribute::Scale), 0.5f);
    // Visibility is kept as a number in the destination, and hidden reads back as 0.
    EXPECT_FLOAT_EQ(Dest(Hero).GetFloat(Attribute::Visibility), 0.0f);
}

// A maximum of 3 units a second allows 0.1 a step. Half of the remaining way is more than that
// until 0.2 is left, so the cap rules first and the factor afterwards.
TEST_F(TransformActionsTest, TestLerpToNeverMovesFasterThanItsMaximum)
{
    Dest(Door).Set(Attribute::Position, Vector3{1.0f, 0.0f, 0.0f});
    auto& approach = AddAction<TestLerpToAction>(Hero);
    approach._target._actor = &Door;
    approach._lerpFactor = 0.5f;
    approach._maxSpeed = 3.0f;
    auto instance = Start(approach);
    Vector3 previous;
    int steps = 0;
    // The frame number stays at 0 throughout, so this action moves per step and not by elapsed
    // frames. The bound of 100 ends the loop if it never arrives.
    while (Step(*instance, Dest(Hero), 0.0f) == ActionState::Running && steps < 100)
    {
        const Vector3 now = Dest(Hero).GetVector3(Attribute::Position);
        // The small addition allows for float rounding when the step is exactly the maximum.
        EXPECT_LE(Vector3::Distance(now, previous), 0.1f + 1e-6f);
        previous = now;
        ++steps;
    }
    // 0.1 a step for the first 0.8, then halving what is left until it is within 0.01.
    EXPECT_LT(Vector3::Distance(Dest(Hero).GetVector3(Attribute::Position), {1.0f, 0.0f, 0.0f}), 0.01f);
    // Only a lower bound: eight capped steps lead from 1.0 to 0.2 left, and the halving steps come
    // on top.
    EXPECT_GE(steps, 8);
}

// Adds two models, a giver and a taker, each with an actor rooted in it, so that a prop could pass
// from one holder to the other.
class ReparentTest : public TransformActionsTest
{
protected:
    // A model with one attach point and a prop holder on its root.
    Engine::GameObject& Model(const std::string& name)
    {
        auto& root = Runtime.CreateObject(name);
        auto& point =
            Runtime.CreateObject(std::string(Avatar::Mesh::AttachPointName(Avatar::Mesh::AttachPoint::Prop_R_Hand)));
        // The attach point is a child of the root and carries the name that belongs to
        // Prop_R_Hand.
        point.GetTransform().SetParent(&root.GetTransform());
        root.AddComponent<Avatar::Mesh::ChildTransformAttachPoints>();
        root.AddComponent<Animation::Events::PropHolder>().SetInstanceData(root.GetTransform());
        return root;
    }
    // Dereferences the component without a check, so it may be called only with objects made by
    // Model, which adds the holder.
    static Animation::Events::PropHolder& HolderOf(Engine::GameObject& model)
    {
        return *model.GetComponent<Animation::Events::PropHolder>();
    }

    // Members are initialized in the order of their declaration. The models have to stay above the
    // actors, whose initializers use them as roots.
    Engine::GameObject& Giver = Model("Villain");
    Engine::GameObject& Taker = Model("Ally");
    Testing::PlainActor& GiverActor = AddRootedActor("GiverActor", Giver);
    Testing::PlainActor& TakerActor = AddRootedActor("TakerActor", Taker);
};

TEST_F(ReparentTest, AFailedReparentLeavesBothHoldersAsTheyWere)
{
    // Has to exist before the step, since the warning is written while the action runs.
    Core::Testing::LogCapture log;
    auto& take = AddAction<ReparentAttachableAction>(TakerActor);
    take._target._actor = &GiverActor;
    take._propIDToMove = "sword";
    take._attachPointToAttachTo = Avatar::Mesh::AttachPoint::Prop_R_Hand;
    auto instance = Start(take);
    // The action finishes in its one step even though nothing was moved; failure shows in the log
    // and not in the state.
    EXPECT_EQ(Step(*instance, RootedDest(TakerActor), 0.0f), ActionState::Done);
    // The holder was asked, and found nothing to hand over.
    EXPECT_EQ(log.Containing("Could not find attachable sword on provider Villain").size(), 1u);
    EXPECT_EQ(HolderOf(Giver).HeldContentCount(), 0u);
    EXPECT_EQ(HolderOf(Taker).HeldContentCount(), 0u);
    EXPECT_EQ(Taker.GetComponent<Avatar::Mesh::ChildTransformAttachPoints>()->AttachedCount(), 0u);
}

TEST_F(ReparentTest, AnAuthoringPreviewHandsNothingOver)
{
    Core::Testing::LogCapture log;
    // Set before Start, so the whole run of the action counts as a preview.
    Playback.Simulation = true;
    auto& take = AddAction<ReparentAttachableAction>(TakerActor);
    take._target._actor = &GiverActor;
    take._propIDToMove = "sword";
    auto instance = Start(take);
    EXPECT_EQ(Step(*instance, RootedDest(TakerActor), 0.0f), ActionState::Done);
    // Neither holder has a sword, so asking the giver would have logged the warning seen in the
    // test above. Its absence shows that the holder was not asked.
    EXPECT_TRUE(log.Containing("Could not find attachable").empty());
}

} // namespace
} // namespace Ruvadi::Cinematics
