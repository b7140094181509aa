#pragma once
// Fills a faction-base or crime-scene fight from its encounter's pools before the fight is built: each enemy slot
// takes a level and (for a plain character slot) a character drawn by the caller's seeded randomizer, and the fight
// takes an environment; campaign fights are never pooled. FilterRoster gives the player's characters that meet a
// condition. Static; main thread.
//
//     PoolRandomizer random(seed);
//     CharacterPoolHelper::PopulateDetailsFromEncounterPool(fight, encounter, random, gmt, playerLevel, curves);

#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Protos::Gmt
{
class EncounterCombatProto;
enum class EncounterCombatType : std::int32_t;
namespace Combat
{
class CombatCoreDataProto;
}
} // namespace Ruvadi::Protos::Gmt

namespace Ruvadi::State
{
class IGmtManager;
}

namespace Ruvadi::State::Rules
{

class IValueCurveManager;
class PoolRandomizer;

struct CharacterPoolHelper
{
    [[nodiscard]] static bool ShouldUseCharacterPooling(Protos::Gmt::EncounterCombatType type);

    // Changes combatCoreDataProto in place, slot by slot in wave, row and actor order. A slot without pool details
    // at its position, or without a character entry, stays as it is (logged at Error); an empty pool leaves the
    // slot's character (an empty environment pool the fight's environment), logged at Error with the pool's id. A
    // missing pool template throws the template manager's error; a reversed level range throws PoolDrawError.
    static void PopulateDetailsFromEncounterPool(Protos::Gmt::Combat::CombatCoreDataProto& combatCoreDataProto,
                                                 const Protos::Gmt::EncounterCombatProto& encounterCombatProto,
                                                 PoolRandomizer& randomizer, const IGmtManager& gmtManager,
                                                 int playerLevel, const IValueCurveManager& valueCurveManager);

    // The unlocked characters for which the condition holds (every unlocked one for an empty id, or when the
    // condition template does not exist); when that leaves none, every playable character. Reads the roster, the
    // templates and the conditions of the service locator.
    [[nodiscard]] static std::vector<std::string> FilterRoster(std::string_view conditionalId);
};

} // namespace Ruvadi::State::Rules
