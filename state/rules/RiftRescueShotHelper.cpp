/*
 * Walks the inventory's shot items and collects them into a vector returned by value.
 */
#include "state/rules/RiftRescueShotHelper.h"

#include "core/Singleton.h"
#include "state/api/IInventoryManager.h"

namespace Ruvadi::State::Rules
{

std::vector<Protos::Inventory::RiftRescueShotItemProto> RiftRescueShotHelper::GetAllPlayerShots()
{
    std::vector<Protos::Inventory::RiftRescueShotItemProto> shots;
    auto walk = Core::Singleton<IInventoryManager>::Require().Enumerate<Protos::Inventory::RiftRescueShotItemProto>();
    // The loop needs a step that both succeeded and found an item. A failed step ends it like the
    // end of the list, returning the shots gathered so far.
    for (auto step = walk.MoveNext(); step && *step; step = walk.MoveNext())
        shots.push_back(walk.Current());
    return shots;
}

} // namespace Ruvadi::State::Rules
