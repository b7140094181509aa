/*
 * Pairs each visual state id with a class name and a function that builds the state, so code
 * filling the state machine can do without the concrete state headers. A caller hands the row's
 * own id back to its maker, together with the runner, machine and log the new state will use. The
 * table itself is constant; a state exists only once a maker is called.
 */
#include "combat/presentation/states/CombatVisualStateTable.h"

#include "combat/presentation/states/AbilityTargetingState.h"
#include "combat/presentation/states/ActiveAbilityState.h"
#include "combat/presentation/states/AttackState.h"
#include "combat/presentation/states/CombatLogStates.h"
#include "combat/presentation/states/CombatVisualState.h"
#include "combat/presentation/states/DefeatState.h"
#include "combat/presentation/states/DefenseState.h"
#include "combat/presentation/states/IdleState.h"
#include "combat/presentation/states/InitState.h"
#include "combat/presentation/states/IntroState.h"
#include "combat/presentation/states/NewWaveState.h"
#include "combat/presentation/states/PositionSwitchState.h"
#include "combat/presentation/states/SwapCharacterState.h"
#include "combat/presentation/states/TurnSwitchState.h"
#include "combat/presentation/states/VictoryState.h"

#include <array>

namespace Ruvadi::Combat::Presentation
{

namespace
{
// Each instance has the exact signature of CombatVisualStateRow::Maker, so its address fits a
// table row. TState must derive from CombatVisualState, or the returned pointer does not convert.
template <typename TState>
std::unique_ptr<CombatVisualState> Make(CombatVisualStateId id, CombatRunner& runner,
                                        Ruvadi::Core::StateMachine<CombatVisualStateId>& machine,
                                        const Ruvadi::Core::LogGroup& log)
{
    return std::make_unique<TState>(id, runner, machine, log);
}

using Id = CombatVisualStateId;

// Id and class are separate choices: the FriendlyState and AttackState rows share one maker and
// differ by the id passed to it. Adding a row means raising the size as well; a size above the
// number of rows would leave entries with a null Make.
constexpr std::array<CombatVisualStateRow, 18> kTable{{
    {Id::InitState, "InitState", &Make<InitState>},
    {Id::IntroState, "IntroState", &Make<IntroState>},
    {Id::AttackState, "AttackState", &Make<AttackState>},
    {Id::CutsceneState, "CutsceneState", &Make<CutsceneState>},
    {Id::ActiveAbilityState, "ActiveAbilityState", &Make<ActiveAbilityState>},
    {Id::DestroyState, "DestroyState", &Make<DestroyState>},
    {Id::NewWaveState, "NewWaveState", &Make<NewWaveState>},
    {Id::PositionState, "PositionSwitchState", &Make<PositionSwitchState>},
    {Id::ProcUpdateState, "ProcUpdateState", &Make<ProcUpdateState>},
    {Id::IdleState, "IdleState", &Make<IdleState>},
    {Id::SwapCharacterState, "SwapCharacterState", &Make<SwapCharacterState>},
    {Id::TurnSwitchState, "TurnSwitchState", &Make<TurnSwitchState>},
    {Id::FriendlyState, "AttackState", &Make<AttackState>},
    {Id::DefenseState, "DefenseState", &Make<DefenseState>},
    {Id::OpponentState, "OpponentState", &Make<OpponentState>},
    {Id::VictoryState, "VictoryState", &Make<VictoryState>},
    {Id::DefeatState, "DefeatState", &Make<DefeatState>},
    {Id::AbilityTargetingState, "AbilityTargetingState", &Make<AbilityTargetingState>},
}};
} // namespace

// The span views static storage, so it stays valid after the call.
std::span<const CombatVisualStateRow> CombatVisualStateTable()
{
    return kTable;
}

} // namespace Ruvadi::Combat::Presentation
