#pragma once
// What the player holds of one vault type, read from the inventory and the templates now: the item ids in the
// inventory's order and their summed quantity. An owned item without a template belongs to no type and is left
// out (the vault manager's listings fail as a whole on one), so one unknown record never empties the vault screens.
// Main thread.
//
//     const auto held = ListVaultType("Currencies");   // held.ItemIds, held.Quantity

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Economy::Vault
{

struct VaultTypeContents
{
    std::vector<std::string> ItemIds;
    std::int64_t Quantity = 0;
};

[[nodiscard]] VaultTypeContents ListVaultType(std::string_view vaultTypeId);

} // namespace Ruvadi::Economy::Vault
