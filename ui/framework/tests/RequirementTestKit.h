#pragma once
// What the tests of the requirement lines share: a condition service that answers each node by its kind, a roster
// that resolves generic character keys as the game's roster does, both installed for the fixture's life, and
// builders of the conditions the lines come from. Test-only.

#include "core/Result.h"
#include "core/Singleton.h"
#include "protocol/combat/CombatcoreCharacter.msg.h"
#include "protocol/gmt/Conditional.msg.h"
#include "protocol/gmt/NumExpression.msg.h"
#include "protocol/inventory/PlayerCharacter.msg.h"
#include "state/api/IConditionalManager.h"
#include "state/api/IExpressionVariableProvider.h"
#include "state/api/IRosterManager.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace Ruvadi::UI::Framework::Testing
{

namespace Gmt = Protos::Gmt;
using Condition = Gmt::ConditionalProto::ConditionOneofCase;
using Op = Gmt::NumTest::Types::OpEnum;

// Answers an inline condition by the kind of its node: held, failing to evaluate, or not held; notes each node
// asked, by kind.
class KindConditions final : public State::IConditionalManager
{
public:
    [[nodiscard]] Core::Result<bool> Evaluate(const Gmt::ConditionalProto& conditionalProto,
                                              const State::IExpressionVariableProvider* provider) const override
    {
        Asked.push_back(conditionalProto.ConditionCase());
        Providers.push_back(provider);
        if (Broken)
            throw std::runtime_error("condition service broke");
        if (Failing.contains(conditionalProto.ConditionCase()))
            return Core::Result<bool>::Fail(Core::ErrorCode::InvalidInput, "cannot be evaluated");
        return Core::Result<bool>::Ok(Holding.contains(conditionalProto.ConditionCase()));
    }
    [[nodiscard]] Core::Result<bool> Evaluate(std::string_view /*conditionalId*/,
                                              const State::IExpressionVariableProvider* /*provider*/) const override
    {
        return Core::Result<bool>::Fail(Core::ErrorCode::InvalidInput, "condition templates are not asked for");
    }
    [[nodiscard]] std::vector<std::string>
    FilterCharacterSetByCondition(const std::vector<std::string>& /*characterSet*/,
                                  const Gmt::ConditionalProto& /*condition*/) const override
    {
        return {};
    }

    std::set<Condition> Holding;
    std::set<Condition> Failing;
    bool Broken = false; // a bug of the service: every evaluation throws
    mutable std::vector<Condition> Asked;
    mutable std::vector<const State::IExpressionVariableProvider*> Providers;
};

// Resolves a character key as the game's roster does: a key it knows stands for itself, any other is the generic
// character the caller's variables name. Also names the heroes of Names and answers the skill powers of
// SkillPowers (0 for any other), lists the Playable and Unlocked keys and the two roster orders and hands out the hero
// Records; nothing else is asked of it.
class GenericRoster final : public State::IRosterManager
{
public:
    [[nodiscard]] std::string
    ResolveGenericCharacterId(std::string_view key, const State::IExpressionVariableProvider* provider) const override
    {
        if (!key.empty() && Known.contains(std::string(key)))
            return std::string(key);
        return provider != nullptr ? provider->GetStringValue(GENERIC_CHAR_ID_CONTEXT_KEY) : std::string();
    }

    std::set<std::string> Known;
    std::vector<std::string> Playable;  // every playable hero's key, in roster order
    std::vector<std::string> Unlocked;  // the unlocked heroes' keys, in the unlocked set's order
    std::vector<std::string> WithSkill; // what GetUnlockedCharactersWithSkill answers, whatever the skill
    std::map<int, std::string> Loadout; // the saved hero loadout by slot
    std::map<std::string, Protos::Inventory::PlayerCharacter, std::less<>> Records;
    std::map<std::string, std::string, std::less<>> Names;
    std::vector<std::string> ByUnlocked; // the unlocked-first roster order
    std::vector<std::string> ByName;     // the roster order of the name sort
    std::map<std::tuple<std::string, Protos::Common::SkillSetType, Protos::Common::CharacterSkillType>, int>
        SkillPowers;

    [[nodiscard]] std::vector<std::string> GetAllPlayableCharacterKeysSet() const override { return Playable; }
    [[nodiscard]] std::vector<std::string> GetUnlockedCharacterKeysSet(bool) const override { return Unlocked; }
    [[nodiscard]] const Gmt::CharacterInfoProto* GetCharacterInfo(std::string_view) const override { return nullptr; }
    [[nodiscard]] std::optional<std::string> GetCharacterName(std::string_view key) const override
    {
        const auto found = Names.find(key);
        return found != Names.end() ? std::optional<std::string>(found->second) : std::nullopt;
    }
    [[nodiscard]] Protos::Common::CharacterRarity GetCharacterRarity(std::string_view) const override { return {}; }
    [[nodiscard]] bool IsCharacterAlignment(std::string_view, Protos::Common::CharacterAlignment) const override
    {
        return false;
    }
    [[nodiscard]] bool IsCharacterRank(std::string_view, Protos::Common::CharacterRank) const override { return false; }
    [[nodiscard]] bool HasCharacterFactionId(std::string_view, std::string_view) const override { return false; }
    [[nodiscard]] bool HasCharacterTrait(std::string_view, Protos::Common::CharacterTrait) const override
    {
        return false;
    }
    [[nodiscard]] const Protos::Inventory::PlayerCharacter* GetPlayerCharacter(std::string_view key) const override
    {
        const auto found = Records.find(key);
        return found != Records.end() ? &found->second : nullptr;
    }
    [[nodiscard]] const Gmt::PlayableCharacterProto* GetPlayableCharacter(std::string_view) const override
    {
        return nullptr;
    }
    [[nodiscard]] std::vector<SkillPair> GetCharacterAllSkills(std::string_view, const Gmt::PlayableCharacterProto*,
                                                               bool) const override
    {
        return {};
    }
    [[nodiscard]] const Gmt::CharacterSkillSetProto*
    GetCharacterSkillSetOfType(std::string_view, Protos::Common::SkillSetType) const override
    {
        return nullptr;
    }
    [[nodiscard]] int GetCharacterLevelShardRequirement(std::string_view) const override { return 0; }
    [[nodiscard]] int GetPlayerCharacterLevel(std::string_view,
                                              const Protos::Inventory::PlayerCharacter*) const override
    {
        return 0;
    }
    [[nodiscard]] int GetPlayerCharacterRank(std::string_view, const Protos::Inventory::PlayerCharacter*) const override
    {
        return 0;
    }
    [[nodiscard]] int GetCharacterMaxRank(std::string_view) const override { return 0; }
    [[nodiscard]] int GetCharacterRankExpForRank(std::string_view, int) const override { return 0; }
    [[nodiscard]] std::vector<std::string>
    GetUnlockedCharactersWithSkill(Protos::Common::SkillSetType, Protos::Common::CharacterSkillType) const override
    {
        return WithSkill;
    }
    [[nodiscard]] std::vector<std::string>
    GetAllPlayableCharactersWithOutSkill(Protos::Common::SkillSetType,
                                         Protos::Common::CharacterSkillType) const override
    {
        return {};
    }
    [[nodiscard]] int GetSkillRatingForCharacter(std::string_view, int, Protos::Common::SkillSetType,
                                                 Protos::Common::CharacterSkillType) const override
    {
        return 0;
    }
    [[nodiscard]] int GetSkillPowerForCharacter(std::string_view id, Protos::Common::SkillSetType setType,
                                                Protos::Common::CharacterSkillType skillType) const override
    {
        const auto found = SkillPowers.find({std::string(id), setType, skillType});
        return found != SkillPowers.end() ? found->second : 0;
    }
    [[nodiscard]] const std::vector<Protos::Common::CharacterTrait>*
    GetCharacterTraitsSet(std::string_view, const Gmt::CharacterInfoProto*) const override
    {
        return nullptr;
    }
    [[nodiscard]] std::vector<Gmt::Combat::ActionTask> GetCharacterAbilities(std::string_view,
                                                                             std::optional<int>) const override
    {
        return {};
    }
    [[nodiscard]] const std::vector<std::string>* GetCharacterFactionIds(std::string_view,
                                                                         const Gmt::CharacterInfoProto*) const override
    {
        return nullptr;
    }
    [[nodiscard]] std::string_view GenericCharacterIdContextKey() const override { return GENERIC_CHAR_ID_CONTEXT_KEY; }
    [[nodiscard]] int GetCostForCharacters(const std::vector<std::string>&) const override { return 0; }
    [[nodiscard]] bool IsCharacterAvailable(std::string_view) const override { return false; }
    [[nodiscard]] Protos::Inventory::AvailabilityStatus
    GetCharacterAvailability(std::string_view, const Protos::Inventory::PlayerCharacter*) const override
    {
        return {};
    }
    [[nodiscard]] int GetCharacterTotalHealth(std::string_view, const Protos::Inventory::PlayerCharacter*, int,
                                              std::optional<int>) const override
    {
        return -1;
    }
    [[nodiscard]] int GetCharacterTotalShield(std::string_view, const Protos::Inventory::PlayerCharacter*, int,
                                              std::optional<int>) const override
    {
        return -1;
    }
    [[nodiscard]] int GetCharacterAttackValue(std::string_view, const Protos::Inventory::PlayerCharacter*, int,
                                              std::optional<int>) const override
    {
        return -1;
    }
    [[nodiscard]] int GetCharacterDefenseValue(std::string_view, const Protos::Inventory::PlayerCharacter*, int,
                                               std::optional<int>) const override
    {
        return -1;
    }
    [[nodiscard]] std::map<int, std::string> GetCharactersInLoadout() const override { return Loadout; }
    void SetCharacterInLoadout(std::string_view, int, Callback, FailureCallback) override {}
    [[nodiscard]] std::vector<std::string> GetRosterSortedByUnlocked() const override { return ByUnlocked; }
    [[nodiscard]] std::vector<std::string> GetRosterSortedByAlphabetical() const override { return ByName; }
};

// The two services installed for the holder's life.
class RequirementServices
{
public:
    std::shared_ptr<KindConditions> Conditions = std::make_shared<KindConditions>();
    std::shared_ptr<GenericRoster> Roster = std::make_shared<GenericRoster>();

private:
    Core::Singleton<State::IConditionalManager>::Restore m_conditionsSwap =
        Core::Singleton<State::IConditionalManager>::Temp(Conditions);
    Core::Singleton<State::IRosterManager>::Restore m_rosterSwap = Core::Singleton<State::IRosterManager>::Temp(Roster);
};

inline Gmt::NumExpressionProto Constant(double value)
{
    Gmt::NumExpressionProto expression;
    expression.SetValue(value);
    return expression;
}

inline Gmt::ConditionalProto NumericTest(Gmt::NumExpressionProto left, Op op, Gmt::NumExpressionProto right)
{
    Gmt::ConditionalProto condition;
    auto& test = condition.MutableNumTest();
    test.Left = std::move(left);
    test.Op = op;
    test.Right = std::move(right);
    return condition;
}

inline Gmt::NumExpressionProto SkillRating(Protos::Common::CharacterSkillType skill)
{
    Gmt::NumExpressionProto expression;
    expression.MutableCharSkillRating().Skill = skill;
    return expression;
}

inline Gmt::NumExpressionProto SkillPower(Protos::Common::CharacterSkillType skill)
{
    Gmt::NumExpressionProto expression;
    expression.MutableCharSkillPower().Skill = skill;
    return expression;
}

inline Gmt::NumExpressionProto Level(std::string character)
{
    Gmt::NumExpressionProto expression;
    expression.MutableCharacterLevel().RefCiCharacterId = std::move(character);
    return expression;
}

inline Gmt::ConditionalProto Faction(Protos::Common::CharacterFaction faction)
{
    Gmt::ConditionalProto condition;
    condition.MutableHasFaction().Faction = faction;
    return condition;
}

inline Gmt::ConditionalProto Trait(Protos::Common::CharacterTrait trait)
{
    Gmt::ConditionalProto condition;
    condition.MutableHasTrait().Trait = trait;
    return condition;
}

inline Gmt::ConditionalProto IsHero(std::string character)
{
    Gmt::ConditionalProto condition;
    condition.MutableIsCharacter().RefCiCharacterId = std::move(character);
    return condition;
}

inline Gmt::ConditionalProto And(std::vector<Gmt::ConditionalProto> children)
{
    Gmt::ConditionalProto condition;
    condition.MutableAnd().Conditional = std::move(children);
    return condition;
}

inline Gmt::ConditionalProto Or(std::vector<Gmt::ConditionalProto> children)
{
    Gmt::ConditionalProto condition;
    condition.MutableOr().Conditional = std::move(children);
    return condition;
}

inline Gmt::ConditionalProto Not(Gmt::ConditionalProto child)
{
    Gmt::ConditionalProto condition;
    condition.MutableNot().Conditional = std::move(child);
    return condition;
}

} // namespace Ruvadi::UI::Framework::Testing
