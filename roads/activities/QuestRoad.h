#pragma once
// The quest on the app's road (--quest NAME): once the game has landed, prints the spawn quests held against their
// limit, stops when the limit is reached, else adds the quest giver NAME from a spawn, has the fake server finish
// its task by a push, prints the progress the pushed record brings and claims the reward. Lines: "quest ID: limit
// N of M", "quest ID: limit reached", "quest ID: added", "quest ID: progress P of T", "quest ID: complete",
// "quest ID: claimed, rewards ITEMS" and the items by their names ("rewards: NAME xCOUNT, ...", RewardsLine), or the
// failure that stopped it (the step then fails). A component on a persistent object, a step of the run's RoadSteps
// until its work is done. Main thread only.
//
//     QuestRoad::Attach(runtime, options, &services.Scenario());   // after the boot methods ran

#include "app/common/AppOptions.h"
#include "core/ChList.h"
#include "roads/base/Road.h"

#include <memory>
#include <string>
#include <string_view>

namespace Ruvadi::Engine
{
class Runtime;
}
namespace Ruvadi::Protos::Rpc
{
class ClaimQuestGiverRewardResponseProto;
}

namespace Ruvadi::App
{

class IScenarioServer;

class QuestRoad final : public Road
{
public:
    // Its step in the run's RoadSteps while its work is pending.
    static constexpr std::string_view kStep = "quest";
    // How the road's work ended; Pending until it has.
    enum class Outcome
    {
        Pending,
        NoQuestGivers, // a boot without the game's managers
        LimitReached,  // nothing was sent
        AddFailed,
        NotOnServer, // added, but the scenario's server holds no such quest to finish
        Claimed,
        ClaimFailed,
    };

    // scenario: plays the server's side of the task; null against a real server.
    static void Attach(Engine::Runtime& runtime, const AppOptions& options, IScenarioServer* scenario);

    QuestRoad() : Road(kStep) {}

    void LateUpdate() override;

    [[nodiscard]] Outcome Ended() const { return m_outcome; }

    // The rewards of a claim as one text: "FixturePotion x2, ..." ("none" without rewards).
    [[nodiscard]] static std::string RewardsText(const Protos::Rpc::ClaimQuestGiverRewardResponseProto& reply);

private:
    enum class Step
    {
        WaitForLanding,
        WaitForAdd,
        WaitForProgress,
        WaitForClaim,
    };

    void Begin();
    // Ends the road without the claim: prints "quest ID: WHY" and fails its step, the step's reason going on with
    // the choices when there are any.
    void End(Outcome outcome, std::string_view why, std::string_view choices = {});
    void OnQuestRecord(std::string_view id, int progress);
    void Claim();

    std::string m_quest;
    IScenarioServer* m_scenario = nullptr;
    Step m_step = Step::WaitForLanding;
    Outcome m_outcome = Outcome::Pending;
    Core::ChList m_records;
    // A reply may come after the component is gone (the run ends first): it holds this weakly.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace Ruvadi::App
