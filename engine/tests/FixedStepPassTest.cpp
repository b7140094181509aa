/*
 * Checks how many fixed steps a pass runs in a frame, which receivers each step calls and where
 * the steps fall among a component's calls. A test adds receivers to the pass, spends one
 * zero-length frame, then moves a hand-driven clock and ticks the runtime. Nothing here sleeps, so
 * the step counts follow from the frame lengths alone. Unless a test changes it, a step is 0.02 s.
 */
#include "engine/FixedStepPass.h"

#include "engine/Component.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace Ruvadi::Engine
{
namespace
{

class FixedStepPassTest : public testing::Test
{
protected:
    void Frame(double seconds)
    {
        // The clock moves before the tick, so the tick already sees the new time as this frame's
        // length.
        m_clock->Advance(seconds);
        m_runtime.Tick();
    }

    std::shared_ptr<ManualClock> m_clock = std::make_shared<ManualClock>();
    Runtime m_runtime{m_clock, AppInfo{}, DeviceInfo{}};
    // Members are built in declaration order: the runtime takes the clock and the pass is looked
    // up in the runtime, so these three must stay in this order.
    FixedStepPass& m_pass = FixedStepPass::Of(m_runtime);
};

struct StepCase
{
    const char* Name;
    std::vector<double> Frames; // real seconds of each frame after the first
    float TimeScale;
    // Running totals, not steps per frame: {2, 5} means two steps, then three more.
    std::vector<int> StepsAfterEachFrame;
};

class FixedStepPassSteps : public FixedStepPassTest, public testing::WithParamInterface<StepCase>
{
};

TEST_P(FixedStepPassSteps, RunAsManyStepsAsGameTimeAllows)
{
    int steps = 0;
    float stepped = 0;
    // The registration has to stay in a named local, since a receiver is called only while its
    // registration lives.
    const auto registration = m_pass.Add(
        [&](float step)
        {
            ++steps;
            stepped += step;
        });
    ASSERT_TRUE(m_runtime.SetTimeScale(GetParam().TimeScale));
    Frame(0.0); // the first frame has no length
    std::vector<int> seen;
    for (const double seconds : GetParam().Frames)
    {
        Frame(seconds);
        seen.push_back(steps);
    }
    EXPECT_EQ(seen, GetParam().StepsAfterEachFrame);
    EXPECT_FLOAT_EQ(stepped, 0.02f * static_cast<float>(steps));
}

// Time short of a whole step is carried over. At half speed, 0.1 s gives 0.05 s of game time: two
// steps with 0.01 s left, then 0.06 s gives three more. For 0.25 s it is 12 steps with 0.01 s
// left, then 13 from 0.26 s.
INSTANTIATE_TEST_SUITE_P(
    Cases, FixedStepPassSteps,
    testing::Values(StepCase{"OnePerFrameOfOneStep", {0.02, 0.02, 0.02}, 1.0f, {1, 2, 3}},
                    StepCase{"NoneInAShortFrameAndTheRestCarried", {0.01, 0.01, 0.015}, 1.0f, {0, 1, 1}},
                    StepCase{"SeveralAfterALongFrame", {0.1}, 1.0f, {5}},
                    StepCase{"GameTimeNotRealTime", {0.1, 0.1}, 0.5f, {2, 5}},
                    StepCase{"NoneWhileTimeStands", {0.5, 0.5}, 0.0f, {0, 0}},
                    // A third of a second at most: 16 steps, the rest of the pause dropped, 0.013 s carried.
                    StepCase{"ALongPauseCatchesUpAThirdOfASecondAtMost", {10.0, 0.02}, 1.0f, {16, 17}},
                    StepCase{"AQuarterSecondFrameStepsAllOfIt", {0.25, 0.25}, 1.0f, {12, 25}}),
    [](const auto& info) { return std::string(info.param.Name); });

// Records the order of the frame's calls.
class OrderProbe final : public Component
{
public:
    explicit OrderProbe(std::vector<std::string>& order) : m_order(order) {}

protected:
    void Start() override { m_order.push_back("start"); }
    void Update() override { m_order.push_back("update"); }

private:
    std::vector<std::string>& m_order;
};

TEST_F(FixedStepPassTest, RunsAfterStartAndBeforeUpdate)
{
    std::vector<std::string> order;
    const auto registration = m_pass.Add([&](float) { order.push_back("step"); });
    m_runtime.CreateObject("probe").AddComponent<OrderProbe>(order);
    // A zero-length frame still starts and updates the probe but runs no step, so the two steps of
    // the next frame land between the two updates.
    Frame(0.0);
    Frame(0.04);
    EXPECT_EQ(order, (std::vector<std::string>{"start", "update", "step", "step", "update"}));
}

TEST_F(FixedStepPassTest, StopsCallingAReceiverWhoseRegistrationWent)
{
    int kept = 0;
    int dropped = 0;
    const auto keep = m_pass.Add([&](float) { ++kept; });
    {
        // Goes out of scope after one step, which removes its receiver, while the other one counts
        // both steps.
        const auto gone = m_pass.Add([&](float) { ++dropped; });
        Frame(0.0);
        Frame(0.02);
    }
    Frame(0.02);
    EXPECT_EQ(kept, 2);
    EXPECT_EQ(dropped, 1);
}

TEST_F(FixedStepPassTest, StartsAReceiverAddedDuringAStepInTheNextFrame)
{
    int late = 0;
    FixedStepPass::Registration lateRegistration;
    const auto first = m_pass.Add(
        [&](float)
        {
            // Adds the second receiver once only. Without the check the next step would replace
            // the registration with a fresh one.
            if (!lateRegistration.IsActive())
                lateRegistration = m_pass.Add([&](float) { ++late; });
        });
    Frame(0.0);
    Frame(0.04);
    EXPECT_EQ(late, 1) << "added during the first step, called in the second";
}

TEST_F(FixedStepPassTest, ALongPauseDropsTheTimeBeyondTheBoundAndAStepLongerThanItStillRuns)
{
    int steps = 0;
    const auto registration = m_pass.Add([&](float) { ++steps; });
    Frame(0.0);
    Frame(100.0);
    EXPECT_EQ(steps, 16);
    // Only time beyond the bound counts as dropped. The part of a step left after the 16 steps is
    // carried, not dropped.
    EXPECT_NEAR(m_pass.DroppedSeconds(), 100.0 - FixedStepPass::kMaxCatchUpSeconds, 1e-6);
    ASSERT_TRUE(m_pass.SetStepSeconds(0.5));
    Frame(100.0);
    EXPECT_EQ(steps, 17) << "one step of half a second, longer than the bound";
}

TEST_F(FixedStepPassTest, AReceiverThatUndoesItsOwnRegistrationFinishesItsCallAndRunsNoMore)
{
    FixedStepPass::Registration registration;
    std::vector<std::string> seen;
    // The closure holds a copy of this pointer, and the test gives up its own below, which leaves
    // the closure as sole owner. Reading the string after the reset therefore works only if the
    // pass keeps the closure alive until the call returns.
    auto held = std::make_shared<std::string>("held by the receiver");
    registration = m_pass.Add(
        [&registration, &seen, held](float)
        {
            registration.Reset(); // its owner going from inside the call, as a destroyed component's would
            seen.push_back(*held);
        });
    held.reset();
    Frame(0.0);
    Frame(0.04);
    EXPECT_EQ(seen, std::vector<std::string>{"held by the receiver"}) << "called in the first step only";
    EXPECT_FALSE(registration.IsActive());
}

TEST_F(FixedStepPassTest, GoesOnPastAReceiverThatThrows)
{
    int after = 0;
    // Added ahead of the counting receiver, so a count of two shows that the exception ends
    // neither the rest of its step nor the next step.
    const auto throwing = m_pass.Add([](float) { throw std::runtime_error("broken receiver"); });
    const auto counting = m_pass.Add([&](float) { ++after; });
    Frame(0.0);
    Frame(0.04);
    EXPECT_EQ(after, 2);
}

} // namespace
} // namespace Ruvadi::Engine
