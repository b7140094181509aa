#pragma once
// The slot store on the app's road (--store STEPS). Once landed (what the landing puts in the way closed first) it
// pushes "store" with the main store's feature, as the hub's store button does, and after each population of the
// screen prints
//
//     store: tab {tab}, {n} locations
//     store location {id}: [{slot} {item} {price} {remaining}, ...], resets in {hh:mm:ss}
//
// (no reset part for a location that never resets), then plays the purchases one after the other, each once the
// one before has ended and any reward presentation it started has been closed, on the screen's own elements (the
// slot's button, the confirmation's stepper, its buy button):
//
//     buy:LOC:SLOT[:N]   store confirmation {loc}/{slot} x{n}              (the confirmation open, stepped)
//                        store purchase {loc}/{slot} x{n} -> {status}     (from EvtSlotPurchased)
//                        rewards: {name} x{count}, ...                  (after a SUCCESS, RewardsLine)
//                        store purchase {loc}/{slot} x{n}: balances [{item} {held}, ...] -> [...]
//                                         (once the step has settled: the slot's cost items held before and after)
//                        store slot {loc}/{slot}: purchase disabled, nothing sent
//     info:LOC           store info {loc}: header "{key}", body "{key}"   (the location's info button pressed)
//                        store info {loc}: closed                       (kSettleFrames later, its close pressed)
//
// A purchase's reward overview that a tap does not reach within kOverviewTapFrames is closed through its own
// elements (the close, then a beacon panel's open-later: `store: the purchase's reward overview pressed {button}`).
// A step that cannot start (no such location or slot shown, no stepper for N above 1, an info popup that does not
// open or close) or whose answer does not come
// within kGiveUpAfterFrames fails the run's step with the reason. A road (a step of the run's RoadSteps until its
// steps are played). Main thread only.

#include "app/common/AppOptions.h"
#include "core/ChList.h"
#include "roads/base/Road.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Engine
{
class Runtime;
}

namespace Ruvadi::App
{

class StoreRoad final : public Road
{
public:
    static constexpr std::string_view kStep = "store";
    static constexpr int kGiveUpAfterFrames = 900;
    static constexpr int kSettleFrames = 5;
    // Frames the opened screen is left alone, what comes in the way closed, before the first purchase.
    static constexpr int kOpenedFrames = 30;
    // Frames a purchase's reward overview is given to be closed by a tap before its own button is pressed.
    static constexpr int kOverviewTapFrames = 60;

    static void Attach(Engine::Runtime& runtime, const AppOptions& options);

    StoreRoad() : Road(kStep) {}

    void LateUpdate() override;
    void OnDestroy() override;

private:
    enum class Phase
    {
        WaitForLanding,
        WaitForStore,
        Opened, // the opening's popup sequence may bring what the player closes before the first purchase
        StartStep,
        WaitForAnswer,
        Settle,
    };

    void PrintScreen() const;
    // Starts the current step; false (the reason given) when it cannot.
    bool StartCurrent(std::string& reason);

    std::vector<AppOptions::StoreStep> m_steps;
    std::size_t m_next = 0;
    Phase m_phase = Phase::WaitForLanding;
    bool m_populated = false;
    bool m_answered = false;
    std::int64_t m_phaseFrame = 0;
    std::int64_t m_settleStart = 0; // the frame the current wait for a quiet screen began
    int m_overviewPresses = 0;      // the reward overview's own buttons pressed in this wait
    bool m_overviewWarned = false;
    std::int64_t m_confirmAtFrame = 0;   // the frame the open confirmation's buy button is pressed; 0: none
    std::int64_t m_infoCloseAtFrame = 0; // the frame the open info popup's close is pressed; 0: none
    std::int64_t m_promptSettlesAt = 0;
    std::vector<std::string> m_costItems; // the cost items of the purchase sent, for its balances line
    std::string m_heldBefore;             // how many of them were held as it was sent
    Core::ChList m_subscriptions;
};

} // namespace Ruvadi::App
