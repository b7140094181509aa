/*
 * Fills ConsumablesOwned with one entry per vault item, under the source map's key.
 */
#include "state/PlayerConsumablesData.h"

namespace Ruvadi::Manager
{

PlayerConsumablesData::PlayerConsumablesData(const Protocol::Map<std::string, Protos::Gmt::VaultItemProto>& items)
{
    for (const auto& entry : items)
        ConsumablesOwned.Set(entry.Key, {entry.Value});
}

} // namespace Ruvadi::Manager
