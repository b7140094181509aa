/*
 * Answers which vault items the player owns, how much a vault type takes, what its next expansion
 * brings and costs, and whether a price can be paid. The class has no fields, so an answer holds
 * only for the inventory and templates at the time of the call; ask again after either changes.
 */
#pragma once
// The one IVaultManager: stateless queries over the player's vault records and the vault templates. Installed at
// boot (Create) under IVaultManager; not a system. Main thread only.

#include "state/api/IVaultManager.h"

namespace Ruvadi::State
{

class VaultManager final : public IVaultManager
{
public:
    static void Create();

    [[nodiscard]] std::vector<Protos::Inventory::PlayerVaultItem>
    GetAllInVaultType(std::string_view vaultTypeId) const override;
    // Skips an owned item whose template is missing, where the other list queries fail on it.
    [[nodiscard]] std::vector<Protos::Inventory::PlayerVaultItem>
    GetAllConsumablesWithTag(Protos::Gmt::ConsumableEffectTag tag) const override;
    [[nodiscard]] std::vector<Protos::Inventory::PlayerVaultItem>
    GetAllOfVaultItemClass(std::string_view vaultClassId) const override;
    [[nodiscard]] std::vector<Protos::Inventory::PlayerVaultItem> GetAllConsumables() const override;
    [[nodiscard]] std::vector<Protos::Inventory::PlayerVaultItem>
    GetAllConsumablesWithEffectType(EffectKind effectType, bool includeLocked) const override;
    [[nodiscard]] std::vector<Protos::Inventory::PlayerVaultItem> GetAllItemsOfType(ItemKind typeCase,
                                                                                    bool includeLocked) const override;
    [[nodiscard]] int GetVaultTypeQuantity(std::string_view vaultTypeId) const override;
    // -1 means there is no soft limit to apply, so test for it before comparing with a quantity.
    [[nodiscard]] int GetSoftCapacityOfVaultType(std::string_view vaultTypeId) const override;
    [[nodiscard]] int GetHardCapacityOfVaultType(std::string_view vaultTypeId) const override;
    // 0 also covers a vault with no expansion left.
    [[nodiscard]] int GetNextVaultExpansionAmount(std::string_view vaultTypeId) const override;
    [[nodiscard]] std::optional<Protos::Gmt::CostItem> GetNextVaultExpansionCost(std::string_view vaultTypeId,
                                                                                 bool& costBoxExists) const override;
    [[nodiscard]] const Protos::Gmt::VaultCapIncreaseProto*
    GetNextVaultExpansionProto(std::string_view vaultTypeId) const override;
    [[nodiscard]] bool CanPlayerAffordCost(const Protos::Gmt::CostBoxProto* cost) const override;
    // Judges one cost line alone. For a whole box use CanPlayerAffordCost, which first adds up
    // lines that name the same item.
    [[nodiscard]] bool CanAfford(const Protos::Gmt::CostItem* costItem) const override;
    [[nodiscard]] int GetRequiredItemAmountInCostBox(const Protos::Gmt::CostBoxProto* cost,
                                                     std::string_view vaultItemId) const override;
};

} // namespace Ruvadi::State
