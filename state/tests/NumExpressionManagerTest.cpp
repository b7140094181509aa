/*
 * Builds small expression trees as messages and checks the number, or the error, that evaluating
 * them gives for a fixture player. Short builder functions each set one kind of expression, and a
 * table pairs such trees with expected values. The tests after it change the player's records with
 * Hold, or the templates with SetTemplates, before they call Evaluate, since the result depends on
 * both. Failures are expected as error values from Evaluate but as a thrown ExpressionException
 * from the dictionary provider, which a closing test calls directly.
 */
#include "state/rules/NumExpressionManager.h"

#include "protocol/gmt/Conditional.msg.h"
#include "protocol/gmt/NumExpression.msg.h"
#include "state/rules/CombatStatCalculator.h"
#include "state/rules/DictionaryVariableProvider.h"
#include "state/rules/ExpressionException.h"
#include "state/rules/GeneralCombatCharacterData.h"
#include "state/rules/SimpleExpressionVariableProvider.h"
#include "state/tests/RulesFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

namespace Ruvadi::State::Testing
{
namespace
{

using Rules::ExpressionException;
using Expr = Gmt::NumExpressionProto;
using Op = Gmt::NumTest::Types::OpEnum;

// Takes a plain function pointer, so the lambdas passed in must capture nothing. The members
// travel as an argument instead and are moved at each step, which spares copies of nested trees.
Expr List(void (*kind)(Expr&, std::vector<Expr>), std::vector<Expr> members)
{
    Expr e;
    kind(e, std::move(members));
    return e;
}

// Calling MutableAdd selects the kind even when the list is empty, so Sum({}) is an addition of
// nothing and not an expression without a kind, which is an error.
Expr Sum(std::vector<Expr> members)
{
    return List([](Expr& e, std::vector<Expr> m) { e.MutableAdd().NumExpr = std::move(m); }, std::move(members));
}

// The order of the members counts: the first is what the others are taken from.
Expr Difference(std::vector<Expr> members)
{
    return List([](Expr& e, std::vector<Expr> m) { e.MutableSub().NumExpr = std::move(m); }, std::move(members));
}

Expr Product(std::vector<Expr> members)
{
    return List([](Expr& e, std::vector<Expr> m) { e.MutableMul().NumExpr = std::move(m); }, std::move(members));
}

// The first member is the dividend and the others divide it one after another.
Expr Quotient(std::vector<Expr> members)
{
    return List([](Expr& e, std::vector<Expr> m) { e.MutableDiv().NumExpr = std::move(m); }, std::move(members));
}

// Serves the kinds that are filled field by field. Unlike List it takes a std::function, so a
// filler may capture; it runs before Made returns, which keeps captures by reference valid.
Expr Made(const std::function<void(Expr&)>& fill)
{
    Expr e;
    fill(e);
    return e;
}

// The flat form gives points and the other a percentage of the total. With shields, both the
// current value and the total include them.
Expr Health(bool shields, bool flat)
{
    return Made(
        [&](Expr& e)
        {
            e.MutablePlayerHealth().IncludeShields = shields;
            e.MutablePlayerHealth().UseFlatNumber = flat;
        });
}

struct ExpressionCase
{
    const char* Name;
    // Called inside the test, so the message is built when the case runs and not when the table is
    // registered.
    std::function<Expr()> Make;
    const char* Character; // the generic character, or null: no provider
    double Expected;
};

// WithParamInterface adds the parameter alone, because RulesPlayer already brings the test base
// class.
class ExpressionCases : public RulesPlayer, public testing::WithParamInterface<ExpressionCase>
{
};

// Without a character Evaluate gets a null provider, so such a row also shows that its kind needs
// none.
TEST_P(ExpressionCases, EvaluateEachKindAgainstThePlayer)
{
    const auto& c = GetParam();
    std::optional<Rules::SimpleExpressionVariableProvider> provider;
    if (c.Character != nullptr)
    {
        // One provider serves two sorts of row: the string names the character where the
        // expression leaves it out, and 6.5 answers the Variable row.
        provider.emplace().StringValue = c.Character;
        provider->DoubleValue = 6.5;
    }
    // Evaluate returns a value or an error, hence the dereference. EXPECT_DOUBLE_EQ allows a few
    // units in the last place for rounding.
    EXPECT_DOUBLE_EQ(*Expressions.Evaluate(c.Make(), provider ? &*provider : nullptr), c.Expected);
}

// Empty lists differ by kind: a product of nothing is 1, the neutral factor, while sum, difference
// and quotient give 0. Things not owned differ too: a vault item counts 0, an entitlement -1. The
// last row computes its share in single precision, 500 * 100 / 600, because the same figure in
// double would differ by more than the comparison allows. The names become part of the test names,
// so they must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ExpressionCases,
    testing::Values(
        ExpressionCase{"Add",
                       [] {
                           return Sum({Constant(1), Constant(2), Constant(3.5)});
                       },
                       nullptr, 6.5},
        ExpressionCase{"AddOfNothing", [] { return Sum({}); }, nullptr, 0},
        ExpressionCase{"Sub",
                       [] {
                           // Taken from left to right: 10 - 3 = 7, then 7 - 2 = 5.
                           return Difference({Constant(10), Constant(3), Constant(2)});
                       },
                       nullptr, 5},
        ExpressionCase{"SubOfNothing", [] { return Difference({}); }, nullptr, 0},
        ExpressionCase{"SubOfOne", [] { return Difference({Constant(4)}); }, nullptr, 4},
        ExpressionCase{"Mul",
                       [] {
                           return Product({Constant(2), Constant(3), Constant(4)});
                       },
                       nullptr, 24},
        ExpressionCase{"MulOfNothing", [] { return Product({}); }, nullptr, 1},
        ExpressionCase{"Div",
                       [] {
                           // Also from left to right: 12 / 3 = 4, then 4 / 2 = 2. Grouping from
                           // the right would give 12 / (3 / 2) = 8.
                           return Quotient({Constant(12), Constant(3), Constant(2)});
                       },
                       nullptr, 2},
        ExpressionCase{"DivOfNothing", [] { return Quotient({}); }, nullptr, 0},
        ExpressionCase{"Neg", [] { return Made([](Expr& e) { e.MutableNeg().NumExpr = Constant(4); }); }, nullptr, -4},
        ExpressionCase{"Variable", [] { return Made([](Expr& e) { e.SetVariable("anything"); }); }, "Ace", 6.5},
        ExpressionCase{"Value", [] { return Constant(-2.25); }, nullptr, -2.25},
        ExpressionCase{"VaultItem", [] { return VaultQuantity("Shard_Ace"); }, nullptr, 4},
        ExpressionCase{"VaultItemNotOwned", [] { return VaultQuantity("Shard_Bolt"); }, nullptr, 0},
        ExpressionCase{"Entitlement", [] { return EntitlementValue("EN_starter_pack"); }, nullptr, 1},
        ExpressionCase{"EntitlementNotHeld", [] { return EntitlementValue("EN_vip"); }, nullptr, -1},
        ExpressionCase{"CharRarity",
                       [] { return Made([](Expr& e) { e.MutableCharRarity().RefCiCharacterId = "Bolt"; }); }, nullptr,
                       4},
        ExpressionCase{"CharRarityOfTheGenericCharacter", [] { return Made([](Expr& e) { e.MutableCharRarity(); }); },
                       "Ace", 4},
        ExpressionCase{"CharRarityValue",
                       [] {
                           // Names a rarity directly, so neither a character nor a provider is
                           // involved.
                           return Made([](Expr& e)
                                       { e.MutableCharRarityValue().Rarity = Common::CharacterRarity::CR_LEGENDARY; });
                       },
                       nullptr, 5},
        ExpressionCase{"CharacterLevel", [] { return CharacterLevel("Ace"); }, nullptr, 5},
        ExpressionCase{"CharacterLevelOfTheGenericCharacter", [] { return CharacterLevel(""); }, "Ace", 5},
        ExpressionCase{"CharacterLevelOfThePlayer", [] { return CharacterLevel("PlayerAvatar"); }, nullptr, 10},
        ExpressionCase{"PlayerHealthPercent", [] { return Health(false, false); }, nullptr, 80},
        ExpressionCase{"PlayerHealthFlat", [] { return Health(false, true); }, nullptr, 400},
        ExpressionCase{"PlayerHealthWithShieldsFlat", [] { return Health(true, true); }, nullptr, 500},
        ExpressionCase{"PlayerHealthWithShieldsPercent", [] { return Health(true, false); }, nullptr,
                       static_cast<double>(500.0F * 100.0F / 600.0F)}),
    [](const auto& info) { return std::string(info.param.Name); });

using NumExpressionManagerTest = RulesPlayer;

// With totals of 500 and 100, the flat row of 400 means that 100 points of health are lost, and
// the percent row is 400 of 500, or 80. With shields it is 500 of 600, about 83.3. If the
// templates change, this test tells why those rows fail.
TEST_F(NumExpressionManagerTest, TheFixtureHealthIsFiveHundredWithAHundredOfShields)
{
    // The health rows above rest on these totals of the calculator.
    const auto& constants = Templates().Get<Protos::Gmt::Combat::CombatConstantsProto>("Default");
    const Rules::GeneralCombatCharacterData avatar("PlayerAvatar", 10, std::nullopt, "", "");
    ASSERT_EQ(Rules::CombatStatCalculator::GetTotalHealth(constants, 10, &avatar, 1), 500);
    ASSERT_EQ(Rules::CombatStatCalculator::GetTotalShields(constants, 10, &avatar, 1), 100);
}

TEST_F(NumExpressionManagerTest, HealthNeverGoesBelowNothingAndNeedsTheAvatarsTemplates)
{
    // 900 and 250 exceed the totals of 500 and 100, so a bare subtraction would give 500 - 900 =
    // -400; the result must stop at 0.
    Hold({DamageRecord(900, 250)});
    EXPECT_EQ(*Expressions.Evaluate(Health(false, true), nullptr), 0);
    EXPECT_EQ(*Expressions.Evaluate(Health(true, false), nullptr), 0);
    auto templates = RulesTemplates();
    std::erase_if(templates, [](const RuvadiGMTProto& e) { return e.TemplateId == "CCOC_PlayerAvatar"; });
    SetTemplates(templates);
    EXPECT_EQ(*Expressions.Evaluate(Health(false, false), nullptr), 0) << "no PlayerAvatar combat character";
    // Erases from the same copy, so now both templates are absent. The failure for the constants
    // then wins over the 0 for the absent character.
    std::erase_if(templates, [](const RuvadiGMTProto& e) { return e.TemplateId == "CCOCC_Default"; });
    SetTemplates(templates);
    const auto noConstants = Expressions.Evaluate(Health(false, false), nullptr);
    // Stops the test on a success, because the lines below read Error().
    ASSERT_FALSE(noConstants);
    EXPECT_EQ(noConstants.Error().Code, Core::ErrorCode::NotFound);
    EXPECT_EQ(noConstants.Error().Message, "No CombatConstantsProto entry named 'Default' found");
    // Inside a condition's test the missing template keeps its kind of failure.
    const auto tested = Conditions.Evaluate(Compare(Health(false, false), Op::OP_GREATER, Constant(0)), nullptr);
    ASSERT_FALSE(tested);
    EXPECT_EQ(tested.Error().Code, Core::ErrorCode::NotFound);
    EXPECT_EQ(tested.Error().Message, noConstants.Error().Message);
}

TEST_F(NumExpressionManagerTest, HealthWithoutAnAvatarVersionOrWithoutATotalIsNothing)
{
    auto templates = RulesTemplates();
    std::erase_if(templates, [](const RuvadiGMTProto& e) { return e.TemplateId == "CCOCV_PlayerAvatar_Default"; });
    SetTemplates(templates);
    EXPECT_EQ(*Expressions.Evaluate(Health(false, false), nullptr), 0) << "no version template";
    // Starts again from the full set, so the version template is back and the next 0 comes from
    // BaseMaxHP alone.
    templates = RulesTemplates();
    for (auto& e : templates)
        if (e.TemplateId == "CCOCC_Default")
            e.MutableCombatConstants().BaseMaxHP = 0;
    SetTemplates(templates);
    // A plain percentage would be 0 / 0 here, which is NaN, and NaN would fail the comparison with
    // 0.
    const double share = *Expressions.Evaluate(Health(true, false), nullptr);
    EXPECT_EQ(share, 0) << "a total of 0 has no share, not a NaN";
    // Written as a subtraction because 2147483648 does not fit an int and so cannot be negated as
    // one. The total is 0, so the health is 0 - (-2147483648) = 2147483648, one above the largest
    // 32-bit int: the difference must be taken in a wider type. It also shows that health is not
    // capped at the total.
    Hold({DamageRecord(-2147483647 - 1, 0)});
    EXPECT_EQ(*Expressions.Evaluate(Health(false, true), nullptr), 2147483648.0) << "no overflow of a record's damage";
}

TEST_F(NumExpressionManagerTest, CharacterLevelOfThePlayerAvatarIsThePlayersLevelEvenWithAHeroOfThatId)
{
    // The hero's level 3 differs from the player's 10, so the result tells which of the two was
    // read.
    Hold({HeroRecord("PlayerAvatar", 3)});
    EXPECT_EQ(*Expressions.Evaluate(CharacterLevel("PlayerAvatar"), nullptr), 10);
}

// The expected ratings are asked of Roster at fixed levels, so the test does not depend on the
// numbers of the curve. With the override set, level 1 takes the place of Ace's own level 5.
TEST_F(NumExpressionManagerTest, SkillRatingReadsTheHerosLevelUnlessOverridden)
{
    const auto rating = [](bool overridden)
    {
        return Made(
            [&](Expr& e)
            {
                auto& r = e.MutableCharSkillRating();
                r.RefCiCharacterId = "Ace";
                r.SetType = Common::SkillSetType::INCIDENT;
                r.Skill = Common::CharacterSkillType::CST_TECH;
                r.OverrideCharacterLevel = overridden;
            });
    };
    const int atLevel5 = Roster->GetSkillRatingForCharacter("Ace", 5, Common::SkillSetType::INCIDENT,
                                                            Common::CharacterSkillType::CST_TECH);
    const int atLevel1 = Roster->GetSkillRatingForCharacter("Ace", 1, Common::SkillSetType::INCIDENT,
                                                            Common::CharacterSkillType::CST_TECH);
    ASSERT_NE(atLevel5, atLevel1) << "the curve must tell the levels apart";
    EXPECT_EQ(*Expressions.Evaluate(rating(false), nullptr), atLevel5);
    EXPECT_EQ(*Expressions.Evaluate(rating(true), nullptr), atLevel1);
    // The roster's power call takes no level, so character, set and skill are enough here.
    const auto power = Made(
        [](Expr& e)
        {
            e.MutableCharSkillPower().RefCiCharacterId = "Ace";
            e.MutableCharSkillPower().SetType = Common::SkillSetType::INCIDENT;
            e.MutableCharSkillPower().Skill = Common::CharacterSkillType::CST_TECH;
        });
    EXPECT_EQ(
        *Expressions.Evaluate(power, nullptr),
        Roster->GetSkillPowerForCharacter("Ace", Common::SkillSetType::INCIDENT, Common::CharacterSkillType::CST_TECH));
}

// A failure inside a tree becomes the result of the whole: a sum or product with one bad member
// gives that member's message and not a partial number.
TEST_F(NumExpressionManagerTest, KindsThatHaveNoValueAreErrorValues)
{
    // Holds charge as a string, so reading it as a number finds the name but the wrong type.
    const Rules::DictionaryVariableProvider other(ContextMap{{"charge", std::string("high")}});
    const std::vector<std::tuple<Expr, const IExpressionVariableProvider*, std::string>> rows = {
        {Expr{}, nullptr, "Invalid Expression type: None"},
        {Made([](Expr& e) { e.SetVariable("charge"); }), nullptr, "Variable charge needs a variable provider."},
        {Sum({Constant(1), Expr{}}), nullptr, "Invalid Expression type: None"},
        {Made([](Expr& e) { e.SetVariable("charge"); }), &other, "Variable charge is not a double."},
        {Product({Constant(2), Made([](Expr& e) { e.SetVariable("missing"); })}), &other,
         "Invalid variable name: missing"},
    };
    for (const auto& [expression, provider, message] : rows)
    {
        // Declared outside the macro, which puts its statement in a block of its own. It starts as
        // a success, so a call that threw would fail the next assertion as well.
        Core::Result<double> value = 0.0;
        EXPECT_NO_THROW(value = Expressions.Evaluate(expression, provider)) << message;
        ASSERT_FALSE(value) << "no error for " << message;
        EXPECT_EQ(value.Error().Code, Core::ErrorCode::InvalidInput);
        EXPECT_EQ(value.Error().Message, message);
    }
}

// A zero divisor is no error: 1 / 0 gives infinity and 0 / 0 gives NaN, and both go on into
// conditions as ordinary values.
TEST_F(NumExpressionManagerTest, ADivisionByZeroIsComparedByTheRulesOfFloatingPoint)
{
    const auto infinity = Quotient({Constant(1), Constant(0)});
    const auto nan = Quotient({Constant(0), Constant(0)});
    EXPECT_TRUE(std::isinf(*Expressions.Evaluate(infinity, nullptr)));
    EXPECT_TRUE(std::isnan(*Expressions.Evaluate(nan, nullptr)));
    // Infinity exceeds even 1e308, which is close to the largest finite double. The asterisk reads
    // the answer; without it the check would ask whether the evaluation succeeded.
    EXPECT_TRUE(*Conditions.Evaluate(Compare(infinity, Op::OP_GREATER, Constant(1e308)), nullptr));
    // NaN is unequal to itself, so the same expression on both sides still does not compare equal.
    EXPECT_FALSE(*Conditions.Evaluate(Compare(nan, Op::OP_EQUAL, nan), nullptr));
    EXPECT_TRUE(*Conditions.Evaluate(Compare(nan, Op::OP_NOT_EQUAL, Constant(0)), nullptr));
}

TEST(SimpleExpressionVariableProvider, AnswersEveryNameWithItsOneValue)
{
    Rules::SimpleExpressionVariableProvider provider;
    EXPECT_EQ(provider.GetDoubleValue("x"), 0);
    EXPECT_EQ(provider.GetStringValue("x"), "");
    provider.DoubleValue = 2.5;
    provider.StringValue = "Ace";
    // The name plays no part in the answer, so even an empty one gets the same values.
    for (const char* name : {"generic_char_id", "charge", ""})
    {
        EXPECT_EQ(provider.GetDoubleValue(name), 2.5) << name;
        EXPECT_EQ(provider.GetStringValue(name), "Ace") << name;
    }
}

TEST(DictionaryVariableProvider, ReadsItsCopyByNameAndRefusesOtherTypes)
{
    // count is stored as an int32 and is refused as a double below: the provider checks the stored
    // type and does not convert.
    ContextMap values{{"charge", 2.5}, {"hero", std::string("Ace")}, {"count", std::int32_t{7}}};
    const Rules::DictionaryVariableProvider provider(values);
    values["charge"] = 9.0; // the provider holds its own copy
    EXPECT_EQ(provider.GetDoubleValue("charge"), 2.5);
    EXPECT_EQ(provider.GetStringValue("hero"), "Ace");
    // Kept as callables so that each one throws inside the try below and not while the list is
    // built.
    const std::vector<std::pair<std::function<void()>, std::string>> errors = {
        {[&] { (void)provider.GetDoubleValue("missing"); }, "Invalid variable name: missing"},
        {[&] { (void)provider.GetStringValue("missing"); }, "Invalid variable name: missing"},
        {[&] { (void)provider.GetDoubleValue("count"); }, "Variable count is not a double."},
        {[&] { (void)provider.GetStringValue("charge"); }, "Variable charge is not a string."},
    };
    for (const auto& [call, message] : errors)
    {
        try
        {
            call();
            // Reached when the call returns normally. An exception of another type is not caught
            // here and fails the test through the framework.
            ADD_FAILURE() << "no error: " << message;
        }
        catch (const ExpressionException& e)
        {
            EXPECT_EQ(e.what(), message);
        }
    }
}

TEST(ExpressionException, IsAStandardExceptionThatKeepsItsCause)
{
    const auto inner = std::make_exception_ptr(std::runtime_error("cause"));
    const ExpressionException wrapped("outer", inner);
    EXPECT_STREQ(wrapped.what(), "outer");
    // Two exception_ptr are equal when they refer to the same exception object, so the cause was
    // kept and not rebuilt.
    EXPECT_EQ(wrapped.Inner(), inner);
    // Binding to a const reference keeps the temporary alive to the end of the test. Calling
    // what() through the base shows that handlers of std::exception get a text too.
    const std::exception& plain = ExpressionException();
    EXPECT_STRNE(plain.what(), "");
}

} // namespace
} // namespace Ruvadi::State::Testing
