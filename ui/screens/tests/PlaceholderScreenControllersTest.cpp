// The two placeholder screens: their elements and the back button popping the screen.

#include "ui/screens/PlaceholderScreenControllers.h"

#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/ImageElement.h"
#include "ui/framework/elements/TextElement.h"
#include "ui/screens/tests/ScreensTestKit.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::UI::Screens
{
namespace
{

// Runs one test body over a table of two controllers made by factory. The body reads the
// controller's id, the ids of its elements in order, its caption and its back image, then clicks
// the back button. The fixture's stage records the resulting pop, so it has to exist before a
// controller is made.
struct PlaceholderCase
{
    const char* Name;
    // A factory and not a finished controller: the test calls it in its body, when the fixture's
    // Stage already stands, and each run gets its own controller.
    std::function<std::unique_ptr<PlaceholderScreenController>()> Make;
    std::string ControllerId;
    // Prefix of the element ids: "storyarchive" gives "storyarchive_btn_back".
    std::string Screen;
    std::string Caption;
};

class PlaceholderScreens : public testing::TestWithParam<PlaceholderCase>
{
protected:
    Testing::ScreenStage Stage;
};

TEST_P(PlaceholderScreens, ShowTheirCaptionAndGoBackByPopping)
{
    const auto controller = GetParam().Make();
    EXPECT_EQ(controller->Id(), GetParam().ControllerId);
    std::vector<std::string> ids;
    for (const auto& element : controller->FieldElements())
        ids.push_back(element->Id());
    const std::string& screen = GetParam().Screen;
    EXPECT_EQ(ids,
              (std::vector<std::string>{screen + "_img_background", screen + "_txt_scenename", screen + "_btn_back"}));
    EXPECT_EQ(controller->SceneName().Data()._text, GetParam().Caption);
    EXPECT_EQ(controller->Back().Data()._imagePath, "vs_ui_backbutton");

    ASSERT_TRUE(Testing::Click(controller->Back()));
    // The braces list the recorded arguments: one pop, called with false.
    EXPECT_EQ(Stage.Ui.Pops, (std::vector<bool>{false})) << "one pop, outside the player experience queue";
}

INSTANTIATE_TEST_SUITE_P(
    Screens, PlaceholderScreens,
    testing::Values(PlaceholderCase{"MissionStatus", [] { return std::make_unique<MissionStatusScreenController>(); },
                                    "MissionStatus_Controller", "missionstatus", "This is the mission status scene"},
                    PlaceholderCase{"StoryArchive", [] { return std::make_unique<StoryArchiveScreenController>(); },
                                    "StoryArchive_Controller", "storyarchive", "This is the story archive scene"}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace Ruvadi::UI::Screens
