#pragma once
// The damage records of a partly fought mission: under each wave index up to the current one, the records of that
// wave's enemies, numbered with the living ids the fight builder gives. A value, built on the main thread.

#include "state/rules/PersistentCombatData.h"

#include <cstdint>
#include <map>
#include <vector>

namespace Ruvadi::Protos
{
class EnemyBaseEnemy;
}
namespace Ruvadi::Protos::Gmt::Combat
{
class CombatCoreDataProto;
}
namespace Ruvadi::Protocol
{
template <typename K, typename V> class Map;
}

namespace Ruvadi::State::Rules
{

class PartialMissionData
{
public:
    // The waves before currentWave get fresh records (ids from 1 in template order); currentWaveValues are
    // numbered on from there and stored under currentWave. Later waves are not listed.
    PartialMissionData(std::int32_t currentWave, const Protos::Gmt::Combat::CombatCoreDataProto& coreDataProto,
                       std::vector<PersistentCombatData> currentWaveValues);
    // A faction base: one list under currentWave, one record per enemy in key order, its living id the key.
    PartialMissionData(std::int32_t currentWave, const Protocol::Map<std::int32_t, Protos::EnemyBaseEnemy>& enemies);

    std::int32_t CurrentWave = 0;
    std::map<std::int32_t, std::vector<PersistentCombatData>> PersistentEnemyData;
};

} // namespace Ruvadi::State::Rules
