#pragma once
// The events around an encounter's start, sent on their StaticCh (EvtEncounterResolved and EvtEncounterEventLoaded
// have headers of their own). Main thread only.
//
//     Core::StaticCh<EvtStartCombatCharacterSelect>::Send({[] { /* the line-up is confirmed */ }});

#include <functional>

namespace Ruvadi::Combat::Presentation
{

// An incident's result animation or a rift rescue's loading has begun.
struct EvtEncounterStarted
{
};

// A combat waits for the player's line-up: the character-select screen keeps the callback and runs it once the
// player confirms the chosen heroes (after it has handed them to the combat visuals manager).
struct EvtStartCombatCharacterSelect
{
    std::function<void()> OnCharactersSelected;
};

// The character-select screen's scene has finished loading.
struct EvtCombatCharacterSelectSceneLoaded
{
};

// The player left character selection; the active encounter is cleared.
struct EvtCombatCharacterSelectCanceled
{
};

} // namespace Ruvadi::Combat::Presentation
