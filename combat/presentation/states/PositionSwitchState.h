#pragma once
// The visual state of board moves: the friendly side changing lane or enemies changing position. Every mover
// walks to its new cell with its move animation (without turning), and once every mover has arrived each faces its
// target again (the states' quarter-second turn, StateCharacters) and the state hands back to idle. Its exit reports
// the friendly lane change to the trigger bus. The runner calls Init before every entry. Main thread only.

#include "combat/presentation/board/BoardPosition.h"
#include "combat/presentation/board/MovementDirection.h"
#include "combat/presentation/states/CombatVisualState.h"

#include <memory>
#include <vector>

namespace Ruvadi::Animation::Playback
{
class AnimationClipData;
}

namespace Ruvadi::Combat::Core
{
class EventPosition;
class IEntity;
} // namespace Ruvadi::Combat::Core

namespace Ruvadi::Combat::Presentation
{

class PositionSwitchState final : public CombatVisualState
{
public:
    using CombatVisualState::CombatVisualState;

    void Init(const Core::EventPosition& positionSwitch);
    void Enter() override;
    void Exit() override;
    void Update(float deltaTime) override;

    // Records the mover's new cell on its side and gives the direction it moves in (None: it stays).
    MovementDirection RepositionCharacter(const Core::IEntity& movingEntity, BoardPosition newPosition);

    [[nodiscard]] std::size_t MoversLeft() const;

private:
    void Arrive(std::size_t index);

    std::vector<BoardPosition> _newPosition;
    // The movers in the event's order; an arrived mover's entry is cleared.
    std::vector<const Core::IEntity*> _movingEntity;
    std::vector<const Core::IEntity*> _targetEntity;
    // Each mover's move clip; null for a mover without one, which counts as arrived.
    std::vector<std::shared_ptr<Animation::Playback::AnimationClipData>> _clipData;
    std::vector<const Core::IEntity*> _copyEntities;
    bool applyTags = true;
};

} // namespace Ruvadi::Combat::Presentation
