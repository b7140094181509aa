// The craft popup's documents on both phones through the legibility check: the craft page with the longest texts,
// three stats, the ally panel and three cost lines; the equip and equipped pages; and its view: every element of the
// popup's controller has its view control, and a damaged document builds nothing.

#include "avatar/ui/AvatarCollectablePopupView.h"

#include "avatar/ui/AvatarCollectableCraftController.h"
#include "core/tests/LogCapture.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/render/tests/LayoutScreenTest.h"
#include "engine/tests/ScratchFolder.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutContent.h"
#include "engine/ui/LayoutPaths.h"
#include "engine/ui/Text.h"
#include "ui/controls/BasicImageUIControl.h"
#include "ui/controls/NonScrollingListUIControl.h"
#include "ui/framework/api/IUIControl.h"
#include "ui/framework/text/TextRider.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace Ruvadi::Avatar::UI
{
namespace
{

// Each TEST_P below runs once for every screen in kPhoneScreens. The helpers address nodes by a
// slash-separated path from the root they are given, so they work on the whole popup and on a
// single cost line alike.
class CraftPopupOnPhones : public Engine::LayoutScreenTest
{
protected:
    // A wrong path is recorded as a failure that does not stop the test, and the root comes back
    // so that the caller has something to work on. A following SetActive then acts on the root
    // itself, so after such a failure the later ones in the same test may be mere consequences.
    Engine::GameObject& Node(Engine::GameObject& root, const std::string& path)
    {
        Engine::GameObject* node = Engine::LayoutPaths::FindObject(root, path);
        EXPECT_NE(node, nullptr) << path;
        return node != nullptr ? *node : root;
    }
    // The ASSERT leaves only this helper: the test goes on with its next line. Activating the
    // text's own object does nothing for its parents, so a panel such as gear_effect_rect has to
    // be activated by the test as well.
    void SetText(Engine::GameObject& root, const std::string& path, const std::string& text)
    {
        auto* shown = Engine::LayoutPaths::Find<Engine::Text>(root, path);
        ASSERT_NE(shown, nullptr) << path;
        shown->SetText(text);
        shown->Owner().SetActive(true);
    }
    // A screen with nothing on it has nothing illegible, so the check also wants at least three
    // entries in the dump. Both expectations let the helper run on, which means the picture is
    // kept for a failing screen too, under the given name.
    void Check(const char* name)
    {
        const auto result = CheckScreen();
        EXPECT_TRUE(result.Report.Passed()) << result.Describe();
        EXPECT_GE(result.Dump.Entries.size(), 3U) << result.Describe();
        KeepPicture(result, name);
    }
};

TEST_P(CraftPopupOnPhones, TheCraftPageWithEveryPanelIsLegible)
{
    // Show puts up the document by its name and the test fills it by hand. No controller is
    // involved, so pages, panels and texts have to be switched on here.
    Engine::GameObject* popup = Show(AvatarCollectablePopupView::kDocument);
    ASSERT_NE(popup, nullptr);
    const std::string craft = "rect_costume_craft/";
    Node(*popup, "rect_costume_craft").SetActive(true);
    SetText(*popup, craft + "txt_costume_craft_name", "Vexa's Storm Runner Jacket of the Northern Reach");
    SetText(*popup, craft + "gear_slot_text", "Upper body");
    Node(*popup, craft + "gear_effect_rect").SetActive(true);
    SetText(*popup, craft + "gear_effect_rect/gear_on_collect1", "Agility +6");
    SetText(*popup, craft + "gear_effect_rect/gear_on_collect2", "Durability +2");
    SetText(*popup, craft + "gear_effect_rect/gear_on_collect3", "Perception +3");
    Node(*popup, craft + "costume_craft_ally_info").SetActive(true);
    SetText(*popup, craft + "costume_craft_ally_info/gear_level_req", "Lv 12");
    SetText(*popup, craft + "rect_craft_cost/costume_craft_materials_req", "Materials Required");
    Engine::GameObject& list = Node(*popup, craft + "rect_craft_cost/cost_list");
    list.SetActive(true);
    std::string error;
    // The cost line is a document of its own. It is loaded once and instantiated under the list
    // for each cost; a load that fails puts its error text into the assertion message.
    const auto line = Engine::LayoutContent::Load(*Runtime, AvatarCollectablePopupView::kCostLineDocument, &error);
    ASSERT_NE(line, nullptr) << error;
    // The amounts differ in width, from the five characters of "3 / 5" to the nine of "120 / 400",
    // so the lines are checked with short and long texts together.
    for (const char* cost : {"20 / 20", "3 / 5", "120 / 400"})
    {
        Engine::GameObject& made = line->Instantiate(*Runtime, &list.GetTransform());
        SetText(made, "cost_text", cost);
    }
    Check("craft-popup");
}

TEST_P(CraftPopupOnPhones, TheLockedCraftPageAndTheEquipPagesAreLegible)
{
    Engine::GameObject* popup = Show(AvatarCollectablePopupView::kDocument);
    ASSERT_NE(popup, nullptr);
    Node(*popup, "rect_costume_craft").SetActive(true);
    SetText(*popup, "rect_costume_craft/level_up_prompt", "Level Ally to Unlock Craft");
    // The locked state is the prompt shown with the craft button hidden; leaving the button active
    // would check a mixture of the two states.
    Node(*popup, "rect_costume_craft/btn_craft_costume").SetActive(false);
    Check("craft-popup-locked");
    // The same popup serves all three checks. Each page is hidden before the next is shown,
    // otherwise two pages would be on screen at once and the check would judge their overlap.
    Node(*popup, "rect_costume_craft").SetActive(false);
    Node(*popup, "rect_costume_equip").SetActive(true);
    Check("craft-popup-equip");
    Node(*popup, "rect_costume_equip").SetActive(false);
    Node(*popup, "rect_costume_equipped").SetActive(true);
    Check("craft-popup-equipped");
}

TEST_P(CraftPopupOnPhones, EveryElementOfThePopupHasItsViewControl)
{
    Engine::GameObject& parent = Runtime->CreateObject("overlay");
    Engine::GameObject* popup = AvatarCollectablePopupView::Build(*Runtime, parent, "Char_Info_Controller",
                                                                  AvatarCollectableCraftController::kControllerId);
    ASSERT_NE(popup, nullptr);
    std::set<std::string> bound;
    std::vector<Engine::GameObject*> open{popup};
    // Walks the tree with an explicit stack and gathers the ids of every control it meets. The
    // loop does not ask whether a node is active, so it makes no exception for controls on hidden
    // pages.
    while (!open.empty())
    {
        Engine::GameObject* node = open.back();
        open.pop_back();
        for (auto* control : node->GetComponents<Ruvadi::UI::Framework::IUIControl>())
            bound.insert(control->Id());
        for (auto* child : node->GetTransform().Children())
            open.push_back(&child->Owner());
    }
    // A full id is the parent controller's id, the popup controller's id and the element's name
    // joined by dots, so the list is looked up as this prefix followed by "cost_list". Only
    // absence fails: further controls in the tree are not reported.
    const std::string id = std::string("Char_Info_Controller.") + AvatarCollectableCraftController::kControllerId + ".";
    for (const char* suffix : {"txt_costume_craft_name",
                               "costume_craft_materials_req",
                               "gear_slot_text",
                               "gear_on_collect1",
                               "gear_on_collect2",
                               "gear_on_collect3",
                               "gear_level_req",
                               "level_up_prompt",
                               "costume_craft_ally_info",
                               "rect_craft_cost",
                               "rect_costume_craft",
                               "rect_costume_equip",
                               "rect_costume_equipped",
                               "gear_effect_rect",
                               "img_costume",
                               "costume_crafted",
                               "ally_icon",
                               "btn_close_overlay",
                               "btn_craft_costume",
                               "btn_costume_equip",
                               "cost_list"})
        EXPECT_TRUE(bound.contains(id + suffix)) << suffix;
}

TEST_P(CraftPopupOnPhones, EachPictureIsDrawnOnceByItsControlWithTheDocumentsLook)
{
    Engine::GameObject& parent = Runtime->CreateObject("overlay");
    Engine::GameObject* popup = AvatarCollectablePopupView::Build(*Runtime, parent, "Char_Info_Controller",
                                                                  AvatarCollectableCraftController::kControllerId);
    ASSERT_NE(popup, nullptr);
    auto* list = Engine::LayoutPaths::Find<Ruvadi::UI::Controls::NonScrollingListUIControl>(
        *popup, "rect_costume_craft/rect_craft_cost/cost_list");
    ASSERT_NE(list, nullptr);
    ASSERT_NE(list->LayoutItem(), nullptr);
    // cost_icon and icon_veil belong to the line and not to the popup, so one line is made from
    // the list's own item. The two assertions before it guard the pointers used here.
    Engine::GameObject& line = list->LayoutItem()->Instantiate(*Runtime, &list->Owner().GetTransform());
    // Path is relative to Root, which is either the popup or the cost line made above.
    struct Case
    {
        Engine::GameObject* Root;
        const char* Path;
        bool PreserveAspect;
    };
    const Case cases[] = {
        {popup, "rect_costume_craft/img_costume", true},
        {popup, "rect_costume_craft/costume_craft_ally_info/ally_icon", true},
        {popup, "rect_costume_craft/img_costume/costume_crafted", false},
        {&line, "cost_icon", true},
        {&line, "cost_icon/icon_veil", false},
    };
    // Disabled images are tolerated, but exactly one enabled image may remain on a node. If the
    // document's plain image stayed enabled beside the control, the count would be two and the
    // picture would be drawn twice.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Path);
        Engine::GameObject& node = Node(*c.Root, c.Path);
        std::vector<Engine::Image*> drawn;
        for (Engine::Image* image : node.GetComponents<Engine::Image>())
            if (image->Enabled())
                drawn.push_back(image);
        // Has to be fatal, because drawn[0] is read next. It ends the whole test, so the cases
        // after the failing one are not tried; the trace names the path.
        ASSERT_EQ(drawn.size(), 1U);
        EXPECT_NE(dynamic_cast<Ruvadi::UI::Controls::BasicImageUIControl*>(drawn[0]), nullptr);
        EXPECT_EQ(drawn[0]->PreserveAspect(), c.PreserveAspect);
    }
}

TEST_P(CraftPopupOnPhones, TheTextsThatArriveAsKeysHaveTheirRidersAndTheOthersNone)
{
    Engine::GameObject& parent = Runtime->CreateObject("overlay");
    Engine::GameObject* popup = AvatarCollectablePopupView::Build(*Runtime, parent, "Char_Info_Controller",
                                                                  AvatarCollectableCraftController::kControllerId);
    ASSERT_NE(popup, nullptr);
    const struct
    {
        const char* Path;
        bool Keyed;
    } cases[] = {
        {"rect_costume_craft/txt_costume_craft_name", true},
        {"rect_costume_craft/gear_slot_text", true},
        {"rect_costume_craft/costume_craft_ally_info/gear_level_req", false},
        {"rect_costume_craft/gear_effect_rect/gear_on_collect1", false},
    };
    // Checks both directions: a missing rider on a keyed text fails, and so does a rider on a text
    // that is expected to have none.
    for (const auto& c : cases)
        EXPECT_EQ(Node(*popup, c.Path).GetComponent<Ruvadi::UI::Framework::Text::TextRider>() != nullptr, c.Keyed)
            << c.Path;
}

TEST_P(CraftPopupOnPhones, ADamagedDocumentIsLoggedAndBuildsNothing)
{
    const Engine::Testing::ScratchFolder folder("craft-popup-");
    const auto popups = folder.Path() / "ui" / "popups";
    std::filesystem::create_directories(popups);
    // The real theme is copied in so that the popup's document is the one damaged file in the
    // folder.
    std::filesystem::copy_file(std::filesystem::path(RUVADI_APP_CONTENT_DIR) / "theme.json",
                               folder.Path() / "theme.json");
    // The text breaks off inside the open children array, so it cannot be parsed as JSON.
    Engine::Testing::WriteFile(popups / "AvatarCollectablePopup.layout.json", R"({"name": "T", "children": [)");
    // The folder is switched and the log capture started before Build, which reads the document
    // and writes the message looked for below.
    UseContentFolder(folder.Path());
    Core::Testing::LogCapture log;
    Engine::GameObject& parent = Runtime->CreateObject("overlay");
    EXPECT_EQ(AvatarCollectablePopupView::Build(*Runtime, parent, "Char_Info_Controller",
                                                AvatarCollectableCraftController::kControllerId),
              nullptr);
    EXPECT_FALSE(log.Containing("the craft popup is not shown").empty());
}

INSTANTIATE_TEST_SUITE_P(Phones, CraftPopupOnPhones, testing::ValuesIn(Engine::LayoutScreenTest::kPhoneScreens),
                         Engine::LayoutScreenTest::SizeName);

} // namespace
} // namespace Ruvadi::Avatar::UI
