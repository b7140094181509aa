#pragma once
// The active half of the campaign manager: what happens to a mission node from the request to play it until the
// server has recorded it. A cinematic node plays its cutscene and is then reported (RESOLVE_CAMPAIGN_MISSION); an
// encounter node is handed to the encounter manager, whose own requests record it; reward and task nodes are claimed
// from the quest tracker through ResolveTaskNode; a mission's intro cinematic plays on request and, the first time,
// activates the mission (ACTIVATE_CAMPAIGN_MISSION). Along the way it fires the campaign triggers, plays the trigger
// cinematics of the running encounter node, hands rewards to the reward sequence and returns to the map with the quest
// tracker open on its missions tab. Owned by the campaign manager, which forwards its trigger listener and its task
// and intro operations here; it listens to EvtCampaignMissionStart and EvtRewardsCollected itself. Main thread only.
//
//     CampaignMissionFlow flow(campaigns, activeCampaignData);            // both outlive the flow
//     Core::StaticCh<EvtCampaignMissionStart>::Send({.CampaignId = "Story", ...});
//
// A node's life ends when its caller has heard the outcome: the on-complete action (nodes of the experience queue)
// after the map return, or the failure action when the node cannot start, has nothing to play or its completion is
// refused. The node's triggers (its trigger cinematics and the reward-collected trigger) answer only while its life
// runs, up to the collection of the rewards it presented.

#include "core/ChList.h"
#include "progression/api/CampaignEvents.h"
#include "progression/api/CampaignReference.h"
#include "progression/api/ICampaignManager.h"
#include "protocol/core/Trigger.msg.h"
#include "protocol/gamerpc/CampaignRpc.msg.h"
#include "protocol/world/CampaignMission.msg.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Boot::Content
{
class IAssetList;
}

namespace Ruvadi::Combat::Presentation
{
struct EvtEncounterResolved;
}

namespace Ruvadi::Progression::Campaign
{

struct ActiveCampaignData;

class CampaignMissionFlow final
{
public:
    using Action = std::function<void()>;
    using NodeKind = Protos::Gmt::CampaignMissionProto::NodeTypeOneofCase;
    using OnNodeResolved = std::function<void(const Protos::Rpc::CompleteCampaignMissionNodeResponseProto&)>;
    using OnTaskResolved = ICampaignManager::OnTaskResolved;

    // The environment prefix that cinematic references carry and the scene manager does not.
    static constexpr std::string_view SCENE_PREFIX = "scene_";

    // Both are borrowed and outlive the flow: the manager answers the template lookups, and the record is the one
    // the manager's mission tree reads.
    CampaignMissionFlow(const ICampaignManager& campaigns, ActiveCampaignData& activeCampaignData);
    CampaignMissionFlow(const CampaignMissionFlow&) = delete;
    CampaignMissionFlow& operator=(const CampaignMissionFlow&) = delete;
    ~CampaignMissionFlow();

    // --- Entry points
    // Starts the node the event names (the EvtCampaignMissionStart listener).
    void HandleCampaignMission(const EvtCampaignMissionStart& start);
    // Claims a reward or task node: the completion request; onSuccess receives a list holding the reply's rewards.
    void ResolveTaskNode(std::string_view campaignId, int chapterIdx, int missionIdx, int difficultyIdx,
                         OnTaskResolved onSuccess, Action onFailure);
    // Plays the mission's intro cinematic; when isFirstTime, activates the mission after playback and calls onSuccess
    // or onFailure with the answer. Without a cutscene, onFailure runs at once.
    void WatchMissionIntroCinematic(std::string_view campaignId, int chapterIdx, int missionIdx, int difficultyIdx,
                                    const Protos::Gmt::CampaignMissionProto& missionProto, Action onSuccess,
                                    Action onFailure, bool isFirstTime, bool isPlayerExperienceQueue);
    // The trigger cinematics of the running encounter node that wait for this trigger are queued as interruptions.
    void TriggerAction(const Protos::Common::TriggerProto& triggerProto);
    // The rewards presented for the running node were collected (the EvtRewardsCollected listener).
    void OnRewardsCollected();
    // Forgets the running node and releases the trigger cinematics' assets; the subscriptions stay.
    void Dispose();

    // --- Requests
    // onResolved takes a SUCCESS reply; onFailure (may be empty) runs for any other status, a transport failure or a
    // request that could not be sent. ActiveCampaignData follows a successful reply.
    void CompleteCampaignMissionNode(std::string_view campaignId, int chapterIdx, int missionIdx, int difficultyIdx,
                                     OnNodeResolved onResolved, Action onFailure);
    void ActivateCampaignMissionNode(std::string_view campaignId, int chapterIdx, int missionIdx, int difficultyIdx,
                                     Action onSuccess, Action onFailure);

    // --- Rules
    // Whether a fired trigger is the one a trigger cinematic waits for: screen opens by screen id, rift rescues by
    // source and trigger type, campaign triggers by case and value; any other kind never matches.
    [[nodiscard]] static bool TriggerCinematicMatches(const Protos::Common::TriggerProto& awaited,
                                                      const Protos::Common::TriggerProto& fired);
    // The environment scene of a cinematic reference with every "scene_" removed; none without one.
    [[nodiscard]] static std::optional<std::string> EnvironmentOf(const Protos::Gmt::CinematicExperience* ref);
    // The reward-collected trigger of a node kind; an empty campaign trigger for a node without kind.
    [[nodiscard]] static Protos::Common::TriggerProto RewardCollectedTrigger(NodeKind kind);

    // Whether a node's life runs (started and its caller not yet answered, or its rewards not yet collected).
    [[nodiscard]] bool IsNodeRunning() const { return m_node != nullptr; }

private:
    // A node whose life runs, shared with its callbacks: each carries its own node, so a node replaced by a later
    // start finishes with its own campaign, indices and actions and ends nothing of the later one's.
    struct RunningNode
    {
        CampaignReference Mission;
        NodeKind Kind = NodeKind::None;
        bool IsPlayerExperienceQueue = false;
        Action OnComplete; // run once, then empty
        Action OnFailed;   // run once, then empty
        bool AwaitingRewards = false;
    };
    using NodePtr = std::shared_ptr<RunningNode>;

    void EndNode(const NodePtr& node);
    // The node's caller hears the failure; the map returns.
    void FailNode(const NodePtr& node);
    // The map return and, for a node of the experience queue, its on-complete action.
    static void CompleteForCaller(const NodePtr& node);
    // The node's rewards go to the reward sequence and its life runs until they are collected; without rewards it
    // ends here.
    void PresentNodeRewards(const NodePtr& node, std::vector<Protos::Rpc::RewardBoxResultsProto> rewards);

    void LoadTriggerData(const Protos::Gmt::CampaignMissionProto& missionProto);
    void PlayCinematic(const NodePtr& node, const Protos::Gmt::CampaignMissionProto& missionProto);
    void StartEncounter(const NodePtr& node, const Protos::Gmt::CampaignMissionProto& missionProto);
    void OnEncounterResolved(const NodePtr& node, const Combat::Presentation::EvtEncounterResolved& resolved);
    void QueueTriggerCinematic(const Protos::Gmt::CampaignCinematicTriggerData& entry);
    // The node kind's name of the mission at those positions ("None" without a template), for the road.
    [[nodiscard]] std::string KindName(std::string_view campaignId, int chapterIdx, int missionIdx) const;

    static void PresentSimpleRewards(std::vector<Protos::Rpc::RewardBoxResultsProto> rewards);
    static void ReturnToMap(bool isPlayerExperienceQueue);
    // Fires on the trigger bus; a listener's failure is logged and the flow goes on.
    static void FireTrigger(const Protos::Common::TriggerProto& trigger);
    static void FireCinematicEnd(const std::string& cutsceneId);

    const ICampaignManager& m_campaigns;
    ActiveCampaignData& m_active;
    NodePtr m_node;
    std::shared_ptr<Boot::Content::IAssetList> m_triggerAssets;
    // Tells the callbacks still travelling (cutscene ends, replies, encounter results) that the flow has gone.
    std::shared_ptr<const bool> m_life = std::make_shared<const bool>(true);
    Core::ChList m_subscriptions;
};

} // namespace Ruvadi::Progression::Campaign
