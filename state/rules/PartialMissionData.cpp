/*
 * Builds a partly fought mission's damage records per wave by one of two routes. From a combat
 * template, it numbers the enemies of the waves before the current one, then renumbers the
 * caller's records for the current wave so that they follow on. From a faction base's enemy map,
 * it copies each enemy's damage under its existing key. Both routes end by storing the current
 * wave's list.
 */
#include "state/rules/PartialMissionData.h"

#include "protocol/combat/Combatcore.msg.h"
#include "protocol/inventory/MapPoiObject.msg.h"
#include "protocol/runtime/Map.h"
#include "state/rules/CombatMath.h"

#include <utility>

namespace Ruvadi::State::Rules
{

PartialMissionData::PartialMissionData(std::int32_t currentWave,
                                       const Protos::Gmt::Combat::CombatCoreDataProto& coreDataProto,
                                       std::vector<PersistentCombatData> currentWaveValues)
    : CurrentWave(currentWave)
{
    // The fight builder numbers enemies from 1 across every row and wave in template order; the waves already
    // fought keep that numbering so the current wave's records continue it.
    std::int32_t next = 1;
    const auto& waves = coreDataProto.TeamB;
    // Stops at the current wave or at the template's end, whichever comes first, so an index past
    // the last wave lists every wave of the template.
    for (std::size_t w = 0; w < waves.size() && static_cast<std::int64_t>(w) != currentWave; ++w)
    {
        std::vector<PersistentCombatData> records;
        for (const auto& row : waves[w].Rows)
            for (std::size_t a = 0; a < row.Actor.size(); ++a)
            {
                PersistentCombatData record;
                record.living_id = next;
                next = CombatMath::WrapAdd(next, 1);
                records.push_back(record);
            }
        PersistentEnemyData[static_cast<std::int32_t>(w)] = std::move(records);
    }
    // Overwrites any living_id the caller set. With three actors in the earlier waves, next is 4
    // here and two current records become 4 and 5.
    for (std::size_t k = 0; k < currentWaveValues.size(); ++k)
        currentWaveValues[k].living_id = CombatMath::WrapAdd(next, static_cast<std::int32_t>(k));
    PersistentEnemyData[currentWave] = std::move(currentWaveValues);
}

PartialMissionData::PartialMissionData(std::int32_t currentWave,
                                       const Protocol::Map<std::int32_t, Protos::EnemyBaseEnemy>& enemies)
    : CurrentWave(currentWave)
{
    std::vector<PersistentCombatData> records;
    records.reserve(enemies.size());
    for (const auto& [id, enemy] : enemies)
    {
        PersistentCombatData record;
        // The map key already is the living id, so nothing is renumbered.
        record.living_id = id;
        record.health_damage = enemy.HealthDamage;
        record.shield_damage = enemy.ShieldDamage;
        records.push_back(record);
    }
    PersistentEnemyData[currentWave] = std::move(records);
}

} // namespace Ruvadi::State::Rules
