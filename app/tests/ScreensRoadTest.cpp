// The screens road: the steps of --screens played through the UI manager once landed, one at a time as the scene
// manager goes idle, and the lines it prints while the script runs.

#include "roads/dev/ScreensRoad.h"

#include "app/CommandLine.h"
#include "app/common/AppOptions.h"
#include "app/tests/FakeUIManager.h"
#include "boot/ISceneManager.h"
#include "boot/tests/FlagSceneManager.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/tests/LogCapture.h"
#include "core/tests/RecordingSystems.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "map/entities/MapInputState.h"
#include "progression/experiencequeue/PlayerExperienceQueueManager.h"
#include "roads/base/RoadSteps.h"
#include "roads/progression/ProgressionRoadLines.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::App
{
namespace
{

class ScreensRoadTest : public testing::Test
{
protected:
    // The landing switches the map's taps on; a later test starts without it.
    ~ScreensRoadTest() override { Core::StaticCh<Map::Entities::MapInputState>::Clear(); }

    // The road with the steps of the list, as the command line gives them.
    void Attach(std::string_view list)
    {
        const std::vector<std::string_view> args = {"--screens", list};
        const auto options = CommandLine::Parse(args, AppOptions::BuildKind::Development);
        ASSERT_TRUE(options) << options.Error().Message;
        ScreensRoad::Attach(m_runtime, *options, [this] { return m_ui.ScreenIds(); });
    }
    // The landing as the run makes it: the first experience opens the map (no queue was set up) and the road's
    // lines mark it.
    void Land()
    {
        if (m_runtime.Find(ProgressionRoadLines::kObjectName) == nullptr)
            ProgressionRoadLines::Attach(m_runtime);
        m_queues.FindAndRunFirstExperience();
    }
    void Frame()
    {
        m_clock->Advance(1.0 / 30);
        m_runtime.Tick();
    }
    void FramesUntilDone(int most)
    {
        for (int i = 0; i < most && Steps().AnyPending(); ++i)
            Frame();
    }
    [[nodiscard]] RoadSteps& Steps() { return m_runtime.Extension<RoadSteps>(); }
    // The road's lines, without their level and group.
    [[nodiscard]] std::vector<std::string> Lines() const
    {
        std::vector<std::string> lines;
        for (const auto& line : m_capture.Texts())
            for (const std::string_view prefix : {"I [app] screen", "E [app] screens"})
                if (line.starts_with(prefix))
                    lines.push_back(line.substr(std::string_view("I [app] ").size()));
        return lines;
    }
    [[nodiscard]] std::size_t Pushes() const { return m_ui.Calls.size(); }

    Core::Testing::LogCapture m_capture;
    std::shared_ptr<Engine::ManualClock> m_clock = std::make_shared<Engine::ManualClock>();
    Engine::Runtime m_runtime{m_clock, Engine::AppInfo{}, Engine::DeviceInfo{}};
    Testing::FakeUIManager m_ui;
    Boot::Testing::FlagSceneManager m_scenes;
    Core::Singleton<Engine::Runtime>::Restore m_runtimeSwap = Core::Singleton<Engine::Runtime>::Temp(m_runtime);
    Core::Singleton<UI::Framework::IUIManager>::Restore m_uiSwap =
        Core::Singleton<UI::Framework::IUIManager>::Temp(m_ui);
    Core::Singleton<Boot::ISceneManager>::Restore m_scenesSwap = Core::Singleton<Boot::ISceneManager>::Temp(m_scenes);
    Core::Testing::RecordingSystems m_systems;
    Core::Singleton<Core::ISystemManager>::Restore m_systemsSwap =
        Core::Singleton<Core::ISystemManager>::Temp(m_systems);
    Progression::ExperienceQueue::PlayerExperienceQueueManager m_queues;
};

using Call = Testing::FakeUIManager::Call;

TEST_F(ScreensRoadTest, PlaysTheStepsInOrderAfterTheLandingAndPrintsEveryOpenAndCloseWithTheStack)
{
    Attach("store,vault!,pop,map");
    Frame();
    Land();
    FramesUntilDone(30);
    EXPECT_FALSE(Steps().AnyPending());
    EXPECT_TRUE(Steps().Failures().empty());
    // The map of the landing was open before the script: its open is not the road's.
    EXPECT_EQ(Lines(), (std::vector<std::string>{
                           "screens: script starts, stack [map]",
                           "screen closed map",
                           "screen opened store [map > store]",
                           "screen closed store",
                           "screen opened vault [map > store > vault]",
                           "screen closed vault",
                           "screen closed store",
                           "screen opened map [map]",
                           "screen closed map",
                           "screen opened map [map > map]",
                           "screens: script done, stack [map > map]",
                       }));
    EXPECT_EQ(m_ui.Calls, (std::vector<Call>{{"push", "map", true},
                                             {"push", "store", true},
                                             {"push", "vault", false},
                                             {"pop", "", false},
                                             {"push", "map", true}}));
}

TEST_F(ScreensRoadTest, PlaysAtMostOneStepAFrameAndNoneWhileTheSceneManagerIsBusy)
{
    Attach("store,roster,pop");
    Frame();
    m_scenes.Busy = true; // the landing's map still loading
    Land();
    for (int i = 0; i < 5; ++i)
        Frame();
    EXPECT_EQ(Pushes(), 1u); // the landing's own
    EXPECT_TRUE(Lines().empty());

    m_scenes.Busy = false;
    Frame();
    EXPECT_EQ(Pushes(), 2u);
    ASSERT_FALSE(Lines().empty());
    EXPECT_EQ(Lines().front(), "screens: script starts, stack [map]");

    m_scenes.Busy = true; // the store's scenes loading
    for (int i = 0; i < 5; ++i)
        Frame();
    EXPECT_EQ(Pushes(), 2u);

    m_scenes.Busy = false;
    Frame();
    EXPECT_EQ(Pushes(), 3u);
    Frame();
    EXPECT_EQ(Pushes(), 4u); // never busy: the next frame's step
    EXPECT_EQ(m_ui.Calls.back(), (Call{"pop", "", false}));

    m_scenes.Busy = true; // the last step's scenes loading: not done yet
    for (int i = 0; i < 5; ++i)
        Frame();
    EXPECT_TRUE(Steps().AnyPending());
    EXPECT_NE(Lines().back(), "screens: script done, stack [map > store]");
    m_scenes.Busy = false;
    Frame();
    EXPECT_FALSE(Steps().AnyPending());
    EXPECT_EQ(Lines().back(), "screens: script done, stack [map > store]");
}

TEST_F(ScreensRoadTest, WaitsForTheLandingAndPlaysOnlyAfterTheFirst)
{
    Attach("store");
    for (int i = 0; i < 5; ++i)
        Frame();
    EXPECT_TRUE(Steps().AnyPending());
    EXPECT_TRUE(m_ui.Calls.empty());
    EXPECT_TRUE(Lines().empty());

    Land();
    FramesUntilDone(10);
    EXPECT_FALSE(Steps().AnyPending());
    const auto afterFirst = Lines();
    const auto callsAfterFirst = m_ui.Calls.size();

    Land(); // a second login's landing
    for (int i = 0; i < 5; ++i)
        Frame();
    EXPECT_EQ(m_ui.Calls.size(), callsAfterFirst + 1); // the landing's map, no step
    EXPECT_EQ(Lines(), afterFirst);                    // and no line: the road no longer listens
}

TEST_F(ScreensRoadTest, WithoutAUIManagerTheStepFailsAndNothingIsPushed)
{
    const auto noManager = Core::Singleton<UI::Framework::IUIManager>::Temp(nullptr);
    Attach("store,pop");
    Frame();
    Land();
    FramesUntilDone(10);
    EXPECT_FALSE(Steps().AnyPending());
    EXPECT_TRUE(m_ui.Calls.empty());
    ASSERT_EQ(Steps().Failures().size(), 1u);
    EXPECT_EQ(Steps().Failures().front().Name, ScreensRoad::kStep);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"screens: no UI manager to play the script on"}));
}

TEST_F(ScreensRoadTest, WithoutTheOptionTheRoadAddsNoStepAndPlaysNothing)
{
    ScreensRoad::Attach(m_runtime, AppOptions{}, [this] { return m_ui.ScreenIds(); });
    EXPECT_FALSE(Steps().AnyPending());
    Land();
    for (int i = 0; i < 3; ++i)
        Frame();
    EXPECT_TRUE(Lines().empty());
}

TEST(ScreensRoadStack, ListsTheIdsBottomFirst)
{
    struct Case
    {
        std::vector<std::string> Ids;
        std::string Text;
    };
    for (const auto& c : std::vector<Case>{
             {{}, "[]"},
             {{"map"}, "[map]"},
             {{"map", "store", "vault"}, "[map > store > vault]"},
         })
        EXPECT_EQ(ScreensRoad::StackText(c.Ids), c.Text);
}

} // namespace
} // namespace Ruvadi::App
