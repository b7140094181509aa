/*
 * Reduces a condition tree to one bool by recursion: Walk picks a branch by the node's case, the
 * And, Or and Not helpers call back into Walk, and the leaves ask a service of the locator. A
 * failure at any depth unwinds the whole walk and leaves Evaluate as an error, which is distinct
 * from false. The caller's provider is passed down unchanged, since it supplies both the character
 * in question and the variables of numeric operands. Services are looked up during the call, so
 * they must be installed before the first evaluation that needs them; the campaign manager may
 * still be absent.
 */
#include "state/rules/ConditionalManager.h"

#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "progression/api/ICampaignManager.h"
#include "protocol/gmt/Conditional.msg.h"
#include "protocol/gmt/NumExpression.msg.h"
#include "protocol/inventory/PlayerCharacter.msg.h"
#include "protocol/inventory/QuestGiverItem.msg.h"
#include "protocol/runtime/EnumNames.h"
#include "protocol/world/Questgiver.msg.h"
#include "state/api/IAltRealitiesManager.h"
#include "state/api/IGmtManager.h"
#include "state/api/IInventoryManager.h"
#include "state/api/IQuestGiverManager.h"
#include "state/api/IRosterManager.h"
#include "state/rules/ExpressionException.h"
#include "state/rules/INumExpressionManager.h"
#include "state/rules/SimpleExpressionVariableProvider.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

namespace Ruvadi::State::Rules
{
namespace
{

namespace Gmt = Protos::Gmt;
using Case = Gmt::ConditionalProto::ConditionOneofCase;
using Op = Gmt::NumTest::Types::OpEnum;

const Core::LogGroup& Log()
{
    // Bound on the first call, not during the static initialisation of this file, and reused
    // afterwards.
    static const Core::LogGroup& s_log = Core::LogGroup::Create("manager.conditional_manager", Core::LogLevel::Error);
    return s_log;
}

const IRosterManager& Roster()
{
    return Core::Singleton<IRosterManager>::Require();
}

// Turns the id written in a condition into the one that the inventory and roster are asked about.
// The provider goes along because the answer can depend on the character being tested.
std::string Key(std::string_view characterId, const IExpressionVariableProvider* provider)
{
    return Roster().ResolveGenericCharacterId(characterId, provider);
}

// The mission's place, or nothing with the Error line. Without a campaign manager (the campaigns have not landed)
// no mission is found.
template <class Mission> std::optional<Progression::ICampaignManager::MissionIndex> FindMission(const Mission& mission)
{
    const auto* campaigns = Core::Singleton<Progression::ICampaignManager>::Get(); // Get: campaigns land late
    // A missing manager and an unknown mission both end as an empty optional, so callers have one
    // test to make. Their later Require of the same manager is reached only after a find, which
    // needed the manager to be there.
    auto found = campaigns != nullptr ? campaigns->GetCampaignDataFromCampaignAndMission(mission.RefCaCampaign,
                                                                                         mission.RefCamCampaignMission)
                                      : std::nullopt;
    if (!found)
        Log().Error("Campaign mission not found {0} {1}", mission.RefCaCampaign, mission.RefCamCampaignMission);
    return found;
}

// Asks the memory for a member's payload ahead of its turn: each member of a tree is a block of its own, so a walk
// that waits for one after the other spends most of its time waiting. Evaluates nothing and reads only the member's
// slot, so the order in which And and Or decide is unchanged.
void Prefetch(const Gmt::ConditionalProto& condition)
{
    const void* payload = nullptr;
    switch (condition.ConditionCase())
    {
    case Case::NumTest:
        payload = &condition.NumTest();
        break;
    case Case::And:
        payload = &condition.And();
        break;
    case Case::Or:
        payload = &condition.Or();
        break;
    case Case::Not:
        payload = &condition.Not();
        break;
    case Case::IsCharUnlocked:
        payload = &condition.IsCharUnlocked();
        break;
    // Other cases get no hint. Leaving a case out here costs time but cannot change a result.
    default:
        return;
    }
    // Only a hint to the processor: it does not fault on a bad address and changes nothing the
    // program can observe.
    __builtin_prefetch(payload);
}

// The first members of an And or Or, asked for before the first is walked (a long list, which And and Or may leave
// early, is not read ahead whole).
void PrefetchMembers(const std::vector<Gmt::ConditionalProto>& members)
{
    constexpr std::size_t kAhead = 8;
    // Keeps the loop inside a short or empty list: 3 members get 3 hints, 20 members get 8.
    const std::size_t count = std::min(members.size(), kAhead);
    for (std::size_t i = 0; i < count; ++i)
        Prefetch(members[i]);
}

// An operand's value: a constant read in place, anything else through the expression evaluator.
double Operand(const INumExpressionManager& expressions, const Gmt::NumExpressionProto& operand,
               const IExpressionVariableProvider* provider)
{
    if (operand.TypeCase() == Gmt::NumExpressionProto::TypeOneofCase::Value)
        return operand.Value();
    // A failed operand arrives as a value and is thrown again with its code and message, so it
    // ends the walk instead of being compared as a number.
    return ValueOrThrow(expressions.Evaluate(operand, provider));
}

} // namespace

void ConditionalManager::Create()
{
    // Must run before FilterCharacterSetByCondition is used, because that method finds the
    // evaluator through the locator and not through this.
    Core::Singleton<IConditionalManager>::Set(std::make_shared<ConditionalManager>());
    Log().Trace("Conditional Manager Created");
}

Core::Result<bool> ConditionalManager::Evaluate(const Gmt::ConditionalProto& condition,
                                                const IExpressionVariableProvider* provider) const
{
    // Capturing by reference is enough here, since the lambda runs to its end before
    // CatchEvaluationError returns.
    return CatchEvaluationError<bool>([&] { return Walk(condition, provider); });
}

Core::Result<bool> ConditionalManager::Evaluate(std::string_view conditionalId,
                                                const IExpressionVariableProvider* provider) const
{
    // No id means no condition, which holds.
    if (conditionalId.empty())
        return true;
    const auto* condition = Core::Singleton<IGmtManager>::Require().TryGet<Gmt::ConditionalProto>(conditionalId);
    // An unknown id is a plain false, not an error, and nothing is logged here.
    if (condition == nullptr)
        return false;
    return Evaluate(*condition, provider);
}

bool ConditionalManager::Walk(const Gmt::ConditionalProto& condition, const IExpressionVariableProvider* provider) const
{
    switch (condition.ConditionCase())
    {
    // A node with no case set holds, so a default-constructed condition restricts nothing.
    case Case::None:
        return true;
    case Case::NumTest:
        return EvaluateNumTest(condition.NumTest(), provider);
    case Case::And:
        return EvaluateAnd(condition.And(), provider);
    case Case::Or:
        return EvaluateOr(condition.Or(), provider);
    case Case::Not:
        return EvaluateNot(condition.Not(), provider);
    // For the two constants the case itself is the answer; the payload is not read.
    case Case::TrueValue:
        return true;
    case Case::FalseValue:
        return false;
    case Case::IsCharUnlocked:
        return Core::Singleton<IInventoryManager>::Require().Get<Protos::Inventory::PlayerCharacter>(
                   Key(condition.IsCharUnlocked().RefCiCharacterId, provider)) != nullptr;
    // The id in the condition is compared as written, without passing through Key; only the
    // provider's side is resolved.
    case Case::IsCharacter:
        // The character in question: the provider's generic character, or none.
        return Key({}, provider) == condition.IsCharacter().RefCiCharacterId;
    case Case::IsAlignment:
    {
        const auto& alignment = condition.IsAlignment();
        return Roster().IsCharacterAlignment(Key(alignment.RefCiCharacterId, provider), alignment.Alignment);
    }
    case Case::IsRank:
    {
        const auto& rank = condition.IsRank();
        return Roster().IsCharacterRank(Key(rank.RefCiCharacterId, provider), rank.Rank);
    }
    case Case::HasFaction:
    {
        const auto& faction = condition.HasFaction();
        return Roster().HasCharacterFactionId(Key(faction.RefCiCharacterId, provider), faction.RefFacFaction);
    }
    case Case::HasTrait:
    {
        const auto& trait = condition.HasTrait();
        return Roster().HasCharacterTrait(Key(trait.RefCiCharacterId, provider), trait.Trait);
    }
    case Case::HasQuest:
        return EvaluateHasQuest(condition.HasQuest());
    case Case::IsQuestComplete:
        return EvaluateIsQuestComplete(condition.IsQuestComplete());
    case Case::IsPlayerReality:
        return EvaluateIsPlayerReality(condition.IsPlayerReality());
    case Case::IsCampaignAvailable:
        return EvaluateIsCampaignAvailable(condition.IsCampaignAvailable());
    case Case::IsCampaignActivated:
        return EvaluateIsCampaignActivated(condition.IsCampaignActivated());
    case Case::IsCampaignComplete:
        return EvaluateIsCampaignComplete(condition.IsCampaignComplete());
    // Throwing matters here: if an undecidable node returned false, a Not above it would turn that
    // into true.
    default:
        // The day of the week and the proximity to a place are decided by the server, never here.
        throw ExpressionException("Invalid Condition case: " +
                                  std::string(Protocol::EnumName(condition.ConditionCase())));
    }
}

// Evaluates the condition once for each id, with that id as the provider's string value. Order and
// duplicates of the input are kept. For a, b and c, where a holds, b does not and c fails, the
// result is just a, with a warning for c.
std::vector<std::string> ConditionalManager::FilterCharacterSetByCondition(const std::vector<std::string>& characterSet,
                                                                           const Gmt::ConditionalProto& condition) const
{
    const auto& conditions = Core::Singleton<IConditionalManager>::Require();
    // One provider serves all rounds; its StringValue is overwritten before each evaluation.
    SimpleExpressionVariableProvider character;
    std::vector<std::string> kept;
    for (const auto& key : characterSet)
    {
        character.StringValue = key;
        // Two separate questions follow: !holds asks whether the evaluation failed, *holds what it
        // answered. A successful false is dropped without a log line.
        const auto holds = conditions.Evaluate(condition, &character);
        if (!holds)
            Log().Warning("condition for character {0} cannot be evaluated ({1}); left out", key,
                          holds.Error().Message);
        else if (*holds)
            kept.push_back(key);
    }
    return kept;
}

bool ConditionalManager::EvaluateNumTest(const Gmt::NumTest& test, const IExpressionVariableProvider* provider) const
{
    const auto& expressions = Core::Singleton<INumExpressionManager>::Require();
    // Asks for the right operand's memory while the left one is being evaluated.
    __builtin_prefetch(&test.Right.Get());
    // Both operands are evaluated before the operator is looked at, so a failing operand is
    // reported ahead of an invalid operator.
    const double left = Operand(expressions, test.Left.Get(), provider);
    const double right = Operand(expressions, test.Right.Get(), provider);
    switch (test.Op)
    {
    case Op::OP_LESS:
        return left < right;
    case Op::OP_LESS_EQUAL:
        return left <= right;
    case Op::OP_GREATER:
        return left > right;
    case Op::OP_GREATER_EQUAL:
        return left >= right;
    // Exact comparison of doubles, with no tolerance: 3.0 equals 3.0, but a computed 0.1 + 0.2
    // does not equal 0.3.
    case Op::OP_EQUAL:
        return left == right;
    case Op::OP_NOT_EQUAL:
        return left != right;
    default:
        throw ExpressionException("Operation is invalid.");
    }
}

// An empty list holds. Members after the first false are not walked, so their failures stay
// unseen: false followed by a failing member gives false, while the reverse order gives the error.
bool ConditionalManager::EvaluateAnd(const Gmt::AndCond& all, const IExpressionVariableProvider* provider) const
{
    const auto& members = all.Conditional;
    PrefetchMembers(members);
    for (std::size_t i = 0; i < members.size(); ++i)
    {
        if (!Walk(members[i], provider))
            return false;
    }
    return true;
}

// The mirror of EvaluateAnd: an empty list does not hold, and the first true hides any failure in
// later members.
bool ConditionalManager::EvaluateOr(const Gmt::OrCond& any, const IExpressionVariableProvider* provider) const
{
    const auto& members = any.Conditional;
    PrefetchMembers(members);
    for (std::size_t i = 0; i < members.size(); ++i)
    {
        if (Walk(members[i], provider))
            return true;
    }
    return false;
}

// Negates answers only; a failure inside passes through as a failure. A Not around an unset node
// is false, because the unset node holds.
bool ConditionalManager::EvaluateNot(const Gmt::NotCond& negated, const IExpressionVariableProvider* provider) const
{
    return !Walk(negated.Conditional.Get(), provider);
}

bool ConditionalManager::EvaluateHasQuest(const Gmt::HasQuest& quest)
{
    using Entry = Gmt::HasQuest::QuestEntryOneofCase;
    // The condition names either a quest or a character; with neither set it is false.
    switch (quest.QuestEntryCase())
    {
    case Entry::RefQgQuestId:
        return Core::Singleton<IQuestGiverManager>::Require().IsQuestInProgress(quest.RefQgQuestId());
    case Entry::RefCiCharacter:
    {
        const auto& character = quest.RefCiCharacter();
        // Without this test an empty reference would match any held quest giver whose template
        // names no character.
        if (character.empty())
            return false;
        const auto& templates = Core::Singleton<IGmtManager>::Require();
        auto walk = Core::Singleton<IInventoryManager>::Require().Enumerate<Protos::Inventory::QuestGiverItemProto>();
        // The step is tested first for an answer at all, then for another item. Either one ends
        // the loop, and without a match so far the result is false.
        for (auto step = walk.MoveNext(); step && *step; step = walk.MoveNext())
            if (templates.Get<Gmt::QuestGiverProto>(walk.Current().Id).RefCiCharInfo == character)
                return true;
        return false;
    }
    default:
        return false;
    }
}

bool ConditionalManager::EvaluateIsQuestComplete(const Gmt::IsQuestComplete& quest)
{
    return Core::Singleton<IQuestGiverManager>::Require().IsQuestComplete(quest.RefQgQuestId);
}

bool ConditionalManager::EvaluateIsPlayerReality(const Gmt::IsPlayerReality& reality)
{
    return Core::Singleton<IAltRealitiesManager>::Require().CurrentRealityId() == reality.RefArpRealityId;
}

bool ConditionalManager::EvaluateIsCampaignAvailable(const Gmt::IsCampaignAvailable& mission)
{
    const auto found = FindMission(mission);
    // The test of found comes first, because the indexes may be read only after a find. An unknown
    // mission is therefore false, and a Not around it holds.
    return found && Core::Singleton<Progression::ICampaignManager>::Require().IsCampaignMissionAvailable(
                        mission.RefCaCampaign, found->ChapterIndex, found->MissionIndex, 0);
}

bool ConditionalManager::EvaluateIsCampaignActivated(const Gmt::IsCampaignActivated& mission)
{
    const auto found = FindMission(mission);
    if (!found)
        return false;
    const auto progress = Core::Singleton<Progression::ICampaignManager>::Require().GetCampaignMissionProgress(
        mission.RefCaCampaign, found->ChapterIndex, found->MissionIndex, 0);
    // A mission without a progress record counts as not activated.
    return progress && progress->Activated;
}

bool ConditionalManager::EvaluateIsCampaignComplete(const Gmt::IsCampaignComplete& mission)
{
    const auto found = FindMission(mission);
    // As with availability, an unknown mission is false and not an error; the log line from
    // FindMission is the only trace.
    return found && Core::Singleton<Progression::ICampaignManager>::Require().IsCampaignMissionComplete(
                        mission.RefCaCampaign, found->ChapterIndex, found->MissionIndex, 0);
}

} // namespace Ruvadi::State::Rules
