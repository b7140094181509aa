// The vault screen's document on both phones, with a page of tiles of long texts and with the selected-item panel
// open, through the legibility check; and its binder finding every node it binds.

#include "core/tests/LogCapture.h"
#include "economy/vault/VaultScreenView.h"
#include "engine/render/tests/LayoutScreenTest.h"
#include "engine/ui/LayoutContent.h"
#include "engine/ui/LayoutPaths.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <string>

namespace Ruvadi::Economy::Vault
{
namespace
{

class VaultDocument : public Engine::LayoutScreenTest
{
protected:
    // The scene's document brings its own canvas, as the scene shows it: built at the root, not under the screens'
    // canvas.
    Engine::GameObject* ShowScene() { return ShowDocument(VaultScreenView::kDocument); }
    Engine::GameObject* Open()
    {
        Engine::GameObject* screen = ShowScene();
        if (screen == nullptr)
            return nullptr;
        SetText(*screen, "Content/Pages/vault_page_1/vault_pg_1_title_text", "Briefcases of the Harbour District");
        SetText(*screen, "Content/Pages/vault_page_1/vault_pg_1_capacity_num_text", "Capacity 9999 of 9999");
        return screen;
    }
    void AddTiles(Engine::GameObject& screen, int count)
    {
        std::string error;
        const auto tile = Engine::LayoutContent::Load(*Runtime, VaultScreenView::kTileDocument, &error);
        ASSERT_NE(tile, nullptr) << error;
        auto* list = Engine::LayoutPaths::FindObject(screen, "Content/Pages/vault_page_1/vault_page_1_list");
        ASSERT_NE(list, nullptr);
        for (int i = 0; i < count; ++i)
        {
            Engine::GameObject& shown = tile->Instantiate(*Runtime, &list->GetTransform());
            SetText(shown, "vault_item_sub_select_button/vault_item_sub_name", "Tier 2 Briefcase of the Night Market");
            SetText(shown, "vault_item_sub_select_button/vault_item_sub_quantity", "x" + std::to_string(99 * (i + 1)));
        }
    }
};

TEST_P(VaultDocument, APageOfFourTilesIsLegible)
{
    Engine::GameObject* screen = Open();
    ASSERT_NE(screen, nullptr);
    AddTiles(*screen, 4);
    const auto result = CheckScreen();
    EXPECT_TRUE(result.Report.Passed()) << result.Describe();
    KeepPicture(result, "VaultPage");
}

TEST_P(VaultDocument, TheSelectedItemPanelIsLegible)
{
    Engine::GameObject* screen = Open();
    ASSERT_NE(screen, nullptr);
    Engine::LayoutPaths::FindObject(*screen, "vault_selected_item_rect")->SetActive(true);
    SetText(*screen, "vault_selected_item_rect/vault_sel_item_title", "Tonic of the Harbour District");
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
    Engine::LayoutPaths::FindObject(*screen, "rect_vault_selected_briefcase_item/img_cant_afford_notif")
        ->SetActive(true);
    SetText(*screen, "rect_vault_selected_briefcase_item/Keys/txt_briefcase_key_quantity_info", "Keys 9999 of 9999");
    const auto result = CheckScreen();
    EXPECT_TRUE(result.Report.Passed()) << result.Describe();
    KeepPicture(result, "VaultBriefcase");
}

TEST_P(VaultDocument, TheBinderFindsEveryNodeItBinds)
{
    Engine::GameObject* screen = ShowScene();
    ASSERT_NE(screen, nullptr);
    Core::Testing::LogCapture log;
    ASSERT_EQ(VaultScreenView::Build(*Runtime, *screen), screen);
    EXPECT_TRUE(log.Containing("ui/scenes/Vault.layout").empty()) << "every bound node exists";
    EXPECT_TRUE(log.Containing("ui/scenes/VaultTile.layout").empty()) << "the tile document loads";
}

INSTANTIATE_TEST_SUITE_P(Phones, VaultDocument, testing::ValuesIn(Engine::LayoutScreenTest::kPhoneScreens),
                         Engine::LayoutScreenTest::SizeName);

} // namespace
} // namespace Ruvadi::Economy::Vault
