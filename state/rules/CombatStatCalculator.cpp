#include "state/rules/CombatStatCalculator.h"

#include "protocol/combat/CombatcoreStatusEffects.msg.h"

namespace Ruvadi::State::Rules
{

float CombatStatCalculator::GetPercentValueForLevel(const Protos::Gmt::Combat::OverridePercentPerLevel* data, int level,
                                                    float defaultValue)
{
    if (data == nullptr || data->PercentForLevel.empty())
        return defaultValue;
    const auto& entries = data->PercentForLevel;
    for (std::size_t i = 0; i < entries.size(); ++i)
    {
        if (entries[i].Level == level)
            return entries[i].Percent;
        if (entries[i].Level > level)
            return entries[i == 0 ? 0 : i - 1].Percent;
    }
    return entries.back().Percent;
}

std::pair<float, int> CombatStatCalculator::GetPercentAndTargetValueForLevel(
    const Protos::Gmt::Combat::OverridePercentAndTargetsPerLevel* data, int level, std::pair<float, int> defaultValue)
{
    // No exact entry keeps the default pair: the fight then uses the constants' ricochet numbers.
    if (data == nullptr || data->PercentAndTargetsPerLevel.size() < 2)
        return defaultValue;
    for (const auto& entry : data->PercentAndTargetsPerLevel)
        if (entry.Level == level)
            return {entry.Percent, entry.MaxtargetCount};
    return defaultValue;
}

} // namespace Ruvadi::State::Rules
