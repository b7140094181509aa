/*
 * Walks a condition tree depth first and turns the nodes it knows into requirement lines, in the
 * order they stand in the tree. AppendLines picks the case for each node, and a numeric test goes
 * through GetRequirementFromNumTest, which may refuse it. The condition service decides whether a
 * line is met and the roster service resolves the hero of a level test, both with the caller's
 * provider handed down unchanged. Nothing is kept between calls but the log group.
 */
#include "ui/framework/elements/ConditionalRequirementHelper.h"

#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "protocol/gmt/Conditional.msg.h"
#include "protocol/gmt/NumExpression.msg.h"
#include "protocol/runtime/EnumNames.h"
#include "state/api/IConditionalManager.h"
#include "state/api/IRosterManager.h"
#include "state/rules/CombatMath.h"
#include "state/rules/ExpressionException.h"

#include <string>
#include <string_view>
#include <utility>

namespace Ruvadi::UI::Framework
{

namespace
{

namespace Gmt = Protos::Gmt;
using Condition = Gmt::ConditionalProto::ConditionOneofCase;
using Expr = Gmt::NumExpressionProto::TypeOneofCase;
using Op = Gmt::NumTest::Types::OpEnum;
using RequirementData = ConditionalRequirementHelper::RequirementData;

const Core::LogGroup& Log()
{
    // Created on first use, so it does not depend on the order in which static objects of
    // different files are initialised.
    static const Core::LogGroup& s_log =
        Core::LogGroup::Create("ui.conditional_requirement_helper", Core::LogLevel::Error);
    return s_log;
}

// Whether the node holds now; a node that cannot be evaluated is shown as not met (the service logs why).
bool Holds(const Gmt::ConditionalProto& node, const State::IExpressionVariableProvider* provider)
{
    return Core::Singleton<State::IConditionalManager>::Require().Holds(node, provider);
}

// The hero a level test names: a generic key resolved through the caller's variables. A provider that cannot
// answer leaves the key as the template gives it.
std::string CharacterName(std::string_view key, const State::IExpressionVariableProvider* provider)
{
    // An evaluation failure comes back as a value here, so an unresolvable hero costs only the
    // display name and the remaining lines are still built.
    auto resolved = State::Rules::CatchEvaluationError<std::string>(
        [&] { return Core::Singleton<State::IRosterManager>::Require().ResolveGenericCharacterId(key, provider); });
    if (resolved)
        return std::move(resolved).Value();
    Log().Warning("requirement line of character {0} shows the key: {1}", key, resolved.Error().Message);
    return std::string(key);
}

// Appends to the caller's list without removing duplicates: And(trait A, And(faction B, trait A))
// gives A, B, A. A child that has no line is skipped while its siblings still show, so a list with
// every line met does not prove that the whole condition holds.
void AppendLines(const Gmt::ConditionalProto& node, const State::IExpressionVariableProvider* provider,
                 std::vector<RequirementData>& lines)
{
    switch (node.ConditionCase())
    {
    case Condition::NumTest:
        if (auto line = ConditionalRequirementHelper::GetRequirementFromNumTest(node.NumTest(), provider))
        {
            // The service judges the whole node, not the figure on the line: for "level greater
            // than 10" the line reads 10, yet a hero at level 10 has not met it.
            line->SetResult(Holds(node, provider));
            lines.push_back(std::move(*line));
        }
        break;
    case Condition::And:
        for (const Gmt::ConditionalProto& child : node.And().Conditional)
            AppendLines(child, provider, lines);
        break;
    case Condition::IsCharacter:
        // The id is shown as the condition gives it; only level tests pass theirs through
        // CharacterName.
        lines.emplace_back(RequirementType::CharacterId, node.IsCharacter().RefCiCharacterId, std::nullopt,
                           Holds(node, provider));
        break;
    case Condition::HasFaction:
        lines.emplace_back(RequirementType::Faction, Protocol::EnumNameOrNumber(node.HasFaction().Faction),
                           std::nullopt, Holds(node, provider));
        break;
    case Condition::HasTrait:
        lines.emplace_back(RequirementType::Trait, Protocol::EnumNameOrNumber(node.HasTrait().Trait), std::nullopt,
                           Holds(node, provider));
        break;
    default:
        // Or, Not, the constant values and every other question about the game state show no line.
        break;
    }
}

} // namespace

// The results are a snapshot, so a caller must ask again after the game state changes.
std::vector<RequirementData>
ConditionalRequirementHelper::GetRequirementsFromConditional(const Gmt::ConditionalProto& conditionalProto,
                                                             const State::IExpressionVariableProvider* provider)
{
    std::vector<RequirementData> lines;
    AppendLines(conditionalProto, provider, lines);
    return lines;
}

std::optional<RequirementData>
ConditionalRequirementHelper::GetRequirementFromNumTest(const Gmt::NumTest& numTest,
                                                        const State::IExpressionVariableProvider* provider)
{
    if (numTest.Op != Op::OP_GREATER && numTest.Op != Op::OP_GREATER_EQUAL)
        return std::nullopt;
    const Gmt::NumExpressionProto& right = numTest.Right.Get();
    // Only a constant on the right counts: "level at least 10" gives a line, the same test written
    // as "10 at most level" gives none.
    if (right.TypeCase() != Expr::Value)
        return std::nullopt;
    // The comparison is not shown: more than 10 and at least 10 both read 10.
    std::string value = std::to_string(State::Rules::CombatMath::TruncToIntInfinityLowest(right.Value()));

    const Gmt::NumExpressionProto& left = numTest.Left.Get();
    switch (left.TypeCase())
    {
    case Expr::CharacterLevel:
        return RequirementData(RequirementType::CharacterLevel,
                               CharacterName(left.CharacterLevel().RefCiCharacterId, provider), std::move(value),
                               false);
    case Expr::CharSkillRating:
        return RequirementData(RequirementType::Skill, Protocol::EnumNameOrNumber(left.CharSkillRating().Skill),
                               std::move(value), false);
    // Rating and power share one line type, so tests of both for the same skill and figure differ
    // at most in their result.
    case Expr::CharSkillPower:
        return RequirementData(RequirementType::Skill, Protocol::EnumNameOrNumber(left.CharSkillPower().Skill),
                               std::move(value), false);
    default:
        return std::nullopt;
    }
}

} // namespace Ruvadi::UI::Framework
