/*
 * Collects the numbers, outcomes, procs and events of one action and replays them on a view of the
 * fight. Apply picks the view, the temp states or the actors, and ApplyTo writes the same fixed
 * numbers to either, so the prediction and the shown fight follow one set of values. InSession
 * divides a result's life: before it is set, proc changes are just recorded; afterwards they also
 * reach the target at once, and damage, shield damage and tag are frozen. Attached events wait in
 * their own list until QueueResultEvents hands them to the runner.
 */
#include "combat/core/Result.h"

#include "combat/core/Actor.h"
#include "combat/core/CoreEvents.h"
#include "combat/core/EnumText.h"
#include "combat/core/ICombatRules.h"
#include "combat/core/ProcInstance.h"
#include "combat/core/SessionRunner.h"
#include "core/Dbg.h"
#include "core/LogGroup.h"
#include "protocol/combat/CombatcoreCharacter.msg.h"
#include "state/rules/CombatMath.h"

#include <algorithm>
#include <type_traits>

namespace Ruvadi::Combat::Core
{
namespace
{
Ruvadi::Core::LogGroup& s_log = Ruvadi::Core::LogGroup::Create("combat.result", Ruvadi::Core::LogLevel::Warning);
}

Result::Result(int sId, int tId, Gmt::CCOTaskType taskType, int level, int combo, int sourceChar,
               CharacterIndexList affectedCharsIndex)
    : m_sourceId(sId), m_targetId(tId), m_affectedChars(std::move(affectedCharsIndex)), m_sourceChar(sourceChar),
      m_ability(taskType), m_level(level), m_combo(combo)
{
}

void Result::SetDamage(int value)
{
    // Later writes would leave the prediction of the temp states behind: refused.
    if (Ruvadi::Core::Dbg::Check(s_log, !InSession, "damage of a result changed after it entered the runner"))
        m_damage = value;
}

void Result::SetShieldDamage(int value)
{
    if (Ruvadi::Core::Dbg::Check(s_log, !InSession, "shield damage of a result changed after it entered the runner"))
        m_shieldDamage = value;
}

void Result::SetTag(Gmt::ActionResultsTag value)
{
    if (Ruvadi::Core::Dbg::Check(s_log, !InSession, "tag of a result changed after it entered the runner"))
        m_tag = value;
}

bool Result::IsOutcome(Gmt::CCOOutcome outcome) const
{
    return std::find(Outcome.begin(), Outcome.end(), outcome) != Outcome.end();
}

bool Result::IsOutcome(const std::vector<Gmt::CCOOutcome>* outcomes) const
{
    if (outcomes == nullptr)
        return false;
    // An empty list gives false too, since no element can match.
    return std::any_of(outcomes->begin(), outcomes->end(), [&](auto o) { return IsOutcome(o); });
}

void Result::AddCharacterAbilityEnergy(int delta)
{
    // Calls add up: 10 and then -4 leave a delta of 6. The wrapping sum keeps an overflow defined,
    // where a plain int addition would not be.
    m_characterEnergyDelta = State::Rules::CombatMath::WrapAdd(m_characterEnergyDelta, delta);
}

void Result::AddOBAbilityEnergy(int delta)
{
    m_obEnergyDelta = State::Rules::CombatMath::WrapAdd(m_obEnergyDelta, delta);
}

void Result::AddProc(IActorState& source, IActorState& target, const std::shared_ptr<ProcInstance>& proc)
{
    // Returns before anything is recorded, so a refused proc appears neither in the proc list nor
    // among the outcomes.
    if (target.Health() <= 0 || !proc || proc->Data() == nullptr)
        return;
    m_procAdd.push_back(proc);
    Outcome.push_back(Gmt::CCOOutcome::CCO_O_PROC_ADD);
    // Not yet in the runner: the proc stays on the list, and Apply on the main states adds it
    // later.
    if (!InSession)
        return;
    // The rules hear of the proc when the target reports it as added; with another status the
    // record and the outcome stay, but nothing is raised.
    if (target.AddProc(source, proc) == ProcAddStatus::added)
        if (ICombatRules* rules = target.GetActor().Session().Rules())
            rules->OnProcAdded(*proc->Data(), source, target, *proc);
}

void Result::RemoveProc(IActorState& target, const std::shared_ptr<ProcInstance>& proc, bool expired)
{
    if (!proc)
        return;
    // Unlike an addition, a removal is recorded whatever the target's health is.
    m_procRemove.push_back(proc);
    Outcome.push_back(Gmt::CCOOutcome::CCO_O_PROC_REMOVE);
    // The flag is set on the shared instance before the target lets go of it, so code run by the
    // removal already sees why the proc ends.
    proc->SetExpired(expired);
    if (InSession)
        target.RemoveProc(proc);
}

void Result::AddResultEvents(std::shared_ptr<Event> e)
{
    if (e)
        m_resultEvents.push_back(std::move(e));
}

void Result::Apply(SessionRunner& runner, ResultStates states)
{
    // Each view on its own concrete (final) state type, so that the reads and writes below are direct calls: every
    // pending result comes here again on the temp states after each shown one.
    if (states == ResultStates::Main)
    {
        // Either actor may be gone from the fight by now; ApplyTo tests each pointer by itself.
        Actor* src = runner.GetActor(m_sourceId);
        Actor* tgt = runner.GetActor(m_targetId);
        ApplyTo(runner, src, tgt);
        return;
    }
    // The temp view as SessionRunner::TempStateGather gives it (created on demand), source first.
    Actor* srcActor = runner.GetActor(m_sourceId);
    ActorState* src = srcActor != nullptr ? &srcActor->TempState() : nullptr;
    Actor* tgtActor = runner.GetActor(m_targetId);
    ActorState* tgt = tgtActor != nullptr ? &tgtActor->TempState() : nullptr;
    ApplyTo(runner, src, tgt);
}

template <typename View> void Result::ApplyTo(SessionRunner& runner, View* src, View* tgt)
{
    if (tgt != nullptr)
    {
        // Zero deltas skip the setter altogether. Negative damage heals: health 50 with damage -20
        // hands 70 to the setter.
        if (m_damage != 0)
            tgt->SetHealth(State::Rules::CombatMath::WrapSub(tgt->Health(), m_damage));
        if (m_shieldDamage != 0)
            tgt->SetShield(State::Rules::CombatMath::WrapSub(tgt->Shield(), m_shieldDamage));
        if (ActionPoints != 0)
            tgt->SetActionPoints(State::Rules::CombatMath::WrapAdd(tgt->ActionPoints(), ActionPoints));
        if constexpr (std::is_same_v<View, Actor>)
        {
            // Without a source neither list of procs is replayed, while the health, points and
            // energy of the target still change.
            if (src != nullptr)
            {
                // Additions run before removals, so a proc that one result both adds and removes
                // is taken off last.
                for (const auto& proc : m_procAdd)
                    if (tgt->AddProc(*src, proc) == ProcAddStatus::added && proc->Data() != nullptr)
                        if (ICombatRules* rules = runner.Rules())
                            rules->OnProcAdded(*proc->Data(), *src, *tgt, *proc);
                for (const auto& proc : m_procRemove)
                    tgt->RemoveProc(proc);
            }
        }
        // Each affected character gets the whole delta, not a share: 10 for characters 0, 1 and 2
        // is 10 to each of them.
        if (m_obEnergyDelta != 0)
            for (const int k : m_affectedChars)
                tgt->SetOBEnergy(m_obEnergyDelta, k);
        if (m_characterEnergyDelta != 0)
            for (const int k : m_affectedChars)
                tgt->SetCharAbilityEnergy(m_characterEnergyDelta, k);
    }
    // Through an actor this also makes the runner refresh every living actor's passive stats.
    if (src != nullptr)
        src->SetSelectedCharacter(m_sourceChar);
}

void Result::QueueResultEvents(SessionRunner& runner)
{
    // The list is emptied before the first event goes out, so an event attached while these are
    // being queued lands in a fresh list and does not disturb the loop. The clear is needed
    // because a moved-from container may still hold elements.
    auto events = std::move(m_resultEvents);
    m_resultEvents.clear();
    for (auto& e : events)
        runner.AddEvent(std::move(e));
}

// Gives one log line, for example "... 3->7 char:0->{0|1} l:5 c:2 dam:120 sh:0 ap:-1
// outcomes:{...} obe:0 che:10"; the status-effect parts follow only when such an event is
// attached.
std::string Result::ToString() const
{
    std::string text = EnumText(m_ability) + " " + std::to_string(m_sourceId) + "->" + std::to_string(m_targetId) +
                       " char:" + std::to_string(m_sourceChar) + "->{";
    for (std::size_t i = 0; i < m_affectedChars.size(); ++i)
    {
        if (i > 0)
            text += '|';
        text += std::to_string(m_affectedChars[i]);
    }
    text += "} l:" + std::to_string(m_level) + " c:" + std::to_string(m_combo);
    text += " dam:" + std::to_string(m_damage) + " sh:" + std::to_string(m_shieldDamage) +
            " ap:" + std::to_string(ActionPoints);
    text += " outcomes:{";
    for (std::size_t i = 0; i < Outcome.size(); ++i)
    {
        if (i > 0)
            text += '|';
        text += EnumText(Outcome[i]);
    }
    text += "}";
    text += " obe:" + std::to_string(m_obEnergyDelta) + " che:" + std::to_string(m_characterEnergyDelta);
    if (m_statusEffectAdded)
        text += " statuseffectadd: " + m_statusEffectAdded->ToString();
    if (m_statusEffectRemove)
        text += " statuseffectremoved: " + m_statusEffectRemove->ToString();
    if (m_statusEffectUpdate)
        text += " statuseffectupdate: " + m_statusEffectUpdate->ToString();
    return text;
}

} // namespace Ruvadi::Combat::Core
