#include "state/rules/PlayerConsumablesData.h"

namespace Ruvadi::State::Rules
{

PlayerConsumablesData::PlayerConsumablesData(const Protocol::Map<std::string, Protos::Gmt::VaultItemProto>& items)
{
    for (const auto& entry : items)
        ConsumablesOwned.Set(entry.Key, {entry.Value});
}

} // namespace Ruvadi::State::Rules
