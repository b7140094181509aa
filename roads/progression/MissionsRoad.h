#pragma once
// The missions screen on the app's road (--missions STEPS): once the game has landed and no other road step is
// pending, opens "missions" as an "OPEN_MISSION" link does (EvtNavigationRequested) and, once its daily list has
// been built, plays the steps on its rows, each once the one before has ended: start:I:HERO+HERO (the row's mission
// button opens the details panel; each hero is picked for the next hero slot through the picker, then send),
// boost:I:ITEM (the consumables button of the row's away mission, then the item's tile in the popup), claim:I (the
// row's mission button), refresh:I (the row's refresh button), pick:I (the row's details panel and its first hero
// slot's picker, left open for the picture), away (the away missions tab). Lines: "daily slot {i} {case}: {state},
// resets in {hh:mm:ss}" for each row after each rebuild; "away mission {id}: {n} heroes [{picked}], cost {c} of {owned}
// Charge, send {enabled|disabled}" after each pick; "daily slot {i}: START_DAILY_MISSION [{heroes}] -> {status}" or
// "daily slot {i}: send disabled, nothing sent"; "consumable {item} used -> {status}"; "daily slot {i}:
// RESOLVE_DAILY_MISSION -> {status}, {r} reward boxes" and, after a SUCCESS, "rewards: {name} x{count}, ..."
// (RewardsLine); "daily slot {i}: REFRESH_DAILY_MISSION_SLOTS -> {status}"; "away mission {id}: picker of slot 0
// offers [{heroes}]"; "away missions tab: {n} rows [{mission} {state}, ...]",
// or the failure that stopped it (the step then fails). The screen stays open at the end. A component on a
// persistent object; main thread only.
//
//     MissionsRoad::Attach(runtime, options);

#include "app/common/AppOptions.h"
#include "core/ChList.h"
#include "roads/base/Road.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Engine
{
class Runtime;
}

namespace Ruvadi::App
{

class MissionsRoad final : public Road
{
public:
    static constexpr std::string_view kStep = "missions";

    static void Attach(Engine::Runtime& runtime, const AppOptions& options);

    MissionsRoad() : Road(kStep) {}

    void LateUpdate() override;
    void OnDestroy() override;

private:
    enum class Phase
    {
        WaitForLanding,
        WaitForList,
        WaitForStep,
        WaitForAnswer,
    };

    void Open();
    void StartCurrent();
    [[nodiscard]] bool StartMission(const AppOptions::MissionStep& step, std::string& reason);
    [[nodiscard]] bool Boost(const AppOptions::MissionStep& step, std::string& reason);
    [[nodiscard]] bool OpenPicker(const AppOptions::MissionStep& step, std::string& reason);
    void ShowAwayTab();
    void PrintRows() const;
    // Prints the rows once their contents have loaded (each row's state comes with its content).
    void PrintWhenLoaded();
    void Answered() { m_answered = true; }
    // An answer counts only while the road waits for one (not after it gave up).
    [[nodiscard]] bool WaitingForAnswer() const { return !Finished() && m_phase == Phase::WaitForAnswer; }

    std::vector<AppOptions::MissionStep> m_steps;
    std::size_t m_next = 0;
    Phase m_phase = Phase::WaitForLanding;
    bool m_answered = false;
    int m_rebuilds = 0; // rebuilds whose rows were printed
    bool m_printPending = false;
    int m_printWait = 0;
    int m_waitFrames = 0;
    Core::ChList m_subscriptions;
};

} // namespace Ruvadi::App
