#include "combat/presentation/states/CombatVisualStateTable.h"

#include "combat/presentation/states/CombatVisualState.h"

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
    {Id::ActiveAbilityState, "ActiveAbilityState", &Make<CombatVisualState>},
    {Id::DestroyState, "DestroyState", &Make<CombatVisualState>},
    {Id::NewWaveState, "NewWaveState", &Make<CombatVisualState>},
    {Id::PositionState, "PositionSwitchState", &Make<CombatVisualState>},
    {Id::ProcUpdateState, "ProcUpdateState", &Make<CombatVisualState>},
    {Id::IdleState, "IdleState", &Make<CombatVisualState>},
    {Id::SwapCharacterState, "SwapCharacterState", &Make<CombatVisualState>},
    {Id::TurnSwitchState, "TurnSwitchState", &Make<CombatVisualState>},
    {Id::FriendlyState, "AttackState", &Make<CombatVisualState>},
    {Id::DefenseState, "DefenseState", &Make<CombatVisualState>},
    {Id::OpponentState, "OpponentState", &Make<CombatVisualState>},
    {Id::VictoryState, "VictoryState", &Make<CombatVisualState>},
    {Id::DefeatState, "DefeatState", &Make<CombatVisualState>},
    {Id::AbilityTargetingState, "AbilityTargetingState", &Make<CombatVisualState>},
}};
} // namespace

std::span<const CombatVisualStateRow> CombatVisualStateTable()
{
    return kTable;
}

} // namespace Ruvadi::Combat::Presentation
