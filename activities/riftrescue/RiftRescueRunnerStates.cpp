/*
 * Moves a rift rescue run along: a state listens for events or runner callbacks while it is
 * current and then calls the runner, which changes state. Setup hands over to loading, where the
 * run goes on once two things have happened in either order: the assets are in and a go-on was
 * given. Play then stores the score, fires its trigger and resolves with the server. The three
 * ending states unload and return to Idle, in that order, because Idle clears the run's fields.
 * The run's data sits in the runner, while the flags kept here belong to Loading and are cleared
 * when it exits.
 */
#include "activities/riftrescue/RiftRescueRunnerStates.h"

#include "activities/api/RiftRescueEvents.h"
#include "activities/riftrescue/IRiftRescueManager.h"
#include "activities/riftrescue/RiftRescueRunner.h"
#include "combat/presentation/api/EncounterEvents.h"
#include "combat/presentation/api/EvtEncounterEventLoaded.h"
#include "combat/presentation/api/EvtEncounterResolved.h"
#include "core/ChListenerResult.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "map/api/ILocalMapEntityManager.h"
#include "protocol/core/Trigger.msg.h"
#include "state/rules/ITriggerManager.h"
#include "state/rules/TriggerHelpers.h"
#include "ui/framework/api/EvtCacheScaledReward.h"
#include "ui/framework/api/EvtMiniGameStarsUpdate.h"

#include <memory>

namespace Ruvadi::Activities::RiftRescue
{

namespace
{

using Case = Protos::Common::EncounterSource::SourceTypeOneofCase;
using TriggerType = Protos::Common::RiftRescueTrigger::Types::RiftRescueTriggerType;

// A map-spawn rift rescue on an entity of the player's own local map counts as fully rescued, whatever the stars:
// the server decides what such a result rewards.
bool IsLocalSpawn(const Protos::Common::EncounterSource& source)
{
    // The case is tested first, so the spawn part is read only for a source that is a spawn. An
    // empty id counts as not local without asking the entity manager.
    if (source.SourceTypeCase() != Case::Spawn || source.Spawn().SpawnId.empty())
        return false;
    const auto* local = Core::Singleton<Map::ILocalMapEntityManager>::Get(); // none: every spawn is the stream's
    return local != nullptr && local->IsLocalMapEntity(source.Spawn().SpawnId);
}

// The run was started from the map spawn with that id.
bool IsSpawnOf(const Activities::RiftRescueInitValues* values, const std::string& spawnId)
{
    // An empty id matches no run, so a decline that carries no id cannot cancel a run whose own
    // spawn id is empty too.
    return values != nullptr && !spawnId.empty() && values->EncounterSource.SourceTypeCase() == Case::Spawn &&
           values->EncounterSource.Spawn().SpawnId == spawnId;
}

} // namespace

// --- Idle

void IdleState::Enter()
{
    // The ending states call Unload before they ask for Idle, so the run's fields are still filled
    // while they unload and are cleared here.
    _runner.Reset();
}

// --- Initialize

void InitializeState::Enter()
{
    _rrExecuteLoadingChannel = Core::StaticCh<Activities::EvtRiftRescueExecuteLoading>::Subscribe(
        [this](const Activities::EvtRiftRescueExecuteLoading& evt)
        {
            // Entering Loading runs inside LoadRiftRescue, before the go-on is recorded; assets that were in at
            // once have resolved loading already without it, so the go-on resolves again rather than only setting
            // its flag (which would leave such a campaign run in Loading for good).
            _runner.LoadRiftRescue(RiftRescueStartArgs(evt.Consumables));
            // CurrentLoading is null when the run has already left Loading inside LoadRiftRescue,
            // for example after a load that failed at once. The go-on is then dropped.
            if (evt.RunWhenLoadingIsDone)
                if (auto* loading = _runner.CurrentLoading())
                    loading->Execute();
            return Core::ChListenerResult::RemoveListener;
        });
}

void InitializeState::Exit()
{
    _rrExecuteLoadingChannel.Dispose();
}

// --- Loading

void LoadingState::Enter()
{
    _runner.Log().Trace("[RiftRescueRunnerState] Enter LoadingState - Subscribe to EvtRiftRescueStart");
    // The start may come before or after the assets. If it comes first, it only sets the flag and
    // the load callback moves the run on later; if it comes last, it moves the run on from here.
    _rrGoButtonChannel = Core::StaticCh<Activities::EvtRiftRescueStart>::Subscribe(
        [this](const Activities::EvtRiftRescueStart&)
        {
            _runner.Log().Trace("[RiftRescueRunnerState] EvtRiftRescueStart is triggered");
            _executeLoadedData = true;
            // A start that arrives after a decline, but before the next Update has acted on it,
            // wins: the run goes on.
            _startDeclined = false;
            if (_assetListLoadComplete && _didSendIsLoadedEvt)
                ResolveLoading();
            return Core::ChListenerResult::RemoveListener;
        });
    _rrGoButtonChannel.Move(Core::StaticCh<Activities::EvtRiftRescueStartDeclined>::Subscribe(
        [this](const Activities::EvtRiftRescueStartDeclined& evt)
        {
            // A decline counts only before the go-on and only for the spawn this run was started
            // from, so declining another spawn on the map leaves this run alone.
            if (!_executeLoadedData && IsSpawnOf(_runner.RiftRescueInit(), evt.SpawnId))
                _startDeclined = true;
        }));
    // Both listeners are in place before this event and the load request, so a start or a decline
    // sent in answer to either is heard.
    Core::StaticCh<Combat::Presentation::EvtEncounterStarted>::Send({});
    LoadAssets();
}

void LoadingState::Update(float /*deltaTime*/)
{
    if (!_startDeclined)
        return;
    _runner.Log().Trace("[RiftRescueRunnerState] The start was declined on the map; cancelling the run");
    _runner.Cancel();
}

void LoadingState::Exit()
{
    // The state object is used again for the next run. A leftover _assetListLoadComplete would let
    // that run go on before its own assets are in, and a leftover _didSendIsLoadedEvt would hold
    // back its loaded event.
    _didRequestAssetListLoad = false;
    _assetListLoadComplete = false;
    _executeLoadedData = false;
    _didSendIsLoadedEvt = false;
    _startDeclined = false;
    _rrGoButtonChannel.Dispose();
}

void LoadingState::Execute()
{
    // With the assets still on their way ResolveLoading returns at once and the flag waits for the
    // load callback; with the assets in, the run moves on within this call.
    _executeLoadedData = true;
    _startDeclined = false;
    ResolveLoading();
}

void LoadingState::LoadAssets()
{
    // Set before the request, because IsRiftRescueLoaded takes "nothing requested" as loaded. A
    // go-on given while the list is loading would otherwise skip the wait.
    _didRequestAssetListLoad = true;
    _runner.LoadAssetList(
        [this](bool succeeded)
        {
            if (!succeeded)
            {
                // A failed load never counts as complete, so EvtEncounterEventLoaded is not sent
                // from here for such a run.
                _runner.Cancel();
                return;
            }
            _assetListLoadComplete = true;
            // The asset map is prepared before loading resolves, so it is ready for listeners of
            // the loaded event and for the states that follow.
            if (auto* manager = Core::Singleton<IRiftRescueManager>::Get()) // none: no asset map to fill
                manager->PrepareAssetMap();
            ResolveLoading();
        });
}

// Reached from the load callback, the start listener and Execute; whichever completes the pair
// moves the run on. Assets first: the event goes out and the run waits, then a later start skips
// the event and calls OnLoadingComplete. Start first: the load callback does both in one call.
void LoadingState::ResolveLoading()
{
    if (!IsRiftRescueLoaded())
        return;
    if (!_didSendIsLoadedEvt)
    {
        // Set before the send, because a listener may answer with EvtRiftRescueStart from inside
        // it, and the start listener resolves only when this flag is set. If that leaves Loading
        // at once, Exit has cleared _executeLoadedData and the check below does not move the run
        // on again.
        _didSendIsLoadedEvt = true;
        Core::StaticCh<Combat::Presentation::EvtEncounterEventLoaded>::Send({});
    }
    if (_executeLoadedData)
        _runner.OnLoadingComplete();
}

// --- LoadScenes

void LoadingScenesState::Enter()
{
    if (_runner.PushRiftRescueScreen())
        return;
    // Without an environment for the run's rarity there is nothing to play: the run ends here instead of waiting
    // in LoadScenes for good, and the map takes the player back.
    _runner.Log().Warning("Rift rescue {0} has no environment configuration for its rarity; cancelling",
                          _runner.RiftRescueInit() != nullptr ? _runner.RiftRescueInit()->RefRrRiftRescueDataProto
                                                              : "");
    _runner.Cancel();
}

// --- Running

void RunningState::Enter()
{
    // The completion and resolve listeners each remove themselves after one event, so a repeated
    // event in the same run is ignored. Completion has to come before the resolve request, since
    // it stores the stars that the reply step sends out.
    _gameplayCompleteListener = Core::StaticCh<Activities::EvtRiftRescueGameplayComplete>::Subscribe(
        [this](const Activities::EvtRiftRescueGameplayComplete& evt)
        {
            OnGameplayComplete(evt.ResultScore);
            return Core::ChListenerResult::RemoveListener;
        });
    _gameplayCompleteListener.Move(Core::StaticCh<Activities::EvtRiftRescueRequestResolve>::Subscribe(
        [this](const Activities::EvtRiftRescueRequestResolve&)
        {
            OnRequestResolve();
            return Core::ChListenerResult::RemoveListener;
        }));
    _gameplayCompleteListener.Move(Core::StaticCh<Activities::EvtRiftRescueExitWithoutRewards>::Subscribe(
        [this](const Activities::EvtRiftRescueExitWithoutRewards&) { _runner.ExitWithoutRewards(); }));
}

void RunningState::Exit()
{
    _gameplayCompleteListener.Dispose();
}

void RunningState::OnGameplayComplete(std::int32_t resultScore)
{
    const auto* values = _runner.RiftRescueInit();
    const bool local = values != nullptr && IsLocalSpawn(values->EncounterSource);
    // The trigger below follows the score itself, not this stored result. A score of 0 on a local
    // spawn stores 3 and still fires the failure trigger; a score of 2 elsewhere stores 2 and
    // fires success.
    _runner.EncounterResult = local ? 3 : resultScore;

    Protos::Common::TriggerProto trigger;
    auto& rift = trigger.MutableRiftRescueTrigger();
    rift.RrTriggerType =
        resultScore < 1 ? TriggerType::TRIGGER_RIFT_RESCUE_FAILURE : TriggerType::TRIGGER_RIFT_RESCUE_SUCCESS;
    rift.RrSourceType = Ruvadi::State::Rules::TriggerHelpers::GetTriggerSourceType(
        values != nullptr ? &values->EncounterSource : nullptr);
    if (auto* triggers = Core::Singleton<Ruvadi::State::Rules::ITriggerManager>::Get()) // none: no cinematic follows
        triggers->ActivateTrigger(trigger);
}

void RunningState::OnRequestResolve()
{
    // The callbacks hold the runner rather than this state, as everything they read or change
    // lives there.
    RiftRescueRunner& runner = _runner;
    runner.ResolveRiftRescueRpc(
        [&runner](const RiftRescueRunner::ResolveReply& reply)
        {
            runner.ResolveResults = reply;
            Core::StaticCh<UI::Framework::EvtMiniGameStarsUpdate>::Send(
                {.StarsEarned = runner.EncounterResult, .FinalResult = true});
            auto reward = std::make_shared<UI::Framework::EncounterRewardResponseWrapper>();
            reward->Success = reply.SuccessLevel;
            reward->Rewards = reply.Rewards;
            reward->DisplayType = UI::Framework::RewardDisplayType::SCALED;
            Combat::Presentation::EvtEncounterResolved resolved;
            resolved.EncounterType = Protos::Gmt::EncounterProto::TypeOneofCase::RefRrRiftRescue;
            resolved.EncounterReward = std::move(reward);
            if (const auto* values = runner.RiftRescueInit())
                resolved.EncounterSource = values->EncounterSource;
            // Marked before the send, so a listener that ends the run from inside it already finds
            // the result announced.
            runner.MarkResultAnnounced();
            Core::StaticCh<Combat::Presentation::EvtEncounterResolved>::Send(resolved);
            // The result has been announced for every success level by now; the level only decides
            // which ending state follows.
            if (reply.SuccessLevel == Protos::Rpc::SuccessLevel::SUCCESSLEVEL_STANDARD)
            {
                runner.GiveRewards();
                return;
            }
            runner.ExitWithoutRewards();
            runner.Log().Trace("EvtRiftRescueRequestResolve RPC returned with SUCCESSLEVEL_FAILURE");
        },
        [&runner]
        {
            // No result was announced on this path, so the exit state ends the run as one without
            // a result.
            runner.ExitWithoutRewards();
            runner.Log().Error("EvtRiftRescueRequestResolve RPC returned with an error");
        });
}

// --- The ends of a run

void GiveRewardsState::Enter()
{
    // There is no EndWithoutResult here, since this state follows an announced result and the
    // reward listeners take the player on.
    _runner.Unload();
    _runner.Idle();
}

void ExitWithoutRewardsState::Enter()
{
    // The ending is reported first, while the run's fields and assets are still there; then the
    // assets go, and last the fields.
    _runner.EndWithoutResult();
    _runner.Unload();
    _runner.Idle();
}

void CancelledState::Enter()
{
    _runner.Log().Trace("[RiftRescueRunnerState] Enter CancelledState, EvtRiftRescueCancelled is triggered");
    _runner.EndWithoutResult();
    _runner.Unload();
    _runner.Idle();
}

} // namespace Ruvadi::Activities::RiftRescue
