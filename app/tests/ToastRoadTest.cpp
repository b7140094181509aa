// The toast scenario on the app's road: the fake's quest toast shows once the game has landed, its message is
// consumed, the banner goes away and the run ends; the picture a little after the toast came up shows the banner
// across the top of the screen.

#include "app/ToastRoad.h"

#include "app/ClientApp.h"
#include "app/tests/FreshDataDir.h"
#include "core/tests/LogCapture.h"
#include "engine/Texture2D.h"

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

class ToastRoadRun : public Testing::RoadTest
{
protected:
    ToastRoadRun() : RoadTest("ruvadi-toast-road-") {}

    [[nodiscard]] AppOptions Options() const
    {
        auto options = RoadTest::Options("guest");
        options.Scenario = std::string(ToastRoad::kScenario);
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
    // The toast is announced within the call that asked for it, so its line comes first.
    ASSERT_GE(shown, 0);
    ASSERT_GT(asked, shown);
    ASSERT_GT(consumed, shown);
    ASSERT_GT(dismissed, consumed);
    EXPECT_TRUE(capture.Containing("consume msg_toast_quest -> failed").empty());
}

TEST_F(ToastRoadRun, WithoutTheScenarioNoToastIsPaced)
{
    auto options = RoadTest::Options("guest");
    Core::Testing::LogCapture capture;
    ASSERT_EQ(ClientApp(options).Run(), 0);
    EXPECT_TRUE(capture.Containing("communication: ").empty());
    EXPECT_TRUE(capture.Containing("toast TOAST_QUEST_COMPLETED shown").empty());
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
    std::ifstream in(options.ScreenshotFile, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    Engine::Texture2D picture;
    ASSERT_TRUE(picture.LoadImage(bytes));
    ASSERT_GT(picture.Height(), 10);
    // The band across the top; further down the map shows.
    for (const int x : {5, picture.Width() / 2, picture.Width() - 5})
        EXPECT_EQ(picture.GetPixel(x, 5), (Engine::Color32{40, 40, 72, 255})) << x;
    EXPECT_NE(picture.GetPixel(picture.Width() / 2, picture.Height() / 2), (Engine::Color32{40, 40, 72, 255}));
}

} // namespace
} // namespace Ruvadi::App
