/*
 * Joins each owned record with its template in a single pass, because the vault type is read from
 * the template and not from the record.
 */
#include "economy/vault/VaultListing.h"

#include "core/Singleton.h"
#include "protocol/heroes/VaultItem.msg.h"
#include "protocol/inventory/PlayerVaultItem.msg.h"
#include "state/api/IGmtManager.h"
#include "state/api/IInventoryManager.h"

namespace Ruvadi::Economy::Vault
{

VaultTypeContents ListVaultType(std::string_view vaultTypeId)
{
    VaultTypeContents contents;
    const auto* inventory = Core::Singleton<State::IInventoryManager>::Get(); // Get: none before the first login
    const auto* templates = Core::Singleton<State::IGmtManager>::Get();       // Get: none before the templates
    if (inventory == nullptr || templates == nullptr)
        return contents;
    auto walk = inventory->Enumerate<Protos::Inventory::PlayerVaultItem>();
    // A step without a value and a step holding false both end the walk; what was gathered so far
    // is still returned.
    for (auto step = walk.MoveNext(); step && *step; step = walk.MoveNext())
    {
        const auto& owned = walk.Current();
        const auto* item = templates->TryGet<Protos::Gmt::VaultItemProto>(owned.RefViId);
        if (item == nullptr || item->RefVtVaultType != vaultTypeId)
            continue;
        // Quantity does not filter: matching records of 5, 0 and 7 give three ids and a sum of 12.
        contents.ItemIds.push_back(owned.RefViId);
        contents.Quantity += owned.Quantity;
    }
    return contents;
}

} // namespace Ruvadi::Economy::Vault
