/*
 * Carries one rift rescue at a time from its start values to its end, with a state machine holding
 * the current step. Initialize looks up the configuration, numbers the run and enters the first
 * state; small methods then move it through Loading, LoadScenes and Running to an ending state.
 * Work that finishes later (asset load, scene load, resolve reply) carries a guard from RunGuard
 * and is dropped once the number in m_run has changed. Unload has to come before Reset, since
 * Reset lets go of the asset list.
 */
#include "activities/riftrescue/RiftRescueRunner.h"

#include "activities/api/RiftRescueEvents.h"
#include "activities/riftrescue/IRiftRescueManager.h"
#include "activities/riftrescue/RiftRescueConstants.h"
#include "activities/riftrescue/RiftRescueGameplayValues.h"
#include "activities/riftrescue/RiftRescueRoadObserver.h"
#include "activities/riftrescue/RiftRescueRunnerStates.h"
#include "boot/content/IAssetList.h"
#include "boot/content/IAssetLoader.h"
#include "core/IUpdateManager.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/UpdateFunc.h"
#include "map/api/EncounterTransitionEvents.h"
#include "platform/network/IGameRpc.h"
#include "protocol/heroes/RiftRescueConfigValues.msg.h"
#include "protocol/runtime/EnumNames.h"
#include "state/api/IGmtManager.h"
#include "ui/framework/api/IUIManager.h"
#include "ui/framework/api/UIScreenData.h"

#include <utility>

namespace Ruvadi::Activities::RiftRescue
{

namespace
{

using Protos::Gmt::RarityType;

IRiftRescueManager* Manager()
{
    return Core::Singleton<IRiftRescueManager>::Get(); // none: a runner driven without its manager (tests)
}

} // namespace

// The states are registered here but none is entered. The run counter lives in a shared_ptr so
// that guards can hold it weakly and notice when the runner is gone.
RiftRescueRunner::RiftRescueRunner(const Core::LogGroup& log)
    : _log(&log), _stateMachine(&log, Core::StackPolicy::EachStateOnce), m_run(std::make_shared<std::uint64_t>(0))
{
    _stateMachine.AddState(std::make_unique<IdleState>(*this));
    _stateMachine.AddState(std::make_unique<InitializeState>(*this));
    _stateMachine.AddState(std::make_unique<LoadingState>(*this));
    _stateMachine.AddState(std::make_unique<LoadingScenesState>(*this));
    _stateMachine.AddState(std::make_unique<RunningState>(*this));
    _stateMachine.AddState(std::make_unique<GiveRewardsState>(*this));
    _stateMachine.AddState(std::make_unique<ExitWithoutRewardsState>(*this));
    _stateMachine.AddState(std::make_unique<CancelledState>(*this));
    m_roadStates = _stateMachine.OnStateEntered.Subscribe(
        [](RunnerState state)
        {
            if (auto* road = RiftRescueRoad::Observer())
                road->OnRunnerState(state);
        });
    _encounterMapTransitionFinish = Core::StaticCh<Map::EvtEncounterFinishMapTransition>::Subscribe(
        [this](const Map::EvtEncounterFinishMapTransition& evt)
        {
            OnFinishMapTransition(evt.EncounterTransitionData != nullptr &&
                                  evt.EncounterTransitionData->TargetEncounterType() ==
                                      Protos::Gmt::EncounterProto::TypeOneofCase::RefRrRiftRescue);
        });
}

RiftRescueRunner::~RiftRescueRunner()
{
    _encounterMapTransitionFinish.Dispose();
    // Callbacks still in flight (an asset load, a resolve reply) see another run and drop their answer.
    ++*m_run;
    StopUpdate();
    if (AssetList)
        AssetList->Unload();
    // The current state's subscriptions go with the states; nothing is entered on the way out.
    _stateMachine.ClearState();
}

const Activities::RiftRescueInitValues* RiftRescueRunner::RiftRescueInit() const
{
    return RiftRescueInitValue ? &*RiftRescueInitValue : nullptr;
}

const RiftRescueRunner::EnvConfig* RiftRescueRunner::GetEnvConfig() const
{
    return EnvConfigValue ? &*EnvConfigValue : nullptr;
}

bool RiftRescueRunner::Initialize(const Activities::RiftRescueInitValues& riftRescueInitValues)
{
    // The configuration is looked up before anything of the run is stored or started: without it no run starts and
    // the map is told the rift rescue is off, instead of a runner left half set up.
    const auto* gmt = Core::Singleton<State::IGmtManager>::Get(); // none: no configuration, no run
    const auto config = gmt != nullptr ? gmt->Find<Gmt::RiftRescueConfigValuesProto>(RIFT_RESCUE_CONFIG_KEY)
                                       : Core::Result<const Gmt::RiftRescueConfigValuesProto*>(
                                             static_cast<const Gmt::RiftRescueConfigValuesProto*>(nullptr));
    if (!config || *config == nullptr)
    {
        _log->Error("No RiftRescueConfigValuesProto entry named '{0}' found; rift rescue {1} does not start",
                    RIFT_RESCUE_CONFIG_KEY, riftRescueInitValues.RefRrRiftRescueDataProto);
        Core::StaticCh<Activities::EvtRiftRescueCancelled>::Send({});
        return false;
    }
    // The number changes before the run's own work starts, so a late callback from an earlier run
    // can't be taken for one of this run.
    ++*m_run;
    m_resultAnnounced = false;
    StartUpdate();
    RiftRescueInitValue = riftRescueInitValues;
    // Needs the init values stored just above: it reads the rarity from them and picks no
    // environment while they are missing.
    SetConfig(**config);
    if (auto* road = RiftRescueRoad::Observer())
        road->OnRiftRescueStarted(*RiftRescueInitValue);
    _stateMachine.SetState(RunnerState::Initialize);
    return true;
}

// Takes the first environment whose rarity equals the run's. When none matches the value stays
// empty, which LoadAssetList tolerates but PushRiftRescueScreen answers with false. A run with
// NoRarity is matched as Common, yet its init values keep NoRarity, and that is what the resolve
// request sends.
void RiftRescueRunner::SetConfig(const Gmt::RiftRescueConfigValuesProto& config)
{
    EnvConfigValue.reset();
    if (!RiftRescueInitValue)
        return;
    RarityType rarity = RiftRescueInitValue->Rarity;
    if (rarity == RarityType::NoRarity)
    {
        _log->Trace("no rarity given for this rift rescue, defaulting to Common");
        rarity = RarityType::Common;
    }
    for (const auto& env : config.EnvConfig)
        if (env.Rarity == rarity)
        {
            EnvConfigValue = env;
            return;
        }
}

void RiftRescueRunner::DrawDbgGui()
{
    if (!RiftRescueInitValue)
        return;
    if (const auto* state = dynamic_cast<const RiftRescueRunnerState*>(_stateMachine.CurrentState()))
        if (const auto label = state->DrawDebugGui(); !label.empty())
            _log->Debug("{0}", label);
}

// m_updating is set only when the callback was really added, so a second start adds no duplicate
// and a start without an update manager can be tried again.
void RiftRescueRunner::StartUpdate()
{
    if (m_updating)
        return;
    if (auto* updates = Core::Singleton<Core::IUpdateManager>::Get()) // none: the run is driven by its events only
    {
        updates->Add(Core::UpdateFunc::Of<&RiftRescueRunner::DoUpdate>(*this));
        m_updating = true;
    }
}

void RiftRescueRunner::StopUpdate()
{
    if (!m_updating)
        return;
    m_updating = false;
    if (auto* updates = Core::Singleton<Core::IUpdateManager>::Get()) // gone first: it took the callback with it
        updates->Remove(Core::UpdateFunc::Of<&RiftRescueRunner::DoUpdate>(*this));
}

Core::RepeatCall RiftRescueRunner::DoUpdate(float deltaTime)
{
    _stateMachine.Update(deltaTime);
    return Core::RepeatCall::Again;
}

void RiftRescueRunner::Idle()
{
    _stateMachine.SetState(RunnerState::Idle);
}

void RiftRescueRunner::Cancel()
{
    _stateMachine.SetState(RunnerState::Cancelled);
}

void RiftRescueRunner::GiveRewards()
{
    _stateMachine.SetState(RunnerState::GiveRewards);
}

void RiftRescueRunner::ExitWithoutRewards()
{
    _stateMachine.SetState(RunnerState::ExitWithoutRewards);
}

void RiftRescueRunner::OnLoadingComplete()
{
    _stateMachine.SetState(RunnerState::LoadScenes);
}

void RiftRescueRunner::OnScenesLoaded()
{
    _stateMachine.SetState(RunnerState::Running);
}

void RiftRescueRunner::LoadRiftRescue(RiftRescueStartArgs args)
{
    // Stored before the state change, so the arguments are in place when Loading is entered;
    // ResolveRiftRescueRpc later takes the consumables from them.
    ResolveArgs = std::move(args);
    _stateMachine.SetState(RunnerState::Loading);
}

// Frees the run's assets but keeps the list, the run number and the run's values, so guards still
// pass afterwards; Reset is what voids them. The manager's pools and asset map are cleared first,
// while the list is still loaded.
void RiftRescueRunner::Unload()
{
    if (auto* manager = Manager())
        manager->CleanUpPoolAndAssetMap();
    if (AssetList)
        AssetList->Unload();
}

void RiftRescueRunner::Reset()
{
    // Raised first, so that callbacks of the old run are already void when the fields they would
    // use are cleared. The state machine stays in its current state.
    ++*m_run;
    StopUpdate();
    AssetList.reset();
    EncounterResult = 0;
    ResolveResults.reset();
    EnvConfigValue.reset();
    RiftRescueInitValue.reset();
    ResolveArgs = RiftRescueStartArgs();
}

// The guard remembers the number of the run it was made in. If the first Initialize sets the
// counter to 1, a guard made then holds 1 and answers true; once Reset makes it 2, that guard
// answers false. A destroyed runner also gives false, since the weak pointer no longer locks. Late
// callbacks must test it before they touch the runner.
std::function<bool()> RiftRescueRunner::RunGuard() const
{
    return [run = std::weak_ptr<std::uint64_t>(m_run), at = *m_run]
    {
        const auto current = run.lock();
        return current != nullptr && *current == at;
    };
}

LoadingState* RiftRescueRunner::CurrentLoading() const
{
    return CurrentState() == RunnerState::Loading ? dynamic_cast<LoadingState*>(_stateMachine.CurrentState()) : nullptr;
}

// A finished transition counts only while the run is in Loading; in another state CurrentLoading
// gives null and the event is ignored.
void RiftRescueRunner::OnFinishMapTransition(bool targetsRiftRescue)
{
    if (!targetsRiftRescue)
        return;
    if (auto* loading = CurrentLoading())
        loading->Execute();
}

// Gathers the run's addresses into one list and loads them together. onLoaded gets false at once
// when there is no loader, otherwise the outcome when the load ends, and it is not called at all
// when the run has ended by then.
void RiftRescueRunner::LoadAssetList(std::function<void(bool succeeded)> onLoaded)
{
    auto* loader = Core::Singleton<Boot::Content::IAssetLoader>::Get(); // none: nothing can load, the run ends
    if (loader == nullptr)
    {
        _log->Error("ERROR: Rift Rescue load asset list async initialize failed with exception: {0}",
                    "no asset loader");
        onLoaded(false);
        return;
    }
    auto list = loader->CreateList();
    // Content may leave an address empty (a gameplay without a monster): there is nothing to load for it.
    const auto add = [&list](std::string_view address)
    {
        if (!address.empty())
            list->AddAsset(address);
    };
    if (EnvConfigValue)
    {
        for (const auto& entry : EnvConfigValue->AssetMap)
            add(entry.AssetAddress);
        add(EnvConfigValue->SceneName);
    }
    add(RiftRescueConstants::DefaultShotAddress);
    const auto* manager = Manager();
    if (manager != nullptr)
        for (const auto& shot : manager->ShotList())
            add(shot.ShotTier.Address);
    add(DEFAULT_GAMEPLAY_SCENE_ADDRESSABLE_LABEL);
    add(RiftRescueConstants::GameplayRootAddress);
    if (const auto* values = manager != nullptr ? manager->GetGameplayValues() : nullptr)
    {
        for (const auto& address : values->ModuleAddresses)
            add(address);
        add(values->MonsterPrefabAddress);
    }
    if (RiftRescueInitValue && RiftRescueInitValue->DataProto)
        for (const auto& trigger : RiftRescueInitValue->DataProto->TriggerData)
            add(trigger.U3DRefCinematic);

    // Stored before Load is called, so that Unload can reach the list while it is still loading
    // and onLoaded finds it in place even if the load completes at once.
    AssetList = list;
    list->Load().OnCompleted(
        [this, guard = RunGuard(), onLoaded = std::move(onLoaded)](const Engine::AsyncOperation& done)
        {
            if (!guard())
                return; // the run ended (or the runner went) while its assets loaded
            // Any end but success takes the failure's road: a load that ends without an error text and without
            // success would otherwise leave the run in Loading for good.
            if (done.Status() != Engine::AsyncOperationStatus::Succeeded)
            {
                _log->Error("ERROR: Rift Rescue load asset list async initialize failed with exception: {0}",
                            done.Error().empty() ? std::string("the load did not succeed") : done.Error());
                onLoaded(false);
                return;
            }
            _log->Info("Rift Rescue load asset list async successfully completed");
            onLoaded(true);
        });
}

// True means that the screen was pushed, not that its scenes are there: OnScenesLoaded reports
// that later and moves the run to Running. False changes no state, so the caller has to end the
// run.
bool RiftRescueRunner::PushRiftRescueScreen()
{
    if (!EnvConfigValue)
        return false;
    auto* ui = Core::Singleton<UI::Framework::IUIManager>::Get(); // none: no screen, the run cannot be played
    if (ui == nullptr)
        return false;
    Boot::SceneLoadData scenes(
        std::vector<std::string>{std::string(DEFAULT_GAMEPLAY_SCENE_ADDRESSABLE_LABEL), EnvConfigValue->SceneName},
        true,
        [this, guard = RunGuard()]
        {
            // The scenes can finish loading after the run was reset; without the guard that would
            // push an ended run into Running.
            if (guard())
                OnScenesLoaded();
        });
    ui->Push(std::make_shared<UI::Framework::UIScreenData>(
        std::string(kScreenId), UI::Framework::UIScreenData::ContextMap{}, true, std::move(scenes), false, ""));
    return true;
}

// Ends a run that has no result to show. It does nothing once m_resultAnnounced is set, and
// Initialize clears that flag for each new run.
void RiftRescueRunner::EndWithoutResult()
{
    if (m_resultAnnounced)
        return;
    // The run may end before its screen was pushed or while another one is current, so the id is
    // checked; a blind Pop would close someone else's screen.
    if (auto* ui = Core::Singleton<UI::Framework::IUIManager>::Get()) // none: no screen to leave
        if (const auto screen = ui->CurrScreen(); screen != nullptr && screen->ScreenId() == kScreenId)
            ui->Pop(false);
    Core::StaticCh<Activities::EvtRiftRescueCancelled>::Send({});
}

// Sends the run's outcome to the server and passes the answer on through the callbacks. A missing
// client, an unsent request, a transport error and a non-success status end in onError; a reply to
// an ended run calls neither. onError can run before this method returns, so the caller must be
// ready for it when it makes the call.
void RiftRescueRunner::ResolveRiftRescueRpc(std::function<void(const ResolveReply&)> onSuccess,
                                            std::function<void()> onError)
{
    Protos::Rpc::ResolveRiftRescueRequestProto request;
    if (RiftRescueInitValue)
    {
        request.RefFacRewardFaction = RiftRescueInitValue->RefFacFaction;
        request.RefRrRiftRescueDataId = RiftRescueInitValue->RefRrRiftRescueDataProto;
        request.Rarity = RiftRescueInitValue->Rarity;
        request.CrLevel = RiftRescueInitValue->CRLevel;
        request.EncounterSource = RiftRescueInitValue->EncounterSource;
    }
    request.EncounterResult = EncounterResult;
    // Each item and amount pair becomes one entry, so 3 of one item is a single entry with
    // AmountToSpend 3.
    for (const auto& [item, amount] : ResolveArgs.Consumables())
    {
        Protos::Common::VaultItemToSpend spend;
        spend.RefViItemId = item;
        spend.AmountToSpend = amount;
        request.ConsumablesToSpend.push_back(std::move(spend));
    }

    // Copied because the callbacks below can run after the request is gone and after Reset has
    // cleared the init values.
    const std::string id = request.RefRrRiftRescueDataId;
    const auto failed = [id, onError](std::string_view message)
    {
        if (auto* road = RiftRescueRoad::Observer())
            road->OnResolveFailed(id, message);
        onError();
    };
    auto* rpc = Core::Singleton<Platform::Network::IGameRpc>::Get(); // none: reported as a failed request
    if (rpc == nullptr)
    {
        _log->Error("Rift rescue resolve not sent: no game RPC client");
        failed("no game RPC client");
        return;
    }
    const auto guard = RunGuard();
    const auto sent = rpc->Send<ResolveReply>(
        request,
        [this, guard, id, result = request.EncounterResult, onSuccess, failed](const ResolveReply& reply)
        {
            if (!guard())
                return;
            if (reply.ErrorStatus != Protos::StatusCode::SUCCESS)
            {
                _log->Error("ResolveRiftRescueResponseProto return with non-success error status");
                failed(Protocol::EnumNameOrNumber(reply.ErrorStatus));
                return;
            }
            if (auto* road = RiftRescueRoad::Observer())
                road->OnResolved(id, result, Protocol::EnumNameOrNumber(reply.ErrorStatus),
                                 Protocol::EnumNameOrNumber(reply.SuccessLevel), reply.Rewards);
            onSuccess(reply);
        },
        [this, guard, failed](const Platform::Network::RpcException& error)
        {
            if (!guard())
                return;
            _log->Error("{0}", error.what());
            failed(error.what());
        });
    if (!sent)
    {
        _log->Error("{0}", sent.Error().Message);
        failed(sent.Error().Message);
    }
}

} // namespace Ruvadi::Activities::RiftRescue
