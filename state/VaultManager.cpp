/*
 * Computes its answers at each call from the inventory's records and the templates they refer to,
 * and keeps no result between calls. The item lists share ListItems, which pairs each owned record
 * with its template and lets a predicate decide. Capacities combine a vault type's limits with the
 * player's record for that vault. For expansions, GetNextVaultExpansionProto chooses the step,
 * from which the amount is read through a reward box and the price through a cost box. The
 * template and inventory managers must be installed before these queries run.
 */
#include "state/VaultManager.h"

#include "core/Singleton.h"
#include "protocol/gmt/RewardBox.msg.h"
#include "protocol/gmt/RewardBoxItem.msg.h"
#include "protocol/heroes/VaultCapIncrease.msg.h"
#include "protocol/heroes/VaultType.msg.h"
#include "protocol/inventory/PlayerVault.msg.h"
#include "protocol/inventory/RuvadiInventory.msg.h"
#include "state/api/IGmtManager.h"
#include "state/api/IInventoryManager.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <string>

namespace Ruvadi::State
{
namespace
{

using Protos::Gmt::VaultItemProto;
using Protos::Inventory::PlayerVaultItem;

const IGmtManager& Gmt()
{
    return Core::Singleton<IGmtManager>::Require();
}

const IInventoryManager& Inventory()
{
    return Core::Singleton<IInventoryManager>::Require();
}

// The owned items whose template passes keep, in the inventory's order. A throwing walk fails on an item without a
// template; a lenient one skips it.
template <class Keep> std::vector<PlayerVaultItem> ListItems(bool throwing, Keep keep)
{
    std::vector<PlayerVaultItem> listed;
    auto walk = Inventory().Enumerate<PlayerVaultItem>();
    // Ends at the end of the inventory or at a step that yields no value; either way the records
    // listed so far are returned.
    for (auto step = walk.MoveNext(); step && *step; step = walk.MoveNext())
    {
        const auto& record = walk.Current();
        const VaultItemProto* item =
            throwing ? &Gmt().Get<VaultItemProto>(record.RefViId) : Gmt().TryGet<VaultItemProto>(record.RefViId);
        // Copies the record, so the returned list does not depend on the inventory staying
        // unchanged.
        if (item != nullptr && keep(*item))
            listed.push_back(record);
    }
    return listed;
}

// An item the player has no record of counts as 0 owned.
int OwnedQuantity(std::string_view vaultItemId)
{
    const auto* record = Inventory().Get<PlayerVaultItem>(vaultItemId);
    return record != nullptr ? record->Quantity : 0;
}

// Null when the player has no record for this vault; callers then count no expansions and no extra
// slots.
const Protos::Inventory::PlayerVault* VaultRecord(std::string_view vaultTypeId)
{
    return Inventory().Get<Protos::Inventory::PlayerVault>(vaultTypeId);
}

int SaturatingAdd(int a, int b)
{
    // Added in 64 bits, where two ints cannot overflow, then clamped: 2147483647 plus 1 stays
    // 2147483647 instead of wrapping to a negative number.
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    return static_cast<int>(
        std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace

void VaultManager::Create()
{
    Core::Singleton<IVaultManager>::Set(std::make_shared<VaultManager>());
}

std::vector<PlayerVaultItem> VaultManager::GetAllInVaultType(std::string_view vaultTypeId) const
{
    return ListItems(true, [&](const VaultItemProto& item) { return item.RefVtVaultType == vaultTypeId; });
}

std::vector<PlayerVaultItem> VaultManager::GetAllConsumablesWithTag(Protos::Gmt::ConsumableEffectTag tag) const
{
    return ListItems(false,
                     [&](const VaultItemProto& item)
                     {
                         // The kind is tested first, because only a consumable has the effects
                         // payload read below.
                         if (item.TypeCase() != ItemKind::ConsumeEffects)
                             return false;
                         const auto& tags = item.ConsumeEffects().Tags;
                         return std::find(tags.begin(), tags.end(), tag) != tags.end();
                     });
}

std::vector<PlayerVaultItem> VaultManager::GetAllOfVaultItemClass(std::string_view vaultClassId) const
{
    return ListItems(true, [&](const VaultItemProto& item) { return item.RefVicClass == vaultClassId; });
}

std::vector<PlayerVaultItem> VaultManager::GetAllConsumables() const
{
    return ListItems(true, [](const VaultItemProto& item) { return item.TypeCase() == ItemKind::ConsumeEffects; });
}

std::vector<PlayerVaultItem> VaultManager::GetAllConsumablesWithEffectType(EffectKind effectType, bool) const
{
    return ListItems(true,
                     [&](const VaultItemProto& item)
                     {
                         if (item.TypeCase() != ItemKind::ConsumeEffects)
                             return false;
                         const auto& effects = item.ConsumeEffects().Effects;
                         // One matching effect is enough, so an item with several effects is
                         // listed once.
                         return std::any_of(effects.begin(), effects.end(),
                                            [&](const auto& effect) { return effect.EffectCase() == effectType; });
                     });
}

std::vector<PlayerVaultItem> VaultManager::GetAllItemsOfType(ItemKind typeCase, bool) const
{
    return ListItems(true, [&](const VaultItemProto& item) { return item.TypeCase() == typeCase; });
}

// Adds up quantities, not records: two records holding 5 and 3 give 8. The sum stops at the
// largest int.
int VaultManager::GetVaultTypeQuantity(std::string_view vaultTypeId) const
{
    int quantity = 0;
    for (const auto& record : GetAllInVaultType(vaultTypeId))
        quantity = SaturatingAdd(quantity, record.Quantity);
    return quantity;
}

// A soft limit of 100 with 20 expanded slots gives 120. An empty or unknown type, or a limit below
// 1, gives -1, whatever slots the player has bought.
int VaultManager::GetSoftCapacityOfVaultType(std::string_view vaultTypeId) const
{
    const auto* type = vaultTypeId.empty() ? nullptr : Gmt().TryGet<Protos::Gmt::VaultTypeProto>(vaultTypeId);
    if (type == nullptr || type->SoftLimit < 1)
        return -1;
    const auto* vault = VaultRecord(vaultTypeId);
    return SaturatingAdd(type->SoftLimit, vault != nullptr ? vault->ExpandedSlots : 0);
}

int VaultManager::GetHardCapacityOfVaultType(std::string_view vaultTypeId) const
{
    const auto* type = vaultTypeId.empty() ? nullptr : Gmt().TryGet<Protos::Gmt::VaultTypeProto>(vaultTypeId);
    if (type == nullptr || type->HardLimit < 1)
        return -1;
    // Comes from the template alone; expanded slots do not raise it.
    return type->HardLimit;
}

// Each step covers NumPurchases expansions, counted on from the step before. With steps of 2 and
// 3, a vault expanded 0 or 1 times gets the first step, 2 to 4 times the second, and from 5 on the
// answer is null.
const Protos::Gmt::VaultCapIncreaseProto* VaultManager::GetNextVaultExpansionProto(std::string_view vaultTypeId) const
{
    const auto* vault = VaultRecord(vaultTypeId);
    const std::int64_t timesExpanded = vault != nullptr ? vault->TimesExpanded : 0;
    const auto* type = Gmt().TryGet<Protos::Gmt::VaultTypeProto>(vaultTypeId);
    if (type == nullptr)
        return nullptr;
    std::int64_t covered = 0;
    for (const auto& id : type->RefVcipVaultIncreases)
    {
        // A step whose template is missing covers no purchase.
        const auto* step = Gmt().TryGet<Protos::Gmt::VaultCapIncreaseProto>(id);
        if (step == nullptr)
            continue;
        covered += step->NumPurchases;
        // Strictly less: a vault expanded 2 times has used up a first step of 2 and must move on
        // to the next.
        if (timesExpanded < covered)
            return step;
    }
    return nullptr;
}

int VaultManager::GetNextVaultExpansionAmount(std::string_view vaultTypeId) const
{
    const auto* step = GetNextVaultExpansionProto(vaultTypeId);
    if (step == nullptr)
        return 0;
    const auto* box = Gmt().TryGet<Protos::Gmt::RewardBoxProto>(step->RefRbCapIncreaseBox);
    if (box == nullptr)
        return 0;
    using Reward = Protos::Gmt::RewardBoxItemProto::RewardTypeOneofCase;
    using Record = Protos::Inventory::RuvadiInventoryItemProto::TypeOneofCase;
    // The first vault entry in the box decides; later ones are not added. The reward kind is
    // checked before Item() is read, and the record kind before PlayerVault().
    for (const auto& entry : box->Items)
        if (entry.RewardTypeCase() == Reward::Item && entry.Item().TypeCase() == Record::PlayerVault)
            return entry.Item().PlayerVault().ExpandedSlots;
    return 0;
}

// Only the first item of the cost box is returned. No value with costBoxExists true means the box
// is there but empty; with false, there is no next step or no box for it.
std::optional<Protos::Gmt::CostItem> VaultManager::GetNextVaultExpansionCost(std::string_view vaultTypeId,
                                                                             bool& costBoxExists) const
{
    // Set before the first early return, so the caller's variable never keeps an old value.
    costBoxExists = false;
    const auto* step = GetNextVaultExpansionProto(vaultTypeId);
    if (step == nullptr)
        return std::nullopt;
    const auto* cost = Gmt().TryGet<Protos::Gmt::CostBoxProto>(step->RefCbpCost);
    if (cost == nullptr)
        return std::nullopt;
    costBoxExists = true;
    if (cost->Items.empty())
        return std::nullopt;
    return cost->Items.front();
}

// Owning exactly the count is enough; a null cost is not affordable.
bool VaultManager::CanAfford(const Protos::Gmt::CostItem* costItem) const
{
    return costItem != nullptr && OwnedQuantity(costItem->RefViItem) >= costItem->Count;
}

bool VaultManager::CanPlayerAffordCost(const Protos::Gmt::CostBoxProto* cost) const
{
    // Null is refused, while a box without items passes, since nothing is needed.
    if (cost == nullptr)
        return false;
    // Counts of one item add up: paying 10 and 5 of it needs 15.
    std::map<std::string, std::int64_t, std::less<>> needed;
    for (const auto& item : cost->Items)
        needed[item.RefViItem] += item.Count;
    // Each total is compared once per item: owning 12 would pass 10 and 5 taken singly, but fails
    // against their sum of 15.
    return std::all_of(needed.begin(), needed.end(),
                       [](const auto& need) { return OwnedQuantity(need.first) >= need.second; });
}

// Entries for the same item add up, so 10 and 5 give 15, held at the largest int. A null box or an
// item it does not name gives 0.
int VaultManager::GetRequiredItemAmountInCostBox(const Protos::Gmt::CostBoxProto* cost,
                                                 std::string_view vaultItemId) const
{
    if (cost == nullptr)
        return 0;
    int required = 0;
    for (const auto& item : cost->Items)
        if (item.RefViItem == vaultItemId)
            required = SaturatingAdd(required, item.Count);
    return required;
}

} // namespace Ruvadi::State
