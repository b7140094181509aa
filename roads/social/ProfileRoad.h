#pragma once
// The player profile on the app's road. On every run it prints where the profile picture came from
// (`profile picture: from portrait.png`, `profile picture: download URL`), each state the profile enters
// (`profile: state STATE`), the hero profile once filled and the avatar editor's part, slider and save lines.
// With --profile hero|edit, once landed and the map's prompts and the landing's popups are through, it pushes
// "playerprofile" as the hub's profile button does ("edit" with the contextual data that opens the editor); with
// --codename NAME it edits and submits the code name in the code-name panel and prints `codename: NAME -> TEXT`;
// with --preset N it opens the preset window (with --profile, once the profile shows) and presses slot N, printing
// `preset: slot N -> selected|locked`; with --avatar-edit, in the editor, it picks a part (when the conflict prompt
// opens it prints `avatar editor: conflict prompt lists N parts` and accepts it a second later), a colour,
// the positive-negative slider at 75, then presses "btn_done" and, once the save is answered, goes back into the
// editor from the hero profile. A component on a persistent object that lends itself to the profile's road hook; a
// step of the run's RoadSteps until its work is done. Main thread only.
//
//     ProfileRoad::Attach(runtime, options);

#include "app/common/AppOptions.h"
#include "core/Singleton.h"
#include "roads/base/Road.h"
#include "social/profile/IPlayerProfileRoadObserver.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Ruvadi::Engine
{
class Runtime;
}

namespace Ruvadi::App
{

class ProfileRoad final : public Road, public Social::Profile::IPlayerProfileRoadObserver
{
public:
    static constexpr std::string_view kStep = "profile";
    // Frames after the landing before the player presses the hub's profile button, as the vault's and the store's
    // roads wait: a fight started at the landing is prepared by then, and holds the screens until it ends.
    static constexpr std::int64_t kSettleFrames = 5;
    // Frames without the map's prompts and the landing's popups before the profile opens, as a player waits for
    // them to be through before reaching the hub.
    static constexpr int kPromptsSettleFrames = 30;

    static void Attach(Engine::Runtime& runtime, const AppOptions& options);

    // Asked::No: no profile, code-name, preset or avatar edit asked for; the profile's lines alone.
    explicit ProfileRoad(Asked asked) : Road(kStep, asked) {}

    void LateUpdate() override;

    void OnProfileState(std::string_view state) override;
    void OnHeroProfile(const HeroFigures& figures) override;
    void OnCodenameAnswer(std::string_view codename, std::string_view message) override;
    void OnPresetSlot(int index, bool locked) override;
    void OnPictureFromFile(std::string_view file) override;
    void OnPictureDownload(std::string_view url) override;
    void OnPartApplied(std::string_view partId, std::span<const std::string> conflicts) override;
    void OnSlider(std::string_view shape, float positive, float negative) override;
    void OnSaved(std::uint32_t presetIndex, std::string_view status, int width, int height) override;

private:
    // Whether a part asked for (the profile shown, the code name answered, the preset pressed, the avatar saved) is
    // still to come; the road finishes once none is.
    [[nodiscard]] bool PartsPending() const;
    void FinishWhenPartsDone();
    void OpenProfile();
    void EditCodename();
    void PressPreset();
    void EditAvatar();

    // The avatar edit's steps, in order.
    enum class AvatarEdit
    {
        Part,
        PartApplying,
        Colour,
        Slider,
        Done,
        Saving,
        // Done leaves for the hero profile; the road goes back into the editor to show the saved look.
        Returning,
        Reopening,
        Saved,
    };

    std::optional<std::string> m_profile;
    std::optional<std::string> m_codename;
    std::optional<int> m_preset;
    bool m_profileOpened = false;
    bool m_profileShown = false;
    bool m_codenameSent = false;
    bool m_codenameAnswered = false;
    bool m_presetPressed = false;
    std::optional<AvatarEdit> m_avatarEdit;
    std::string m_state; // the profile's state last entered
    int m_partFrames = 0;
    std::optional<std::int64_t> m_promptShownAt; // the frame the part's conflict prompt was first seen open
    Core::Singleton<Social::Profile::IPlayerProfileRoadObserver>::Lease m_hook;
};

} // namespace Ruvadi::App
