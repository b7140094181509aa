// The vault screen's document on both phones, with a page of tiles of long texts and with the selected-item panel
// open, through the legibility check; and its binder finding every node it binds.

#include "core/tests/LogCapture.h"
#include "economy/vault/VaultScreenView.h"
#include "engine/render/tests/LayoutScreenTest.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutContent.h"
#include "engine/ui/LayoutPaths.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "ui/controls/TabView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Ruvadi::Economy::Vault
{
namespace
{

// Each test builds the vault document afresh and drives it by node path, so a renamed node in the
// layout breaks the paths here. The legibility tests start from Open, which fills in long texts.
// The binder, tab and stepper tests call ShowScene and Build themselves, because they check what
// Build did or how the bound controls react.
class VaultDocument : public Engine::LayoutScreenTest
{
protected:
    // The scene's document brings its own canvas, as the scene shows it: built at the root, not under the screens'
    // canvas.
    Engine::GameObject* ShowScene() { return ShowDocument(VaultScreenView::kDocument); }
    // Gives null when the document could not be shown, so callers assert on the result before
    // using it. The result of Build is dropped here; TheBinderFindsEveryNodeItBinds is the test
    // that checks it.
    Engine::GameObject* Open()
    {
        Engine::GameObject* screen = ShowScene();
        if (screen == nullptr)
            return nullptr;
        // Bound as the scene binds it: the tab view lays the pages out side by side.
        (void)VaultScreenView::Build(*Runtime, *screen);
        // The frames run before any text is set, so the tab view has placed its pages by the time
        // the first page is filled.
        for (int i = 0; i < 10; ++i)
            Frame();
        SetText(*screen, "Content/Pages/Strip/vault_page_1/vault_pg_1_title_text",
                "Briefcases of the Harbour District");
        // Four digits on both sides make this a wide case for the capacity line.
        SetText(*screen, "Content/Pages/Strip/vault_page_1/vault_pg_1_capacity_num_text", "Capacity 9999 of 9999");
        return screen;
    }
    // Returns void because the ASSERT macros need it. A failed one leaves only this helper: the
    // failure is recorded, but the calling test carries on.
    void AddTiles(Engine::GameObject& screen, int count)
    {
        std::string error;
        // Loaded once and instantiated for each tile; a load failure puts its reason in the
        // assertion's message.
        const auto tile = Engine::LayoutContent::Load(*Runtime, VaultScreenView::kTileDocument, &error);
        ASSERT_NE(tile, nullptr) << error;
        auto* list = Engine::LayoutPaths::FindObject(screen, "Content/Pages/Strip/vault_page_1/vault_page_1_list");
        ASSERT_NE(list, nullptr);
        for (int i = 0; i < count; ++i)
        {
            Engine::GameObject& shown = tile->Instantiate(*Runtime, &list->GetTransform());
            SetText(shown, "vault_item_sub_select_button/vault_item_sub_name", "Tier 2 Briefcase of the Night Market");
            // The quantities grow in steps of 99, so four tiles show x99, x198, x297 and x396,
            // covering both two and three digits.
            SetText(shown, "vault_item_sub_icon_column/vault_item_sub_quantity", "x" + std::to_string(99 * (i + 1)));
        }
    }
};

TEST_P(VaultDocument, APageOfFourTilesIsLegible)
{
    Engine::GameObject* screen = Open();
    ASSERT_NE(screen, nullptr);
    // The tiles go in before CheckScreen, so that the check and the kept picture both include
    // them.
    AddTiles(*screen, 4);
    const auto result = CheckScreen();
    EXPECT_TRUE(result.Report.Passed()) << result.Describe();
    KeepPicture(result, "VaultPage");
}

TEST_P(VaultDocument, TheSelectedItemPanelIsLegible)
{
    Engine::GameObject* screen = Open();
    ASSERT_NE(screen, nullptr);
    // No item is tapped in this test, so the panel is switched on by hand and given its texts
    // directly.
    Engine::LayoutPaths::FindObject(*screen, "vault_selected_item_rect")->SetActive(true);
    SetText(*screen, "vault_selected_item_rect/Header/vault_sel_item_title", "Tonic of the Harbour District");
    SetText(*screen, "vault_selected_item_rect/vault_sel_item_quantity", "Quantity: 12");
    SetText(*screen, "vault_selected_item_rect/vault_sel_item_desc",
            "Restores a quarter of your health before the next fight, once a day.");
    const auto result = CheckScreen();
    EXPECT_TRUE(result.Report.Passed()) << result.Describe();
    KeepPicture(result, "VaultSelectedItem");
}

TEST_P(VaultDocument, TheBriefcasePanelWithItsNoticeIsLegible)
{
    Engine::GameObject* screen = Open();
    ASSERT_NE(screen, nullptr);
    Engine::LayoutPaths::FindObject(*screen, "rect_vault_selected_briefcase_item")->SetActive(true);
    // The notice sits inside the panel and has an active flag of its own, so both are switched on.
    Engine::LayoutPaths::FindObject(*screen, "rect_vault_selected_briefcase_item/img_cant_afford_notif")
        ->SetActive(true);
    SetText(*screen, "rect_vault_selected_briefcase_item/img_key_info_bg/txt_briefcase_key_quantity_info",
            "Keys 9999 of 9999");
    const auto result = CheckScreen();
    EXPECT_TRUE(result.Report.Passed()) << result.Describe();
    KeepPicture(result, "VaultBriefcase");
}

TEST_P(VaultDocument, TheBinderFindsEveryNodeItBinds)
{
    Engine::GameObject* screen = ShowScene();
    ASSERT_NE(screen, nullptr);
    // The capture starts after the scene is shown, so that it covers what Build logs.
    Core::Testing::LogCapture log;
    // Build hands back the very object it was given when binding succeeds.
    ASSERT_EQ(VaultScreenView::Build(*Runtime, *screen), screen);
    // Messages are picked out by document path, so this relies on the binder naming the layout in
    // what it logs about a missing node.
    EXPECT_TRUE(log.Containing("ui/scenes/Vault.layout").empty()) << "every bound node exists";
    EXPECT_TRUE(log.Containing("ui/scenes/VaultTile.layout").empty()) << "the tile document loads";
}

// Pages count from 0 but the tab nodes are named from 1, hence the page + 1 in the paths and
// comparisons below.
TEST_P(VaultDocument, ATabPressGlidesToItsPageAndTurnsTheTabsLooks)
{
    Engine::GameObject* screen = ShowScene();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(VaultScreenView::Build(*Runtime, *screen), screen);
    for (int i = 0; i < 3; ++i)
        Frame();
    auto* view = Engine::LayoutPaths::FindObject(*screen, "Content/Pages")->GetComponent<UI::Controls::TabView>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Count(), 4);
    EXPECT_EQ(view->SelectedTabIndex(), 0);
    // From page 0 the presses jump over a page to 2, step to the neighbour 3, then go back across
    // the whole strip to 0.
    for (const int page : {2, 3, 0})
    {
        // Puts the page number into the message of a failure inside this pass.
        SCOPED_TRACE(page);
        Engine::LayoutPaths::Find<Engine::Button>(*screen,
                                                  "Content/Tabs/vault_tab_" + std::to_string(page + 1) + "_button")
            ->OnClick()
            .Invoke();
        // Leaves the glide 60 frames to finish before the state is read.
        for (int i = 0; i < 60; ++i)
            Frame();
        EXPECT_EQ(view->SelectedTabIndex(), page);
        // Every tab is checked, not just the pressed one, so a tab left lit from the previous pass
        // fails. For page 2, tab 3 shows its enabled look and tabs 1, 2 and 4 their disabled one.
        for (int n = 1; n <= 4; ++n)
        {
            const std::string tab =
                "Content/Tabs/vault_tab_" + std::to_string(n) + "_button/vault_tab_" + std::to_string(n);
            EXPECT_EQ(Engine::LayoutPaths::FindObject(*screen, tab + "_enabled_rect")->ActiveSelf(), n == page + 1);
            EXPECT_EQ(Engine::LayoutPaths::FindObject(*screen, tab + "_disabled_rect")->ActiveSelf(), n != page + 1);
        }
    }
}

TEST_P(VaultDocument, TheBriefcaseSteppersMoveTheSliderByOneWithinItsRange)
{
    Engine::GameObject* screen = ShowScene();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(VaultScreenView::Build(*Runtime, *screen), screen);
    const std::string row = "rect_vault_selected_briefcase_item/Quantity/";
    auto* slider = Engine::LayoutPaths::Find<Engine::Slider>(*screen, row + "slider_selected_briefcase_item");
    ASSERT_NE(slider, nullptr);
    // The range comes before the value, so that 3 is the top when it is set.
    ASSERT_TRUE(slider->SetRange(1.0f, 3.0f));
    (void)slider->SetValue(3.0f);
    auto* add = Engine::LayoutPaths::Find<Engine::Button>(*screen, row + "img_briefcase_add_button_bg");
    auto* subtract = Engine::LayoutPaths::Find<Engine::Button>(*screen, row + "img_briefcase_subtract_button_bg");
    ASSERT_NE(add, nullptr);
    ASSERT_NE(subtract, nullptr);
    std::vector<float> reported;
    // Added after the range and starting value are set, so the setup's own changes stay out of the
    // list.
    slider->OnValueChanged().AddListener([&](float value) { reported.push_back(value); });
    add->OnClick().Invoke(); // at the top already: no change
    subtract->OnClick().Invoke();
    subtract->OnClick().Invoke();
    subtract->OnClick().Invoke(); // at the bottom: no change
    add->OnClick().Invoke();
    // From 3 the five presses give 3, 2, 1, 1, 2, and just the three real changes are reported. A
    // press at a limit that still reported its value would add an extra 3 or 1 and fail.
    EXPECT_EQ(reported, (std::vector<float>{2.0f, 1.0f, 2.0f}));
}

TEST_P(VaultDocument, TheBriefcasePanelWithTierAndStepperIsLegible)
{
    Engine::GameObject* screen = Open();
    ASSERT_NE(screen, nullptr);
    Engine::LayoutPaths::FindObject(*screen, "rect_vault_selected_briefcase_item")->SetActive(true);
    // Hides stars 3 and 4 to give the header a lower tier's look; the other stars are left as they
    // were.
    for (const int k : {3, 4})
        Engine::LayoutPaths::FindObject(*screen, "rect_vault_selected_briefcase_item/Header/img_briefcase_icon_frame/"
                                                 "img_briefcase_tier_star_" +
                                                     std::to_string(k))
            ->SetActive(false);
    SetText(*screen, "rect_vault_selected_briefcase_item/img_key_info_bg/txt_briefcase_key_quantity_info",
            "Keys 12 of 20");
    SetText(*screen, "rect_vault_selected_briefcase_item/Buttons/btn_open_selected_briefcase_item/Label", "Open 6");
    const auto result = CheckScreen();
    EXPECT_TRUE(result.Report.Passed()) << result.Describe();
    KeepPicture(result, "VaultBriefcaseTier");
}

// Runs every test above once for each entry of kPhoneScreens. SizeName supplies the suffix of the
// test names, which must differ between entries.
INSTANTIATE_TEST_SUITE_P(Phones, VaultDocument, testing::ValuesIn(Engine::LayoutScreenTest::kPhoneScreens),
                         Engine::LayoutScreenTest::SizeName);

} // namespace
} // namespace Ruvadi::Economy::Vault
