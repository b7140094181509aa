// The map interaction notice's document on both phones, in each of its two layouts with the longest texts, and its
// row of the popup template with a view control for each of its controller's elements.

#include "engine/GameObject.h"
#include "engine/render/tests/LayoutScreenTest.h"
#include "engine/ui/LayoutPaths.h"
#include "engine/ui/Text.h"
#include "ui/framework/api/IUIControl.h"
#include "ui/screens/MapInteractionNoticeController.h"
#include "ui/screens/templates/MapInteractionNoticeView.h"
#include "ui/screens/templates/PopupTemplates.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace Ruvadi::UI::Screens
{
namespace
{

// Shows the notice's layout at each of the kPhoneScreens sizes, switches the nodes of one variant
// on or off by their paths, and then has the base fixture check the screen and keep a picture. The
// last test takes another way: it builds the popup from a template row and compares the ids of the
// controls found in it with the controller's elements.
class NoticeDocument : public Engine::LayoutScreenTest
{
protected:
    // A missing node fails the test and prints its path. The ASSERT returns from this helper only,
    // so the calling test carries on with its next line.
    void SetActive(Engine::GameObject& screen, const char* path, bool active)
    {
        auto* node = Engine::LayoutPaths::FindObject(screen, path);
        ASSERT_NE(node, nullptr) << path;
        node->SetActive(active);
    }
};

TEST_P(NoticeDocument, TheTwoLineNoticeIsLegible)
{
    Engine::GameObject* screen = Show("ui/popups/MapInteractionNotice.layout");
    ASSERT_NE(screen, nullptr);
    SetActive(*screen, "rect_parent", true);
    SetActive(*screen, "rect_parent/Icon/img_default_icon", false);
    SetActive(*screen, "rect_parent/Icon/img_quest_icon", true);
    Engine::LayoutPaths::Find<Engine::Text>(*screen, "rect_parent/Texts/txt_body")
        ->SetText("Your quest list is full. Complete or abandon a quest before you take another one.");
    const auto shown = CheckScreen();
    EXPECT_TRUE(shown.Report.Passed()) << shown.Describe();
    // EXPECT does not stop the test, so the picture is kept for a layout that failed the check as
    // well.
    KeepPicture(shown, "MapInteractionNotice-two-lines");
}

TEST_P(NoticeDocument, TheFullWidthNoticeIsLegible)
{
    Engine::GameObject* screen = Show("ui/popups/MapInteractionNotice.layout");
    ASSERT_NE(screen, nullptr);
    SetActive(*screen, "rect_parent", true);
    SetActive(*screen, "rect_parent/Icon/img_default_icon", false);
    // The header and body pair gives way to txt_header_full, which sits directly under rect_parent
    // and not under Texts.
    SetActive(*screen, "rect_parent/Texts/txt_header", false);
    SetActive(*screen, "rect_parent/Texts/txt_body", false);
    SetActive(*screen, "rect_parent/txt_header_full", true);
    Engine::LayoutPaths::Find<Engine::Text>(*screen, "rect_parent/txt_header_full")
        ->SetText("You are too far away. Move closer to interact with it.");
    const auto shown = CheckScreen();
    EXPECT_TRUE(shown.Report.Passed()) << shown.Describe();
    KeepPicture(shown, "MapInteractionNotice-full");
}

TEST_P(NoticeDocument, ItsPopupRowBindsEveryElementOfTheController)
{
    const std::array rows{PopupTemplates::Row{PopupTemplates::kPopupTemplate, MapInteractionNoticeView::kDocument,
                                              &MapInteractionNoticeView::Bind}};
    // Cleared right before the build, so that the count below covers only the lines Build causes.
    Console.clear();
    Engine::GameObject& popup = PopupTemplates::Build(*Runtime, PopupTemplates::kPopupTemplate, rows);
    EXPECT_EQ(LinesContaining("MapInteractionNotice"), 0) << testing::PrintToString(Console);
    std::vector<std::string> ids;
    // Inactive objects are included because some elements start switched off; the full-width test
    // has to activate txt_header_full itself.
    for (const auto* control : popup.GetComponentsInChildren<Framework::IUIControl>(Engine::IncludeInactive::Yes))
        ids.push_back(control->Id());
    // The hierarchy's order does not matter, but the expected names must stay in alphabetical
    // order. Duplicates survive the sort, so an element bound twice fails too.
    std::sort(ids.begin(), ids.end());
    std::vector<std::string> expected;
    for (const char* element : {"img_default_icon", "img_quest_icon", "rect_parent", "tween_fade", "txt_body",
                                "txt_header", "txt_header_full"})
        expected.push_back(std::string(MapInteractionNoticeController::kId) + "." + element);
    EXPECT_EQ(ids, expected);
}

INSTANTIATE_TEST_SUITE_P(Phones, NoticeDocument, testing::ValuesIn(Engine::LayoutScreenTest::kPhoneScreens),
                         Engine::LayoutScreenTest::SizeName);

} // namespace
} // namespace Ruvadi::UI::Screens
