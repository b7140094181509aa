#pragma once
// The formulas that every screen and the fight share for level-dependent combat numbers. For now the two per-level
// lookups that the attack reads; the health, shield, attack and defense formulas join them with the state managers.
// Stateless; any thread.

#include <utility>

namespace Ruvadi::Protos::Gmt::Combat
{
class OverridePercentPerLevel;
class OverridePercentAndTargetsPerLevel;
} // namespace Ruvadi::Protos::Gmt::Combat

namespace Ruvadi::State::Rules
{

struct CombatStatCalculator
{
    // The percent of the entry for level: the exact level, else the last entry below the first higher one, else
    // the last entry; below the first entry the first one. No table or an empty one gives defaultValue.
    [[nodiscard]] static float GetPercentValueForLevel(const Protos::Gmt::Combat::OverridePercentPerLevel* data,
                                                       int level, float defaultValue);
    // With at least two entries, the pair of the first entry of exactly that level; otherwise defaultValue.
    [[nodiscard]] static std::pair<float, int>
    GetPercentAndTargetValueForLevel(const Protos::Gmt::Combat::OverridePercentAndTargetsPerLevel* data, int level,
                                     std::pair<float, int> defaultValue);
};

} // namespace Ruvadi::State::Rules
