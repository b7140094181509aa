// The pacer's scenarios on the app's road. Toast: the fake's quest toast shows once the game has landed and the
// fixture's popups are through, its message is consumed, the banner goes away and the run ends; the picture a little
// after the toast came up shows the banner across the top of the screen. Level-up: the fixture's character popups
// show one after another, the hero level-up's consumption brings two rewards, which the reward overview shows once
// that popup has closed, and the sequence goes on only once the overview has ended the reward sequence.

#include "roads/social/ToastRoad.h"

#include "app/ClientApp.h"
#include "app/tests/FreshDataDir.h"
#include "core/ChList.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/tests/LogCapture.h"
#include "engine/Runtime.h"
#include "engine/Texture2D.h"
#include "ui/framework/api/EvtDisplayRewards.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

namespace Ruvadi::App
{
namespace
{

// The index of the first line matching the pattern, or -1.
std::ptrdiff_t FirstLine(const std::vector<std::string>& lines, const std::string& pattern)
{
    const std::regex wanted(pattern);
    const auto at = std::find_if(lines.begin(), lines.end(),
                                 [&](const std::string& line) { return std::regex_search(line, wanted); });
    return at == lines.end() ? -1 : at - lines.begin();
}

bool LoadPicture(const std::string& file, Engine::Texture2D& picture)
{
    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return picture.LoadImage(bytes);
}

class ToastRoadRun : public Testing::RoadTest
{
protected:
    ToastRoadRun() : RoadTest("ruvadi-toast-road-") {}

    [[nodiscard]] AppOptions Options(std::string_view scenario = ToastRoad::kScenario) const
    {
        auto options = RoadTest::Options("guest");
        options.Scenario = std::string(scenario);
        return options;
    }
    static std::vector<std::string> Texts(const Core::Testing::LogCapture& capture)
    {
        std::vector<std::string> lines;
        for (const auto& line : capture.Lines)
            lines.push_back(line.Text);
        return lines;
    }
};

TEST_F(ToastRoadRun, TheQuestToastShowsIsConsumedAndGoesAway)
{
    Core::Testing::LogCapture capture;
    ASSERT_EQ(ClientApp(Options()).Run(), 0);
    const auto lines = Texts(capture);
    const auto shown = FirstLine(lines, R"(I \[app\] toast TOAST_QUEST_COMPLETED shown frame \d+$)");
    const auto consumed = FirstLine(lines, R"(I \[app\] consume msg_toast_quest -> SUCCESS, 0 rewards$)");
    const auto dismissed = FirstLine(lines, R"(I \[app\] EvtToastDismissed$)");
    const auto asked = FirstLine(lines, R"(I \[app\] communication: 2$)");
    // The fixture's popups go first, the toast once their sequence has completed.
    const auto popups = FirstLine(lines, R"(I \[app\] communication: 1$)");
    const auto popupsDone = FirstLine(lines, R"(I \[app\] EvtPopupsComplete$)");
    ASSERT_GE(popups, 0);
    ASSERT_GT(popupsDone, popups);
    ASSERT_GT(shown, popupsDone);
    // The toast is announced within the call that asked for it, so its line comes first.
    ASSERT_GE(shown, 0);
    ASSERT_GT(asked, shown);
    ASSERT_GT(consumed, shown);
    ASSERT_GT(dismissed, consumed);
    EXPECT_TRUE(capture.Containing("consume msg_toast_quest -> failed").empty());
}

// Without the scenario the fake holds no quest toast and the run waits for none (the map screen still paces the
// fixture's own popups and toasts).
TEST_F(ToastRoadRun, WithoutTheScenarioNoQuestToastIsAddedOrWaitedFor)
{
    auto options = RoadTest::Options("guest");
    Core::Testing::LogCapture capture;
    ASSERT_EQ(ClientApp(options).Run(), 0);
    EXPECT_TRUE(capture.Containing("msg_toast_quest").empty());
    EXPECT_TRUE(capture.Containing(ToastRoad::kStep).empty());
}

TEST_F(ToastRoadRun, ThePictureShowsTheBannerAcrossTheTop)
{
    std::int64_t frame = 0;
    {
        Core::Testing::LogCapture capture;
        ASSERT_EQ(ClientApp(Options()).Run(), 0);
        const auto lines = Texts(capture);
        const auto at = FirstLine(lines, R"(toast TOAST_QUEST_COMPLETED shown frame \d+$)");
        ASSERT_GE(at, 0);
        frame = std::stoll(lines[static_cast<std::size_t>(at)].substr(lines[static_cast<std::size_t>(at)].rfind(' ')));
    }
    std::filesystem::remove_all(m_dataDir);
    std::filesystem::create_directories(m_dataDir);
    auto options = Options();
    options.ScreenshotFile = (m_dataDir / "toast.png").string();
    options.ScreenshotFrame = frame + 40;
    ASSERT_EQ(ClientApp(options).Run(), 0);
    Engine::Texture2D picture;
    ASSERT_TRUE(LoadPicture(options.ScreenshotFile, picture));
    ASSERT_GT(picture.Height(), 10);
    // The band across the top; further down the map shows.
    for (const int x : {5, picture.Width() / 2, picture.Width() - 5})
        EXPECT_EQ(picture.GetPixel(x, 5), (Engine::Color32{40, 40, 72, 255})) << x;
    EXPECT_NE(picture.GetPixel(picture.Width() / 2, picture.Height() / 2), (Engine::Color32{40, 40, 72, 255}));
}

TEST_F(ToastRoadRun, LevelUpRewardsShowBetweenTheHeroPopupAndTheNext)
{
    Core::Testing::LogCapture capture;
    ASSERT_EQ(ClientApp(Options(ToastRoad::kLevelUpScenario)).Run(), 0);
    const auto lines = Texts(capture);
    const auto heroShown = FirstLine(lines, R"(I \[app\] popup CharacterLevelUp shown$)");
    const auto consumed = FirstLine(lines, R"(I \[app\] consume msg_hero_level -> SUCCESS, 2 rewards$)");
    const auto rewardsShown = FirstLine(lines, R"(I \[app\] rewards SIMPLE shown: 2 rows$)");
    const auto collected = FirstLine(lines, R"(I \[app\] EvtRewardsCollected$)");
    const auto complete = FirstLine(lines, R"(I \[app\] EvtPopupsComplete$)");
    // The consume reply may come before the popup has loaded and shows; the rewards wait for both.
    ASSERT_GE(heroShown, 0);
    ASSERT_GE(consumed, 0);
    ASSERT_GT(rewardsShown, std::max(consumed, heroShown));
    ASSERT_GT(collected, rewardsShown);
    ASSERT_GT(complete, collected);
    // While the overview is up the sequence waits in REWARD, and no popup shows until the overview has ended it.
    // (The states that follow the end print before its own line: they happen while it is being sent.)
    const std::regex popupShown(R"(popup \w+ shown$)");
    const std::regex popupState(R"(popup state (\w+)$)");
    const auto stateAt = [&](std::ptrdiff_t at)
    {
        std::smatch state;
        const auto& line = lines[static_cast<std::size_t>(at)];
        return std::regex_search(line, state, popupState) ? std::string(state[1]) : std::string();
    };
    std::string before;
    for (auto at = rewardsShown; at >= 0 && before.empty(); --at)
        before = stateAt(at);
    EXPECT_EQ(before, "REWARD");
    std::string after;
    for (auto at = rewardsShown; at < collected && after.empty(); ++at)
        after = stateAt(at);
    EXPECT_EQ(after, "IDLE");
    for (auto at = rewardsShown; at < collected; ++at)
        EXPECT_FALSE(std::regex_search(lines[static_cast<std::size_t>(at)], popupShown))
            << lines[static_cast<std::size_t>(at)];
    // Every other character popup shows too, and none of them hands rewards on.
    for (const char* kind : {"PlayerLevelUp", "CharacterUnlock", "CharacterRankUp"})
        EXPECT_GE(FirstLine(lines, std::string(R"(I \[app\] popup )") + kind + " shown$"), 0) << kind;
    EXPECT_EQ(capture.Containing("rewards SIMPLE shown").size(), 1U);
    std::string lastState;
    for (const auto& line : lines)
        if (std::smatch state; std::regex_search(line, state, popupState))
            lastState = state[1];
    EXPECT_EQ(lastState, "IDLE");
}

TEST_F(ToastRoadRun, ThePictureDuringTheOverviewShowsItsPanel)
{
    // The frame the overview is asked to show in, from a first run; the runs are alike frame for frame.
    std::int64_t frame = 0;
    {
        Core::ChList heard = Core::StaticCh<UI::Framework::EvtDisplayRewards>::Subscribe(
            [&frame](const UI::Framework::EvtDisplayRewards&)
            {
                if (const auto* runtime = Core::Singleton<Engine::Runtime>::Get())
                    frame = runtime->FrameCount();
            });
        ASSERT_EQ(ClientApp(Options(ToastRoad::kLevelUpScenario)).Run(), 0);
    }
    ASSERT_GT(frame, 0);
    std::filesystem::remove_all(m_dataDir);
    std::filesystem::create_directories(m_dataDir);
    auto options = Options(ToastRoad::kLevelUpScenario);
    options.ScreenshotFile = (m_dataDir / "rewards.png").string();
    options.ScreenshotFrame = frame + 20;
    ASSERT_EQ(ClientApp(options).Run(), 0);
    Engine::Texture2D picture;
    ASSERT_TRUE(LoadPicture(options.ScreenshotFile, picture));
    int panel = 0;
    for (int y = 0; y < picture.Height(); y += 8)
        for (int x = 0; x < picture.Width(); x += 8)
            panel += picture.GetPixel(x, y) == Engine::Color32{28, 36, 64, 255} ? 1 : 0;
    // The panel covers a good part of the screen, not a stray pixel.
    EXPECT_GT(panel, (picture.Height() / 8) * (picture.Width() / 8) / 20);
}

} // namespace
} // namespace Ruvadi::App
