/*
 * Switches authored objects on and off as the entity's band changes. UpdateState passes the band
 * to the state machine, whose setter states look up their list in the owner's map each time they
 * apply it. Entries added after the build therefore count from the next switch on.
 */
#include "map/entities/VisibilityThresholdStateMachine.h"

#include "engine/GameObject.h"

#include <algorithm>

namespace Ruvadi::Map::Entities
{

const Core::LogGroup& VisibilityThresholdStateMachine::Logger()
{
    static const Core::LogGroup& log = Core::LogGroup::Create("Map.VisibilityStateMachine", Core::LogLevel::Error);
    return log;
}

const std::vector<VisibilityGameobjectState>* VisibilityThresholdStateBase::GameobjectVisibilityStates() const
{
    const auto& map = _stateMachineOwner._gameobjectVisibilityMap;
    // The result points into the owner's vector, so it is used at once and not kept: adding
    // entries could move them.
    const auto entry = std::ranges::find(map, Id, &VisibilityTheshold_Gameobject_Map::InteractionState);
    return entry != map.end() ? &entry->gameobjectStates : nullptr;
}

void VisibilityThresholdStateSetter::Apply() const
{
    const auto* states = GameobjectVisibilityStates();
    if (states == nullptr)
        return;
    for (const auto& state : *states)
        if (Engine::GameObject* target = state.targetGameobject.Get())
            target->SetActive(state.enabled);
}

void VisibilityThresholdStateMachine::Awake()
{
    Build();
}

void VisibilityThresholdStateMachine::Build()
{
    // Awake and UpdateState both come here, in either order; the second call must not replace the
    // machine and fall back to FAR.
    if (_stateMachine != nullptr)
        return;
    _stateMachine = std::make_unique<Core::StateMachine<MapEntityInteractionState>>(&Logger());
    using Band = MapEntityInteractionState;
    // Each state keeps a reference to this component, which owns the machine and so outlives its
    // states.
    for (const Band band : {Band::FAR, Band::NEAR, Band::MID_1, Band::MID_2, Band::MID_3})
        _stateMachine->AddState(std::make_unique<VisibilityThresholdStateSetter>(band, *this));
    _stateMachine->SetState(Band::FAR);
}

void VisibilityThresholdStateMachine::UpdateState(MapEntityInteractionState newState)
{
    if (IsDestroyed())
        return;
    // A machine on an object that has never been active has not woken yet: it is built for the band it is told.
    Build();
    _stateMachine->SetState(newState);
}

MapEntityInteractionState VisibilityThresholdStateMachine::CurrentState() const
{
    return _stateMachine != nullptr ? _stateMachine->CurrentStateId() : MapEntityInteractionState::FAR;
}

} // namespace Ruvadi::Map::Entities
