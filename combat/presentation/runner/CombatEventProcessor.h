#pragma once
// The runner's playback of the simulation's core events: each pumped event is dispatched by its kind, updates the
// two sides and their characters, sends the visual events the combat interface hears, and is either finished at
// once or handed to the visual state that shows it (which then finishes it, once). Results of attacks and
// abilities are advanced one by one as they are taken apart, their damage shown in step with the attack
// animations. It holds the event result being played, the results shown and the held end-of-round event. Owned by
// the runner for the fight's life; main thread only.
//
//     CombatEventProcessor events(runner);
//     events.ProcessCombatCoreEvent(*pumped.CombatCoreEvent);

#include <memory>

namespace Ruvadi::Combat::Core
{
class Event;
class EventCombatEndOfRound;
class EventNewWave;
} // namespace Ruvadi::Combat::Core

namespace Ruvadi::Combat::Presentation
{

class CombatRunner;
struct EvtApplyBasicAttackVisual;
struct EvtDisplayCombatResult;

class CombatEventProcessor
{
public:
    explicit CombatEventProcessor(CombatRunner& runner);
    ~CombatEventProcessor();
    CombatEventProcessor(const CombatEventProcessor&) = delete;
    CombatEventProcessor& operator=(const CombatEventProcessor&) = delete;

    // One pumped core event (EvtProcessCombatCoreEvent); the entry the runner and the bench call.
    void ProcessCombatCoreEvent(const std::shared_ptr<const Core::Event>& combatCoreEvent);
    // The state that was handed the current event has shown it.
    void FinishEventFromState();

    // The held enemy new-wave or victory event, or none.
    [[nodiscard]] const Core::EventCombatEndOfRound* CachedEndOfRoundEvent() const;
    // Releases the held event: the new wave starts or the victory is shown; nothing when none is held.
    void CheckAndRunCachedEvent();
    void NewWave(const Core::EventNewWave& newWave);
    void CallVictoryAndClearCache();

    // Animation events of the attack being played.
    void OnApplyBasicAttackVisual(const EvtApplyBasicAttackVisual& e);
    void OnDisplayCombatResult(const EvtDisplayCombatResult& e);

private:
    CombatRunner& m_runner; // owns this
};

} // namespace Ruvadi::Combat::Presentation
