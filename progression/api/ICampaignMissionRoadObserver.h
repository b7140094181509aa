#pragma once
// A developer hook: the app's road hears a campaign mission node's way from its start to the server's answer, to
// print it. Every hook has an empty default; the road overrides what it prints. Set class-wide with
// CampaignMissionRoad::SetObserver (null for none, the default; not owned). Main thread only.

#include "progression/api/CampaignReference.h"

#include <string_view>
#include <vector>

namespace Ruvadi::Protos::Rpc
{
class RewardBoxResultsProto;
}

namespace Ruvadi::Progression
{

class ICampaignMissionRoadObserver
{
public:
    virtual ~ICampaignMissionRoadObserver() = default;

    // The node started; kind is the node kind's name ("Cinematic", "Encounter", "Reward", "Task").
    virtual void OnMissionStarted(const CampaignReference& mission, std::string_view kind)
    {
        (void)mission;
        (void)kind;
    }
    // The answer to a request about the node: method is "RESOLVE_CAMPAIGN_MISSION" or "ACTIVATE_CAMPAIGN_MISSION",
    // statusOrMessage the reply's status name or, with failed set, the transport failure's text. kind is the node
    // kind's name, or "intro" for the activation after the intro cinematic.
    virtual void OnMissionReply(const CampaignReference& mission, std::string_view kind, std::string_view method,
                                std::string_view statusOrMessage, bool failed)
    {
        (void)mission;
        (void)kind;
        (void)method;
        (void)statusOrMessage;
        (void)failed;
    }
    // The server granted a node these reward boxes with its RESOLVE_CAMPAIGN_MISSION answer (a cinematic, reward
    // or task node; an encounter node's come with its encounter's resolve-combat reply).
    virtual void OnMissionRewards(const CampaignReference& mission,
                                  const std::vector<Protos::Rpc::RewardBoxResultsProto>& rewards)
    {
        (void)mission;
        (void)rewards;
    }
    // An encounter node's encounter ended with that success level's name ("STANDARD", "FAILURE", or "none" when the
    // resolution carried no reward).
    virtual void OnMissionResolved(const CampaignReference& mission, std::string_view successLevel)
    {
        (void)mission;
        (void)successLevel;
    }
};

class CampaignMissionRoad
{
public:
    static void SetObserver(ICampaignMissionRoadObserver* observer) { s_observer = observer; }
    [[nodiscard]] static ICampaignMissionRoadObserver* Observer() { return s_observer; }

private:
    static inline ICampaignMissionRoadObserver* s_observer = nullptr;
};

} // namespace Ruvadi::Progression
