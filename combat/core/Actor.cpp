/*
 * Holds one fighter: its characters, a main ActorState and, at times, a temp copy of that state.
 * Most setters write the main state and then add an event to the session, so that listeners learn
 * the new value; Change, Lock and UnLock raise none but write the temp state too. MakeTempState
 * copies the main state, and OnCurrent drops the copy again. Actors can be filled anew through
 * Reuse, which shares Build with the constructor and keeps allocations from the fight before.
 */
#include "combat/core/Actor.h"

#include "combat/core/Character.h"
#include "combat/core/CoreEvents.h"
#include "combat/core/ICombatRules.h"
#include "combat/core/ProcInstance.h"
#include "combat/core/Result.h"
#include "combat/core/SessionRunner.h"
#include "core/Dbg.h"
#include "core/LogGroup.h"
#include "protocol/combat/CombatcoreConstants.msg.h"
#include "state/rules/CombatMath.h"

#include <algorithm>
#include <array>

namespace Ruvadi::Combat::Core
{
namespace
{
Ruvadi::Core::LogGroup& s_log = Ruvadi::Core::LogGroup::Create("combat.actor", Ruvadi::Core::LogLevel::Warning);
using Stat = Gmt::CCOCharacterStats;
} // namespace

// Build runs in the body because it reads the id, team and session set by the initializers. The
// session is kept as a plain pointer and must outlive the actor.
Actor::Actor(int maxActionPoints, const std::vector<Gmt::CharacterProtoWrapper>& characterData, Position position,
             Gmt::CombatTeam team, int id, SessionRunner& session,
             std::vector<Gmt::StatModifierTaskEntry> actorStatMods, CharacterData ownership)
    : m_id(id), m_team(team), m_session(&session), m_statMods(std::move(actorStatMods))
{
    Build(maxActionPoints, characterData, position, ownership);
}

// The session is not a parameter, so an actor can only be reused within the session it was made
// for. A member added to the class needs its reset here as well, or its value leaks into the next
// fight.
void Actor::Reuse(int maxActionPoints, const std::vector<Gmt::CharacterProtoWrapper>& characterData, Position position,
                  Gmt::CombatTeam team, int id, std::vector<Gmt::StatModifierTaskEntry> actorStatMods,
                  CharacterData ownership)
{
    // Every member as the constructor leaves it.
    m_id = id;
    // Id and team are set before Build, which passes the team to the characters and makes the name
    // from the id.
    m_team = team;
    m_statMods = std::move(actorStatMods);
    m_temp.reset();
    // A spare temp state may survive the reuse with old contents; the flag lets the next
    // MakeTempState tell AssignShallowClone so.
    m_spareFromOtherActor = true;
    m_turnNumber = 0;
    m_destroyedOnClient = false;
    m_role = {};
    m_hasRole = false;
    IsSwapBlocked = false;
    AreAbilitiesDisabled = false;
    StatusEffects = Gmt::CombatCoreStatusEffect{};
    WeakenPercent = 0.0f;
    EnhancePercent = 0.0f;
    MegaBoostedPercent = 0.0f;
    PassiveStatUndo.reset();
    PassiveCache.clear();
    Build(maxActionPoints, characterData, position, ownership);
}

void Actor::Build(int maxActionPoints, const std::vector<Gmt::CharacterProtoWrapper>& characterData, Position position,
                  CharacterData ownership)
{
    // Only wrappers that carry a template count towards n.
    const auto n = static_cast<std::size_t>(std::count_if(characterData.begin(), characterData.end(),
                                                          [](const auto& w) { return w.CharacterGmt.HasValue(); }));
    // Characters kept from before the reuse are filled again; the rest are made.
    if (m_characters.size() > n)
        m_characters.resize(n);
    // After the resize at most n characters are left. On the first build there are none, and the
    // loop below makes them all.
    for (std::size_t i = 0; i < m_characters.size(); ++i)
        m_characters[i]->Reuse(static_cast<int>(i), characterData[i], m_team, ownership);
    m_characters.reserve(n);
    for (std::size_t i = m_characters.size(); i < n; ++i)
        m_characters.push_back(
            std::make_unique<Character>(*m_session, static_cast<int>(i), characterData[i], m_team, *this, ownership));
    if (n == 0)
        s_log.Warning("actor {0} has no character with a template", m_id);
    // A main state that something of the fight before still holds is left to it.
    if (m_main && m_main.use_count() == 1)
        m_main->Refill(position, static_cast<int>(n), maxActionPoints);
    else
        m_main = std::make_shared<ActorState>(*this, position, static_cast<int>(n), maxActionPoints);
    // Id 7 with a first character named X gives "7_X"; without characters the name is just "7_".
    m_name = std::to_string(m_id);
    m_name += '_';
    if (n > 0)
        m_name += m_characters[0]->Name();
    // These are plain pointers to the characters owned by m_characters, so the list has to be
    // rebuilt whenever that one changes.
    m_characterEntities.clear();
    m_characterEntities.reserve(n);
    // One character with passive stats is enough to set the flag for the whole actor.
    m_hasPassiveStats = false;
    for (const auto& character : m_characters)
    {
        m_characterEntities.push_back(character.get());
        const auto* stats = character->PassiveStats();
        m_hasPassiveStats = m_hasPassiveStats || (stats != nullptr && !stats->empty());
    }
}

// Defaulted here, where Character is a complete type, because destroying the owned characters
// needs it.
Actor::~Actor() = default;

// Lists the id and then every character name, as in "7 X Y".
std::string Actor::ToString() const
{
    std::string text = std::to_string(m_id);
    for (const auto& character : m_characters)
    {
        text += ' ';
        text += character->Name();
    }
    return text;
}

// Writes the main state only. The event is raised only if the stored health really changed.
void Actor::SetHealth(int value)
{
    const int before = m_main->Health();
    if (value == before)
        return;
    m_main->SetHealth(value);
    // Read back because the state may store something other than the value asked for; the event
    // must report what is stored.
    const int after = m_main->Health();
    if (after == before)
        return;
    auto event = Session().Make<EventHealth>();
    event->Entity = this;
    event->OldHealth = before;
    event->Health = after;
    m_session->AddEvent(std::move(event));
}

void Actor::SetShield(int value)
{
    // Only the main state is written below, so a temp state existing now would keep the old
    // shield.
    Ruvadi::Core::Dbg::Assert(s_log, !m_temp, "shield of actor {0} set through the facade while a temp state exists",
                              m_id);
    const int before = m_main->Shield();
    if (value == before)
        return;
    m_main->SetShield(value);
    auto event = Session().Make<EventShield>();
    event->Entity = this;
    event->OldShield = before;
    event->Shield = value;
    m_session->AddEvent(std::move(event));
}

// Answers from the main state even while a temp state exists, as do the other getters here that go
// through m_main.
int Actor::Get(Stat stat, bool getBaseValue, int charIndex) const
{
    return m_main->Get(stat, getBaseValue, charIndex);
}

int Actor::GetEffective(Stat stat, bool getBaseValue, int charIndex) const
{
    return m_main->GetEffective(stat, getBaseValue, charIndex);
}

// The temp state is a copy taken earlier, so it gets the same change; otherwise the two would
// drift apart until the copy is dropped.
void Actor::Change(Stat stat, int delta, bool useBaseValue, int charIndex)
{
    m_main->Change(stat, delta, useBaseValue, charIndex);
    if (m_temp)
        m_temp->Change(stat, delta, useBaseValue, charIndex);
}

// Mirrored to the temp state for the same reason as Change, and UnLock must match it, or a stat
// would stay locked in one of the two.
void Actor::Lock(Stat stat, int value)
{
    m_main->Lock(stat, value);
    if (m_temp)
        m_temp->Lock(stat, value);
}

void Actor::UnLock(Stat stat)
{
    m_main->UnLock(stat);
    if (m_temp)
        m_temp->UnLock(stat);
}

// Hands the proc to the main state and reports the outcome as an event chosen by the returned
// status. The extra turn for a self-given end-of-turn proc, such as 2 becoming 3, is written into
// the instance before the state sees it, so it counts for whatever the state does with the proc.
ProcAddStatus Actor::AddProc(IActorState& srcState, const std::shared_ptr<ProcInstance>& proc)
{
    Ruvadi::Core::Dbg::Assert(s_log, !m_temp, "proc added to actor {0} while a temp state exists", m_id);
    if (!proc)
        return ProcAddStatus::none;
    const Gmt::ProcProto* data = proc->Data();
    // A proc the holder gives itself at the end of its turn would otherwise lose a turn at once.
    if (&srcState.GetActor() == this && data != nullptr &&
        data->Expiration == Gmt::ProcProto_CCOProcExpiration::CCO_PE_END_OF_TURN)
        proc->SetTurnsLeft(State::Rules::CombatMath::WrapAdd(proc->TurnsLeft(), 1));
    const ProcAddStatus status = m_main->AddProc(srcState, proc);
    // A proc without template data is still given to the state but raises no event.
    if (data == nullptr)
        return status;
    if (status == ProcAddStatus::skipped || status == ProcAddStatus::updated)
    {
        const auto& procs = m_main->Procs();
        // When the proc was skipped or updated, the holder may keep an earlier instance of the
        // same name. The event carries that one, and the new proc only if no such name is found.
        const auto stored =
            std::find_if(procs.begin(), procs.end(), [&](const auto& p) { return p->Name() == proc->Name(); });
        auto event = Session().Make<EventProcUpdate>();
        event->Entity = this;
        event->Proc = stored != procs.end() ? *stored : proc;
        event->Delta = 0;
        m_session->AddEvent(std::move(event));
    }
    else if (status == ProcAddStatus::added)
    {
        auto event = Session().Make<EventProc>();
        event->SrcEntity = &srcState.GetActor();
        event->Entity = this;
        event->Proc = proc;
        event->IsOn = true;
        m_session->AddEvent(std::move(event));
    }
    // Statuses other than skipped, updated and added reach the caller without an event.
    return status;
}

void Actor::RemoveProc(const std::shared_ptr<ProcInstance>& proc)
{
    Ruvadi::Core::Dbg::Assert(s_log, !m_temp, "proc removed from actor {0} while a temp state exists", m_id);
    if (!proc)
        return;
    // Taken out of the main view only, which is why no temp state may exist at this point.
    m_main->RemoveProcInView(proc, ActorState::ProcView::Main);
    if (proc->Data() == nullptr)
        return;
    auto event = Session().Make<EventProc>();
    event->Entity = this;
    event->Proc = proc;
    event->IsOn = false;
    m_session->AddEvent(std::move(event));
}

// Changes the instance itself, so everyone who shares it sees the new count. A proc that reaches
// zero turns is not removed here.
void Actor::ModifyProcDuration(const std::shared_ptr<ProcInstance>& proc, int durationDelta)
{
    Ruvadi::Core::Dbg::Assert(s_log, !m_temp, "proc duration changed on actor {0} while a temp state exists", m_id);
    if (!proc)
        return;
    proc->SetTurnsLeft(State::Rules::CombatMath::WrapAdd(proc->TurnsLeft(), durationDelta));
    auto event = Session().Make<EventProcUpdate>();
    event->Entity = this;
    event->Proc = proc;
    event->Delta = durationDelta;
    m_session->AddEvent(std::move(event));
}

// Reads the energy back from the main state instead of taking it as a parameter, so it has to be
// called after the write.
void Actor::EmitEnergy(bool abilityEnergy, int charIndex)
{
    if (abilityEnergy)
    {
        auto event = Session().Make<EventCAEnergy>();
        event->Entity = this;
        event->CharacterIndex = charIndex;
        event->CharacterAbilityEnergy = m_main->GetCharAbilityEnergy(charIndex);
        m_session->AddEvent(std::move(event));
        return;
    }
    auto event = Session().Make<EventOBEnergy>();
    event->Entity = this;
    event->CharacterIndex = charIndex;
    event->OBEnergy = m_main->GetOBEnergy(charIndex);
    m_session->AddEvent(std::move(event));
}

// SelectedCharacter as the index means all characters here: each one gets the same delta and its
// own event. Any other index changes just that character.
void Actor::SetCharAbilityEnergy(int delta, int charIndex)
{
    if (charIndex == SelectedCharacter)
    {
        for (int i = 0; i < GetNumberOfCharacters(); ++i)
        {
            m_main->SetCharAbilityEnergy(delta, i);
            EmitEnergy(true, i);
        }
        return;
    }
    m_main->SetCharAbilityEnergy(delta, charIndex);
    EmitEnergy(true, charIndex);
}

// Follows the pattern of SetCharAbilityEnergy, with EmitEnergy told to report the other kind of
// energy.
void Actor::SetOBEnergy(int delta, int charIndex)
{
    if (charIndex == SelectedCharacter)
    {
        for (int i = 0; i < GetNumberOfCharacters(); ++i)
        {
            m_main->SetOBEnergy(delta, i);
            EmitEnergy(false, i);
        }
        return;
    }
    m_main->SetOBEnergy(delta, charIndex);
    EmitEnergy(false, charIndex);
}

int Actor::GetCharAbilityEnergy(int charIndex) const
{
    return m_main->GetCharAbilityEnergy(charIndex);
}

int Actor::GetOBEnergy(int charIndex) const
{
    return m_main->GetOBEnergy(charIndex);
}

// The actor has room for one status effect, so attaching a bind to a stunned actor replaces the
// stun. The effect is copied into StatusEffects before it is moved into the event.
void Actor::AttachStatusEffect(Gmt::CombatCoreStatusEffect effect, Result* result)
{
    StatusEffects = effect;
    auto event = Session().Make<EventAddStatusEffect>();
    event->Entity = this;
    event->StatusEffectToAdd = std::move(effect);
    // The result shares the event with the session and must get it first, since the move below
    // leaves the local pointer empty.
    if (result != nullptr)
        result->AddStatusEffect(event);
    m_session->AddEvent(std::move(event));
}

// Like the five methods after it, wraps its effect in a fresh message and leaves storing and
// reporting to AttachStatusEffect.
void Actor::StunActor(const Gmt::CombatCoreStatusEffectStunned& effect, Result* result)
{
    Gmt::CombatCoreStatusEffect message;
    message.SetEffectStun(effect);
    AttachStatusEffect(std::move(message), result);
}

void Actor::BindActor(const Gmt::CombatCoreStatusEffectBound& effect, Result* result)
{
    Gmt::CombatCoreStatusEffect message;
    message.SetEffectBound(effect);
    AttachStatusEffect(std::move(message), result);
}

// Attaches the effect only; WeakenPercent is not written here, just as EnhanceActor and MegaBoost
// leave their percentages alone.
void Actor::WeakenActor(const Gmt::CombatCoreStatusEffectWeakened& effect, Result* result)
{
    Gmt::CombatCoreStatusEffect message;
    message.SetEffectWeakened(effect);
    AttachStatusEffect(std::move(message), result);
}

void Actor::EnhanceActor(const Gmt::CombatCoreStatusEffectEnhanced& effect, Result* result)
{
    Gmt::CombatCoreStatusEffect message;
    message.SetEffectEnhanced(effect);
    AttachStatusEffect(std::move(message), result);
}

void Actor::MegaBoost(const Gmt::CombatCoreStatusEffectMegaBoosted& effect, Result* result)
{
    Gmt::CombatCoreStatusEffect message;
    message.SetEffectMegaboosted(effect);
    AttachStatusEffect(std::move(message), result);
}

void Actor::Protect(const Gmt::CombatCoreStatusEffectProtected& effect, Result* result)
{
    Gmt::CombatCoreStatusEffect message;
    message.SetEffectProtected(effect);
    AttachStatusEffect(std::move(message), result);
}

// Copies the main state as it is now, into the spare object if there is one, which saves an
// allocation. Calling it again replaces the current temp state, so a reference returned earlier
// must not be kept.
ActorState& Actor::MakeTempState()
{
    if (m_spareTemp)
    {
        m_spareTemp->AssignShallowClone(*m_main, !m_spareFromOtherActor);
        // From here on the spare's contents stem from this actor's present use, until the next
        // Reuse sets the flag again.
        m_spareFromOtherActor = false;
        m_temp = std::move(m_spareTemp);
    }
    else
    {
        m_temp = m_main->Clone(false);
    }
    return *m_temp;
}

// Three characters give 0, 1, 2. More than eight, the size of the table, are counted out in the
// loop.
CharacterIndexList Actor::GetCharacterIndexes() const
{
    // Every own result of an actor lists its characters: a few, copied as one block from a table of indexes.
    static constexpr std::array<int, 8> kIndexes{0, 1, 2, 3, 4, 5, 6, 7};
    const std::size_t n = m_characters.size();
    if (n <= kIndexes.size())
        return CharacterIndexList(kIndexes.data(), kIndexes.data() + n);
    CharacterIndexList indexes;
    indexes.reserve(n);
    for (std::size_t i = 0; i < n; ++i)
        indexes.push_back(static_cast<int>(i));
    return indexes;
}

// One character having used the ability is enough. Every type other than CCO_ABILITY_01 is read as
// the second ability.
bool Actor::HasUsedAbility(Gmt::AbilityType abilityType) const
{
    const bool first = abilityType == Gmt::AbilityType::CCO_ABILITY_01;
    return std::any_of(m_characters.begin(), m_characters.end(),
                       [&](const auto& c) { return first ? c->HasUsedAB01 : c->HasUsedAB02; });
}

int Actor::GetMaxOBEnergy(int charIndex) const
{
    return m_main->GetEffective(Stat::CCO_CS_OB_ENERGY_MAX, false, charIndex);
}

float Actor::GetBaseStatPct(const Gmt::CombatConstantsProto& constantsProto) const
{
    return m_team == Gmt::CombatTeam::CCO_T_TEAMA ? constantsProto.BaseStatPctTeamA : constantsProto.BaseStatPctTeamB;
}

// Joins the modifiers of all entries for the task type in their stored order; without a matching
// entry the list is empty. The caller gets copies, so changing them does not touch the actor.
std::vector<Gmt::StatModifier> Actor::GetStatModifierForTask(Gmt::CCOTaskType taskType) const
{
    std::vector<Gmt::StatModifier> modifiers;
    for (const auto& entry : m_statMods)
        if (entry.TaskType == taskType)
            modifiers.insert(modifiers.end(), entry.StatModifier.begin(), entry.StatModifier.end());
    return modifiers;
}

// Writes the start values straight to the main state. Unlike the public energy setters it raises
// no events, and the two methods below that fill the energies to the maximum raise none either.
void Actor::InitEnergies()
{
    for (int i = 0; i < GetNumberOfCharacters(); ++i)
    {
        m_main->SetOBEnergy(m_characters[static_cast<std::size_t>(i)]->GetCharacterStat(Stat::CCO_CS_OB_ENERGY_START),
                            i);
        m_main->SetCharAbilityEnergy(
            m_characters[static_cast<std::size_t>(i)]->GetCharacterStat(Stat::CCO_CS_CA_ENERGY_START), i);
    }
}

void Actor::SetCharAbilityEnergyToMax()
{
    for (int i = 0; i < GetNumberOfCharacters(); ++i)
        m_main->SetCharAbilityToMax(i);
}

void Actor::SetOBAbilityEnergyToMax()
{
    for (int i = 0; i < GetNumberOfCharacters(); ++i)
        m_main->SetOBAbilityToMax(i);
}

// The temp state goes first, so the rules refresh the passive stats of an actor that has only its
// main state. Without rules only the clearing happens.
void Actor::OnCurrent(Actor* current)
{
    ClearTempState();
    if (ICombatRules* rules = m_session->Rules())
        rules->RefreshPassiveStats(*this, current);
}

// Orders by x alone: 2 against 5 gives -1, and actors in the same column compare equal whatever
// their y. Any actor ranks after null. Comparing instead of subtracting cannot overflow.
int Actor::CompareTo(const Actor* other) const
{
    if (other == nullptr)
        return 1;
    const int mine = GetPosition().x;
    const int theirs = other->GetPosition().x;
    return mine < theirs ? -1 : (mine > theirs ? 1 : 0);
}

} // namespace Ruvadi::Combat::Core
