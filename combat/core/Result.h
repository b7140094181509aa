#pragma once
// The outcome of one action on one target: damage, shield damage, outcomes, action points, energies, procs and
// status-effect events. Produced by the action rules, kept pending by the runner, applied at once to the temp
// states and, when advanced, to the main states. The outcome is fixed inside it, so applying it never draws a
// random number. Shared by the runner and the events that show it; main thread only.

#include "combat/core/CombatTypes.h"
#include "protocol/combat/CombatcoreEnumandstats.msg.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::Combat::Core
{

class Event;
class EventAddStatusEffect;
class EventRemoveStatusEffect;
class EventUpdateStatusEffect;
class IActorState;
class ProcInstance;
class SessionRunner;

class Result
{
public:
    using OnAddedCallback = std::function<void(SessionRunner&, Result&)>;
    using OutcomeList = SmallVector<Gmt::CCOOutcome, 4>;
    // A result adds or removes a proc or two: inline.
    using ProcList = SmallVector<std::shared_ptr<ProcInstance>, 2>;

    Result(int sId, int tId, Gmt::CCOTaskType taskType, int level, int combo, int sourceChar,
           CharacterIndexList affectedCharsIndex);

    [[nodiscard]] int SourceID() const { return m_sourceId; }
    [[nodiscard]] int TargetID() const { return m_targetId; }
    [[nodiscard]] Gmt::CCOTaskType Ability() const { return m_ability; }
    [[nodiscard]] int Level() const { return m_level; }
    [[nodiscard]] int Combo() const { return m_combo; }
    [[nodiscard]] int SourceChar() const { return m_sourceChar; }
    [[nodiscard]] const CharacterIndexList& AffectedCharacterIndexes() const { return m_affectedChars; }
    [[nodiscard]] int CharacterEnergyDelta() const { return m_characterEnergyDelta; }
    [[nodiscard]] int ObEnergyDelta() const { return m_obEnergyDelta; }
    // None when the result adds (removes) no proc.
    [[nodiscard]] const ProcList* ProcAdd() const { return m_procAdd.empty() ? nullptr : &m_procAdd; }
    [[nodiscard]] const ProcList* ProcRemove() const { return m_procRemove.empty() ? nullptr : &m_procRemove; }
    [[nodiscard]] const std::shared_ptr<EventAddStatusEffect>& AddedStatusEffect() const { return m_statusEffectAdded; }
    [[nodiscard]] const std::shared_ptr<EventUpdateStatusEffect>& UpdatedStatusEffect() const
    {
        return m_statusEffectUpdate;
    }
    [[nodiscard]] const std::shared_ptr<EventRemoveStatusEffect>& RemovedStatusEffect() const
    {
        return m_statusEffectRemove;
    }

    // Damage, shield damage and the tag are written only before the result enters the runner.
    [[nodiscard]] int Damage() const { return m_damage; }
    void SetDamage(int value);
    [[nodiscard]] int ShieldDamage() const { return m_shieldDamage; }
    void SetShieldDamage(int value);
    [[nodiscard]] Gmt::ActionResultsTag Tag() const { return m_tag; }
    void SetTag(Gmt::ActionResultsTag value);
    int ActionPoints = 0;
    OutcomeList Outcome;
    OnAddedCallback OnAdded;
    bool InSession = false;

    [[nodiscard]] bool IsOutcome(Gmt::CCOOutcome outcome) const;
    // Any of the list; false for none.
    [[nodiscard]] bool IsOutcome(const std::vector<Gmt::CCOOutcome>* outcomes) const;
    [[nodiscard]] bool IsDodged() const { return IsOutcome(Gmt::CCOOutcome::CCO_O_DODGED); }
    void AddCharacterAbilityEnergy(int delta);
    void AddOBAbilityEnergy(int delta);
    // Records a proc for the target (nothing for a dead target or a proc without a template); applies it at once
    // when the result is already in the runner.
    void AddProc(IActorState& source, IActorState& target, const std::shared_ptr<ProcInstance>& proc);
    void RemoveProc(IActorState& target, const std::shared_ptr<ProcInstance>& proc, bool expired);
    void AddStatusEffectOutcome() { Outcome.push_back(Gmt::CCOOutcome::CCO_O_ADD_STATUS_EFFECT); }
    void AddStatusEffect(std::shared_ptr<EventAddStatusEffect> e) { m_statusEffectAdded = std::move(e); }
    void RemoveStatusEffect(std::shared_ptr<EventRemoveStatusEffect> e) { m_statusEffectRemove = std::move(e); }
    void UpdateStatusEffects(std::shared_ptr<EventUpdateStatusEffect> e) { m_statusEffectUpdate = std::move(e); }
    void AddResultEvents(std::shared_ptr<Event> e);

    // Applies the result: to the temp states (created on demand; procs not replayed) or through the actors to the
    // main states, with their events and the proc changes. Actors missing from the fight are skipped.
    void Apply(SessionRunner& runner, ResultStates states);
    // Queues the attached events in order on the runner and forgets them. Inline: every shown result asks, and
    // most carry none.
    void ExecResultEvents(SessionRunner& runner)
    {
        if (!m_resultEvents.empty())
            QueueResultEvents(runner);
    }

    [[nodiscard]] std::string ToString() const;

private:
    // Apply on one view: Actor (the main facade, with the proc changes) or ActorState (the temp states).
    template <typename View> void ApplyTo(SessionRunner& runner, View* src, View* tgt);
    void QueueResultEvents(SessionRunner& runner);

    int m_damage = 0;
    int m_shieldDamage = 0;
    int m_sourceId;
    int m_targetId;
    CharacterIndexList m_affectedChars;
    int m_sourceChar;
    Gmt::CCOTaskType m_ability;
    SmallVector<std::shared_ptr<Event>, 2> m_resultEvents;
    int m_level;
    int m_combo;
    ProcList m_procRemove;
    ProcList m_procAdd;
    std::shared_ptr<EventAddStatusEffect> m_statusEffectAdded;
    std::shared_ptr<EventRemoveStatusEffect> m_statusEffectRemove;
    std::shared_ptr<EventUpdateStatusEffect> m_statusEffectUpdate;
    int m_characterEnergyDelta = 0;
    int m_obEnergyDelta = 0;
    Gmt::ActionResultsTag m_tag{};
};

} // namespace Ruvadi::Combat::Core
