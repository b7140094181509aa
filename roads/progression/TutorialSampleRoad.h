#pragma once
// One tutorial step on its own, for pictures (--tutorial-sample NAME): the run plays its normal road to the landing,
// waits for the landing's prompts to close, then starts the fixture's step NAME through the tutorial manager, as the
// player experience queue does, and holds the run while the step is on screen, so that --screenshot and --ui-dump show
// the overlay (the dialogue box, or the hub's button lifted above the input blocker with the arrow). A step that
// lifted a target then gets the player's tap on that target's centre, through the engine's input as a finger gives
// it. It prints
//
//     tutorial-sample: NAME started at frame F
//     tutorial-sample: tap at screen (X, Y)           (the lifted target's centre, pixels from the top left)
//
// and the tutorial road's lines (roads/progression/TutorialRoadLines). A component on a persistent object, a step of
// the run's RoadSteps until the hold is over. Main thread only.

#include "app/common/AppOptions.h"
#include "roads/base/Road.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Ruvadi::Engine
{
class Runtime;
}

namespace Ruvadi::App
{

class TutorialSampleRoad final : public Road
{
public:
    static constexpr std::string_view kStep = "tutorial sample";
    // Frames the run stays after the step started: its targets answer a frame later and the arrow shows two
    // updates after it was placed.
    static constexpr std::int64_t kHoldFrames = 45;
    // Frames after the landing before the step starts: the scripted player has closed the prompts the map opens on
    // landing by then (a tap on them would resolve a step that any interaction resolves).
    static constexpr std::int64_t kStartAfterLandingFrames = 120;

    // Nothing without --tutorial-sample.
    static void Attach(Engine::Runtime& runtime, const AppOptions& options);

    TutorialSampleRoad() : Road(kStep) {}

    void LateUpdate() override;

private:
    enum class Step
    {
        WaitForLanding,
        Hold,
        AfterTap,
    };

    // Taps the first target lifted into the highlight layer; false when none is lifted.
    bool TapLiftedTarget();

    std::string m_name;
    Step m_step = Step::WaitForLanding;
    std::int64_t m_heldFrames = 0;
};

} // namespace Ruvadi::App
