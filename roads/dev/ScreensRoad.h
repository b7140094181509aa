#pragma once
// Screens opened and closed on the app's road (--screens LIST), and on every run the line of the UI manager's
// controllers once "ui_manager" is up. Once the game has landed (after the first landing
// only) and the scene manager is idle, it prints the screen stack, then plays the steps through the UI manager one
// at a time, each on a frame after the one before once the scene manager is no longer busy: push a record with or
// without history, pop, or tap a shown object's buttons ("screens: tapped NAME"). While the script runs it prints every
// screen opened (with the stack then) and closed, and when the last step's scenes have loaded, the stack again. The
// stack comes from the function it is given (screen ids, bottom first): the UI manager's interface has no view of it. A
// component on a persistent object, a step of the run's RoadSteps until the script is done. Main thread only.
//
//     ScreensRoad::Attach(runtime, options, [] { return stackOfTheUiManager(); });

#include "app/common/AppOptions.h"
#include "core/ChList.h"
#include "roads/base/Road.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Engine
{
class Runtime;
}

namespace Ruvadi::App
{

class ScreensRoad final : public Road
{
public:
    // Its step in the run's RoadSteps while the script is pending.
    static constexpr std::string_view kStep = "screens";
    // The screen ids of the stack, bottom first.
    using StackIds = std::function<std::vector<std::string>()>;
    // How many controllers the UI manager has registered.
    using ControllerCount = std::function<std::size_t()>;

    // Without steps in the options it adds no step and only prints the controllers' line.
    static void Attach(Engine::Runtime& runtime, const AppOptions& options, StackIds stackIds,
                       ControllerCount controllerCount = {});

    // Asked::No: no steps, the controllers' line alone.
    explicit ScreensRoad(Asked asked) : Road(kStep, asked) {}

    // "[map > store]"; "[]" for an empty stack.
    [[nodiscard]] static std::string StackText(const std::vector<std::string>& ids);

    void LateUpdate() override;

private:
    enum class Phase
    {
        WaitForLanding,
        Playing,
    };

    [[nodiscard]] std::string Stack() const;
    void StartScript();
    void PlayNext();
    // Prints the stack the script leaves and finishes the road.
    void EndScript();

    std::vector<AppOptions::ScreenStep> m_steps;
    StackIds m_stackIds;
    ControllerCount m_controllerCount;
    bool m_uiLinePrinted = false;
    Phase m_phase = Phase::WaitForLanding;
    std::size_t m_next = 0;            // the next step to play
    std::int64_t m_lastStepFrame = -1; // the frame the last step was played in
    Core::ChList m_subscriptions;      // the screen events, while the script runs
};

} // namespace Ruvadi::App
