// The character-select screen's loadout panels (standin/CombatLoadoutPanels): each panel document with its bindings
// under the screens' canvas, the element every control binds to, and the open states with the longest texts they
// hold, drawn on both phone screens through the legibility check.

#include "combat/presentation/ui/OathboundCharacterSelectTween.h"
#include "engine/GameObject.h"
#include "engine/ObjectTemplate.h"
#include "engine/Transform.h"
#include "engine/render/tests/LayoutScreenTest.h"
#include "engine/ui/LayoutContent.h"
#include "engine/ui/LayoutPaths.h"
#include "engine/ui/Text.h"
#include "standin/CombatCharacterSelectView.h"
#include "ui/controls/tweens/SeriesTweensUIControl.h"
#include "ui/framework/api/IUIControl.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::App
{
namespace
{

struct PanelCase
{
    const char* Placeholder;
    std::vector<const char*> Ids;                           // bound element ids the panel must hold
    std::vector<const char*> Shown;                         // nodes made active for the picture (paths)
    std::vector<std::pair<const char*, const char*>> Texts; // node path, text
    const char* List = nullptr;                             // a list filled with Count rows of Row for the picture
    const char* Row = nullptr;
    int Count = 0;
    std::vector<std::pair<const char*, const char*>> RowTexts; // node name in each row, text
};

const std::vector<PanelCase> kPanels = {
    {"EnemyOverviewPanel",
     {"Enemy_Overview_Screen_Controller.onewave.enemy_characters", "Enemy_Overview_Screen_Controller.enemy_waves",
      "Enemy_Overview_Screen_Controller.single_parent", "Enemy_Overview_Screen_Controller.multiple_parent",
      "Enemy_Overview_Screen_Controller.rect_character_info", "Enemy_Overview_Screen_Controller.background",
      "Enemy_Overview_Screen_Controller.rect_faction", "Enemy_Overview_Screen_Controller.faction_preview.img_faction",
      "Enemy_Overview_Screen_Controller.btn_back", "Enemy_Overview_Screen_Controller.preview.img_portrait",
      "Enemy_Overview_Screen_Controller.preview.img_health_fill", "Enemy_Overview_Screen_Controller.preview.txt_level",
      "Enemy_Overview_Screen_Controller.preview.txt_name",
      "Enemy_Overview_Screen_Controller.preview.faction2.txt_faction_bonus_name",
      "Enemy_Overview_Screen_Controller.wave_pips_counter"},
     {"rect_character_info/rect_faction", "rect_list/multiple_parent"},
     {{"rect_character_info/txt_name", "Professor Malvane Thorncastle"},
      {"rect_character_info/preview/txt_level", "99"},
      {"rect_character_info/rect_faction/faction1/rect_faction_bonus_parent/txt_faction_bonus_name", "GROLLAX"},
      {"rect_character_info/rect_faction/faction2/rect_faction_bonus_parent/txt_faction_bonus_name", "GROLLAX"}},
     "rect_list/multiple_parent/enemy_waves",
     "ui/combat/EnemyWavePage.layout",
     2,
     {}},
    {"DifficultyPanel",
     {"Combat_Difficulty_Slider_Controller.difficulty_veryeasy", "Combat_Difficulty_Slider_Controller.difficulty_easy",
      "Combat_Difficulty_Slider_Controller.difficulty_medium",
      "Combat_Difficulty_Slider_Controller.difficulty_challenging",
      "Combat_Difficulty_Slider_Controller.difficulty_extrachallenging"},
     {"difficulty_extrachallenging"},
     {},
     nullptr,
     nullptr,
     0,
     {}},
    {"RecommendationPanel",
     {"Combat_Loadout_Optimization_Controller.recommended_btn",
      "Combat_Loadout_Optimization_Controller.recommended_animator"},
     {"recommended_btn/recommended_animator/on_mark"},
     {},
     nullptr,
     nullptr,
     0,
     {}},
    {"SlotPickerPanel",
     {"Combat_Loadout_Controller.rect_parent", "Combat_Loadout_Controller.header_txt",
      "Combat_Loadout_Controller.set_slot.btn_loadout_press", "Combat_Loadout_Controller.set_slot.txt_loadout_name",
      "Combat_Loadout_Controller.selected_faction_1.rect_faction_bonus_parent",
      "Combat_Loadout_Controller.selected_faction_2.txt_faction_bonus_name", "Combat_Loadout_Controller.input_search",
      "Combat_Loadout_Controller.loadout_selection", "Combat_Loadout_Controller.change_loadout_back",
      "Combat_Loadout_Controller.confirm_slot", "Combat_Loadout_Controller.confirm_slot_rect",
      "Combat_Loadout_Controller.confirm_slot_disabled_rect"},
     {"rect_parent/Panel/Factions/selected_faction_1/rect_faction_bonus_parent"},
     {{"rect_parent/Panel/header_txt", "Choose an Ally"},
      {"rect_parent/Panel/Factions/selected_faction_1/rect_faction_bonus_parent/txt_faction_bonus_name", "GROLLAX"}},
     "rect_parent/Panel/loadout_selection",
     "ui/combat/LoadoutItem.layout",
     6,
     {{"txt_loadout_name", "Professor Malvane Thorncastle"},
      {"txt_loadout_tier", "99"},
      {"txt_loadout_daily_limit", "99/99"}}},
};

class LoadoutPanelsLayout : public Engine::LayoutScreenTest
{
protected:
    // The panel's document under the screens' canvas, bound by its row; null when the row or the document is
    // missing.
    Engine::GameObject* ShowPanel(const char* placeholder)
    {
        for (const CharacterSelectPanel& panel : CombatLoadoutPanels())
            if (panel.Placeholder == std::string_view(placeholder))
            {
                Engine::GameObject* shown = Show(panel.Document);
                if (shown != nullptr && panel.Bind != nullptr)
                    panel.Bind(*Runtime, *shown);
                return shown;
            }
        return nullptr;
    }
    std::set<std::string> BoundIds() const
    {
        std::set<std::string> ids;
        for (const UI::Framework::IUIControl* control :
             Canvas->GetComponentsInChildren<UI::Framework::IUIControl>(Engine::IncludeInactive::Yes))
            ids.insert(control->Id());
        return ids;
    }
};

TEST_P(LoadoutPanelsLayout, EveryPanelBindsItsElementsAndIsLegibleOpen)
{
    ASSERT_EQ(CombatLoadoutPanels().size(), kPanels.size()) << "a panel of the table has no case here";
    for (const PanelCase& c : kPanels)
    {
        SCOPED_TRACE(c.Placeholder);
        Engine::GameObject* panel = ShowPanel(c.Placeholder);
        ASSERT_NE(panel, nullptr);
        const auto ids = BoundIds();
        for (const char* id : c.Ids)
            EXPECT_TRUE(ids.contains(id)) << id;
        for (const char* path : c.Shown)
        {
            Engine::GameObject* node = Engine::LayoutPaths::FindObject(*panel, path);
            ASSERT_NE(node, nullptr) << path;
            node->SetActive(true);
        }
        for (const auto& [path, text] : c.Texts)
        {
            Engine::GameObject* node = Engine::LayoutPaths::FindObject(*panel, path);
            ASSERT_NE(node, nullptr) << path;
            ASSERT_NE(node->GetComponent<Engine::Text>(), nullptr) << path;
            node->GetComponent<Engine::Text>()->SetText(text);
        }
        if (c.List != nullptr)
        {
            Engine::GameObject* list = Engine::LayoutPaths::FindObject(*panel, c.List);
            ASSERT_NE(list, nullptr) << c.List;
            std::string error;
            const auto row = Engine::LayoutContent::Load(*Runtime, c.Row, &error);
            ASSERT_NE(row, nullptr) << error;
            for (int r = 0; r < c.Count; ++r)
            {
                Engine::GameObject& made = row->Instantiate(*Runtime, &list->GetTransform());
                for (const auto& [name, text] : c.RowTexts)
                    for (Engine::Text* shownText :
                         made.GetComponentsInChildren<Engine::Text>(Engine::IncludeInactive::Yes))
                        if (shownText->Owner().Name() == name)
                            shownText->SetText(text);
            }
        }
        const auto shown = CheckScreen();
        EXPECT_TRUE(shown.Report.Passed()) << shown.Describe();
    }
}

// The line-up's fly-in is placed in the screen's template: the start-combat controller's tween element plays the
// sequence over the three hero cards behind the avatar's panel, the centre one the second; the screen stays legible
// with the cards in their starting places.
TEST_P(LoadoutPanelsLayout, TheScreenPlacesTheFlyInOverItsThreeHeroCards)
{
    Engine::GameObject* screen = ShowDocument(CombatCharacterSelectView::kDocument);
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(CombatCharacterSelectView::Build(*Runtime, *screen), nullptr);
    auto* cards = Engine::LayoutPaths::FindObject(*screen, "Backdrop/hero_panels");
    ASSERT_NE(cards, nullptr);
    const auto* flyIn = cards->GetComponent<Combat::Presentation::OathboundCharacterSelectTween>();
    ASSERT_NE(flyIn, nullptr);
    const auto* control = cards->GetComponent<UI::Controls::Tweens::SeriesTweensUIControl>();
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->Id(), "Start_Combat_Screen_Controller.char_select_fly_in");
    const std::array<Engine::Transform*, 3> panels{flyIn->panel1, flyIn->panel2, flyIn->panel3};
    for (std::size_t i = 0; i < panels.size(); ++i)
    {
        ASSERT_NE(panels[i], nullptr) << i;
        EXPECT_EQ(panels[i]->Owner().Name(), "hero_panel_" + std::to_string(i + 1));
    }
    EXPECT_GT(flyIn->panel2Move.y, 0.0f) << "the cards rise into place";
    const auto shown = CheckScreen();
    EXPECT_TRUE(shown.Report.Passed()) << shown.Describe();
}

// A paid fight's price: each item of the cost view "combat" shows its picture, the amount asked, its name and what the
// player holds against the amount, bound to the cost view's elements and legible with two items, a long name cut
// short on its one line.
TEST_P(LoadoutPanelsLayout, ThePaidCostRowShowsEachItemsPictureAmountNameAndOwnedAmount)
{
    Engine::GameObject* screen = ShowDocument(CombatCharacterSelectView::kDocument);
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(CombatCharacterSelectView::Build(*Runtime, *screen), nullptr);
    // The slot picker opens over the screen only when a slot is tapped (its controller hides it when built).
    auto* picker = Engine::LayoutPaths::FindObject(*screen, "Content/SlotPickerPanel");
    ASSERT_NE(picker, nullptr);
    picker->SetActive(false);
    std::set<std::string> ids; // the screen brings its own canvas
    for (const UI::Framework::IUIControl* control :
         screen->GetComponentsInChildren<UI::Framework::IUIControl>(Engine::IncludeInactive::Yes))
        ids.insert(control->Id());
    const std::string items = "Content/StartCombatPanel/cost_line/cost_items/store_slot_cost_parent_";
    // As the screen shows a paid fight: "Free" hidden, both items shown.
    auto* free = Engine::LayoutPaths::FindObject(*screen, "Content/StartCombatPanel/cost_line/cost_override_text");
    ASSERT_NE(free, nullptr);
    free->SetActive(false);
    for (const char* n : {"1", "2"})
    {
        auto* item = Engine::LayoutPaths::FindObject(*screen, items + n);
        ASSERT_NE(item, nullptr) << n;
        item->SetActive(true);
        for (const char* element : {"icon_", "text_", "name_text_", "parent_"})
            EXPECT_TRUE(
                ids.contains(std::string("Start_Combat_Screen_Controller.combat.store_slot_cost_") + element + n))
                << element << n;
        EXPECT_TRUE(ids.contains(std::string("Start_Combat_Screen_Controller.combat.store_slot_owned_cost_text_") + n));
        for (const auto& [node, text] :
             std::vector<std::pair<std::string, std::string>>{{"store_slot_cost_text_", "150"},
                                                              {"store_slot_cost_name_text_", "Ancient Vault Credits"},
                                                              {"store_slot_owned_cost_text_", "9999 / 150"}})
        {
            auto* shown = Engine::LayoutPaths::FindObject(*screen, items + n + "/" + node + n);
            ASSERT_NE(shown, nullptr) << node << n;
            ASSERT_NE(shown->GetComponent<Engine::Text>(), nullptr);
            shown->GetComponent<Engine::Text>()->SetText(text);
        }
    }
    const auto shown = CheckScreen();
    EXPECT_TRUE(shown.Report.Passed()) << shown.Describe();
    KeepPicture(shown, "CombatCharacterSelect-paid-cost");
}

INSTANTIATE_TEST_SUITE_P(Phones, LoadoutPanelsLayout, testing::ValuesIn(Engine::LayoutScreenTest::kPhoneScreens),
                         Engine::LayoutScreenTest::SizeName);

} // namespace
} // namespace Ruvadi::App
