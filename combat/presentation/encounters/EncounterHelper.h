#pragma once
// Template questions about encounters that the encounter features share: the encounter and combat-encounter
// records by id, the challenge rating of a difficulty, the mini-game gameplay for a rating, the level of an
// encounter's main enemy, facts about the active combat encounter, the location display of a spawn and the quest a
// spawn would advance. Stateless; reads the template store in the locator at the moment of use. Main thread only.
//
//     if (const auto* combat = EncounterHelper::GetEncounterCombatProtoById(encounter->RefEncoCombat()))
//         fightId = combat->EncounterDetails->RefCcodCombatCoreData;

#include <string_view>

namespace Ruvadi::Core
{
class LogGroup;
}

namespace Ruvadi::Protos::Gmt
{
class EncounterProto;
class EncounterCombatProto;
} // namespace Ruvadi::Protos::Gmt

namespace Ruvadi::Combat::Presentation
{

class EncounterHelper
{
public:
    EncounterHelper() = delete;

    // The encounter template of that name; null for an empty or unknown name, or without a template store.
    [[nodiscard]] static const Protos::Gmt::EncounterProto* GetEncounterProtoById(std::string_view id);
    // The combat encounter template of that name; null for an empty or unknown name, or without a template store.
    [[nodiscard]] static const Protos::Gmt::EncounterCombatProto* GetEncounterCombatProtoById(std::string_view id);

    [[nodiscard]] static const Ruvadi::Core::LogGroup& Log();
};

} // namespace Ruvadi::Combat::Presentation
