// The character info screen's document on both phones, with long texts and with the locked panel shown, and its
// view's controls and model stage.

#include "avatar/ui/CharacterInfoView.h"

#include "animation/api/AnimationRigType.h"
#include "avatar/ui/CharacterInfoModelManager.h"
#include "avatar/ui/CharacterInfoScreenController.h"
#include "boot/services/RuntimeTagHelper.h"
#include "engine/GameObject.h"
#include "engine/render/tests/LayoutScreenTest.h"
#include "engine/ui/LayoutContent.h"
#include "engine/ui/LayoutPaths.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "ui/framework/api/IUIControl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::Avatar::UI
{
namespace
{

// Each test runs once for every value in the instantiation at the end of the file. The tests of
// legibility share one pattern: show the document, put it in the state wanted, let CheckScreen
// judge it, and keep a picture under a name of its own.
class CharacterInfoOnPhones : public Engine::LayoutScreenTest
{
protected:
    // The scene's document brings its own canvas: built at the root, as the scene shows it.
    Engine::GameObject* ShowScene() { return ShowDocument(CharacterInfoView::kDocument); }
    // Every text of the screen at a hero's longest.
    static void FillLongTexts(Engine::GameObject& screen)
    {
        // Paths start at the screen's root, so this prefix with "Stats/txt_health" gives
        // "Content/Details/Rows/Stats/txt_health". A node that is moved or renamed in the document
        // has to be changed here as well.
        const std::string rows = "Content/Details/Rows/";
        // The lengths matter here, not the wording: wide numbers, long names and sentences that
        // have to wrap. Both ability texts sit under rect_ability1, so the second ability has no
        // parent of its own in these paths.
        const std::pair<std::string, std::string> texts[] = {
            {"Content/Header/txt_name", "Elgara the Tideweaver of the Northern Reaches"},
            {"Content/txt_name_secondary", "Elgara Venn, keeper of the drowned lighthouse and its lamps"},
            {rows + "chinfo_rect_level_bg/LevelRow/chinfo_txt_level", "120"},
            {rows + "chinfo_rect_level_bg/LevelRow/txt_rank", "Rank 12"},
            {rows + "chinfo_rect_shards_bg/Counts/chinfo_text_xp", "99999/99999"},
            {rows + "rect_busy/BusyRow/txt_busy_reason", "UpgradeCrafting"},
            {rows + "rect_busy/BusyRow/txt_busy_time", "23h 59m 59s"},
            {rows + "chinfo_rect_level_bg/rect_complete/chinfo_txt_availability_complete",
             "Your hero is back from the away mission!"},
            {rows + "Stats/txt_health", "Health 99999 / 99999"},
            {rows + "Stats/txt_attack", "Attack 99999"},
            {rows + "Stats/txt_defense", "Defense 99999"},
            {rows + "rect_ability1/txt_ability1_label", "Tidal Surge of the Drowned Lighthouse"},
            {rows + "rect_ability1/txt_ability1_desc",
             "Deals 9999 damage to every enemy in the lane and pushes them back one row, soaking their shields."},
            {rows + "rect_ability1/txt_ability2_label", "Lamplight Ward"},
            {rows + "rect_ability1/txt_ability2_desc",
             "Shields every ally for 9999 and heals the weakest one for 9999."},
            {rows + "Bio/txt_bio",
             "Raised by the lighthouse keepers of the northern reaches, Elgara learned to read the tides before she "
             "could walk, and now she keeps the lamps burning for every hero lost at sea."},
        };
        // The texts go straight into the document's nodes with no controller involved, so these
        // checks cover the layout and not the formatting of real hero data.
        for (const auto& [path, text] : texts)
            SetText(screen, path, text);
    }

    // The details as far as they scroll (0 the top, 1 the end): the last rows come into the window.
    static void ScrollDetails(Engine::GameObject& screen, float fromTop)
    {
        // The engine's scroll position runs the other way, 1 at the top and 0 at the bottom, hence
        // the subtraction below: fromTop 1 becomes 0, and 0.25 becomes 0.75.
        auto* scroll = Engine::LayoutPaths::Find<Engine::ScrollRect>(screen, "Content/Details");
        // A fatal assertion needs a function returning void and leaves just this function. The
        // failure is recorded, but the calling test goes on.
        ASSERT_NE(scroll, nullptr);
        scroll->SetVerticalNormalizedPosition(1.0F - fromTop);
    }
};

// Covers the top of the details, as the document opens; the rows further down are the next test's
// concern.
TEST_P(CharacterInfoOnPhones, AHeroWithLongTextsIsLegible)
{
    Engine::GameObject* screen = ShowScene();
    // Fatal because the next line dereferences the pointer.
    ASSERT_NE(screen, nullptr);
    FillLongTexts(*screen);
    const auto shown = CheckScreen();
    EXPECT_TRUE(shown.Report.Passed()) << shown.Describe();
    // Reached even when the check above fails, since EXPECT does not stop the test, so a failing
    // layout also gets its picture.
    KeepPicture(shown, "CharacterInfo-long-texts");
}

TEST_P(CharacterInfoOnPhones, TheDetailsScrolledToTheEndAreLegible)
{
    Engine::GameObject* screen = ShowScene();
    ASSERT_NE(screen, nullptr);
    FillLongTexts(*screen);
    (void)CheckScreen(); // the layout placed once, so the scroll knows the details' height
    // 1 is the very end. The texts had to be in place before this, because their wrapped height
    // decides how far the details can scroll.
    ScrollDetails(*screen, 1.0F);
    // This second check is the one that is judged; the result of the first was discarded.
    const auto shown = CheckScreen();
    EXPECT_TRUE(shown.Report.Passed()) << shown.Describe();
    KeepPicture(shown, "CharacterInfo-details-end");
}

// The locked state is set by hand, with the panel on and the level and shards rows off, so it does
// not depend on the controller's own decision about when a hero is locked.
TEST_P(CharacterInfoOnPhones, TheLockedPanelIsLegible)
{
    Engine::GameObject* screen = ShowScene();
    ASSERT_NE(screen, nullptr);
    // The three lookups are used without a null check, so these paths must name nodes that exist
    // in the document.
    Engine::LayoutPaths::FindObject(*screen, "Content/chinfo_rect_locked")->SetActive(true);
    Engine::LayoutPaths::FindObject(*screen, "Content/Details/Rows/chinfo_rect_level_bg")->SetActive(false);
    Engine::LayoutPaths::FindObject(*screen, "Content/Details/Rows/chinfo_rect_shards_bg")->SetActive(false);
    // A mission title long enough to wrap, as this sentence is the panel's variable part.
    SetText(*screen, "Content/chinfo_rect_locked/chinfo_txt_locked",
            "Complete the mission The Lighthouse at the End of the Drowned Road to unlock this hero.");
    const auto shown = CheckScreen();
    EXPECT_TRUE(shown.Report.Passed()) << shown.Describe();
    KeepPicture(shown, "CharacterInfo-locked");
}

TEST_P(CharacterInfoOnPhones, TheCraftPopupOverItsVeilIsLegible)
{
    Engine::GameObject* screen = ShowScene();
    ASSERT_NE(screen, nullptr);
    // Build works on the object it is given and returns that same object, so the pointer from
    // ShowScene stays good for the lookups that follow.
    ASSERT_EQ(CharacterInfoView::Build(*Runtime, *screen), screen);
    FillLongTexts(*screen);
    Engine::GameObject* veil = Engine::LayoutPaths::FindObject(*screen, "chinfo_rect_popup");
    Engine::GameObject* popup = Engine::LayoutPaths::FindObject(*screen, "AvatarCollectablePopup/rect_costume_craft");
    ASSERT_NE(veil, nullptr);
    ASSERT_NE(popup, nullptr);
    // Both are switched on by the test itself. The veil is a node of its own beside the popup's
    // parent, so showing one does not show the other.
    veil->SetActive(true);
    popup->SetActive(true);
    // The veil is drawn over the screen's content and under the popup.
    const auto& children = screen->GetTransform().Children();
    // Gives a node's place among the screen's direct children. Siblings are drawn in that order,
    // later ones on top, so comparing two places tells which covers the other. A node that is not
    // a direct child gets the number of children, one past the last place.
    const auto at = [&children](const Engine::GameObject& node)
    {
        return std::find_if(children.begin(), children.end(),
                            [&node](const auto* child) { return &child->Owner() == &node; }) -
               children.begin();
    };
    // With Content at 0, the veil at 1 and the popup's parent at 2, both comparisons hold. The
    // parent is compared, not the popup, because rect_costume_craft sits one level deeper and
    // would not be found among the direct children.
    EXPECT_LT(at(*Engine::LayoutPaths::FindObject(*screen, "Content")), at(*veil));
    EXPECT_LT(at(*veil), at(*Engine::LayoutPaths::FindObject(*screen, "AvatarCollectablePopup")));
    const auto shown = CheckScreen();
    EXPECT_TRUE(shown.Report.Passed()) << shown.Describe();
    KeepPicture(shown, "CharacterInfo-craft-popup");
}

// Looks at the wiring and not the picture: which control ids exist after Build, and what the model
// stage and the camera anchor hold.
TEST_P(CharacterInfoOnPhones, TheViewBindsItsControlsAndStagesThreeSlots)
{
    Engine::GameObject* screen = ShowScene();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(CharacterInfoView::Build(*Runtime, *screen), screen);
    std::vector<std::string> ids;
    // Inactive nodes are included because a control on a hidden panel must be bound as well;
    // without the flag it would be missing from the list.
    for (auto* control :
         screen->GetComponentsInChildren<Ruvadi::UI::Framework::IUIControl>(Engine::IncludeInactive::Yes))
        ids.push_back(control->Id());
    // Each id must be present in full, prefix included where it has one. Further ids are allowed,
    // so adding a control does not break the test, while renaming one does, and the failure prints
    // the missing id.
    for (const char* id : {"Char_Info_Controller.chinfo_btn_back",
                           "Char_Info_Controller.chinfo_btn_left",
                           "Char_Info_Controller.chinfo_btn_right",
                           "Char_Info_Controller.chinfo_txt_level",
                           "Char_Info_Controller.chinfo_text_xp",
                           "Char_Info_Controller.chinfo_txt_locked",
                           "Char_Info_Controller.chinfo_btn_locked_cta",
                           "Char_Info_Controller.chinfo_xp_bar_fill",
                           "Char_Info_Controller.chinfo_txt_availability_complete",
                           "Char_Info_Controller.chinfo_training_list",
                           "Char_Info_Controller.chinfo_rect_popup",
                           "txt_name",
                           "txt_health",
                           "txt_rank",
                           "txt_bio",
                           "txt_ability1_label",
                           "txt_ability1_desc",
                           "txt_ability2_label",
                           "txt_ability2_desc",
                           "txt_busy_reason",
                           "txt_busy_time",
                           "rect_busy",
                           "rect_complete",
                           "rect_ability1"})
        EXPECT_NE(std::find(ids.begin(), ids.end(), id), ids.end()) << id;
    // Looked up in the runtime by name and not under the screen, since the models stand in the
    // world and not in the screen's layout.
    auto* stage = Runtime->Find(CharacterInfoView::kModelStage);
    ASSERT_NE(stage, nullptr);
    auto* models = stage->GetComponent<CharacterInfoModelManager>();
    ASSERT_NE(models, nullptr);
    // The left, centre and right slots, in that order; index 1 is used below as the centre.
    EXPECT_EQ(models->CharacterPositions.size(), 3U);
    EXPECT_NE(models->_idleFidgetConfig, nullptr);

    // The screen camera's anchor: in front of the centre slot, found by whichever rig the centre model has.
    auto* anchor = Runtime->Find("CameraAnchor");
    ASSERT_NE(anchor, nullptr);
    const auto* tags = anchor->GetComponent<Boot::Services::RuntimeTagHelper>();
    ASSERT_NE(tags, nullptr);
    // Runs through the enum's values from 0 up to Tiny, so a rig type numbered above Tiny would
    // not be covered until this bound is changed.
    for (int rig = 0; rig <= static_cast<int>(Animation::AnimationRigType::Tiny); ++rig)
        EXPECT_TRUE(tags->HasTag(CharacterInfoScreenController::AnimationRigTypeToTag(rig))) << rig;
    // The vector from the anchor to the centre slot. With the anchor at z = -5 and the slot at z =
    // 0 it is +5, in front of the camera; an x of 0 puts the model in the middle of the view.
    const Engine::Vector3 toCentre = models->CharacterPositions[1]->Position() - anchor->GetTransform().Position();
    EXPECT_GT(toCentre.z, 0.0F); // the camera, looking along +z, sees the centre model
    EXPECT_FLOAT_EQ(toCentre.x, 0.0F);
}

// Without an instantiation the TEST_P bodies above would not run. Each phone size adds one run of
// all five tests, and SizeName gives the runs names that tell the sizes apart.
INSTANTIATE_TEST_SUITE_P(Phones, CharacterInfoOnPhones, testing::ValuesIn(Engine::LayoutScreenTest::kPhoneScreens),
                         Engine::LayoutScreenTest::SizeName);

} // namespace
} // namespace Ruvadi::Avatar::UI
