/*
 * Turns action and equipable templates into display text in three stages: look the template up,
 * read its level-dependent numbers into an ordered parameter list, and let the text manager
 * resolve a key with that list. Abilities take one key per applicable action and join the results,
 * while equipables take a single key. A comparison first resolves the target's own description and
 * then wraps the lines that mention a differing stat in style tags. Helpers report problems as
 * failed results, and the Parse functions turn those into one logged error and an empty string.
 * The position of a parameter in its list is the contract with the text tables, so reordering or
 * inserting one changes what existing texts show.
 */
#include "ui/framework/CombatStringAssembler.h"

#include "core/Format.h"
#include "core/LogGroup.h"
#include "protocol/combat/CombatcoreEnumandstats.msg.h"
#include "protocol/combat/CombatcoreEquipables.msg.h"
#include "protocol/combat/CombatcoreStatusEffects.msg.h"
#include "protocol/combat/CombatcoreTarget.msg.h"
#include "protocol/runtime/EnumNames.h"
#include "state/api/IGmtManager.h"
#include "state/api/MessageName.h"
#include "state/rules/CombatStatCalculator.h"
#include "ui/framework/api/ITextManager.h"
#include "ui/framework/text/TextEnums.h"
#include "ui/framework/text/TextManager.h"

#include <cstddef>

namespace Ruvadi::UI::Framework
{
namespace
{

namespace Combat = Protos::Gmt::Combat;
using Core::ErrorCode;
using Protocol::MessageField;

// The group is created on the first call, so it does not depend on the initialization order of
// statics in other translation units.
const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("ui.combat_string_assembler", Core::LogLevel::Error);
    return s_log;
}

// An absent table reads as 0, as everywhere the combat templates are read.
int ValueAt(const MessageField<Combat::LevelNumber>& table, int level)
{
    return State::Rules::CombatStatCalculator::GetValueForLevelNumber(table.HasValue() ? &table.Get() : nullptr, level,
                                                                      0);
}

// The value is passed as decimal text and takes one position in the list.
void AddNumber(std::vector<TextReference>& references, int value)
{
    references.emplace_back(TokenTypeEnum::Number, std::to_string(value));
}

// One value takes two adjacent positions: 3 becomes Number "3" followed by Plurality "3". Swapping
// this for AddNumber shifts every later parameter by one.
void AddNumberAndPlurality(std::vector<TextReference>& references, int value)
{
    references.emplace_back(TokenTypeEnum::Number, std::to_string(value));
    references.emplace_back(TokenTypeEnum::Plurality, std::to_string(value));
}

template <class E> void AddName(std::vector<TextReference>& references, TokenTypeEnum type, E value)
{
    references.emplace_back(type, Protocol::EnumNameOrNumber(value));
}

// The kind in the message comes from T, and the name is printed as the caller gave it, with any
// prefix still on.
template <class T> std::string NotFoundMessage(std::string_view name)
{
    return Core::Format("No {0} entry named '{1}' found", State::SimpleName(T::kMessageInfo), name);
}

// One instantiation per status template type gives all of them the same signature, which lets
// kStatusReferences hold them as plain function pointers.
template <class T> Core::Result<int> TurnCountOf(const State::IGmtManager& gmt, const std::string& name)
{
    const T* status = gmt.TryGet<T>(State::IGmtManager::TrimPrefix<T>(name));
    // A status id without a template is a failure rather than a count of 0, so the whole action is
    // reported instead of showing a wrong duration.
    if (status == nullptr)
        return Core::Result<int>::Fail(ErrorCode::NotFound, NotFoundMessage<T>(name));
    return status->TurnCount;
}

// The status-effect references of an action: the status's name in the table "Common" and its template kind.
struct StatusReference
{
    Combat::Action::StatusTypeOneofCase Case;
    std::string_view Name;
    // Accessor of the oneof member that belongs to Case. GetStatusEffectData calls it only after
    // Case has matched, so the reference read is the one that is set.
    const std::string& (Combat::Action::*Reference)() const;
    Core::Result<int> (*TurnCount)(const State::IGmtManager&, const std::string&);
};

using StatusCase = Combat::Action::StatusTypeOneofCase;
// The case, the accessor and the template type of a row must belong together. The compiler cannot
// check this, because all accessors share one signature and so do all lookups. A status case
// without a row here ends as InvalidInput in GetStatusEffectData.
constexpr StatusReference kStatusReferences[] = {
    {StatusCase::RefSestunStun, "Stun", &Combat::Action::RefSestunStun,
     &TurnCountOf<Combat::CombatCoreStatusEffectStunned>},
    {StatusCase::RefSeweakenWeaken, "Weaken", &Combat::Action::RefSeweakenWeaken,
     &TurnCountOf<Combat::CombatCoreStatusEffectWeakened>},
    {StatusCase::RefSeboundBound, "Bound", &Combat::Action::RefSeboundBound,
     &TurnCountOf<Combat::CombatCoreStatusEffectBound>},
    {StatusCase::RefSeenhanceEnhance, "Enhanced", &Combat::Action::RefSeenhanceEnhance,
     &TurnCountOf<Combat::CombatCoreStatusEffectEnhanced>},
    {StatusCase::RefSemboostMegaboosted, "Megaboosted", &Combat::Action::RefSemboostMegaboosted,
     &TurnCountOf<Combat::CombatCoreStatusEffectMegaBoosted>},
    {StatusCase::RefSeprotectProtected, "Protected", &Combat::Action::RefSeprotectProtected,
     &TurnCountOf<Combat::CombatCoreStatusEffectProtected>},
    {StatusCase::RefSedodgingDodging, "Dodging", &Combat::Action::RefSedodgingDodging,
     &TurnCountOf<Combat::CombatCoreStatusEffectDodging>},
    {StatusCase::RefSeblockingBlocking, "Blocking", &Combat::Action::RefSeblockingBlocking,
     &TurnCountOf<Combat::CombatCoreStatusEffectBlocking>},
};

// The pre-combat stats in the order of the parameters and of the comparison.
struct PreCombatStat
{
    // Also the word searched for in the resolved description when a comparison is styled, so it
    // has to match the wording of the text, including case.
    std::string_view Name;
    // Pointer to the data member, so one loop can read the same stat from different equipables.
    MessageField<Combat::LevelNumber> Combat::PreCombatEffect::*Table;
};
// Reordering the rows renumbers the first four parameters of the equipable texts. It also changes
// which tag wins on a line that names two stats: with Health before Attack, a line naming both
// takes the Health tag.
constexpr PreCombatStat kPreCombatStats[] = {
    {"Health", &Combat::PreCombatEffect::Health},
    {"Shields", &Combat::PreCombatEffect::Shields},
    {"Attack", &Combat::PreCombatEffect::Attack},
    {"Defense", &Combat::PreCombatEffect::Defense},
};

// Shared by the description and the comparison, so the number shown and the number compared come
// from the same read.
int PreCombatValue(const Combat::CombatCoreEquipable& equipable, const PreCombatStat& stat, int level)
{
    return ValueAt(equipable.PreCombatEffects.Get().*stat.Table, level);
}

// The key is used with its prefix as given, whereas the template lookup trims it. The same
// equipable named with and without its prefix therefore finds one template but two different text
// keys.
std::string EquipableTextKey(std::string_view key)
{
    return Text::TextManager::DeriveKey({CombatStringAssembler::EQUIPABLE_TABLE_KEY, key,
                                         Text::TextEnumHelper::EnumToString(GeneralFieldEnum::Description)});
}

// The text part of the action at `index` among the applicable actions of the action task `key`; the error names
// the template and the action.
Core::Result<CombatTextPart> AbilityPart(const State::IGmtManager& gmt, const Combat::Action& action,
                                         std::string_view key, std::size_t index, int level)
{
    using Case = Combat::Action::TypeOneofCase;
    const std::string indexText = std::to_string(index);
    // The index is part of the key: the first applicable action of CCOA_Strike gets
    // "CombatAbilities.CCOA_Strike.0".
    std::string textKey = Text::TextManager::DeriveKey({CombatStringAssembler::ABILITY_TABLE_KEY, key, indexText});
    // Only an error names the place.
    const auto where = [&]
    {
        // Reads key and indexText and not textKey, which has already been moved from when a status
        // effect failure is reported.
        return std::string("Key: ") + std::string(key) + ", action index: " + indexText;
    };
    // Just one branch runs, so textKey is moved at most once. There is no default label: a value
    // outside the enumerators drops out of the switch to the failure at the end.
    switch (action.TypeCase())
    {
    case Case::Attack:
        return CombatStringAssembler::GetAttackData(action, std::move(textKey), level);
    case Case::Heal:
        return CombatStringAssembler::GetHealData(action, std::move(textKey), level);
    case Case::ProcAdd:
        return CombatStringAssembler::GetProcAddData(action, std::move(textKey), level);
    case Case::ProcRemove:
        return CombatStringAssembler::GetProcRemoveData(action, std::move(textKey), level);
    case Case::Energy:
        return CombatStringAssembler::GetEnergyData(action, std::move(textKey), level);
    case Case::Stun:
        return CombatStringAssembler::GetStunData(action, std::move(textKey), level);
    case Case::None:
    {
        // An action without a type is valid only as the carrier of a status effect. With neither
        // set there is nothing to describe.
        if (action.StatusTypeCase() == StatusCase::None)
            return Core::Result<CombatTextPart>::Fail(ErrorCode::InvalidInput,
                                                      "Broken gmt using None action. " + where());
        auto part = CombatStringAssembler::GetStatusEffectData(gmt, action, std::move(textKey), level);
        // The inner failure knows the status but not the action it came from, so the place is
        // appended here and the error code is kept.
        if (!part)
            return Core::Result<CombatTextPart>::Fail(part.Error().Code, part.Error().Message + ". " + where());
        return part;
    }
    }
    return Core::Result<CombatTextPart>::Fail(
        ErrorCode::InvalidInput,
        Core::Format("Action type {0} is out of range. {1}", static_cast<std::int32_t>(action.TypeCase()), where()));
}

// A failed resolve gives an empty string, whatever the text manager may have written to the output
// by then.
std::string Resolve(const ITextManager& texts, const CombatTextPart& part)
{
    std::string resolved;
    if (!texts.TryResolveString(part.Key, resolved, &part.Parameters))
        return {};
    return resolved;
}

} // namespace

std::string CombatStringAssembler::ParseAbilityToFinalString(std::string_view key, int level,
                                                             const State::IGmtManager& gmtManager)
{
    return ParseAbilityToFinalString(key, level, gmtManager, Text::TextManager::Instance());
}

std::string CombatStringAssembler::ParseAbilityToFinalString(std::string_view key, int level,
                                                             const State::IGmtManager& gmtManager,
                                                             const ITextManager& texts)
{
    // An action task that exists but has no applicable action at this level is not an error: the
    // list is empty, both loops are skipped and the result is an empty string without a log entry.
    const auto actions = GetAllActions(key, level, gmtManager);
    if (!actions)
    {
        Log().Error("{0}", actions.Error().Message);
        return {};
    }
    // Every part is built before any resolves: a broken action leaves the whole description out.
    std::vector<CombatTextPart> parts;
    parts.reserve(actions->size());
    for (std::size_t i = 0; i < actions->size(); ++i)
    {
        // The index counts positions in the filtered list, not in the template. If the second of
        // three actions has percentage 0 at this level, the third one is described by text 1, so
        // the texts must be written for the filtered order.
        auto part = AbilityPart(gmtManager, *(*actions)[i], key, i, level);
        if (!part)
        {
            Log().Error("{0}", part.Error().Message);
            return {};
        }
        parts.push_back(std::move(*part));
    }
    // The table texts carry their own spacing and line breaks; a part that does not resolve adds nothing.
    std::string output;
    std::string resolved;
    for (const auto& part : parts)
    {
        // The buffer is reused between parts and appended only on success, so text left from an
        // earlier part is not added twice.
        if (texts.TryResolveString(part.Key, resolved, &part.Parameters))
            output += resolved;
    }
    return output;
}

std::string CombatStringAssembler::ParseEquipableToFinalString(std::string_view key, int level,
                                                               const State::IGmtManager& gmtManager)
{
    return ParseEquipableToFinalString(key, level, gmtManager, Text::TextManager::Instance());
}

std::string CombatStringAssembler::ParseEquipableToFinalString(std::string_view key, int level,
                                                               const State::IGmtManager& gmtManager,
                                                               const ITextManager& texts)
{
    // The lookup uses the trimmed id, while the text key and the error message below use the id as
    // passed in.
    const auto* equipable = gmtManager.TryGet<Equipable>(State::IGmtManager::TrimPrefix<Equipable>(key));
    if (equipable == nullptr)
    {
        Log().Error("{0}", NotFoundMessage<Equipable>(key));
        return {};
    }
    return Resolve(texts, GetEquipableRef(*equipable, EquipableTextKey(key), level));
}

std::string CombatStringAssembler::ParseEquipableComparisonToFinalString(std::string_view key1, std::string_view key2,
                                                                         int level1, int level2,
                                                                         const State::IGmtManager& gmtManager)
{
    return ParseEquipableComparisonToFinalString(key1, key2, level1, level2, gmtManager, Text::TextManager::Instance());
}

std::string CombatStringAssembler::ParseEquipableComparisonToFinalString(std::string_view key1, std::string_view key2,
                                                                         int level1, int level2,
                                                                         const State::IGmtManager& gmtManager,
                                                                         const ITextManager& texts)
{
    const auto* target = gmtManager.TryGet<Equipable>(State::IGmtManager::TrimPrefix<Equipable>(key1));
    const auto* compared = gmtManager.TryGet<Equipable>(State::IGmtManager::TrimPrefix<Equipable>(key2));
    if (target == nullptr || compared == nullptr)
    {
        // When both are missing, only the first key is reported.
        Log().Error("{0}", NotFoundMessage<Equipable>(target == nullptr ? key1 : key2));
        return {};
    }
    // The text key comes from key1 alone: the compared equipable adds no text and influences only
    // the style tags.
    const auto comparison = GetEquipableCompareToRef(*target, *compared, EquipableTextKey(key1), level1, level2);
    // Styling has to follow resolving, since it searches the finished lines for stat names. If the
    // text does not resolve, the description is empty, no name is found in it and the result stays
    // empty.
    return GetStatComparisonDescription(Resolve(texts, comparison.Part), comparison.StatComparisonFormat);
}

// Splits by hand so that the line feeds survive exactly. For "Health 5\nAttack 3" with a Health
// pair, the first line ends at 8 and is wrapped, the line feed is added outside the tag, and the
// second line starts at 9 and is copied as it is.
std::string CombatStringAssembler::GetStatComparisonDescription(std::string_view originalDescription,
                                                                const std::vector<StatStyleTag>& statStyleTags)
{
    std::string output;
    output.reserve(originalDescription.size());
    std::size_t start = 0;
    for (;;)
    {
        const std::size_t end = originalDescription.find('\n', start);
        const std::string_view line =
            originalDescription.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        const StatStyleTag* match = nullptr;
        for (const auto& pair : statStyleTags)
        {
            // A case-sensitive substring search: the name may stand anywhere in the line, also
            // inside a longer word.
            if (line.find(pair.first) != std::string_view::npos)
            {
                match = &pair;
                break;
            }
        }
        if (match != nullptr)
            output.append(match->second).append(line).append(EndStyleTag);
        else
            output.append(line);
        // The last line has no line feed after it, so the loop ends before one is added. A
        // description ending in a line feed gives one more, empty line: start then equals the
        // size, which substr accepts.
        if (end == std::string_view::npos)
            break;
        output += '\n';
        start = end + 1;
    }
    return output;
}

Core::Result<std::vector<const CombatStringAssembler::Action*>>
CombatStringAssembler::GetAllActions(std::string_view key, int level, const State::IGmtManager& gmtManager)
{
    using Out = Core::Result<std::vector<const Action*>>;
    const auto* task = gmtManager.TryGet<Combat::ActionTask>(State::IGmtManager::TrimPrefix<Combat::ActionTask>(key));
    if (task == nullptr)
        return Out::Fail(ErrorCode::NotFound, NotFoundMessage<Combat::ActionTask>(key));
    std::vector<const Action*> actions;
    // Iterating by reference is essential, because the addresses of the elements are kept. They
    // stay usable only as long as the template itself stays in place and unchanged.
    for (const auto& action : task->Actions)
    {
        // An absent percentage table reads as 0 and drops the action as well. Dropping one moves
        // the text index of every action behind it.
        if (ValueAt(action.Percentage, level) != 0)
            actions.push_back(&action);
    }
    return actions;
}

// The result has two layers: a success may still hold no key, so a caller has to check the result
// first and the optional second. These keys name the kind of action, whereas AbilityPart numbers
// the actions.
Core::Result<std::optional<std::string>> CombatStringAssembler::EnumToKey(ActionType type, std::string_view table)
{
    using Out = Core::Result<std::optional<std::string>>;
    switch (type)
    {
    case ActionType::None:
        return std::optional<std::string>();
    case ActionType::Attack:
    case ActionType::Heal:
    case ActionType::ProcAdd:
    case ActionType::ProcRemove:
    case ActionType::Energy:
    case ActionType::Stun:
        return std::optional<std::string>(std::string(table.empty() ? ABILITY_TABLE_KEY : table) + "." +
                                          std::string(Protocol::EnumName(type)));
    }
    return Out::Fail(ErrorCode::InvalidInput,
                     Core::Format("Action type {0} is out of range", static_cast<std::int32_t>(type)));
}

// Takes the list by value and returns it, so callers can pass an empty one or move theirs through.
// Called on an empty list it fills the first five positions, and everything specific to an action
// kind starts at the sixth.
std::vector<TextReference> CombatStringAssembler::AddGenericActionData(const Action& action,
                                                                       std::vector<TextReference> references, int level)
{
    // The generic five, the stat modifiers' two each and room for the few that each kind of action adds: the list
    // is built once, without growing on the way.
    references.reserve(references.size() + 5 + 2 * action.StatMod.size() + 4);
    // An inline target has no template id to name.
    const auto& target = action.Target.Get();
    // The entry is added even when it is empty, because leaving it out would shift all later
    // parameters. The case is checked first so that the id is read only when it is the member that
    // is set.
    references.emplace_back(TokenTypeEnum::Target,
                            target.TargetTypeCase() ==
                                    Combat::ActionTargetWrapper::TargetTypeOneofCase::RefCcotTargetTypeId
                                ? target.RefCcotTargetTypeId()
                                : std::string());
    AddNumberAndPlurality(references, ValueAt(action.Limit, level));
    AddNumberAndPlurality(references, ValueAt(action.Percentage, level));
    return references;
}

// Appended last by the builders that use it: the number of modifiers varies, so anything placed
// after them would have no fixed position.
std::vector<TextReference> CombatStringAssembler::AddStatModReferences(const Action& action,
                                                                       std::vector<TextReference> references, int level)
{
    for (const auto& modifier : action.StatMod)
    {
        AddNumber(references, ValueAt(modifier.CharacterDelta, level));
        AddName(references, TokenTypeEnum::Effect, modifier.CharacterStat);
    }
    return references;
}

// The inner call runs first, so the generic five come before the modifiers. An attack with one
// modifier has 7 parameters, the delta sixth and the stat name seventh.
CombatTextPart CombatStringAssembler::GetAttackData(const Action& action, std::string key, int level)
{
    return {std::move(key), AddStatModReferences(action, AddGenericActionData(action, {}, level), level)};
}

// Amount and percentage take positions six and seven, each as a Number without a Plurality. Both
// are passed even when one of them is 0, so the modifiers start at the eighth position.
CombatTextPart CombatStringAssembler::GetHealData(const Action& action, std::string key, int level)
{
    auto references = AddGenericActionData(action, {}, level);
    AddNumber(references, ValueAt(action.Heal().HealAmt, level));
    AddNumber(references, ValueAt(action.Heal().HealPct, level));
    return {std::move(key), AddStatModReferences(action, std::move(references), level)};
}

// The apply count takes positions six and seven, then each entry adds five: Effect, then Number
// and Plurality of the use count and of the select percentage. Two entries give 5 + 2 + 10 = 17
// parameters before the stat modifiers, whose positions therefore depend on the number of entries.
CombatTextPart CombatStringAssembler::GetProcAddData(const Action& action, std::string key, int level)
{
    const auto& procAdd = action.ProcAdd();
    auto references = AddGenericActionData(action, {}, level);
    AddNumberAndPlurality(references, ValueAt(procAdd.ApplyCount, level));
    for (const auto& entry : procAdd.Entry)
    {
        AddName(references, TokenTypeEnum::Effect, entry.Type);
        AddNumberAndPlurality(references, ValueAt(entry.UseCount, level));
        AddNumberAndPlurality(references, ValueAt(entry.SelectPct, level));
    }
    return {std::move(key), AddStatModReferences(action, std::move(references), level)};
}

// The number of procs takes positions six and seven, so the stat modifiers start at the eighth.
CombatTextPart CombatStringAssembler::GetProcRemoveData(const Action& action, std::string key, int level)
{
    auto references = AddGenericActionData(action, {}, level);
    AddNumberAndPlurality(references, ValueAt(action.ProcRemove().NumOfProcs, level));
    return {std::move(key), AddStatModReferences(action, std::move(references), level)};
}

// The primary amount takes positions six and seven and the ultimate amount eight and nine, so the
// stat modifiers start at the tenth.
CombatTextPart CombatStringAssembler::GetEnergyData(const Action& action, std::string key, int level)
{
    const auto& energy = action.Energy();
    auto references = AddGenericActionData(action, {}, level);
    AddNumberAndPlurality(references, ValueAt(energy.PrimaryAbilityAmount, level));
    // The ultimate amount is passed twice and without a plurality: the texts number their parameters this way.
    const int ultimate = ValueAt(energy.UltimateAbilityAmount, level);
    AddNumber(references, ultimate);
    AddNumber(references, ultimate);
    return {std::move(key), AddStatModReferences(action, std::move(references), level)};
}

// Handles the action type Stun, which has the same parameters as an attack. The stun status effect
// is a different case that goes through GetStatusEffectData and carries a turn count.
CombatTextPart CombatStringAssembler::GetStunData(const Action& action, std::string key, int level)
{
    return GetAttackData(action, std::move(key), level);
}

// Finds the table row for the action's status case and takes the turn count from the referenced
// status template. Unlike the builders above, it adds no stat modifiers: a stun has 5 + 1 + 4 = 10
// parameters, the other statuses 5 + 1 + 2 = 8.
Core::Result<CombatTextPart> CombatStringAssembler::GetStatusEffectData(const State::IGmtManager& gmtManager,
                                                                        const Action& action, std::string key,
                                                                        int level)
{
    using Out = Core::Result<CombatTextPart>;
    for (const auto& status : kStatusReferences)
    {
        if (action.StatusTypeCase() != status.Case)
            continue;
        // Two indirections: the row's accessor yields the id stored in the action, and the row's
        // lookup finds the template of the matching type. The level plays no part, since the turn
        // count is a plain field and not a table.
        const auto turnCount = status.TurnCount(gmtManager, (action.*status.Reference)());
        if (!turnCount)
            return Out::Fail(turnCount.Error().Code, turnCount.Error().Message);
        auto references = AddGenericActionData(action, {}, level);
        references.emplace_back(TokenTypeEnum::Effect, std::string(status.Name));
        AddNumberAndPlurality(references, *turnCount);
        // The stun's turn count is passed twice: the stun texts number their parameters this way.
        if (status.Case == StatusCase::RefSestunStun)
            AddNumberAndPlurality(references, *turnCount);
        return CombatTextPart{std::move(key), std::move(references)};
    }
    // Reached when the action has no status case set, or one without a row in kStatusReferences.
    return Out::Fail(ErrorCode::InvalidInput, Core::Format("The action names no status effect (case {0})",
                                                           static_cast<std::int32_t>(action.StatusTypeCase())));
}

// The four stats fill the first four positions, also when they are 0. Each modifier then adds
// three more, so one in-combat entry with two modifiers gives 4 + 6 = 10 parameters.
CombatTextPart CombatStringAssembler::GetEquipableRef(const Equipable& equipable, std::string key, int level)
{
    std::vector<TextReference> references;
    // Ranged attack and the energy given to allies have no place in the texts.
    for (const auto& stat : kPreCombatStats)
        AddNumber(references, PreCombatValue(equipable, stat, level));
    for (const auto& entry : equipable.InCombatEffects)
    {
        for (const auto& modifier : entry.StatModifier)
        {
            AddNumber(references, ValueAt(modifier.CharacterDelta, level));
            AddName(references, TokenTypeEnum::Effect, modifier.CharacterStat);
            // The task type belongs to the surrounding entry and is repeated for each of its
            // modifiers, which keeps every group at three. An entry without modifiers adds
            // nothing.
            AddName(references, TokenTypeEnum::TaskType, entry.TaskType);
        }
    }
    return {std::move(key), std::move(references)};
}

// Each equipable is read at its own level, so one item can be compared with itself at another
// level. With attack 12 against 10 and equal shields, Attack gets the upgrade tag and Shields gets
// no pair, which leaves its lines unstyled.
CombatComparisonPart CombatStringAssembler::GetEquipableCompareToRef(const Equipable& targetEquip,
                                                                     const Equipable& compareEquip, std::string key,
                                                                     int targetLevel, int compareLevel)
{
    CombatComparisonPart comparison{GetEquipableRef(targetEquip, std::move(key), targetLevel), {}};
    for (const auto& stat : kPreCombatStats)
    {
        const auto tag = GetStyleTagStart(PreCombatValue(targetEquip, stat, targetLevel),
                                          PreCombatValue(compareEquip, stat, compareLevel));
        if (!tag.empty())
            comparison.StatComparisonFormat.emplace_back(std::string(stat.Name), std::string(tag));
    }
    return comparison;
}

// The first argument is the equipable being described, so swapping the two inverts the styles. The
// views refer to the class's string constants and stay valid after the call.
std::string_view CombatStringAssembler::GetStyleTagStart(int stat1, int stat2)
{
    if (stat1 > stat2)
        return PosUpgradeStyle;
    if (stat1 < stat2)
        return NegUpdateStyle;
    return {};
}

} // namespace Ruvadi::UI::Framework
