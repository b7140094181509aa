#pragma once
// Template questions about encounters that the encounter features share: the encounter and combat-encounter
// records by id, the challenge rating of a difficulty, the mini-game gameplay for a rating, the level of an
// encounter's main enemy, facts about the active combat encounter, the location display of a spawn and the quest a
// spawn would advance. Stateless; reads the services in the locator at the moment of use, and never raises on a
// missing template (0, null or the documented fallback). Draws take a random source (tests seed one); without
// one they use the helper's shared source. Main thread only.
//
//     if (const auto* combat = EncounterHelper::GetEncounterCombatProtoById(encounter->RefEncoCombat()))
//         fightId = combat->EncounterDetails->RefCcodCombatCoreData;
//     const int cr = EncounterHelper::GetCRFromEncounter(&spawn.CrDifficulty.Value());

#include "protocol/world/MinigameTypeEnum.msg.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Ruvadi::Core
{
class LogGroup;
}

namespace Ruvadi::Engine
{
class RandomSource;
}

namespace Ruvadi::UI::Framework
{
class IImageElement;
class ITextElement;
} // namespace Ruvadi::UI::Framework

namespace Ruvadi::Protos
{
class EncounterSpawnProto;
class LocationCategoryWrapperProto;
namespace Common
{
enum class RuvadiLocationCategory : std::int32_t;
}
namespace Inventory
{
class QuestGiverItemProto;
}
namespace Gmt
{
class CRDifficulty;
class EncounterProto;
class EncounterCombatProto;
class GenericGameplayProto;
namespace Combat
{
class CombatCoreDataProto;
enum class CharacterVersionTags : std::int32_t;
} // namespace Combat
} // namespace Gmt
} // namespace Ruvadi::Protos

namespace Ruvadi::Combat::Presentation
{

class EncounterHelper
{
public:
    static constexpr const char* GAMEPLAY_MAP_ID = "global_gameplay_map";
    static constexpr int DEFAULT_CR = 5;
    static constexpr int TOTAL_CR_LEVELS = 9;
    static constexpr int DEFAULT_ENEMY_LEVEL = 0;

    EncounterHelper() = delete;

    // The encounter template of that name; null for an empty or unknown name, or without a template store.
    [[nodiscard]] static const Protos::Gmt::EncounterProto* GetEncounterProtoById(std::string_view id);
    // The combat encounter template of that name; null for an empty or unknown name, or without a template store.
    [[nodiscard]] static const Protos::Gmt::EncounterCombatProto* GetEncounterCombatProtoById(std::string_view id);

    // The challenge rating of the difficulty (ChallengeRatingSelector); 0 without one.
    [[nodiscard]] static int GetCRFromEncounter(const Protos::Gmt::CRDifficulty* difficulty,
                                                Engine::RandomSource& random);
    [[nodiscard]] static int GetCRFromEncounter(const Protos::Gmt::CRDifficulty* difficulty);
    // The challenge rating over the nine levels.
    [[nodiscard]] static float GetNormalizedCR(const Protos::Gmt::CRDifficulty* difficulty,
                                               Engine::RandomSource& random);

    // A gameplay of that mini-game type for the difficulty's rating, drawn from the gameplay map's sets of that
    // rating; failing those, the first gameplay of the last set of rating 5; null without either.
    [[nodiscard]] static const Protos::Gmt::GenericGameplayProto*
    GetGenericGameplay(const Protos::Gmt::CRDifficulty* difficulty, Protos::Gmt::MiniGameType gameType,
                       Engine::RandomSource& random);
    // The mini-game record of type T (RingMatchDataProto, RiftRescueGameplayProto or FaceOffGameplayProto) for the
    // rating (a negative one means 5), drawn from the first set of that rating and type that leads to one; null
    // when none does (there is no fallback rating here).
    template <class T> [[nodiscard]] static const T* GetMiniGameplayFromMap(int crLevel, Engine::RandomSource& random);

    // Facts of the active encounter when it is a combat encounter with its template: 0, 0, none, none otherwise.
    [[nodiscard]] static int GetEncounterCombatMinChar();
    [[nodiscard]] static int GetEncounterCombatMaxChar();
    [[nodiscard]] static std::optional<std::string> GetEncounterCombatConditionalDisplayText();
    [[nodiscard]] static std::optional<std::string> GetEncounterCombatConditional();

    // The level of the main enemy of an encounter's fight (instant combat or combat); 0 for any other encounter.
    [[nodiscard]] static int GetEncoMainEnemyLevelFromEncId(std::string_view encounterId);
    [[nodiscard]] static int GetMainEnemyLevelFromEncoId(std::string_view combatEncounterId);
    // The first spawning enemy of team B whose character id is part of mainCharRef gives the level; else the
    // highest level of the spawning enemies; 0 for a missing or empty fight.
    [[nodiscard]] static int GetMainEnemyLevelFromCcodId(std::string_view ccodId, std::string_view mainCharRef);
    [[nodiscard]] static int GetLevelValueFromCcocId(std::string_view ccocId,
                                                     Protos::Gmt::Combat::CharacterVersionTags versionTag);
    [[nodiscard]] static int GetLevelValueFromCcocvId(std::string_view ccocvId);

    // The fight set-up of an instant combat or of a combat encounter's details; null for anything else.
    [[nodiscard]] static const Protos::Gmt::Combat::CombatCoreDataProto* GetCcodProtoFromEncId(std::string_view id);

    // Where an encounter happens, on a screen: hides all three; for a wrapper of a category other than Default,
    // shows the title and either the photo from its http or https image URL or the icon "UI_Icon_POU_" and the
    // category's name. A photo that cannot be fetched or decoded gives way to the icon.
    static void PopulateLocationInfo(const Protos::LocationCategoryWrapperProto* data,
                                     UI::Framework::IImageElement& icon, UI::Framework::ITextElement& title,
                                     UI::Framework::IImageElement& imageUrl);
    // The bare name of the first place-of-use label of the category; none when no label has it.
    [[nodiscard]] static std::optional<std::string>
    GetLocationCategoryIdFromEnum(Protos::Common::RuvadiLocationCategory value);

    // The first of the player's unfinished quest-giver quests that the spawn advances; none when none does.
    [[nodiscard]] static std::optional<Protos::Inventory::QuestGiverItemProto>
    GetAssociatedMission(const Protos::EncounterSpawnProto& entityData);

    // The source the draws use when the caller gives none.
    [[nodiscard]] static Engine::RandomSource& SharedRandom();

    [[nodiscard]] static const Ruvadi::Core::LogGroup& Log();
};

} // namespace Ruvadi::Combat::Presentation
