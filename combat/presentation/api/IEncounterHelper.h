#pragma once
// The encounters' template lookups that the map makes before it acts on a tapped spawn and that its combat spawns
// show (quest badge, fight difficulty, enemy level). Installed under
// Core::Singleton<IEncounterHelper> (by app/ until the combat presentation exists); main thread only.
//
//     const auto* encounters = Core::Singleton<IEncounterHelper>::Get();
//     if (const auto encounter = encounters->GetEncounterProtoById(spawn.RefEncEncounterId))
//         ...  // encounter->TypeCase() names its kind

#include "protocol/combat/Combatcore.msg.h"
#include "protocol/core/SpawnsCommon.msg.h"
#include "protocol/inventory/LocationCategoryWrapper.msg.h"
#include "protocol/inventory/MapObjectEntity.msg.h"
#include "protocol/world/Encounter.msg.h"
#include "protocol/world/MinigameGameplay.msg.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Ruvadi::UI::Framework
{
class IImageElement;
class ITextElement;
} // namespace Ruvadi::UI::Framework

namespace Ruvadi::Combat::Presentation
{

class IEncounterHelper
{
public:
    virtual ~IEncounterHelper() = default;
    // The encounter template of that bare name ("ENC_" and the name); none for an empty or unknown name.
    [[nodiscard]] virtual std::optional<Protos::Gmt::EncounterProto>
    GetEncounterProtoById(std::string_view id) const = 0;
    // The first of the player's quest-giver quests that targets the spawn (its quest id); none when no quest does.
    [[nodiscard]] virtual std::optional<std::string>
    GetAssociatedMission(const Protos::EncounterSpawnProto& spawn) const = 0;
    // The fight set-up of an encounter: an instant combat's own, a combat's through its encounter details; none
    // for any other encounter, a missing one or a missing set-up.
    [[nodiscard]] virtual std::optional<Protos::Gmt::Combat::CombatCoreDataProto>
    GetCcodProtoFromEncId(std::string_view encounterId) const = 0;
    // The main enemy level of the encounter's fight; 0 when the encounter is missing or no combat.
    [[nodiscard]] virtual std::int32_t GetEncoMainEnemyLevelFromEncId(std::string_view encounterId) const = 0;
    // The challenge rating level of an encounter or spawn of that difficulty for the player as they stand.
    [[nodiscard]] virtual std::int32_t GetCRFromEncounter(const Protos::Gmt::CRDifficulty& difficulty) const = 0;
    // The bare name of the first place-of-use label template of the category; none when no label has it.
    [[nodiscard]] virtual std::optional<std::string>
    GetLocationCategoryIdFromEnum(Protos::Common::RuvadiLocationCategory category) const = 0;
    // Where an encounter happens, on a screen: hides all three; for a wrapper of a category other than Default,
    // shows the title (the POI's or place of use's) and either the photo from its image URL or the icon
    // "UI_Icon_POU_" and the category's name. No wrapper: all three stay hidden.
    virtual void PopulateLocationInfo(const Protos::LocationCategoryWrapperProto* wrapper,
                                      UI::Framework::IImageElement& icon, UI::Framework::ITextElement& title,
                                      UI::Framework::IImageElement& photo) const = 0;
    // A mini-game round of that type for an encounter of that difficulty (drawn from the gameplay map); null when
    // the templates give none. Lookups that serve no mini-games (the map's) answer null.
    [[nodiscard]] virtual const Protos::Gmt::GenericGameplayProto*
    GetGenericGameplay(const Protos::Gmt::CRDifficulty* difficulty, Protos::Gmt::MiniGameType gameType) const
    {
        (void)difficulty;
        (void)gameType;
        return nullptr;
    }
};

} // namespace Ruvadi::Combat::Presentation
