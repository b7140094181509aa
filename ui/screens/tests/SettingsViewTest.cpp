// The settings screen's document on both phones, as the screen shows it and with the download prompt up, and its
// view, which binds a view control to every element of the settings controller.

#include "ui/screens/templates/SettingsView.h"

#include "cinematics/audio/testing/QuietAudioManager.h"
#include "cinematics/audio/ui/AudioComponentTypes.h"
#include "cinematics/audio/ui/UIAudioSliderActionHandler.h"
#include "cinematics/audio/ui/UIBaseAudioVolumeHandler.h"
#include "core/Singleton.h"
#include "engine/GameObject.h"
#include "engine/render/tests/LayoutScreenTest.h"
#include "engine/ui/LayoutContent.h"
#include "engine/ui/LayoutPaths.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "ui/framework/api/IUIControl.h"
#include "ui/framework/tests/RequirementTestKit.h"
#include "ui/screens/SettingsScreenController.h"
#include "ui/screens/tests/LoadingTestKit.h"
#include "ui/screens/tests/ScreensTestKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace Ruvadi::UI::Screens
{
namespace
{

// Builds the settings document on each phone size, puts its texts and visible parts into a chosen
// state, and then either has the layout checked for legibility or reads the components directly.
// ShowScene comes first in the legibility tests, because the other helpers search below the object
// it returns; Fill then sets the common state and a test changes only what its own case needs. The
// last two tests also swap fakes into the singletons, once to compare the bound control ids with
// the controller's field ids, and once to follow volumes between the audio manager and the
// sliders.
class SettingsDocument : public Engine::LayoutScreenTest
{
protected:
    // The scene's document carries its own canvas, as a scene's does: it is built alone, not under a screen canvas.
    // Its sliders carry the volume and drag-sound handlers.
    Engine::GameObject* ShowScene()
    {
        (void)Cinematics::Audio::AddAudioComponentTypes();
        // The audio component types are added before this call because the document's sliders
        // carry them; the build has to know the types by then.
        return ShowDocument(SettingsView::kDocument);
    }
    // Takes paths relative to the Settings object, so callers leave out that first segment.
    void SetText(Engine::GameObject& screen, const std::string& path, const char* text)
    {
        // The qualified name is needed: this method hides the inherited one, so an unqualified
        // call would find itself again and recurse, adding another prefix each time.
        LayoutScreenTest::SetText(screen, "Settings/" + path, text);
    }
    void SetActive(Engine::GameObject& screen, const std::string& path, bool active)
    {
        auto* node = Engine::LayoutPaths::FindObject(screen, "Settings/" + path);
        // A failed ASSERT returns from this helper only and the calling test runs on, so the
        // message carries the path to show which lookup failed.
        ASSERT_NE(node, nullptr) << path;
        node->SetActive(active);
    }
    // The texts the controller writes, at their longest.
    void Fill(Engine::GameObject& screen)
    {
        SetText(screen, "Info/settings_rect_version/settings_txt_version_number", "0.12.0");
        // A full 36-character id, the widest value this row has to hold.
        SetText(screen, "Info/PlayerRow/settings_txt_playerId", "3f6c2a9e-81d4-4b7a-9c55-0e1f2d3c4b5a");
        SetText(screen, "Info/settings_txt_commit_number", "");
        SetText(screen, "EmailRow/settings_txt_email", "Off");
        SetText(screen, "StrideLinkRow/settings_txt_strlk_btn", "Off");
        // These three objects stay in the document but inactive, so the checks that follow judge
        // the screen without them.
        SetActive(screen, "Info/settings_rect_env", false);
        SetActive(screen, "Info/settings_rect_build", false);
        SetActive(screen, "ContentRow/settings_btn_resetplayer", false);
    }
};

TEST_P(SettingsDocument, TheScreenIsLegible)
{
    Engine::GameObject* screen = ShowScene();
    ASSERT_NE(screen, nullptr);
    Fill(*screen);
    const auto shown = CheckScreen();
    // EXPECT rather than ASSERT, so a failed check is recorded and the picture is still kept for
    // looking at.
    EXPECT_TRUE(shown.Report.Passed()) << shown.Describe();
    KeepPicture(shown, "Settings");
}

TEST_P(SettingsDocument, TheDownloadPromptIsLegibleOverTheScreen)
{
    Engine::GameObject* screen = ShowScene();
    ASSERT_NE(screen, nullptr);
    Fill(*screen);
    // Relative to Settings like the other paths, since both helpers add that segment: the loading
    // rect below resolves to Settings/settings_img_prompt/Panel/rect_loading.
    const std::string panel = "settings_img_prompt/Panel/";
    SetActive(*screen, "settings_img_prompt", true);
    // This is the state with the size already known: the question is shown and the loading rect is
    // not. The sizing test below shows the other state.
    SetActive(*screen, panel + "rect_loading", false);
    SetText(*screen, panel + "settings_popup_header", SettingsScreenController::kDownloadHeader);
    SetText(*screen, panel + "settings_txt_prompt",
            "Do you want to download all content? It is recommended to be connected to wifi. Download size: 2047MB");
    const auto shown = CheckScreen();
    EXPECT_TRUE(shown.Report.Passed()) << shown.Describe();
    KeepPicture(shown, "Settings-download-prompt");
}

// The prompt while the size is still being found: the alert image and the "no" button are hidden,
// the question is empty, and the loading rect is left as the document has it.
TEST_P(SettingsDocument, TheSizingPromptIsLegible)
{
    Engine::GameObject* screen = ShowScene();
    ASSERT_NE(screen, nullptr);
    Fill(*screen);
    const std::string panel = "settings_img_prompt/Panel/";
    SetActive(*screen, "settings_img_prompt", true);
    SetActive(*screen, panel + "settings_img_alert", false);
    SetActive(*screen, panel + "Buttons/settings_btn_prompt_no", false);
    SetText(*screen, panel + "settings_popup_header", SettingsScreenController::kDownloadHeader);
    SetText(*screen, panel + "settings_txt_prompt", "");
    const auto shown = CheckScreen();
    EXPECT_TRUE(shown.Report.Passed()) << shown.Describe();
}

// Checks the geometry that the value produces. On a range of 0 to 10 the value 4 lies at (4 - 0) /
// (10 - 0) = 0.4 of the width, which is where the fill must end and the handle must stand.
TEST_P(SettingsDocument, EachVolumeSliderDrawsItsFillAndItsHandleAtItsValue)
{
    Engine::GameObject* screen = ShowScene();
    ASSERT_NE(screen, nullptr);
    Fill(*screen);
    for (const char* row : {"MusicRow/settings_sldr_music", "SfxRow/settings_sldr_sfx"})
    {
        auto* slider = Engine::LayoutPaths::Find<Engine::Slider>(*screen, std::string("Settings/") + row);
        ASSERT_NE(slider, nullptr) << row;
        ASSERT_NE(slider->FillRect(), nullptr) << row;
        ASSERT_NE(slider->HandleRect(), nullptr) << row;
        EXPECT_TRUE(slider->WholeNumbers()) << row;
        // The range goes first, so that 4 is measured against 0 to 10 and not against the range
        // the document came with.
        ASSERT_TRUE(slider->SetRange(0.0F, 10.0F));
        ASSERT_TRUE(slider->SetValue(4.0F));
        EXPECT_FLOAT_EQ(slider->FillRect()->AnchorMax().x, 0.4F) << row;
        // Both horizontal anchors of the handle sit at the same point, so it moves with the value
        // without stretching; the fill is tested by its right edge alone.
        EXPECT_FLOAT_EQ(slider->HandleRect()->AnchorMin().x, 0.4F) << row;
        EXPECT_FLOAT_EQ(slider->HandleRect()->AnchorMax().x, 0.4F) << row;
    }
    const auto shown = CheckScreen();
    EXPECT_TRUE(shown.Report.Passed()) << shown.Describe();
    KeepPicture(shown, "Settings-sliders");
}

TEST_P(SettingsDocument, TheViewBindsEveryElementOfTheController)
{
    Engine::GameObject* screen = ShowScene();
    ASSERT_NE(screen, nullptr);
    // Drops what building the document logged, so the count below covers only the lines that Bind
    // writes.
    Console.clear();
    EXPECT_TRUE(SettingsView::Bind(*screen));
    EXPECT_EQ(LinesContaining("Settings"), 0) << testing::PrintToString(Console);
    std::vector<std::string> ids;
    // Inactive objects are searched too, because parts of the screen such as the prompt can be
    // hidden while their controls are still bound.
    for (const auto* control : screen->GetComponentsInChildren<Framework::IUIControl>(Engine::IncludeInactive::Yes))
        ids.push_back(control->Id());
    // The hierarchy and the controller list their elements in different orders, so both lists are
    // sorted before comparing. Duplicates stay in, so an element bound twice fails the test as a
    // missing one does.
    std::sort(ids.begin(), ids.end());

    Testing::ScreenStage stage;
    // What the controller reads as it is made: the heroes, the player's id and the volumes.
    Framework::Testing::GenericRoster roster;
    // The returned object has to be held in a named variable, since it ends the swap when
    // destroyed. Each fake is declared before its swap and so outlives it.
    const auto rosterSwap = Core::Singleton<State::IRosterManager>::Temp(roster);
    Testing::FixedPlayer player;
    const auto playerSwap = Core::Singleton<State::IPlayerManager>::Temp(player);
    Cinematics::Audio::Testing::QuietAudioManager audio;
    const auto audioSwap = Core::Singleton<Cinematics::Audio::IAudioManager>::Temp(audio);
    // Made only after the three swaps, because its construction reads from those singletons.
    const SettingsScreenController controller;
    std::vector<std::string> expected;
    // A bound control reports its full id, the controller's id and the field's joined by a dot, so
    // the expected ids are put together the same way.
    for (const auto& field : controller.FieldElements())
        expected.push_back(std::string(SettingsScreenController::_controllerId) + "." + field->Id());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(ids, expected);
}

// The volumes are the sliders' own: each carries its volume handler (the one writer of its volume) and the drag
// sound; shown with a stored volume of 0.7, the music slider stands at 70 and nothing is written back.
TEST_P(SettingsDocument, TheSlidersShowTheStoredVolumesThroughTheirOwnHandlersAndWriteNothingBack)
{
    // Counts each call of a volume setter and then forwards it, so the volumes are still stored
    // and can be read back.
    struct CountingAudio final : Cinematics::Audio::Testing::QuietAudioManager
    {
        void SetMusicVolume(float volume) override
        {
            ++Writes;
            QuietAudioManager::SetMusicVolume(volume);
        }
        void SetSfxsVolume(float volume) override
        {
            ++Writes;
            QuietAudioManager::SetSfxsVolume(volume);
        }
        int Writes = 0;
    } audio;
    audio.SetMusicVolume(0.7f);
    audio.SetSfxsVolume(0.25f);
    // The two calls above that store the starting volumes were counted as well; from here on the
    // count holds only what the screen writes.
    audio.Writes = 0;
    // Swapped in before the document is built, so the slider handlers meet this manager from their
    // start.
    const auto audioSwap = Core::Singleton<Cinematics::Audio::IAudioManager>::Temp(audio);
    Engine::GameObject* screen = ShowScene();
    ASSERT_NE(screen, nullptr);
    // Gives the handlers a frame to put the stored volumes on their sliders before the values are
    // read.
    Frame();
    // Volumes run from 0 to 1 and the sliders from 0 to 100, so 0.7 shows as 70 and 0.25 as 25.
    const struct
    {
        const char* Path;
        float Shown;
    } sliders[] = {{"MusicRow/settings_sldr_music", 70.0f}, {"SfxRow/settings_sldr_sfx", 25.0f}};
    for (const auto& row : sliders)
    {
        auto* node = Engine::LayoutPaths::FindObject(*screen, std::string("Settings/") + row.Path);
        ASSERT_NE(node, nullptr) << row.Path;
        EXPECT_NE(node->GetComponent<Cinematics::Audio::UIBaseAudioVolumeHandler>(), nullptr) << row.Path;
        EXPECT_NE(node->GetComponent<Cinematics::Audio::UIAudioSliderActionHandler>(), nullptr) << row.Path;
        auto* slider = node->GetComponent<Engine::Slider>();
        ASSERT_NE(slider, nullptr) << row.Path;
        EXPECT_FLOAT_EQ(slider->MaxValue(), 100.0f) << row.Path;
        EXPECT_FLOAT_EQ(slider->Value(), row.Shown) << row.Path;
    }
    EXPECT_EQ(audio.Writes, 0) << "showing the volumes writes nothing back";

    auto* music = Engine::LayoutPaths::FindObject(*screen, "Settings/MusicRow/settings_sldr_music");
    // Moves the slider as a player would: 40 of 100 must reach the manager as 0.4, in a single
    // write and without waiting for a frame. A second component writing the same volume would
    // bring the count to 2.
    music->GetComponent<Engine::Slider>()->SetValue(40.0f);
    EXPECT_EQ(audio.Writes, 1) << "one writer";
    EXPECT_FLOAT_EQ(audio.MusicVolume(), 0.4f);
}

INSTANTIATE_TEST_SUITE_P(Phones, SettingsDocument, testing::ValuesIn(Engine::LayoutScreenTest::kPhoneScreens),
                         Engine::LayoutScreenTest::SizeName);

} // namespace
} // namespace Ruvadi::UI::Screens
