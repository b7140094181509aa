#pragma once
// Makes the emitter of a shot-list entry: the kind its shot tier names (straight, spread or scatter), firing the
// projectile template loaded at the tier's address in the run's asset list. No emitter for a shot whose projectile
// is not loaded or whose tier names no kind (each logged at Warning). Made by the scene for the gameplay logic; main
// thread only.
//
//     RiftRescueProjectileEmitterFactory factory(manager.AssetList(), {.Pools = pools, .Routines = host});
//     if (auto emitter = factory.Create(entry))
//         emitters.emplace(entry.ShotItem.RefRrscShotConfig, std::move(emitter));

#include "activities/riftrescue/RiftRescueBaseEmitter.h"

#include <memory>

namespace Ruvadi::Boot::Content
{
class IAssetList;
} // namespace Ruvadi::Boot::Content

namespace Ruvadi::Activities::RiftRescue
{

class RiftRescueProjectileEmitterFactory
{
public:
    // assets may be null (no run): no projectile loads, no emitter is made.
    RiftRescueProjectileEmitterFactory(Boot::Content::IAssetList* assets, RiftRescueBaseEmitter::Host host)
        : m_assets(assets), m_host(std::move(host))
    {
    }

    [[nodiscard]] std::unique_ptr<IRiftRescueProjectileEmitter>
    Create(const RiftRescueProjectileEmitterData& data) const;
    // The projectile component of the object loaded at the tier's address; null when none is loaded (logged) or the
    // object carries no projectile.
    [[nodiscard]] RiftRescueProjectile*
    LoadProjectile(const Gmt::RiftRescueShotConfigProto::Types::ShotTier& tier) const;

private:
    Boot::Content::IAssetList* m_assets;
    RiftRescueBaseEmitter::Host m_host;
};

} // namespace Ruvadi::Activities::RiftRescue
