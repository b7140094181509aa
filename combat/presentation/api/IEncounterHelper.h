#pragma once
// The encounters' template lookups that the map makes before it acts on a tapped spawn and that its combat spawns
// show (quest badge, fight difficulty, enemy level). Installed under
// Core::Singleton<IEncounterHelper> (by app/ until the combat presentation exists); main thread only.
//
//     const auto* encounters = Core::Singleton<IEncounterHelper>::Get();
//     if (const auto encounter = encounters->GetEncounterProtoById(spawn.RefEncEncounterId))
//         ...  // encounter->TypeCase() names its kind

#include "protocol/combat/Combatcore.msg.h"
#include "protocol/inventory/MapObjectEntity.msg.h"
#include "protocol/world/Encounter.msg.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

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
};

} // namespace Ruvadi::Combat::Presentation
