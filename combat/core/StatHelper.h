#pragma once
// Stat arithmetic shared by the states and the rules: the percent companion of a stat and the rounding-up
// percentage product. Stateless.

#include "protocol/combat/CombatcoreEnumandstats.msg.h"
#include "state/rules/CombatMath.h"

namespace Ruvadi::Combat::Core
{

struct StatHelper
{
    using Stat = ::Ruvadi::Protos::Gmt::Combat::CCOCharacterStats;

    // Maximum health and shield have a percent companion; every other stat is its own.
    [[nodiscard]] static constexpr Stat GetPctStat(Stat stat)
    {
        switch (stat)
        {
        case Stat::CCO_CS_MAX_HP:
            return Stat::CCO_CS_MAX_HP_PCT;
        case Stat::CCO_CS_SHIELD:
            return Stat::CCO_CS_SHIELD_PCT;
        default:
            return stat;
        }
    }

    // (n * pct + 99) / 100 in 32-bit arithmetic, truncating toward zero: rounds positive products up. The product
    // wraps like the engine's 32-bit integers instead of overflowing.
    [[nodiscard]] static constexpr int MultiplyPctUp(int n, int pct)
    {
        return State::Rules::CombatMath::WrapAdd(State::Rules::CombatMath::WrapMul(n, pct), 99) / 100;
    }
};

} // namespace Ruvadi::Combat::Core
