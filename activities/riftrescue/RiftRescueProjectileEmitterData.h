#pragma once
// One entry of the rift rescue manager's shot list: the shot the player holds and the tier of its shot config chosen
// for the player. The gameplay logic builds one emitter per entry and keys it by ShotItem.RefRrscShotConfig.
// A plain value; main thread only.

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
