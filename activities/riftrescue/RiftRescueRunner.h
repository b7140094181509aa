#pragma once
// The state machine of one rift rescue run: picks the environment configuration for the run's rarity, loads every
// asset of the run in one asset list, waits until the run may go on, loads the rift rescue scenes behind the screen
// "heroics", lets the game run, records the stars and fires the success or failure trigger, resolves the run with
// the server (RESOLVE_RIFTRESCUE), announces the outcome and unloads. The manager creates one at start-up and starts
// it for every run; every end of a run passes Idle with the asset list unloaded, the pools deleted and the per-frame
// update removed. A run that ends without EvtEncounterResolved leaves the screen "heroics" and sends
// EvtRiftRescueCancelled, so the map takes the player back. Main thread only.
//
//     RiftRescueRunner runner(log);
//     if (runner.Initialize(values))            // false: no "RiftRescueConfigValues", nothing started
//         ...;                                  // Initialize, then EvtRiftRescueExecuteLoading moves on

#include "activities/api/EncounterActivityEvents.h"
#include "activities/riftrescue/IRiftRescueRunner.h"
#include "activities/riftrescue/RiftRescueStartArgs.h"
#include "activities/riftrescue/RunnerState.h"
#include "core/ChList.h"
#include "core/RepeatCall.h"
#include "core/StateMachine.h"
#include "protocol/gamerpc/RiftRescueRpc.msg.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

namespace Ruvadi::Boot::Content
{
class IAssetList;
}
namespace Ruvadi::Core
{
class LogGroup;
}

namespace Ruvadi::Activities::RiftRescue
{

class LoadingState;

class RiftRescueRunner final : public IRiftRescueRunner
{
public:
    static constexpr std::string_view DEFAULT_GAMEPLAY_SCENE_ADDRESSABLE_LABEL = "RiftRescueGameplay";
    static constexpr std::string_view RIFT_RESCUE_CONFIG_KEY = "RiftRescueConfigValues";
    static constexpr std::string_view kScreenId = "heroics";

    using ResolveReply = Protos::Rpc::ResolveRiftRescueResponseProto;

    // log: the manager's group, which the runner and its states log to.
    explicit RiftRescueRunner(const Core::LogGroup& log);
    RiftRescueRunner(const RiftRescueRunner&) = delete;
    RiftRescueRunner& operator=(const RiftRescueRunner&) = delete;
    ~RiftRescueRunner() override;

    // --- IRiftRescueRunner
    [[nodiscard]] const Activities::RiftRescueInitValues* RiftRescueInit() const override;
    [[nodiscard]] const EnvConfig* GetEnvConfig() const override;
    bool Initialize(const Activities::RiftRescueInitValues& riftRescueInitValues) override;
    void DrawDbgGui() override;

    [[nodiscard]] bool IsRunning() const { return CurrentState() == RunnerState::Running; }
    [[nodiscard]] RunnerState CurrentState() const { return _stateMachine.CurrentStateId(); }
    // The Loading state while it is current; null otherwise.
    [[nodiscard]] LoadingState* CurrentLoading() const;
    // Each state as it is entered (the road prints them).
    [[nodiscard]] Core::StateChangedEvent<RunnerState>& OnStateEntered() { return _stateMachine.OnStateEntered; }
    [[nodiscard]] const Core::LogGroup& Log() const { return *_log; }

    void StartUpdate();
    void StopUpdate();
    [[nodiscard]] bool IsUpdating() const { return m_updating; }
    Core::RepeatCall DoUpdate(float deltaTime);

    void Idle();
    void Cancel();
    void GiveRewards();
    void ExitWithoutRewards();
    void OnLoadingComplete();
    void OnScenesLoaded();
    void LoadRiftRescue(RiftRescueStartArgs args);
    // The manager's pools and asset map go, then the asset list is unloaded.
    void Unload();
    // The clearing of Idle: the update stops and every run field is cleared.
    void Reset();
    // Picks the environment configuration of the stored start values' rarity from the configuration template.
    void SetConfig(const Gmt::RiftRescueConfigValuesProto& config);
    // Sends RESOLVE_RIFTRESCUE for the run; exactly one of the steps runs, on the main thread, unless the run ended
    // first.
    void ResolveRiftRescueRpc(std::function<void(const ResolveReply&)> onSuccess, std::function<void()> onError);

    // Builds and starts loading the run's asset list (the Loading state's request).
    void LoadAssetList(std::function<void(bool succeeded)> onLoaded);
    // The run's end without an announced result: "heroics" goes when it shows, then EvtRiftRescueCancelled.
    void EndWithoutResult();
    // Pushes "heroics" with the gameplay scene and the environment scene; false without a configuration.
    bool PushRiftRescueScreen();
    // EvtEncounterResolved went out for this run (the reward listeners take the player on).
    void MarkResultAnnounced() { m_resultAnnounced = true; }
    [[nodiscard]] bool ResultAnnounced() const { return m_resultAnnounced; }
    // A token for callbacks of this run: false once the run ended or the runner went.
    [[nodiscard]] std::function<bool()> RunGuard() const;

    std::shared_ptr<Boot::Content::IAssetList> AssetList;
    std::int32_t EncounterResult = 0;
    std::optional<ResolveReply> ResolveResults;
    RiftRescueStartArgs ResolveArgs;
    std::optional<EnvConfig> EnvConfigValue;
    std::optional<Activities::RiftRescueInitValues> RiftRescueInitValue;

private:
    void OnFinishMapTransition(bool targetsRiftRescue);

    const Core::LogGroup* _log;
    Core::StateMachine<RunnerState> _stateMachine;
    Core::ChList _encounterMapTransitionFinish;
    Core::StateChangedEvent<RunnerState>::Subscription m_roadStates;
    bool m_updating = false;
    bool m_resultAnnounced = false;
    // The run's number, shared with the callbacks of the run: a stale or orphaned callback sees another value.
    std::shared_ptr<std::uint64_t> m_run;
};

} // namespace Ruvadi::Activities::RiftRescue
