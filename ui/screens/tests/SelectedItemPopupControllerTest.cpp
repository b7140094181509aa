// The selected item popup: the Vault table's texts and the reward image of the item, and the close button.

#include "ui/screens/SelectedItemPopupController.h"

#include "core/StaticCh.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/ImageElement.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/framework/elements/TextElement.h"
#include "ui/screens/PopupUtils.h"
#include "ui/screens/tests/ScreensTestKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Ruvadi::UI::Screens
{
namespace
{

// Sends the event that opens the selected item popup and reads back what the controller put into
// its elements, once for each kind of item id. Stage is declared before Controller because members
// are destroyed in reverse order, and the controller must go while the stage's services are still
// in place.
class SelectedItemPopupTest : public testing::TestWithParam<std::string>
{
protected:
    Testing::ScreenStage Stage;
    SelectedItemPopupController Controller;
};

TEST_P(SelectedItemPopupTest, ShowsTheItemsTextsAndImageAndClosesByItsButton)
{
    EXPECT_FALSE(Controller.Parent().Visible());
    const std::string& id = GetParam();
    // Nothing but construction has happened to the controller, so it has to listen from its
    // constructor on.
    Core::StaticCh<Framework::EvtShowSelectedItem>::Send(Framework::EvtShowSelectedItem{.ItemId = id});
    EXPECT_TRUE(Controller.Parent().Visible());
    // The texts are table keys built around the id: VI_FieldMedkit gives
    // Vault.VI_FieldMedkit.Name.
    EXPECT_EQ(Controller.Title().Data()._text, "Vault." + id + ".Name");
    EXPECT_EQ(Controller.Description().Data()._text, "Vault." + id + ".Description");
    EXPECT_EQ(Controller.Icon().Data()._imagePath, PopupUtils::GetRewardImagePath(id));
    // Two empty paths would also pass the comparison above, so this rules them out.
    EXPECT_FALSE(Controller.Icon().Data()._imagePath.empty());

    ASSERT_TRUE(Testing::Click(Controller.Close()));
    EXPECT_FALSE(Controller.Parent().Visible());
    EXPECT_EQ(Stage.Popups.Recalls, 1);
}

// A plain vault item, a hero's shards (the portrait rule) and an experience charge.
INSTANTIATE_TEST_SUITE_P(Items, SelectedItemPopupTest,
                         testing::Values("VI_FieldMedkit", "Shard_HERO_Nightingale", "VI_XP_Charge_Small"));

TEST(SelectedItemPopupShape, HasItsFiveElements)
{
    Testing::ScreenStage stage;
    const SelectedItemPopupController controller;
    std::vector<std::string> ids;
    for (const auto& element : controller.FieldElements())
        ids.push_back(element->Id());
    // The order is compared too, so moving an element in the controller changes this list.
    EXPECT_EQ(ids, (std::vector<std::string>{"rect_parent", "txt_title", "txt_desc", "img_icon", "btn_close"}));
}

} // namespace
} // namespace Ruvadi::UI::Screens
