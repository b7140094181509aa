#pragma once
// The rift rescue manager ("riftrescue_manager"): owns a rift rescue from its start event to its end. It builds the
// run's shot list, chooses the gameplay and its values, owns the runner that loads, runs, resolves and unloads the
// run, keeps the environment's asset map and the pools made from it, and plays the rift rescue triggers' cinematics.
// Installed under IRiftRescueManager at boot; the scene, its pieces and the runner read the run through it. Main
// thread only.
//
//     auto& manager = Core::ServiceLocator::Require<IRiftRescueManager>();
//     if (const auto* values = manager.GetGameplayValues())
//         ...;                                       // none between runs
//     Engine::Object* hit = manager.GetEnvironmentAsset("hit_vfx");

#include "activities/riftrescue/RiftRescueProjectileEmitterData.h"

#include <span>
#include <string_view>

namespace Ruvadi::Activities
{
struct RiftRescueInitValues;
}
namespace Ruvadi::Boot::Content
{
class IAssetList;
}
namespace Ruvadi::Engine
{
class Object;
}

namespace Ruvadi::Activities::RiftRescue
{

class RiftRescueGameplayValues;
class RiftRescueScene;

class IRiftRescueManager
{
public:
    virtual ~IRiftRescueManager() = default;

    // The runner's start values of the current run; null when idle.
    [[nodiscard]] virtual const Activities::RiftRescueInitValues* GetInitValues() const = 0;
    // The tuning of the current run; null before a start and after the gameplay completed.
    [[nodiscard]] virtual const RiftRescueGameplayValues* GetGameplayValues() const = 0;
    // The scene component last published on the scene channel; null when none is alive.
    [[nodiscard]] virtual RiftRescueScene* GetActiveRiftRescueScene() const = 0;
    // The shots of the run, the built-in shot first; empty before a start and after the gameplay completed.
    [[nodiscard]] virtual std::span<const RiftRescueProjectileEmitterData> ShotList() const = 0;
    // The runner's loaded asset list; null without a run.
    [[nodiscard]] virtual Boot::Content::IAssetList* AssetList() const = 0;
    // Fills the asset map from the run's environment configuration, once its asset list has loaded.
    virtual void PrepareAssetMap() = 0;
    // One pool of 8 copies per asset of the map that carries a pool object.
    virtual void PreparePool() = 0;
    // Deletes those pools and empties the map.
    virtual void CleanUpPoolAndAssetMap() = 0;
    // The environment asset under id; null when the map holds none.
    [[nodiscard]] virtual Engine::Object* GetEnvironmentAsset(std::string_view id) const = 0;
    // From the system's after-start-up step until before its shutdown.
    [[nodiscard]] virtual bool IsReady() const = 0;
    // The runner's current state is Running.
    [[nodiscard]] virtual bool IsRunning() const = 0;
};

} // namespace Ruvadi::Activities::RiftRescue
