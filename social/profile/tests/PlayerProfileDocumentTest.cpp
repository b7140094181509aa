// The player profile's document on both phones in each of its states, with the code-name panel and the preset
// window open, and its view, which binds a view control to every element of the profile's controllers.

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Primitive.h"
#include "engine/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/tests/LayoutScreenTest.h"
#include "engine/tween/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputScript.h"
#include "engine/ui/InputState.h"
#include "engine/ui/LayoutContent.h"
#include "engine/ui/LayoutPaths.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "social/profile/AvatarEditorView.h"
#include "social/profile/HeroProfileController.h"
#include "social/profile/PlayerProfileAliasController.h"
#include "social/profile/PlayerProfileAvatarController.h"
#include "social/profile/PlayerProfileCodenameController.h"
#include "social/profile/PlayerProfilePresetController.h"
#include "social/profile/PlayerProfileScreenController.h"
#include "social/profile/PlayerProfileView.h"
#include "social/profile/ProfilePictureController.h"
#include "social/profile/tests/ProfileTestKit.h"
#include "ui/controls/CameraUIControl.h"
#include "ui/framework/api/ISubController.h"
#include "ui/framework/api/IUIControl.h"
#include "ui/framework/elements/ButtonGroupElement.h"
#include "ui/framework/elements/ListElement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace Ruvadi::Social::Profile
{
namespace
{

class PlayerProfileDocument : public Engine::LayoutScreenTest
{
protected:
    // The scene's document carries its own canvas: it is built alone, not under a screen canvas.
    Engine::GameObject* ShowScene() { return ShowDocument(PlayerProfileView::kDocument); }
    static void SetText(Engine::GameObject& screen, const std::string& path, const char* text)
    {
        LayoutScreenTest::SetText(screen, "PlayerProfile/" + path, text);
    }
    static void SetActive(Engine::GameObject& screen, const std::string& path, bool active)
    {
        auto* node = Engine::LayoutPaths::FindObject(screen, "PlayerProfile/" + path);
        ASSERT_NE(node, nullptr) << path;
        node->SetActive(active);
    }
    // The longest texts the controllers write: an alias of the limit's 16 characters, a long code name and large
    // figures.
    static void Fill(Engine::GameObject& screen)
    {
        SetText(screen, "HeroProfile/Header/Names/player_alias_text", "Wwwwwwwwwwwwwwww");
        SetText(screen, "HeroProfile/Header/Names/player_codename_text", "Hero1864771272");
        SetText(screen, "HeroProfile/codename_rect/codename_text", "Hero1864771272");
        SetText(screen, "HeroProfile/PictureRow/LevelColumn/player_level_text", "100");
        SetText(screen, "HeroProfile/PictureRow/LevelColumn/player_xp_text", "1234567/2500000");
        SetText(screen, "HeroProfile/CombatGrid/Health/player_hp_text", "1234567");
        SetText(screen, "HeroProfile/CombatGrid/Coins/player_coins_text", "2147483647");
        SetText(screen, "AvatarState/AliasPanel/alias_rect/alias_text", "Wwwwwwwwwwwwwwww");
    }
};

TEST_P(PlayerProfileDocument, TheHeroProfileIsLegible)
{
    Engine::GameObject* screen = ShowScene();
    ASSERT_NE(screen, nullptr);
    Fill(*screen);
    const auto shown = CheckScreen();
    EXPECT_TRUE(shown.Report.Passed()) << shown.Describe();
    KeepPicture(shown, "PlayerProfile-hero");
}

TEST_P(PlayerProfileDocument, TheEditorStateWithTheAliasFailureIsLegible)
{
    Engine::GameObject* screen = ShowScene();
    ASSERT_NE(screen, nullptr);
    Fill(*screen);
    SetActive(*screen, "HeroProfile", false);
    SetActive(*screen, "AvatarState", true);
    SetActive(*screen, "AvatarState/AliasPanel/alias_edit_text_message", true);
    SetText(*screen, "AvatarState/AliasPanel/alias_edit_text_message", "That alias cannot be used. Try another one.");
    const auto shown = CheckScreen();
    EXPECT_TRUE(shown.Report.Passed()) << shown.Describe();
    KeepPicture(shown, "PlayerProfile-editor");
}

TEST_P(PlayerProfileDocument, TheCodenamePanelWithARefusalIsLegibleOverTheScreen)
{
    Engine::GameObject* screen = ShowScene();
    ASSERT_NE(screen, nullptr);
    Fill(*screen);
    SetActive(*screen, "codename_edit_rect", true);
    const std::string input = "codename_edit_rect/codename_edit_background/_codename_edit_input_background/";
    SetText(*screen, input + "codename_edit_input", "Hero1864771272");
    SetActive(*screen, input + "Placeholder", false); // the field hides it while it holds a text
    SetText(*screen, "codename_edit_rect/codename_edit_background/codename_edit_text_message",
            "Please select a different Nickname");
    const auto shown = CheckScreen();
    EXPECT_TRUE(shown.Report.Passed()) << shown.Describe();
    KeepPicture(shown, "PlayerProfile-codename");
}

// The preset window draws one row document per configured slot (here four), each bound to its slot's elements; with
// its last slot locked and its first selected it is legible over the screen.
TEST_P(PlayerProfileDocument, ThePresetWindowDrawsOneRowPerSlotAndALockedSlotIsLegible)
{
    constexpr int kSlots = 4;
    Testing::ProfileStage services;
    Testing::ProfileWorld world;
    auto& config = world.Avatars.Config.emplace();
    for (int i = 0; i < kSlots; ++i)
        config.DefaultPresetSlots.emplace_back();
    auto presets = std::make_shared<PlayerProfilePresetController>();
    for (const auto& element : presets->FieldElements())
        presets->AddElement(element);
    services.Ui.RegisterController(presets);
    services.Ui.Show("playerprofile");
    Engine::GameObject* screen = ShowScene();
    ASSERT_NE(screen, nullptr);
    Fill(*screen);
    ASSERT_TRUE(PlayerProfileView::Bind(*screen));
    SetActive(*screen, "rect_window", true);
    Engine::GameObject* list = Engine::LayoutPaths::FindObject(*screen, PlayerProfileView::kPresetList);
    ASSERT_NE(list, nullptr);
    for (auto* control : list->GetComponents<UI::Framework::IUIControl>())
        ASSERT_TRUE(control->Register(false)) << control->Id();
    services.Screens.Loop.Frame(1.0F / 30);

    const auto rows = list->GetTransform().Children();
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(kSlots));
    for (std::size_t i = 0; i < rows.size(); ++i)
    {
        Engine::GameObject* button = Engine::LayoutPaths::FindObject(rows[i]->Owner(), "button");
        ASSERT_NE(button, nullptr) << "row " << i;
        const auto* control = button->GetComponent<UI::Framework::IUIControl>();
        ASSERT_NE(control, nullptr) << "row " << i;
        EXPECT_EQ(control->Id(), std::string(PlayerProfilePresetController::ControllerId) + "." +
                                     PlayerProfilePresetController::_presetListSubId + std::to_string(i) + ".button");
    }
    Engine::GameObject& last = rows.back()->Owner();
    Engine::LayoutPaths::FindObject(last, "available")->SetActive(false);
    Engine::LayoutPaths::FindObject(last, "locked")->SetActive(true);
    Engine::LayoutPaths::FindObject(rows.front()->Owner(), "selected")->SetActive(true);
    const auto shown = CheckScreen();
    EXPECT_TRUE(shown.Report.Passed()) << shown.Describe();
    KeepPicture(shown, "PlayerProfile-presets");
}

TEST_P(PlayerProfileDocument, TheViewBindsEveryElementOfTheProfilesControllers)
{
    Engine::GameObject* screen = ShowScene();
    ASSERT_NE(screen, nullptr);
    Console.clear();
    EXPECT_TRUE(PlayerProfileView::Bind(*screen));
    EXPECT_EQ(LinesContaining("PlayerProfile"), 0) << testing::PrintToString(Console);
    std::vector<std::string> ids;
    for (const auto* control : screen->GetComponentsInChildren<UI::Framework::IUIControl>(Engine::IncludeInactive::Yes))
        ids.push_back(control->Id());
    // The avatar's model, the portrait camera and the lights stand on the editor's stage beside the document.
    Engine::GameObject* avatarStage = Runtime->Find(AvatarEditorView::kStage);
    ASSERT_NE(avatarStage, nullptr);
    for (const auto* control :
         avatarStage->GetComponentsInChildren<UI::Framework::IUIControl>(Engine::IncludeInactive::Yes))
        ids.push_back(control->Id());
    std::sort(ids.begin(), ids.end());

    Testing::ProfileStage stage;
    Testing::ProfileWorld world;
    auto& config = world.Avatars.Config.emplace();
    for (int i = 0; i < 3; ++i)
        config.DefaultPresetSlots.emplace_back();
    const PlayerProfileScreenController profile;
    const HeroProfileController hero;
    const PlayerProfileAliasController alias;
    const PlayerProfileCodenameController codename;
    const PlayerProfilePresetController presets;
    const ProfilePictureController picture;
    std::vector<std::string> expected;
    auto list = [&expected](const UI::Framework::IController& controller, const UI::Framework::FieldElementList& fields)
    {
        for (const auto& field : fields)
            expected.push_back(controller.Id() + "." + field->Id());
    };
    list(profile, profile.FieldElements());
    list(hero, hero.FieldElements());
    expected.push_back("HeroProfile.customize_badge");
    list(alias, alias.FieldElements());
    list(codename, codename.FieldElements());
    list(presets, presets.FieldElements());
    list(picture, picture.FieldElements());
    const PlayerProfileAvatarController editor;
    list(editor, editor.FieldElements());
    // The slots' rows are the preset list's, made when it gets its slots; the input's background is the input's own
    // node.
    std::erase(expected, "PlayerProfileCodename._codename_edit_input_background");
    // The editor's sounds, its first-visit effect and its weapon selector's button group have no view in the
    // document: the selector's buttons are bound one by one.
    for (const char* unbound : {"audio_controller", "nue_vfx", "btngroup_weaponselect"})
        std::erase(expected, std::string(PlayerProfileAvatarController::ControllerId) + "." + unbound);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(ids, expected);
}

// The editor's top-level categories are its tabs: their button group collects the category buttons the list shows,
// draws the chosen one full size in the done button's colours and the others smaller in a plain button's, and a
// press on a tab chooses it.
TEST_P(PlayerProfileDocument, TheCategoryTabsShowTheChosenTabAndAPressChoosesAnother)
{
    Testing::ProfileStage services;
    auto editor = std::make_shared<PlayerProfileAvatarController>();
    for (const auto& element : editor->FieldElements())
        editor->AddElement(element);
    services.Ui.RegisterController(editor);
    services.Ui.Show("playerprofile");
    Engine::GameObject* screen = ShowScene();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(PlayerProfileView::Bind(*screen));
    SetActive(*screen, "HeroProfile", false);
    SetActive(*screen, "AvatarState", true);
    const std::string editorPath = std::string(PlayerProfileView::kEditorDocument) + "/canvas/";
    Engine::GameObject* categories = Engine::LayoutPaths::FindObject(*screen, editorPath + "list_category");
    ASSERT_NE(categories, nullptr);
    for (auto* control : categories->GetComponents<UI::Framework::IUIControl>())
        ASSERT_TRUE(control->Register(false)) << control->Id();
    // Three categories, the second one chosen, as the editor's tree asks once it is built.
    editor->CategoryList().SetListData(
        std::make_shared<const std::vector<std::shared_ptr<UI::Framework::ISubController>>>(3));
    services.Screens.Loop.Frame(1.0F / 30);
    editor->CategoryButtonGroup().RefreshChildButtonList(1);
    services.Screens.Loop.Frame(1.0F / 30);

    const auto* done = Engine::LayoutPaths::Find<Engine::Image>(*screen, editorPath + "EditorButtons/btn_done");
    const auto* plain = Engine::LayoutPaths::Find<Engine::Image>(*screen, editorPath + "EditorButtons/btn_random");
    ASSERT_TRUE(done != nullptr && plain != nullptr);
    const auto tabs = [categories]
    {
        std::vector<Engine::GameObject*> buttons;
        for (Engine::Transform* row : categories->GetTransform().Children())
            buttons.push_back(Engine::LayoutPaths::FindObject(row->Owner(), "button"));
        return buttons;
    };
    const auto expectChosen = [&](std::size_t chosen)
    {
        const auto buttons = tabs();
        ASSERT_EQ(buttons.size(), 3U);
        for (std::size_t i = 0; i < buttons.size(); ++i)
        {
            ASSERT_NE(buttons[i], nullptr);
            const bool selected = i == chosen;
            EXPECT_EQ(buttons[i]->GetComponent<Engine::Image>()->Color(), selected ? done->Color() : plain->Color())
                << "tab " << i;
            EXPECT_FLOAT_EQ(buttons[i]->GetTransform().LocalScale.x,
                            selected ? 1.0F : AvatarEditorView::kUnselectedTabScale)
                << "tab " << i;
        }
    };
    expectChosen(1);
    const auto buttons = tabs();
    buttons[2]->GetComponent<Engine::Button>()->Press();
    expectChosen(2);
    const auto shown = CheckScreen();
    KeepPicture(shown, "avatar-editor-tabs");
    EXPECT_TRUE(shown.Report.Passed()) << shown.Describe();
}

// The editor's view is the portrait camera's live picture of the avatar's stage while the editor's interface shows,
// and nothing is rendered for it once the editor is gone. A white cube stands where the avatar would.
TEST_P(PlayerProfileDocument, TheEditorsViewShowsThePortraitCamerasPictureOfTheAvatarsStage)
{
    Testing::ProfileStage services;
    // The avatar system and the player, as the boot installs them: no look is held, so the model control builds no
    // avatar and the test's own figure stands on the stage.
    Avatar::Testing::StubAvatarManager avatars;
    const auto avatarsSwap = Core::Singleton<Avatar::IAvatarManager>::Temp(avatars);
    Testing::ProfilePlayer player;
    const auto playerSwap = Core::Singleton<State::IPlayerManager>::Temp(player);
    Engine::Renderer::Attach(*Runtime); // the cameras' pictures from the first frame on
    auto editor = std::make_shared<PlayerProfileAvatarController>();
    // What the UI manager's registration of a controller does: its elements become reachable by id.
    for (const auto& element : editor->FieldElements())
        editor->AddElement(element);
    services.Ui.RegisterController(editor);
    services.Ui.Show("playerprofile");
    Engine::GameObject* screen = ShowScene();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(PlayerProfileView::Bind(*screen));
    SetActive(*screen, "HeroProfile", false);
    SetActive(*screen, "AvatarState", true);
    Engine::GameObject* avatarStage = Runtime->Find(AvatarEditorView::kStage);
    ASSERT_NE(avatarStage, nullptr);
    auto* model = Engine::LayoutPaths::FindObject(*avatarStage, "model_avatar");
    auto* camera = Engine::LayoutPaths::Find<UI::Controls::CameraUIControl>(*avatarStage, "cam_portrait");
    ASSERT_NE(model, nullptr);
    ASSERT_NE(camera, nullptr);
    auto& figure = Engine::Primitive::Create(*Runtime, Engine::PrimitiveType::Cube, "figure");
    figure.GetTransform().SetParent(&model->GetTransform());
    figure.GetTransform().LocalPosition = {0.0F, 0.95F, 0.0F};
    figure.SetLayer(AvatarEditorView::kAvatarLayer);
    // The scene's UI root registers the controls in the app.
    for (Engine::GameObject* root : {screen, avatarStage})
        for (auto* control : root->GetComponentsInChildren<UI::Framework::IUIControl>(Engine::IncludeInactive::Yes))
            ASSERT_TRUE(control->Register(false)) << control->Id();
    editor->OnEnterState();                 // shows the editor's interface
    services.Screens.Loop.Frame(1.0F / 30); // the elements' deferred updates

    const auto shown = CheckScreen();
    ASSERT_NE(camera->LiveTexture(), nullptr);
    EXPECT_EQ(camera->LiveTexture()->Width(), AvatarEditorView::kPortraitSize);
    const std::string view = "PlayerProfile/AvatarState/AvatarEditor/canvas/AvatarFrame/AvatarView";
    const auto* image = Engine::LayoutPaths::Find<Engine::RawImage>(*screen, view);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetRenderTexture(), camera->LiveTexture().get());
    const auto drawn = std::find_if(shown.Dump.Entries.begin(), shown.Dump.Entries.end(),
                                    [&](const auto& graphic) { return graphic.Path.ends_with(view); });
    ASSERT_NE(drawn, shown.Dump.Entries.end()) << "the view is drawn";
    const auto& rect = drawn->Rect;
    const Engine::Color32 centre = shown.Picture.Pixel(rect.X + rect.Width / 2, rect.Y + rect.Height / 2);
    const Engine::Color32 corner = shown.Picture.Pixel(rect.X + 2, rect.Y + 2);
    const auto* frame = Engine::LayoutPaths::Find<Engine::Image>(*screen, view.substr(0, view.rfind('/')));
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(centre, (Engine::Color32{255, 255, 255, 255})) << "the cube in the middle of the view";
    const auto byte = [](float channel)
    {
        return static_cast<std::uint8_t>(std::lround(channel * 255.0F));
    };
    const Engine::Color backdrop = frame->Color();
    EXPECT_EQ(corner, (Engine::Color32{byte(backdrop.r), byte(backdrop.g), byte(backdrop.b), 255}))
        << "the camera clears to the frame's colour";

    SetActive(*screen, "AvatarState", false);
    services.Screens.Loop.Frame(1.0F / 30);
    Frame();
    EXPECT_EQ(camera->LiveTexture(), nullptr) << "no live picture without its view";
    EXPECT_FALSE(camera->Owner().GetComponent<Engine::Camera>()->Enabled());
}

TEST_P(PlayerProfileDocument, AFingerDraggedAcrossTheEditorsViewTurnsTheAvatar)
{
    Testing::ProfileStage services;
    Avatar::Testing::StubAvatarManager avatars;
    const auto avatarsSwap = Core::Singleton<Avatar::IAvatarManager>::Temp(avatars);
    Testing::ProfilePlayer player;
    const auto playerSwap = Core::Singleton<State::IPlayerManager>::Temp(player);
    services.Ui.Show("playerprofile");
    Engine::GameObject* screen = ShowScene();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(PlayerProfileView::Bind(*screen));
    SetActive(*screen, "HeroProfile", false);
    SetActive(*screen, "AvatarState", true);
    Frame(); // the layout, and the turner finds its selectable
    Engine::GameObject* avatarStage = Runtime->Find(AvatarEditorView::kStage);
    ASSERT_NE(avatarStage, nullptr);
    Engine::GameObject* model = Engine::LayoutPaths::FindObject(*avatarStage, "model_avatar");
    ASSERT_NE(model, nullptr);
    const auto* view = Engine::LayoutPaths::Find<Engine::RectTransform>(
        *screen, "PlayerProfile/AvatarState/AvatarEditor/canvas/AvatarFrame/AvatarView");
    ASSERT_NE(view, nullptr);
    const auto corners = view->GetWorldCorners();
    const Engine::Vector2 centre{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};

    // 100 screen pixels to the left: the avatar turns by minus that, in degrees, about its own up axis.
    const std::int64_t start = Runtime->FrameCount() + 1;
    Runtime->Extension<Engine::InputState>().Play(
        Engine::InputScript().Drag(start, 0, centre, {centre.x - 100.0F, centre.y}, 5));
    for (int frame = 0; frame < 10; ++frame)
        Frame();
    EXPECT_NEAR(model->GetTransform().LocalRotation.EulerAngles().y, 100.0F, 0.01F);

    // A drag that starts beside the view turns nothing.
    const Engine::Quaternion turned = model->GetTransform().LocalRotation;
    const std::int64_t beside = Runtime->FrameCount() + 1;
    Runtime->Extension<Engine::InputState>().Play(
        Engine::InputScript().Drag(beside, 0, {corners[0].x - 20.0F, centre.y}, {corners[0].x - 120.0F, centre.y}, 5));
    for (int frame = 0; frame < 10; ++frame)
        Frame();
    EXPECT_EQ(model->GetTransform().LocalRotation, turned);
}

TEST_P(PlayerProfileDocument, TheAnimatorShowsEachStatesPanelAndPlaysTheHideOnItsTiming)
{
    Engine::GameObject* screen = ShowScene();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(PlayerProfileView::Bind(*screen));
    auto* animator = Engine::LayoutPaths::Find<Engine::Animator>(*screen, "PlayerProfile");
    auto* hero = Engine::LayoutPaths::FindObject(*screen, "PlayerProfile/HeroProfile");
    auto* editor = Engine::LayoutPaths::FindObject(*screen, "PlayerProfile/AvatarState");
    ASSERT_NE(animator, nullptr);
    ASSERT_NE(hero, nullptr);
    ASSERT_NE(editor, nullptr);

    ASSERT_TRUE(animator->SetTrigger("PlayerProfileAvatar"));
    animator->Advance(0.016);
    EXPECT_TRUE(editor->ActiveSelf());
    EXPECT_FALSE(hero->ActiveSelf());

    ASSERT_TRUE(animator->SetTrigger("HeroProfile"));
    animator->Advance(0.016);
    EXPECT_TRUE(hero->ActiveSelf());
    EXPECT_FALSE(editor->ActiveSelf());

    ASSERT_TRUE(animator->SetTrigger("Hide"));
    animator->Advance(0.016);
    const auto hiding = animator->GetCurrentAnimatorStateInfo();
    EXPECT_EQ(hiding.ShortNameHash, Engine::Animator::StringToHash("Hiding"));
    EXPECT_FLOAT_EQ(hiding.Length, PlayerProfileView::kHideSeconds);
    EXPECT_FALSE(hiding.Loop);
}

INSTANTIATE_TEST_SUITE_P(Phones, PlayerProfileDocument, testing::ValuesIn(Engine::LayoutScreenTest::kPhoneScreens),
                         Engine::LayoutScreenTest::SizeName);

} // namespace
} // namespace Ruvadi::Social::Profile
