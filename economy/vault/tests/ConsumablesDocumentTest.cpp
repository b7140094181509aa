// The consumables popup's document on both phones, in its health view with three tiles of long texts and in its
// away-mission view, through the legibility check; and its binder finding every node it binds.

#include "core/tests/LogCapture.h"
#include "economy/vault/ConsumablesController.h"
#include "economy/vault/ConsumablesView.h"
#include "engine/ObjectTemplate.h"
#include "engine/render/tests/LayoutScreenTest.h"
#include "engine/ui/LayoutContent.h"
#include "engine/ui/LayoutPaths.h"
#include "engine/ui/Text.h"
#include "ui/controls/NonScrollingListUIControl.h"
#include "ui/framework/text/TextRider.h"
#include "ui/screens/templates/PopupTemplates.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Ruvadi::Economy::Vault
{
namespace
{

class ConsumablesDocument : public Engine::LayoutScreenTest
{
protected:
    Engine::GameObject* Open(bool awayMission)
    {
        Engine::GameObject* popup = Show(ConsumablesView::kDocument);
        if (popup == nullptr)
            return nullptr;
        Engine::LayoutPaths::FindObject(*popup, "popup_rect")->SetActive(true);
        Engine::LayoutPaths::FindObject(*popup, "popup_rect/Panel/away_mission_rect")->SetActive(awayMission);
        Engine::LayoutPaths::FindObject(*popup, "popup_rect/Panel/Health")->SetActive(!awayMission);
        SetText(*popup, "popup_rect/Panel/title_text", "Consumables");
        return popup;
    }
    // Opens the popup, binds it as its view does and makes one tile through the bound list's item, as the list
    // makes its tiles; null when the popup, the list or its item is missing.
    Engine::GameObject* OpenBoundWithATile()
    {
        Engine::GameObject* popup = Open(false);
        if (popup == nullptr)
            return nullptr;
        UI::Screens::PopupDocument document(*popup, ConsumablesView::kDocument);
        ConsumablesView::Bind(document);
        auto* list = Engine::LayoutPaths::FindObject(*popup, "popup_rect/Panel/consumables_list");
        auto* control = list != nullptr ? list->GetComponent<UI::Controls::NonScrollingListUIControl>() : nullptr;
        if (control == nullptr || control->LayoutItem() == nullptr)
            return nullptr;
        return &control->LayoutItem()->Instantiate(*Runtime, &list->GetTransform());
    }
    void AddTiles(Engine::GameObject& popup, int count)
    {
        std::string error;
        const auto tile = Engine::LayoutContent::Load(*Runtime, ConsumablesView::kTileDocument, &error);
        ASSERT_NE(tile, nullptr) << error;
        auto* list = Engine::LayoutPaths::FindObject(popup, "popup_rect/Panel/consumables_list");
        ASSERT_NE(list, nullptr);
        for (int i = 0; i < count; ++i)
        {
            Engine::GameObject& shown = tile->Instantiate(*Runtime, &list->GetTransform());
            SetText(shown, "Texts/label", "Tonic of the Harbour District's Night Market");
            SetText(shown, "Texts/effect_text", "Restores a quarter of your health before the next fight");
            SetText(shown, "quantity_parent/quantity_text", "x" + std::to_string(12 * (i + 1)));
        }
    }
};

TEST_P(ConsumablesDocument, TheHealthViewWithThreeTilesIsLegible)
{
    Engine::GameObject* popup = Open(false);
    ASSERT_NE(popup, nullptr);
    AddTiles(*popup, 3);
    const auto result = CheckScreen();
    EXPECT_TRUE(result.Report.Passed()) << result.Describe();
    KeepPicture(result, "ConsumablesHealth");
}

TEST_P(ConsumablesDocument, TheAwayMissionViewIsLegible)
{
    Engine::GameObject* popup = Open(true);
    ASSERT_NE(popup, nullptr);
    SetText(*popup, "popup_rect/Panel/away_mission_rect/awaymission_timer_cdt", "01:59:59");
    AddTiles(*popup, 1);
    const auto result = CheckScreen();
    EXPECT_TRUE(result.Report.Passed()) << result.Describe();
    KeepPicture(result, "ConsumablesAwayMission");
}

// Bound as the popup binds it, with the tiles its list makes: the image views keep the document's look.
TEST_P(ConsumablesDocument, TheBoundHealthViewWithATileIsLegible)
{
    Engine::GameObject* tile = OpenBoundWithATile();
    ASSERT_NE(tile, nullptr);
    Engine::GameObject& shown = *tile;
    SetText(shown, "Texts/label", "Tonic");
    SetText(shown, "Texts/effect_text", "Restores a quarter of your health");
    SetText(shown, "quantity_parent/quantity_text", "x12");
    const auto result = CheckScreen();
    EXPECT_TRUE(result.Report.Passed()) << result.Describe();
    KeepPicture(result, "ConsumablesHealthBound");
}

// The controller hands the tile its texts as keys (the item's name and effect, the quantity's format): each text of
// a tile the bound list makes resolves its key through a rider instead of showing it.
TEST_P(ConsumablesDocument, EachTextOfABoundTileResolvesItsKey)
{
    Engine::GameObject* tile = OpenBoundWithATile();
    ASSERT_NE(tile, nullptr);
    Engine::GameObject& shown = *tile;
    for (const char* path : {"Texts/label", "Texts/effect_text", "quantity_parent/quantity_text"})
    {
        Engine::GameObject* text = Engine::LayoutPaths::FindObject(shown, path);
        ASSERT_NE(text, nullptr) << path;
        EXPECT_NE(text->GetComponent<UI::Framework::Text::TextRider>(), nullptr) << path;
    }
}

TEST_P(ConsumablesDocument, TheBinderFindsEveryNodeItBinds)
{
    Engine::GameObject* popup = Show(ConsumablesView::kDocument);
    ASSERT_NE(popup, nullptr);
    UI::Screens::PopupDocument document(*popup, ConsumablesView::kDocument);
    Core::Testing::LogCapture log;
    ConsumablesView::Bind(document);
    EXPECT_TRUE(log.Containing("popup ui/popups/Consumables.layout").empty()) << "every bound node exists";
    for (const char* path : {"popup_rect", "popup_rect/Panel/title_text", "popup_rect/Panel/consumables_list",
                             "popup_rect/Panel/Health/health_slider", "popup_rect/Panel/Health/shields_slider",
                             "popup_rect/Panel/away_mission_rect/location_img", "popup_rect/Panel/Buttons/store_btn",
                             "popup_rect/Panel/Buttons/cop_close_btn"})
        EXPECT_NE(Engine::LayoutPaths::FindObject(*popup, path), nullptr) << path;
}

INSTANTIATE_TEST_SUITE_P(Phones, ConsumablesDocument, testing::ValuesIn(Engine::LayoutScreenTest::kPhoneScreens),
                         Engine::LayoutScreenTest::SizeName);

} // namespace
} // namespace Ruvadi::Economy::Vault
