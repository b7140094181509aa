#pragma once
// The events of a fight's life on the presentation side, sent on their StaticCh. Main thread only.
//
//     Core::StaticCh<EvtCombatFinish>::Send({.PlayerWon = true});

#include <string>
#include <vector>

namespace Ruvadi::Combat::Presentation
{

// A fight starts: the loadout views close.
struct EvtConfirmCombatLoadout
{
};

// A line-up was chosen for a fight (kept for tools; the road does not send it).
struct EvtCombatStart
{
    std::string Selection;
    std::vector<std::string> CharIds;
};

// The victory or defeat sequence has finished.
struct EvtCombatFinish
{
    bool PlayerWon = false;
};

// The runner has finished the fight: the combat interface closes.
struct UnLoadCombatVisualsScene
{
};

// The player quit the fight from the combat interface: the runner asks the adapter to end the simulation.
struct QuitCombat
{
};

} // namespace Ruvadi::Combat::Presentation
