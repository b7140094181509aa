// The gear tab's view: its document built into a page of the roster's canvas on both phones, with a full list, the
// craft overlay over its veil and the gear stats popup, through the legibility check; every element of the gear tab
// and of its overlay and popup has its view control; a damaged document leaves the page empty.

#include "ui/screens/templates/RosterGearTabView.h"

#include "core/tests/LogCapture.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/render/tests/LayoutScreenTest.h"
#include "engine/tests/ScratchFolder.h"
#include "engine/ui/LayoutContent.h"
#include "engine/ui/LayoutPaths.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/framework/api/IUIControl.h"
#include "ui/screens/RosterGearTabController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

namespace Ruvadi::UI::Screens
{
namespace
{

// Builds the gear tab for the phone size given as the test's parameter. A test calls BuildTab
// first, then finds nodes by their path under the returned tab, switches them on or off to reach
// the state it wants and fills lists or texts. Check comes last, because it judges and pictures
// the screen as it stands at that moment. Canvas and Runtime carry the shared state between these
// steps.
class RosterGearTabOnPhones : public Engine::LayoutScreenTest
{
protected:
    // The roster's canvas with an empty full-screen page, the tab built into it.
    Engine::GameObject* BuildTab()
    {
        std::string error;
        const auto canvas = Engine::LayoutContent::Load(*Runtime, kScreenCanvas, &error);
        // BuildTab returns a pointer, and gtest's ASSERT macros compile only in functions that
        // return void. So a failed load is recorded with ADD_FAILURE and reported as null, and
        // each test stops on that null with its own ASSERT_NE.
        if (canvas == nullptr)
        {
            ADD_FAILURE() << error;
            return nullptr;
        }
        Canvas = &canvas->Instantiate(*Runtime);
        Engine::GameObject& page = Runtime->CreateObject(RosterGearTabView::kPage, Canvas->GetScene());
        auto& rect = page.AddComponent<Engine::RectTransform>();
        (void)page.GetTransform().SetParent(&Canvas->GetTransform());
        // Anchors on the parent's opposite corners with no extra size stretch the page over the
        // whole canvas, whatever the phone's size, so no pixel size is written here.
        rect.SetAnchorMin({0, 0});
        rect.SetAnchorMax({1, 1});
        rect.SetSizeDelta({0, 0});
        return RosterGearTabView::Build(*Runtime, page);
    }
    // A path that leads nowhere is recorded as a failure and the root is handed back, so callers
    // always get a valid reference. The test then goes on against the wrong node, so read the
    // first failure, which names the path, before any later ones.
    Engine::GameObject& Node(Engine::GameObject& root, const std::string& path)
    {
        Engine::GameObject* node = Engine::LayoutPaths::FindObject(root, path);
        EXPECT_NE(node, nullptr) << path;
        return node != nullptr ? *node : root;
    }
    // Tiles in a list, as the list control builds them.
    void AddTiles(Engine::GameObject& list, int count)
    {
        std::string error;
        const auto tile = Engine::LayoutContent::Load(*Runtime, RosterGearTabView::kEntryDocument, &error);
        // A failed ASSERT leaves only this helper, not the test that called it. The test would
        // still go on to Check with an empty list.
        ASSERT_NE(tile, nullptr) << error;
        // The document is loaded once and instantiated count times, each copy parented to the
        // list.
        for (int i = 0; i < count; ++i)
            (void)tile->Instantiate(*Runtime, &list.GetTransform());
    }
    void Check(const char* name)
    {
        const auto result = CheckScreen();
        EXPECT_TRUE(result.Report.Passed()) << result.Describe();
        // A screen that shows next to nothing could pass the legibility report for want of
        // anything to judge. Asking for at least three dumped entries rules that out.
        EXPECT_GE(result.Dump.Entries.size(), 3U) << result.Describe();
        KeepPicture(result, name);
    }
};

TEST_P(RosterGearTabOnPhones, TheCraftableTabWithMoreTilesThanTheScreenHoldsIsLegible)
{
    Engine::GameObject* tab = BuildTab();
    ASSERT_NE(tab, nullptr);
    AddTiles(Node(*tab, "sections_view/sections/gear_tab_craftable_rect/craftable_header_rect/craftable_list"), 40);
    Check("RosterGearTab");
}

TEST_P(RosterGearTabOnPhones, TheOtherTabsAreLegible)
{
    Engine::GameObject* tab = BuildTab();
    ASSERT_NE(tab, nullptr);
    // The crafted tab's state is set by hand, node by node: the craftable header goes off and its
    // button swaps its enabled look for the disabled one, while the crafted header and button go
    // the other way. Leaving out one of these would show two tabs as chosen at once.
    Node(*tab, "sections_view/sections/gear_tab_craftable_rect/craftable_header_rect").SetActive(false);
    Node(*tab, "tabs/gear_tab_craftable_btn/gear_tab_craftable_enabled_rect").SetActive(false);
    Node(*tab, "tabs/gear_tab_craftable_btn/gear_tab_craftable_disabled_rect").SetActive(true);
    Node(*tab, "tabs/gear_tab_crafted_btn/gear_tab_crafted_enabled_rect").SetActive(true);
    Node(*tab, "tabs/gear_tab_crafted_btn/gear_tab_crafted_disabled_rect").SetActive(false);
    Engine::GameObject& crafted = Node(*tab, "sections_view/sections/gear_tab_crafted_rect/crafted_header_rect");
    crafted.SetActive(true);
    AddTiles(Node(crafted, "crafted_list"), 3);
    Check("RosterGearTabCrafted");
}

TEST_P(RosterGearTabOnPhones, TheCraftOverlayOverItsVeilIsLegible)
{
    Engine::GameObject* tab = BuildTab();
    ASSERT_NE(tab, nullptr);
    AddTiles(Node(*tab, "sections_view/sections/gear_tab_craftable_rect/craftable_header_rect/craftable_list"), 4);
    // The veil and the craft panel are separate nodes, so both are switched on. The tiles added
    // above lie beneath them, which makes the check cover the overlay with a filled list behind
    // it.
    Node(*tab, "gear_tab_veil_rect").SetActive(true);
    Node(*tab, "craft_overlay/AvatarCollectablePopup/rect_costume_craft").SetActive(true);
    Check("RosterGearTabCraft");
}

TEST_P(RosterGearTabOnPhones, TheGearStatsPopupWithThreeRowsIsLegible)
{
    Engine::GameObject* tab = BuildTab();
    ASSERT_NE(tab, nullptr);
    Node(*tab, "gear_tab_veil_rect").SetActive(true);
    Node(*tab, "craft_overlay/AvatarCollectablePopup/rect_costume_craft").SetActive(true);
    Engine::GameObject& popup = Node(*tab, "popup_rect");
    popup.SetActive(true);
    // The number n builds the paths: 2 gives panel/stat_2_rect and, inside it, stat_2_name and
    // stat_2_to. The values run from two digits to six, so the row's layout is tried with a short
    // number and a wide one.
    for (const auto& [n, name, to] :
         {std::tuple{1, "Perception", "1017"}, std::tuple{2, "Durability", "17"}, std::tuple{3, "Charisma", "999999"}})
    {
        const std::string row = "panel/stat_" + std::to_string(n);
        Node(popup, row + "_rect").SetActive(true);
        SetText(popup, row + "_rect/stat_" + std::to_string(n) + "_name", name);
        SetText(popup, row + "_rect/stat_" + std::to_string(n) + "_to", to);
    }
    Check("RosterGearTabStats");
}

TEST_P(RosterGearTabOnPhones, EveryElementOfTheTabHasItsViewControl)
{
    Engine::GameObject* tab = BuildTab();
    ASSERT_NE(tab, nullptr);
    std::vector<std::string> ids;
    // Inactive objects are included because the tab holds parts that are hidden until needed, such
    // as the veil and the popup. Without this their controls would be missing from the ids.
    for (const auto* control : tab->GetComponentsInChildren<Framework::IUIControl>(Engine::IncludeInactive::Yes))
        ids.push_back(control->Id());
    // A control's id is the tab controller's id, a dot and the element's name. Elements of the
    // overlay and the popup carry their own controller's name in between, as in
    // GearStatsPopup_Controller.stat_3_to.
    const std::string tabId = RosterGearTabController::CONTROLLER_ID;
    std::vector<std::string> expected;
    for (const char* element : {"gear_tab_craftable_rect",
                                "gear_tab_not_enough_mats_rect",
                                "gear_tab_crafted_rect",
                                "gear_tab_veil_rect",
                                "gear_tab_craftable_disabled_rect",
                                "gear_tab_craftable_enabled_rect",
                                "gear_tab_not_enough_mats_disabled_rect",
                                "gear_tab_not_enough_mats_enabled_rect",
                                "gear_tab_crafted_disabled_rect",
                                "gear_tab_crafted_enabled_rect",
                                "craftable_header_rect",
                                "not_enough_mats_header_rect",
                                "crafted_header_rect",
                                "gear_tab_craftable_btn",
                                "gear_tab_not_enough_mats_btn",
                                "gear_tab_crafted_btn",
                                "craftable_list",
                                "not_enough_mats_list",
                                "crafted_list",
                                "AvatarCollectablePopup_Controller.rect_costume_craft",
                                "AvatarCollectablePopup_Controller.rect_costume_equip",
                                "AvatarCollectablePopup_Controller.img_costume",
                                "AvatarCollectablePopup_Controller.btn_craft_costume",
                                "AvatarCollectablePopup_Controller.btn_close_overlay",
                                "GearStatsPopup_Controller.popup_rect",
                                "GearStatsPopup_Controller.gear_img",
                                "GearStatsPopup_Controller.dismiss_button",
                                "GearStatsPopup_Controller.stat_1_rect",
                                "GearStatsPopup_Controller.stat_2_name",
                                "GearStatsPopup_Controller.stat_3_from",
                                "GearStatsPopup_Controller.stat_3_to"})
        expected.push_back(tabId + "." + element);
    // The check runs one way: each expected id must be present, but a control that is not listed
    // above fails nothing. EXPECT rather than ASSERT lets one run name all the missing ids.
    for (const auto& id : expected)
        EXPECT_NE(std::find(ids.begin(), ids.end(), id), ids.end()) << id;
}

INSTANTIATE_TEST_SUITE_P(Phones, RosterGearTabOnPhones, testing::ValuesIn(Engine::LayoutScreenTest::kPhoneScreens),
                         Engine::LayoutScreenTest::SizeName);

class DamagedGearTab : public Engine::LayoutScreenTest
{
};

TEST_P(DamagedGearTab, ADamagedDocumentIsLoggedAndLeavesThePageEmpty)
{
    const Engine::Testing::ScratchFolder folder("gear-tab-");
    const auto scenes = folder.Path() / "ui" / "scenes";
    std::filesystem::create_directories(scenes);
    // The theme is copied intact, so the layout written next is the only damaged document in the
    // folder.
    std::filesystem::copy_file(std::filesystem::path(RUVADI_APP_CONTENT_DIR) / "theme.json",
                               folder.Path() / "theme.json");
    // The text ends right after the children list is opened, so it is not valid JSON and cannot be
    // parsed.
    Engine::Testing::WriteFile(scenes / "RosterGearTab.layout.json", R"({"name": "T", "children": [)");
    // The content folder is switched and the log capture started before Build runs. Otherwise
    // Build would read the app's real document, or its message would be missed.
    UseContentFolder(folder.Path());
    Core::Testing::LogCapture log;
    Engine::GameObject& page = Runtime->CreateObject(RosterGearTabView::kPage);
    EXPECT_EQ(RosterGearTabView::Build(*Runtime, page), nullptr);
    EXPECT_TRUE(page.GetTransform().Children().empty());
    // Exactly one line is expected, so both a silent failure and a repeated message fail the test.
    EXPECT_EQ(log.Containing("the gear tab stays empty").size(), 1U);
}

// One phone size is enough here, since a document that cannot be parsed gives nothing to lay out.
INSTANTIATE_TEST_SUITE_P(Phones, DamagedGearTab, testing::Values(Engine::LayoutScreenTest::kPhoneScreens[0]),
                         Engine::LayoutScreenTest::SizeName);

} // namespace
} // namespace Ruvadi::UI::Screens
