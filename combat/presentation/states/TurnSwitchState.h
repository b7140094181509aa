#pragma once
// The visual state of a turn change: the actor whose turn ended walks back to its spot, the turn switch is
// reported to the trigger bus, a short pause marks a change of side, and the machine goes on to the intro (the
// first turn), the idle state (the player's turn, input on) or the defense state (the enemies' turn, input off).
// The runner calls Init before every entry. Main thread only.

#include "combat/presentation/states/CombatVisualState.h"

#include <memory>
#include <optional>

namespace Ruvadi::Combat::Core
{
class EventTurnSwitch;
class IEntity;
} // namespace Ruvadi::Combat::Core

namespace Ruvadi::Combat::Presentation
{

class TurnSwitchState final : public CombatVisualState
{
public:
    // The pause when the turn passes to the other side (seconds of game time).
    static constexpr float TIME_STOP_BETWEEN_TURNS = 0.3f;

    using CombatVisualState::CombatVisualState;

    void Init(const Core::EventTurnSwitch& turnSwitchState);
    void Enter() override;
    void Update(float deltaTime) override;

    void RetreatAnimationFinished();
    void CallOnTurnSwitchTrigger();
    void AssignTagAndDeactivateAllies();

    [[nodiscard]] bool IsFirstTurn() const { return _firstTurn; }
    [[nodiscard]] bool IsRetreating() const { return _retreating; }
    [[nodiscard]] float TimeElapsed() const { return _timeElapsed; }

private:
    // What the state keeps of a turn event: the two entities, which the session keeps alive for the fight.
    struct TurnEvent
    {
        const Core::IEntity* Current = nullptr;
        const Core::IEntity* Old = nullptr;
    };

    void FriendlyTurnSetup();
    void StartRetreat(CombatCharacter& character, bool notifyAtEnd);

    bool _firstTurn = true;
    bool _retreating = false;
    float _timeElapsed = 0.0f;
    std::optional<TurnEvent> _eventTurnSwitch;
    bool m_shown = false; // the event was shown during this entry
    // Lets go of a retreat's end that arrives after the state went.
    std::shared_ptr<int> m_life = std::make_shared<int>(0);
};

} // namespace Ruvadi::Combat::Presentation
