#pragma once
// The vault on the app's road (--vault STEPS). Once landed it presses the hub's bag button, and once the screen
// "vault" is current prints each page as its first rebuild left it:
//
//     vault page {type}: {tiles} tiles, {quantity} of {capacity}
//
// then plays the steps one after the other, each once the one before has ended (its answer came and any reward
// presentation it started has been closed by the scripted player), by pressing the screens' own elements:
//
//     use:ITEM          vault use ITEM -> {status}, ITEM now {q}
//     discard:ITEM:N    vault discard ITEM x{N} -> {status}, ITEM now {q}
//     briefcase:ITEM    vault briefcase ITEM x{n} -> {status}, {k} reward items
//                       rewards: {name} x{count}, ...   (after a SUCCESS: the items, RewardsLine)
//                       (or: vault briefcase ITEM: none affordable, nothing sent)
//     expand:TYPE       vault expansion TYPE -> {status}, capacity {old} -> {new}
//     heal:ITEM         consumables PLAYER_HEALTH_INCREASE: {k} tiles, health {h} of {t}   (the popup is open)
//                       consumable ITEM used -> {status}   (its tile tapped kLookFrames later)
//     beacon:ITEM       beacon ITEM: TRIGGER_BEACON -> {status}, hero {hero}
//                       rewards: {name} x{count}, ...
//                       pack opening {hero}: cine_PO_Test in empty
//                       pack opening {hero} done, pushed vault
//
// A status is the reply's; "no reply" when the call failed on the way. A step that cannot start (no tile for its
// item, no screen) or whose answer does not come within kGiveUpAfterFrames fails the run's step with the reason. A
// component on a persistent object, a step of the run's RoadSteps until its steps are played. Main thread only.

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

class VaultRoad final : public Road
{
public:
    static constexpr std::string_view kStep = "vault";
    static constexpr int kGiveUpAfterFrames = 900;
    // Frames a finished step waits, with no presentation running, before the next starts.
    static constexpr int kSettleFrames = 5;
    // Frames the player reads the consumables popup of a heal step before tapping its tile.
    static constexpr int kLookFrames = 10;

    static void Attach(Engine::Runtime& runtime, const AppOptions& options);

    VaultRoad() : Road(kStep) {}

    void LateUpdate() override;
    void OnDestroy() override;

private:
    enum class Phase
    {
        WaitForLanding,
        WaitForVault,
        StartStep,
        LookAtPopup, // heal: the consumables popup shows kLookFrames before its tile is tapped
        WaitForAnswer,
        Settle,
    };

    void Subscribe();
    void PrintPages() const;
    // Starts the current step; false (the reason given) when it cannot.
    bool StartCurrent(std::string& reason);
    // heal: taps the step's item tile in the open consumables popup; false (the reason given) when it cannot.
    bool PressHealTile(std::string& reason);
    void Answered() { m_answered = true; }
    // An answer counts only while the road waits for one (not after it gave up).
    [[nodiscard]] bool WaitingForAnswer() const { return !Finished() && m_phase == Phase::WaitForAnswer; }

    std::vector<AppOptions::VaultStep> m_steps;
    std::size_t m_next = 0;
    Phase m_phase = Phase::WaitForLanding;
    bool m_answered = false;
    bool m_lookingAtPopup = false; // the heal step opened its popup: its tile is tapped kLookFrames later
    std::int64_t m_phaseFrame = 0;
    std::int64_t m_promptSettlesAt = 0; // what is in the way is closed before the bag and before each step
    std::string m_heroRevealed;
    bool m_revealFinished = false;
    Core::ChList m_subscriptions;
};

} // namespace Ruvadi::App
