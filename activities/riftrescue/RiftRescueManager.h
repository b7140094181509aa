#pragma once
// The one IRiftRescueManager, the system "riftrescue_manager": hears the start events of a rift rescue and starts a
// run (the shot list, the gameplay and its values, the runner's loading event), keeps the environment's asset map
// and its pools of 8, plays the cinematics the rift rescue template attaches to its triggers, and pauses the scene's
// shots, interface, camera and movement while rift rescue interruptions and cinematics play. Owns the runner.
// Created by its boot row; depends on the template, content, inventory and audio systems. Main thread only.
//
//     RiftRescueManager::Create();                 // the boot row: installs IRiftRescueManager, registers the system
//     Core::StaticCh<Activities::EvtRiftRescueSpawnSelected>::Send({values});   // a run starts

#include "activities/riftrescue/IRiftRescueManager.h"
#include "activities/riftrescue/RiftRescueProjectileEmitterData.h"
#include "core/ChList.h"
#include "core/ISystem.h"
#include "engine/RandomSource.h"
#include "engine/WeakRef.h"
#include "state/rules/ITriggerListener.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::Activities
{
struct RiftRescueInitValues;
}
namespace Ruvadi::Core
{
class LogGroup;
}
namespace Ruvadi::Engine
{
class Camera;
}
namespace Ruvadi::Gmt
{
class RiftRescueGameplayProto;
}

namespace Ruvadi::Activities::RiftRescue
{

class RiftRescueRunner;

class RiftRescueManager final : public Core::ISystem, public IRiftRescueManager, public State::Rules::ITriggerListener
{
public:
    static constexpr const char* kSystemName = "riftrescue_manager";
    static constexpr std::array<std::string_view, 4> kDependencies = {"gmt_manager", "addressables_manager",
                                                                      "inventory_manager", "SoundEngineAudioManager"};
    static constexpr std::int32_t _poolAmount = 8;
    // The seed of the draws of a map gameplay, so that a scripted run repeats.
    static constexpr std::uint64_t kGameplaySeed = 0x52524731;

    struct RegisterAsSystem
    {
    };

    // A manager outside the system manager (tests); the boot row's registers itself as a system.
    RiftRescueManager();
    explicit RiftRescueManager(RegisterAsSystem);
    RiftRescueManager(const RiftRescueManager&) = delete;
    RiftRescueManager& operator=(const RiftRescueManager&) = delete;
    ~RiftRescueManager() override;

    // Installs a new manager under IRiftRescueManager (the boot row).
    static void Create();
    // "manager.riftrescue", from Error; the runner logs to it as well.
    [[nodiscard]] static const Core::LogGroup& Log();

    // --- IRiftRescueManager
    [[nodiscard]] const Activities::RiftRescueInitValues* GetInitValues() const override;
    [[nodiscard]] const RiftRescueGameplayValues* GetGameplayValues() const override;
    [[nodiscard]] RiftRescueScene* GetActiveRiftRescueScene() const override;
    [[nodiscard]] std::span<const RiftRescueProjectileEmitterData> ShotList() const override { return _shotList; }
    [[nodiscard]] Boot::Content::IAssetList* AssetList() const override;
    void PrepareAssetMap() override;
    void PreparePool() override;
    void CleanUpPoolAndAssetMap() override;
    [[nodiscard]] Engine::Object* GetEnvironmentAsset(std::string_view id) const override;
    [[nodiscard]] bool IsReady() const override { return m_isReady; }
    [[nodiscard]] bool IsRunning() const override;

    // --- ISystem
    Core::RepeatCall Startup(float deltaTime) override;
    Core::RepeatCall Shutdown(float deltaTime) override;
    void AfterStartup() override;
    void BeforeShutdown() override;
    void Dispose() override;

    // --- ITriggerListener
    void TriggerAction(const Protos::Common::TriggerProto& triggerProto) override;

    // The runner (null before start-up and after shutdown): the road follows its states.
    [[nodiscard]] RiftRescueRunner* Runner() const { return _riftRescueRunner.get(); }
    // Ids of the asset map in insertion order (the order pools are made in).
    [[nodiscard]] std::size_t AssetMapSize() const { return _assetMap.size(); }

private:
    void StartRun(const Activities::RiftRescueInitValues& values);
    void RebuildShotList();
    void ForgetRun();
    // The scene's shots (interruptions) or its shots, interface, camera and movement (cinematics).
    void SetShotsAvailable(bool available) const;
    void SetVisualsShown(bool shown);
    void UnregisterTriggers();

    Core::ChList _channelSubs;
    std::unique_ptr<RiftRescueRunner> _riftRescueRunner;
    const Gmt::RiftRescueGameplayProto* _gameplay = nullptr; // the template manager's
    std::unique_ptr<RiftRescueGameplayValues> _gameplayValues;
    RiftRescueScene* _riftRescueScene = nullptr; // the engine's; alive only while its object is
    // The main camera a cinematic switched off: off, it is no longer the runtime's main camera, so the cinematic's end
    // switches this one back on.
    Engine::WeakRef<Engine::Camera> m_heldCamera;
    std::vector<RiftRescueProjectileEmitterData> _shotList;
    // Environment assets by id, in the order they were added (the pools are made and deleted in that order).
    std::vector<std::pair<std::string, Engine::Object*>> _assetMap;
    bool m_isReady = false;
    bool m_started = false;
    bool m_registeredTriggers = false;
    Gmt::RiftRescueShotConfigProto::Types::ShotTier _defaultShot;
    Engine::RandomSource m_random{kGameplaySeed};
};

} // namespace Ruvadi::Activities::RiftRescue
