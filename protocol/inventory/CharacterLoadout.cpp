/*
 * Turns a loadout record's slot-keyed maps into one hero's text or a dense ability list; the text
 * is a view into the record, while the list owns its strings.
 */
#include "protocol/inventory/CharacterLoadout.h"

namespace Ruvadi::Protos::Inventory
{

std::string_view LoadoutHero(const PlayerCharactersLoadout& loadout, std::int32_t slot)
{
    const std::string* hero = loadout.SelectedCharacterLoadout.Find(slot);
    return hero == nullptr ? std::string_view() : std::string_view(*hero);
}

std::vector<std::string> SelectedAbilityList(const Ruvadi::Protos::Common::PlayerOrCharacterAbilityData& data)
{
    std::vector<std::string> list;
    for (const auto& entry : data.SelectedAbilities)
    {
        // Checked before the cast and resize: -1 would become a huge size_t. Key 15 is the highest
        // accepted.
        if (entry.Key < 0 || entry.Key >= kMaxAbilitySlots)
        {
            continue;
        }
        const auto slot = static_cast<std::size_t>(entry.Key);
        // Entries may come in any key order: key 2 then key 0 give a size of 3 at once, with slot
        // 1 left empty.
        if (list.size() <= slot)
        {
            list.resize(slot + 1);
        }
        list[slot] = entry.Value;
    }
    return list;
}

} // namespace Ruvadi::Protos::Inventory
