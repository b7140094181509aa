#include "engine/RoutineHost.h"

#include "engine/ManualClock.h"
#include "engine/Runtime.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Engine
{
namespace
{

class RoutineHostTest : public testing::Test
{
protected:
    void Frame(double seconds = 0.1)
    {
        m_clock->Advance(seconds);
        m_runtime.Tick();
    }

    std::shared_ptr<ManualClock> m_clock = std::make_shared<ManualClock>();
    Runtime m_runtime{m_clock, AppInfo{}, DeviceInfo{}};
    GameObject& m_object = m_runtime.CreateObject("host");
    RoutineHost& m_host = m_object.AddComponent<RoutineHost>();
};

TEST_F(RoutineHostTest, RunsTheFirstStepAtOnceAndEachLaterStepOneFrameOn)
{
    std::vector<std::int64_t> frames;
    m_host.StartRoutine(
        [&]
        {
            frames.push_back(m_runtime.FrameCount());
            return frames.size() < 3 ? RoutineWait::NextFrame() : RoutineWait::Finish();
        });
    EXPECT_EQ(frames, (std::vector<std::int64_t>{0}));
    Frame();
    Frame();
    Frame();
    EXPECT_EQ(frames, (std::vector<std::int64_t>{0, 1, 2}));
    EXPECT_EQ(m_host.RunningCount(), 0U);
}

// A component updated before the host starts a routine in the same frame: the routine still waits a whole frame.
class StartsARoutine final : public Component
{
public:
    explicit StartsARoutine(RoutineHost& host, std::vector<std::int64_t>& frames) : m_host(host), m_frames(frames) {}
    void Update() override
    {
        if (m_started)
        {
            return;
        }
        m_started = true;
        m_host.StartRoutine(
            [this, first = true]() mutable
            {
                if (first)
                {
                    first = false;
                    return RoutineWait::NextFrame();
                }
                m_frames.push_back(GetRuntime().FrameCount());
                return RoutineWait::Finish();
            });
    }

private:
    RoutineHost& m_host;
    std::vector<std::int64_t>& m_frames;
    bool m_started = false;
};

TEST_F(RoutineHostTest, ANextFrameWaitIsNeverOverInTheFrameItBegan)
{
    std::vector<std::int64_t> frames;
    m_runtime.CreateObject("starter").AddComponent<StartsARoutine>(m_host, frames);
    Frame();
    EXPECT_TRUE(frames.empty());
    Frame();
    EXPECT_EQ(frames, (std::vector<std::int64_t>{2}));
}

TEST_F(RoutineHostTest, WaitsForSecondsOnTheRuntimeClockAndForTheEndOfTheFrame)
{
    std::vector<std::string> steps;
    m_host.StartRoutine(
        [&, n = 0]() mutable
        {
            steps.push_back("step" + std::to_string(n) + "@" + std::to_string(m_runtime.FrameCount()));
            switch (n++)
            {
            case 0:
                return RoutineWait::ForSeconds(1.0);
            case 1:
                return RoutineWait::EndOfFrame();
            default:
                return RoutineWait::Finish();
            }
        });
    Frame(0.5);
    EXPECT_EQ(steps.size(), 1U);
    Frame(0.6); // 1.1 s on
    EXPECT_EQ(steps, (std::vector<std::string>{"step0@0", "step1@2", "step2@2"}));
}

TEST_F(RoutineHostTest, StoppingByIdOrDestroyingTheHostEndsRoutinesAndOnlyDestructionAbandons)
{
    int steps = 0;
    int abandoned = 0;
    const auto forever = [&]
    {
        ++steps;
        return RoutineWait::NextFrame();
    };
    const RoutineId stopped = m_host.StartRoutine(forever, [&] { ++abandoned; });
    m_host.StartRoutine(forever, [&] { ++abandoned; });
    m_host.StopRoutine(stopped);
    m_host.StopRoutine(stopped);
    m_host.StopRoutine(12345);
    EXPECT_FALSE(m_host.IsRunning(stopped));
    Frame();
    EXPECT_EQ(steps, 3);

    m_runtime.Destroy(m_object);
    EXPECT_EQ(abandoned, 1);
    Frame();
    EXPECT_EQ(steps, 3);
}

TEST_F(RoutineHostTest, ARoutineMayStopItselfOrStartAnother)
{
    RoutineId self = 0;
    int inner = 0;
    int outer = 0;
    self = m_host.StartRoutine(
        [&]
        {
            if (++outer == 1)
            {
                return RoutineWait::NextFrame();
            }
            m_host.StopRoutine(self);
            m_host.StartRoutine(
                [&]
                {
                    ++inner;
                    return RoutineWait::Finish();
                });
            return RoutineWait::NextFrame();
        });
    Frame();
    EXPECT_EQ(inner, 1);
    Frame();
    EXPECT_EQ(outer, 2);
    EXPECT_EQ(inner, 1);
    EXPECT_EQ(m_host.RunningCount(), 0U);
}

} // namespace
} // namespace Ruvadi::Engine
