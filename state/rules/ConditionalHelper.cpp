/*
 * Searches a condition tree for the first number test of a given sort, and turns a player-level
 * test into a pair of numbers. The public finders differ only in the predicate they hand to one
 * depth-first search, which starts from a single condition or from a list. The search looks at the
 * shape of the tests and does not evaluate them. The player-level function chains the steps: fetch
 * the condition by id, find its test, then read the player's level and the test's constant.
 */
#include "state/rules/ConditionalHelper.h"

#include "core/Singleton.h"
#include "protocol/gmt/Conditional.msg.h"
#include "protocol/runtime/EnumNames.h"
#include "state/api/IGmtManager.h"
#include "state/api/IPlayerManager.h"
#include "state/rules/CombatMath.h"

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

namespace Ruvadi::State::Rules
{
namespace
{

namespace Gmt = Protos::Gmt;
using Case = Gmt::ConditionalProto::ConditionOneofCase;
using Expr = Gmt::NumExpressionProto::TypeOneofCase;
using Test = bool (*)(const Gmt::NumTest&);

// Declared ahead because the two search functions call each other.
const Gmt::NumTest* FirstOnList(const ConditionalHelper::Conditions& list, Test passes);

// Or and And are treated alike, as containers to look into; other condition kinds end the branch
// with null. The result points into the condition passed in, so it is valid only as long as that
// condition is.
const Gmt::NumTest* FindFirst(const Gmt::ConditionalProto& condition, Test passes)
{
    switch (condition.ConditionCase())
    {
    case Case::NumTest:
        return passes(condition.NumTest()) ? &condition.NumTest() : nullptr;
    case Case::Or:
        return FirstOnList(condition.Or().Conditional, passes);
    case Case::And:
        return FirstOnList(condition.And().Conditional, passes);
    default:
        return nullptr;
    }
}

// Each member is searched to its full depth before the next: in a list of And(A, B) and C, a match
// in B wins over one in C.
const Gmt::NumTest* FirstOnList(const ConditionalHelper::Conditions& list, Test passes)
{
    for (const auto& member : list)
        if (const auto* found = FindFirst(member, passes))
            return found;
    return nullptr;
}

bool Contains(const std::string& text, std::string_view part)
{
    return text.find(part) != std::string::npos;
}

// The value plus a step, held at the top of the int range.
int SaturatingAdd(int value, int step)
{
    // The sum is formed in 64 bits because int overflow is undefined: 2147483647 plus 1 stays
    // 2147483647. Only the top is guarded, which suffices for the positive steps used here.
    const std::int64_t sum = static_cast<std::int64_t>(value) + step;
    return sum > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(sum);
}

} // namespace

const Gmt::ConditionalProto* ConditionalHelper::GetConditionalProtoById(std::string_view id)
{
    // An empty id means no condition and is answered before the manager is required.
    if (id.empty())
        return nullptr;
    return Core::Singleton<IGmtManager>::Require().TryGet<Gmt::ConditionalProto>(id);
}

// Only the left side is inspected, and the marker may stand anywhere in the item id; case matters.
bool ConditionalHelper::isCharOnNumTest(const Gmt::NumTest& test)
{
    const auto& left = test.Left.Get();
    return left.TypeCase() == Expr::VaultItem && Contains(left.VaultItem().RefViVaultItemId, "Shard_");
}

bool ConditionalHelper::isPlayerLevelOnNumTest(const Gmt::NumTest& test)
{
    const auto& left = test.Left.Get();
    return left.TypeCase() == Expr::Entitlement && Contains(left.Entitlement().RefEnEntitlementId, "PlayerLevel");
}

bool ConditionalHelper::isCharLevelOnNumTest(const Gmt::NumTest& test)
{
    return test.Left.Get().TypeCase() == Expr::CharacterLevel;
}

// Unlike the other three predicates, this one accepts a match on either side of the comparison.
bool ConditionalHelper::IsCharSkillRatingType(const Gmt::NumTest& test)
{
    return test.Left.Get().TypeCase() == Expr::CharSkillRating || test.Right.Get().TypeCase() == Expr::CharSkillRating;
}

const Gmt::NumTest* ConditionalHelper::FindFirstCharShardCondition(const Gmt::ConditionalProto& c)
{
    return FindFirst(c, &isCharOnNumTest);
}

const Gmt::NumTest* ConditionalHelper::FindFirstPlayerLevelCondition(const Gmt::ConditionalProto& c)
{
    return FindFirst(c, &isPlayerLevelOnNumTest);
}

const Gmt::NumTest* ConditionalHelper::FindFirstCharLevelCondition(const Gmt::ConditionalProto& c)
{
    return FindFirst(c, &isCharLevelOnNumTest);
}

const Gmt::NumTest* ConditionalHelper::FindFirstCharSkillRatingCondition(const Gmt::ConditionalProto& c)
{
    return FindFirst(c, &IsCharSkillRatingType);
}

const Gmt::NumTest* ConditionalHelper::FirstCharOnList(const Conditions& list)
{
    return FirstOnList(list, &isCharOnNumTest);
}

const Gmt::NumTest* ConditionalHelper::FirstPlayerLevelOnList(const Conditions& list)
{
    return FirstOnList(list, &isPlayerLevelOnNumTest);
}

const Gmt::NumTest* ConditionalHelper::FirstCharLevelOnList(const Conditions& list)
{
    return FirstOnList(list, &isCharLevelOnNumTest);
}

const Gmt::NumTest* ConditionalHelper::FirstCharSkillRatingOnList(const Conditions& list)
{
    return FirstOnList(list, &IsCharSkillRatingType);
}

// Gives the player's level and a number derived from the test's constant, without saying whether
// the condition holds. An empty id, an unknown condition and one without a player-level test all
// give -1 twice.
std::pair<int, int> ConditionalHelper::GetPlayerLevelConditionalData(std::string_view conditional)
{
    constexpr std::pair<int, int> kNothing{-1, -1};
    if (conditional.empty())
        return kNothing;
    const auto* condition = GetConditionalProtoById(conditional);
    const auto* test = condition != nullptr ? FindFirstPlayerLevelCondition(*condition) : nullptr;
    if (test == nullptr)
        return kNothing;
    const int level = Core::Singleton<IPlayerManager>::Require().PlayerLevel();
    const auto& right = test->Right.Get();
    // A template's constant may be any double: beyond the int range it holds at the range's ends, NaN reads 0.
    const int value = right.TypeCase() == Expr::Value ? CombatMath::TruncToInt(right.Value()) : 0;
    using Op = Gmt::NumTest::Types::OpEnum;
    // For a constant of 10 the second number is 10 for less, 11 for the three operators that
    // include equality, and 12 for greater. A right side that is not a constant counts as 0.
    switch (test->Op)
    {
    case Op::OP_LESS:
        return {level, value};
    case Op::OP_LESS_EQUAL:
    case Op::OP_GREATER_EQUAL:
    case Op::OP_EQUAL:
        return {level, SaturatingAdd(value, 1)};
    case Op::OP_GREATER:
        return {level, SaturatingAdd(value, 2)};
    default:
        // An unlisted operator raises an exception instead of returning the -1 pair, so callers
        // must not expect that pair for every failure.
        throw std::out_of_range("not a valid operation for campaigns player level (Parameter '" +
                                Protocol::EnumNameOrNumber(test->Op) + "')");
    }
}

} // namespace Ruvadi::State::Rules
