#pragma once
// The visual state of a won fight: the success trigger, the victory outro with the living enemies cast, the finish.
// Main thread only.

#include "combat/presentation/states/CombatOutroState.h"

namespace Ruvadi::Combat::Presentation
{

class VictoryState final : public CombatOutroState
{
public:
    static constexpr const char* COMBAT_VICTORY_CINE_ADDRESSABLE = "cine_Combat_Victory";

    VictoryState(CombatVisualStateId id, CombatRunner& runner, VisualStateMachine& stateMachine,
                 const Ruvadi::Core::LogGroup& logGroup)
        : CombatOutroState(id, runner, stateMachine, logGroup,
                           Outro{.PlayerWon = true,
                                 .Trigger = Protos::Common::BasicCombatTrigger::TRIGGER_ON_COMBAT_SUCCESS,
                                 .CinematicAddress = COMBAT_VICTORY_CINE_ADDRESSABLE,
                                 .CastDefeatedEnemies = false})
    {
    }
};

} // namespace Ruvadi::Combat::Presentation
