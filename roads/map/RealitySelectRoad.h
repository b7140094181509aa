#pragma once
// The reality select on the app's road (--reality-select ID): once the game has landed, the map screen has opened and
// its prompts have closed (kPromptsSettleFrames), presses the map's reality-switch button as a tap does, snaps the
// overlay's list to ID and, kSettleFrames later, prints "reality select: selected ID, energy OWNED of CAP, cost C, go
// enabled|disabled"; then presses go. A go that takes the press waits for the switch: it prints "EvtRealitySwitched
// received" when the map's reality visuals would hear it and "reality banner ID" once the banner shows and the overlay
// has closed. A go held off closes the overlay with its back button and ends the road. A reality the overlay does not
// list, an overlay that does not open, or a switch that is not answered within kAnswerFrames frames fails the step. A
// component on a persistent object, a step of the run's RoadSteps until its work is done. Main thread only.
//
//     RealitySelectRoad::Attach(runtime, options);   // after the boot methods ran

#include "app/common/AppOptions.h"
#include "core/ChList.h"
#include "roads/base/Road.h"

#include <string>
#include <string_view>

namespace Ruvadi::Engine
{
class Runtime;
}

namespace Ruvadi::App
{

class RealitySelectRoad final : public Road
{
public:
    static constexpr std::string_view kStep = "reality select";
    static constexpr int kOpenFrames = 120;
    // The map opens its own prompts when it lands (the safety warning first): the overlay opens once they have
    // stayed closed this many frames, as a feature with modal screens of its own waits for them.
    static constexpr int kPromptsSettleFrames = 10;
    static constexpr int kAnswerFrames = 600;
    // Frames between the snap and the line (and go): the overlay's opening plays and its controls show the entry.
    static constexpr int kSettleFrames = 15;
    static void Attach(Engine::Runtime& runtime, const AppOptions& options);

    RealitySelectRoad() : Road(kStep) {}

    void LateUpdate() override;

private:
    enum class Step
    {
        WaitForMap,
        WaitForOverlay,
        Settle,
        WaitForSwitch,
        WaitForBanner,
    };

    void PressMapButton();
    void Select();
    void PressGo();

    std::string m_target;
    Step m_step = Step::WaitForMap;
    int m_frames = 0;
    bool m_mapOpened = false; // the map screen has opened (its scene is up)
    Core::ChList m_events;
};

} // namespace Ruvadi::App
