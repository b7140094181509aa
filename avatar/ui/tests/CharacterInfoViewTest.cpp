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
#include "engine/ui/Text.h"
#include "ui/framework/api/IUIControl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace Ruvadi::Avatar::UI
{
namespace
{

class CharacterInfoOnPhones : public Engine::LayoutScreenTest
{
protected:
    // The scene's document brings its own canvas: built at the root, as the scene shows it.
    Engine::GameObject* ShowScene() { return ShowDocument(CharacterInfoView::kDocument); }
};

TEST_P(CharacterInfoOnPhones, AHeroWithLongTextsIsLegible)
{
    Engine::GameObject* screen = ShowScene();
    ASSERT_NE(screen, nullptr);
    SetText(*screen, "Content/Header/txt_name", "Elgara the Tideweaver of the Northern Reaches");
    SetText(*screen, "Content/txt_name_secondary", "Elgara Venn, keeper of the drowned lighthouse and its lamps");
    SetText(*screen, "Content/chinfo_rect_level_bg/chinfo_txt_level", "120");
    SetText(*screen, "Content/chinfo_rect_shards_bg/chinfo_text_xp", "99999/99999");
    SetText(*screen, "Content/Stats/txt_health", "Health 99999 / 99999");
    SetText(*screen, "Content/Stats/txt_attack", "Attack 99999");
    SetText(*screen, "Content/Stats/txt_defense", "Defense 99999");
    const auto shown = CheckScreen();
    EXPECT_TRUE(shown.Report.Passed()) << shown.Describe();
    KeepPicture(shown, "CharacterInfo-long-texts");
}

TEST_P(CharacterInfoOnPhones, TheLockedPanelIsLegible)
{
    Engine::GameObject* screen = ShowScene();
    ASSERT_NE(screen, nullptr);
    Engine::LayoutPaths::FindObject(*screen, "Content/chinfo_rect_locked")->SetActive(true);
    Engine::LayoutPaths::FindObject(*screen, "Content/chinfo_rect_level_bg")->SetActive(false);
    Engine::LayoutPaths::FindObject(*screen, "Content/chinfo_rect_shards_bg")->SetActive(false);
    SetText(*screen, "Content/chinfo_rect_locked/chinfo_txt_locked",
            "Complete the mission The Lighthouse at the End of the Drowned Road to unlock this hero.");
    const auto shown = CheckScreen();
    EXPECT_TRUE(shown.Report.Passed()) << shown.Describe();
    KeepPicture(shown, "CharacterInfo-locked");
}

TEST_P(CharacterInfoOnPhones, TheViewBindsItsControlsAndStagesThreeSlots)
{
    Engine::GameObject* screen = ShowScene();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(CharacterInfoView::Build(*Runtime, *screen), screen);
    std::vector<std::string> ids;
    for (auto* control :
         screen->GetComponentsInChildren<Ruvadi::UI::Framework::IUIControl>(Engine::IncludeInactive::Yes))
        ids.push_back(control->Id());
    for (const char* id : {"Char_Info_Controller.chinfo_btn_back", "Char_Info_Controller.chinfo_btn_left",
                           "Char_Info_Controller.chinfo_btn_right", "Char_Info_Controller.chinfo_txt_level",
                           "Char_Info_Controller.chinfo_text_xp", "Char_Info_Controller.chinfo_txt_locked",
                           "Char_Info_Controller.chinfo_btn_locked_cta", "txt_name", "txt_health"})
        EXPECT_NE(std::find(ids.begin(), ids.end(), id), ids.end()) << id;
    auto* stage = Runtime->Find(CharacterInfoView::kModelStage);
    ASSERT_NE(stage, nullptr);
    auto* models = stage->GetComponent<CharacterInfoModelManager>();
    ASSERT_NE(models, nullptr);
    EXPECT_EQ(models->CharacterPositions.size(), 3U);
    EXPECT_NE(models->_idleFidgetConfig, nullptr);

    // The screen camera's anchor: in front of the centre slot, found by whichever rig the centre model has.
    auto* anchor = Runtime->Find("CameraAnchor");
    ASSERT_NE(anchor, nullptr);
    const auto* tags = anchor->GetComponent<Boot::Services::RuntimeTagHelper>();
    ASSERT_NE(tags, nullptr);
    for (int rig = 0; rig <= static_cast<int>(Animation::AnimationRigType::Tiny); ++rig)
        EXPECT_TRUE(tags->HasTag(CharacterInfoScreenController::AnimationRigTypeToTag(rig))) << rig;
    const Engine::Vector3 toCentre = models->CharacterPositions[1]->Position() - anchor->GetTransform().Position();
    EXPECT_GT(toCentre.z, 0.0F); // the camera, looking along +z, sees the centre model
    EXPECT_FLOAT_EQ(toCentre.x, 0.0F);
}

INSTANTIATE_TEST_SUITE_P(Phones, CharacterInfoOnPhones, testing::ValuesIn(Engine::LayoutScreenTest::kPhoneScreens),
                         Engine::LayoutScreenTest::SizeName);

} // namespace
} // namespace Ruvadi::Avatar::UI
