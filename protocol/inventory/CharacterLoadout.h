#pragma once
// Reads the combat loadouts stored in the player's records: the hero slots beside the avatar and the ability
// slots of a hero or of the avatar. Pure functions of the records; any thread.

#include "protocol/core/TrainingCommon.msg.h"
#include "protocol/inventory/PlayerCharactersLoadout.msg.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Protos::Inventory
{

// Ability slot keys from the server beyond this are ignored: a character has two active abilities, and a list
// grown to an arbitrary server-supplied key would be unbounded.
inline constexpr std::int32_t kMaxAbilitySlots = 16;

// The hero in a loadout slot (from 0), or empty when the slot has no entry.
[[nodiscard]] std::string_view LoadoutHero(const PlayerCharactersLoadout& loadout, std::int32_t slot);

// The selected abilities as a list indexed by slot, as long as the highest slot key plus one; slots without an
// entry stay empty. Negative keys and keys from kMaxAbilitySlots on are left out.
[[nodiscard]] std::vector<std::string>
SelectedAbilityList(const Ruvadi::Protos::Common::PlayerOrCharacterAbilityData& data);

} // namespace Ruvadi::Protos::Inventory
