/*
 * Keeps the combat values of one actor that change during a fight: the shared health and shield,
 * action points, stat rows and energy meters per character, and the active procs. A state is
 * filled from the owner's character records, then copied by cloning or by assigning into an
 * existing state. Shallow copies share the ProcInstance objects with their source, which is why
 * procs carry a second turn counter, TempNumTurns, for pending results. Writes to the stat rows
 * raise a version number, which lets a reused copy skip rows that are still equal. Stat changes
 * and locks are announced as events through the owner's session, while stuns, binds and weakening
 * are passed on to the owner.
 */
#include "combat/core/ActorState.h"

#include "combat/core/Actor.h"
#include "combat/core/Character.h"
#include "combat/core/CoreEvents.h"
#include "combat/core/ICombatRules.h"
#include "combat/core/ProcInstance.h"
#include "combat/core/SessionRunner.h"
#include "core/Dbg.h"
#include "core/LogGroup.h"
#include "protocol/combat/CombatcoreCharacter.msg.h"
#include "protocol/combat/CombatcoreConstants.msg.h"
#include "state/rules/CombatMath.h"

#include <algorithm>

namespace Ruvadi::Combat::Core
{
namespace
{
Ruvadi::Core::LogGroup& s_log = Ruvadi::Core::LogGroup::Create("combat.actor_state", Ruvadi::Core::LogLevel::Warning);

using Stat = Gmt::CCOCharacterStats;
using State::Rules::CombatMath::Div;
using State::Rules::CombatMath::WrapAdd;
using State::Rules::CombatMath::WrapMul;

// The stat's index into the 26-entry arrays, or -1 for a value outside the enumeration (a caller error).
// The reports of a bad stat or character index, out of line so that the formatting they need stays out of every
// stat read.
[[gnu::noinline, gnu::cold]] int BadStat(int s)
{
    Ruvadi::Core::Dbg::Check(s_log, false, "stat {0} out of range", s);
    return -1;
}

[[gnu::noinline, gnu::cold]] int BadCharacter(int c, int count, int actorId)
{
    Ruvadi::Core::Dbg::Check(s_log, false, "character {0} of {1} (actor {2})", c, count, actorId);
    return -1;
}

// Gives -1 for a bad stat after reporting it, so callers test for a negative result before they
// index a row or shift a lock bit.
int StatIndex(Stat stat)
{
    const auto s = static_cast<int>(stat);
    return s >= 0 && s < CoreConstants::StatCount ? s : BadStat(s);
}

bool IsAttackOrDefensePct(Stat stat)
{
    return stat == Stat::CCO_CS_ATTACK_PCT || stat == Stat::CCO_CS_DEFENSE_PCT ||
           stat == Stat::CCO_CS_RANGED_ATTACK_PCT;
}
} // namespace

// The owner's characters must exist before this runs, because the fill reads their records through
// CharacterAt.
ActorState::ActorState(Actor& owner, Position position, int numberOfCharacters, int maxActionPoints)
    : m_owner(&owner), m_position(position), m_actionPoints(maxActionPoints), m_maxActionPoints(maxActionPoints)
{
    FillFromCharacters(numberOfCharacters);
}

// The owner stays the same, so this serves an actor that is reused with new characters. The
// selection is reset before the fill because the fill reads health and shield for the selected
// character.
void ActorState::Refill(Position position, int numberOfCharacters, int maxActionPoints)
{
    // Every member as the constructor leaves it.
    m_position = position;
    m_inState.clear();
    m_procs.clear();
    m_actionPoints = maxActionPoints;
    m_maxActionPoints = maxActionPoints;
    m_lockedStats = 0;
    m_lockValue = {};
    m_selected = 0;
    m_primaryAttack = true;
    FillFromCharacters(numberOfCharacters);
}

// Rebuilds the rows from the records, with one entry per character; a negative count is treated as
// none. Anything a record doesn't supply stays zero from the assign calls.
void ActorState::FillFromCharacters(int numberOfCharacters)
{
    const auto n = static_cast<std::size_t>(std::max(numberOfCharacters, 0));
    // The new version and the cleared source make both directions of copying stale: states that
    // copied these rows earlier see a different version, and this state no longer counts as a copy
    // of another.
    ++m_statsVersion;
    m_statsSource = nullptr;
    m_current.assign(n, StatArray{});
    m_base.assign(n, StatArray{});
    m_boosts.assign(n, BoostArray{});
    m_caEnergy.assign(n, 0);
    m_obEnergy.assign(n, 0);
    for (std::size_t k = 0; k < n; ++k)
    {
        const Gmt::CharacterProto& data = m_owner->CharacterAt(static_cast<int>(k)).DataProto().CharacterGmt.Get();
        // Starting energy is read only from a boost table of the full expected size, so the two
        // fixed indexes can't run past its end. With any other size both meters start at 0.
        if (data.UpgradeBoost.size() == CoreConstants::UpgradeTypeCount)
        {
            m_caEnergy[k] = State::Rules::CombatMath::TruncToInt(
                data.UpgradeBoost[static_cast<int>(CoreConstants::UpgradeType::ConsumablesCharEnergy)]);
            m_obEnergy[k] = State::Rules::CombatMath::TruncToInt(
                data.UpgradeBoost[static_cast<int>(CoreConstants::UpgradeType::ConsumablesOBEnergy)]);
        }
        // The smaller of the two sizes bounds the loop: a short record leaves the remaining stats
        // at 0, and the extra entries of a long one are ignored.
        const std::size_t stats = std::min<std::size_t>(data.CharacterStat.size(), CoreConstants::StatCount);
        for (std::size_t j = 0; j < stats; ++j)
            m_current[k][j] = m_base[k][j] = data.CharacterStat[j];
        const std::size_t boosts = std::min<std::size_t>(data.UpgradeBoost.size(), CoreConstants::UpgradeTypeCount);
        for (std::size_t j = 0; j < boosts; ++j)
            m_boosts[k][j] = data.UpgradeBoost[j];
    }
    // The pool comes from the selected character alone, not from a sum over the characters. The
    // maxima are taken from these starting values, so they must be set after them.
    m_health = Get(Stat::CCO_CS_MAX_HP, false, SelectedCharacter);
    m_shield = Get(Stat::CCO_CS_SHIELD, false, SelectedCharacter);
    m_maxHealth = Health();
    m_maxShield = m_shield;
}

// Leaves the proc list empty, because the callers differ in what they want there: Clone fills it
// and AssignWithoutProcs keeps it empty. The primary attack flag starts as true whatever the
// source holds.
ActorState::ActorState(const ActorState& source, CloneTag)
    : std::enable_shared_from_this<ActorState>(), m_owner(source.m_owner), m_position(source.m_position),
      m_inState(source.m_inState), m_health(source.m_health), m_shield(source.m_shield),
      m_actionPoints(source.m_actionPoints), m_maxActionPoints(source.m_maxActionPoints),
      m_maxHealth(source.m_maxHealth), m_maxShield(source.m_maxShield), m_current(source.m_current),
      m_base(source.m_base), m_boosts(source.m_boosts), m_lockedStats(source.m_lockedStats),
      m_lockValue(source.m_lockValue), m_selected(source.m_selected), m_caEnergy(source.m_caEnergy),
      m_obEnergy(source.m_obEnergy), m_primaryAttack(true)
{
    // Maximum health, maximum shield and the boosts never change after construction, so copying them gives the
    // values of a fresh state of the same actor.
}

// A deep clone owns copies of the procs, so counting them down leaves the source alone. A shallow
// clone holds the same instances and restarts their TempNumTurns at the real count, so pending
// results begin from what the main state has now.
std::shared_ptr<ActorState> ActorState::Clone(bool deepClone) const
{
    auto copy = std::make_shared<ActorState>(*this, CloneTag{});
    copy->m_procs.reserve(m_procs.size());
    for (const auto& proc : m_procs)
    {
        if (deepClone)
        {
            copy->m_procs.push_back(proc->Clone());
        }
        else
        {
            proc->TempNumTurns = proc->TurnsLeft();
            copy->m_procs.push_back(proc);
        }
    }
    return copy;
}

// The owner pointer can't reveal that an actor was reused for other characters, since its address
// stays the same; sameActor has to tell. When it is false everything is copied, including the base
// stats and boosts.
void ActorState::AssignShallowClone(const ActorState& source, bool sameActor)
{
    // Keep in step with the clone constructor and Clone(false). The base stats and the boosts never change after
    // construction: a spare state of the same actor already holds them, so only the changing members are copied.
    if (!sameActor || m_owner != source.m_owner || m_base.size() != source.m_base.size())
    {
        *this = source;
        // The plain assignment also copied the source's own bookkeeping, so it is replaced here
        // with a record of this copy.
        NoteStatsCopiedFrom(source);
    }
    else
    {
        m_position = source.m_position;
        // Most states hold no state flags, and a spare keeps the procs it last held: lists already equal need no
        // assignment.
        if (!m_inState.empty() || !source.m_inState.empty())
            m_inState = source.m_inState;
        if (m_procs != source.m_procs)
            m_procs = source.m_procs;
        // The maxima, like the base stats, are fixed when the actor is made.
        m_health = source.m_health;
        m_shield = source.m_shield;
        m_actionPoints = source.m_actionPoints;
        // The stat rows change far less often than the rest (stat changes only): rows still as they were copied
        // from this very source, unchanged on both sides since, need no copy.
        if (m_statsSource != &source || m_statsSourceVersion != source.m_statsVersion ||
            m_statsVersionAtCopy != m_statsVersion)
        {
            m_current = source.m_current;
            NoteStatsCopiedFrom(source);
        }
        // A lock value has meaning only while its bit is set, so with no bits set the old values
        // can stay.
        m_lockedStats = source.m_lockedStats;
        if (m_lockedStats != 0)
            m_lockValue = source.m_lockValue;
        m_selected = source.m_selected;
        m_caEnergy = source.m_caEnergy;
        m_obEnergy = source.m_obEnergy;
    }
    m_primaryAttack = true;
    // Needed even when the proc lists were equal and not assigned, because earlier pending results
    // may have counted TempNumTurns down on these same instances.
    for (const auto& proc : m_procs)
        proc->TempNumTurns = proc->TurnsLeft();
}

void ActorState::NoteStatsCopiedFrom(const ActorState& source)
{
    // The version rises first so that states which copied the old rows from here notice the
    // change. Only then is it stored as the version at copy; stored before the increment, it would
    // never match and the rows would be copied each time.
    ++m_statsVersion;
    m_statsSource = &source;
    m_statsSourceVersion = source.m_statsVersion;
    m_statsVersionAtCopy = m_statsVersion;
}

// Creates the work state on first use and overwrites it afterwards. The source's procs are not
// touched, so their TempNumTurns keep their counts, unlike in a shallow clone.
void ActorState::AssignWithoutProcs(std::shared_ptr<ActorState>& work, const ActorState& source)
{
    if (!work)
        work = std::make_shared<ActorState>(source, CloneTag{});
    else
        *work = source;
    work->NoteStatsCopiedFrom(source);
    work->m_procs.clear();
    // The clone constructor sets this flag to true, so the source's value is put back here to make
    // both branches give the same result.
    work->m_primaryAttack = source.m_primaryAttack;
}

void ActorState::SetActionPoints(int value)
{
    m_actionPoints = std::min(value, m_maxActionPoints);
}

// Only reports the bad index; the selection keeps its value.
void ActorState::RefuseSelection(int index) const
{
    (void)Ruvadi::Core::Dbg::Check(s_log, false, "character {0} of {1}", index, NumberOfCharacters());
}

bool ActorState::IsInState(Gmt::CCOState state) const
{
    return std::find(m_inState.begin(), m_inState.end(), state) != m_inState.end();
}

// Both paths give -1, which the methods here take as "no character": writes are dropped and reads
// give 0 or false.
int ActorState::ResolveOutOfRange(int c) const
{
    // An actor without characters comes from a broken record (reported where it is built): it reads zeros.
    if (m_current.empty())
        return -1;
    return BadCharacter(c, NumberOfCharacters(), m_owner->Id());
}

int ActorState::StatOutOfRange(int s)
{
    (void)BadStat(s);
    return 0;
}

// A stat outside the range counts as unlocked, after it has been reported.
bool ActorState::IsLocked(Stat stat) const
{
    const int s = StatIndex(stat);
    return s >= 0 && IsLockedAt(static_cast<std::size_t>(s));
}

// Adds to a stat of one character, or of all of them when charIndex is ACTORSTATEIDX. A locked
// stat drops the change without an event. Any new write to m_current must raise m_statsVersion as
// this does, or a reused temp state would keep old rows.
void ActorState::Change(Stat stat, int delta, bool useBaseValue, int charIndex)
{
    const int s = StatIndex(stat);
    if (s < 0 || IsLockedAt(static_cast<std::size_t>(s)))
        return;
    if (charIndex != ACTORSTATEIDX)
    {
        const int c = ResolveCharacter(charIndex);
        if (c < 0)
            return;
        const int h = Health();
        // Health and shield stats also move the shared pool. With health 200, a MAX_HP_PCT delta
        // of 10 adds 200 * 10 / 100 = 20 to the pool, while the percentage row itself still gains
        // 10.
        switch (stat)
        {
        case Stat::CCO_CS_MAX_HP:
            m_health = WrapAdd(h, delta);
            break;
        case Stat::CCO_CS_MAX_HP_PCT:
            m_health = WrapAdd(h, Div(WrapMul(h, delta), 100));
            break;
        case Stat::CCO_CS_SHIELD:
            m_shield = WrapAdd(m_shield, delta);
            break;
        case Stat::CCO_CS_SHIELD_PCT:
            m_shield = WrapAdd(m_shield, Div(WrapMul(m_shield, delta), 100));
            break;
        case Stat::CCO_CS_ATTACK_PCT:
        case Stat::CCO_CS_DEFENSE_PCT:
        case Stat::CCO_CS_RANGED_ATTACK_PCT:
            // Here the delta is a percentage of the effective value: an effective 120 with a delta
            // of 25 gives 120 * 25 / 100 = 30, and 30 is what is added to the row and shown in the
            // event.
            delta = Div(WrapMul(GetEffective(stat, useBaseValue, c), delta), 100);
            break;
        default:
            break;
        }
        const int oldValue = m_current[c][s];
        m_current[c][s] = WrapAdd(oldValue, delta);
        ++m_statsVersion;
        EmitStatUpdate(c, stat, StatUpdateType::Update, oldValue, m_current[c][s]);
        return;
    }
    ++m_statsVersion;
    // This path changes the rows only and leaves the shared health and shield as they are. Each
    // character gets its own event.
    for (int i = 0; i < NumberOfCharacters(); ++i)
    {
        const int oldValue = m_current[i][s];
        int newValue = 0;
        if (IsAttackOrDefensePct(stat))
        {
            // The scaled reading replaces the row instead of being added to it: a delta of 25
            // gives the factor 1.25, and a reading of 120 becomes 150. The old value serves only
            // the event.
            const float factor = static_cast<float>(delta) / 100.0f + 1.0f;
            const float scaled = factor * static_cast<float>(Get(stat, useBaseValue, i));
            newValue = State::Rules::CombatMath::TruncToInt(scaled);
        }
        else
        {
            newValue = WrapAdd(oldValue, delta);
        }
        m_current[i][s] = newValue;
        EmitStatUpdate(i, stat, StatUpdateType::Update, oldValue, newValue);
    }
}

// Each stat has one bit in m_lockedStats, so locks don't nest: a second lock is reported and
// ignored, and the first value stays. The event carries the lock value as both old and new.
void ActorState::Lock(Stat stat, int value)
{
    const int s = StatIndex(stat);
    if (s < 0 || !Ruvadi::Core::Dbg::Check(s_log, !IsLockedAt(static_cast<std::size_t>(s)), "stat {0} locked twice", s))
        return;
    m_lockValue[s] = value;
    m_lockedStats |= 1U << static_cast<unsigned>(s);
    EmitStatUpdate(m_selected, stat, StatUpdateType::Lock, value, value);
}

void ActorState::UnLock(Stat stat)
{
    const int s = StatIndex(stat);
    if (s < 0 || !Ruvadi::Core::Dbg::Check(s_log, IsLockedAt(static_cast<std::size_t>(s)),
                                           "stat {0} unlocked while unlocked", s))
        return;
    m_lockedStats &= ~(1U << static_cast<unsigned>(s));
    // Change skips locked stats, so the row still holds what it had when the lock was set. The
    // event therefore goes from the lock value back to that number, or to 0 when the actor has no
    // such character.
    const int current = m_selected < NumberOfCharacters() ? m_current[m_selected][s] : 0;
    EmitStatUpdate(m_selected, stat, StatUpdateType::Unlock, m_lockValue[s], current);
}

// The event names the owning actor and not the state, so changes to a main and to a temp state
// look alike to its readers.
void ActorState::EmitStatUpdate(int charIndex, Stat stat, StatUpdateType type, int oldValue, int newValue) const
{
    auto event = m_owner->Session().Make<EventStatUpdate>();
    event->Entity = m_owner;
    event->CharacterIndex = charIndex;
    event->OldValue = oldValue;
    event->NewValue = newValue;
    event->UpdateType = type;
    event->WhichStatIsUpdated = stat;
    m_owner->Session().AddEvent(std::move(event));
}

float ActorState::Boost(int charIndex, CoreConstants::UpgradeType type) const
{
    const int c = ResolveCharacter(charIndex);
    return c < 0 ? 0.0f : m_boosts[c][static_cast<int>(type)];
}

// Computes ((level ^ exponent * per level + scoocher) * stat share + additive boost) * multiplier.
// For example, a power of 100, 2 per level and a scoocher of 10 give 210; a stat of 150 with a
// base share of 1 makes 315; a boost of 5 and a multiplier of 1.25 give 400. Team B gets the
// additive boost but a multiplier of 1.
int ActorState::Derived(Stat stat, CoreConstants::UpgradeType additive,
                        CoreConstants::UpgradeType teamAMultiplier) const
{
    const Gmt::CombatConstantsProto& k = m_owner->Session().CombatConstantsProto();
    const int c = ResolveCharacter(SelectedCharacter);
    if (c < 0)
        return 0;
    const bool teamA = m_owner->Team() == Gmt::CombatTeam::CCO_T_TEAMA;
    const int level = m_owner->CharacterAt(c).CharacterLevel();
    const double g =
        State::Rules::CombatMath::Pow(static_cast<double>(level), static_cast<double>(k.BaseAttkDefExponent));
    const float basePct = teamA ? k.BaseStatPctTeamA : k.BaseStatPctTeamB;
    // The share is worked out in float and widened later. The end result is truncated, so another
    // width or order of operations could shift it by one.
    const float q = static_cast<float>(Get(stat, false, c)) / 100.0f * basePct;
    const double m = teamA ? static_cast<double>(m_boosts[c][static_cast<int>(teamAMultiplier)]) : 1.0;
    const double perLevel = g * static_cast<double>(k.AtkDefPerLevel);
    const double curve = perLevel + static_cast<double>(k.AttkDefScoocher);
    const double scaled = curve * static_cast<double>(q);
    const double r = (scaled + static_cast<double>(m_boosts[c][static_cast<int>(additive)])) * m;
    return State::Rules::CombatMath::TruncToInt(r);
}

int ActorState::Attack() const
{
    return Derived(Stat::CCO_CS_ATTACK_PCT, CoreConstants::UpgradeType::Attack,
                   CoreConstants::UpgradeType::SynergyAttack);
}

// Shares the additive Attack boost with the normal attack; the RangedAttack boost acts as the
// multiplier.
int ActorState::RangedAttack() const
{
    return Derived(Stat::CCO_CS_RANGED_ATTACK_PCT, CoreConstants::UpgradeType::Attack,
                   CoreConstants::UpgradeType::RangedAttack);
}

int ActorState::Defense() const
{
    return Derived(Stat::CCO_CS_DEFENSE_PCT, CoreConstants::UpgradeType::Defense,
                   CoreConstants::UpgradeType::SynergyDefense);
}

// A proc that doesn't stack is matched by name, and the longer duration wins. With 2 turns stored,
// a new one of 3 raises the stored instance to 3 and is itself not kept, while a new one of 2 is
// skipped. A proc without data counts as not stacking. Null is refused, so the list holds no null
// entries, which the loops here rely on.
ProcAddStatus ActorState::AddProc(IActorState& /*srcState*/, const std::shared_ptr<ProcInstance>& proc)
{
    if (!proc)
        return ProcAddStatus::none;
    const bool stacking = proc->Data() != nullptr && proc->Data()->Stacking;
    if (!stacking)
    {
        const auto same = std::find_if(m_procs.begin(), m_procs.end(),
                                       [&](const auto& stored) { return stored->Name() == proc->Name(); });
        if (same != m_procs.end())
        {
            if ((*same)->TurnsLeft() >= proc->TurnsLeft())
                return ProcAddStatus::skipped;
            (*same)->SetTurnsLeft(proc->TurnsLeft());
            return ProcAddStatus::updated;
        }
    }
    m_procs.push_back(proc);
    return ProcAddStatus::added;
}

// Removing an on-use proc spends one use until the last. With 3 turns left, two removals in the
// main view count down to 2 and 1, and the third takes it off the list. The other view does the
// same with TempNumTurns and leaves TurnsLeft at 3.
void ActorState::RemoveProcInView(const std::shared_ptr<ProcInstance>& proc, ProcView view)
{
    if (!proc)
        return;
    const bool onUse = proc->Data() != nullptr && proc->Data()->OnUse;
    if (onUse && proc->TurnsLeft() > 1)
    {
        if (view == ProcView::Main)
        {
            proc->SetTurnsLeft(proc->TurnsLeft() - 1);
            return;
        }
        if (proc->TempNumTurns > 1)
        {
            --proc->TempNumTurns;
            return;
        }
    }
    // The rules are told while the proc is still in the list. For the main view they receive the
    // actor itself, so what they change goes through the facade that emits the core events.
    if (ICombatRules* rules = m_owner->Session().Rules())
    {
        IActorState& holder = view == ProcView::Main ? static_cast<IActorState&>(*m_owner) : *this;
        rules->OnProcRemoved(holder, *proc);
    }
    // The instance may be shared with the main state, so a removal that is only pending must not
    // mark it as removed.
    if (view == ProcView::Main)
        proc->SetRemoved(true);
    // The erase comes last because proc may refer to the list's own element, which must not be
    // read afterwards. A proc that isn't in this list is no error.
    const auto it = std::find(m_procs.begin(), m_procs.end(), proc);
    if (it != m_procs.end())
        m_procs.erase(it);
}

// Moves only the pending count; TurnsLeft stays as it is.
void ActorState::ModifyProcDuration(const std::shared_ptr<ProcInstance>& proc, int durationDelta)
{
    if (proc)
        proc->TempNumTurns = WrapAdd(proc->TempNumTurns, durationDelta);
}

// Expired procs can still be in the list, so they are passed over, as are procs without data.
bool ActorState::HasProc(Gmt::CCOProcType procType) const
{
    return std::any_of(m_procs.begin(), m_procs.end(),
                       [&](const auto& proc)
                       { return proc->Data() != nullptr && proc->Data()->Type == procType && !proc->Expired(); });
}

// The list holds no null entries, so a caller can count up from 0 until it gets null.
std::shared_ptr<ProcInstance> ActorState::EnumProc(int index) const
{
    if (index < 0 || index >= static_cast<int>(m_procs.size()))
        return nullptr;
    return m_procs[static_cast<std::size_t>(index)];
}

// Adds the delta, then keeps the meter between 0 and the character's effective maximum: 90 plus 25
// with a maximum of 100 gives 100. While the session keeps meters full, even a negative delta ends
// at the maximum.
void ActorState::SetEnergy(PerCharacter<int>& energies, Stat maxStat, int delta, int charIndex)
{
    const int c = ResolveCharacter(charIndex);
    if (c < 0)
        return;
    int energy = WrapAdd(energies[c], delta);
    if (energy < 0)
        energy = 0;
    const int max = GetEffective(maxStat, false, c);
    if (energy > max || m_owner->Session().IsAbilityMeterAlwaysFull)
        energy = max;
    energies[c] = energy;
}

// The first argument is added to the meter; it is not the new value.
void ActorState::SetCharAbilityEnergy(int delta, int charIndex)
{
    SetEnergy(m_caEnergy, Stat::CCO_CS_CA_ENERGY_MAX, delta, charIndex);
}

void ActorState::SetOBEnergy(int delta, int charIndex)
{
    SetEnergy(m_obEnergy, Stat::CCO_CS_OB_ENERGY_MAX, delta, charIndex);
}

int ActorState::GetCharAbilityEnergy(int charIndex) const
{
    const int c = ResolveCharacter(charIndex);
    return c < 0 ? 0 : m_caEnergy[c];
}

int ActorState::GetOBEnergy(int charIndex) const
{
    const int c = ResolveCharacter(charIndex);
    return c < 0 ? 0 : m_obEnergy[c];
}

// SetEnergy stops at the maximum, so a filled meter equals it. A maximum of 0 never counts as
// available.
bool ActorState::IsCAAvailable(int charIndex) const
{
    const int c = ResolveCharacter(charIndex);
    if (c < 0)
        return false;
    // An empty meter is never full: the maximum is read only for a meter holding energy.
    return m_caEnergy[c] != 0 && m_caEnergy[c] == GetEffective(Stat::CCO_CS_CA_ENERGY_MAX, false, c);
}

bool ActorState::IsOBAvailable(int charIndex) const
{
    const int c = ResolveCharacter(charIndex);
    if (c < 0)
        return false;
    return m_obEnergy[c] != 0 && m_obEnergy[c] == GetEffective(Stat::CCO_CS_OB_ENERGY_MAX, false, c);
}

// An index out of range means the selected character here and is not reported. Without characters
// the second test fails and nothing is written.
void ActorState::SetCharAbilityToMax(int charIndex)
{
    const int c = charIndex >= 0 && charIndex < NumberOfCharacters() ? charIndex : m_selected;
    if (c < NumberOfCharacters())
        m_caEnergy[c] = GetEffective(Stat::CCO_CS_CA_ENERGY_MAX, false, c);
}

void ActorState::SetOBAbilityToMax(int charIndex)
{
    const int c = charIndex >= 0 && charIndex < NumberOfCharacters() ? charIndex : m_selected;
    if (c < NumberOfCharacters())
        m_obEnergy[c] = GetEffective(Stat::CCO_CS_OB_ENERGY_MAX, false, c);
}

// Returns the damage left for health. A shield of 30 against 50 drops to 0 and returns 20; against
// 10 it drops to 20 and returns 0. Negative damage passes through unchanged and leaves the shield
// alone.
int ActorState::ProcessShield(int incomingDamage)
{
    if (incomingDamage < 0 || m_shield <= 0)
        return incomingDamage;
    if (m_shield < incomingDamage)
    {
        const int rest = incomingDamage - m_shield;
        m_shield = 0;
        return rest;
    }
    m_shield -= incomingDamage;
    return 0;
}

// Status effects are kept on the actor, not in a state, so this and the next two methods act on
// the actor at once, even when called on a temp state.
void ActorState::StunActor(const Gmt::CombatCoreStatusEffectStunned& effect, Result* result)
{
    m_owner->StunActor(effect, result);
}

void ActorState::BindActor(const Gmt::CombatCoreStatusEffectBound& effect, Result* result)
{
    m_owner->BindActor(effect, result);
}

void ActorState::WeakenActor(const Gmt::CombatCoreStatusEffectWeakened& effect, Result* result)
{
    m_owner->WeakenActor(effect, result);
}

} // namespace Ruvadi::Combat::Core
