/*
 * Builds the table that connects the combat command-line options to the roads that carry them out.
 * Each row holds a place in the order, the road's name, an option and step name where it has them,
 * and a function that forwards the runtime and, where needed, the options to the road's static
 * Attach. Building the table attaches nothing; that happens when a row's function is called.
 */
#include "roads/combat/CombatRoads.h"

#include "app/common/AppOptions.h"
#include "engine/Runtime.h"
#include "roads/base/IRoadHost.h"
#include "roads/combat/CharInfoRoad.h"
#include "roads/combat/CharacterSelectRoad.h"
#include "roads/combat/CombatFightRoad.h"
#include "roads/combat/CombatStageRoad.h"
#include "roads/combat/DebugCombatRoad.h"
#include "roads/combat/EncounterRoadLines.h"
#include "roads/combat/EncounterStartRoad.h"
#include "roads/combat/FightRoad.h"
#include "roads/combat/RosterRoad.h"

#include <vector>

namespace Ruvadi::App
{

std::vector<RoadRow> CombatRoads()
{
    using Engine::Runtime;
    // Places rise from 130 to 690 with gaps, so a new row can go between two others without
    // renumbering them. The step names come from the roads' own kStep, which CombatStageRoad and
    // DebugCombatRoad also pass to their Road base.
    return {
        {130, "FightRoad", "--fight", FightRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, IRoadHost&)
         {
             FightRoad::Attach(runtime, options);
         }},
        {140, "CombatStageRoad", "--combat-stage", CombatStageRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, IRoadHost&)
         {
             // May be called without the option: Attach returns without creating an object when
             // CombatStage is empty, as DebugCombatRoad's does for its own field.
             CombatStageRoad::Attach(runtime, options);
         }},
        {145, "DebugCombatRoad", "--debug-combat", DebugCombatRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, IRoadHost&)
         {
             DebugCombatRoad::Attach(runtime, options);
         }},
        {150, "CombatFightRoad", "", "",
         [](Runtime& runtime, const AppOptions& options, IRoadHost&)
         {
             // Rows with an empty option and step still receive the options, since settings such
             // as --fight-input name this road in the option table.
             CombatFightRoad::Attach(runtime, options);
         }},
        {160, "CharacterSelectRoad", "", "",
         [](Runtime& runtime, const AppOptions& options, IRoadHost&)
         {
             CharacterSelectRoad::Attach(runtime, options);
         }},
        {170, "EncounterRoadLines", "", "",
         [](Runtime& runtime, const AppOptions&, IRoadHost&)
         {
             EncounterRoadLines::Attach(runtime);
         }},
        {210, "EncounterStartRoad", "--encounter", EncounterStartRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, IRoadHost&)
         {
             EncounterStartRoad::Attach(runtime, options);
         }},
        // Its lines print whenever the roster shows; --screens roster, the search or the gear tab gives it its step.
        {680, "RosterRoad", "--roster-search", RosterRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, IRoadHost&)
         {
             RosterRoad::Attach(runtime, options);
         }},
        // With --char-info: the character info screen on a hero and its line once its models are ready.
        {690, "CharInfoRoad", "--char-info", CharInfoRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, IRoadHost&)
         {
             CharInfoRoad::Attach(runtime, options);
         }},
    };
}

} // namespace Ruvadi::App
