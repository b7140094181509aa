#include "state/rules/CombatStatCalculator.h"

#include "protocol/combat/CombatcoreStatusEffects.msg.h"

#include <gtest/gtest.h>

namespace
{

using Ruvadi::State::Rules::CombatStatCalculator;
namespace Gmt = Ruvadi::Protos::Gmt::Combat;

Gmt::OverridePercentPerLevel Table(std::initializer_list<std::pair<int, float>> entries)
{
    Gmt::OverridePercentPerLevel table;
    for (const auto& [level, percent] : entries)
    {
        Gmt::PercentForLevel e;
        e.Level = level;
        e.Percent = percent;
        table.PercentForLevel.push_back(e);
    }
    return table;
}

TEST(CombatStatCalculator, PercentForLevelPicksTheEntryInForce)
{
    const auto table = Table({{1, 0.1f}, {5, 0.5f}, {10, 1.0f}});
    const struct
    {
        const char* name;
        int level;
        float expected;
    } rows[] = {{"below the first", 0, 0.1f}, {"first", 1, 0.1f}, {"between", 4, 0.1f},       {"exact", 5, 0.5f},
                {"between later", 9, 0.5f},   {"last", 10, 1.0f}, {"past the last", 12, 1.0f}};
    for (const auto& row : rows)
        EXPECT_FLOAT_EQ(CombatStatCalculator::GetPercentValueForLevel(&table, row.level, -1.0f), row.expected)
            << row.name;
}

TEST(CombatStatCalculator, PercentForLevelWithoutEntriesGivesTheDefault)
{
    const Gmt::OverridePercentPerLevel empty;
    EXPECT_FLOAT_EQ(CombatStatCalculator::GetPercentValueForLevel(&empty, 3, 0.25f), 0.25f);
    EXPECT_FLOAT_EQ(CombatStatCalculator::GetPercentValueForLevel(nullptr, 3, 0.25f), 0.25f);
}

TEST(CombatStatCalculator, PercentAndTargetsNeedTwoEntriesAndAnExactLevel)
{
    Gmt::OverridePercentAndTargetsPerLevel table;
    const std::pair<float, int> fallback{0.5f, 2};
    Gmt::OverridePercentAndTargetsPerLevel::Types::PercentAndTargetPerLevel one;
    one.Level = 1;
    one.Percent = 0.3f;
    one.MaxtargetCount = 4;
    table.PercentAndTargetsPerLevel.push_back(one);
    EXPECT_EQ(CombatStatCalculator::GetPercentAndTargetValueForLevel(&table, 1, fallback), fallback);
    auto two = one;
    two.Level = 2;
    two.Percent = 0.6f;
    two.MaxtargetCount = 5;
    table.PercentAndTargetsPerLevel.push_back(two);
    EXPECT_EQ(CombatStatCalculator::GetPercentAndTargetValueForLevel(&table, 2, fallback),
              (std::pair<float, int>{0.6f, 5}));
    EXPECT_EQ(CombatStatCalculator::GetPercentAndTargetValueForLevel(&table, 3, fallback), fallback);
    EXPECT_EQ(CombatStatCalculator::GetPercentAndTargetValueForLevel(nullptr, 1, fallback), fallback);
}

} // namespace
