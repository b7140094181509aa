// The simple screens' controller: its one back button pops the current screen, never the player-experience queue.

#include "ui/screens/GeneralFunctionalityScreenController.h"

#include "ui/framework/elements/ButtonElement.h"
#include "ui/screens/tests/ScreensTestKit.h"

#include <gtest/gtest.h>

namespace Ruvadi::UI::Screens
{
namespace
{

TEST(GeneralFunctionalityScreenControllerTest, TheBackButtonPopsTheCurrentScreen)
{
    Testing::ScreenStage stage;
    GeneralFunctionalityScreenController controller;
    ASSERT_EQ(controller.FieldElements().size(), 1U);
    EXPECT_EQ(controller.BackButton().Id(), "back_button");
    EXPECT_EQ(controller.BackButton().Data()._text, "");
    ASSERT_TRUE(Testing::Click(controller.BackButton()));
    EXPECT_EQ(stage.Ui.Pops, std::vector<bool>{false});
}

} // namespace
} // namespace Ruvadi::UI::Screens
