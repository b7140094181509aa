/*
 * Reads a character's record entry once into pointers and small lists, then answers from them whom
 * an ability would target. ReadTemplate finds the version in force, its abilities and passives,
 * and sorts each action's target selector into a kind. FillTargetData goes by that kind: given a
 * TargetWalks, simple selectors share the board walks and primary target already looked up for the
 * same acting actor, while the others go through ActionTargetHelper. The cached pointers lead into
 * the character data, so it must stay alive and in place while the character uses it.
 */
#include "combat/core/Character.h"

#include "combat/core/Actions/ActionTargetHelper.h"
#include "combat/core/Actor.h"
#include "combat/core/Session.h"
#include "combat/core/SessionRunner.h"
#include "core/LogGroup.h"
#include "state/rules/LevelNumberHelper.h"

#include <algorithm>
#include <vector>

namespace Ruvadi::Combat::Core
{
namespace
{
Ruvadi::Core::LogGroup& s_log = Ruvadi::Core::LogGroup::Create("combat.character", Ruvadi::Core::LogLevel::Warning);

// The result points into the wrapper and owns nothing.
const Gmt::ActionTask* Inline(const Gmt::ActionTaskWrapper& wrapper)
{
    // A wrapper that still holds a name counts as absent: the builder resolves names before a fight.
    if (wrapper.OneofTaskCase() != Gmt::ActionTaskWrapper::OneofTaskOneofCase::ActionTask)
        return nullptr;
    return &wrapper.ActionTask();
}

// A filter wrapper in any other case does not count, so its selector can still take a shortcut.
bool HasInlineFilter(const Gmt::ActionTarget& t)
{
    return t.TargetFilter.HasValue() &&
           t.TargetFilter->FilterTypeCase() == Gmt::FilterWrapper::FilterTypeOneofCase::FilterValue;
}

// A selector whose picks are the board walk of its relation as it is (ActionTargetHelper::GetTarget adds, drops,
// repeats and orders nothing for it).
bool TakesTheWalk(const Gmt::ActionTarget& t)
{
    using Relation = Gmt::CCORelationship;
    // Each condition rules out an option that could make GetTarget differ from the plain walk. A
    // new selector option that affects the picks has to be tested here and in
    // TakesThePrimaryAlone, or the shortcuts would ignore it.
    return t.Type != Gmt::ActionTarget::Types::CCOSelectionType::CCO_ST_PREVIOUS &&
           (t.Relation == Relation::CCO_R_ENEMY || t.Relation == Relation::CCO_R_ALLY) && !t.PrimaryTarget &&
           !t.Repeatable && t.StatsSort == Gmt::CCOStatsFilter::CCO_SF_UNDEFINED && !HasInlineFilter(t);
}

// A selector of any relation (no walk) whose one pick is the primary target when it is alive (GetTarget then
// lists it alone, or nobody).
bool TakesThePrimaryAlone(const Gmt::ActionTarget& t)
{
    return t.Type != Gmt::ActionTarget::Types::CCOSelectionType::CCO_ST_PREVIOUS &&
           t.Relation == Gmt::CCORelationship::CCO_R_ANY && t.PrimaryTarget && !t.Repeatable &&
           t.StatsSort == Gmt::CCOStatsFilter::CCO_SF_UNDEFINED && !HasInlineFilter(t);
}
} // namespace

// m_data reads m_ownData, and members initialise in declaration order, so m_ownData has to be
// declared first. Unless the data is copied, the caller's object must outlive its use here.
Character::Character(SessionRunner& session, int index, const Gmt::CharacterProtoWrapper& data, Gmt::CombatTeam team,
                     Actor& owner, CharacterData ownership)
    : m_session(&session), m_index(index),
      m_ownData(ownership == CharacterData::Copied ? std::optional<Gmt::CharacterProtoWrapper>(data) : std::nullopt),
      m_data(m_ownData ? &*m_ownData : &data), m_team(team), m_owner(&owner)
{
    ReadTemplate();
}

// Does the constructor's work again for another entry, keeping the session, the owner and the
// lists' storage. All that ReadTemplate fills must be reset first: it appends to the lists, ORs
// into m_passiveExecs, and may return early without setting any ability.
void Character::Reuse(int index, const Gmt::CharacterProtoWrapper& data, Gmt::CombatTeam team, CharacterData ownership)
{
    m_index = index;
    if (ownership == CharacterData::Copied)
    {
        m_ownData = data;
        m_data = &*m_ownData;
    }
    else
    {
        m_ownData.reset();
        m_data = &data;
    }
    m_team = team;
    // Stays 0 when the new entry has no fixed level.
    m_level = 0;
    m_version = nullptr;
    m_ability01 = nullptr;
    m_ability02 = nullptr;
    m_passiveStats = nullptr;
    m_passiveExecs = 0;
    for (auto& limits : m_targetLimits)
        limits.clear();
    for (auto& selectors : m_targetSelectors)
        selectors.clear();
    for (auto& targets : m_targets)
        targets.clear();
    HasUsedAB01 = false;
    HasUsedAB02 = false;
    ReadTemplate();
}

void Character::ReadTemplate()
{
    if (m_data->CharacterLevel.HasValue() &&
        m_data->CharacterLevel->TypeCase() == Gmt::CharacterLevelProto::TypeOneofCase::CharacterLevel)
        m_level = m_data->CharacterLevel->CharacterLevel();

    // The version in force is the entry at CurrentVersionInt. Out of range, or an entry without its message: no
    // version and no abilities, never an out-of-range read; the record check reports such records.
    const Gmt::CharacterProto& gmt = m_data->CharacterGmt.Get();
    const int versionIndex = gmt.CurrentVersionInt;
    if (versionIndex < 0 || versionIndex >= static_cast<int>(gmt.Version.size()) ||
        gmt.Version[static_cast<std::size_t>(versionIndex)].TypeCase() !=
            Gmt::VersioningWrapper::TypeOneofCase::CharVersion)
    {
        s_log.Warning("character {0} ({1}) has no version at index {2} of {3}", m_index, gmt.Name, versionIndex,
                      gmt.Version.size());
        // The level is already read by now. The abilities stay null and the lists empty, so
        // FillTargetData adds nobody.
        return;
    }
    m_version = &gmt.Version[static_cast<std::size_t>(versionIndex)].CharVersion();
    switch (m_version->OneofVersionCase())
    {
    case Gmt::CombatCoreCharacterVersion::OneofVersionOneofCase::Npc:
        // An Npc has no second ability here: m_ability02 stays null.
        m_ability01 = Inline(m_version->Npc().Ability01.Get());
        m_passiveStats = &m_version->Npc().PassiveStats;
        NotePassiveExecs(m_version->Npc().PassiveAbilities);
        break;
    // Sets no passives, so m_passiveStats stays null and m_passiveExecs 0.
    case Gmt::CombatCoreCharacterVersion::OneofVersionOneofCase::Collectible:
        m_ability01 = Inline(m_version->Collectible().Ability01.Get());
        m_ability02 = Inline(m_version->Collectible().Ability02.Get());
        break;
    case Gmt::CombatCoreCharacterVersion::OneofVersionOneofCase::Avatar:
        m_ability01 = Inline(m_version->Avatar().Ability01.Get());
        m_ability02 = Inline(m_version->Avatar().Ability02.Get());
        m_passiveStats = &m_version->Avatar().PassiveStats;
        NotePassiveExecs(m_version->Avatar().PassiveAbilities);
        break;
    default:
        break;
    }
    // Builds three parallel lists per ability, where entry i belongs to action i. FillTargetData
    // indexes them by action, so each action must add to all three, even one without a selector,
    // which gets None and a null target.
    for (std::size_t k = 0; k < m_targetLimits.size(); ++k)
        if (const Gmt::ActionTask* ability = k == 0 ? m_ability01 : m_ability02)
            for (const Gmt::Action& action : ability->Actions)
            {
                m_targetLimits[k].push_back(State::Rules::LevelNumberHelper::Get(action.Limit, ability->Level, 0));
                m_targetSelectors[k].push_back(SelectorOf(action));
                m_targets[k].push_back(m_targetSelectors[k].back() == Selector::None ? nullptr
                                                                                     : &action.Target->ActionTarget());
            }
}

// Collects the exec kinds of the inline passives as a bit set, so repeats change nothing.
void Character::NotePassiveExecs(const std::vector<Gmt::PassiveAbilityWrapper>& passives)
{
    for (const auto& slot : passives)
    {
        if (slot.TypeCase() != Gmt::PassiveAbilityWrapper::TypeOneofCase::PassiveAbl)
            continue;
        const auto exec = static_cast<std::uint32_t>(slot.PassiveAbl().Exec);
        // Values from kOtherExecs up share one bit; below it, exec 3 sets bit 3 (mask 8). The
        // unsigned cast sends a negative value to the shared bit instead of a negative shift.
        // kOtherExecs itself must stay below 64.
        m_passiveExecs |= std::uint64_t{1} << (exec < kOtherExecs ? exec : kOtherExecs);
    }
}

int Character::GetCharacterStat(Gmt::CCOCharacterStats stat) const
{
    // Reads the current value from the main state, not a pending temp state; a locked stat gives
    // its lock value.
    return m_owner->MainState().Get(stat, false, m_index);
}

IEntity& Character::OwnerEntity() const
{
    return *m_owner;
}

TargetIdSet Character::GetTargetData(Gmt::CCOTaskType taskType) const
{
    // One of the runner's actor lists, given back at the end.
    std::vector<Actor*> picks = m_session->TakeActorList();
    TargetIdSet ids = GetTargetData(taskType, picks);
    m_session->GiveActorList(std::move(picks));
    return ids;
}

TargetWalks::TargetWalks(SessionRunner& runner) : m_runner(runner) {}

// Returns only the lists actually borrowed, so the runner must outlive this object.
TargetWalks::~TargetWalks()
{
    for (std::size_t k = 0; k < 2; ++k)
        if (m_taken[k])
            m_runner.GiveActorList(std::move(m_lists[k]));
}

// Drops the cached answers when the acting actor changes but keeps the borrowed lists for reuse.
// For the same actor nothing is looked up again, so a death or move in between goes unseen; use
// one instance for one unchanged board.
void TargetWalks::Acting(const Actor& acting)
{
    if (m_acting == &acting)
        return;
    m_acting = &acting;
    m_walked[0] = m_walked[1] = false;
    m_primaryKnown = false;
}

Actor* TargetWalks::LivingPrimary(const Actor& acting)
{
    Acting(acting);
    if (!m_primaryKnown)
    {
        Session* session = m_runner.Owner();
        Actor* primary = session != nullptr ? session->GetDefaultTarget(&acting) : nullptr;
        m_primary = primary != nullptr && !primary->IsDead() ? primary : nullptr;
        // Null is a valid answer (no target, or a dead one), so this separate flag stops the
        // lookup from repeating.
        m_primaryKnown = true;
    }
    return m_primary;
}

// The returned list holds until Of is asked for another acting actor or this object ends.
const std::vector<Actor*>& TargetWalks::Of(const Actor& acting, Gmt::CCORelationship rel)
{
    Acting(acting);
    // Any relation but ENEMY lands in slot 1. That works because TakesTheWalk lets only ENEMY and
    // ALLY through; a third relation would share the ally's cached list.
    const std::size_t k = rel == Gmt::CCORelationship::CCO_R_ENEMY ? 0 : 1;
    if (!m_walked[k])
    {
        if (!m_taken[k])
        {
            m_lists[k] = m_runner.TakeActorList();
            m_taken[k] = true;
        }
        m_runner.GetActors(m_lists[k], nullptr, &acting, rel);
        m_walked[k] = true;
    }
    return m_lists[k];
}

TargetIdSet Character::GetTargetData(Gmt::CCOTaskType taskType, std::vector<Actor*>& picks, TargetWalks* walks) const
{
    TargetIdSet ids;
    FillTargetData(taskType, ids, picks, walks);
    return ids;
}

// Adds to ids without clearing it. picks is scratch space, overwritten by each action that needs
// GetTarget.
void Character::FillTargetData(Gmt::CCOTaskType taskType, TargetIdSet& ids, std::vector<Actor*>& picks,
                               TargetWalks* walks) const
{
    // Every task type other than ABILITY_01 is answered with the second ability.
    const bool first = taskType == Gmt::CCOTaskType::CCO_TASK_ABILITY_01;
    const Gmt::ActionTask* ability = first ? m_ability01 : m_ability02;
    if (ability == nullptr)
        return;
    const std::size_t which = first ? 0 : 1;
    const SmallVector<int, 4>& limits = m_targetLimits[which];
    const SmallVector<Selector, 4>& selectors = m_targetSelectors[which];
    const SmallVector<const Gmt::ActionTarget*, 4>& targets = m_targets[which];
    // While the fight is open the display's walks stand in for the selectors that take them as they are.
    if (walks != nullptr && m_session->IsWinnerDecided())
        walks = nullptr;
    for (std::size_t a = 0; a < ability->Actions.size(); ++a)
    {
        const Selector selector = selectors[a];
        // A missing selector selects nobody, as when the action runs.
        if (selector == Selector::None)
            continue;
        const Gmt::ActionTarget& target = *targets[a];
        const int limit = limits[a];
        // A limit of 0 or less still keeps one target. With limit 3, a walk of five actors gives
        // the first three ids and a walk of two gives both.
        const std::size_t keep = static_cast<std::size_t>(std::max(limit, 1));
        if (walks != nullptr && selector == Selector::Walk)
        {
            const std::vector<Actor*>& walked = walks->Of(*m_owner, target.Relation);
            for (std::size_t k = 0; k < walked.size() && k < keep; ++k)
                ids.insert(walked[k]->Id());
            continue;
        }
        // No cut is needed, as keep is at least 1 and there is at most one pick.
        if (walks != nullptr && selector == Selector::Primary)
        {
            if (Actor* primary = walks->LivingPrimary(*m_owner))
                ids.insert(primary->Id());
            continue;
        }
        // Without this, the previous action's picks would count towards this one's.
        picks.clear();
        // GetTarget receives the limit as read, not raised to 1; the cut to keep follows in the
        // loop.
        Actions::ActionTargetHelper::GetTarget(target, *m_owner, *m_session, picks, limit, m_session->Rng());
        for (std::size_t k = 0; k < picks.size() && k < keep; ++k)
            ids.insert(picks[k]->Id());
    }
}

Character::Selector Character::SelectorOf(const Gmt::Action& action)
{
    if (!action.Target.HasValue() ||
        action.Target->TargetTypeCase() != Gmt::ActionTargetWrapper::TargetTypeOneofCase::ActionTarget)
        return Selector::None;
    const Gmt::ActionTarget& target = action.Target->ActionTarget();
    // The two tests cannot both hold, since one wants ENEMY or ALLY and the other ANY, so their
    // order is free. What neither accepts is Full, which asks GetTarget itself.
    if (TakesTheWalk(target))
        return Selector::Walk;
    if (TakesThePrimaryAlone(target))
        return Selector::Primary;
    return Selector::Full;
}

} // namespace Ruvadi::Combat::Core
