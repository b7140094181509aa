#pragma once
// The quest tracker on the app's road (--quest-tracker STEPS): once the game has landed and no other road step is
// pending (a tapped quest giver's offer has been answered), opens the tracker as the hub's missions button does and
// plays the steps on it, each once the one before has ended: complete:QUEST (the fake server finishes the quest's
// task, as --quest does), claim:QUEST (a tap on its row in the ready-to-collect list), remove:QUEST (its remove
// button, then the confirmation's), campaign (the campaign tab). Lines: "quest tracker: ready [IDS], campaign [IDS],
// spawn [IDS] (max M)" when it opens and after each rebuild, "quest tracker: claim ID -> STATUS, rewards ITEMS" (after
// a SUCCESS with the items by their names: "rewards: NAME xCOUNT, ...", RewardsLine),
// "quest tracker: remove ID -> STATUS", "quest tracker: campaign tab, N campaigns, selected ID", or the failure that
// stopped it (the step then fails). A component on a persistent object; main thread only.
//
//     QuestTrackerRoad::Attach(runtime, options, &services.Scenario());

#include "app/common/AppOptions.h"
#include "roads/base/Road.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Engine
{
class Runtime;
}

namespace Ruvadi::App
{

class IScenarioServer;

class QuestTrackerRoad final : public Road
{
public:
    static constexpr std::string_view kStep = "quest-tracker";

    static void Attach(Engine::Runtime& runtime, const AppOptions& options, IScenarioServer* scenario);

    QuestTrackerRoad() : Road(kStep) {}

    void LateUpdate() override;
    void OnDestroy() override;

private:
    enum class Phase
    {
        WaitForLanding,
        WaitForStep,
        WaitForAnswer,
    };

    void Open();
    void StartCurrent();
    void Answered();
    // Prints "quest tracker: REASON" and fails the step with the reason.
    void Fail(std::string_view reason);
    void PrintLists() const;

    std::vector<AppOptions::QuestTrackerStep> m_steps;
    std::size_t m_next = 0;
    IScenarioServer* m_scenario = nullptr;
    Phase m_phase = Phase::WaitForLanding;
    bool m_answered = false;
};

} // namespace Ruvadi::App
