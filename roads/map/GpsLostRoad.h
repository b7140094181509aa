#pragma once
// The lost-signal scenario on the app's road (--scenario gps-lost): once landed, with the map's prompts and its
// popup sequence through, the device loses its signal for kSilenceSeconds of the fix's time (the fake backend pushes no
// fix). The error screen's frame step opens the bad-signal prompt once it has had no fix for its warning time, and
// the first fix after the silence closes it. Prints
//
//     gps-lost: no location fix for 12 s from frame F
//     gps-lost: bad-signal prompt opened at frame F
//     gps-lost: bad-signal prompt closed at frame F
//
// The step fails in an editor run (whose error screen watches no fixes), without a server side that holds the
// device's fixes, or when the prompt has not opened and closed kGiveUpSeconds of game time after the silence began.
// A component on a persistent object; main thread only.
//
//     GpsLostRoad::Attach(runtime, options, [&scenario](double s) { return scenario.HoldLocationFixes(s); });

#include "app/common/AppOptions.h"
#include "core/ChList.h"
#include "roads/base/Road.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

namespace Ruvadi::Engine
{
class Runtime;
}

namespace Ruvadi::UI::Screens
{
struct GenericPromptData;
}

namespace Ruvadi::App
{

class GpsLostRoad final : public Road
{
public:
    static constexpr std::string_view kStep = "gps-lost";
    static constexpr std::string_view kScenario = "gps-lost";
    // Seconds of the fix's time without a fix: past the error screen's warning time (10 s).
    static constexpr double kSilenceSeconds = 12;
    static constexpr double kGiveUpSeconds = kSilenceSeconds + 10;
    // Frames the map's prompts stay closed before the signal goes.
    static constexpr int kPromptsSettleFrames = 10;
    // Frames after the landing by which a map that runs no popup sequence has shown what it shows.
    static constexpr std::int64_t kNoPopupsSettleFrames = 300;

    // Holds the device's fixes for the seconds given; false when no server side holds them.
    using HoldFixes = std::function<bool(double seconds)>;

    static void Attach(Engine::Runtime& runtime, const AppOptions& options, HoldFixes hold);

    GpsLostRoad() : Road(kStep) {}

    void LateUpdate() override;

private:
    enum class Phase
    {
        WaitForTheMap,
        Silent,
        PromptOpen,
    };

    void OnPromptOpened(const std::shared_ptr<const UI::Screens::GenericPromptData>& prompt);
    void OnPromptClosed(const std::shared_ptr<const UI::Screens::GenericPromptData>& prompt);

    HoldFixes m_hold;
    Phase m_phase = Phase::WaitForTheMap;
    int m_settledFrames = 0;
    bool m_popupsComplete = false;
    double m_silentFrom = 0;
    std::shared_ptr<const UI::Screens::GenericPromptData> m_prompt; // the bad-signal prompt, while it is open
    Core::ChList m_subscriptions;
};

} // namespace Ruvadi::App
