#pragma once
// The eighteen states of the combat visual state machine, in the order the runner registers them, each with the
// class it is made of (FriendlyState is a second AttackState). Main thread only.
//
//     for (const auto& row : CombatVisualStateTable())
//         machine.AddState(row.Make(row.Id, runner, machine, log));

#include "combat/presentation/runner/CombatVisualStateId.h"
#include "core/StateMachine.h"

#include <memory>
#include <span>
#include <string_view>

namespace Ruvadi::Core
{
class LogGroup;
}

namespace Ruvadi::Combat::Presentation
{

class CombatRunner;
class CombatVisualState;

struct CombatVisualStateRow
{
    using Maker = std::unique_ptr<CombatVisualState> (*)(CombatVisualStateId, CombatRunner&,
                                                         Ruvadi::Core::StateMachine<CombatVisualStateId>&,
                                                         const Ruvadi::Core::LogGroup&);
    CombatVisualStateId Id;
    std::string_view ClassName;
    Maker Make;
};

[[nodiscard]] std::span<const CombatVisualStateRow> CombatVisualStateTable();

} // namespace Ruvadi::Combat::Presentation
