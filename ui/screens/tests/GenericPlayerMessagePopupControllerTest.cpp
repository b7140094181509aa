// The player-message popup over its elements: the message and icon it shows, and the fade's end closing it.

#include "ui/screens/GenericPlayerMessagePopupController.h"

#include "core/StaticCh.h"
#include "ui/framework/elements/ImageElement.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/framework/elements/TextElement.h"
#include "ui/framework/elements/TweenElement.h"
#include "ui/screens/tests/ScreensTestKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Ruvadi::UI::Screens
{
namespace
{

using Framework::EvtShowGenericPlayerMessage;

// The stage is declared before the controller, so it is ready when the controller is built and is
// still there when the controller is destroyed.
class GenericPlayerMessagePopupTest : public testing::Test
{
protected:
    static void Show(std::string message, std::string icon)
    {
        // The message goes through the static channel and not through a call on the controller, so
        // each test also depends on the controller having subscribed when it was built.
        Core::StaticCh<EvtShowGenericPlayerMessage>::Send(
            EvtShowGenericPlayerMessage{.Message = std::move(message), .IconPath = std::move(icon)});
    }

    Testing::ScreenStage Stage;
    GenericPlayerMessagePopupController Controller;
};

TEST_F(GenericPlayerMessagePopupTest, StartsHiddenWithItsFourElements)
{
    std::vector<std::string> ids;
    for (const auto& element : Controller.FieldElements())
        ids.push_back(element->Id());
    // Compares the order as well as the names; a new or moved element has to be entered here.
    EXPECT_EQ(ids, (std::vector<std::string>{"rect_parent", "txt_body", "img_icon", "tween_fade"}));
    EXPECT_FALSE(Controller.Parent().Visible());
}

TEST_F(GenericPlayerMessagePopupTest, ShowsTheMessageAndFadesUntilTheTweenEnds)
{
    Show("Reach level five first.", "ui_icon_locked");
    EXPECT_TRUE(Controller.Parent().Visible());
    EXPECT_EQ(Controller.Body().Data()._text, "Reach level five first.");
    EXPECT_EQ(Controller.Icon().Data()._imagePath, "ui_icon_locked");
    EXPECT_EQ(Controller.Fade().GetData()._sequenceState, Framework::TweenElementData::SequenceState::START);
    EXPECT_EQ(Stage.Popups.Recalls, 0) << "the message has no button: only the fade's end closes it";

    // One call has three effects, checked below: the parent is hidden, the tween goes from START
    // to RESET, and the popup is recalled once.
    Controller.Fade().OnInteraction(); // the tween's control reports the end
    EXPECT_FALSE(Controller.Parent().Visible());
    EXPECT_EQ(Controller.Fade().GetData()._sequenceState, Framework::TweenElementData::SequenceState::RESET);
    EXPECT_EQ(Stage.Popups.Recalls, 1);
}

TEST_F(GenericPlayerMessagePopupTest, AMessageWithoutIconKeepsTheIconShownLast)
{
    Show("First", "ui_icon_locked");
    // Ends the first fade, so the second message opens a closed popup instead of replacing one
    // still on view.
    Controller.Fade().OnInteraction();
    // An empty icon path is not written to the image: the body changes to "Second" while the icon
    // stays "ui_icon_locked".
    Show("Second", "");
    EXPECT_EQ(Controller.Body().Data()._text, "Second");
    EXPECT_EQ(Controller.Icon().Data()._imagePath, "ui_icon_locked");
}

} // namespace
} // namespace Ruvadi::UI::Screens
