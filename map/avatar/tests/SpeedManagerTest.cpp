// The speed check: the classifier over ten samples as a table, and the manager's road from the map screen's opening
// through the sampling, the warning prompt, its closing and the seven quiet minutes.

#include "map/avatar/SpeedManager.h"

#include "core/IUpdateManager.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "platform/MapMath.h"
#include "platform/mirrin/ViewPoint.h"
#include "ui/framework/api/EvtPlayerExperienceQueueFinished.h"
#include "ui/framework/api/EvtPlayerExperienceQueueStarted.h"
#include "ui/framework/api/EvtPopupsComplete.h"
#include "ui/framework/api/EvtScreenOpened.h"
#include "ui/screens/api/PromptEvents.h"
#include "ui/screens/api/SpeedWarningPrompt.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Map::Avatar
{
namespace
{

using Corvane::Platform::LatLng;
using Corvane::Platform::MapMath;
using Sample = SpeedManager::Sample;

const LatLng kStart{51.5074, -0.1278};

// Ten samples a second apart (or `gap` seconds), each `step` metres east of the one before.
std::deque<Sample> Steady(double step, double gap = 1.0, LatLng start = kStart)
{
    std::deque<Sample> samples;
    for (int i = 0; i < SpeedManager::DEFAULT_SAMPLE_COUNT; ++i)
        samples.push_back({MapMath::OffsetLocationByMeters(start, 0.0, step * i), gap * i});
    return samples;
}

// Standing still with samples 500 m off: one off and back in the middle is two jumps, one more at the end a third.
std::deque<Sample> Jumping(int jumps)
{
    std::deque<Sample> samples = Steady(0.0);
    if (jumps >= 2)
        samples[5].Position = MapMath::OffsetLocationByMeters(kStart, 500.0, 0.0);
    if (jumps >= 3)
        samples[9].Position = MapMath::OffsetLocationByMeters(kStart, -500.0, 0.0);
    return samples;
}

struct ClassifyCase
{
    const char* Name;
    std::deque<Sample> Samples;
    float Low;
    float High;
};

class SpeedClassify : public testing::TestWithParam<ClassifyCase>
{
};

TEST_P(SpeedClassify, RatesTheMeanSpeedAgainstTheLimit)
{
    const float c = SpeedManager::Classify(GetParam().Samples, SpeedManager::DEFAULT_SPEED_LIMIT);
    EXPECT_GE(c, GetParam().Low);
    EXPECT_LE(c, GetParam().High);
}

std::deque<Sample> FirstFixAfterZeros(int furtherJumps)
{
    // Before the first fix the samples read 0, 0: the first real one is a jump of thousands of kilometres.
    std::deque<Sample> samples = Steady(0.0);
    samples[0].Position = LatLng{0.0, 0.0};
    for (int i = 0; i < furtherJumps; ++i)
        samples[static_cast<std::size_t>(3 + i)].Position = MapMath::OffsetLocationByMeters(kStart, 900.0, 0.0);
    return samples;
}

std::deque<Sample> LongPause()
{
    // Driving speed, but every step spans 20 s: no step counts toward the average.
    return Steady(20.0 * 9.0, 20.0);
}

std::deque<Sample> ClockBack()
{
    // The sample clock runs backwards half way: those steps tell nothing; the rest is walking.
    std::deque<Sample> samples = Steady(1.5);
    for (std::size_t i = 5; i < samples.size(); ++i)
        samples[i].Seconds = 4.0 - static_cast<double>(i - 5);
    return samples;
}

INSTANTIATE_TEST_SUITE_P(Samples, SpeedClassify,
                         testing::Values(ClassifyCase{"StandingStill", Steady(0.0), 0.0f, 0.0f},
                                         ClassifyCase{"Walking", Steady(1.5), 0.16f, 0.18f},
                                         ClassifyCase{"Driving", Steady(9.0), 1.0f, 1.0f},
                                         ClassifyCase{"TwoJumpsTolerated", Jumping(2), 0.0f, 0.0f},
                                         ClassifyCase{"ThreeJumps", Jumping(3), 1.0f, 1.0f},
                                         ClassifyCase{"FirstFixIsOneJump", FirstFixAfterZeros(0), 0.0f, 0.0f},
                                         ClassifyCase{"FirstFixAndTwoMoreJumps", FirstFixAfterZeros(2), 1.0f, 1.0f},
                                         ClassifyCase{"LongPausesNotAveraged", LongPause(), 0.0f, 0.0f},
                                         ClassifyCase{"SampleClockMovedBack", ClockBack(), 0.16f, 0.18f}),
                         [](const auto& info) { return std::string(info.param.Name); });

// The frame loop's stand-in: only its host object matters to the speed check.
class HostLoop final : public Core::IUpdateManager
{
public:
    explicit HostLoop(Engine::Runtime& runtime) : m_host(runtime.CreateObject("[UpdateManager]").AddComponent<Host>())
    {
    }
    void Add(Core::UpdateFunc /*f*/) override {}
    void Remove(Core::UpdateFunc /*f*/) override {}
    Engine::Component& GetMonoBehavior() override { return m_host; }

private:
    class Host final : public Engine::Component
    {
    };
    Engine::Component& m_host;
};

class SpeedManagerTest : public testing::Test
{
protected:
    static Engine::AppInfo NoFirstScene()
    {
        Engine::AppInfo app;
        app.FirstScene.clear();
        return app;
    }

    void SetUp() override
    {
        Core::StaticCh<Corvane::Platform::Mirrin::Location>::Clear();
        m_speed = std::make_unique<SpeedManager>();
    }
    void TearDown() override
    {
        m_speed.reset();
        Core::StaticCh<Corvane::Platform::Mirrin::Location>::Clear();
    }

    void Fix(LatLng position)
    {
        Corvane::Platform::Mirrin::Location fix;
        fix.LatitudeDeg = position.Latitude;
        fix.LongitudeDeg = position.Longitude;
        Core::StaticCh<Corvane::Platform::Mirrin::Location>::Set(fix);
    }
    // Frames of a player moving east at metresPerSecond, 10 frames a second.
    void Travel(double seconds, double metresPerSecond)
    {
        const int frames = static_cast<int>(seconds * 10.0);
        for (int i = 0; i < frames; ++i)
        {
            m_position = MapMath::OffsetLocationByMeters(m_position, 0.0, metresPerSecond * 0.1);
            Fix(m_position);
            m_clock->Advance(0.1);
            m_runtime.Tick();
        }
    }
    void OpenMap() { Core::StaticCh<UI::Framework::EvtScreenOpened>::Send({SpeedManager::kMapScreenId}); }

    std::shared_ptr<Engine::ManualClock> m_clock = std::make_shared<Engine::ManualClock>();
    Engine::Runtime m_runtime{m_clock, NoFirstScene(), Engine::DeviceInfo{}};
    HostLoop m_loop{m_runtime};
    Core::Singleton<Core::IUpdateManager>::Restore m_loopSlot = Core::Singleton<Core::IUpdateManager>::Temp(m_loop);
    std::vector<std::shared_ptr<const UI::Screens::GenericPromptData>> m_prompts;
    Core::ChList m_promptWatch = Core::StaticCh<UI::Screens::EvtOpenPrompt>::Subscribe(
        [this](const UI::Screens::EvtOpenPrompt& open) { m_prompts.push_back(open.Data); });
    std::unique_ptr<SpeedManager> m_speed;
    LatLng m_position = kStart;
};

TEST_F(SpeedManagerTest, SamplesOnlyOnceTheMapScreenHasOpened)
{
    Core::StaticCh<UI::Framework::EvtScreenOpened>::Send({"store"});
    Travel(1.0, 0.0);
    EXPECT_TRUE(m_speed->Samples().empty());
    OpenMap();
    Travel(0.5, 0.0);
    EXPECT_EQ(m_speed->Samples().size(), 6u); // one at the opening, then one a frame
    Travel(2.0, 0.0);
    EXPECT_EQ(m_speed->Samples().size(), 10u); // full: the window moves on every 10 s now
}

TEST_F(SpeedManagerTest, WarnsADriverOnceUntilThePromptClosesThenStaysQuietSevenMinutes)
{
    OpenMap();
    Travel(25.0, 12.0);
    ASSERT_EQ(m_prompts.size(), 1u);
    EXPECT_NE(dynamic_cast<const UI::Screens::SpeedWarningPrompt*>(m_prompts[0].get()), nullptr);
    EXPECT_TRUE(m_speed->SpeedWarningShowing());
    Travel(30.0, 12.0);
    EXPECT_EQ(m_prompts.size(), 1u) << "no second warning while one is open";

    // The prompt screen reports the close on its channel; that alone ends the warning.
    Core::StaticCh<UI::Screens::EvtClosePrompt>::Send({m_prompts[0]});
    EXPECT_FALSE(m_speed->SpeedWarningShowing());
    EXPECT_EQ(m_speed->ShownDrivingWarningTimestamp(), m_clock->UnixMillis());
    Travel(6.0 * 60.0, 12.0);
    EXPECT_EQ(m_prompts.size(), 1u) << "quiet for seven minutes after the close";
    Travel(70.0, 12.0);
    EXPECT_EQ(m_prompts.size(), 2u);
}

TEST_F(SpeedManagerTest, PopupsCompleteAlsoClosesTheWarningButAnotherPromptsCloseDoesNot)
{
    OpenMap();
    Travel(25.0, 12.0);
    ASSERT_TRUE(m_speed->SpeedWarningShowing());
    Core::StaticCh<UI::Screens::EvtClosePrompt>::Send({std::make_shared<UI::Screens::GenericPromptData>()});
    EXPECT_TRUE(m_speed->SpeedWarningShowing());
    Core::StaticCh<UI::Framework::EvtPopupsComplete>::Send({});
    EXPECT_FALSE(m_speed->SpeedWarningShowing());
    EXPECT_GT(m_speed->ShownDrivingWarningTimestamp(), 0);
}

TEST_F(SpeedManagerTest, WalkingAndStandingNeverWarn)
{
    OpenMap();
    Travel(60.0, 1.5);
    Travel(60.0, 0.0);
    EXPECT_TRUE(m_prompts.empty());
}

TEST_F(SpeedManagerTest, StaysQuietWhileThePlayerExperienceQueueRunsButKeepsSampling)
{
    OpenMap();
    Core::StaticCh<UI::Framework::EvtPlayerExperienceQueueStarted>::Send({});
    Travel(40.0, 12.0);
    EXPECT_TRUE(m_prompts.empty());
    EXPECT_EQ(m_speed->Samples().size(), 10u);
    Core::StaticCh<UI::Framework::EvtPlayerExperienceQueueFinished>::Send({});
    Travel(11.0, 12.0);
    EXPECT_EQ(m_prompts.size(), 1u);
}

// A wall clock set back before the last close does not keep the warning quiet for the time it moved: the seven
// minutes count from the moved clock.
TEST_F(SpeedManagerTest, AClockMovedBackRestartsTheCooldownFromTheMovedTime)
{
    OpenMap();
    Travel(25.0, 12.0);
    Core::StaticCh<UI::Screens::EvtClosePrompt>::Send({});
    m_clock->SetUnixMillis(m_clock->UnixMillis() - 24LL * 3600 * 1000);
    Travel(6.0 * 60.0, 12.0);
    EXPECT_EQ(m_prompts.size(), 1u);
    Travel(70.0, 12.0);
    EXPECT_EQ(m_prompts.size(), 2u);
}

TEST_F(SpeedManagerTest, ReopeningTheMapRestartsSamplingWithoutLosingSamples)
{
    OpenMap();
    Travel(2.0, 0.0);
    ASSERT_EQ(m_speed->Samples().size(), 10u);
    const double newest = m_speed->Samples().back().Seconds;
    OpenMap();
    EXPECT_EQ(m_speed->Samples().size(), 10u);
    EXPECT_GT(m_speed->Samples().back().Seconds, m_speed->Samples().front().Seconds);
    EXPECT_GE(m_speed->Samples().back().Seconds, newest);
    m_speed->StopSpeedCheck();
    EXPECT_TRUE(m_speed->SpeedCheckPaused());
    const auto count = m_speed->Samples().back().Seconds;
    Travel(20.0, 0.0);
    EXPECT_EQ(m_speed->Samples().back().Seconds, count) << "a stopped check samples nothing";
}

TEST_F(SpeedManagerTest, ShutdownForgetsEverything)
{
    OpenMap();
    Travel(25.0, 12.0);
    ASSERT_TRUE(m_speed->SpeedWarningShowing());
    EXPECT_EQ(m_speed->Shutdown(0.0f), Core::RepeatCall::Done);
    EXPECT_FALSE(m_speed->SpeedWarningShowing());
    EXPECT_TRUE(m_speed->Samples().empty());
    OpenMap(); // no longer listening
    Travel(1.0, 12.0);
    EXPECT_TRUE(m_speed->Samples().empty());
}

} // namespace
} // namespace Ruvadi::Map::Avatar
