/*
 * Checks two small data holders used around combat. PartialMissionData is built either from a wave
 * template plus the current wave's damage records or from a map of faction base enemies, and the
 * tests look at the living ids and damage it lists under each wave. GeneralCombatCharacterData is
 * checked for its defaults and setters. Waves, Damages and LivingIds keep the inputs and expected
 * ids short.
 */
#include "protocol/combat/Combatcore.msg.h"
#include "protocol/inventory/MapPoiObject.msg.h"
#include "protocol/runtime/Map.h"
#include "state/rules/GeneralCombatCharacterData.h"
#include "state/rules/PartialMissionData.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

using namespace Ruvadi::State::Rules;
namespace Combat = Ruvadi::Protos::Gmt::Combat;

// A template whose enemy waves hold the given numbers of actors, each wave in one row but the last actor of a
// wave of three in a second row, so numbering runs across rows too.
Combat::CombatCoreDataProto Waves(std::initializer_list<int> sizes)
{
    Combat::CombatCoreDataProto proto;
    for (const int size : sizes)
    {
        Combat::CombatCoreDataProto_CombatWaves wave;
        // A size of 3 gives two rows, with actors 0 and 1 in the first and actor 2 in the second;
        // a size of 2 gives one row.
        wave.Rows.resize(size > 2 ? 2 : 1);
        for (int a = 0; a < size; ++a)
            wave.Rows[a < 2 ? 0 : 1].Actor.emplace_back();
        proto.TeamB.push_back(std::move(wave));
    }
    return proto;
}

std::vector<PersistentCombatData> Damages(std::initializer_list<std::pair<int, int>> damages)
{
    std::vector<PersistentCombatData> records;
    for (const auto& [health, shield] : damages)
    {
        // The living id is not filled in here, so the ids the tests read back come from
        // PartialMissionData.
        PersistentCombatData record;
        record.health_damage = health;
        record.shield_damage = shield;
        records.push_back(record);
    }
    return records;
}

std::vector<int> LivingIds(const std::vector<PersistentCombatData>& records)
{
    std::vector<int> ids;
    for (const auto& record : records)
        ids.push_back(record.living_id);
    return ids;
}

// Wave 0 has two actors and takes ids 1 and 2, so the three records of current wave 1 continue
// with 3, 4 and 5.
TEST(PartialMissionData, NumbersEarlierWavesThenTheCurrentOnesValues)
{
    const PartialMissionData data(1, Waves({2, 3}), Damages({{5, 1}, {0, 0}, {7, 2}}));
    ASSERT_EQ(data.PersistentEnemyData.size(), 2u) << "waves after the current one are not listed";
    EXPECT_EQ(LivingIds(data.PersistentEnemyData.at(0)), (std::vector<int>{1, 2}));
    // The given damage belongs to the current wave alone; actors of earlier waves are listed with
    // none.
    EXPECT_EQ(data.PersistentEnemyData.at(0)[1].health_damage, 0);
    const auto& current = data.PersistentEnemyData.at(1);
    EXPECT_EQ(LivingIds(current), (std::vector<int>{3, 4, 5}));
    EXPECT_EQ(current[2].health_damage, 7);
    EXPECT_EQ(current[2].shield_damage, 2);
}

TEST(PartialMissionData, CurrentWaveZeroNumbersItsValuesFromOne)
{
    const PartialMissionData data(0, Waves({2, 3}), Damages({{1, 1}, {2, 2}}));
    ASSERT_EQ(data.PersistentEnemyData.size(), 1u);
    EXPECT_EQ(LivingIds(data.PersistentEnemyData.at(0)), (std::vector<int>{1, 2}));
    EXPECT_EQ(data.CurrentWave, 0);
}

// The current wave, 2, lies past the two waves of the template and has no records. It still gets
// an entry, which is empty.
TEST(PartialMissionData, RowsOfAWaveAreNumberedInOrder)
{
    const PartialMissionData data(2, Waves({3, 2}), {});
    EXPECT_EQ(LivingIds(data.PersistentEnemyData.at(0)), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(LivingIds(data.PersistentEnemyData.at(1)), (std::vector<int>{4, 5}));
    EXPECT_TRUE(data.PersistentEnemyData.at(2).empty());
}

// All enemies are listed under the given wave, 3, with their map key as living id. Key 7 was
// inserted before key 2 and stays first, so the order is that of insertion and not of the keys.
// Ability energy has no place in the compared records.
TEST(PartialMissionData, FactionBaseKeepsTheEnemiesDamageUnderTheirKeys)
{
    Ruvadi::Protocol::Map<std::int32_t, Ruvadi::Protos::EnemyBaseEnemy> enemies;
    enemies[7].HealthDamage = 30;
    enemies[7].ShieldDamage = 4;
    enemies[7].AbilityEnergy = 99;
    enemies[2].HealthDamage = 1;
    const PartialMissionData data(3, enemies);
    ASSERT_EQ(data.PersistentEnemyData.size(), 1u);
    const auto& records = data.PersistentEnemyData.at(3);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0], (PersistentCombatData{30, 4, 7}));
    EXPECT_EQ(records[1], (PersistentCombatData{1, 0, 2}));
}

TEST(GeneralCombatCharacterData, AbsentConsumablesAreAnEmptyList)
{
    GeneralCombatCharacterData data("Hero", 4, std::nullopt, "a1", "a2");
    EXPECT_TRUE(data.PreCombatConsumablesEquipped().empty());
    EXPECT_EQ(data.ToString(), "Hero");
    EXPECT_EQ(data.Level(), 4);
    // Null means that no attributes have been set, so callers must check the pointer before
    // reading through it.
    EXPECT_EQ(data.PlayerAttributes(), nullptr);
    data.SetRef_Action_AB02Chosen("b2");
    Ruvadi::Protos::Gmt::HeroAttributesProto attributes;
    attributes.MightAttributeSkillpoints = 3;
    data.SetPlayerAttributes(attributes);
    // Replacing the second chosen action leaves the first as it was constructed.
    EXPECT_EQ(data.Ref_Action_AB01Chosen(), "a1");
    EXPECT_EQ(data.Ref_Action_AB02Chosen(), "b2");
    ASSERT_NE(data.PlayerAttributes(), nullptr);
    EXPECT_EQ(data.PlayerAttributes()->MightAttributeSkillpoints, 3);
}

} // namespace
