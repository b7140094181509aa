#pragma once
// The combat runner's playback of the simulation's core events. The adapter hands out one event at a time
// (EvtProcessCombatCoreEvent) and the next only after EvtFinishedProcessingCombatEvent; the processor dispatches each
// event by its kind: it updates the two sides and their characters, tells the combat interface through the visual
// events, and hands what takes time on screen (attacks, abilities, turns, moves, swaps, waves, the end of the fight)
// to the visual state that plays it. Results are advanced in the simulation one by one as they are taken apart,
// while their damage is shown in step with the attack animations (EvtApplyBasicAttackVisual, EvtDisplayCombatResult).
//
// Every event is finished exactly once: at once, when nothing of it was handed to a visual state, otherwise only by
// the state that plays it. A later enemy wave and a victory are held back (with the end-of-round slow motion) until
// an enemy's death clip releases them (CheckAndRunCachedEvent).
//
// Owned by the runner for the fight's life; events and results belong to the simulation and are shared, not
// copied. Main thread only.
//
//     CombatEventProcessor processor(runner);
//     processor.ProcessCombatCoreEvent(evt.CombatCoreEvent);    // the runner's EvtProcessCombatCoreEvent listener
//     processor.OnApplyBasicAttackVisual({.NumberOfHits = 3});  // one hit of the attack clip lands
//     processor.FinishEventFromState();                         // the attack state has shown its event

#include "combat/presentation/board/CombatAnimEvents.h"
#include "combat/presentation/runner/CombatVisualStateId.h"
#include "protocol/combat/CombatcoreEnumandstats.msg.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Core
{
class LogGroup;
}

namespace Ruvadi::Combat::Core
{
class Event;
class EventCombatEndOfRound;
class EventCombatResolution;
class EventInputAbilityUpdate;
class EventNewWave;
class EventResult;
class Result;
} // namespace Ruvadi::Combat::Core

namespace Ruvadi::Combat::Presentation
{

class CombatActor;
class CombatRunner;
class IVisualsGameMode;

class CombatEventProcessor
{
public:
    explicit CombatEventProcessor(CombatRunner& runner);
    ~CombatEventProcessor();
    CombatEventProcessor(const CombatEventProcessor&) = delete;
    CombatEventProcessor& operator=(const CombatEventProcessor&) = delete;

    // The dispatch: one pumped event (EvtProcessCombatCoreEvent), the entry the runner and the bench call. Null only
    // re-evaluates the combo switch.
    void ProcessCombatCoreEvent(const std::shared_ptr<const Core::Event>& combatCoreEvent);
    // The state that was handed the event in play has shown it: the adapter may hand out the next one. A second
    // finish of one event, or one when no state holds an event, is logged and dropped.
    void FinishEventFromState();
    // A visual state holds the event in play (and will finish it).
    [[nodiscard]] bool IsEventWithState() const { return m_awaitingState; }

    // One hit of the basic attack being played lands: its damage, spread over the hits.
    void OnApplyBasicAttackVisual(const EvtApplyBasicAttackVisual& evt);
    // A display point of the ability being played: the results of the tag, each with its damage spread over the
    // hits.
    void OnDisplayCombatResult(const EvtDisplayCombatResult& evt);
    // The ability's clean-up: the results that no display point showed, each in one step.
    void AddressRemainingResultVisuals();

    // Plays a wave: the given one, or (null) the held-back one, ending the end-of-round slow motion.
    void NewWave(std::shared_ptr<const Core::EventNewWave> wave);
    // Plays the held-back victory.
    void CallVictoryAndClearCache();
    // An enemy's death clip has ended: the held-back wave or victory plays. Nothing when none is held.
    void CheckAndRunCachedEvent();

    // The wave or victory held back during the end-of-round slow motion; null when none is.
    [[nodiscard]] const Core::EventCombatEndOfRound* CachedEndOfRoundEvent() const
    {
        return _cachedEndOfRoundEvent.get();
    }
    // The result event being played; null before the first.
    [[nodiscard]] const std::shared_ptr<const Core::EventResult>& EventResult() const { return _eventResult; }
    // The ability-used notice of one result (the friendly player's abilities only); sent through the game's RPC
    // client, the reply only logged.
    void SendAbilityUsed(const Core::Result& result, Protos::Gmt::Combat::CCOTaskType taskType) const;

    // The step of hit k (1-based) of amount spread over hits whole hits: the remainder goes to the later hits
    // (10 over 3 is 3, 3, 4), and the steps always add up to the amount.
    [[nodiscard]] static int HitStep(int amount, int hits, int k);

    // The runner's log group "combat.runner" (the notice's replies log there).
    [[nodiscard]] static const Ruvadi::Core::LogGroup& Log();

private:
    void Dispatch(const std::shared_ptr<const Core::Event>& event);
    void ProcessResults(const std::shared_ptr<const Core::EventResult>& event);
    void ProcessBasicAttack(CombatActor& source, CombatActor& target, const std::shared_ptr<Core::Result>& result);
    void ProcessActiveAbility(CombatActor& target, const Core::Result& result, Protos::Gmt::Combat::CCOTaskType type);
    void TriggerAbilityState(const Core::Result& result, Protos::Gmt::Combat::CCOTaskType type);
    void ProcessEndOfRound(const std::shared_ptr<const Core::Event>& event);
    void ProcessAbilityInputUpdate(const Core::EventInputAbilityUpdate& update);
    void ProcessSpawn(const Core::Event& event);
    void ProcessHealth(const Core::Event& event, bool health);
    void ProcessEnergy(const Core::Event& event);
    void ActivateAbilityChargedTrigger(Protos::Gmt::Combat::AbilityType ability) const;
    void StartEndOfRoundSlowMo(float timeScale);

    // Damage of one result in step with the animation (its own hit counter).
    void ApplyDamage(const Core::Result& result, float numberOfHits);
    void ShowResultVisuals(const Core::Result& result, float numberOfHits);
    void SendProcEvents(const Core::Result& result) const;
    void SendStatusEffects(const Core::Result& result) const;
    void SendSpecialDamage(const Core::Result& result) const;

    // A hook of the fight's variant, when there is one; its failure is logged and the fight goes on.
    void TellGameMode(const std::function<void(IVisualsGameMode&)>& hook) const;

    // The finish of the event in play: sent at once unless a visual state took the event over.
    void FinishNow();
    void HandedToState();
    // The event in play goes to a registered state: prepared, then entered; without the state it is finished.
    template <typename TState, typename Prepare> void HandTo(CombatVisualStateId id, const Prepare& prepare);

    CombatRunner& m_runner;                          // owns this processor
    std::shared_ptr<const Core::Event> m_current;    // the event in play while it is dispatched
    bool m_finishPending = false;                    // the event in play asked for the immediate finish
    bool m_handedToState = false;                    // a visual state plays (and finishes) the event in play
    bool m_awaitingState = false;                    // ... and has not finished it yet
    std::shared_ptr<const Core::Event> m_stateEvent; // the event last handed to a state, kept while it may show it

    std::shared_ptr<const Core::EventResult> _eventResult;
    std::vector<const Core::Result*> _resultsDisplayed;
    std::shared_ptr<Core::Result> _lastBasicAttackResult;
    // Hits of each result of the event in play already applied (the multi-hit split); cleared per result event.
    std::map<const Core::Result*, int> m_timesUsed;
    std::shared_ptr<const Core::EventCombatEndOfRound> _cachedEndOfRoundEvent;
};

} // namespace Ruvadi::Combat::Presentation
