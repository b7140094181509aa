/*
 * Turns a shot-list entry into an emitter that can fire. Create first resolves the tier's address
 * to a projectile component through LoadProjectile, then lets the tier's emitter kind choose the
 * class to build around it. The caller owns the result, while the asset list stays a plain pointer
 * that is not freed here.
 */
#include "activities/riftrescue/RiftRescueProjectileEmitterFactory.h"

#include "activities/riftrescue/RiftRescueProjectile.h"
#include "activities/riftrescue/RiftRescueScatterEmitter.h"
#include "activities/riftrescue/RiftRescueSpreadEmitter.h"
#include "activities/riftrescue/RiftRescueStraightEmitter.h"
#include "boot/content/IAssetList.h"
#include "core/LogGroup.h"
#include "engine/GameObject.h"

namespace Ruvadi::Activities::RiftRescue
{

namespace
{

Core::LogGroup& s_log = Core::LogGroup::Create("riftrescue.emitterfactory", Core::LogLevel::Error);

} // namespace

RiftRescueProjectile*
RiftRescueProjectileEmitterFactory::LoadProjectile(const Gmt::RiftRescueShotConfigProto::Types::ShotTier& tier) const
{
    auto* object = m_assets != nullptr ? m_assets->GetAsset<Engine::GameObject>(tier.Address) : nullptr;
    if (object == nullptr)
    {
        s_log.Warning("Could not load projectile at address: {0}", tier.Address);
        return nullptr;
    }
    return object->GetComponent<RiftRescueProjectile>();
}

std::unique_ptr<IRiftRescueProjectileEmitter>
RiftRescueProjectileEmitterFactory::Create(const RiftRescueProjectileEmitterData& data) const
{
    RiftRescueProjectile* projectile = LoadProjectile(data.ShotTier);
    // Without a projectile the emitter kind is not even looked at, since the emitters are built
    // from the dereferenced projectile.
    if (projectile == nullptr)
        return nullptr;
    using Kind = Gmt::RiftRescueEmitterProto::EmitterTypeOneofCase;
    switch (data.ShotTier.Emitter->EmitterTypeCase())
    {
    case Kind::StraightEmitter:
        return std::make_unique<RiftRescueStraightEmitter>(data, *projectile, m_host);
    case Kind::ScatterEmitter:
        return std::make_unique<RiftRescueScatterEmitter>(data, *projectile, m_host);
    case Kind::SpreadEmitter:
        return std::make_unique<RiftRescueSpreadEmitter>(data, *projectile, m_host);
    case Kind::None:
        break;
    }
    // Reached when the oneof is not set or holds a case without a label above; the caller gets
    // null and has to skip the shot.
    s_log.Warning("Rift rescue emitter type not implemented for shot {0} tier {1}.", data.ShotItem.RefRrscShotConfig,
                  data.ShotItem.Tier);
    return nullptr;
}

} // namespace Ruvadi::Activities::RiftRescue
