#pragma once
// Queries over the player's vault: the owned items by vault type, class, kind, consume tag or effect kind, a vault
// type's quantity and capacities, its next expansion with size and cost, and whether the player can pay a cost.
// Reads the inventory and the templates at the moment of asking and sends nothing; the vault screens act on the
// answers and the server decides every purchase. Installed at boot as Singleton<IVaultManager>; main thread.
//
//     const int capacity = vault.GetSoftCapacityOfVaultType("VT_Shards");   // -1: no limit
//     if (vault.CanPlayerAffordCost(cost)) ShowBuyButton();

#include "protocol/core/EffectData.msg.h"
#include "protocol/gmt/CostBoxGmt.msg.h"
#include "protocol/heroes/VaultItem.msg.h"
#include "protocol/inventory/PlayerVaultItem.msg.h"

#include <optional>
#include <string_view>
#include <vector>

namespace Ruvadi::Protos::Gmt
{
class VaultCapIncreaseProto;
}

namespace Ruvadi::State
{

class IVaultManager
{
public:
    using EffectKind = Protos::Common::EffectDataProto::EffectOneofCase;
    using ItemKind = Protos::Gmt::VaultItemProto::TypeOneofCase;

    virtual ~IVaultManager() = default;

    // Listings, in the inventory's order, each record once. All but GetAllConsumablesWithTag fail as a whole
    // (StateNotFoundError) when an owned item has no template; that one skips such items. includeLocked changes
    // nothing.
    [[nodiscard]] virtual std::vector<Protos::Inventory::PlayerVaultItem>
    GetAllInVaultType(std::string_view vaultTypeId) const = 0;
    [[nodiscard]] virtual std::vector<Protos::Inventory::PlayerVaultItem>
    GetAllConsumablesWithTag(Protos::Gmt::ConsumableEffectTag tag) const = 0;
    [[nodiscard]] virtual std::vector<Protos::Inventory::PlayerVaultItem>
    GetAllOfVaultItemClass(std::string_view vaultClassId) const = 0;
    [[nodiscard]] virtual std::vector<Protos::Inventory::PlayerVaultItem> GetAllConsumables() const = 0;
    [[nodiscard]] virtual std::vector<Protos::Inventory::PlayerVaultItem>
    GetAllConsumablesWithEffectType(EffectKind effectType, bool includeLocked) const = 0;
    [[nodiscard]] virtual std::vector<Protos::Inventory::PlayerVaultItem>
    GetAllItemsOfType(ItemKind typeCase, bool includeLocked) const = 0;

    [[nodiscard]] virtual int GetVaultTypeQuantity(std::string_view vaultTypeId) const = 0;
    // -1: the type has no such limit (no template, or a limit below 1). The soft capacity adds the purchased slots.
    [[nodiscard]] virtual int GetSoftCapacityOfVaultType(std::string_view vaultTypeId) const = 0;
    [[nodiscard]] virtual int GetHardCapacityOfVaultType(std::string_view vaultTypeId) const = 0;
    // The slots the next expansion adds; 0 when there is none or its reward box grants no vault record.
    [[nodiscard]] virtual int GetNextVaultExpansionAmount(std::string_view vaultTypeId) const = 0;
    // The first item of the next expansion's cost box; costBoxExists tells an empty box from a missing one.
    [[nodiscard]] virtual std::optional<Protos::Gmt::CostItem> GetNextVaultExpansionCost(std::string_view vaultTypeId,
                                                                                         bool& costBoxExists) const = 0;
    // The step of the expansion schedule that the next purchase falls in, or none when the type is fully expanded.
    [[nodiscard]] virtual const Protos::Gmt::VaultCapIncreaseProto*
    GetNextVaultExpansionProto(std::string_view vaultTypeId) const = 0;

    // Whether the player holds every item of the box, the counts of one item added up; an absent box is not
    // affordable, an empty one is.
    [[nodiscard]] virtual bool CanPlayerAffordCost(const Protos::Gmt::CostBoxProto* cost) const = 0;
    [[nodiscard]] virtual bool CanAfford(const Protos::Gmt::CostItem* costItem) const = 0;
    [[nodiscard]] virtual int GetRequiredItemAmountInCostBox(const Protos::Gmt::CostBoxProto* cost,
                                                             std::string_view vaultItemId) const = 0;
};

} // namespace Ruvadi::State
