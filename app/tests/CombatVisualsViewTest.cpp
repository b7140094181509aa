// The combat screen's document on both phones as its view binds it: the fight's longest texts with every banner and
// the combo popup up, the pause panel open over it, and the heal button bound to the consumables screen's controller.

#include "standin/CombatVisualsView.h"

#include "app/ControllerTable.h"
#include "engine/GameObject.h"
#include "engine/render/tests/LayoutScreenTest.h"
#include "engine/tween/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutContent.h"
#include "engine/ui/LayoutPaths.h"
#include "engine/ui/Text.h"
#include "ui/controls/BasicButtonUIControl.h"
#include "ui/controls/BasicImageUIControl.h"
#include "ui/framework/manager/ControllerRegistrar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace Ruvadi::App
{
namespace
{

class CombatVisualsOnPhones : public Engine::LayoutScreenTest
{
protected:
    // The scene's document brings its own canvas: built at the root and bound, as the scene shows it.
    Engine::GameObject* ShowScene()
    {
        auto* screen = ShowDocument(CombatVisualsView::kDocument);
        return screen != nullptr ? CombatVisualsView::Build(*Runtime, *screen) : nullptr;
    }
    static void Show(Engine::GameObject& screen, const std::string& path)
    {
        auto* node = Engine::LayoutPaths::FindObject(screen, path);
        ASSERT_NE(node, nullptr) << path;
        node->SetActive(true);
    }
};

TEST_P(CombatVisualsOnPhones, TheLongestTextsWithEveryBannerUpAreLegible)
{
    Engine::GameObject* screen = ShowScene();
    ASSERT_NE(screen, nullptr);
    SetText(*screen, "Hud/turn_parent_rect/turn_txt", "ENEMY TURN");
    SetText(*screen, "Hud/waveinfo_rect_parent/waveinfo_wave_count", "WAVE 10/10");
    Show(*screen, "Hud/combo_parent_rect");
    SetText(*screen, "Hud/combo_parent_rect/combo_count_txt", "99");
    SetText(*screen, "Hud/combo_parent_rect/combo_damage_percent", "250.5%");
    SetText(*screen, "Hud/combat_ui/friendly_health_rect/txt_health_value", "99999/99999");
    SetText(*screen, "Hud/combat_ui/friendly_health_rect/txt_shield_value", "99999/99999");
    SetText(*screen, "Hud/combat_ui/rect_ap/text_ap_value", "10");
    const auto shown = CheckScreen();
    EXPECT_TRUE(shown.Report.Passed()) << shown.Describe();
    KeepPicture(shown, "CombatVisuals-banners");
}

TEST_P(CombatVisualsOnPhones, TheOpenPausePanelIsLegible)
{
    Engine::GameObject* screen = ShowScene();
    ASSERT_NE(screen, nullptr);
    Show(*screen, "Hud/pause_menu_parent/pause_panel");
    SetText(*screen, "Hud/pause_menu_parent/pause_panel/panel/pause_menu_wave_count", "10/10");
    const auto shown = CheckScreen();
    EXPECT_TRUE(shown.Report.Passed()) << shown.Describe();
    KeepPicture(shown, "CombatVisuals-paused");
}

// The heal button of the fight's screen is the consumables screen controller's: its view is bound to that
// controller's button, and the app's controller table makes the controller, so the press opens the popup.
TEST_P(CombatVisualsOnPhones, TheHealButtonBelongsToTheConsumablesScreensController)
{
    Engine::GameObject* screen = ShowScene();
    ASSERT_NE(screen, nullptr);
    auto* node = Engine::LayoutPaths::FindObject(*screen, "Hud/combat_ui/btn_consumables");
    ASSERT_NE(node, nullptr);
    const auto* button = node->GetComponent<UI::Controls::BasicButtonUIControl>();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->Id(), "Consumables_Screen_Controller.btn_consumables");
    const auto rows = ControllerTable::Rows();
    EXPECT_TRUE(std::any_of(rows.begin(), rows.end(),
                            [](const UI::Framework::ControllerRegistrar& row)
                            { return row.FullName == "Ruvadi.Combat.Visuals.UI.ConsumablesScreenSonctoller"; }));
    const auto shown = CheckScreen();
    EXPECT_TRUE(shown.Report.Passed()) << shown.Describe();
}

// The attack that suits the targeted enemy is marked: "HasBonus" on a basic attack's animator shows that button's
// bonus mark, and clearing it hides the mark again; only the ranged attack shows its weapon's picture.
TEST_P(CombatVisualsOnPhones, AnAttackButtonShowsItsBonusMarkOnlyWhileItHasTheBonus)
{
    Engine::GameObject* screen = ShowScene();
    ASSERT_NE(screen, nullptr);
    struct Button
    {
        const char* Name;
        bool ShowsPortrait;
    };
    for (const Button button : {Button{"melee_button", false}, Button{"ranged_button", true}})
    {
        SCOPED_TRACE(button.Name);
        auto* node = Engine::LayoutPaths::FindObject(*screen, std::string("Hud/combat_ui/") + button.Name);
        ASSERT_NE(node, nullptr);
        auto* animator = node->GetComponentInChildren<Engine::Animator>(Engine::IncludeInactive::Yes);
        Engine::GameObject* mark = Engine::LayoutContent::FindNamed(*node, "boosted_rect");
        Engine::GameObject* portrait = Engine::LayoutContent::FindNamed(*node, "img_attack_weapon");
        ASSERT_NE(animator, nullptr);
        ASSERT_NE(mark, nullptr);
        ASSERT_NE(portrait, nullptr);
        EXPECT_EQ(portrait->ActiveSelf(), button.ShowsPortrait);
        EXPECT_FALSE(mark->ActiveSelf()) << "no bonus before the first target";
        for (const bool bonus : {true, false, true})
        {
            ASSERT_TRUE(animator->SetBool("HasBonus", bonus));
            Frame(); // the screen steps its animators itself: the app's scenes run no animation step
            EXPECT_EQ(mark->ActiveSelf(), bonus) << "HasBonus " << bonus;
        }
    }
    // Both marked at once (never in a fight, where one attack suits the target): still legible.
    const auto shown = CheckScreen();
    EXPECT_TRUE(shown.Report.Passed()) << shown.Describe();
    KeepPicture(shown, "CombatVisuals-attack-bonus");
}

// A bar's fill shows the element's amount alone: the document's own image on each fill's node, enabled again when
// its picture arrives (a frame after the document is built), draws nothing beside the view's control.
TEST_P(CombatVisualsOnPhones, EachFillIsDrawnByItsControlAloneOnceItsPictureHasArrived)
{
    Engine::GameObject* screen = ShowScene();
    ASSERT_NE(screen, nullptr);
    for (const char* fill : {"Hud/combat_ui/friendly_health_rect/health_bar/friendly_health_fill",
                             "Hud/combat_ui/friendly_health_rect/health_bar/friendly_health_red_fill",
                             "Hud/combat_ui/friendly_health_rect/shield_bar/friendly_shield_fill",
                             "Hud/combat_ui/friendly_health_rect/shield_bar/friendly_shield_red_fill",
                             "Hud/combat_ui/rect_ap/ap_bar/img_ap_fill",
                             "Hud/combat_ui/ab01_button_0/HudButton/rect_swap_parent/img_portrait_bg_fill"})
    {
        SCOPED_TRACE(fill);
        auto* node = Engine::LayoutPaths::FindObject(*screen, fill);
        ASSERT_NE(node, nullptr);
        const auto images = node->GetComponents<Engine::Image>();
        ASSERT_EQ(images.size(), 2u);
        int drawn = 0;
        for (Engine::Image* image : images)
        {
            const bool control = dynamic_cast<const UI::Controls::BasicImageUIControl*>(image) != nullptr;
            if (!control)
                image->SetEnabled(true); // as the arrival of its picture does
            if (image->IsActiveAndEnabled() && image->Color().a > 0.0f)
            {
                ++drawn;
                EXPECT_TRUE(control);
            }
        }
        EXPECT_EQ(drawn, 1);
    }
}

// The pause button's animator opens and closes the pause panel as the frames run, with nothing else stepping it.
TEST_P(CombatVisualsOnPhones, ThePauseAnimatorOpensAndClosesThePanelAsFramesRun)
{
    Engine::GameObject* screen = ShowScene();
    ASSERT_NE(screen, nullptr);
    auto* parent = Engine::LayoutPaths::FindObject(*screen, "Hud/pause_menu_parent");
    auto* panel = Engine::LayoutPaths::FindObject(*screen, "Hud/pause_menu_parent/pause_panel");
    ASSERT_NE(parent, nullptr);
    ASSERT_NE(panel, nullptr);
    auto* animator = parent->GetComponent<Engine::Animator>();
    ASSERT_NE(animator, nullptr);
    for (const bool open : {true, false})
    {
        ASSERT_TRUE(animator->SetBool("Show", open));
        Frame();
        EXPECT_EQ(panel->ActiveSelf(), open) << "Show " << open;
    }
}

INSTANTIATE_TEST_SUITE_P(Phones, CombatVisualsOnPhones, testing::ValuesIn(Engine::LayoutScreenTest::kPhoneScreens),
                         Engine::LayoutScreenTest::SizeName);

} // namespace
} // namespace Ruvadi::App
