#pragma once
// The description texts of combat abilities (action task templates) and equipment (equipable templates): every
// level-dependent number of the template is read at the level shown and passed, in a fixed order, as a typed
// parameter of the entry's text in the tables "CombatAbilities" and "CombatCoreEquipable". Stateless; main thread.
//
//     const std::string text = CombatStringAssembler::ParseAbilityToFinalString("CCOA_Strike", level, gmt);
//     const std::string item = CombatStringAssembler::ParseEquipableComparisonToFinalString("CCOEQ_Blade", "CCOEQ_Axe",
//     3, 1, gmt);
//
// A template is named by its id, with or without its kind's prefix ("CCOA_Strike" and "Strike" find one action task);
// the text keys use the id as given ("CombatAbilities.CCOA_Strike.0"), and the tables are written with the prefix.
// A missing template or a broken action gives the empty text and one error naming the template (and the action);
// nothing throws. The forms without a text manager resolve through TextManager::Instance().

#include "core/Result.h"
#include "protocol/combat/CombatcoreCharacter.msg.h"
#include "ui/framework/api/TextReference.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Ruvadi::Protos::Gmt::Combat
{
class CombatCoreEquipable;
} // namespace Ruvadi::Protos::Gmt::Combat

namespace Ruvadi::State
{
class IGmtManager;
} // namespace Ruvadi::State

namespace Ruvadi::UI::Framework
{

class ITextManager;

// One text to resolve: its full key ("Table.entry") and its parameters in token order.
struct CombatTextPart
{
    std::string Key;
    std::vector<TextReference> Parameters;
};

// A stat whose value differs between two equipables, and the style tag that opens its lines.
using StatStyleTag = std::pair<std::string, std::string>;

// An equipable's text part together with the style tags of the stats that differ from the compared equipable.
struct CombatComparisonPart
{
    CombatTextPart Part;
    std::vector<StatStyleTag> StatComparisonFormat;
};

class CombatStringAssembler final
{
public:
    using Action = Protos::Gmt::Combat::Action;
    using ActionType = Protos::Gmt::Combat::Action::TypeOneofCase;
    using Equipable = Protos::Gmt::Combat::CombatCoreEquipable;

    static constexpr std::string_view ABILITY_TABLE_KEY = "CombatAbilities";
    static constexpr std::string_view EQUIPABLE_TABLE_KEY = "CombatCoreEquipable";
    // Named styles of the rich-text renderer's style sheet; the tags reach the text display unchanged.
    static constexpr std::string_view PosUpgradeStyle = "<style=\"upgradePos\">";
    static constexpr std::string_view NegUpdateStyle = "<style=\"upgradeNeg\">";
    static constexpr std::string_view EndStyleTag = "</style>";

    CombatStringAssembler() = delete;

    // The description of the action task `key` at `level`: the texts "CombatAbilities.<key>.<i>" of its actions
    // that apply at the level (i counts those only), joined with nothing between them.
    [[nodiscard]] static std::string ParseAbilityToFinalString(std::string_view key, int level,
                                                               const State::IGmtManager& gmtManager);
    [[nodiscard]] static std::string ParseAbilityToFinalString(std::string_view key, int level,
                                                               const State::IGmtManager& gmtManager,
                                                               const ITextManager& texts);
    // The text "CombatCoreEquipable.<key>.Description" of the equipable `key` at `level`.
    [[nodiscard]] static std::string ParseEquipableToFinalString(std::string_view key, int level,
                                                                 const State::IGmtManager& gmtManager);
    [[nodiscard]] static std::string ParseEquipableToFinalString(std::string_view key, int level,
                                                                 const State::IGmtManager& gmtManager,
                                                                 const ITextManager& texts);
    // The description of `key1` at `level1`, its lines of a stat that differs from `key2` at `level2` styled.
    [[nodiscard]] static std::string ParseEquipableComparisonToFinalString(std::string_view key1, std::string_view key2,
                                                                           int level1, int level2,
                                                                           const State::IGmtManager& gmtManager);
    [[nodiscard]] static std::string ParseEquipableComparisonToFinalString(std::string_view key1, std::string_view key2,
                                                                           int level1, int level2,
                                                                           const State::IGmtManager& gmtManager,
                                                                           const ITextManager& texts);

    // Each line (split at line feeds) that names the stat of a pair, the first such pair in list order, is
    // wrapped in that pair's tag and EndStyleTag.
    [[nodiscard]] static std::string GetStatComparisonDescription(std::string_view originalDescription,
                                                                  const std::vector<StatStyleTag>& statStyleTags);

    // The actions of the action task `key`, in order, whose percentage at `level` is not 0; borrowed from the
    // template manager. NotFound when there is no such template.
    [[nodiscard]] static Core::Result<std::vector<const Action*>> GetAllActions(std::string_view key, int level,
                                                                                const State::IGmtManager& gmtManager);
    // table ("CombatAbilities" when empty) + "." + the case's name; nothing for the case None; InvalidInput for
    // a value that is no action case.
    [[nodiscard]] static Core::Result<std::optional<std::string>> EnumToKey(ActionType type, std::string_view table);

    // Target, then Number and Plurality of the limit, then of the percentage.
    [[nodiscard]] static std::vector<TextReference>
    AddGenericActionData(const Action& action, std::vector<TextReference> references, int level);
    // Number of the delta and Effect of the stat, for each stat modifier.
    [[nodiscard]] static std::vector<TextReference>
    AddStatModReferences(const Action& action, std::vector<TextReference> references, int level);

    [[nodiscard]] static CombatTextPart GetAttackData(const Action& action, std::string key, int level);
    [[nodiscard]] static CombatTextPart GetHealData(const Action& action, std::string key, int level);
    [[nodiscard]] static CombatTextPart GetProcAddData(const Action& action, std::string key, int level);
    [[nodiscard]] static CombatTextPart GetProcRemoveData(const Action& action, std::string key, int level);
    [[nodiscard]] static CombatTextPart GetEnergyData(const Action& action, std::string key, int level);
    [[nodiscard]] static CombatTextPart GetStunData(const Action& action, std::string key, int level);
    // The part of an action without a type that names a status effect: generic, the status's name and its turn
    // count (twice for the stun). NotFound when the status template is missing, InvalidInput when the action
    // names no status effect.
    [[nodiscard]] static Core::Result<CombatTextPart>
    GetStatusEffectData(const State::IGmtManager& gmtManager, const Action& action, std::string key, int level);

    // Number of health, shields, attack and defense at `level`, then Number, Effect and TaskType of every
    // in-combat stat modifier.
    [[nodiscard]] static CombatTextPart GetEquipableRef(const Equipable& equipable, std::string key, int level);
    // GetEquipableRef of the target, with the style tags of Health, Shields, Attack and Defense (in that order)
    // whose target value differs from the compared one.
    [[nodiscard]] static CombatComparisonPart GetEquipableCompareToRef(const Equipable& targetEquip,
                                                                       const Equipable& compareEquip, std::string key,
                                                                       int targetLevel, int compareLevel);

    // PosUpgradeStyle when stat1 is higher, NegUpdateStyle when lower, empty when equal.
    [[nodiscard]] static std::string_view GetStyleTagStart(int stat1, int stat2);
};

} // namespace Ruvadi::UI::Framework
