/*
 * Checks when the Scheduler runs what it is given, by stepping the scene's manual clock in frames
 * of 0.1 s. Work is handed over through calls that return a future; handlers are attached to it,
 * Dispose ends the chain, and Step then lets frames pass. Some work is due inside the call itself,
 * the rest at frame ends, and a scheduler that can no longer run it must fail the future.
 */
#include "login/gui/Scheduler.h"

#include "login/gui/tests/ScreenTestScene.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Corvane::Platform::GuiFrameworkCommon
{
namespace
{

class SchedulerRoutines : public Testing::ScreenTestScene
{
protected:
    void SetUp() override
    {
        ScreenTestScene::SetUp();
        Host = &Runtime->CreateObject("Scheduler").AddComponent<Scheduler>();
    }
    Scheduler* Host = nullptr;
};

struct FramesCase
{
    const char* Name;
    int Frames;
    int RanAfter; // frame ends before the action runs; 0: inside the call
};

class RunInFrames : public SchedulerRoutines, public testing::WithParamInterface<FramesCase>
{
};

TEST_P(RunInFrames, RunsTheActionAfterThatManyFrameEnds)
{
    int ran = -1;
    // Raised before the frame runs, so an action run in the first Step records 1. An action run
    // inside the call records 0, and the loop is then skipped.
    int ends = 0;
    bool completed = false;
    Host->RunInFrames(GetParam().Frames, [&] { ran = ends; }).OnSucceeded([&] { completed = true; }).Dispose();
    // The limit of 5 keeps an action that does not run from looping forever; ran then stays -1 and
    // the check fails.
    while (ends < 5 && ran < 0)
    {
        ++ends;
        Step();
    }
    EXPECT_EQ(ran, GetParam().RanAfter);
    EXPECT_TRUE(completed);
}

INSTANTIATE_TEST_SUITE_P(Counts, RunInFrames,
                         testing::Values(FramesCase{"ZeroInsideTheCall", 0, 0},
                                         FramesCase{"NegativeInsideTheCall", -3, 0},
                                         FramesCase{"OneAfterThisFrameEnds", 1, 1}, FramesCase{"Three", 3, 3}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(SchedulerRoutines, RunNextFrameInsideAFrameRunsAtThatFramesEnd)
{
    std::vector<std::string> order;
    auto& probe = Runtime->CreateObject("Probe");
    struct Starter final : Ruvadi::Engine::Component
    {
        std::function<void()> OnUpdate;
        void Update() override
        {
            if (OnUpdate)
                std::exchange(OnUpdate, {})();
        }
    };
    auto& starter = probe.AddComponent<Starter>();
    std::int64_t ranIn = 0;
    starter.OnUpdate = [&]
    {
        Host->RunNextFrame([&] { ranIn = Runtime->FrameCount(); }).Dispose();
    };
    // The number of the frame about to run. The action must run in the frame that asked for it,
    // not in the one after.
    const std::int64_t frame = Runtime->FrameCount() + 1;
    Step();
    EXPECT_EQ(ranIn, frame);
}

TEST_F(SchedulerRoutines, AnimateCallsZeroAtOnceThenGrowsByGameTimeAndEndsOnExactlyOne)
{
    std::vector<float> values;
    bool completed = false;
    Host->Animate(0.25f, [&](float t) { values.push_back(t); }).OnSucceeded([&] { completed = true; }).Dispose();
    EXPECT_EQ(values, std::vector<float>{0.0f});
    // Frames of 0.1 s over 0.25 s give 0.1 / 0.25 = 0.4, then 0.8; the third would give 1.2 and is
    // held to exactly 1.
    Step(3);
    ASSERT_EQ(values.size(), 4u);
    EXPECT_NEAR(values[1], 0.4f, 1e-5f);
    EXPECT_NEAR(values[2], 0.8f, 1e-5f);
    EXPECT_EQ(values[3], 1.0f);
    EXPECT_TRUE(completed);
}

TEST_F(SchedulerRoutines, AnimateOverZeroTimeEndsAtTheFirstFrameEnd)
{
    std::vector<float> values;
    Host->Animate(0.0f, [&](float t) { values.push_back(t); }).Dispose();
    EXPECT_EQ(values, std::vector<float>{0.0f});
    Step();
    EXPECT_EQ(values, (std::vector<float>{0.0f, 1.0f}));
}

TEST_F(SchedulerRoutines, SecondsAreGameSecondsAndFuncsGiveTheirResult)
{
    // At half speed a 0.1 s frame adds 0.05 s of game time. The 0.12 s wait is still open at 0.10
    // s and is over at 0.15 s, in the third frame.
    ASSERT_TRUE(Runtime->SetTimeScale(0.5f));
    Step();
    bool ran = false;
    Host->RunActionInSeconds(0.12f, [&] { ran = true; }).Dispose();
    int result = 0;
    Host->RunFuncInSeconds<int>(0.12f, [] { return 42; }).OnSucceeded([&](int v) { result = v; }).Dispose();
    Step(2);
    EXPECT_FALSE(ran) << "0.1 s of game time after two frames at half speed";
    Step();
    EXPECT_TRUE(ran);
    EXPECT_EQ(result, 42);
}

TEST_F(SchedulerRoutines, AGoneSchedulerFailsWhatItStillOwedInsteadOfNeverAnswering)
{
    bool failed = false;
    Host->RunInFrames(3, [] {}).OnFailed([&](const auto&) { failed = true; }).Dispose();
    Runtime->Destroy(Host->Owner());
    // One frame is enough to see the failure, although the action was due after three.
    Step();
    EXPECT_TRUE(failed);
    auto& inactive = Runtime->CreateObject("Inactive");
    inactive.SetActive(false);
    auto& refused = inactive.AddComponent<Scheduler>();
    bool refusedFailed = false;
    refused.RunInFrames(1, [] {}).OnFailed([&](const auto&) { refusedFailed = true; }).Dispose();
    // Checked without a Step: a scheduler on an inactive object refuses at once, and a handler
    // attached after the refusal is still called.
    EXPECT_TRUE(refusedFailed);
}

} // namespace
} // namespace Corvane::Platform::GuiFrameworkCommon
