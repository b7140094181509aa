#pragma once
// "Download All Assets" on the settings screen (--download-assets, with --screens settings): once the screen shows
// (kSettleFrames after its download button does), the player presses the button, then the yes button of each
// prompt the flow shows once it can be pressed, kSettleFrames after it shows: the size question, which starts the
// download behind the loading screen, and the closing prompt. Prints
//
//     settings: download all assets tapped
//     settings: prompt "Download All Assets": Do you want to download all content? ... Download size: 0MB
//     settings: downloading behind the loading screen
//     settings: prompt "Download All Assets": All assets downloaded. Press OK to return to Settings.
//     settings: download all assets done
//
// A folder that holds every bundle already ends in the nothing-to-download prompt instead of the question. The step
// fails when the flow ends in a prompt of another kind (a failed or unsized download; the prompt is dismissed all
// the same), or has not ended kGiveUpFrames after the press. A component on a
// persistent object and a step of the run's RoadSteps until it is done. Main thread only.
//
//     SettingsDownloadRoad::Attach(runtime, options);

#include "app/common/AppOptions.h"
#include "roads/base/Road.h"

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

class SettingsDownloadRoad final : public Road
{
public:
    static constexpr std::string_view kStep = "download-assets";
    static constexpr const char* kDownloadButton = "settings_btn_download_assets";
    static constexpr const char* kPromptYesButton = "settings_btn_prompt_yes";
    // Frames a shown button or prompt is left before the player presses it, as a player reads first.
    static constexpr std::int64_t kSettleFrames = 30;
    // The size computation, the download and both prompts, with room to spare.
    static constexpr std::int64_t kGiveUpFrames = 3600;

    static void Attach(Engine::Runtime& runtime, const AppOptions& options);

    SettingsDownloadRoad() : Road(kStep) {}

    void LateUpdate() override;

private:
    enum class Phase
    {
        WaitForTheScreen,
        Flow,
    };

    // The prompt's body while the prompt shows with its yes button pressable, else none.
    [[nodiscard]] static std::optional<std::string> ShownPrompt();

    Phase m_phase = Phase::WaitForTheScreen;
    std::optional<std::int64_t> m_shownAt; // the frame the button or the prompt now waiting began to show
    std::int64_t m_pressedAt = 0;
    std::string m_prompt; // the body of the prompt last printed
    bool m_downloading = false;
};

} // namespace Ruvadi::App
