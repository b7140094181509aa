// The requirement lines of a condition: which nodes give a line and with what name and figure, each line's own
// result, the generic hero of a level test and the figure of any constant a template may hold.

#include "ui/framework/elements/ConditionalRequirementHelper.h"

#include "state/rules/DictionaryVariableProvider.h"
#include "state/rules/SimpleExpressionVariableProvider.h"
#include "ui/framework/tests/RequirementTestKit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace Ruvadi::UI::Framework
{

// A line as a failed expectation prints it.
inline void PrintTo(const CharacterRequirementsData::RequirementData& line, std::ostream* out)
{
    *out << "{" << static_cast<int>(line.Requirement()) << " " << line.Name() << " " << line.Value().value_or("(none)")
         << " " << (line.Result() ? "met" : "not met") << "}";
}

namespace
{

using namespace Testing;
using Line = CharacterRequirementsData::RequirementData;
using Lines = std::vector<Line>;
using Protos::Common::CharacterFaction;
using Protos::Common::CharacterSkillType;
using Protos::Common::CharacterTrait;
using RT = RequirementType;

// GoogleTest builds a new fixture for each test, so what one test puts into Holding, Failing,
// Known or the hero does not carry over to the next. The helper's functions are called without a
// service argument, yet their answers follow what is set on m_services, so that member has to live
// for the whole test.
class RequirementLines : public testing::Test
{
protected:
    RequirementServices m_services;
    State::Rules::SimpleExpressionVariableProvider m_hero;
};

// The same condition is run twice with the holding kind swapped. A result shared by the lines, or
// one taken from the And as a whole, would fail at least one of the two comparisons.
TEST_F(RequirementLines, AnAndOfASkillTestAndAFactionGivesTwoLinesInOrderEachWithItsOwnNodesResult)
{
    const auto condition =
        And({NumericTest(SkillRating(CharacterSkillType::CST_AGILITY), Op::OP_GREATER_EQUAL, Constant(30)),
             Faction(CharacterFaction::F_VESSIK)});

    // Holding names kinds of condition, not single nodes. With only NumTest in it the skill line
    // is met and the faction line is not, although the And of the two would be false.
    m_services.Conditions->Holding = {Condition::NumTest};
    EXPECT_EQ(ConditionalRequirementHelper::GetRequirementsFromConditional(condition, &m_hero),
              (Lines{Line(RT::Skill, "CST_AGILITY", "30", true), Line(RT::Faction, "F_VESSIK", std::nullopt, false)}));
    // The nodes of the lines were asked, with the caller's provider; the And itself was not.
    EXPECT_EQ(m_services.Conditions->Asked, (std::vector<Condition>{Condition::NumTest, Condition::HasFaction}));
    // Providers holds pointers, so this compares identity: both nodes must be evaluated with this
    // very m_hero, not with a copy or a null.
    EXPECT_EQ(m_services.Conditions->Providers,
              (std::vector<const State::IExpressionVariableProvider*>{&m_hero, &m_hero}));

    m_services.Conditions->Holding = {Condition::HasFaction};
    EXPECT_EQ(ConditionalRequirementHelper::GetRequirementsFromConditional(condition, &m_hero),
              (Lines{Line(RT::Skill, "CST_AGILITY", "30", false), Line(RT::Faction, "F_VESSIK", std::nullopt, true)}));
}

TEST_F(RequirementLines, ANodeThatCannotBeEvaluatedIsShownAsNotMet)
{
    // NumTest is in both lists on purpose: the expected line is not met, so a failed evaluation
    // outweighs the kind being listed as holding.
    m_services.Conditions->Holding = {Condition::NumTest, Condition::HasTrait};
    m_services.Conditions->Failing = {Condition::NumTest};
    const auto condition = And({NumericTest(SkillPower(CharacterSkillType::CST_MIGHT), Op::OP_GREATER, Constant(4)),
                                Trait(CharacterTrait::CT_COSMIC)});
    // The failed node keeps its line and its figure, and the walk goes on to the trait after it. A
    // null provider is accepted here and does not stop the lines from being built.
    EXPECT_EQ(ConditionalRequirementHelper::GetRequirementsFromConditional(condition, nullptr),
              (Lines{Line(RT::Skill, "CST_MIGHT", "4", false), Line(RT::Trait, "CT_COSMIC", std::nullopt, true)}));
}

// The cases are written as plain braced lists, so the order of these members has to match the
// order in the table.
struct NodeCase
{
    const char* Name;
    Gmt::ConditionalProto Condition;
    Lines Expected; // every node holds
};

TEST_F(RequirementLines, GivesLinesOnlyForItsNodesThroughAndNodes)
{
    // Fixes the left side to one skill rating, so that cases built with it differ only in operator
    // and figure.
    const auto skill = [](Op op, double value)
    {
        return NumericTest(SkillRating(CharacterSkillType::CST_HEALING), op, Constant(value));
    };
    // A right side that is filled in but is no constant: there is no figure to show, so its case
    // expects no line at all.
    Gmt::NumExpressionProto variable;
    variable.SetVariable("threshold");
    // A left side that is neither a skill nor a level. Its case pairs it with an ordinary
    // constant, so the left side alone decides that no line comes out.
    Gmt::NumExpressionProto entitlement;
    entitlement.MutableEntitlement().RefEnEntitlementId = "PlayerLevel";
    const Line healing10(RT::Skill, "CST_HEALING", "10", true);
    const Line vessik(RT::Faction, "F_VESSIK", std::nullopt, true);

    // Lines come depth first, left to right: the nested And gives F_VESSIK, then Ace, and only
    // then the outer skill test adds its 10. An Or or a Not hides its whole subtree, even an Or
    // with a single child that would give a line by itself. Enum values without a name show as
    // their number, such as 77 or 99, while an unlisted operator gives no line.
    const std::vector<NodeCase> cases = {
        {"more than", skill(Op::OP_GREATER, 10), {healing10}},
        {"at least shows the same figure", skill(Op::OP_GREATER_EQUAL, 10), {healing10}},
        {"less", skill(Op::OP_LESS, 10), {}},
        {"at most", skill(Op::OP_LESS_EQUAL, 10), {}},
        {"equal", skill(Op::OP_EQUAL, 10), {}},
        {"not equal", skill(Op::OP_NOT_EQUAL, 10), {}},
        {"invalid operator", skill(Op::OP_INVALID, 10), {}},
        {"an unlisted operator", skill(static_cast<Op>(42), 10), {}},
        {"skill power",
         NumericTest(SkillPower(CharacterSkillType::CST_BIOCHEM), Op::OP_GREATER_EQUAL, Constant(5)),
         {Line(RT::Skill, "CST_BIOCHEM", "5", true)}},
        {"an unlisted skill by its number",
         NumericTest(SkillRating(static_cast<CharacterSkillType>(77)), Op::OP_GREATER, Constant(1)),
         {Line(RT::Skill, "77", "1", true)}},
        {"a variable on the right",
         NumericTest(SkillRating(CharacterSkillType::CST_HEALING), Op::OP_GREATER, variable),
         {}},
        {"an empty right side", NumericTest(SkillRating(CharacterSkillType::CST_HEALING), Op::OP_GREATER, {}), {}},
        {"another value on the left", NumericTest(entitlement, Op::OP_GREATER, Constant(3)), {}},
        {"a constant on the left", NumericTest(Constant(3), Op::OP_GREATER, Constant(3)), {}},
        {"faction", Faction(CharacterFaction::F_VESSIK), {vessik}},
        {"an unlisted faction by its number",
         Faction(static_cast<CharacterFaction>(99)),
         {Line(RT::Faction, "99", std::nullopt, true)}},
        {"trait", Trait(CharacterTrait::CT_COSMIC), {Line(RT::Trait, "CT_COSMIC", std::nullopt, true)}},
        {"hero", IsHero("Ace"), {Line(RT::CharacterId, "Ace", std::nullopt, true)}},
        {"or", Or({skill(Op::OP_GREATER, 10), Faction(CharacterFaction::F_VESSIK)}), {}},
        {"not", Not(Faction(CharacterFaction::F_VESSIK)), {}},
        {"empty condition", Gmt::ConditionalProto{}, {}},
        {"empty and", And({}), {}},
        {"nested and, in order",
         And({And({Faction(CharacterFaction::F_VESSIK), IsHero("Ace")}), skill(Op::OP_GREATER, 10)}),
         {vessik, Line(RT::CharacterId, "Ace", std::nullopt, true), healing10}},
        {"an or inside an and shows its siblings only",
         And({Or({skill(Op::OP_GREATER, 10)}), Faction(CharacterFaction::F_VESSIK), skill(Op::OP_LESS, 3)}),
         {vessik}},
    };
    // These are the four kinds that yield lines in the table. Leaving one out would turn its lines
    // to not met and break the cases that expect true.
    m_services.Conditions->Holding = {Condition::NumTest, Condition::HasFaction, Condition::HasTrait,
                                      Condition::IsCharacter};
    for (const NodeCase& c : cases)
    {
        // EXPECT_EQ lets the loop run on after a mismatch, and the streamed name tells which case
        // it was.
        EXPECT_EQ(ConditionalRequirementHelper::GetRequirementsFromConditional(c.Condition, &m_hero), c.Expected)
            << c.Name;
    }
}

TEST_F(RequirementLines, ALevelTestNamesTheHeroTheGenericKeyStandsFor)
{
    // Only Ace is on the roster. GenericHero is not, so its name comes from the provider's
    // StringValue, Bolt; Ace keeps its own name although the same provider is passed.
    m_services.Roster->Known = {"Ace"};
    m_hero.StringValue = "Bolt";
    const auto line = [&](const std::string& key, const State::IExpressionVariableProvider* provider)
    {
        return ConditionalRequirementHelper::GetRequirementFromNumTest(
            NumericTest(Level(key), Op::OP_GREATER_EQUAL, Constant(12)).NumTest(), provider);
    };
    EXPECT_EQ(line("GenericHero", &m_hero), Line(RT::CharacterLevel, "Bolt", "12", false));
    EXPECT_EQ(line("Ace", &m_hero), Line(RT::CharacterLevel, "Ace", "12", false)) << "a known hero stands for itself";

    // Variables that cannot name the hero: the line shows the key as the template gives it.
    const State::Rules::DictionaryVariableProvider noHero{State::ContextMap{}};
    EXPECT_EQ(line("GenericHero", &noHero), Line(RT::CharacterLevel, "GenericHero", "12", false));
}

struct FigureCase
{
    // Also becomes the last part of the generated test name, so it must be unique and made of
    // letters and digits only.
    const char* Name;
    double Constant;
    const char* Shown;

    // GoogleTest finds this friend through the argument's type and prints the case name instead of
    // the raw bytes of the struct.
    friend void PrintTo(const FigureCase& c, std::ostream* out) { *out << c.Name; }
};

class RequirementFigure : public testing::TestWithParam<FigureCase>
{
protected:
    RequirementServices m_services;
};

// The figure of a line is the constant truncated toward zero to a 32-bit integer, with both infinities at the
// lowest one; the line starts not met, whatever the condition service would say.
TEST_P(RequirementFigure, ShowsTheConstantTruncatedToAThirtyTwoBitInteger)
{
    // Makes the service ready to answer true, so a result taken from it would fail the comparison
    // with false below.
    m_services.Conditions->Holding = {Condition::NumTest};
    const auto condition =
        NumericTest(SkillRating(CharacterSkillType::CST_AGILITY), Op::OP_GREATER, Constant(GetParam().Constant));
    EXPECT_EQ(ConditionalRequirementHelper::GetRequirementFromNumTest(condition.NumTest(), nullptr),
              Line(RT::Skill, "CST_AGILITY", GetParam().Shown, false));
}

// The values separate truncation from its neighbours: 29.99 gives 29 where rounding gives 30, and
// -3.7 gives -3 where rounding down gives -4. Finite values out of range stop at the nearer limit,
// so 1e12 shows 2147483647, yet positive infinity shows the lowest integer and NaN shows 0. C++
// leaves a plain cast of such values to int undefined, so these results depend on explicit
// handling.
INSTANTIATE_TEST_SUITE_P(
    Constants, RequirementFigure,
    testing::Values(FigureCase{"Whole", 30.0, "30"}, FigureCase{"Fraction", 29.99, "29"},
                    FigureCase{"NegativeFraction", -3.7, "-3"}, FigureCase{"NegativeZero", -0.0, "0"},
                    FigureCase{"PositiveInfinity", std::numeric_limits<double>::infinity(), "-2147483648"},
                    FigureCase{"NegativeInfinity", -std::numeric_limits<double>::infinity(), "-2147483648"},
                    FigureCase{"NaN", std::numeric_limits<double>::quiet_NaN(), "0"},
                    FigureCase{"HighestIntWithFraction", 2147483647.9, "2147483647"},
                    FigureCase{"BeyondTheHighestInt", 1e12, "2147483647"},
                    FigureCase{"BeyondTheLowestInt", -1e12, "-2147483648"}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace Ruvadi::UI::Framework
