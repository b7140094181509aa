/*
 * Plays campaign mission nodes one at a time: a start event becomes a shared RunningNode that runs
 * as a cutscene or a fight, or waits to be claimed, and ends once its rewards are collected or
 * there are none. m_node is the current node, and m_active carries the mission and trigger data
 * that trigger matching reads. Asynchronous callbacks hold their own node pointer, so a late
 * answer acts on the node it belongs to, and those that use the flow first test a weak reference
 * to m_life. A node's caller hears of success through CompleteForCaller or ResolveTaskNode and of
 * failure through FailNode, and EndNode then releases the node if it is still current.
 */
#include "progression/campaign/CampaignMissionFlow.h"

#include "boot/ISceneManager.h"
#include "boot/content/IAssetList.h"
#include "boot/content/IAssetLoader.h"
#include "cinematics/CinematicHelper.h"
#include "cinematics/CinematicInterruption.h"
#include "combat/presentation/api/EvtEncounterResolved.h"
#include "combat/presentation/api/IEncounterManager.h"
#include "core/Dbg.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "progression/ServerRequest.h"
#include "progression/api/ICampaignMissionRoadObserver.h"
#include "progression/campaign/ActiveCampaignData.h"
#include "protocol/runtime/EnumNames.h"
#include "state/api/EncounterSourceWrapper.h"
#include "state/api/FeatureState.h"
#include "state/rules/CampaignTriggerHelper.h"
#include "state/rules/IInterruptManager.h"
#include "state/rules/ITriggerManager.h"
#include "state/rules/TriggerHelpers.h"
#include "ui/framework/api/EvtCacheSimpleReward.h"
#include "ui/framework/api/EvtRewardsCollected.h"
#include "ui/framework/api/IPopupManager.h"
#include "ui/framework/api/IUIManager.h"
#include "ui/framework/api/UIScreenData.h"
#include "ui/framework/controls/UIScreenHelper.h"

#include <exception>
#include <utility>

namespace Ruvadi::Progression::Campaign
{
namespace
{

namespace Common = Protos::Common;
namespace Gmt = Protos::Gmt;
namespace Rpc = Protos::Rpc;
using TriggerKind = Common::TriggerProto::TriggerTypeOneofCase;

// These two names only label replies for the mission road observer. SendRequest is not given them.
constexpr std::string_view kResolveMethod = "RESOLVE_CAMPAIGN_MISSION";
constexpr std::string_view kActivateMethod = "ACTIVATE_CAMPAIGN_MISSION";

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("manager.campaign_manager", Core::LogLevel::Error);
    return s_log;
}

Common::TriggerProto CinematicNodeTrigger(Common::CinematicNodeTriggerType value)
{
    Common::TriggerProto trigger;
    trigger.MutableCampaignTrigger().SetCinematicNodeTrigger(value);
    return trigger;
}

Common::TriggerProto EncounterNodeTrigger(Common::EncounterNodeTriggerType value)
{
    Common::TriggerProto trigger;
    trigger.MutableCampaignTrigger().SetEncounterNodeTrigger(value);
    return trigger;
}

// The flag tells two kinds of bad outcome apart. It is true when the request itself ended in an
// error, with the error text as statusOrMessage, and false for any reply that arrived, even one
// whose status name is not a success.
void Report(const CampaignReference& mission, std::string_view kind, std::string_view method,
            std::string_view statusOrMessage, bool failed)
{
    if (auto* observer = CampaignMissionRoad::Observer())
        observer->OnMissionReply(mission, kind, method, statusOrMessage, failed);
}

// Empties the action before calling it, so a callback that leads back here finds nothing left to
// run. An action that was never set, or was cleared by the opposite outcome, is simply skipped.
void RunOnce(CampaignMissionFlow::Action& action)
{
    if (auto run = std::exchange(action, {}))
        run();
}

} // namespace

// Both arguments are kept by reference and must outlive the flow, because the destructor still
// resets the trigger data. CampaignManager ensures this by declaring m_active before m_flow, so
// m_flow is destroyed first.
CampaignMissionFlow::CampaignMissionFlow(const ICampaignManager& campaigns, ActiveCampaignData& activeCampaignData)
    : m_campaigns(campaigns), m_active(activeCampaignData)
{
    m_subscriptions.Move(Core::StaticCh<EvtCampaignMissionStart>::Subscribe([this](const EvtCampaignMissionStart& start)
                                                                            { HandleCampaignMission(start); }));
    m_subscriptions.Move(Core::StaticCh<UI::Framework::EvtRewardsCollected>::Subscribe(
        [this](const UI::Framework::EvtRewardsCollected&) { OnRewardsCollected(); }));
}

CampaignMissionFlow::~CampaignMissionFlow()
{
    Dispose();
}

// Drops the current node without running its callbacks. The subscriptions stay in place, so a
// later start event is still handled. The rest of m_active, such as MissionProto, is left as it
// was.
void CampaignMissionFlow::Dispose()
{
    m_node.reset();
    m_active.TriggerData.reset();
    if (m_triggerAssets != nullptr && m_triggerAssets->IsLoaded())
        m_triggerAssets->Unload();
    m_triggerAssets.reset();
}

// --- Start of a node

void CampaignMissionFlow::HandleCampaignMission(const EvtCampaignMissionStart& start)
{
    // Looked up before any state changes, so a start for an unknown mission reports its failure
    // and leaves a node that is already running untouched.
    const auto* missionProto = m_campaigns.GetCampaignMissionData(start.CampaignId, start.ChapterIdx, start.MissionIdx);
    if (missionProto == nullptr)
    {
        Log().Error("Cannot handle campaign mission. Campaign Mission is null");
        if (start.OnCampaignMissionFailed)
            start.OnCampaignMissionFailed();
        return;
    }
    // A copy: the template set may be replaced while the node plays.
    const Gmt::CampaignMissionProto mission = *missionProto;
    // The trigger data must be in place before the node begins, since its begin trigger may
    // already match one of the entries. CampaignId and ChapterIdx are not set here; this class
    // writes them after a successful completion reply.
    m_active.MissionIdx = start.MissionIdx;
    m_active.MissionProto = mission;
    LoadTriggerData(mission);

    // Shared because the playback, fight and request callbacks may outlast m_node's hold on it.
    // The caller's callbacks are copied out of the event for the same reason.
    auto node = std::make_shared<RunningNode>(RunningNode{
        .Mission = CampaignReference(start.CampaignId, start.ChapterIdx, start.MissionIdx, start.DifficultyIdx),
        .Kind = mission.NodeTypeCase(),
        .IsPlayerExperienceQueue = start.IsPlayerExperienceQueue,
        .OnComplete = start.OnCampaignMissionComplete,
        .OnFailed = start.OnCampaignMissionFailed,
        .AwaitingRewards = false,
    });
    // A node without a type never becomes m_node and nothing has been shown for it, so only its
    // failure callback runs and there is no return to the map.
    if (node->Kind == NodeKind::None)
    {
        Log().Error("Mission node has no type set");
        RunOnce(node->OnFailed);
        return;
    }
    // A new start takes the place of any earlier node. Callbacks of the earlier one still hold it,
    // but EndNode ignores it from now on. A reward or task node stays here until the reply in
    // ResolveTaskNode recognises it by its mission.
    m_node = node;
    if (auto* observer = CampaignMissionRoad::Observer())
        observer->OnMissionStarted(node->Mission, Protocol::EnumNameOrNumber(node->Kind));
    switch (node->Kind)
    {
    case NodeKind::Cinematic:
        PlayCinematic(node, mission);
        break;
    case NodeKind::Encounter:
        StartEncounter(node, mission);
        break;
    default:
        // Reward and task nodes are claimed from the quest tracker (ResolveTaskNode).
        break;
    }
}

void CampaignMissionFlow::LoadTriggerData(const Gmt::CampaignMissionProto& missionProto)
{
    // Only an encounter node has trigger cinematics; a node of another kind has none while it runs.
    if (missionProto.NodeTypeCase() != NodeKind::Encounter)
    {
        // Only the data is dropped. Assets loaded for an earlier encounter stay until the next
        // encounter node or Dispose, but nothing can match them, because TriggerAction needs
        // TriggerData.
        m_active.TriggerData.reset();
        return;
    }
    // Set before the loader is looked up, so without a loader the triggers still match and
    // QueueTriggerCinematic warns that the cinematic is not loaded.
    m_active.TriggerData = missionProto.Encounter().TriggerData;
    if (m_triggerAssets != nullptr && m_triggerAssets->IsLoaded())
        m_triggerAssets->Unload();
    m_triggerAssets.reset();
    auto* loader = Core::Singleton<Boot::Content::IAssetLoader>::Get(); // Get: no content, no trigger cinematics
    if (loader == nullptr)
        return;
    m_triggerAssets = loader->CreateList();
    for (const auto& entry : *m_active.TriggerData)
        m_triggerAssets->AddAsset(entry.U3DRefCinematic);
    // An empty list is not loaded at all. The result of Load is dropped and the node does not wait
    // for it: a cinematic that is not there when its trigger fires is skipped with a warning.
    if (m_triggerAssets->AssetCount() > 0)
        (void)m_triggerAssets->Load();
}

// --- Cinematic node

void CampaignMissionFlow::PlayCinematic(const NodePtr& node, const Gmt::CampaignMissionProto& missionProto)
{
    // The order is begin trigger, playback, completion request together with the cinematic end
    // trigger, and then, on the reply, the caller, the completed trigger and the rewards.
    const auto& cinematicNode = missionProto.Cinematic();
    const Gmt::CinematicExperience* ref = cinematicNode.CinematicRef ? &*cinematicNode.CinematicRef : nullptr;
    // A missing reference and a reference with an empty id both end up as an empty string, so one
    // test below covers the two.
    const std::string cutsceneId = ref != nullptr ? ref->U3DRefCinematic : std::string();
    if (cutsceneId.empty())
    {
        Log().Trace("Cutscene node's cinematic is null or invalid");
        FailNode(node);
        return;
    }
    FireTrigger(CinematicNodeTrigger(Common::CinematicNodeTriggerType::TRIGGER_CAMPAIGN_CINEMATIC_NODE_BEGIN));
    // Rendered now because missionProto is a local of HandleCampaignMission and may be gone when
    // the cutscene ends. The callbacks therefore carry the text and not a reference.
    const std::string missionText = missionProto.ToString();
    Cinematics::CinematicHelper::PlayCinematic({
        .CinematicId = cutsceneId,
        .Env = EnvironmentOf(ref),
        .OnPlaybackStart = {},
        .OnFinished =
            [this, life = std::weak_ptr<const bool>(m_life), node, cutsceneId, missionText]
        {
            // Tested before anything touches this, since the cutscene can outlast the flow. The
            // reply callbacks below test again, because the flow may also go away between the
            // request and its answer.
            if (life.expired())
                return;
            const auto& mission = node->Mission;
            CompleteCampaignMissionNode(
                mission.CampaignId(), mission.ChapterIndex(), mission.MissionIndex(), mission.DifficultyIndex(),
                [this, life, node, missionText](const Rpc::CompleteCampaignMissionNodeResponseProto& reply)
                {
                    if (life.expired())
                        return;
                    // Comes before the look at the rewards, so a queue step is told of the
                    // completion whether or not there are any. A reply without rewards ends the
                    // node here and sends no completed trigger.
                    CompleteForCaller(node);
                    if (!reply.Rewards)
                    {
                        Log().Trace("no rewards for cinematic node: {0}", missionText);
                        EndNode(node);
                        return;
                    }
                    FireTrigger(CinematicNodeTrigger(
                        Common::CinematicNodeTriggerType::TRIGGER_CAMPAIGN_CINEMATIC_NODE_COMPLETED));
                    PresentNodeRewards(node, {*reply.Rewards});
                },
                [this, life, node]
                {
                    // Reached both for a request error and for a reply with a status other than
                    // SUCCESS, as CompleteCampaignMissionNode reports the two the same way.
                    if (!life.expired())
                        FailNode(node);
                });
            // At once, before the reply: the cutscene has ended whatever the server answers.
            FireCinematicEnd(cutsceneId);
        },
        .ShowLoadingScreen = true,
        .LoadEnvironmentScene = true,
        .Transform = {},
        .IsPlayerExperienceQueue = node->IsPlayerExperienceQueue,
        .Context = nullptr,
    });
}

// --- Encounter node

void CampaignMissionFlow::StartEncounter(const NodePtr& node, const Gmt::CampaignMissionProto& missionProto)
{
    // The mission's difficulty index selects the entry. With two entries, 0 and 1 are accepted
    // while 2 and -1 give null and fail the node. The sign is tested before the cast, as -1 would
    // otherwise turn into a huge unsigned index.
    const auto& difficulties = missionProto.Encounter().EncounterDifficulty;
    const int d = node->Mission.DifficultyIndex();
    const Gmt::EncounterDifficulty* difficulty = d >= 0 && static_cast<std::size_t>(d) < difficulties.size()
                                                     ? &difficulties[static_cast<std::size_t>(d)]
                                                     : nullptr;
    if (difficulty == nullptr || difficulty->RefEncEncounter.empty())
    {
        Log().Trace("Encounter Node encounter is null");
        FailNode(node);
        return;
    }
    // Filling the campaign part makes this a campaign source, which is what OnEncounterResolved
    // requires before it accepts the result of the fight.
    Common::EncounterSource source;
    auto& campaignSource = source.MutableCampaign();
    campaignSource.CampaignId = node->Mission.CampaignId();
    campaignSource.ChapterIdx = node->Mission.ChapterIndex();
    campaignSource.MissionIdx = node->Mission.MissionIndex();
    campaignSource.DifficultyIdx = d;
    campaignSource.CrLevel = 0;
    campaignSource.Rarity = Gmt::RarityType::NoRarity;
    source.RefCbpCostBoxEntry = difficulty->RefCbpCostBoxEntry;

    // m_node and TriggerData are already set at this point. TriggerAction drops every trigger
    // while either is absent, so an entry waiting for the node's begin can match only because of
    // that order.
    FireTrigger(EncounterNodeTrigger(Common::EncounterNodeTriggerType::TRIGGER_CAMPAIGN_ENCOUNTER_NODE_BEGIN));
    if (auto* scenes = Core::Singleton<Boot::ISceneManager>::Get()) // Get: no scenes, no loading screen to hide
        scenes->HideLoadingScreen();
    auto* encounters = Core::Singleton<Combat::Presentation::IEncounterManager>::Get(); // Get: failed below
    if (encounters == nullptr)
    {
        Log().Error("no encounter manager to start {0}", difficulty->RefEncEncounter);
        FailNode(node);
        return;
    }
    // A start the encounter manager refuses fails the node, as one that cannot be started at all: its caller (a
    // queue step) hears of it instead of waiting for an end that never comes.
    const std::string encounterId = difficulty->RefEncEncounter;
    encounters->StartEncounter(
        encounterId, State::EncounterSourceWrapper(std::move(source), 0),
        [this, life = std::weak_ptr<const bool>(m_life), node](const Combat::Presentation::EvtEncounterResolved& e)
        {
            if (!life.expired())
                OnEncounterResolved(node, e);
        },
        [this, life = std::weak_ptr<const bool>(m_life), node, encounterId](const std::string& reason)
        {
            if (life.expired())
                return;
            Log().Error("encounter {0} of the mission was refused: {1}", encounterId, reason);
            FailNode(node);
        },
        node->IsPlayerExperienceQueue, {});
}

void CampaignMissionFlow::OnEncounterResolved(const NodePtr& node,
                                              const Combat::Presentation::EvtEncounterResolved& resolved)
{
    // A result that has no source, or one from another part of the game, does not count for this
    // node, which goes on running.
    if (!resolved.EncounterSource ||
        resolved.EncounterSource->SourceTypeCase() != Common::EncounterSource::SourceTypeOneofCase::Campaign)
        return;
    // Sent ahead of the StartFailed test, so the observer also hears of fights that never started.
    // A result without a reward is reported as "none".
    if (auto* observer = CampaignMissionRoad::Observer())
        observer->OnMissionResolved(node->Mission, resolved.EncounterReward != nullptr
                                                       ? Protocol::EnumNameOrNumber(resolved.EncounterReward->Success)
                                                       : std::string("none"));
    // A fight whose start failed completed nothing: the node fails, as when its encounter cannot be started at all.
    if (resolved.StartFailed)
    {
        FailNode(node);
        return;
    }
    // Any fight that did start gets here, whatever its Success value says; only StartFailed fails
    // the node. The trigger goes out while TriggerData is still present, so an entry waiting for
    // completion can match.
    FireTrigger(EncounterNodeTrigger(Common::EncounterNodeTriggerType::TRIGGER_CAMPAIGN_ENCOUNTER_NODE_COMPLETED));
    Core::Dbg::Assert(Log(), resolved.EncounterType != Gmt::EncounterProto::TypeOneofCase::None,
                      "Encounter of type none was resolved.");
    CompleteForCaller(node);
    // Without a reward object nothing will be collected later, so the node has to end now. An
    // object with an empty reward list is handled by PresentNodeRewards in the same way.
    if (resolved.EncounterReward == nullptr)
    {
        Log().Warning("{0} camapign id doesnt have a rewards set for it",
                      resolved.EncounterSource->Campaign().CampaignId);
        EndNode(node);
        return;
    }
    PresentNodeRewards(node, resolved.EncounterReward->Rewards);
}

// --- Reward and task nodes, the intro cinematic

void CampaignMissionFlow::ResolveTaskNode(std::string_view campaignId, int chapterIdx, int missionIdx,
                                          int difficultyIdx, OnTaskResolved onSuccess, Action onFailure)
{
    // Owns a copy of the campaign id, because the string_view may be invalid by the time the reply
    // arrives.
    const CampaignReference mission(std::string(campaignId), chapterIdx, missionIdx, difficultyIdx);
    // On failure only onFailure runs. A node that was started for this mission stays current, so
    // the claim can be made again.
    CompleteCampaignMissionNode(
        campaignId, chapterIdx, missionIdx, difficultyIdx,
        [this, life = std::weak_ptr<const bool>(m_life), mission,
         onSuccess = std::move(onSuccess)](const Rpc::CompleteCampaignMissionNodeResponseProto& reply)
        {
            // Holds one element at most, as the reply carries a single optional reward box. An
            // empty list is a valid success.
            std::vector<Rpc::RewardBoxResultsProto> rewards;
            if (reply.Rewards)
                rewards.push_back(*reply.Rewards);
            // Guards only the bookkeeping that needs the flow. The caller's onSuccess lies outside
            // it and still runs with the rewards after the flow is gone.
            if (!life.expired())
            {
                // The claimed node is the one whose rewards the reward-collected trigger answers for; a node the
                // experience queue started hears its completion now.
                NodePtr node = m_node != nullptr && m_node->Mission == mission ? m_node : nullptr;
                // A mission can be claimed without being the current node. It then gets a node
                // without callbacks, which exists so that the reward-collected trigger can still
                // follow.
                if (node == nullptr)
                {
                    const auto* proto = m_campaigns.GetCampaignMissionData(mission.CampaignId(), mission.ChapterIndex(),
                                                                           mission.MissionIndex());
                    node = std::make_shared<RunningNode>(RunningNode{
                        .Mission = mission,
                        .Kind = proto != nullptr ? proto->NodeTypeCase() : NodeKind::None,
                        .IsPlayerExperienceQueue = false,
                        .OnComplete = {},
                        .OnFailed = {},
                        .AwaitingRewards = false,
                    });
                }
                // The server has accepted the claim, so a later failure must not reach the caller
                // any more. Only a node started by the queue has its OnComplete run.
                node->OnFailed = {};
                if (node->IsPlayerExperienceQueue)
                    RunOnce(node->OnComplete);
                // EndNode acts only on the current node, so for a node created just above it does
                // nothing and m_node keeps whatever it held.
                if (rewards.empty())
                    EndNode(node);
                else
                {
                    // OnRewardsCollected looks only at m_node, so the claimed node must be stored
                    // there as well as marked. This also replaces another node that was current.
                    node->AwaitingRewards = true;
                    m_node = node;
                }
            }
            // Runs last, so that the node is already waiting if the caller presents the rewards
            // right away. Unlike cinematic and encounter nodes, this path does not present them
            // itself.
            if (onSuccess)
                onSuccess(rewards);
        },
        std::move(onFailure));
}

void CampaignMissionFlow::WatchMissionIntroCinematic(std::string_view campaignId, int chapterIdx, int missionIdx,
                                                     int difficultyIdx, const Gmt::CampaignMissionProto& missionProto,
                                                     Action onSuccess, Action onFailure, bool isFirstTime,
                                                     bool isPlayerExperienceQueue)
{
    // Watching an intro creates no running node. It leaves m_node and the trigger data as they are
    // and works only from the values captured below.
    const Gmt::CinematicExperience* ref = missionProto.IntroCinematicRef ? &*missionProto.IntroCinematicRef : nullptr;
    const std::string cutsceneId = ref != nullptr ? ref->U3DRefCinematic : std::string();
    if (cutsceneId.empty())
    {
        Log().Trace("[WatchMissionIntroCinematic] Cutscene node's cinematic is null or invalid");
        if (onFailure)
            onFailure();
        return;
    }
    Cinematics::CinematicHelper::PlayCinematic({
        .CinematicId = cutsceneId,
        .Env = EnvironmentOf(ref),
        .OnPlaybackStart = {},
        .OnFinished =
            [this, life = std::weak_ptr<const bool>(m_life),
             mission = CampaignReference(std::string(campaignId), chapterIdx, missionIdx, difficultyIdx), cutsceneId,
             onSuccess = std::move(onSuccess), onFailure = std::move(onFailure), isFirstTime, isPlayerExperienceQueue]
        {
            if (life.expired())
                return;
            // Only a first viewing is activated on the server, and onSuccess and onFailure tell
            // the outcome of that request. The return to the map and the end trigger do not wait
            // for the reply.
            if (isFirstTime)
                ActivateCampaignMissionNode(mission.CampaignId(), mission.ChapterIndex(), mission.MissionIndex(),
                                            mission.DifficultyIndex(), onSuccess, onFailure);
            ReturnToMap(isPlayerExperienceQueue);
            FireCinematicEnd(cutsceneId);
        },
        .ShowLoadingScreen = true,
        .LoadEnvironmentScene = true,
        .Transform = {},
        .IsPlayerExperienceQueue = isPlayerExperienceQueue,
        .Context = nullptr,
    });
}

// --- Requests

void CampaignMissionFlow::CompleteCampaignMissionNode(std::string_view campaignId, int chapterIdx, int missionIdx,
                                                      int difficultyIdx, OnNodeResolved onResolved, Action onFailure)
{
    Rpc::CompleteCampaignMissionNodeRequestProto request;
    request.CampaignId = std::string(campaignId);
    request.ChapterIdx = chapterIdx;
    request.MissionIdx = missionIdx;
    request.DifficultyIdx = difficultyIdx;
    const CampaignReference mission(request.CampaignId, chapterIdx, missionIdx, difficultyIdx);
    // Resolved before sending, because the error callback does not capture the flow and so could
    // not look it up. Both outcomes are then reported under the same kind.
    const std::string kind = KindName(campaignId, chapterIdx, missionIdx);
    // onFailure is copied into both callbacks, since either a reply with a bad status or a request
    // error may need it. onResolved is needed by one only and is moved.
    SendRequest<Rpc::CompleteCampaignMissionNodeResponseProto>(
        request,
        [this, life = std::weak_ptr<const bool>(m_life), mission, kind, onResolved = std::move(onResolved),
         onFailure](const Rpc::CompleteCampaignMissionNodeResponseProto& reply)
        {
            const std::string status = Protocol::EnumNameOrNumber(reply.ErrorStatus);
            Report(mission, kind, kResolveMethod, status, false);
            if (reply.ErrorStatus != Protos::StatusCode::SUCCESS)
            {
                Log().Error("CompleteCampaignMissionNodeRequestProto failed {0}", status);
                if (onFailure)
                    onFailure();
                return;
            }
            Log().Trace("CompleteCampaignMissionNodeRequestProto succeeded {0}",
                        reply.Rewards ? reply.Rewards->ToString() : std::string());
            // The observer gets the rewards before the node's own callback runs, and gets an empty
            // list when the reply has none.
            if (auto* observer = CampaignMissionRoad::Observer())
            {
                std::vector<Rpc::RewardBoxResultsProto> rewards;
                if (reply.Rewards)
                    rewards.push_back(*reply.Rewards);
                observer->OnMissionRewards(mission, rewards);
            }
            // Called even if the flow is gone, so each onResolved tests the life token itself. The
            // test that follows comes after the call and thus also covers a flow that was
            // destroyed during it.
            if (onResolved)
                onResolved(reply);
            if (life.expired())
                return;
            m_active.CampaignId = mission.CampaignId();
            m_active.ChapterIdx = mission.ChapterIndex();
            m_active.MissionIdx = mission.MissionIndex();
            // If the mission can no longer be found, MissionProto keeps its earlier value while
            // the ids above already name this mission.
            if (const auto* proto = m_campaigns.GetCampaignMissionData(mission.CampaignId(), mission.ChapterIndex(),
                                                                       mission.MissionIndex()))
                m_active.MissionProto = *proto;
        },
        [mission, kind, onFailure](const std::string& error)
        {
            Report(mission, kind, kResolveMethod, error, true);
            Log().Error("CompleteCampaignMissionNodeRequestProto failed {0}", error);
            if (onFailure)
                onFailure();
        });
}

void CampaignMissionFlow::ActivateCampaignMissionNode(std::string_view campaignId, int chapterIdx, int missionIdx,
                                                      int difficultyIdx, Action onSuccess, Action onFailure)
{
    // Neither callback of this request captures the flow, so the caller still hears the outcome
    // after the flow is destroyed. Replies are reported under the fixed kind "intro", not the
    // node's type.
    Rpc::ActivateCampaignMissionNodeRequestProto request;
    request.CampaignId = std::string(campaignId);
    request.ChapterIdx = chapterIdx;
    request.MissionIdx = missionIdx;
    request.DifficultyIdx = difficultyIdx;
    const CampaignReference mission(request.CampaignId, chapterIdx, missionIdx, difficultyIdx);
    SendRequest<Rpc::ActivateCampaignMissionNodeResponseProto>(
        request,
        [mission, onSuccess = std::move(onSuccess),
         onFailure](const Rpc::ActivateCampaignMissionNodeResponseProto& reply)
        {
            const std::string status = Protocol::EnumNameOrNumber(reply.ErrorStatus);
            Report(mission, "intro", kActivateMethod, status, false);
            if (reply.ErrorStatus != Protos::StatusCode::SUCCESS)
            {
                Log().Error("ActivateCampaignMissionNodeRequestProto failed {0}", status);
                if (onFailure)
                    onFailure();
                return;
            }
            Log().Trace("ActivateCampaignMissionNodeRequestProto succeeded ");
            if (onSuccess)
                onSuccess();
        },
        [mission, onFailure](const std::string& error)
        {
            Report(mission, "intro", kActivateMethod, error, true);
            Log().Error("ActivateCampaignMissionNodeRequestProto failed {0}", error);
            if (onFailure)
                onFailure();
        });
}

// --- Triggers and rewards

void CampaignMissionFlow::TriggerAction(const Common::TriggerProto& triggerProto)
{
    // Trigger cinematics belong to a running node, and LoadTriggerData sets their data only for
    // encounters, so nothing matches during nodes of another kind.
    if (m_node == nullptr || !m_active.TriggerData)
        return;
    const auto kind = triggerProto.TriggerTypeCase();
    // Only these three kinds are compared in TriggerCinematicMatches. Others, such as the
    // cinematic end trigger from FireCinematicEnd, are turned away before the list is copied.
    if (kind != TriggerKind::ScreenOpenTrigger && kind != TriggerKind::RiftRescueTrigger &&
        kind != TriggerKind::CampaignTrigger)
        return;
    // A copy: a queued cinematic may start at once and its end fire triggers that change the list.
    const auto entries = *m_active.TriggerData;
    // Every matching entry is queued, in list order, and an entry without a trigger never plays.
    // Entries are not marked as used, so the same trigger fired twice queues them twice.
    for (const auto& entry : entries)
        if (entry.Trigger && TriggerCinematicMatches(*entry.Trigger, triggerProto))
            QueueTriggerCinematic(entry);
}

void CampaignMissionFlow::QueueTriggerCinematic(const Gmt::CampaignCinematicTriggerData& entry)
{
    // GetObject is asked only when a list exists. No list, no loaded object, no cinematic in it
    // and no interrupt manager all end in the one warning below, and the node simply goes on.
    Engine::Object* loaded = m_triggerAssets != nullptr ? m_triggerAssets->GetObject(entry.U3DRefCinematic) : nullptr;
    bool isSceneObject = false;
    Cinematics::ICinematic* cinematic =
        loaded != nullptr ? Cinematics::CinematicHelper::FindCinematic(loaded, isSceneObject) : nullptr;
    auto* interruptions = Core::Singleton<State::Rules::IInterruptManager>::Get(); // Get: nothing to queue on
    if (cinematic == nullptr || interruptions == nullptr)
    {
        Log().Warning("trigger cinematic {0} is not loaded; not played", entry.U3DRefCinematic);
        return;
    }
    interruptions->AddInterruption(std::make_shared<Cinematics::CinematicInterruption>(
        *cinematic, nullptr, Core::Geometry::Xform{}, entry.Priority, std::nullopt, std::nullopt));
}

void CampaignMissionFlow::OnRewardsCollected()
{
    // The event does not say whose rewards were collected, so it counts only while the current
    // node is waiting for some. When a test here or below fails, the node keeps waiting and a
    // later event can still finish it.
    if (m_node == nullptr || !m_node->AwaitingRewards || !m_active.MissionProto)
        return;
    const auto* ui = Core::Singleton<UI::Framework::IUIManager>::Get(); // Get: no interface, not on the map
    if (ui == nullptr || ui->GetCurrentFeature() != State::FeatureState::Map)
        return;
    const auto* popups = Core::Singleton<UI::Framework::IPopupManager>::Get(); // Get: no popups, nothing showing
    // A popup that is still open means the reward display is not over yet, so this event is passed
    // over.
    if (popups != nullptr && popups->GetPopupState() != UI::Framework::PopupState::IDLE)
        return;
    // A mission without a type is logged but not held up: the trigger still goes out, with no node
    // part set, and the node ends.
    const auto kind = m_active.MissionProto->NodeTypeCase();
    if (kind == NodeKind::None)
        Log().Error("Mission node has no type set");
    // Kept in a pointer of its own because a listener of the trigger may start another node and
    // replace m_node. EndNode then sees the difference and leaves the new node alone. The trigger
    // has to come first, since EndNode removes the data it is matched against.
    const NodePtr node = m_node;
    FireTrigger(RewardCollectedTrigger(kind));
    EndNode(node);
}

// --- Rules

bool CampaignMissionFlow::TriggerCinematicMatches(const Common::TriggerProto& awaited,
                                                  const Common::TriggerProto& fired)
{
    // The kinds must agree before the switch, because the cases read the same member from both
    // triggers.
    if (awaited.TriggerTypeCase() != fired.TriggerTypeCase())
        return false;
    switch (fired.TriggerTypeCase())
    {
    case TriggerKind::ScreenOpenTrigger:
        return awaited.ScreenOpenTrigger().RefSciScreenInfoId == fired.ScreenOpenTrigger().RefSciScreenInfoId;
    case TriggerKind::RiftRescueTrigger:
        return awaited.RiftRescueTrigger().RrSourceType == fired.RiftRescueTrigger().RrSourceType &&
               awaited.RiftRescueTrigger().RrTriggerType == fired.RiftRescueTrigger().RrTriggerType;
    case TriggerKind::CampaignTrigger:
        return State::Rules::CampaignTriggerHelper::CheckCampaignConditions(awaited, fired);
    default:
        return false;
    }
}

std::optional<std::string> CampaignMissionFlow::EnvironmentOf(const Gmt::CinematicExperience* ref)
{
    if (ref == nullptr)
        return std::nullopt;
    // Copies the name without any occurrence of the prefix, not just a leading one. With P as the
    // prefix, "PaPb" adds nothing at position 0, then "a", and the rest after the loop gives "ab".
    // The joined result is not searched again.
    std::string env;
    std::string_view rest = ref->U3DRefEnvironment;
    for (auto at = rest.find(SCENE_PREFIX); at != std::string_view::npos; at = rest.find(SCENE_PREFIX))
    {
        env += rest.substr(0, at);
        rest.remove_prefix(at + SCENE_PREFIX.size());
    }
    env += rest;
    // An empty name, or one made up of prefixes alone, counts as no environment.
    if (env.empty())
        return std::nullopt;
    return env;
}

Common::TriggerProto CampaignMissionFlow::RewardCollectedTrigger(NodeKind kind)
{
    Common::TriggerProto trigger;
    // Created before the switch, so even an unknown kind yields a campaign trigger, only without a
    // node part.
    auto& campaign = trigger.MutableCampaignTrigger();
    switch (kind)
    {
    case NodeKind::Cinematic:
        campaign.SetCinematicNodeTrigger(
            Common::CinematicNodeTriggerType::TRIGGER_CAMPAIGN_CINEMATIC_NODE_REWARD_COLLECTED);
        break;
    case NodeKind::Encounter:
        campaign.SetEncounterNodeTrigger(
            Common::EncounterNodeTriggerType::TRIGGER_CAMPAIGN_ENCOUNTER_NODE_REWARD_COLLECTED);
        break;
    case NodeKind::Reward:
        campaign.SetRewardNodeTrigger(Common::RewardNodeTriggerType::TRIGGER_CAMPAIGN_REWARD_NODE_REWARD_COLLECTED);
        break;
    case NodeKind::Task:
        campaign.SetTaskNodeTrigger(Common::TaskNodeTriggerType::TRIGGER_CAMPAIGN_TASK_NODE_REWARD_COLLECTED);
        break;
    default:
        break;
    }
    return trigger;
}

// --- A node's end

void CampaignMissionFlow::EndNode(const NodePtr& node)
{
    // A late end of a node that was already replaced must not wipe the trigger data of its
    // successor. The null test covers the case where both pointers are empty and so compare equal.
    if (m_node != node || node == nullptr)
        return;
    m_node.reset();
    m_active.TriggerData.reset();
}

void CampaignMissionFlow::FailNode(const NodePtr& node)
{
    // Clearing OnComplete keeps a failed node from reporting success later. The map is pushed
    // before the caller hears of the failure, and EndNode comes last, so a node that OnFailed
    // starts at once is not ended by mistake.
    node->OnComplete = {};
    ReturnToMap(node->IsPlayerExperienceQueue);
    RunOnce(node->OnFailed);
    EndNode(node);
}

void CampaignMissionFlow::CompleteForCaller(const NodePtr& node)
{
    // The counterpart of FailNode: once a node has completed, its failure callback is gone for
    // good. It does not end the node, which may still have to wait for its rewards.
    node->OnFailed = {};
    ReturnToMap(node->IsPlayerExperienceQueue);
    if (node->IsPlayerExperienceQueue)
        RunOnce(node->OnComplete);
}

void CampaignMissionFlow::PresentNodeRewards(const NodePtr& node, std::vector<Rpc::RewardBoxResultsProto> rewards)
{
    if (rewards.empty())
    {
        EndNode(node);
        return;
    }
    // Marked before the rewards are shown, so a collection event sent during the presentation
    // finds the node waiting. A node that is no longer current is not marked, but its rewards are
    // still shown.
    if (m_node == node)
        node->AwaitingRewards = true;
    PresentSimpleRewards(std::move(rewards));
}

std::string CampaignMissionFlow::KindName(std::string_view campaignId, int chapterIdx, int missionIdx) const
{
    // A mission that cannot be found is named like a node without a type, so reporting it never
    // fails.
    const auto* proto = m_campaigns.GetCampaignMissionData(campaignId, chapterIdx, missionIdx);
    return Protocol::EnumNameOrNumber(proto != nullptr ? proto->NodeTypeCase() : NodeKind::None);
}

void CampaignMissionFlow::PresentSimpleRewards(std::vector<Rpc::RewardBoxResultsProto> rewards)
{
    // Sent first, so that the rewards are already cached when the sequence starts.
    Core::StaticCh<UI::Framework::EvtCacheSimpleReward>::Send(
        UI::Framework::EvtCacheSimpleReward(Rpc::SuccessLevel::SUCCESSLEVEL_STANDARD, std::move(rewards), true));
    if (auto* popups = Core::Singleton<UI::Framework::IPopupManager>::Get()) // Get: no popups, the rewards stay cached
        popups->StartRewardSequence(UI::Framework::RewardDisplayType::SIMPLE);
}

void CampaignMissionFlow::ReturnToMap(bool isPlayerExperienceQueue)
{
    // Marked as the queue's own push when the node came from the queue: the interface follows only the queue's pushes
    // while one runs, and the player would otherwise stay on the cinematic's or the fight's screen.
    if (auto* ui = Core::Singleton<UI::Framework::IUIManager>::Get()) // Get: no interface, nothing to return to
        ui->Push(std::make_shared<UI::Framework::UIScreenData>(
            "map", UI::Framework::UIScreenHelper::QuestTrackerMissionContextualData(), false, std::nullopt,
            isPlayerExperienceQueue, ""));
}

void CampaignMissionFlow::FireTrigger(const Common::TriggerProto& trigger)
{
    auto* triggers = Core::Singleton<State::Rules::ITriggerManager>::Get(); // Get: no bus, nobody listens
    if (triggers == nullptr)
        return;
    // A throwing listener must not cut short the caller's remaining steps. In OnRewardsCollected,
    // for example, EndNode would be skipped and the node would go on waiting. Only exceptions
    // derived from std::exception are stopped here.
    try
    {
        triggers->ActivateTrigger(trigger);
    }
    catch (const std::exception& e)
    {
        Log().Error("a listener of the campaign trigger {0} failed: {1}", trigger.ToString(), e.what());
    }
}

void CampaignMissionFlow::FireCinematicEnd(const std::string& cutsceneId)
{
    // Names the finished cutscene by its id. It is a cinematic trigger and not a campaign one, and
    // goes out for node cutscenes and mission intros alike.
    Common::TriggerProto trigger;
    trigger.MutableCinematicTrigger().MutableOnCinematicComplete().U3DRefCineId = cutsceneId;
    FireTrigger(trigger);
}

} // namespace Ruvadi::Progression::Campaign
