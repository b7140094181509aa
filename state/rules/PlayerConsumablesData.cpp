/*
 * Fills the owned map either from ready templates, one unit each, or from inventory records whose
 * templates are looked up and repeated once per unit.
 */
#include "state/rules/PlayerConsumablesData.h"

#include "state/api/IGmtManager.h"

namespace Ruvadi::State::Rules
{

PlayerConsumablesData::PlayerConsumablesData(const Protocol::Map<std::string, Protos::Gmt::VaultItemProto>& items)
{
    for (const auto& entry : items)
        ConsumablesOwned.Set(entry.Key, {entry.Value});
}

PlayerConsumablesData::PlayerConsumablesData(const std::vector<Protos::Inventory::PlayerVaultItem>& records,
                                             const IGmtManager& templates)
{
    for (const auto& record : records)
    {
        const auto* item = templates.TryGet<Protos::Gmt::VaultItemProto>(record.RefViId);
        if (item == nullptr)
            continue;
        // A negative quantity cast straight to size_t would ask for a huge vector. A quantity of 0
        // still stores the item, with an empty list.
        const auto units = record.Quantity > 0 ? static_cast<std::size_t>(record.Quantity) : 0;
        ConsumablesOwned.Set(record.RefViId, std::vector<Protos::Gmt::VaultItemProto>(units, *item));
    }
}

} // namespace Ruvadi::State::Rules
