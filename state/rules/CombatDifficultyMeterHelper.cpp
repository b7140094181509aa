/*
 * Weighs the player's team against the enemies and turns the two scores into a meter fill.
 * WalkEnemies resolves each enemy through the template manager and sums scores and damage,
 * TurnsToWin makes a number of turns from that damage, and ScoreOf spreads the enemy score over
 * those turns. GetDifficultyFillAmount scores the team from the lead's stats and sets it against
 * that result, while CalculateEnemyScore runs the same chain for a pool and defense given by the
 * caller. The zero cases are handled before the divisions they would upset, so the order of the
 * checks matters.
 */
#include "state/rules/CombatDifficultyMeterHelper.h"

#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "protocol/combat/Combatcore.msg.h"
#include "protocol/combat/CombatcoreBots.msg.h"
#include "protocol/combat/CombatcoreCharacter.msg.h"
#include "protocol/combat/CombatcoreConstants.msg.h"
#include "state/api/IConditionalManager.h"
#include "state/api/IGmtManager.h"
#include "state/api/IInventoryManager.h"
#include "state/rules/CombatMath.h"
#include "state/rules/CombatStatCalculator.h"
#include "state/rules/ICharacterData.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace Ruvadi::State::Rules
{
namespace
{

namespace Combat = Protos::Gmt::Combat;
using Wrapper = Combat::CharacterProtoWrapper;
using VersionPart = Combat::CombatCoreCharacterVersion::OneofVersionOneofCase;

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log =
        Core::LogGroup::Create("manager.combat_difficulty_meter", Core::LogLevel::Error);
    return s_log;
}

struct Modifiers
{
    float Hp = 0, Shield = 0, Attack = 0, Defense = 0;
};

Modifiers ModifiersOf(const Combat::CombatCoreCharacterVersion& version)
{
    if (version.OneofVersionCase() == VersionPart::Avatar)
    {
        const auto& avatar = version.Avatar();
        return {avatar.HpMod, avatar.ShieldMod, avatar.AttackMod, avatar.DefenseMod};
    }
    // Every case other than Avatar is read as an npc, so a new kind of version would need its own
    // branch above.
    const auto& npc = version.Npc();
    return {npc.HpMod, npc.ShieldMod, npc.AttackMod, npc.DefenseMod};
}

int LevelOf(const Wrapper& entry)
{
    if (entry.CharacterLevel.HasValue() &&
        entry.CharacterLevel->TypeCase() == Combat::CharacterLevelProto::TypeOneofCase::CharacterLevel)
        return entry.CharacterLevel->CharacterLevel();
    // An entry without a level, or with a level of another kind than a plain number, counts as
    // level 1.
    return 1;
}

// A difference of stat totals and stored damage, held at 0: damage beyond the totals leaves nothing to take the
// root of.
float RootOfRemaining(std::int64_t remaining)
{
    return std::fabs(std::sqrt(static_cast<float>(std::max<std::int64_t>(remaining, 0))));
}

// The enemy side of one fight as the score and the number of turns it needs to win.
struct EnemyWalk
{
    // Only counted actors add to this, while DamageSum takes every resolved actor.
    float ScoreSum = 0.0f;
    int Actors = 0;
    // Raised in the same pass as Actors and only under a further condition, so it is at most
    // Actors; a value above 0 therefore also rules out a division by zero actors.
    int Counted = 0;
    double DamageSum = 0.0;
};

// Template and Version are either both set or both null, which lets the caller test Template
// alone. Both point at objects the template manager returned by reference; nothing here owns them.
struct ResolvedEnemy
{
    const Combat::CharacterProto* Template = nullptr;
    const Combat::CombatCoreCharacterVersion* Version = nullptr;
    int Level = 1;
};

ResolvedEnemy Resolve(const Combat::CombatCoreDataProto_ActorInfo& actor, const IGmtManager& gmt)
{
    ResolvedEnemy enemy;
    if (actor.CharacterData.empty())
        return enemy;
    const auto& entry = actor.CharacterData.front();
    if (entry.OneofCharacterCase() != Wrapper::OneofCharacterOneofCase::Character)
        return enemy;
    const auto& character = entry.Character();
    enemy.Template = &gmt.Get<Combat::CharacterProto>(character.RefCcocCharacterId);
    // The template's version entry for the slot's tag, as the fight builder resolves it.
    const auto& versions = enemy.Template->Version;
    const auto tagged = std::find_if(versions.begin(), versions.end(),
                                     [&character](const auto& version) { return version.Tag == character.VersionTag; });
    if (tagged == versions.end() || tagged->TypeCase() != Combat::VersioningWrapper::TypeOneofCase::RefCcocvVersion)
    {
        // Template was set before the version was looked up, so it is cleared again to keep the
        // pair consistent; otherwise the caller would go on to dereference a null Version.
        enemy.Template = nullptr;
        return enemy;
    }
    enemy.Version = &gmt.Get<Combat::CombatCoreCharacterVersion>(tagged->RefCcocvVersion());
    enemy.Level = LevelOf(entry);
    return enemy;
}

EnemyWalk WalkEnemies(int playerDefense, const std::vector<Combat::CombatCoreDataProto_CombatWaves>& enemyTeam,
                      const IGmtManager& gmt, const Combat::CombatConstantsProto& constants)
{
    EnemyWalk walk;
    const float defense = static_cast<float>(playerDefense);
    for (const auto& wave : enemyTeam)
        for (std::size_t rowIndex = 0; rowIndex < wave.Rows.size(); ++rowIndex)
            for (const auto& actor : wave.Rows[rowIndex].Actor)
            {
                const auto enemy = Resolve(actor, gmt);
                if (enemy.Template == nullptr)
                {
                    Log().Error("an enemy actor without a character and its tagged version is left out of the meter");
                    continue;
                }
                // The row index starts again in each wave, so the front row of every wave counts
                // whatever its attacker type, and the rows behind it only with ranged attackers.
                const bool counts =
                    rowIndex == 0 || enemy.Template->AttackerType == Combat::CCOAttackSubType::CCO_AST_RANGED;
                const auto modifiers = ModifiersOf(*enemy.Version);
                const int attack =
                    CombatStatCalculator::GetTotalAttack(constants, enemy.Level, nullptr, modifiers.Attack);
                const float enemyAttack = static_cast<float>(attack);
                // Grows with the enemy's level: with a base of 100, 10 per level and an exponent
                // of 2, level 3 gives 100 + 10 * 9 = 190.
                const double levelFactor = static_cast<double>(constants.BaseMaxHP) +
                                           static_cast<double>(constants.MaxHPPerLevel) *
                                               CombatMath::Pow(static_cast<double>(enemy.Level),
                                                               static_cast<double>(constants.BaseMaxHPExponent));
                // The two sums mirror each other, so equal attack and defense cancel out. With a
                // multiplier of 2, attack 100 and defense 50, dealt is 250 and taken 200; for a
                // level factor of 190, 5 rounds and 2 actions that is 190 * 250 / 2000 = 23.75,
                // rounded to 24.
                const float dealt = constants.DamageMultiplier * enemyAttack + defense;
                const float taken = constants.DamageMultiplier * defense + enemyAttack;
                const float divisor = taken * constants.TargetRounds * constants.TargetActionsPerRound;
                const double turnDamage =
                    CombatMath::RoundHalfEven(levelFactor * static_cast<double>(dealt) / static_cast<double>(divisor));
                if (counts)
                {
                    walk.ScoreSum += CombatDifficultyMeterHelper::CalculateIndividualEnemyECS(
                        attack, actor, gmt, *enemy.Version, constants);
                    ++walk.Counted;
                }
                // Actors that do not count still enter the average damage, so a weak back row
                // lowers the damage per turn even though it adds no score.
                ++walk.Actors;
                walk.DamageSum += turnDamage;
            }
    return walk;
}

// The turns the enemies need to take playerTotalHealth; 0 when they win before the player acts. Needs a counted
// actor.
int TurnsToWin(int playerTotalHealth, const EnemyWalk& walk)
{
    // The average over all actors is scaled by the counted ones: damages of 30, 20 and 10 with two
    // counted give 20 * 2 = 40 per turn, and a health of 1000 then lasts 25 turns.
    const float average = static_cast<float>(walk.DamageSum / static_cast<double>(walk.Actors));
    const float perTurn = average * static_cast<float>(walk.Counted);
    // Damage is rounded per actor, so weak enemies can really sum to 0. Without this exit the
    // division would give infinity or NaN, which has no valid int value.
    if (perTurn == 0.0f)
        return std::numeric_limits<int>::max(); // no damage: the enemies never win
    // Rounding can reach 0: a health of 15 against 40 per turn is 0.375. Callers have to treat
    // that 0 as a case of its own.
    return CombatMath::RoundHalfEven(static_cast<float>(playerTotalHealth) / perTurn);
}

// The enemy score of a walk: the counted actors' score per wave over the turns they need (see CalculateEnemyScore).
float ScoreOf(const EnemyWalk& walk, int turns, std::size_t waveCount)
{
    if (walk.Actors == 0 || walk.Counted == 0)
        return 0.0f;
    // ScoreSum already spans all waves and is multiplied by their number on top: two waves of 300
    // each give 600 * 2 = 1200, and over 25 turns a score of 48.
    const float waves = walk.ScoreSum * static_cast<float>(waveCount);
    // Handled apart from the division, as a score of 0 over 0 turns would be NaN.
    if (turns == 0)
        return waves > 0.0f ? std::numeric_limits<float>::infinity() : 0.0f;
    return waves / static_cast<float>(turns);
}

} // namespace

float CombatDifficultyMeterHelper::CalculateTeamAAbilityBasedCombatScore(const ICharacterData*)
{
    return 0.0f;
}

float CombatDifficultyMeterHelper::CalculateTeamBAbilityBasedCombatScore(const Combat::CombatCoreDataProto_ActorInfo&)
{
    return 0.0f;
}

float CombatDifficultyMeterHelper::CalculateIndividualEnemyECS(int enemyAttack,
                                                               const Combat::CombatCoreDataProto_ActorInfo& actorInfo,
                                                               const IGmtManager&,
                                                               const Combat::CombatCoreCharacterVersion& version,
                                                               const Combat::CombatConstantsProto& constants)
{
    // WalkEnemies passes only actors that have an entry; the fallback to level 1 serves direct
    // callers of this public method.
    const int level = actorInfo.CharacterData.empty() ? 1 : LevelOf(actorInfo.CharacterData.front());
    const auto modifiers = ModifiersOf(version);
    const int health = CombatStatCalculator::GetTotalHealth(constants, level, nullptr, modifiers.Hp);
    const int shields = CombatStatCalculator::GetTotalShields(constants, level, nullptr, modifiers.Shield);
    const int defense = CombatStatCalculator::GetTotalDefense(constants, level, nullptr, modifiers.Defense);
    const auto& history = actorInfo.ActorHistoryData.Get();
    // The first cast widens the whole sum, so large totals cannot overflow int. Both kinds of
    // damage come off one joint total here, unlike on the player's side: health 800, shields 200
    // and 100 stored damage leave 900, whose root is 30.
    const std::int64_t remaining =
        static_cast<std::int64_t>(health) + shields - history.HealthDamage - history.ShieldDamage;
    const float strength = static_cast<float>(static_cast<std::int64_t>(enemyAttack) + defense);
    // Continuing with a root of 30, attack 50 and defense 20 make 100, and 2 action points a score
    // of 200. An actor without action points scores 0 however strong it is.
    return (RootOfRemaining(remaining) + strength) * static_cast<float>(actorInfo.ActionPoints);
}

float CombatDifficultyMeterHelper::CalculateEnemyScore(
    int playerTotalHealth, int playerDefense, const std::vector<Combat::CombatCoreDataProto_CombatWaves>& enemyTeam,
    const IGmtManager& gmtManager, const Combat::CombatConstantsProto& constants)
{
    const auto walk = WalkEnemies(playerDefense, enemyTeam, gmtManager, constants);
    // Without a counted actor TurnsToWin must not run, since it divides by the number of actors;
    // ScoreOf returns 0 in that case before it looks at the turns.
    const int turns = walk.Counted > 0 ? TurnsToWin(playerTotalHealth, walk) : 0;
    return ScoreOf(walk, turns, enemyTeam.size());
}

float CombatDifficultyMeterHelper::GetDifficultyFillAmount(const Combat::CombatCoreDataProto& coreDataProto,
                                                           std::span<const ICharacterData* const> characterData)
{
    if (characterData.empty() || characterData.front() == nullptr)
    {
        Log().Error("difficulty meter without the player's character: the meter stays empty");
        return 0.0f;
    }
    // When no player actor is found the calculation goes on with 0, which makes the team score 0,
    // so any finite enemy score above 0 fills the meter completely.
    int actionPoints = 0;
    if (!coreDataProto.TeamA.empty() && !coreDataProto.TeamA.front().Rows.empty() &&
        !coreDataProto.TeamA.front().Rows.front().Actor.empty())
        actionPoints = coreDataProto.TeamA.front().Rows.front().Actor.front().ActionPoints;
    else
        Log().Error("difficulty meter: the fight has no player actor; its action points read 0");
    const auto& lead = *characterData.front();
    const int level = lead.Level();
    const auto& gmt = Core::Singleton<IGmtManager>::Require();
    const auto damage = CombatStatCalculator::GetPlayerDamageHistory(Core::Singleton<IInventoryManager>::Require());
    // These waves, not coreDataProto.TeamB itself, feed both the walk and the wave count below;
    // mixing the two sources would skew the score.
    const auto waves =
        CombatStatCalculator::GetCorrectTeamB(coreDataProto, Core::Singleton<IConditionalManager>::Require());
    // The lead's modifiers come from this one fixed version whichever character was chosen; what
    // is particular to the lead enters through &lead in the stat calls.
    const auto modifiers = ModifiersOf(gmt.Get<Combat::CombatCoreCharacterVersion>("PlayerAvatar_Default"));
    const auto& constants = gmt.Get<Combat::CombatConstantsProto>(CombatStatCalculator::COMBAT_CONSTANTS_DATA_GMT_ID);

    const int health = CombatStatCalculator::GetTotalHealth(constants, level, &lead, modifiers.Hp);
    const int shields = CombatStatCalculator::GetTotalShields(constants, level, &lead, modifiers.Shield);
    const int attack = CombatStatCalculator::GetTotalAttack(constants, level, &lead, modifiers.Attack);
    const int defense = CombatStatCalculator::GetTotalDefense(constants, level, &lead, modifiers.Defense);
    const std::int64_t healthLeft = static_cast<std::int64_t>(health) - damage.health_damage;
    // Health alone decides this: with 500 health, 500 stored damage and 300 shields left, the
    // meter is still full.
    if (healthLeft < 1)
        return 1.0f;
    // Shield damage beyond the shields leaves no shields, not less health.
    const std::int64_t pool =
        healthLeft + std::max<std::int64_t>(static_cast<std::int64_t>(shields) - damage.shield_damage, 0);
    const float strength = static_cast<float>(static_cast<std::int64_t>(attack) + defense);
    float teamScore = (RootOfRemaining(pool) + strength) * static_cast<float>(actionPoints);
    // Starts behind the lead, who is already in the score. Each filled slot doubles it, whatever
    // that member's level: 100 with two members becomes 400.
    for (std::size_t i = 1; i < characterData.size(); ++i)
    {
        const auto* member = characterData[i];
        if (member != nullptr && !member->Name().empty() && member->Name() != kEmptySlotName)
            teamScore *= 2.0f;
    }
    // Added after the doubling, so an ability score would not be multiplied by the team size. Null
    // entries are passed on as well, so an implementation has to accept them.
    for (const auto* member : characterData)
        teamScore += CalculateTeamAAbilityBasedCombatScore(member);

    const int poolForEnemies = static_cast<int>(
        std::clamp<std::int64_t>(pool, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    const auto walk = WalkEnemies(defense, waves, gmt, constants);
    // No enemy that counts: nothing to fear. Enemies that win before the player acts: full.
    if (walk.Actors == 0 || walk.Counted == 0)
        return 0.0f;
    const int turns = TurnsToWin(poolForEnemies, walk);
    // Has to come before the score: 0 turns could make enemyScore infinite, infinity over infinity
    // is NaN, and the check below would show a lost fight as an empty meter.
    if (turns == 0)
        return 1.0f;
    const float enemyScore = ScoreOf(walk, turns, waves.size());
    // Equal scores give 0.5; a team score of 400 against 48 gives 48 / 448, about 0.11.
    const float fill = enemyScore / (teamScore + enemyScore);
    // Both scores can be 0, and 0 / 0 is NaN. NaN compares false with either bound, so the clamp
    // cannot be relied on to bring it into range.
    if (std::isnan(fill))
        return 0.0f;
    return std::clamp(fill, 0.0f, 1.0f);
}

} // namespace Ruvadi::State::Rules
