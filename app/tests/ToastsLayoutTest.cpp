// The toast banner as the player sees it: its view (the document with the toasts controller's controls) in the
// popup template, up and in place, with the longest texts a quest toast shows, drawn on both phone screens through
// the legibility check; and the band's colour across the top of the screen.

#include "engine/GameObject.h"
#include "engine/render/tests/LayoutScreenTest.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutPaths.h"
#include "engine/ui/Text.h"
#include "ui/screens/templates/PopupTemplates.h"
#include "ui/screens/templates/ToastsView.h"

#include <gtest/gtest.h>

#include <string>

namespace Ruvadi::App
{
namespace
{

using UI::Screens::ToastsView;

// The view is built without its controller running a toast: ShowBanner loads the banner's row and
// SlideIn puts a group where the animation would leave it. Tests that skip SlideIn see the banner
// as it is first built.
class ToastsLayout : public Engine::LayoutScreenTest
{
protected:
    Engine::GameObject* ShowBanner()
    {
        UseContentFolder(RUVADI_APP_CONTENT_DIR);
        // The banner's row alone, in the popup template as the run builds it.
        const UI::Screens::PopupTemplates::Row row{UI::Screens::PopupTemplates::kPopupTemplate, ToastsView::kDocument,
                                                   &ToastsView::Bind};
        Engine::GameObject& popups =
            UI::Screens::PopupTemplates::Build(*Runtime, UI::Screens::PopupTemplates::kPopupTemplate, {&row, 1});
        // ASSERT_* needs a function returning void, so a failed lookup goes back to the caller as
        // a null pointer and each test asserts on it before use.
        return Engine::LayoutPaths::FindObject(popups, "Toasts");
    }
    // Where the slide in leaves a group: at its shown marker.
    static void SlideIn(Engine::GameObject& banner, const char* group)
    {
        // The group name also gives the marker's name: "ContentGroup" moves
        // toast_rect_parent/ContentGroup to toast_rect_parent/ContentGroupShown. A missing node
        // ends this helper alone; the calling test goes on, but is already marked failed.
        auto* node = Engine::LayoutPaths::FindObject(banner, std::string("toast_rect_parent/") + group);
        auto* shown = Engine::LayoutPaths::FindObject(banner, std::string("toast_rect_parent/") + group + "Shown");
        ASSERT_NE(node, nullptr) << group;
        ASSERT_NE(shown, nullptr) << group;
        // Group and marker share the parent toast_rect_parent, so the local position can be copied
        // as it is, on every screen size.
        node->GetTransform().LocalPosition = shown->GetTransform().LocalPosition;
    }
};

TEST_P(ToastsLayout, TheBannerInPlaceIsLegibleAcrossTheTop)
{
    Engine::GameObject* banner = ShowBanner();
    ASSERT_NE(banner, nullptr);
    auto* parent = Engine::LayoutPaths::FindObject(*banner, "toast_rect_parent");
    ASSERT_NE(parent, nullptr);
    // No toast is run here, so the test itself does what one would: it switches the parent on and
    // moves both groups into place before anything is checked.
    parent->SetActive(true);
    SlideIn(*banner, "ContentGroup");
    SlideIn(*banner, "ButtonGroup");
    Engine::LayoutPaths::Find<Engine::Text>(*banner, "toast_rect_parent/ContentGroup/toast_txt_header")
        ->SetText("Quest completed: the longest quest title a toast can hold");
    Engine::LayoutPaths::Find<Engine::Text>(*banner, "toast_rect_parent/ContentGroup/toast_txt_body")
        ->SetText("You completed the task Investigate the disturbance at the old harbour and claimed its reward.");
    Engine::LayoutPaths::Find<Engine::Text>(*banner, "toast_rect_parent/ButtonGroup/toast_btn_nav/toast_txt_btn")
        ->SetText("Show me the mission");
    // Texts and positions have to be set by now, since the report and the picture both come from
    // this one check.
    const auto shown = CheckScreen();
    EXPECT_TRUE(shown.Report.Passed()) << shown.Describe();
    // The legibility check above is an EXPECT, so the picture is kept for looking at even when
    // that check fails.
    KeepPicture(shown, "Toasts");
    // Four pixels in from the corner, clear of the texts. It is the same 40, 40, 72 that the toast
    // road's picture test looks for in the running app.
    const auto corner = shown.Picture.Pixel(4, 4);
    EXPECT_EQ(corner.r, 40);
    EXPECT_EQ(corner.g, 40);
    EXPECT_EQ(corner.b, 72);
}

// Neither SlideIn nor SetActive is called, so the positions compared are those the document itself
// gives the groups.
TEST_P(ToastsLayout, TheGroupsWaitAboveTheBannerUntilAToastSlidesThemIn)
{
    Engine::GameObject* banner = ShowBanner();
    ASSERT_NE(banner, nullptr);
    for (const char* group : {"ContentGroup", "ButtonGroup"})
    {
        auto* node = Engine::LayoutPaths::FindObject(*banner, std::string("toast_rect_parent/") + group);
        auto* hidden = Engine::LayoutPaths::FindObject(*banner, std::string("toast_rect_parent/") + group + "Hidden");
        auto* shownAt = Engine::LayoutPaths::FindObject(*banner, std::string("toast_rect_parent/") + group + "Shown");
        ASSERT_NE(node, nullptr) << group;
        ASSERT_NE(hidden, nullptr) << group;
        ASSERT_NE(shownAt, nullptr) << group;
        // Exact equality is meant: the group has to start on its marker, not merely near it.
        EXPECT_EQ(node->GetTransform().LocalPosition.y, hidden->GetTransform().LocalPosition.y) << group;
        // Hidden minus shown is positive, so y grows upwards and the groups come down into place.
        // Moving one marker in the document without the other, or without kSlideDistance, fails
        // here.
        EXPECT_FLOAT_EQ(hidden->GetTransform().LocalPosition.y - shownAt->GetTransform().LocalPosition.y,
                        ToastsView::kSlideDistance)
            << group;
    }
    const auto* parent = Engine::LayoutPaths::FindObject(*banner, "toast_rect_parent");
    ASSERT_NE(parent, nullptr);
    const auto* button =
        Engine::LayoutPaths::Find<Engine::Button>(*banner, "toast_rect_parent/ButtonGroup/toast_btn_nav");
    ASSERT_NE(button, nullptr);
    ASSERT_NE(button->TargetGraphic(), nullptr);
    // The button's graphic has to sit on the button's own object, not on a child such as its label
    // toast_txt_btn.
    EXPECT_EQ(&button->TargetGraphic()->Owner(), &button->Owner());
}

INSTANTIATE_TEST_SUITE_P(Phones, ToastsLayout, testing::ValuesIn(Engine::LayoutScreenTest::kPhoneScreens),
                         Engine::LayoutScreenTest::SizeName);

} // namespace
} // namespace Ruvadi::App
