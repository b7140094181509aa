// The vault overflow popup's document on both phones, bound as the popup binds it and showing an expansion with its
// price, through the legibility check; its expansion size names the view's key and its cost icon draws once.

#include "economy/vault/VaultOverflowPopupView.h"
#include "engine/render/tests/LayoutScreenTest.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutPaths.h"
#include "ui/framework/text/TextRider.h"
#include "ui/screens/templates/PopupTemplates.h"

#include <gtest/gtest.h>

#include <string>

namespace Ruvadi::Economy::Vault
{
namespace
{

constexpr const char* kPanel = "vop_rect_parent/Panel";

class VaultOverflowPopupDocument : public Engine::LayoutScreenTest
{
protected:
    // The popup bound, open in its direct-purchase look with a priced expansion.
    Engine::GameObject* Open()
    {
        Engine::GameObject* popup = Show(VaultOverflowPopupView::kDocument);
        if (popup == nullptr)
            return nullptr;
        UI::Screens::PopupDocument document(*popup, VaultOverflowPopupView::kDocument);
        VaultOverflowPopupView::Bind(document);
        const std::string panel = kPanel;
        for (const std::string& path : {std::string("vop_rect_parent"), panel + "/vop_rect_parent_direct_purchase",
                                        panel + "/vop_inv_item_rect", panel + "/vop_expansion_button_layout_rect"})
            Engine::LayoutPaths::FindObject(*popup, path)->SetActive(true);
        return popup;
    }
};

TEST_P(VaultOverflowPopupDocument, AnExpansionWithItsPriceIsLegible)
{
    Engine::GameObject* popup = Open();
    ASSERT_NE(popup, nullptr);
    const std::string panel = kPanel;
    SetText(*popup, panel + "/vop_title_text", "Make room in your vault of the Harbour District");
    SetText(*popup, panel + "/vop_quantity_text", "1220 items for 600 slots");
    SetText(*popup, panel + "/vop_expansion_desc_text", "An expansion adds 100 slots");
    SetText(*popup, panel + "/vop_cost_quantity_text", "x5000");
    SetText(*popup, panel + "/vop_inv_item_rect/vop_cost_inv_quantity_text", "120000");
    const auto result = CheckScreen();
    EXPECT_TRUE(result.Report.Passed()) << result.Describe();
    KeepPicture(result, "VaultOverflowPopup");
}

TEST_P(VaultOverflowPopupDocument, TheExpansionSizeShowsTheKeyTheViewAuthors)
{
    Engine::GameObject* popup = Open();
    ASSERT_NE(popup, nullptr);
    auto* size = Engine::LayoutPaths::FindObject(*popup, std::string(kPanel) + "/vop_expansion_desc_text");
    ASSERT_NE(size, nullptr);
    const auto* rider = size->GetComponent<UI::Framework::Text::TextRider>();
    ASSERT_NE(rider, nullptr);
    // The controller sets the size with an empty key: without the authored key it would show nothing.
    EXPECT_EQ(rider->InitialKey, VaultOverflowPopupView::kExpansionDescKey);
}

TEST_P(VaultOverflowPopupDocument, TheCostIconDrawsOnlyItsPicture)
{
    Engine::GameObject* popup = Open();
    ASSERT_NE(popup, nullptr);
    auto* icon = Engine::LayoutPaths::FindObject(*popup, std::string(kPanel) + "/vop_inv_item_rect/vop_cost_icon");
    ASSERT_NE(icon, nullptr);
    int drawn = 0;
    for (const Engine::Image* image : icon->GetComponents<Engine::Image>())
        drawn += image->Enabled() ? 1 : 0;
    // A second enabled image would draw a plain rectangle under the cost item's picture.
    EXPECT_EQ(drawn, 1);
}

INSTANTIATE_TEST_SUITE_P(Phones, VaultOverflowPopupDocument, testing::ValuesIn(Engine::LayoutScreenTest::kPhoneScreens),
                         Engine::LayoutScreenTest::SizeName);

} // namespace
} // namespace Ruvadi::Economy::Vault
