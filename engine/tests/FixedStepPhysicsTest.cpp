/*
 * Checks what happens inside a fixed step: the order of receivers, components, bodies and
 * routines, which components take part, and how rigid bodies move. The fixture spends the
 * zero-length first frame in its set-up, so the frames of a test turn straight into steps of 0.02
 * s, with any rest carried to the next frame. Refused settings are checked twice, by the returned
 * value and by the number of lines logged. A last test compares axis rotations with Euler angles
 * and needs no runtime.
 */
#include "engine/AxisRotation.h"
#include "engine/FixedStepBehaviour.h"
#include "engine/FixedStepPass.h"
#include "engine/Physics.h"
#include "engine/Rigidbody.h"
#include "engine/RoutineHost.h"
#include "engine/tests/TestRuntime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace Ruvadi::Engine
{
namespace
{

// Writes into a list shared with the test, so the order of several steppers and other callers can
// be read from one place.
class Stepper final : public FixedStepBehaviour
{
public:
    Stepper(std::string name, std::vector<std::string>& calls) : m_name(std::move(name)), m_calls(calls) {}
    int Steps = 0;
    double LastFixedTime = 0;

protected:
    void FixedStep(float step) override
    {
        ++Steps;
        LastFixedTime = FixedTime();
        // std::to_string gives six decimals, so 0.02 becomes "0.020000" and the first four
        // characters are "0.02".
        m_calls.push_back(m_name + " " + std::to_string(step).substr(0, 4));
    }

private:
    std::string m_name;
    std::vector<std::string>& m_calls;
};

class FixedStepPhysicsTest : public TestRuntime
{
protected:
    void SetUp() override
    {
        TestRuntime::SetUp();
        Frame(0.0); // the first frame has no length
    }
    FixedStepPass& Pass() { return FixedStepPass::Of(*Runtime); }

    std::vector<std::string> Calls;
};

TEST_F(FixedStepPhysicsTest, RunsReceiversThenComponentsThenBodiesThenRoutinesEachStep)
{
    auto& object = Runtime->CreateObject("Stepping");
    object.AddComponent<Stepper>("first", Calls);
    object.AddComponent<Stepper>("second", Calls);
    auto& body = object.AddComponent<Rigidbody>();
    body.UseGravity = false;
    // At one unit per second the body moves 0.02 along x in each step, so the position the routine
    // reads tells whether the body had already moved in that step.
    ASSERT_TRUE(body.SetVelocity({1, 0, 0}));
    const auto receiver = Pass().Add([&](float) { Calls.push_back("receiver"); });
    auto& host = object.AddComponent<RoutineHost>();
    // The counter lives in the closure. The call made at once leaves n at 1 and the first step
    // leaves it at 2, both asking for another step; the second step makes it 3 and finishes.
    host.StartRoutine(
        [&, n = 0]() mutable
        {
            Calls.push_back("routine at x " + std::to_string(object.GetTransform().Position().x).substr(0, 4));
            return ++n < 3 ? RoutineWait::NextFixedStep() : RoutineWait::Finish();
        });
    Calls.clear(); // the routine's first step ran at once

    Frame(0.04);
    const std::vector<std::string> expected{"receiver", "first 0.02", "second 0.02", "routine at x 0.02",
                                            "receiver", "first 0.02", "second 0.02", "routine at x 0.04"};
    EXPECT_EQ(Calls, expected);
}

TEST_F(FixedStepPhysicsTest, ComponentsStepOnlyWhileStartedEnabledAndActive)
{
    auto& object = Runtime->CreateObject("Stepping");
    auto& stepper = object.AddComponent<Stepper>("s", Calls);
    // The component starts and takes its first step in the same frame, because starting comes
    // before the steps.
    Frame(0.02);
    EXPECT_EQ(stepper.Steps, 1);
    stepper.SetEnabled(false);
    Frame(0.02);
    EXPECT_EQ(stepper.Steps, 1);
    stepper.SetEnabled(true);
    // The component is enabled again first, so only the inactive object can hold it back here.
    object.SetActive(false);
    Frame(0.02);
    EXPECT_EQ(stepper.Steps, 1);
    object.SetActive(true);
    Frame(0.02);
    EXPECT_EQ(stepper.Steps, 2);
    Runtime->Destroy(object);
    Frame(0.02);
    // The pass counts its own steps, one in each of the five frames, whether or not the component
    // was called.
    EXPECT_EQ(Pass().Steps(), 5u);
}

TEST_F(FixedStepPhysicsTest, AComponentAddedDuringAStepStepsOnceStarted)
{
    auto& object = Runtime->CreateObject("Adder");
    Stepper* late = nullptr;
    const auto receiver = Pass().Add(
        [&](float)
        {
            if (late == nullptr)
                late = &object.AddComponent<Stepper>("late", Calls);
        });
    // Three steps run in this frame and the component is added in the first, yet the two later
    // steps pass it by because it has not started.
    Frame(0.06);
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(late->Steps, 0) << "a component starts in the frame after it was added";
    Frame(0.04);
    EXPECT_EQ(late->Steps, 2);
}

TEST_F(FixedStepPhysicsTest, StepLengthIsASettingAndFixedTimeCountsSteps)
{
    auto& stepper = Runtime->CreateObject("Stepping").AddComponent<Stepper>("s", Calls);
    Frame(0.02);
    EXPECT_DOUBLE_EQ(stepper.LastFixedTime, 0.02);
    EXPECT_TRUE(Pass().SetStepSeconds(0.01));
    // Three steps of 0.01 s follow the one of 0.02 s, four in all.
    Frame(0.03);
    EXPECT_EQ(stepper.Steps, 4);
    // Fixed time adds up the lengths the steps had when they ran: 0.02 + 3 × 0.01 = 0.05.
    // Multiplying the count by the present length would give 0.04.
    EXPECT_NEAR(Pass().FixedTime(), 0.05, 1e-12);
    EXPECT_NEAR(stepper.LastFixedTime, 0.05, 1e-12);
    // Zero, negative, too long and not a number: each is refused with one logged line, and the
    // length set before stays.
    for (const double refused : {0.0, -0.02, 2.0, std::numeric_limits<double>::quiet_NaN()})
        EXPECT_FALSE(Pass().SetStepSeconds(refused)) << refused;
    EXPECT_DOUBLE_EQ(Pass().StepSeconds(), 0.01);
    EXPECT_EQ(LinesContaining("fixed step: a step of"), 4);
    Calls.clear();
    ASSERT_TRUE(Runtime->SetTimeScale(0.0f));
    Frame(1.0);
    EXPECT_TRUE(Calls.empty()) << "no game time, no steps";
}

TEST_F(FixedStepPhysicsTest, RoutineWaitingForTheFixedStepNeverResumesInTheStepItAskedIn)
{
    auto& host = Runtime->CreateObject("Host").AddComponent<RoutineHost>();
    std::vector<std::uint64_t> seenAt;
    host.StartRoutine(
        [&]()
        {
            // Records the step count at each resume. A routine resumed within the step it asked in
            // would record the same number twice.
            seenAt.push_back(Pass().Steps());
            return seenAt.size() < 4 ? RoutineWait::NextFixedStep() : RoutineWait::Finish();
        });
    Frame(0.01); // no step in this frame
    EXPECT_EQ(seenAt, (std::vector<std::uint64_t>{0}));
    Frame(0.03); // two steps, from the time of both frames
    EXPECT_EQ(seenAt, (std::vector<std::uint64_t>{0, 1, 2}));
    // The fourth call finishes the routine, so the host has none left running.
    Frame(0.02);
    EXPECT_EQ(seenAt, (std::vector<std::uint64_t>{0, 1, 2, 3}));
    EXPECT_EQ(host.RunningCount(), 0u);
}

class RigidbodyTest : public FixedStepPhysicsTest
{
protected:
    // Places the object before the body is added. The name matters too, since a test below looks
    // for it in the log.
    Rigidbody& Body(Vector3 at)
    {
        auto& object = Runtime->CreateObject("Body");
        object.GetTransform().LocalPosition = at;
        return object.AddComponent<Rigidbody>();
    }
    static void ExpectNear(Vector3 actual, Vector3 expected, const char* what)
    {
        EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
        EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
        EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
    }
};

TEST_F(RigidbodyTest, FallsUnderGravityOnFixedStepsOnly)
{
    auto& body = Body({0, 10, 0});
    Frame(0.01);
    ExpectNear(body.Owner().GetTransform().Position(), {0, 10, 0}, "no step yet");
    // The 0.01 s carried from the frame before and these 0.03 s make 0.04 s.
    Frame(0.03); // two steps
    // Semi-implicit: v1 = -0.1962, v2 = -0.3924; y = 10 + 0.02 (v1 + v2).
    ExpectNear(body.Velocity(), {0, -9.81f * 0.04f, 0}, "velocity");
    // The 0.06 is 0.02 + 0.04, the falling time behind each step's velocity, so y ends near
    // 9.98823.
    ExpectNear(body.Owner().GetTransform().Position(), {0, 10.0f - 0.02f * 9.81f * 0.06f, 0}, "position");
    // Gravity has to be off before the stop, or the next step would set the body falling again.
    // The refused infinite value must leave this zero in place for the body to stay still.
    ASSERT_TRUE(Physics::SetGravity(*Runtime, {0, 0, 0}));
    EXPECT_FALSE(Physics::SetGravity(*Runtime, {0, std::numeric_limits<float>::infinity(), 0}));
    body.Stop();
    const Vector3 stoppedAt = body.Owner().GetTransform().Position();
    Frame(0.1);
    ExpectNear(body.Owner().GetTransform().Position(), stoppedAt, "stopped at once");
}

TEST_F(RigidbodyTest, ImpulsesChangeTheVelocitiesAtTheCentreAndAtAPoint)
{
    auto& body = Body({1, 0, 0});
    body.UseGravity = false;
    // Drag would slow the spin within the step, and the turn checked at the end would fall short
    // of 0.2 rad.
    body.AngularDrag = 0.0f;
    ASSERT_TRUE(body.SetMass(2.0f));
    ASSERT_TRUE(body.AddImpulse({0, 0, 4}));
    ExpectNear(body.Velocity(), {0, 0, 2}, "impulse / mass");
    ExpectNear(body.AngularVelocity(), {}, "no turn from the centre");
    // An impulse along z one unit to the side (x) of the centre: the arm (1, 0, 0) × (0, 0, 1) = (0, -1, 0).
    ASSERT_TRUE(body.AddImpulseAtPosition({0, 0, 1}, {2, 0, 0}));
    // The off-centre impulse also pushes the body: 1 / 2 = 0.5 is added to the 2 it had.
    ExpectNear(body.Velocity(), {0, 0, 2.5f}, "velocity");
    // The turning impulse of -1 is divided by an inertia of 0.1, giving -10 rad/s.
    ExpectNear(body.AngularVelocity(), {0, -1.0f / 0.1f, 0}, "angular velocity");
    Frame(0.02);
    ExpectNear(body.Owner().GetTransform().Position(), {1, 0, 0.05f}, "moved one step");
    // -10 rad/s about y for 0.02 s: -0.2 rad, which turns the forward axis toward -x in this left-handed frame.
    const Vector3 forward = body.Owner().GetTransform().Rotation() * Vector3::Forward();
    ExpectNear(forward, {-std::sin(0.2f), 0, std::cos(0.2f)}, "turned");
}

TEST_F(RigidbodyTest, KinematicBodiesAreNeitherPushedNorMovedAndBadInputIsRefused)
{
    auto& body = Body({0, 0, 0});
    body.IsKinematic = true;
    // An impulse on a kinematic body is accepted and has no effect; true here does not mean that
    // the velocity changed.
    ASSERT_TRUE(body.AddImpulse({5, 0, 0}));
    ASSERT_TRUE(body.AddImpulseAtPosition({5, 0, 0}, {0, 1, 0}));
    ExpectNear(body.Velocity(), {}, "no velocity");
    // The velocity is stored even though five steps then leave the body where it is. The refusals
    // below are checked against this value.
    ASSERT_TRUE(body.SetVelocity({1, 0, 0}));
    Frame(0.1);
    ExpectNear(body.Owner().GetTransform().Position(), {}, "not simulated");

    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(body.SetVelocity({nan, 0, 0}));
    EXPECT_FALSE(body.SetAngularVelocity({0, nan, 0}));
    EXPECT_FALSE(body.AddImpulse({nan, 0, 0}));
    EXPECT_FALSE(body.AddImpulseAtPosition({1, 0, 0}, {0, nan, 0}));
    EXPECT_FALSE(body.SetMass(0.0f));
    EXPECT_FALSE(body.SetInertia(-1.0f));
    ExpectNear(body.Velocity(), {1, 0, 0}, "kept");
    EXPECT_FLOAT_EQ(body.Mass(), 1.0f);
    // One line for each of the six refused calls; the impulses that were accepted without effect
    // log nothing.
    EXPECT_EQ(LinesContaining("rigid body on 'Body'"), 6);
}

TEST(AxisRotation, TurnsLikeTheEulerAnglesOfOneAxis)
{
    for (const float degrees : {-30.0f, 10.0f, 90.0f})
    {
        // The axis has length 3 on purpose: only its direction may count, so the result must match
        // a plain turn about z.
        const Quaternion a = AngleAxis(degrees, {0, 0, 3});
        const Quaternion e = Quaternion::Euler({0, 0, degrees});
        const Vector3 va = a * Vector3{1, 2, 0};
        const Vector3 ve = e * Vector3{1, 2, 0};
        EXPECT_NEAR(va.x, ve.x, 1e-5f) << degrees;
        EXPECT_NEAR(va.y, ve.y, 1e-5f) << degrees;
    }
    // A zero axis has no direction to turn about and gives the identity.
    EXPECT_EQ(AngleAxis(45.0f, {}), Quaternion::Identity());
}

} // namespace
} // namespace Ruvadi::Engine
