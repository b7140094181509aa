#include "combat/presentation/states/CombatVisualStateTable.h"

#include "combat/presentation/states/AbilityTargetingState.h"
#include "combat/presentation/states/ActiveAbilityState.h"
#include "combat/presentation/states/CombatVisualState.h"
#include "combat/presentation/states/DefeatState.h"
#include "combat/presentation/states/PositionSwitchState.h"
#include "combat/presentation/states/SwapCharacterState.h"
#include "combat/presentation/states/TurnSwitchState.h"
#include "combat/presentation/states/VictoryState.h"

#include <array>

namespace Ruvadi::Combat::Presentation
{

namespace
{
template <typename TState>
std::unique_ptr<CombatVisualState> Make(CombatVisualStateId id, CombatRunner& runner,
                                        Ruvadi::Core::StateMachine<CombatVisualStateId>& machine,
                                        const Ruvadi::Core::LogGroup& log)
{
    return std::make_unique<TState>(id, runner, machine, log);
}

using Id = CombatVisualStateId;

// The log-only base stands for a class until its own is registered here.
constexpr std::array<CombatVisualStateRow, 18> kTable{{
    {Id::InitState, "InitState", &Make<CombatVisualState>},
    {Id::IntroState, "IntroState", &Make<CombatVisualState>},
    {Id::AttackState, "AttackState", &Make<CombatVisualState>},
    {Id::CutsceneState, "CutsceneState", &Make<CombatVisualState>},
    {Id::ActiveAbilityState, "ActiveAbilityState", &Make<ActiveAbilityState>},
    {Id::DestroyState, "DestroyState", &Make<CombatVisualState>},
    {Id::NewWaveState, "NewWaveState", &Make<CombatVisualState>},
    {Id::PositionState, "PositionSwitchState", &Make<PositionSwitchState>},
    {Id::ProcUpdateState, "ProcUpdateState", &Make<CombatVisualState>},
    {Id::IdleState, "IdleState", &Make<CombatVisualState>},
    {Id::SwapCharacterState, "SwapCharacterState", &Make<SwapCharacterState>},
    {Id::TurnSwitchState, "TurnSwitchState", &Make<TurnSwitchState>},
    {Id::FriendlyState, "AttackState", &Make<CombatVisualState>},
    {Id::DefenseState, "DefenseState", &Make<CombatVisualState>},
    {Id::OpponentState, "OpponentState", &Make<CombatVisualState>},
    {Id::VictoryState, "VictoryState", &Make<VictoryState>},
    {Id::DefeatState, "DefeatState", &Make<DefeatState>},
    {Id::AbilityTargetingState, "AbilityTargetingState", &Make<AbilityTargetingState>},
}};
} // namespace

std::span<const CombatVisualStateRow> CombatVisualStateTable()
{
    return kTable;
}

} // namespace Ruvadi::Combat::Presentation
