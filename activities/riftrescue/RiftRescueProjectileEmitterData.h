#pragma once
// One shot the player may fire in a run: the shot item it comes from (its configuration id and tier) and the tier of
// that configuration it fires (projectile address, charge cost, emitter, pool size). The manager builds the run's
// list of them; the gameplay logic makes one emitter per entry. A plain value.

#include "protocol/heroes/RiftRescueShotConfig.msg.h"
#include "protocol/inventory/RiftRescueShotItem.msg.h"

namespace Ruvadi::Activities::RiftRescue
{

struct RiftRescueProjectileEmitterData
{
    Protos::Inventory::RiftRescueShotItemProto ShotItem;
    Gmt::RiftRescueShotConfigProto::Types::ShotTier ShotTier;
};

} // namespace Ruvadi::Activities::RiftRescue
