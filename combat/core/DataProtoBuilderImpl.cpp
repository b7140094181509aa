/*
 * Resolves the names inside a fight record into copies of the templates they stand for, then
 * computes each character's figures from those copies. For one character the order is fixed:
 * ApplyCharacterRefs picks and copies the version, ApplyActionRefs opens its tasks, and
 * ProcessCharacterStats turns modifiers, gear and consumables into stored stats. The characters of
 * an actor are built in index order, because later ones may read the avatar block or the level of
 * the first. All these steps share the node counter, the path of open named filters and the list
 * of warnings held by the builder. Bad data that prevents a build is thrown as BuildError, while
 * figures that merely look wrong are recorded through Warn and the build goes on.
 */
#include "combat/core/DataProtoBuilderImpl.h"

#include "combat/core/BotData.h"
#include "combat/core/CoreConstants.h"
#include "combat/core/DataProtoBuilder.h"
#include "combat/core/EnumText.h"
#include "combat/core/IRandomAvatarSource.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "protocol/combat/CombatcoreStatusEffects.msg.h"
#include "protocol/gmt/Valuecurve.msg.h"
#include "protocol/heroes/HeroAttributes.msg.h"
#include "protocol/heroes/VaultItem.msg.h"
#include "state/api/IConditionalManager.h"
#include "state/api/IGmtManager.h"
#include "state/api/IPlayerManager.h"
#include "state/rules/CombatStatCalculator.h"
#include "state/rules/ICharacterData.h"
#include "state/rules/IValueCurveManager.h"
#include "state/rules/LevelNumberHelper.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Ruvadi::Combat::Core
{

namespace
{

namespace G = ::Ruvadi::Protos::Gmt::Combat;
using CharacterList = std::vector<const State::Rules::ICharacterData*>;
using WrapperCase = G::CharacterProtoWrapper::OneofCharacterOneofCase;
using VersionCase = G::CombatCoreCharacterVersion::OneofVersionOneofCase;

const Ruvadi::Core::LogGroup& Log()
{
    // The static reference is set on the first call and kept, so the group is created once however
    // often a warning is written.
    static const Ruvadi::Core::LogGroup& s_log =
        Ruvadi::Core::LogGroup::Create("combat.data_proto_builder", Ruvadi::Core::LogLevel::Warning);
    return s_log;
}

std::string TagName(G::CharacterVersionTags tag)
{
    return EnumText(tag);
}

// The version tag of an avatar, character or bot preset; CCO_NPC for every other case.
G::CharacterVersionTags GetVersionTag(const G::CharacterProtoWrapper& w)
{
    // The tag is read from the wrapper for these three cases alone. A player variant or an empty
    // wrapper takes the NPC tag without asking GetCharacterTag.
    const auto c = w.OneofCharacterCase();
    return c == WrapperCase::Avatar || c == WrapperCase::Character || c == WrapperCase::BotPreset
               ? DataProtoBuilder::GetCharacterTag(w)
               : G::CharacterVersionTags::CCO_NPC;
}

// The name a character wrapper stands for: its resolved character's, else what its one-of holds.
std::string GetCharacterId(const G::CharacterProtoWrapper& w)
{
    // Callers use the result as the id to fetch, and it is returned by value. That matters because
    // ApplyCharacterRefs overwrites the very character this name may have come from.
    if (w.CharacterGmt.HasValue())
        return w.CharacterGmt->Name;
    switch (w.OneofCharacterCase())
    {
    case WrapperCase::Avatar:
    case WrapperCase::BotPreset:
        return "PlayerAvatar";
    case WrapperCase::Character:
        return w.Character().RefCcocCharacterId;
    case WrapperCase::PlayerVariant:
        return w.PlayerVariant().RefPavvVariant;
    default:
        return "";
    }
}

// The level a wrapper holds as a fixed level; 0 for a curve or none.
int FixedLevel(const G::CharacterProtoWrapper& w)
{
    if (w.CharacterLevel.HasValue() &&
        w.CharacterLevel->TypeCase() == G::CharacterLevelProto::TypeOneofCase::CharacterLevel)
        return w.CharacterLevel->CharacterLevel();
    return 0;
}

// Reduces a spawn rule to a plain yes or no, so that the record no longer depends on a condition
// name. A rule that is already decided is left alone, which makes a repeated call on the same
// field harmless.
void AssignConditionalRefs(Protocol::MessageField<G::SpawningConditional>& info,
                           const State::IConditionalManager* conditionalManager)
{
    using C = G::SpawningConditional::TypeOneofCase;
    auto& spawn = info.Mutable();
    switch (spawn.TypeCase())
    {
    case C::ShouldSpawn:
        return;
    case C::RefCondToSpawn:
    {
        const std::string name = spawn.RefCondToSpawn();
        // The tests run from left to right: an empty name or an absent service answers yes before
        // Holds could be called through a null pointer.
        spawn.SetShouldSpawn(name.empty() || conditionalManager == nullptr || conditionalManager->Holds(name, nullptr));
        return;
    }
    default:
        spawn.SetShouldSpawn(true);
        return;
    }
}

using Stat = G::CCOCharacterStats;
using Upgrade = CoreConstants::UpgradeType;

// The resolved version the wrapper's own tag picks (a wrapper without a character member reads the default tag, as
// an empty character member would).
const G::CombatCoreCharacterVersion& OwnVersion(const G::CharacterProto& character, G::CharacterVersionTags ownTag,
                                                const std::string& who)
{
    // Takes the first version with the tag, the same choice ApplyCharacterRefs makes. If that
    // version is still only a reference the search stops, and a later version with the same tag is
    // not tried.
    for (const auto& v : character.Version)
        if (v.Tag == ownTag)
        {
            if (v.TypeCase() == G::VersioningWrapper::TypeOneofCase::CharVersion)
                return v.CharVersion();
            break;
        }
    // Reached in two cases: no version carries the tag, or the first one that does was never
    // resolved. The second happens when a character was resolved under a tag other than its
    // wrapper's own and the wrapper's version is held by name.
    throw BuildError(who + ": no resolved version with its own tag " + TagName(ownTag));
}

// The modifiers of an avatar or NPC block.
template <class Block> void ReadBlock(CharacterStatFigures& figures, const Block& block)
{
    // Both block types must offer all of these members under the same names. The second ability's
    // bonus is not among them; TemplateFigures reads it separately from an avatar block.
    figures.Hp = block.HpMod;
    figures.Shield = block.ShieldMod;
    figures.Attack = block.AttackMod;
    figures.Ranged = block.RangedAttackMod;
    figures.Defense = block.DefenseMod;
    figures.Ab1Bonus = block.Ab01BonusDamagePercentage;
    figures.Crit = block.DeltaCritPct;
    figures.CritAmount = block.DeltaCritAmtPct;
    figures.Dodge = block.DeltaDodgeChancePct;
    figures.BlockChance = block.DeltaBlockChancePct;
    figures.BlockAmount = block.DelaBlockAmountPct;
    figures.Pierce = block.DeltaShieldPiercePct;
}

// Every first ability has a maximum of its own; the constants give only the start its task leaves out.
void ReadFirstMeter(CharacterStatFigures& figures, const G::ActionTask& ab01, const G::CombatConstantsProto& k,
                    G::CombatType type)
{
    figures.Ab1Max = DataProtoBuilder::GetMaxAbilityEnergy(ab01.PrimaryAbilityMaxEnergy, type);
    figures.Ab1Start =
        DataProtoBuilder::GetAbilityEnergy(ab01.AbilityBaseStartEnergy, type, k.DefaultAb01StartingCharge);
}

// Without a second ability the meter stays empty; with one, the constants fill what its task leaves out.
void ReadSecondMeter(CharacterStatFigures& figures, const G::ActionTask* ab02, const G::CombatConstantsProto& k,
                     G::CombatType type)
{
    if (ab02 == nullptr)
        return;
    figures.Ab2Max = DataProtoBuilder::GetMaxAbilityEnergy(ab02->PrimaryAbilityMaxEnergy, type, k.DefaultAb02MaxCharge);
    figures.Ab2Start =
        DataProtoBuilder::GetAbilityEnergy(ab02->AbilityBaseStartEnergy, type, k.DefaultAb02StartingCharge);
}

// The pre-combat consumables equipped: shares of the attack as it stands before any of them, summed, and shares of
// the two meters' maxima as boosts.
void ApplyPreCombatConsumables(CharacterStatFigures& figures, const State::Rules::ICharacterData& data)
{
    using Effect = Ruvadi::Protos::Common::EffectDataProto::EffectOneofCase;
    using ItemCase = Ruvadi::Protos::Gmt::VaultItemProto::TypeOneofCase;
    // The shares are collected apart from the attack so that several items do not compound. With
    // an attack of 2.0 and two items of 10 percent, each adds 0.2 and the result is 2.4, not 2.42.
    float attackBonus = 0;
    for (const auto& item : data.PreCombatConsumablesEquipped())
    {
        // Equipped items of another kind are passed over without an error.
        if (item.TypeCase() != ItemCase::ConsumeEffects)
            continue;
        for (const auto& effect : item.ConsumeEffects().Effects)
            if (effect.EffectCase() == Effect::CharacterDamagePctIncrease)
                attackBonus += figures.Attack * effect.CharacterDamagePctIncrease().IncreasePercent / 100.0f;
            else if (effect.EffectCase() == Effect::CharacterEnergyIncrease)
            {
                // The boost is in meter points, not percent: a maximum of 80 with an increase of
                // 25 percent adds 20. The maxima must therefore be read before this runs, and the
                // boosts of several items add up.
                const auto& increase = effect.CharacterEnergyIncrease();
                figures.CharEnergyBoost +=
                    static_cast<float>(figures.Ab1Max) * increase.IncreasePercentCharAbility / 100.0f;
                figures.ObEnergyBoost +=
                    static_cast<float>(figures.Ab2Max) * increase.IncreasePercentObAbility / 100.0f;
            }
    }
    figures.Attack = figures.Attack + attackBonus;
}

// A stat whose figure is computed in float, stored through DataProtoBuilder::ToStat.
struct FloatStat
{
    Stat Key;
    float Value;
};

// Gives the float figures with the combat constants' base values added, before any rounding.
// WriteStats stores them and StatProblems inspects them, so both must be handed the same array.
auto FloatStats(const CharacterStatFigures& figures, const G::CombatConstantsProto& k)
{
    // Applies to the modifiers kept as factors: 1.25 becomes 125 percent. The figures not passed
    // through it are already in percent and are taken as they are.
    const auto pct = [](float v)
    {
        return v * 100.0f;
    };
    return std::to_array<FloatStat>({
        {Stat::CCO_CS_MAX_HP_PCT, pct(figures.Hp)},
        {Stat::CCO_CS_SHIELD_PCT, pct(figures.Shield)},
        {Stat::CCO_CS_ATTACK_PCT, pct(figures.Attack)},
        {Stat::CCO_CS_DEFENSE_PCT, pct(figures.Defense)},
        {Stat::CCO_CS_ABILITY_DAMAGE_BONUS_PCT, figures.Ab1Bonus},
        {Stat::CCO_CS_CRIT_CHANCE_PCT, figures.Crit + k.BaseCritPct},
        {Stat::CCO_CS_CRIT_DAMAGE_PCT, figures.CritAmount + k.BaseCritDmgMultiplier},
        {Stat::CCO_CS_DODGE_CHANCE_PCT, figures.Dodge + k.BaseDodgeChancePct},
        {Stat::CCO_CS_BLOCK_CHANCE_PCT, figures.BlockChance + k.BaseBlockChancePct},
        {Stat::CCO_CS_BLOCK_AMOUNT_PCT, figures.BlockAmount + k.BaseBlockAmountPct},
        {Stat::CCO_CS_SHIELD_PIERCE_PCT, figures.Pierce + k.BaseShieldPiercePct},
        {Stat::CCO_CS_OB_DAMAGE_BONUS_PCT, figures.Ab2Bonus},
        {Stat::CCO_CS_RANGED_ATTACK_PCT, pct(figures.Ranged)},
    });
}

// Every stat of a character by its key; the damage shares and energy rates start at 100 percent, the undefined
// key 0 stays 0.
void WriteStats(std::vector<std::int32_t>& stats, std::span<const FloatStat> floats,
                const CharacterStatFigures& figures, std::int32_t maxHp, std::int32_t maxShield)
{
    // The key of a stat is its index in the list, so the list is brought to full size before
    // anything is set, and figures from an earlier run are dropped. Two totals, 13 float stats,
    // four meter figures and six shares fill 25 places, and key 0 is the 26th.
    stats.assign(static_cast<std::size_t>(CoreConstants::StatCount), 0);
    const auto set = [&](Stat key, std::int32_t value)
    {
        stats[static_cast<std::size_t>(key)] = value;
    };
    set(Stat::CCO_CS_MAX_HP, maxHp);
    set(Stat::CCO_CS_SHIELD, maxShield);
    // ToStat cuts toward zero, so 124.9 percent is stored as 124.
    for (const auto& [key, value] : floats)
        set(key, DataProtoBuilder::ToStat(value));
    set(Stat::CCO_CS_CA_ENERGY_MAX, figures.Ab1Max);
    set(Stat::CCO_CS_CA_ENERGY_START, figures.Ab1Start);
    set(Stat::CCO_CS_OB_ENERGY_MAX, figures.Ab2Max);
    set(Stat::CCO_CS_OB_ENERGY_START, figures.Ab2Start);
    // These six have no source in the templates read here; 100 means unchanged.
    for (const Stat key : {Stat::CCO_CS_PCT_ENEMY_DAMAGE_ARMOR, Stat::CCO_CS_PCT_ENEMY_DAMAGE_HEALTH,
                           Stat::CCO_CS_PCT_SELF_DAMAGE_ARMOR, Stat::CCO_CS_PCT_SELF_DAMAGE_HEALTH,
                           Stat::CCO_CS_PCT_AB01_ENERGY_GEN_RATE, Stat::CCO_CS_PCT_AB02_ENERGY_GEN_RATE})
        set(key, 100);
}

// The template errors a character's stats show, worded to follow the character's name: a float figure that is not
// finite (a NaN is stored as 0, so the stored stats alone cannot show it) and the first stat below 0.
std::vector<std::string> StatProblems(std::span<const FloatStat> floats, std::span<const std::int32_t> stats)
{
    // Holds at most two messages for one character. An infinite figure gives both, since ToStat
    // stores it as the most negative int, while a NaN is stored as 0 and shows up only in the
    // finite check.
    std::vector<std::string> problems;
    if (std::any_of(floats.begin(), floats.end(), [](const FloatStat& s) { return !std::isfinite(s.Value); }))
        problems.emplace_back("has a stat that is not finite");
    // Only the first negative stat is reported, by its key number and value; others after it are
    // not mentioned.
    const auto negative = std::find_if(stats.begin(), stats.end(), [](std::int32_t v) { return v < 0; });
    if (negative != stats.end())
        problems.push_back("has stat " + std::to_string(negative - stats.begin()) + " at " + std::to_string(*negative));
    return problems;
}

// The boosts of a character with choices (a player's or a bot's), by upgrade kind: the synergy factors start at 1,
// the consumables fill the meters' shares.
std::vector<float> UpgradeBoosts(const CharacterStatFigures& figures)
{
    // Kinds not set below stay at 0. The two synergy entries are factors and so need 1 as their
    // neutral value, while the energy entries are amounts whose neutral value is 0.
    std::vector<float> boosts(static_cast<std::size_t>(CoreConstants::UpgradeTypeCount), 0.0f);
    const auto set = [&](Upgrade kind, float value)
    {
        boosts[static_cast<std::size_t>(kind)] = value;
    };
    set(Upgrade::SynergyAttack, 1.0f);
    set(Upgrade::SynergyDefense, 1.0f);
    set(Upgrade::ConsumablesCharEnergy, figures.CharEnergyBoost);
    set(Upgrade::ConsumablesOBEnergy, figures.ObEnergyBoost);
    return boosts;
}

} // namespace

// Reports a problem that does not stop the build, both to the log and to the list the builder
// keeps.
void BuilderImpl::Warn(std::string text)
{
    // The text is passed as an argument rather than as the format, so braces in a template name
    // are not read as placeholders. Logging comes first because the next line moves the text away.
    Log().Warning("{0}", text);
    m_warnings.push_back(std::move(text));
}

// Adds one to the total of the whole build and throws once the limit is passed. The name is used
// only for the error text and may be empty, as it is for an inline filter with no named filter
// above it.
void BuilderImpl::CountNode(const char* kind, std::string_view name)
{
    // The counter rises before the comparison: node 100,000 is still accepted and node 100,001
    // fails.
    if (++m_nodes <= DataProtoBuilder::kMaxBuildNodes)
        return;
    std::string at(kind);
    if (!name.empty())
        at.append(" '").append(name).append("'");
    throw BuildError("the fight build resolves more than " + std::to_string(DataProtoBuilder::kMaxBuildNodes) +
                     " filters and templates, the limit of one fight (passed at " + at +
                     "): templates that name others many times over multiply at every level");
}

// Replaces a named filter by a copy from the store and then does the same for all filters nested
// in it. The depth is the number of filters above this one, named or inline, so callers outside
// this method pass 0. An empty wrapper is left empty and is not counted.
void BuilderImpl::ResolveFilter(FilterWrapper& wrapper, int depth)
{
    using C = FilterWrapper::FilterTypeOneofCase;
    if (wrapper.FilterTypeCase() == C::None)
        return;
    bool named = false;
    if (wrapper.FilterTypeCase() == C::RefCcofFilterId)
    {
        // The name is copied because setting the filter value below switches the one-of that holds
        // it, and the name is still needed afterwards for the path.
        const std::string name = wrapper.RefCcofFilterId();
        CountNode("filter", name);
        // Only the filters open at this moment count as a cycle, so two siblings may name the same
        // filter. If A names B and B names A again, the path is A, B and the message reads A -> B
        // -> A. The check stands before the depth limit so that a cycle is reported as one.
        for (const auto& open : m_filterPath)
            if (open == name)
            {
                std::string chain;
                for (const auto& step : m_filterPath)
                    chain += step + " -> ";
                throw BuildError("filter '" + name + "' names itself: " + chain + name);
            }
        // Depths 0 to 15 are accepted and 16 fails. Testing before the fetch means that the filter
        // which is too deep is never copied into the record.
        if (depth >= DataProtoBuilder::kMaxFilterDepth)
            throw BuildError("filter '" + name + "' is nested deeper than " +
                             std::to_string(DataProtoBuilder::kMaxFilterDepth) + " filters");
        // The wrapper receives its own copy, and the nested names are resolved inside that copy,
        // so the stored template keeps its references.
        wrapper.SetFilterValue(m_gmt.Get<G::Filter>(name));
        m_filterPath.push_back(name);
        named = true;
    }
    else
    {
        // An inline filter has no name of its own, so errors point to the innermost named filter
        // that contains it, if there is one.
        CountNode(m_filterPath.empty() ? "an inline filter" : "an inline filter under",
                  m_filterPath.empty() ? std::string_view() : std::string_view(m_filterPath.back()));
        if (depth >= DataProtoBuilder::kMaxFilterDepth)
            throw BuildError("an inline filter is nested deeper than " +
                             std::to_string(DataProtoBuilder::kMaxFilterDepth) + " filters" +
                             (m_filterPath.empty() ? std::string() : " under '" + m_filterPath.back() + "'"));
    }
    // From here on a named and an inline filter are handled alike, as both now hold their value in
    // the wrapper.
    auto& filter = wrapper.MutableFilterValue();
    for (auto* list : {&filter.AndFilter, &filter.OrFilter, &filter.NotFilter})
        for (auto& nested : *list)
            ResolveFilter(nested, depth + 1);
    // Inline filters were never pushed, so only a named one is taken off. A throw from below skips
    // this and leaves the path filled, so a builder must not go on resolving filters after a
    // BuildError.
    if (named)
        m_filterPath.pop_back();
}

// Returns a copy of the task with the filters of its stat locks, stat changes and self conditions
// resolved. Targets are not touched here; TaskTargets must follow before the task is complete.
BuilderImpl::Task BuilderImpl::ActionTaskByName(const std::string& id)
{
    CountNode("action task", id);
    Task task = m_gmt.Get<Task>(id);
    for (auto& lock : task.StatLock)
        if (lock.If.HasValue())
            ResolveFilter(lock.If.Mutable(), 0);
    for (auto& action : task.Actions)
    {
        for (auto& mod : action.StatMod)
            if (mod.ApplyIf.HasValue())
                ResolveFilter(mod.ApplyIf.Mutable(), 0);
        for (auto& self : action.OnlyIfSelf)
            ResolveFilter(self, 0);
    }
    return task;
}

// Leaves the wrapper holding an inline target whose filter is resolved, or throws. The where text
// serves only the error, so that it can tell which action or template lacks the target.
void BuilderImpl::OneTarget(TargetWrapper& wrapper, const std::string& where)
{
    using C = TargetWrapper::TargetTypeOneofCase;
    // An empty name is not looked up. It falls through to the check below and is reported as a
    // missing target with its place, which is clearer than a failed lookup of an empty id.
    if (wrapper.TargetTypeCase() == C::RefCcotTargetTypeId && !wrapper.RefCcotTargetTypeId().empty())
    {
        CountNode("action target", wrapper.RefCcotTargetTypeId());
        wrapper.SetActionTarget(m_gmt.Get<G::ActionTarget>(wrapper.RefCcotTargetTypeId()));
    }
    if (wrapper.TargetTypeCase() != C::ActionTarget)
        throw BuildError(where + " has no target");
    auto& target = wrapper.MutableActionTarget();
    if (target.TargetFilter.HasValue())
        ResolveFilter(target.TargetFilter.Mutable(), 0);
}

// Every action must have a target; one without stops the build. The index in the message counts
// from 0, in the order of the task's action list.
void BuilderImpl::TaskTargets(Task& task)
{
    for (std::size_t i = 0; i < task.Actions.size(); ++i)
    {
        auto& action = task.Actions[i];
        const std::string where = "action " + std::to_string(i) + " of action task '" + task.Name + "'";
        if (!action.Target.HasValue())
            throw BuildError(where + " has no target");
        OneTarget(action.Target.Mutable(), where);
    }
}

// Accepts null for a slot that a kind of version does not have, so callers need not test for it.
void BuilderImpl::ResolveTask(Protocol::MessageField<TaskWrapper>* wrapper)
{
    // A wrapper that already holds its task is left as it is, its targets and filters included.
    if (wrapper == nullptr || !wrapper->HasValue() ||
        (*wrapper)->OneofTaskCase() != TaskWrapper::OneofTaskOneofCase::RefCcoaActionTaskId)
        return;
    // The task is completed as a local copy and moved in last. The slot therefore keeps its
    // reference until both filters and targets have been resolved.
    Task task = ActionTaskByName((*wrapper)->RefCcoaActionTaskId());
    TaskTargets(task);
    wrapper->Mutable().SetActionTask(std::move(task));
}

// Opens the tasks of one version, with null standing for a slot or list the version lacks. A
// passive carries a task of its own, which goes through the same ResolveTask as the attacks.
void BuilderImpl::RunRecursiveActionAssignment(Protocol::MessageField<TaskWrapper>* tap,
                                               Protocol::MessageField<TaskWrapper>* swipe,
                                               Protocol::MessageField<TaskWrapper>* ab01,
                                               Protocol::MessageField<TaskWrapper>* ab02,
                                               std::vector<G::PassiveAbilityWrapper>* passives)
{
    for (auto* wrapper : {tap, swipe, ab01, ab02})
        ResolveTask(wrapper);
    if (passives == nullptr)
        return;
    using C = G::PassiveAbilityWrapper::TypeOneofCase;
    for (auto& wrapper : *passives)
    {
        if (wrapper.TypeCase() == C::RefCcopPassiveActionId)
        {
            CountNode("passive", wrapper.RefCcopPassiveActionId());
            wrapper.SetPassiveAbl(m_gmt.Get<G::PassiveAbility>(wrapper.RefCcopPassiveActionId()));
        }
        // By now a named passive has become an inline one, so this skips only wrappers that hold
        // neither.
        if (wrapper.TypeCase() != C::PassiveAbl)
            continue;
        auto& passive = wrapper.MutablePassiveAbl();
        ResolveTask(&passive.Abilities);
        for (auto& filter : passive.ExecFor)
            ResolveFilter(filter, 0);
    }
}

// Puts a fresh copy of the character into the wrapper at index, resolves the one version with the
// given tag and sets the level. It must run before ApplyActionRefs, which relies on
// CurrentVersionInt and on the version being inline. With a characterData list the chosen
// abilities and level apply; without one an NPC's own level rule does.
void BuilderImpl::ApplyCharacterRefs(ActorInfo& actor, std::size_t index, const std::string& id,
                                     std::optional<int> charLevel, const CharacterList* characterData, Tag tag)
{
    auto& wrapper = actor.CharacterData[index];
    auto& character = wrapper.CharacterGmt.Mutable();
    CountNode("character", id);
    // The assignment replaces the whole character, so versions, stats and boosts left from an
    // earlier pass are gone.
    character = m_gmt.Get<G::CharacterProto>(id);
    // An optional keeps "found at index 0" apart from "not found", and the loop ends at the first
    // match when several versions share the tag.
    std::optional<std::size_t> found;
    for (std::size_t v = 0; v < character.Version.size() && !found; ++v)
        if (character.Version[v].Tag == tag)
            found = v;
    if (!found)
        throw BuildError("character '" + id + "' has no version with tag " + TagName(tag));
    auto& w = character.Version[*found];
    using VC = G::VersioningWrapper::TypeOneofCase;
    if (w.TypeCase() == VC::RefCcocvVersion)
    {
        // The name is saved in the character before the next call switches the one-of that holds
        // it. ApplySynergyBonus later fetches the version from the store by this string, so an
        // inline version must carry a name the store knows.
        character.CurrentVersionString = w.RefCcocvVersion();
        CountNode("character version", character.CurrentVersionString);
        w.SetCharVersion(m_gmt.Get<Version>(character.CurrentVersionString));
    }
    else if (w.TypeCase() == VC::CharVersion)
        character.CurrentVersionString = w.CharVersion().Name;
    else
        throw BuildError("character '" + id + "': its version with tag " + TagName(tag) + " names no version");
    character.CurrentVersionInt = static_cast<std::int32_t>(*found);
    auto& version = w.MutableCharVersion();
    const auto kind = version.OneofVersionCase();

    if (characterData != nullptr)
    {
        // The list is indexed by the position in the actor. A list that is too short or has a null
        // entry at this position is an error here, so the reference below is sure to have
        // something to refer to.
        if (index >= characterData->size() || (*characterData)[index] == nullptr)
            throw BuildError("character '" + id + "' at position " + std::to_string(index) +
                             " has no character data (" + std::to_string(characterData->size()) + " given)");
        const auto& data = *(*characterData)[index];
        // The chosen abilities replace the version's own.
        const auto choose = [](Protocol::MessageField<TaskWrapper>& slot, const std::string& name)
        {
            // An empty choice keeps the version's own ability. A choice turns the slot back into a
            // reference, even if it held a finished task, and ApplyActionRefs then resolves it
            // like any other.
            if (!name.empty())
                slot.Mutable().SetRefCcoaActionTaskId(name);
        };
        if (kind == VersionCase::Npc)
            choose(version.MutableNpc().Ability01, data.Ref_Action_AB01Chosen());
        else if (kind == VersionCase::Avatar)
        {
            choose(version.MutableAvatar().Ability01, data.Ref_Action_AB01Chosen());
            choose(version.MutableAvatar().Ability02, data.Ref_Action_AB02Chosen());
        }
        else if (kind == VersionCase::Collectible)
        {
            choose(version.MutableCollectible().Ability01, data.Ref_Action_AB01Chosen());
            choose(version.MutableCollectible().Ability02, data.Ref_Action_AB02Chosen());
        }
        // Without a level the wrapper keeps the one from the fight template. With one, the wrapper
        // must already have a CharacterLevel, whose curve, if it has one, is replaced by the fixed
        // number.
        if (charLevel)
        {
            if (!wrapper.CharacterLevel.HasValue())
                throw BuildError("character '" + id + "' at position " + std::to_string(index) +
                                 ": its wrapper has no CharacterLevel");
            wrapper.CharacterLevel.Mutable().SetCharacterLevel(*charLevel);
        }
        // The stat filters resolved at the end belong to avatar and NPC blocks, so a collectible
        // is finished at this point.
        if (kind == VersionCase::Collectible)
            return;
    }
    else
    {
        if (kind == VersionCase::Collectible)
            return;
        // An NPC's own rule takes the place of the level in the wrapper. An NPC without a rule
        // leaves the wrapper as the fight template set it.
        if (kind == VersionCase::Npc && version.Npc().CharacterLevel.HasValue())
        {
            const auto& rule = version.Npc().CharacterLevel.Get();
            using L = G::CharacterLevelProto::TypeOneofCase;
            if (rule.TypeCase() == L::CharacterLevel)
                wrapper.CharacterLevel.Mutable().SetCharacterLevel(rule.CharacterLevel());
            else if (rule.TypeCase() == L::RefVcLevelCurve)
            {
                // An unknown curve or an absent curve manager is no error: the wrapper's level
                // stays as it was. If that is itself a curve, FixedLevel later reads 0. Otherwise
                // the curve is evaluated at the player's level from m_curves.
                const auto* curve = m_gmt.TryGet<Ruvadi::Protos::Gmt::ValueCurveProto>(rule.RefVcLevelCurve());
                if (curve != nullptr && m_curves.ValueCurveManager != nullptr)
                    wrapper.CharacterLevel.Mutable().SetCharacterLevel(
                        m_curves.ValueCurveManager->EvaluateCurveInt(*curve, m_curves.PlayerLevel));
            }
        }
    }
    // Avatar or NPC: the filters of its passive and global stats.
    auto resolveStats = [&](auto& block)
    {
        for (auto& stat : block.PassiveStats)
            if (stat.ApplyIf.HasValue())
                ResolveFilter(stat.ApplyIf.Mutable(), 0);
        for (auto& stat : block.GlobalStats)
            if (stat.ApplyIf.HasValue())
                ResolveFilter(stat.ApplyIf.Mutable(), 0);
    };
    if (kind == VersionCase::Npc)
        resolveStats(version.MutableNpc());
    else if (kind == VersionCase::Avatar)
        resolveStats(version.MutableAvatar());
}

// Resolves the tasks of the version chosen by ApplyCharacterRefs, has the stats computed and then
// sets the level of the abilities. The tasks come first because the meters' figures are read from
// the resolved first and second ability.
void BuilderImpl::ApplyActionRefs(ActorInfo& actor, const CharacterList* characterData, std::size_t index,
                                  const Constants& k, ActorSide side, G::CombatType type)
{
    auto& wrapper = actor.CharacterData[index];
    auto& character = wrapper.CharacterGmt.Mutable();
    auto& version = character.Version[static_cast<std::size_t>(character.CurrentVersionInt)].MutableCharVersion();
    Protocol::MessageField<TaskWrapper>* ab01 = nullptr;
    Protocol::MessageField<TaskWrapper>* ab02 = nullptr;
    switch (version.OneofVersionCase())
    {
    case VersionCase::Collectible:
        ab01 = &version.MutableCollectible().Ability01;
        ab02 = &version.MutableCollectible().Ability02;
        // A collectible brings abilities alone, hence null for both attacks and for the passives.
        RunRecursiveActionAssignment(nullptr, nullptr, ab01, ab02, nullptr);
        break;
    case VersionCase::Avatar:
    {
        auto& avatar = version.MutableAvatar();
        ab01 = &avatar.Ability01;
        ab02 = &avatar.Ability02;
        RunRecursiveActionAssignment(&avatar.TapAttack, &avatar.SwipeAttack, ab01, ab02, &avatar.PassiveAbilities);
        break;
    }
    case VersionCase::Npc:
    {
        // An NPC has neither swipe attack nor second ability here, so the second slot stays null
        // all the way into the stats.
        auto& npc = version.MutableNpc();
        ab01 = &npc.Ability01;
        RunRecursiveActionAssignment(&npc.TapAttack, nullptr, ab01, nullptr, &npc.PassiveAbilities);
        break;
    }
    default:
        throw BuildError("character version '" + character.CurrentVersionString +
                         "' holds no avatar, collectible or NPC block");
    }
    // Gives a pointer to the task inside the record, or null if the slot is missing, empty or
    // unresolved. The pointers stay valid through ProcessCharacterStats, which changes the
    // character's stats and boosts but not its versions.
    const auto task = [](Protocol::MessageField<TaskWrapper>* slot) -> Task*
    {
        if (slot == nullptr || !slot->HasValue() ||
            (*slot)->OneofTaskCase() != TaskWrapper::OneofTaskOneofCase::ActionTask)
            return nullptr;
        return &slot->Mutable().MutableActionTask();
    };
    Task* first = task(ab01);
    Task* second = task(ab02);
    // Null here means a character taken from templates alone, which decides between the two
    // sources of the ability level below.
    const State::Rules::ICharacterData* data =
        characterData != nullptr && index < characterData->size() ? (*characterData)[index] : nullptr;
    ProcessCharacterStats(actor, index, data, k, first, second, side, type);
    // A character with data gives its own level to both abilities. Without data the first ability
    // takes a tier that the constants assign to the level of the actor's first character,
    // whichever index is being built.
    if (characterData != nullptr && data != nullptr)
    {
        if (first != nullptr)
            first->Level = data->Level();
        if (second != nullptr)
            second->Level = data->Level();
    }
    else if (first != nullptr)
        first->Level = State::Rules::LevelNumberHelper::Get(k.NpcCharacterLevelToAbilityTier,
                                                            FixedLevel(actor.CharacterData[0]), 0);
}

// Writes the stat list and the boosts of one character. The figures are collected in floats first
// and changed in a set order, template, gear, then consumables; rounding comes only when they are
// stored.
void BuilderImpl::ProcessCharacterStats(ActorInfo& actor, std::size_t index,
                                        const State::Rules::ICharacterData* characterData, const Constants& k,
                                        const Task* ab01, const Task* ab02, ActorSide side, G::CombatType type)
{
    auto& wrapper = actor.CharacterData[index];
    auto& character = wrapper.CharacterGmt.Mutable();
    character.CharacterStat.clear();
    const std::string who = "character '" + character.Name + "'";
    const Version& own = OwnVersion(character, DataProtoBuilder::GetCharacterTag(wrapper), who);

    CharacterStatFigures figures = TemplateFigures(actor, wrapper, own, who, k, ab01, ab02, side, type);
    // Holds the names of the gear attributes for the warning text below, and is empty when none
    // were applied.
    const std::string gear = figures.TakesGear ? ApplyGearAttributes(figures, k, characterData) : std::string();
    // Consumables follow gear because their share is taken of the attack as it then stands. If
    // gear has raised it from 1.0 to 1.2, an item of 10 percent adds 0.12 rather than 0.1.
    if (characterData != nullptr)
        ApplyPreCombatConsumables(figures, *characterData);

    // ApplyCharacterRefs has already written the level into the wrapper. One that still holds a
    // curve counts as level 0 in the totals.
    const int charLevel = FixedLevel(wrapper);
    const std::int32_t maxHp =
        State::Rules::CombatStatCalculator::GetTotalHealth(k, charLevel, characterData, figures.Hp);
    const std::int32_t maxShield =
        State::Rules::CombatStatCalculator::GetTotalShields(k, charLevel, characterData, figures.Shield);
    const auto floats = FloatStats(figures, k);
    WriteStats(character.CharacterStat, floats, figures, maxHp, maxShield);
    // A bad stat does not fail the build. The character is kept with the stored values, and each
    // problem becomes a warning that names the character, the version and any gear.
    for (const auto& problem : StatProblems(floats, character.CharacterStat))
        Warn("template error: " + who + " (version '" + own.Name + "'" + (gear.empty() ? "" : ", gear " + gear) + ") " +
             problem);

    // Cleared for everyone but filled only for characters with data, so a template enemy has an
    // empty list and readers cannot assume an entry per upgrade kind.
    character.UpgradeBoost.clear();
    if (characterData != nullptr)
        character.UpgradeBoost = UpgradeBoosts(figures);
}

// Chooses the block the modifiers come from. An enemy NPC uses its own; all others use an avatar
// block, either their own or that of the actor's first character. Gear is not added here, only
// allowed through TakesGear.
CharacterStatFigures BuilderImpl::TemplateFigures(const ActorInfo& actor, const Wrapper& wrapper, const Version& own,
                                                  const std::string& who, const Constants& k, const Task* ab01,
                                                  const Task* ab02, ActorSide side, G::CombatType type) const
{
    CharacterStatFigures figures;
    if (side == ActorSide::Enemy && own.OneofVersionCase() == VersionCase::Npc)
    {
        ReadBlock(figures, own.Npc());
        // An NPC may lack a first ability, in which case its meter keeps the default figures. On
        // the avatar path below the same gap is an error.
        if (ab01 != nullptr)
            ReadFirstMeter(figures, *ab01, k, type);
        // A boss template replaces four of the NPC's modifiers outright. Ranged attack, crit,
        // dodge, block and pierce still come from the NPC block.
        if (actor.ActorTypeCase() == ActorInfo::ActorTypeOneofCase::RefBossActorDetails)
        {
            const auto& boss = m_gmt.Get<G::BossActorProto>(actor.RefBossActorDetails());
            figures.Hp = boss.HpMod;
            figures.Shield = boss.ShieldMod;
            figures.Attack = boss.AttackMod;
            figures.Defense = boss.DefenseMod;
        }
        return figures;
    }
    // A collectible has no modifiers of its own, so it takes those of the lead avatar.
    const bool ownAvatar = own.OneofVersionCase() == VersionCase::Avatar;
    const auto& block = ownAvatar ? own.Avatar() : LeadAvatarBlock(actor, wrapper, who);
    ReadBlock(figures, block);
    figures.Ab2Bonus = block.Ab02BonusDamagePercentage;
    if (ab01 == nullptr)
        throw BuildError(who + ": no first ability");
    ReadFirstMeter(figures, *ab01, k, type);
    // Bots are built on the enemy side, so they get neither a second meter nor gear here. On the
    // player's side gear goes to the avatar itself; the collectibles start from the same block but
    // without the gear added.
    if (side == ActorSide::Player)
    {
        ReadSecondMeter(figures, ab02, k, type);
        figures.TakesGear = ownAvatar;
    }
    return figures;
}

// Finds the avatar block a character without modifiers of its own fights with. The result refers
// to data held elsewhere, so it should be read at once and not kept across changes to the actor.
const G::AvatarVersion& BuilderImpl::LeadAvatarBlock(const ActorInfo& actor, const Wrapper& wrapper,
                                                     const std::string& who) const
{
    // The tag comes from the wrapper of the character being built, not from the lead's. The two
    // have to agree on a version, or the search below ends in an error.
    const Tag leadTag = wrapper.Character().VersionTag;
    const auto& first = actor.CharacterData[0];
    // This is why index 0 has to be built first: a null entry for the player's first character
    // makes every later character that needs the lead's block fail here.
    if (!first.CharacterGmt.HasValue())
        throw BuildError(who + ": the actor's first character is not resolved");
    for (const auto& v : first.CharacterGmt->Version)
    {
        if (v.Tag != leadTag)
            continue;
        // Only the version chosen for the lead is sure to be inline. When the match is still a
        // reference, the lead's current version is fetched from the store instead.
        const Version& found = v.TypeCase() == G::VersioningWrapper::TypeOneofCase::CharVersion
                                   ? v.CharVersion()
                                   : m_gmt.Get<Version>(first.CharacterGmt->CurrentVersionString);
        if (found.OneofVersionCase() != VersionCase::Avatar)
            throw BuildError(who + ": the lead's version '" + found.Name + "' has no avatar block");
        return found.Avatar();
    }
    throw BuildError(who + ": the lead character '" + first.CharacterGmt->Name + "' has no version with tag " +
                     TagName(leadTag));
}

// Picks one source for the points and never mixes the two. No value means that there is no source
// or that the registered manager has none to give.
std::optional<Protos::Gmt::HeroAttributesProto>
BuilderImpl::GearAttributePoints(State::IPlayerManager* registered, const State::Rules::ICharacterData* characterData)
{
    if (registered != nullptr)
        return registered->GetPlayerAttributes();
    if (characterData != nullptr && characterData->PlayerAttributes() != nullptr)
        return *characterData->PlayerAttributes();
    return std::nullopt;
}

// Raises the figures by the player's points in six attributes and returns the names of the
// attribute templates, joined by commas. Without points nothing changes and the text is empty.
std::string BuilderImpl::ApplyGearAttributes(CharacterStatFigures& figures, const Constants& k,
                                             const State::Rules::ICharacterData* characterData)
{
    namespace H = Ruvadi::Protos::Gmt;
    // Get: none where a fight is built outside the client (fight tools, fuzz targets): the character data's points
    const auto held = GearAttributePoints(Ruvadi::Core::Singleton<State::IPlayerManager>::Get(), characterData);
    std::string applied;
    if (!held)
        return applied;
    const H::HeroAttributesProto* points = &*held;
    // One generic lambda serves six unrelated template types that share the same three fields. It
    // changes the figures in place, so when two attributes raise the attack, the second works on
    // the already raised value.
    const auto apply = [&](const auto& tmpl, const std::string& name, std::int32_t pointsFor)
    {
        using GE = H::GameAttributeEffect;
        using CE = H::CombatAttributeEffect;
        // Both numbers become floats so that the quotients below keep their fraction: 5 points at
        // 10 per percent give 0.5, where integers would give 0.
        const float s = static_cast<float>(pointsFor);
        const float p = static_cast<float>(tmpl.PointsFor1PercentIncrease);
        if (tmpl.GameAttributeEffect == GE::ADD_ATTACK)
            figures.Attack = figures.Attack + figures.Attack * s / 100.0f * p;
        else if (tmpl.GameAttributeEffect == GE::ADD_DEFENSE)
            figures.Defense = figures.Defense + figures.Defense * s / 100.0f * p;
        // These bonuses are percentage points added to the figure: 30 points at 10 per percent
        // raise a dodge of 2 to 5.
        if (tmpl.CombatAttributeEffect == CE::ADD_BASE_DODGE)
            figures.Dodge = s / p + figures.Dodge;
        else if (tmpl.CombatAttributeEffect == CE::ADD_AB02_ENERGY_GAIN)
            figures.Ab2Bonus = s / p + figures.Ab2Bonus;
        // A divisor of 0 does not stop the program in float arithmetic but gives infinity, or NaN
        // for 0 points. The warning names the attribute, which the later stat check can only list
        // among the others.
        if (tmpl.PointsFor1PercentIncrease == 0 && tmpl.CombatAttributeEffect != CE::NO_COMBAT_EFFECT)
            Warn("template error: gear attribute '" + name + "' has PointsFor1PercentIncrease 0");
        // The name is added even if the attribute changed no figure, so the list says what was
        // looked at and not what had an effect.
        applied += (applied.empty() ? "" : ", ") + name;
    };
    apply(m_gmt.Get<H::AgilityGearAttributeProto>(k.RefGeagiAgilityProto), k.RefGeagiAgilityProto,
          points->AgilitySkillpoints);
    apply(m_gmt.Get<H::CharismaGearAttributeProto>(k.RefGecharCharismaProto), k.RefGecharCharismaProto,
          points->CharismaSkillpoints);
    apply(m_gmt.Get<H::DurabilityGearAttributeProto>(k.RefGedurDurabilityProto), k.RefGedurDurabilityProto,
          points->DurabilitySkillpoints);
    apply(m_gmt.Get<H::GeniusGearAttributeProto>(k.RefGegeniusGeniusProto), k.RefGegeniusGeniusProto,
          points->GeniusSkillpoints);
    apply(m_gmt.Get<H::MightGearAttributeProto>(k.RefGemightMightProto), k.RefGemightMightProto,
          points->MightAttributeSkillpoints);
    apply(m_gmt.Get<H::PerceptionGearAttributeProto>(k.RefGepercPerceptionProto), k.RefGepercPerceptionProto,
          points->PerceptionSkillpoints);
    return applied;
}

// Works in two passes: first count how many characters carry each trait, then apply the bonus for
// that count to each carrier. With three characters of whom two share a trait, those two get the
// multiplier for 2 and the third gets nothing from it.
void BuilderImpl::ApplySynergyBonus(ActorInfo& actor)
{
    const auto& bonus = m_gmt.Get<G::SynergyBonus>(DataProtoBuilder::DEFAULT_GMTs);
    std::vector<std::pair<G::CombatTraits, int>> counts;
    // Runs parallel to CharacterData. A character that is not resolved keeps an empty list and so
    // is skipped by the second pass without another test.
    std::vector<std::vector<G::CombatTraits>> traitsOf(actor.CharacterData.size());
    for (std::size_t i = 0; i < actor.CharacterData.size(); ++i)
    {
        const auto& w = actor.CharacterData[i];
        if (!w.CharacterGmt.HasValue())
            continue;
        traitsOf[i] = m_gmt.Get<Version>(w.CharacterGmt->CurrentVersionString).CharacterTraits;
        for (const auto trait : traitsOf[i])
        {
            // A vector searched in order keeps the traits as they were first met, so the bonuses
            // are applied in the same order for the same actor.
            auto at = std::find_if(counts.begin(), counts.end(), [&](const auto& c) { return c.first == trait; });
            if (at == counts.end())
                counts.emplace_back(trait, 1);
            else
                ++at->second;
        }
    }
    // This cannot be merged with the loop above, since the multiplier depends on the final count
    // over all characters.
    for (const auto& [trait, count] : counts)
        for (std::size_t i = 0; i < actor.CharacterData.size(); ++i)
        {
            const auto& traits = traitsOf[i];
            if (std::find(traits.begin(), traits.end(), trait) == traits.end())
                continue;
            for (const auto& item : DataProtoBuilder::GetSynergyBonusItemsForFaction(bonus, trait))
                DataProtoBuilder::ApplySynergyBuffsToCharacter(
                    DataProtoBuilder::GetMultiplierForFactionCount(count, item),
                    actor.CharacterData[i].CharacterGmt.Mutable(), item.StatToModify);
        }
}

// Fills one fixed place, the first actor in the first row of team A's first wave, from the chosen
// characters. The template must provide that place and enough wrappers; the method adds none.
void BuilderImpl::Player(Record& record, const Constants& k, Inputs inputs, int healthDam, int shieldDam)
{
    if (record.TeamA.empty())
        throw BuildError("the fight has no team A wave for the player");
    auto& wave = record.TeamA[0];
    wave.ShouldSpawn.Mutable().SetShouldSpawn(true);
    if (wave.Rows.empty() || wave.Rows[0].Actor.empty())
        throw BuildError("team A's first wave has no actor for the player");
    auto& actor = wave.Rows[0].Actor[0];
    // Spare wrappers are allowed and stay untouched. Too few are an error, which also keeps the
    // index in the loop below within range.
    if (actor.CharacterData.size() < inputs.size())
        throw BuildError("the player's actor holds " + std::to_string(actor.CharacterData.size()) +
                         " character wrappers for " + std::to_string(inputs.size()) + " chosen characters");
    const CharacterList list(inputs.begin(), inputs.end());
    for (std::size_t i = 0; i < inputs.size(); ++i)
    {
        if (inputs[i] == nullptr)
            continue;
        auto& w = actor.CharacterData[i];
        if (!w.CharacterLevel.HasValue())
            throw BuildError("the player's character wrapper " + std::to_string(i) + " has no CharacterLevel");
        // An avatar wrapper uses the shared avatar character. For a character wrapper the chosen
        // hero's id is also written into the wrapper, so the record names the hero that fights and
        // not the one in the template.
        std::string name = "PlayerAvatar";
        if (w.OneofCharacterCase() == WrapperCase::Character)
        {
            w.MutableCharacter().RefCcocCharacterId = inputs[i]->ToString();
            name = inputs[i]->ToString();
        }
        // The first wrapper says itself which version it wants, while all others use the default
        // collectible version. That version must exist in each chosen hero.
        const Tag tag = i == 0 ? GetVersionTag(actor.CharacterData[0]) : Tag::CCO_DEFAULT_COLLECTIBLE;
        ApplyCharacterRefs(actor, i, name, inputs[i]->Level(), &list, tag);
        ApplyActionRefs(actor, &list, i, k, ActorSide::Player, record.Tag);
        // Set once a character has been built, so an actor for which every entry is null keeps its
        // former spawn rule.
        actor.ShouldSpawn.Mutable().SetShouldSpawn(true);
    }
    // Has to wait for the loop: the counts need every character resolved, and
    // ProcessCharacterStats resets the boosts of each one it builds.
    ApplySynergyBonus(actor);
    auto& history = actor.ActorHistoryData.Mutable();
    // Starts from an empty history so that nothing from an earlier fight remains beside the two
    // damage figures.
    history = G::CombatCoreDataProto_ActorHistoryData();
    history.HealthDamage = healthDam;
    history.ShieldDamage = shieldDam;
}

// Builds every actor of every wave of team B. A character can come from templates alone, from the
// given bot, or from a bot made on the spot for a preset or variant.
void BuilderImpl::Enemies(Record& record, int playerLevel, const Constants& k,
                          const State::IConditionalManager* conditions, const BotData* bot)
{
    // Holds pointers into the bot's own characters, so the bot must stay alive and unchanged
    // during the call.
    CharacterList botList;
    if (bot != nullptr)
        for (const auto& data : bot->CharacterDatas)
            botList.push_back(&data);
    for (auto& wave : record.TeamB)
    {
        // The answer does not shorten the work: a wave that will not spawn is resolved as well,
        // and an error in its templates still fails the build.
        AssignConditionalRefs(wave.ShouldSpawn, conditions);
        for (auto& row : wave.Rows)
            for (auto& actor : row.Actor)
            {
                // Checked per actor because the level below is read from botList by position,
                // whatever kind of wrapper stands there.
                if (bot != nullptr && botList.size() < actor.CharacterData.size())
                    throw BuildError("the bot's " + std::to_string(botList.size()) +
                                     " characters are fewer than an enemy actor's " +
                                     std::to_string(actor.CharacterData.size()));
                for (std::size_t j = 0; j < actor.CharacterData.size(); ++j)
                {
                    auto& w = actor.CharacterData[j];
                    // Lives for one character only. The list beside it points into it, so both are
                    // declared together inside the loop and nothing may keep those pointers after
                    // the iteration.
                    std::optional<BotData> standalone;
                    CharacterList standaloneList;
                    if (w.OneofCharacterCase() == WrapperCase::BotPreset ||
                        w.OneofCharacterCase() == WrapperCase::PlayerVariant)
                    {
                        const std::string preset = w.OneofCharacterCase() == WrapperCase::BotPreset
                                                       ? w.BotPreset().RefCcobotBotPreset
                                                       : w.PlayerVariant().RefPavvVariant;
                        auto made = BotData::Create(preset, m_gmt.Get<G::CombatCoreBots>(preset), playerLevel, m_gmt,
                                                    m_curves.ValueCurveManager, true,
                                                    // absent outside the client (the fight tool): no looks
                                                    Ruvadi::Core::Singleton<IRandomAvatarSource>::Get());
                        if (!made)
                            throw BuildError(made.Error().Message);
                        // The bot is moved to its final place before the pointers are taken; taken
                        // earlier, they could refer to the object that was moved from.
                        standalone = std::move(made.Value());
                        for (const auto& data : standalone->CharacterDatas)
                            standaloneList.push_back(&data);
                    }
                    // Null means a template enemy. The given bot stands in for avatar wrappers
                    // only. A bot made on the spot is also read at the character's position in the
                    // actor, so a preset at position 1 needs at least two characters or
                    // ApplyCharacterRefs fails.
                    const CharacterList* list = nullptr;
                    if (w.OneofCharacterCase() == WrapperCase::Avatar && bot != nullptr)
                        list = &botList;
                    else if (standalone)
                        list = &standaloneList;
                    const std::string name = GetCharacterId(w);
                    std::optional<int> level;
                    // The level is passed along even when no list was chosen. ApplyCharacterRefs
                    // uses it only together with character data, so a template enemy beside a bot
                    // keeps its own level.
                    if (bot != nullptr)
                        level = botList[j]->Level();
                    ApplyCharacterRefs(actor, j, name, level, list, DataProtoBuilder::GetCharacterTag(w));
                    ApplyActionRefs(actor, list, j, k, ActorSide::Enemy, record.Tag);
                    // Repeated for each character, but the first call has already turned the rule
                    // into a plain answer, so the condition service is asked at most once per
                    // actor.
                    AssignConditionalRefs(actor.ShouldSpawn, conditions);
                }
            }
    }
}

// Appends to the databases without clearing them, so a second run on the same record would list
// every effect twice.
void BuilderImpl::StatusEffects(Record& record)
{
    // The member pointer gives the lambda both the template type to fetch and the field to fill,
    // so one body serves all the databases. The effect is copied into the entry and the stored one
    // is left as it is.
    const auto add = [&]<class T, class Entry>(std::vector<Entry>& database, Protocol::MessageField<T> Entry::*member)
    {
        for (const auto& [id, effect] : m_gmt.template GetAll<T>())
        {
            CountNode("status effect", id);
            Entry entry;
            // The entry carries the id without its type prefix, while the node count and its error
            // use the full id.
            entry.StatusEffectName = State::IGmtManager::TrimPrefix<T>(id);
            (entry.*member) = effect;
            database.push_back(std::move(entry));
        }
    };
    add(record.StunStatusDatabase, &G::StunnedEffectData::StunStatusEffect);
    add(record.WeakenedStatusDatabase, &G::WeakenedEffectData::WeakenedStatusEffect);
    add(record.BoundStatusDatabase, &G::BoundEffectData::BoundStatusEffect);
    add(record.EnhancedStatusDatabase, &G::EnhancedEffectData::EnhancedStatusEffect);
    add(record.MboostedStatusDatabase, &G::MegaboostedEffectData::MegaboostedStatusEffect);
    add(record.ProtectedStatusDatabase, &G::ProtectedEffectData::ProtectedStatusEffect);
    add(record.DodgingStatusDatabase, &G::DodgingEffectData::DodgingStatusEffect);
    add(record.BlockingStatusDatabase, &G::BlockingEffectData::BlockingStatusEffect);
    // Remembers where the new entries begin, so that only those added by this call have their
    // targets resolved below.
    const std::size_t splashFrom = record.SplashStatusDatabase.size();
    add(record.SplashStatusDatabase, &G::SplashEffectData::SplashStatusEffect);
    add(record.RicochetStatusDatabase, &G::RicochetEffectData::RicochetStatusEffect);
    add(record.PiercingStatusDatabase, &G::PiercingEffectData::PiercingStatusEffect);
    for (std::size_t i = splashFrom; i < record.SplashStatusDatabase.size(); ++i)
    {
        auto& splash = record.SplashStatusDatabase[i];
        // A splash without a target is accepted and stays without one. A target field that is
        // present but empty is an error raised by OneTarget.
        if (splash.SplashStatusEffect->TargetType.HasValue())
            OneTarget(splash.SplashStatusEffect.Mutable().TargetType.Mutable(),
                      "splash template '" + splash.StatusEffectName + "'");
    }
}

// Both default targets are required. They are resolved inside the constants passed in, so the
// caller must hand over a copy that may be changed.
void BuilderImpl::ConstantsTargets(Constants& k)
{
    if (!k.DefaultSplashTarget.HasValue())
        throw BuildError("the combat constants have no DefaultSplashTarget");
    OneTarget(k.DefaultSplashTarget.Mutable(), "the combat constants' DefaultSplashTarget");
    if (!k.DefaultRicochetTarget.HasValue())
        throw BuildError("the combat constants have no DefaultRicochetTarget");
    OneTarget(k.DefaultRicochetTarget.Mutable(), "the combat constants' DefaultRicochetTarget");
}

// Appends the procs and the in-combat consumables to the record. Like the status effects, it is
// meant to run once per record, as nothing is cleared first.
void BuilderImpl::Databases(Record& record)
{
    for (const auto& [id, proc] : m_gmt.GetAll<G::ProcProto>())
    {
        CountNode("proc", id);
        record.ProcDatabase.push_back(proc);
    }
    // The store's items are copied into a map because GetConsumableByTag removes entries from the
    // map it is given.
    DataProtoBuilder::VaultItems items;
    for (const auto& [id, item] : m_gmt.GetAll<Ruvadi::Protos::Gmt::VaultItemProto>())
        items.Set(std::string(id), item);
    DataProtoBuilder::GetConsumableByTag(Ruvadi::Protos::Gmt::ConsumableEffectTag::CONSUMABLE_IN_COMBAT, items);
    for (const auto& entry : items)
    {
        // Counted after the filter, so vault items that are not in-combat consumables do not use
        // up the node limit.
        CountNode("consumable", entry.Key);
        record.CombatConsumablesDatabase.push_back(entry.Value);
    }
}

} // namespace Ruvadi::Combat::Core
