#pragma once
// Where the combat visual machine rests between events and where the player's input is taken: the friendly hero
// idles; unless an end-of-round event is held, the state announces itself, frames the idle camera and turns the hero
// to its resting rotation on the player's turn (highlighting the target in a tutorial fight), and shows only each
// enemy's selected character, idling. Every frame it lets the runner check whether it listens to input. It never
// finishes an event. Main thread only.
//
//     machine.SetState(CombatVisualStateId::IdleState);

#include "combat/presentation/states/CombatVisualState.h"

#include <string>
#include <vector>

namespace Ruvadi::Combat::Presentation
{

class IdleState final : public CombatVisualState
{
public:
    using CombatVisualState::CombatVisualState;

    void Enter() override;
    void Exit() override;
    void Activate() override;
    void Update(float deltaTime) override;

private:
    // The tutorial highlight of the hero's target: its runtime tag, empty without a target.
    [[nodiscard]] std::vector<std::string> TargetTags() const;
};

} // namespace Ruvadi::Combat::Presentation
