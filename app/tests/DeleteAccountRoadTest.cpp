// The account deletion on the app's road: the screens of each path, the result, the logout and the second landing.

#include "app/ClientApp.h"
#include "app/tests/FreshDataDir.h"
#include "core/tests/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace Ruvadi::App
{
namespace
{

struct DeletePathCase
{
    const char* Path;
    std::vector<std::string> Screens;
    const char* Result;
};

class DeleteAccountRoadTest : public Testing::RoadTest, public testing::WithParamInterface<DeletePathCase>
{
protected:
    DeleteAccountRoadTest() : RoadTest("ruvadi-delete-account-") {}
};

class DeleteAccountRoadFirstScreen : public Testing::RoadTest
{
protected:
    DeleteAccountRoadFirstScreen() : RoadTest("ruvadi-delete-account-screen-") {}
};

TEST_P(DeleteAccountRoadTest, ShowsThePathsScreensEndsWithItsResultAndLandsAgain)
{
    auto options = Options("guest");
    options.DeleteAccount = true;
    options.DeletePath = GetParam().Path;
    Core::Testing::LogCapture capture;
    EXPECT_EQ(ClientApp(options).Run(), 0);
    std::vector<std::string> screens;
    for (const auto& line : capture.Containing("I [app] delete account: screen "))
        screens.push_back(line.substr(line.rfind("screen ") + 7));
    EXPECT_EQ(screens, GetParam().Screens);
    EXPECT_EQ(capture.Containing(std::string("I [app] delete account: result ") + GetParam().Result).size(), 1u);
    EXPECT_EQ(capture.Containing("I [app] map ready at frame ").size(), 1u);
    // The address on file is shown on a screen, never written to the output.
    EXPECT_TRUE(capture.Containing("on.file@example.com").empty());
}

// The deletion opens from the settings, out of reach while the map's safety prompt is up: the first screen shows
// on a map without that prompt, its own veil and panel drawn over the map alone.
TEST_F(DeleteAccountRoadFirstScreen, ShowsOverTheMapOnceItsPromptHasBeenAnswered)
{
    auto options = Options("guest");
    options.DeleteAccount = true;
    options.ScreenshotOn = "delete account: screen Intro";
    options.ScreenshotAfter = 8;
    const std::filesystem::path dump = std::filesystem::path(options.DataDir) / "intro.jsonl";
    options.ScreenshotFile = (std::filesystem::path(options.DataDir) / "intro.png").string();
    options.UiDumpFile = dump.string();
    EXPECT_EQ(ClientApp(options).Run(), 0);
    std::ifstream file(dump);
    ASSERT_TRUE(file.good());
    std::string line;
    int intro = 0;
    int prompt = 0;
    while (std::getline(file, line))
    {
        intro += line.find("\"DeleteAccountManager/Modals/DeleteAccountIntro/Panel/Title\"") != std::string::npos;
        prompt += line.find("\"prefab_prompt/") != std::string::npos;
    }
    EXPECT_EQ(intro, 1);
    EXPECT_EQ(prompt, 0) << "no prompt lies under the deletion's screen";
}

INSTANTIATE_TEST_SUITE_P(
    Paths, DeleteAccountRoadTest,
    testing::Values(
        DeletePathCase{"email", {"Intro", "Helpshift confirmation"}, "Success, contact support false"},
        DeletePathCase{"lock", {"Intro", "Phone auth", "Scheduled delete"}, "Success, contact support false"},
        DeletePathCase{
            "name", {"Intro", "Confirm delete", "Scheduled delete"}, "SuccessWithoutAuth, contact support false"}),
    [](const auto& info) { return std::string(info.param.Path); });

} // namespace
} // namespace Ruvadi::App
