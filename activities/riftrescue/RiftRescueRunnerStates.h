#pragma once
// The eight states of the rift rescue runner, one class each over a common base that holds the runner. The runner
// adds them to its machine in enumeration order and owns them; a state's channel subscriptions live only while it is
// current. Main thread only.

#include "activities/riftrescue/RunnerState.h"
#include "core/ChList.h"
#include "core/State.h"

#include <string_view>

namespace Ruvadi::Activities::RiftRescue
{

class RiftRescueRunner;

class RiftRescueRunnerState : public Core::State<RunnerState>
{
public:
    RiftRescueRunnerState(RunnerState id, RiftRescueRunner& runner) : State(id), _runner(runner) {}

    void Enter() override {}
    void Exit() override {}
    void Activate() override {}
    void Deactivate() override {}
    void Update(float /*deltaTime*/) override {}
    // The state's line of the debug view; empty for the states that draw nothing.
    [[nodiscard]] virtual std::string_view DrawDebugGui() const { return {}; }

protected:
    RiftRescueRunner& _runner;
};

class IdleState final : public RiftRescueRunnerState
{
public:
    explicit IdleState(RiftRescueRunner& runner) : RiftRescueRunnerState(RunnerState::Idle, runner) {}
    void Enter() override;
};

class InitializeState final : public RiftRescueRunnerState
{
public:
    explicit InitializeState(RiftRescueRunner& runner) : RiftRescueRunnerState(RunnerState::Initialize, runner) {}
    void Enter() override;
    void Exit() override;
    [[nodiscard]] std::string_view DrawDebugGui() const override { return "Handling Rift Rescue setup"; }

private:
    Core::ChList _rrExecuteLoadingChannel;
};

class LoadingState final : public RiftRescueRunnerState
{
public:
    explicit LoadingState(RiftRescueRunner& runner) : RiftRescueRunnerState(RunnerState::Loading, runner) {}
    void Enter() override;
    void Exit() override;
    // Cancels a run whose start was declined (EvtRiftRescueStartDeclined): a frame later than the decline, so the
    // map that is still starting the declined interaction hears the cancellation after it.
    void Update(float deltaTime) override;
    [[nodiscard]] std::string_view DrawDebugGui() const override { return "Loading Rift Rescue"; }

    // The go-on was given and loading resolves as soon as the assets are in.
    void Execute();
    // Only records the go-on (the loading event's RunWhenLoadingIsDone, before the assets are asked for).
    void ExecuteLoadedData() { _executeLoadedData = true; }
    void LoadAssets();
    // No asset-list load was asked for, or the one asked for has completed.
    [[nodiscard]] bool IsRiftRescueLoaded() const { return !_didRequestAssetListLoad || _assetListLoadComplete; }
    // Leaves Loading once the assets are in and the run was told to go on; sends EvtEncounterEventLoaded once.
    void ResolveLoading();

private:
    bool _didRequestAssetListLoad = false;
    bool _assetListLoadComplete = false;
    bool _executeLoadedData = false;
    bool _didSendIsLoadedEvt = false;
    bool _startDeclined = false;
    Core::ChList _rrGoButtonChannel;
};

class LoadingScenesState final : public RiftRescueRunnerState
{
public:
    explicit LoadingScenesState(RiftRescueRunner& runner) : RiftRescueRunnerState(RunnerState::LoadScenes, runner) {}
    void Enter() override;
};

class RunningState final : public RiftRescueRunnerState
{
public:
    explicit RunningState(RiftRescueRunner& runner) : RiftRescueRunnerState(RunnerState::Running, runner) {}
    void Enter() override;
    void Exit() override;

private:
    void OnGameplayComplete(std::int32_t resultScore);
    void OnRequestResolve();

    Core::ChList _gameplayCompleteListener;
};

class GiveRewardsState final : public RiftRescueRunnerState
{
public:
    explicit GiveRewardsState(RiftRescueRunner& runner) : RiftRescueRunnerState(RunnerState::GiveRewards, runner) {}
    void Enter() override;
    [[nodiscard]] std::string_view DrawDebugGui() const override { return "Giving rewards for Rift Rescue"; }
};

class ExitWithoutRewardsState final : public RiftRescueRunnerState
{
public:
    explicit ExitWithoutRewardsState(RiftRescueRunner& runner)
        : RiftRescueRunnerState(RunnerState::ExitWithoutRewards, runner)
    {
    }
    void Enter() override;
    [[nodiscard]] std::string_view DrawDebugGui() const override
    {
        return "Exiting Rift Rescue without giving rewards.";
    }
};

class CancelledState final : public RiftRescueRunnerState
{
public:
    explicit CancelledState(RiftRescueRunner& runner) : RiftRescueRunnerState(RunnerState::Cancelled, runner) {}
    void Enter() override;
    [[nodiscard]] std::string_view DrawDebugGui() const override { return "Cancelling Rift Rescue"; }
};

} // namespace Ruvadi::Activities::RiftRescue
