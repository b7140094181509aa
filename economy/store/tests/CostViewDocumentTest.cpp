// The cost view's part on both phones with two cost rows of long names and the stepper shown, through the
// legibility check; and its binder finding every node it binds.

#include "core/tests/LogCapture.h"
#include "economy/store/CostView.h"
#include "engine/render/tests/LayoutScreenTest.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutPaths.h"
#include "engine/ui/Text.h"
#include "ui/controls/BasicImageUIControl.h"
#include "ui/screens/templates/PopupTemplates.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace Ruvadi::Economy::Store
{
namespace
{

// Adds nothing to the base fixture; its own name lets the suite at the end run these tests once
// per phone screen.
class CostViewDocument : public Engine::LayoutScreenTest
{
};

// Fills both rows and the stepper with sample texts before the check, so the layout is judged with
// content of realistic width. The owned texts read as owned / needed: "1250 / 100000" falls short
// of the price, "3 / 2" covers it.
TEST_P(CostViewDocument, TwoCostsAndTheStepperAreLegible)
{
    Engine::GameObject* view = Show(CostView::kDocument);
    ASSERT_NE(view, nullptr);
    // Switched on explicitly, so the check covers the stepper whatever state the document gives
    // it.
    Engine::LayoutPaths::FindObject(*view, "store_quantity_rect")->SetActive(true);
    for (const auto& [path, text] : std::initializer_list<std::pair<const char*, const char*>>{
             {"store_slot_cost_parent_1/Texts/store_slot_cost_name_text_1", "Credits of the Night Market"},
             {"store_slot_cost_parent_1/Texts/store_slot_owned_cost_text_1", "1250 / 100000"},
             {"store_slot_cost_parent_1/store_slot_cost_text_1", "100000"},
             {"store_slot_cost_parent_2/Texts/store_slot_cost_name_text_2", "Briefcase keys"},
             {"store_slot_cost_parent_2/Texts/store_slot_owned_cost_text_2", "3 / 2"},
             {"store_slot_cost_parent_2/store_slot_cost_text_2", "2"},
             {"store_quantity_rect/store_quantity_label_txt", "Quantity"},
             {"store_quantity_rect/store_quantity_amount_txt", "12"}})
    {
        auto* shown = Engine::LayoutPaths::Find<Engine::Text>(*view, path);
        // Stops at the first missing node and prints its path, because the next line dereferences
        // it.
        ASSERT_NE(shown, nullptr) << path;
        shown->SetText(text);
    }
    const auto result = CheckScreen();
    EXPECT_TRUE(result.Report.Passed()) << result.Describe();
    // Still reached when the legibility check fails, since EXPECT_TRUE does not end the test.
    KeepPicture(result, "CostView");
}

TEST_P(CostViewDocument, TheBinderFindsEveryNodeItBinds)
{
    Engine::GameObject* view = Show(CostView::kDocument);
    ASSERT_NE(view, nullptr);
    const UI::Screens::PopupDocument document(*view, CostView::kDocument);
    // The capture has to exist before Bind runs, or messages logged while binding would be missed.
    // The test passes when none of them mentions the layout's path.
    Core::Testing::LogCapture log;
    CostView::Bind(document, "", "Start_Combat_Screen_Controller", "combat");
    EXPECT_TRUE(log.Containing("ui/store/CostView.layout").empty()) << "every bound node exists";
}

// Counts the enabled Image components on each icon after binding, since one object can carry
// several. A disabled one beside an enabled one gives 1 and passes; two enabled give 2 and fail.
TEST_P(CostViewDocument, EachCostIconDrawsOnlyItsPictureOverTheDocumentsImage)
{
    Engine::GameObject* view = Show(CostView::kDocument);
    ASSERT_NE(view, nullptr);
    const UI::Screens::PopupDocument document(*view, CostView::kDocument);
    CostView::Bind(document, "", "Start_Combat_Screen_Controller", "combat");
    for (const std::string n : {"1", "2"})
    {
        const std::string path = "store_slot_cost_parent_" + n + "/store_slot_cost_icon_" + n;
        Engine::GameObject* icon = Engine::LayoutPaths::FindObject(*view, path);
        ASSERT_NE(icon, nullptr) << path;
        int drawn = 0;
        for (const Engine::Image* image : icon->GetComponents<Engine::Image>())
            drawn += image->Enabled() ? 1 : 0;
        // A second enabled image would draw its plain rectangle under the currency's picture.
        EXPECT_EQ(drawn, 1) << path;
        // The count alone would also be 1 if just a plain image were drawn, so the image control
        // must be present and enabled too.
        const auto* control = icon->GetComponent<UI::Controls::BasicImageUIControl>();
        ASSERT_NE(control, nullptr) << path;
        EXPECT_TRUE(control->Enabled()) << path;
    }
}

INSTANTIATE_TEST_SUITE_P(Phones, CostViewDocument, testing::ValuesIn(Engine::LayoutScreenTest::kPhoneScreens),
                         Engine::LayoutScreenTest::SizeName);

} // namespace
} // namespace Ruvadi::Economy::Store
