#pragma once
// The formulas that every screen and the fight share for a combatant's health, shields, attack and defense, the
// per-level lookups of combat templates, the enemy waves that really spawn, and the player's lasting damage. The
// level factors are computed in double and narrowed; every later step is single precision in the order written,
// and totals round half to even, so that a screen and a fight agree to the bit. Stateless; main thread (the
// lookups: any thread).
//
//     const auto& constants = gmt.Get<CombatConstantsProto>(CombatStatCalculator::COMBAT_CONSTANTS_DATA_GMT_ID);
//     const int health = CombatStatCalculator::GetTotalHealth(constants, level, &heroData, version.HpMod);

#include "state/rules/PersistentCombatData.h"

#include <utility>
#include <vector>

namespace Ruvadi::Protos::Gmt::Combat
{
class CombatConstantsProto;
class CombatCoreDataProto;
class CombatCoreDataProto_CombatWaves;
class LevelNumber;
class OverridePercentPerLevel;
class OverridePercentAndTargetsPerLevel;
} // namespace Ruvadi::Protos::Gmt::Combat

namespace Ruvadi::State
{
class IConditionalManager;
class IInventoryManager;
} // namespace Ruvadi::State

namespace Ruvadi::State::Rules
{

class ICharacterData;

struct CombatStatCalculator
{
    static constexpr const char* COMBAT_CONSTANTS_DATA_GMT_ID = "Default";

    // characterData present puts the combatant on the player's team A (its consumables' health boosts count);
    // null is the enemy team B.
    [[nodiscard]] static int GetTotalHealth(const Protos::Gmt::Combat::CombatConstantsProto& constants, int charLevel,
                                            const ICharacterData* characterData, float hpMod);
    [[nodiscard]] static int GetTotalShields(const Protos::Gmt::Combat::CombatConstantsProto& constants, int charLevel,
                                             const ICharacterData* characterData, float shieldsMod);
    [[nodiscard]] static float GetBaseAttack(int charLevel, const ICharacterData* characterData,
                                             const Protos::Gmt::Combat::CombatConstantsProto& constants,
                                             float attackMod);
    // Callers pass the ranged modifier.
    [[nodiscard]] static float GetBaseRangedAttack(int charLevel, const ICharacterData* characterData,
                                                   const Protos::Gmt::Combat::CombatConstantsProto& constants,
                                                   float attackMod);
    [[nodiscard]] static float GetBaseDefense(int charLevel, const ICharacterData* characterData,
                                              const Protos::Gmt::Combat::CombatConstantsProto& constants,
                                              float defenseMod);
    [[nodiscard]] static int GetTotalAttack(const Protos::Gmt::Combat::CombatConstantsProto& constants, int charLevel,
                                            const ICharacterData* characterData, float attackMod);
    [[nodiscard]] static int GetTotalDefense(const Protos::Gmt::Combat::CombatConstantsProto& constants, int charLevel,
                                             const ICharacterData* characterData, float defenseMod);

    // The first per-combo value of the entry for level (the rule of LevelNumberHelper, which the fight reads).
    [[nodiscard]] static int GetValueForLevelNumber(const Protos::Gmt::Combat::LevelNumber* data, int level,
                                                    int defaultValue);
    // The percent of the entry for level: the exact level, else the last entry below the first higher one, else
    // the last entry; below the first entry the first one. No table or an empty one gives defaultValue.
    [[nodiscard]] static float GetPercentValueForLevel(const Protos::Gmt::Combat::OverridePercentPerLevel* data,
                                                       int level, float defaultValue);
    // With at least two entries, the pair of the first entry of exactly that level; otherwise defaultValue.
    [[nodiscard]] static std::pair<float, int>
    GetPercentAndTargetValueForLevel(const Protos::Gmt::Combat::OverridePercentAndTargetsPerLevel* data, int level,
                                     std::pair<float, int> defaultValue);

    // Copies of the enemy waves that spawn, each holding only its actors that spawn, every actor with a fresh
    // history carrying the template actor's damage. The template is not changed. The conditional manager's errors
    // propagate.
    [[nodiscard]] static std::vector<Protos::Gmt::Combat::CombatCoreDataProto_CombatWaves>
    GetCorrectTeamB(const Protos::Gmt::Combat::CombatCoreDataProto& coreDataProto,
                    const IConditionalManager& conditionalManager);

    // The lasting damage of the player's profile record; zeros without one.
    [[nodiscard]] static PersistentCombatData GetPlayerDamageHistory(const IInventoryManager& inventory);
};

} // namespace Ruvadi::State::Rules
