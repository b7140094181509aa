#pragma once
// What the enemy overview shows of one enemy of a partly fought mission. A plain value.

#include <cstdint>
#include <string>

namespace Ruvadi::State::Rules
{

struct PersistentEnemyDataUI
{
    std::int32_t health = 0;
    std::int32_t shields = 0;
    std::string character_id;
    std::int32_t living_id = 0;
};

} // namespace Ruvadi::State::Rules
