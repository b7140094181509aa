#pragma once
// One popup on its own, for pictures (--popup-sample NAME): the run plays its normal road to the landing, then
// opens the named popup through the request a feature would send (its event, the popup manager or the UI manager)
// and holds the run for a few frames (after any scene it loads) so that --screenshot and --ui-dump show it. It prints
//
//     popup-sample: NAME opened at frame F
//
// The samples are the rows of PopupSampleRows(): a row is a name and what opens it; a new popup adds its row there
// and its name to AppOptions::kPopupSamples. A component on a persistent object, a step of the run's RoadSteps
// until the hold is over. Main thread only.

#include "app/common/AppOptions.h"
#include "roads/base/Road.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace Ruvadi::Engine
{
class Runtime;
}

namespace Ruvadi::App
{

struct PopupSampleRow
{
    std::string_view Name; // the option's value, one of AppOptions::kPopupSamples
    void (*Open)();        // sends the request that shows the popup
};

// Every sample, in the order of AppOptions::kPopupSamples.
[[nodiscard]] const std::vector<PopupSampleRow>& PopupSampleRows();

class PopupSampleRoad final : public Road
{
public:
    static constexpr std::string_view kStep = "popup sample";
    // Frames the run stays after the popup was opened and its scenes loaded: enough for an opening animation.
    static constexpr std::int64_t kHoldFrames = 45;
    // A sample opens on the map as the player would meet it, once the map's own prompts are answered: after this
    // many frames without one.
    static constexpr int kPromptsSettleFrames = 10;

    // Nothing without --popup-sample.
    static void Attach(Engine::Runtime& runtime, const AppOptions& options);

    PopupSampleRoad() : Road(kStep) {}

    void LateUpdate() override;

private:
    enum class Step
    {
        WaitForLanding,
        Hold,
    };

    void Open();

    std::string_view m_name;
    Step m_step = Step::WaitForLanding;
    std::int64_t m_openedAtFrame = 0;
    std::int64_t m_heldFrames = 0; // frames held with no scene loading
    int m_settledFrames = 0;       // frames since the landing without a map prompt
};

} // namespace Ruvadi::App
