#pragma once
// The rift-rescue shots the player owns, read from the inventory in its order. Main thread.

#include "protocol/inventory/RiftRescueShotItem.msg.h"

#include <vector>

namespace Ruvadi::State::Rules
{

struct RiftRescueShotHelper
{
    [[nodiscard]] static std::vector<Protos::Inventory::RiftRescueShotItemProto> GetAllPlayerShots();
};

} // namespace Ruvadi::State::Rules
