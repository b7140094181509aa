#pragma once
// The band switch on a map entity's object: one state per interaction band, each of which, when entered, turns the
// authored child objects of its band on or off. Concrete entities call UpdateState with the current band whenever
// they render. The machine is built when the component is added and starts in FAR. Main thread only.
//
//     auto& bands = entity.AddComponent<VisibilityThresholdStateMachine>();
//     bands._gameobjectVisibilityMap.push_back({MapEntityInteractionState::NEAR, {{true, &nearMarker}}});
//     bands.UpdateState(MapEntityInteractionState::NEAR);   // nearMarker active

#include "core/LogGroup.h"
#include "core/State.h"
#include "core/StateMachine.h"
#include "engine/Component.h"
#include "engine/ObjectRef.h"
#include "map/api/MapEntityInteractionState.h"

#include <memory>
#include <vector>

namespace Ruvadi::Map::Entities
{

// One object to switch: made active when enabled, inactive otherwise. A target that is gone is passed over.
struct VisibilityGameobjectState
{
    bool enabled = false;
    Engine::ObjectRef targetGameobject;
};

// What to switch when the entity enters a band.
struct VisibilityTheshold_Gameobject_Map
{
    MapEntityInteractionState InteractionState = MapEntityInteractionState::FAR;
    std::vector<VisibilityGameobjectState> gameobjectStates;
};

class VisibilityThresholdStateMachine;

// A band's state: its object list is that of the first map entry of its band (none when the map has none).
class VisibilityThresholdStateBase : public Core::State<MapEntityInteractionState>
{
public:
    VisibilityThresholdStateBase(MapEntityInteractionState id, const VisibilityThresholdStateMachine& owner)
        : Core::State<MapEntityInteractionState>(id), _stateMachineOwner(owner)
    {
    }

protected:
    [[nodiscard]] const std::vector<VisibilityGameobjectState>* GameobjectVisibilityStates() const;

    const VisibilityThresholdStateMachine& _stateMachineOwner;
};

// Applies its band's list on entering and on activation; leaving and the frame do nothing.
class VisibilityThresholdStateSetter final : public VisibilityThresholdStateBase
{
public:
    using VisibilityThresholdStateBase::VisibilityThresholdStateBase;

    void Enter() override { Apply(); }
    void Exit() override {}
    void Activate() override { Apply(); }
    void Deactivate() override {}
    void Update(float /*deltaTime*/) override {}

private:
    void Apply() const;
};

class VisibilityThresholdStateMachine final : public Engine::Component
{
public:
    // "Map.VisibilityStateMachine", from Error.
    [[nodiscard]] static const Core::LogGroup& Logger();

    // Switches to the band, re-entering it when it is the current one. Ignored once the component is destroyed; a
    // machine on an object that never woke (inactive since it was made) is built first.
    void UpdateState(MapEntityInteractionState newState);
    // The band entered last; FAR before the machine exists.
    [[nodiscard]] MapEntityInteractionState CurrentState() const;

    // Authored: what to switch per band. Every band is expected to have an entry; a band without one switches
    // nothing, so its objects keep their last setting.
    std::vector<VisibilityTheshold_Gameobject_Map> _gameobjectVisibilityMap;

protected:
    void Awake() override;

private:
    void Build();

    std::unique_ptr<Core::StateMachine<MapEntityInteractionState>> _stateMachine;
};

} // namespace Ruvadi::Map::Entities
