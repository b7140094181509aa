/*
 * Builds a character's combat data by moving the arguments into the members; an absent list of
 * consumables becomes an empty one, so absent and empty look the same afterwards.
 */
#include "state/rules/GeneralCombatCharacterData.h"

#include <utility>

namespace Ruvadi::State::Rules
{

GeneralCombatCharacterData::GeneralCombatCharacterData(
    std::string name, int level, std::optional<std::vector<Protos::Gmt::VaultItemProto>> preCombatConsumablesEquipped,
    std::string chosenAction01, std::string chosenAction02)
    : m_name(std::move(name)), m_level(level),
      m_consumables(std::move(preCombatConsumablesEquipped).value_or(std::vector<Protos::Gmt::VaultItemProto>{})),
      m_action01(std::move(chosenAction01)), m_action02(std::move(chosenAction02))
{
}

} // namespace Ruvadi::State::Rules
