#pragma once
// The damage a combatant carries from earlier fights or waves; living_id numbers the enemies of a mission from 1
// across all rows and waves in template order. A plain value.

#include <cstdint>

namespace Ruvadi::State::Rules
{

struct PersistentCombatData
{
    std::int32_t health_damage = 0;
    std::int32_t shield_damage = 0;
    std::int32_t living_id = 0;

    bool operator==(const PersistentCombatData&) const = default;
};

} // namespace Ruvadi::State::Rules
