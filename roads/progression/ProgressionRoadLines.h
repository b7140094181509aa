#pragma once
// The progression's road as the app prints it: the observer of the experience queue's road and of the campaign
// mission flow's road (ExperienceQueueRoad, CampaignMissionRoad), one line per step:
//     FindAndRunFirstExperience: queue {name} started      (or "FindAndRunFirstExperience: no queue, map opened")
//     experience {name} step {i} {case}: started           (and "... finished", or "... skipped")
//     experience {name}: RESOLVE_PLAYER_EXPERIENCE_QUEUE -> {status}             (or "-> failed: {message}")
//     campaign mission {c} {ch}.{m}.{d} {kind}: started
//     campaign mission {c} {ch}.{m}.{d} {kind}: RESOLVE_CAMPAIGN_MISSION -> {status}   (or "-> failed: ...")
//     campaign mission {c} {ch}.{m}.{d} intro: ACTIVATE_CAMPAIGN_MISSION -> {status}   (or "-> failed: ...")
//     rewards: {name} x{count}, ...      (after a node's granted RESOLVE_CAMPAIGN_MISSION: its boxes' items,
//                                         RewardsLine; an encounter node's come with the encounter's lines)
//     campaign mission {c} {ch}.{m}.{d} Encounter: resolved {success level}
// It also marks the landing on the run's road steps once the first experience after a login has ended: the map
// opened, or the first queue answered by the server. A component on a persistent object, the observer while it
// lives. Main thread only.
//
//     ProgressionRoadLines::Attach(runtime);

#include "engine/Component.h"
#include "progression/api/ICampaignMissionRoadObserver.h"
#include "progression/api/IExperienceQueueRoadObserver.h"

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

class ProgressionRoadLines final : public Engine::Component,
                                   public Progression::IExperienceQueueRoadObserver,
                                   public Progression::ICampaignMissionRoadObserver
{
public:
    static constexpr const char* kObjectName = "[progression road]";

    static void Attach(Engine::Runtime& runtime);

    // Where the lines go: the app's log by default; a test takes them.
    void SetPrint(std::function<void(const std::string&)> print) { m_print = std::move(print); }

    // --- The experience queue
    void OnFirstExperience(std::string_view queueName) override;
    void OnStep(std::string_view queueName, int index, std::string_view caseName, StepEvent event) override;
    void OnQueueResolved(std::string_view queueName, std::string_view statusOrMessage, bool failed) override;

    // --- The campaign mission flow
    void OnMissionStarted(const Progression::CampaignReference& mission, std::string_view kind) override;
    void OnMissionReply(const Progression::CampaignReference& mission, std::string_view kind, std::string_view method,
                        std::string_view statusOrMessage, bool failed) override;
    void OnMissionRewards(const Progression::CampaignReference& mission,
                          const std::vector<Protos::Rpc::RewardBoxResultsProto>& rewards) override;
    void OnMissionResolved(const Progression::CampaignReference& mission, std::string_view successLevel) override;

    void OnDestroy() override;

private:
    void Print(const std::string& line) const;
    void MarkLanded();

    std::function<void(const std::string&)> m_print;
    // The queue the first run after a login started; its answer is the landing.
    std::string m_firstQueue;
};

} // namespace Ruvadi::App
