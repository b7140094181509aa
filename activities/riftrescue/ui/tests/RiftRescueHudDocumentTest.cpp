// The heroics screen's document on both phones: the game in play with two shot buttons (one blocked, one
// selected), the result banner and the pause panel, through the legibility check; a shot entry as the list makes it
// keeping its document's picture and colours; and the binder finding every node.

#include "activities/riftrescue/ui/RiftRescueView.h"
#include "core/tests/LogCapture.h"
#include "engine/ContentFolder.h"
#include "engine/render/tests/LayoutScreenTest.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutContent.h"
#include "engine/ui/LayoutPaths.h"
#include "engine/ui/Text.h"
#include "ui/controls/BasicImageUIControl.h"
#include "ui/controls/NonScrollingListUIControl.h"

#include <gtest/gtest.h>

#include <string>

namespace Ruvadi::Activities::RiftRescue::UI
{
namespace
{

class HeroicsOnPhones : public Engine::LayoutScreenTest
{
protected:
    // The scene's document brings its own canvas: built at the root and bound, as the scene shows it.
    Engine::GameObject* ShowScene()
    {
        auto* screen = ShowDocument(RiftRescueView::kDocument);
        return screen != nullptr ? RiftRescueView::Build(*Runtime, *screen) : nullptr;
    }
    static void SetActive(Engine::GameObject& root, const std::string& path, bool active)
    {
        auto* node = Engine::LayoutPaths::FindObject(root, path);
        ASSERT_NE(node, nullptr) << path;
        node->SetActive(active);
    }
    // Two shot buttons in the panel's list: the plain shot selected, the spread shot blocked.
    void AddShots(Engine::GameObject& screen)
    {
        std::string error;
        const auto entry = Engine::LayoutContent::Load(*Runtime, RiftRescueView::kEntryDocument, &error);
        ASSERT_NE(entry, nullptr) << error;
        auto* content = Engine::LayoutPaths::FindObject(screen, "Hud/rr_rect_shotsPanel/shot_list/Viewport/Content");
        ASSERT_NE(content, nullptr);
        for (const char* name : {"Plain shot", "Spread shot of the eastern wardens"})
        {
            Engine::GameObject& row = entry->Instantiate(*Runtime, &content->GetTransform());
            SetText(row, "name_text", name);
            SetText(row, "charge_text", name[0] == 'P' ? "Cost 0" : "Cost 1");
            SetActive(row, "rect_active", name[0] == 'P');
            SetActive(row, "button_blocker", name[0] != 'P');
        }
    }
};

TEST_P(HeroicsOnPhones, TheGameInPlayWithTheShotPanelOpenIsLegible)
{
    Engine::GameObject* screen = ShowScene();
    ASSERT_NE(screen, nullptr);
    SetText(*screen, "Hud/TopBar/rr_stability/rr_text_stab_plate/rr_text_stab", "67%");
    SetActive(*screen, "Hud/rr_rect_shotsPanelBackground", true);
    SetActive(*screen, "Hud/rr_rect_shotsPanel", true);
    AddShots(*screen);
    const auto shown = CheckScreen();
    EXPECT_TRUE(shown.Report.Passed()) << shown.Describe();
    KeepPicture(shown, "RiftRescueHud-shots");
}

TEST_P(HeroicsOnPhones, TheMissAndResultBannersAreLegible)
{
    Engine::GameObject* screen = ShowScene();
    ASSERT_NE(screen, nullptr);
    SetText(*screen, "Hud/TopBar/rr_stability/rr_text_stab_plate/rr_text_stab", "100%");
    SetActive(*screen, "Hud/rr_img_miss", true);
    const auto missed = CheckScreen();
    EXPECT_TRUE(missed.Report.Passed()) << missed.Describe();
    SetActive(*screen, "Hud/rr_img_miss", false);
    SetActive(*screen, "Hud/rr_rect_resultPlate", true);
    SetText(*screen, "Hud/rr_rect_resultPlate/rr_text_result", "The rift collapsed");
    const auto result = CheckScreen();
    EXPECT_TRUE(result.Report.Passed()) << result.Describe();
}

TEST_P(HeroicsOnPhones, ThePausePanelIsLegible)
{
    Engine::GameObject* screen = ShowScene();
    ASSERT_NE(screen, nullptr);
    SetText(*screen, "Hud/TopBar/rr_stability/rr_text_stab_plate/rr_text_stab", "33%");
    SetActive(*screen, "Hud/rr_pause_panel_parent", true);
    const auto shown = CheckScreen();
    EXPECT_TRUE(shown.Report.Passed()) << shown.Describe();
    KeepPicture(shown, "RiftRescueHud-pause");
}

TEST_P(HeroicsOnPhones, AShotEntryKeepsTheDocumentsPictureAndBlockerColour)
{
    // The content's pictures by their bare keys, as the app registers them.
    std::string registered;
    (void)Engine::LayoutContent::RegisterFolder(Runtime->Content(), RUVADI_APP_CONTENT_DIR, &registered,
                                                Engine::ContentFolder::Keys::AlsoWithoutExtension);
    ASSERT_TRUE(registered.empty()) << registered;
    Engine::GameObject* screen = ShowScene();
    ASSERT_NE(screen, nullptr);
    SetActive(*screen, "Hud/rr_rect_shotsPanel", true);
    auto* list = Engine::LayoutPaths::Find<Ruvadi::UI::Controls::NonScrollingListUIControl>(
        *screen, "Hud/rr_rect_shotsPanel/shot_list");
    ASSERT_NE(list, nullptr);
    ASSERT_NE(list->LayoutItem(), nullptr);
    auto* content = Engine::LayoutPaths::FindObject(*screen, "Hud/rr_rect_shotsPanel/shot_list/Viewport/Content");
    ASSERT_NE(content, nullptr);
    // The row as the list makes it, with its view controls; the document's own row gives what it should draw.
    Engine::GameObject& row = list->LayoutItem()->Instantiate(*Runtime, &content->GetTransform());
    std::string error;
    const auto document = Engine::LayoutContent::Load(*Runtime, RiftRescueView::kEntryDocument, &error);
    ASSERT_NE(document, nullptr) << error;
    Engine::GameObject& authored = document->Instantiate(*Runtime);
    // The pictures load over a few frames; the control shows its picture once it is there.
    const auto* icon = Engine::LayoutPaths::Find<Ruvadi::UI::Controls::BasicImageUIControl>(row, "icon");
    ASSERT_NE(icon, nullptr);
    for (int frame = 0; frame < 30 && icon->GetSprite() == nullptr; ++frame)
        Frame();
    EXPECT_NE(icon->GetSprite(), nullptr) << "the icon shows the document's picture of a shot";
    for (const char* image : {"icon", "button_blocker"})
    {
        auto* control = Engine::LayoutPaths::Find<Ruvadi::UI::Controls::BasicImageUIControl>(row, image);
        const auto* own = Engine::LayoutPaths::Find<Engine::Image>(authored, image);
        ASSERT_NE(control, nullptr) << image;
        ASSERT_NE(own, nullptr) << image;
        EXPECT_EQ(control->Color(), own->Color())
            << image << " draws in the document's colour, not a bare control's white";
    }
}

TEST_P(HeroicsOnPhones, TheBinderFindsEveryNodeItBinds)
{
    Core::Testing::LogCapture log;
    ASSERT_NE(ShowScene(), nullptr);
    EXPECT_TRUE(log.Containing("the document has no node").empty()) << "every bound node exists";
    EXPECT_TRUE(log.Containing("shows no buttons").empty());
}

INSTANTIATE_TEST_SUITE_P(Phones, HeroicsOnPhones, testing::ValuesIn(Engine::LayoutScreenTest::kPhoneScreens),
                         Engine::LayoutScreenTest::SizeName);

} // namespace
} // namespace Ruvadi::Activities::RiftRescue::UI
