#pragma once
// The visual state of a lost fight: the failure trigger, the defeat outro with every enemy cast, the finish. Main
// thread only.

#include "combat/presentation/states/CombatOutroState.h"

namespace Ruvadi::Combat::Presentation
{

class DefeatState final : public CombatOutroState
{
public:
    static constexpr const char* COMBAT_DEFEAT_CINE_ADDRESSABLE = "cine_Combat_Defeat";

    DefeatState(CombatVisualStateId id, CombatRunner& runner, VisualStateMachine& stateMachine,
                const Ruvadi::Core::LogGroup& logGroup)
        : CombatOutroState(id, runner, stateMachine, logGroup,
                           Outro{.PlayerWon = false,
                                 .Trigger = Protos::Common::BasicCombatTrigger::TRIGGER_ON_COMBAT_FAILURE,
                                 .CinematicAddress = COMBAT_DEFEAT_CINE_ADDRESSABLE,
                                 .CastDefeatedEnemies = true})
    {
    }
};

} // namespace Ruvadi::Combat::Presentation
