#pragma once
// The expected difficulty of a fight before it starts, as the pre-fight meter shows it: the enemy score over the
// sum of the player's team score and the enemy score, from the fight template and the chosen characters, built on
// the combat stat formulas. Always a number in [0, 1]. Static; main thread.
//
//     const ICharacterData* team[] = {&lead, &second, nullptr};
//     const float fill = CombatDifficultyMeterHelper::GetDifficultyFillAmount(fight, team);

#include <span>
#include <vector>

namespace Ruvadi::Protos::Gmt::Combat
{
class CombatConstantsProto;
class CombatCoreCharacterVersion;
class CombatCoreDataProto;
class CombatCoreDataProto_ActorInfo;
class CombatCoreDataProto_CombatWaves;
} // namespace Ruvadi::Protos::Gmt::Combat

namespace Ruvadi::State
{
class IGmtManager;
}

namespace Ruvadi::State::Rules
{

class ICharacterData;

struct CombatDifficultyMeterHelper
{
    // The name of an empty team slot, beside the empty name.
    static constexpr const char* kEmptySlotName = "-- null --";

    // characterData: the player's own character first, then the other chosen members (null or empty-named entries
    // are empty slots). Reads the templates, the player's stored damage and the spawn conditions from the service
    // locator; a missing "Default" constants, "PlayerAvatar_Default" version or enemy template throws the template
    // manager's error. A lead whose health after stored damage is below 1 fills 1; a fight without enemy actors
    // fills 0; enemies that would win before the player acts (no turn) fill 1; anything else is clamped to [0, 1].
    [[nodiscard]] static float GetDifficultyFillAmount(const Protos::Gmt::Combat::CombatCoreDataProto& coreDataProto,
                                                       std::span<const ICharacterData* const> characterData);

    // The enemies' score against a player pool of playerTotalHealth: +infinity when the enemies win before the
    // player acts and any of them counts, 0 when none counts or there is no actor.
    [[nodiscard]] static float
    CalculateEnemyScore(int playerTotalHealth, int playerDefense,
                        const std::vector<Protos::Gmt::Combat::CombatCoreDataProto_CombatWaves>& enemyTeam,
                        const IGmtManager& gmtManager, const Protos::Gmt::Combat::CombatConstantsProto& constantsProto);

    [[nodiscard]] static float
    CalculateIndividualEnemyECS(int enemyAttack, const Protos::Gmt::Combat::CombatCoreDataProto_ActorInfo& actorInfo,
                                const IGmtManager& gmtManager,
                                const Protos::Gmt::Combat::CombatCoreCharacterVersion& version,
                                const Protos::Gmt::Combat::CombatConstantsProto& constantsProto);

    // Reserved for scores from abilities: 0.
    [[nodiscard]] static float CalculateTeamAAbilityBasedCombatScore(const ICharacterData* characterData);
    [[nodiscard]] static float
    CalculateTeamBAbilityBasedCombatScore(const Protos::Gmt::Combat::CombatCoreDataProto_ActorInfo& actorInfo);
};

} // namespace Ruvadi::State::Rules
