// The roster screen's document on both phones through the legibility check (a full grid with long names, locked
// and unlocked cells, the sort panel open), and the view controls its builder binds for the controller.

#include "ui/screens/templates/RosterScreenView.h"

#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/render/tests/LayoutScreenTest.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutContent.h"
#include "engine/ui/LayoutPaths.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/controls/TabView.h"
#include "ui/framework/api/IUIControl.h"
#include "ui/framework/controls/RosterFilterButtonGroup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace Ruvadi::UI::Screens
{
namespace
{

// Five tests share one fixture, and each starts by showing the scene afresh. The two legibility
// tests set the scene's nodes by hand without running the builder, so what they check is the look
// of the document itself. The other three run RosterScreenView::Build on the shown scene, then
// find the controls by node path or id, press engine buttons and read the result back. Node paths
// tie it all together, this one leading to the grid's content inside the allies page, so a node
// renamed in the document must be renamed here too.
const std::string kGrid =
    std::string(RosterScreenView::kAlliesPage) + "/roster_rect_list/roster_character_list/Viewport/Content";

// Keeps no state of its own: a test passes the object it got from ShowScene to FillGrid, which
// needs the scene shown first. A failed ASSERT inside FillGrid ends only that helper; the failure
// is recorded and the calling test goes on.
class RosterScreenOnPhones : public Engine::LayoutScreenTest
{
protected:
    // The scene's document brings its own canvas, as the scene shows it: built at the root, not under the screens'
    // canvas.
    Engine::GameObject* ShowScene() { return ShowDocument(RosterScreenView::kDocument); }

    // The grid as the list fills it: one row holding a cell per hero; every third hero unlocked.
    void FillGrid(Engine::GameObject& screen, int heroes, const std::string& name)
    {
        Engine::GameObject* content = Engine::LayoutPaths::FindObject(screen, kGrid);
        ASSERT_NE(content, nullptr);
        std::string error;
        const auto row = Engine::LayoutContent::Load(*Runtime, RosterScreenView::kRowDocument, &error);
        const auto cell = Engine::LayoutContent::Load(*Runtime, RosterScreenView::kEntryDocument, &error);
        ASSERT_NE(row, nullptr) << error;
        ASSERT_NE(cell, nullptr) << error;
        // The row is made without a parent so that its rect can be set up before it joins the
        // content. Both anchors lie on the parent's top edge, from x 0 to x 1, so a width delta of
        // 0 makes the row exactly as wide as the content, while the height stays what the row's
        // document gives it. The pivot at the top centre lets the row hang down from that edge.
        Engine::GameObject& rowObject = row->Instantiate(*Runtime);
        auto* rect = rowObject.GetComponent<Engine::RectTransform>();
        ASSERT_NE(rect, nullptr);
        (void)rect->SetAnchorMin({0.0F, 1.0F});
        (void)rect->SetAnchorMax({1.0F, 1.0F});
        (void)rect->SetPivot({0.5F, 1.0F});
        (void)rect->SetSizeDelta({0.0F, rect->SizeDelta().y});
        ASSERT_TRUE(rowObject.GetTransform().SetParent(&content->GetTransform()));
        for (int i = 0; i < heroes; ++i)
        {
            Engine::GameObject& entry = cell->Instantiate(*Runtime, &rowObject.GetTransform());
            // With 12 heroes the cells 0, 3, 6 and 9 are unlocked and the other eight locked; with
            // 6 heroes only 0 and 3 are unlocked.
            const bool unlocked = i % 3 == 0;
            Engine::LayoutPaths::Find<Engine::Text>(entry, "txt_name")->SetText(name);
            // Set on locked cells too, where it stays unseen because the rect around it is
            // switched off below.
            Engine::LayoutPaths::Find<Engine::Text>(entry, "rect_unlocked_info/txt_level")->SetText("Level 120");
            Engine::LayoutPaths::FindObject(entry, "Portrait/rect_locked")->SetActive(!unlocked);
            Engine::LayoutPaths::FindObject(entry, "Portrait/rect_slots")->SetActive(unlocked);
            Engine::LayoutPaths::FindObject(entry, "rect_unlocked_info")->SetActive(unlocked);
            // The badge goes to the second cell alone, which is a locked one since 1 % 3 is not 0,
            // so a grid needs at least two heroes to show it.
            Engine::LayoutPaths::FindObject(entry, "Portrait/rect_badge")->SetActive(i == 1);
        }
    }
};

TEST_P(RosterScreenOnPhones, AFullGridWithLongNamesIsLegible)
{
    Engine::GameObject* screen = ShowScene();
    ASSERT_NE(screen, nullptr);
    // The long name goes into all twelve cells, so it is measured beside the locked look as well
    // as the unlocked one.
    FillGrid(*screen, 12, "Marigold Ashveil-Thornbury of the Northern Reach");
    const auto shown = CheckScreen();
    // The picture is handed over before the verdict is tested, so a failing screen leaves one to
    // look at too.
    KeepPicture(shown, "roster");
    EXPECT_TRUE(shown.Report.Passed()) << shown.Describe();
}

TEST_P(RosterScreenOnPhones, TheOpenSortPanelAndTheGearTabAreLegible)
{
    Engine::GameObject* screen = ShowScene();
    ASSERT_NE(screen, nullptr);
    // A short name and half the heroes are enough here, as the panel and the tabs are what this
    // test is about.
    FillGrid(*screen, 6, "Vexa");
    Engine::LayoutPaths::FindObject(*screen, std::string(RosterScreenView::kAlliesPage) + "/roster_sub_filter")
        ->SetActive(true);
    // The chosen sort shows its highlight under its label.
    Engine::LayoutPaths::FindObject(*screen, std::string(RosterScreenView::kAlliesPage) +
                                                 "/roster_sub_filter/btn_filter_name_az/" +
                                                 RosterScreenView::kSortHighlight)
        ->SetActive(true);
    // The gear tab's look: its enabled rect and the allies' disabled one.
    for (const char* path : {"Content/Tabs/roster_allies_tab_btn/roster_tab_allies_enabled_rect",
                             "Content/Tabs/roster_gear_tab_btn/roster_gear_tab_disabled_rect"})
        Engine::LayoutPaths::FindObject(*screen, path)->SetActive(false);
    // The tabs' look is a pair of rects per button, and exactly one of each pair may be on.
    // Nothing is bound in this test to switch them, so all four are set by hand; leaving out one
    // call would draw both looks over each other or neither. The page below remains the allies'
    // one.
    for (const char* path : {"Content/Tabs/roster_allies_tab_btn/roster_tab_allies_disabled_rect",
                             "Content/Tabs/roster_gear_tab_btn/roster_gear_tab_enabled_rect"})
        Engine::LayoutPaths::FindObject(*screen, path)->SetActive(true);
    const auto shown = CheckScreen();
    KeepPicture(shown, "roster-sort");
    EXPECT_TRUE(shown.Report.Passed()) << shown.Describe();
}

TEST_P(RosterScreenOnPhones, TheBuilderBindsEveryShownElementAndBuildsTheGearTabIntoItsPage)
{
    Engine::GameObject* screen = ShowScene();
    ASSERT_NE(screen, nullptr);
    // Build returns the very object it was given, so the controls are added to the shown scene and
    // not to a copy.
    ASSERT_EQ(RosterScreenView::Build(*Runtime, *screen), screen);
    std::vector<std::string> ids;
    // Inactive objects have to be included, as some of the bound elements, such as the look a tab
    // is not showing, can be switched off at this point.
    for (const auto* control : screen->GetComponentsInChildren<Framework::IUIControl>(Engine::IncludeInactive::Yes))
        ids.push_back(control->Id());
    for (const char* element :
         {"back_button", "roster_tab_allies_enabled_rect", "roster_tab_allies_disabled_rect",
          "roster_gear_tab_enabled_rect", "roster_gear_tab_disabled_rect", "roster_allies_tab_btn",
          "roster_gear_tab_btn", "roster_allies_rect_header", "roster_gear_rect_header", "roster_input_search",
          "roster_btn_filter", "roster_rect_list", "roster_character_list", "roster_sub_filter.rect_filter",
          "roster_sub_filter.btn_filter_unlocked", "roster_sub_filter.btn_filter_name_az",
          "roster_sub_filter.btn_filter_new", "roster_sub_filter.btn_filter_upgrades",
          "roster_sub_filter.btngroup_filter"})
    {
        const std::string id = std::string("Roster_Controller.") + element;
        // A count of exactly 1 catches an element left unbound (0) as well as one bound twice (2).
        EXPECT_EQ(std::count(ids.begin(), ids.end(), id), 1) << id;
    }
    Engine::GameObject* page = Engine::LayoutPaths::FindObject(*screen, std::string(RosterScreenView::kGearPage) + "/" +
                                                                            RosterScreenView::kGearTabPage);
    ASSERT_NE(page, nullptr);
    // One child means the gear tab was put into its page once, with nothing else beside it.
    EXPECT_EQ(page->GetTransform().Children().size(), 1U);
    // The gear tab's controls carry their own controller's prefix instead of Roster_Controller,
    // yet they turn up in the same search because they sit below this screen.
    EXPECT_EQ(std::count(ids.begin(), ids.end(), "RosterGearTab_Controller.gear_tab_craftable_btn"), 1);
}

// The sort panel's button group is the roster's filter group: a pressed sort shows its highlight alone and its label
// takes the chosen sort's text material, the others the plain one.
TEST_P(RosterScreenOnPhones, APressedSortShowsItsHighlightAloneAndTakesTheChosenTextMaterial)
{
    Engine::GameObject* screen = ShowScene();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(RosterScreenView::Build(*Runtime, *screen), screen);
    const std::string panel = std::string(RosterScreenView::kAlliesPage) + "/roster_sub_filter";
    ASSERT_NE(Engine::LayoutPaths::Find<Framework::RosterFilterButtonGroup>(*screen, panel), nullptr);
    // The panel must be active before the frame below, or the group would not start and the
    // presses would find no group listening.
    Engine::LayoutPaths::FindObject(*screen, panel)->SetActive(true);
    Frame(); // the group starts and takes its buttons
    // Takes an index into kSortButtons. With -1 no index matches, so every highlight must be off,
    // and the materials are left unchecked because no press has set them yet.
    const auto expectChosen = [&](int chosen)
    {
        for (int i = 0; i < static_cast<int>(RosterScreenView::kSortButtons.size()); ++i)
        {
            const std::string button = panel + "/" + RosterScreenView::kSortButtons[static_cast<std::size_t>(i)];
            const auto* highlight =
                Engine::LayoutPaths::FindObject(*screen, button + "/" + RosterScreenView::kSortHighlight);
            const auto* label = Engine::LayoutPaths::Find<Engine::Text>(*screen, button + "/Label");
            ASSERT_TRUE(highlight != nullptr && label != nullptr) << button;
            EXPECT_EQ(highlight->ActiveSelf(), i == chosen) << button;
            if (chosen < 0)
                continue;
            ASSERT_NE(label->GetMaterial(), nullptr) << button;
            EXPECT_EQ(label->GetMaterial()->Name(),
                      i == chosen ? RosterScreenView::kChosenSortTextMaterial : RosterScreenView::kSortTextMaterial)
                << button;
        }
    };
    expectChosen(-1); // no sort is chosen until one is pressed
    const auto press = [&](const char* button)
    {
        auto* engineButton = Engine::LayoutPaths::Find<Engine::Button>(*screen, panel + "/" + button);
        ASSERT_NE(engineButton, nullptr);
        // No frame is run between a press and the check after it, so highlight and materials have
        // to change within the press itself.
        engineButton->Press();
    };
    press("btn_filter_name_az");
    expectChosen(1);
    press("btn_filter_upgrades");
    // The second press also proves that the first choice is undone: button 1 must lose its
    // highlight and go back to the plain material while button 3 takes both.
    expectChosen(3);
}

TEST_P(RosterScreenOnPhones, TheTabButtonsTurnTheTabViewToTheirPage)
{
    Engine::GameObject* screen = ShowScene();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(RosterScreenView::Build(*Runtime, *screen), screen);
    auto* tabs = Engine::LayoutPaths::Find<Controls::TabView>(*screen, RosterScreenView::kPages);
    ASSERT_NE(tabs, nullptr);
    // With swiping off, the tab buttons pressed below are what turns the pages.
    EXPECT_FALSE(tabs->SwipingEnabled());
    const auto press = [&](const char* button)
    {
        auto* engineButton = Engine::LayoutPaths::Find<Engine::Button>(*screen, std::string("Content/Tabs/") + button);
        ASSERT_NE(engineButton, nullptr);
        engineButton->Press();
        // Gives the view 60 frames to finish turning before the index is read.
        for (int i = 0; i < 60; ++i)
            Frame();
    };
    Frame();
    EXPECT_EQ(tabs->SelectedTabIndex(), 0);
    press("roster_gear_tab_btn");
    EXPECT_EQ(tabs->SelectedTabIndex(), 1);
    // Going back as well shows that the allies button works and that index 0 was not merely the
    // starting value.
    press("roster_allies_tab_btn");
    EXPECT_EQ(tabs->SelectedTabIndex(), 0);
}

// Runs every TEST_P above once per entry of kPhoneScreens, with SizeName giving each run its name
// suffix.
INSTANTIATE_TEST_SUITE_P(Phones, RosterScreenOnPhones, testing::ValuesIn(Engine::LayoutScreenTest::kPhoneScreens),
                         Engine::LayoutScreenTest::SizeName);

} // namespace
} // namespace Ruvadi::UI::Screens
