#pragma once
// The toasts on the app's road. On every run it prints what the player's messages do:
//
//     toast TYPE shown frame F           as a toast is announced to the banner (TYPE as the record holds it)
//     consume ID -> STATUS, N rewards    for each answer to a consume request, the popups' and the banner's alike
//     consume ID -> failed: TEXT         for a consume request that got no answer
//     EvtToastDismissed                  as the banner goes away
//
// With --scenario toast or level-up it also waits for the scenario's goal, while the map screen paces the popups
// and toasts over the map (its communications tick prints "communication: N", MapScreenRoadLines): that step is
// pending until, for toast, its toast ("msg_toast_quest") was dismissed; for level-up, the popups completed after
// a reward sequence ended. Meanwhile it closes the map's prompts through their first button, as a player would. It
// fails when the goal is not reached kGiveUpAfterSeconds after the landing. With --tap-toast the player taps the
// scenario's toast kTapAfterFrames after it shows, and the road prints the in-game link the tap follows:
//
//     toast scenario: toast_btn_nav pressed
//     toast navigation: action=OPEN_MAP id=TASK
//
// (the toast scenario then also waits for that link). A component on a persistent object; main thread only.

#include "app/common/AppOptions.h"
#include "core/ChList.h"
#include "roads/base/Road.h"
#include "ui/controls/tweens/ToastsConfig.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Ruvadi::Engine
{
class Runtime;
}

namespace Ruvadi::State
{
struct EvtMessageConsumed;
}

namespace Ruvadi::App
{

class ToastRoad final : public Road
{
public:
    static constexpr std::string_view kStep = "toast scenario";
    static constexpr std::string_view kScenario = "toast";
    static constexpr std::string_view kLevelUpScenario = "level-up";
    static constexpr std::string_view kScenarioMessageId = "msg_toast_quest";
    static constexpr double kGiveUpAfterSeconds = 120.0;
    // --tap-toast: the banner's button, tapped this many frames after the toast shows (it stays about 100).
    static constexpr const char* kToastButton = "toast_btn_nav";
    static constexpr std::int64_t kTapAfterFrames = 20;

    static void Attach(Engine::Runtime& runtime, const AppOptions& options);

    // Asked::No: neither scenario; the toasts' lines alone.
    explicit ToastRoad(Asked asked) : Road(kStep, asked) {}
    // The in-code "toasts_config" text, registered with the runtime's content; run from the boot table. The map
    // screen checks for popups every 10 s and for toasts every 15 s of game time, so a short run ends on the map
    // before the waiting messages show.
    static void RegisterContent();
    static constexpr const char* kConfigText =
        R"({"ToastSlideTimeS": 0.3, "ToastElementDelayTimeS": 0.1, "ToastDisplayLengthS": 3, )"
        R"("TimeBetweenCheckingPopupsS": 10, "TimeBetweenToastsS": 15})";

    [[nodiscard]] static std::string ConsumeLine(const State::EvtMessageConsumed& report);

    void LateUpdate() override;

protected:
    void OnDestroy() override { m_subscriptions.Dispose(); }

private:
    enum class Pace
    {
        WaitForLanding,
        Waiting, // for the scenario's goal
    };

    void Subscribe();
    void Wait();
    [[nodiscard]] bool GoalReached() const;
    [[nodiscard]] std::string GoalText() const;

    Pace m_pace = Pace::WaitForLanding;
    double m_now = 0; // game seconds since the road attached
    double m_landedAt = 0;
    std::int64_t m_promptSettlesAt = 0; // frame
    bool m_levelUp = false;             // the goal of the level-up scenario, else the toast's
    bool m_tapToast = false;            // --tap-toast
    std::int64_t m_toastShownAt = -1;   // the frame the scenario's toast showed; -1: not yet
    bool m_toastTapped = false;
    bool m_navigated = false; // the tap's link was followed
    bool m_scenarioToastShown = false;
    bool m_scenarioToastDismissed = false;
    bool m_rewardsCollected = false;
    bool m_popupsCompletedAfterRewards = false;
    Core::ChList m_subscriptions;
};

} // namespace Ruvadi::App
