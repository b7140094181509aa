/*
 * Checks how condition trees are evaluated against a prepared player, and the helpers that search
 * such trees or map screens to features. Evaluate gives either a bool or an error value, and Holds
 * turns an error into false. A condition about "the character in question" takes its id from a
 * variable provider, which a caller may leave out by passing null. The table covers the condition
 * kinds one by one; the later tests cover early stopping, errors that travel up through the tree,
 * filtering, and the level limits read from a condition's comparison.
 */
#include "state/rules/ConditionalManager.h"

#include "core/tests/LogCapture.h"
#include "protocol/gmt/Conditional.msg.h"
#include "state/api/FeatureState.h"
#include "state/api/IRosterManager.h"
#include "state/rules/ConditionalHelper.h"
#include "state/rules/DictionaryVariableProvider.h"
#include "state/rules/FeatureStateHelper.h"
#include "state/rules/SimpleExpressionVariableProvider.h"
#include "state/tests/RulesFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Ruvadi::State::Testing
{
namespace
{

using Op = Gmt::NumTest::Types::OpEnum;
using Keys = std::vector<std::string>;

// Make is a function so that the condition is built while the test runs, not when the table is
// registered. When Error is set, Expected is not looked at.
struct ConditionCase
{
    const char* Name;
    std::function<Gmt::ConditionalProto()> Make;
    const char* Character; // the character in question, or null: no provider
    bool Expected;
    const char* Error; // the message of the evaluation's error value, or null
};

// RulesPlayer is already a gtest fixture, so just the parameter interface is added; TestWithParam
// would bring in a second Test base.
class ConditionCases : public RulesPlayer, public testing::WithParamInterface<ConditionCase>
{
};

TEST_P(ConditionCases, EvaluateEachKindAgainstThePlayer)
{
    const auto& c = GetParam();
    const auto condition = c.Make();
    // Stays empty when the row names no character, and Evaluate then receives a null provider.
    std::optional<Rules::SimpleExpressionVariableProvider> provider;
    if (c.Character != nullptr)
        provider.emplace().StringValue = c.Character;
    // Points into the optional above, which has to stay alive until Evaluate returns.
    const auto* given = provider ? &*provider : nullptr;
    const auto held = Conditions.Evaluate(condition, given);
    if (c.Error != nullptr)
    {
        ASSERT_FALSE(held) << "no error";
        EXPECT_EQ(held.Error().Code, Core::ErrorCode::InvalidInput);
        EXPECT_EQ(held.Error().Message, c.Error);
        // An error carries no bool, so the checks below must not be reached.
        return;
    }
    // Reading the value of a failed result would be wrong, so a failure ends the test here and
    // prints its message.
    ASSERT_TRUE(held) << held.Error().Message;
    EXPECT_EQ(*held, c.Expected);
}

// Fills a fresh condition in place. Calling a Mutable accessor is enough to choose the kind, even
// if no field is set, as the InPouProximity and HasQuestWithoutOperand rows rely on.
Gmt::ConditionalProto Made(const std::function<void(Gmt::ConditionalProto&)>& fill)
{
    Gmt::ConditionalProto c;
    fill(c);
    return c;
}

// The rows lean on the fixture's player. The vault holds exactly 4 of Shard_Ace, since "at least
// 4" holds and "more than 4" fails; Ace is unlocked and Bolt is not. IsDay and InPouProximity
// can't be evaluated and give an error rather than false, which makes IsDay a handy probe in later
// tests. A quest condition with an empty character or no operand simply doesn't hold.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ConditionCases,
    testing::Values(
        ConditionCase{"None", [] { return Gmt::ConditionalProto{}; }, nullptr, true, nullptr},
        ConditionCase{"NumTest", [] { return Compare(VaultQuantity("Shard_Ace"), Op::OP_GREATER_EQUAL, Constant(4)); },
                      nullptr, true, nullptr},
        ConditionCase{"NumTestFails", [] { return Compare(VaultQuantity("Shard_Ace"), Op::OP_GREATER, Constant(4)); },
                      nullptr, false, nullptr},
        ConditionCase{"And",
                      [] {
                          // The first member holds, so the result depends on the second.
                          return All({True(), False()});
                      },
                      nullptr, false, nullptr},
        ConditionCase{"Or",
                      [] {
                          // The first member fails, so the walk has to go on to the second.
                          return Any({False(), True()});
                      },
                      nullptr, true, nullptr},
        ConditionCase{"Not", [] { return Negate(True()); }, nullptr, false, nullptr},
        ConditionCase{"TrueValue", [] { return True(); }, nullptr, true, nullptr},
        ConditionCase{"FalseValue", [] { return False(); }, nullptr, false, nullptr},
        ConditionCase{"IsCharUnlocked",
                      [] { return Made([](auto& c) { c.MutableIsCharUnlocked().RefCiCharacterId = "Ace"; }); }, nullptr,
                      true, nullptr},
        ConditionCase{"IsCharUnlockedLocked",
                      [] { return Made([](auto& c) { c.MutableIsCharUnlocked().RefCiCharacterId = "Bolt"; }); },
                      nullptr, false, nullptr},
        ConditionCase{"IsCharacter", [] { return IsCharacter("Ace"); }, "Ace", true, nullptr},
        ConditionCase{"IsCharacterOther", [] { return IsCharacter("Bolt"); }, "Ace", false, nullptr},
        ConditionCase{"IsAlignmentOfTheGenericCharacter",
                      [] {
                          // The condition names no character; the provider's Bolt is the one whose
                          // alignment is compared.
                          return Made([](auto& c)
                                      { c.MutableIsAlignment().Alignment = Common::CharacterAlignment::CA_VILLAIN; });
                      },
                      "Bolt", true, nullptr},
        ConditionCase{"IsRank",
                      []
                      {
                          return Made(
                              [](auto& c)
                              {
                                  // Here the condition itself carries the character id, so the row
                                  // needs no provider.
                                  c.MutableIsRank().RefCiCharacterId = "Ace";
                                  c.MutableIsRank().Rank = Common::CharacterRank::CRNK_MINION;
                              });
                      },
                      nullptr, false, nullptr},
        ConditionCase{"HasFaction",
                      []
                      {
                          return Made(
                              [](auto& c)
                              {
                                  c.MutableHasFaction().RefCiCharacterId = "Ace";
                                  c.MutableHasFaction().RefFacFaction = "Guild";
                              });
                      },
                      nullptr, true, nullptr},
        ConditionCase{"HasTrait",
                      []
                      {
                          return Made(
                              [](auto& c)
                              {
                                  c.MutableHasTrait().RefCiCharacterId = "Bolt";
                                  c.MutableHasTrait().Trait = Common::CharacterTrait::CT_COSMIC;
                              });
                      },
                      nullptr, false, nullptr},
        ConditionCase{"IsDay", [] { return IsDay(); }, nullptr, false, "Invalid Condition case: IsDay"},
        ConditionCase{"InPouProximity", [] { return Made([](auto& c) { c.MutableInPouProximity(); }); }, nullptr, false,
                      "Invalid Condition case: InPouProximity"},
        ConditionCase{"HasQuestById",
                      [] { return Made([](auto& c) { c.MutableHasQuest().SetRefQgQuestId("AceQuest"); }); }, nullptr,
                      true, nullptr},
        ConditionCase{"HasQuestByCharacter",
                      [] { return Made([](auto& c) { c.MutableHasQuest().SetRefCiCharacter("Ace"); }); }, nullptr, true,
                      nullptr},
        ConditionCase{"HasQuestByOtherCharacter",
                      [] { return Made([](auto& c) { c.MutableHasQuest().SetRefCiCharacter("Bolt"); }); }, nullptr,
                      false, nullptr},
        ConditionCase{"HasQuestByEmptyCharacter",
                      [] { return Made([](auto& c) { c.MutableHasQuest().SetRefCiCharacter(""); }); }, nullptr, false,
                      nullptr},
        ConditionCase{"HasQuestWithoutOperand", [] { return Made([](auto& c) { c.MutableHasQuest(); }); }, nullptr,
                      false, nullptr},
        ConditionCase{"IsQuestComplete",
                      [] { return Made([](auto& c) { c.MutableIsQuestComplete().RefQgQuestId = "AceQuest"; }); },
                      nullptr, false, nullptr},
        ConditionCase{"IsPlayerReality",
                      [] { return Made([](auto& c) { c.MutableIsPlayerReality().RefArpRealityId = "Prime"; }); },
                      nullptr, true, nullptr},
        ConditionCase{"IsCampaignAvailable",
                      []
                      {
                          return Made(
                              [](auto& c)
                              {
                                  // A mission is found by campaign and mission id together. The
                                  // three campaign rows ask about the same M2, which is available
                                  // and activated but not complete.
                                  c.MutableIsCampaignAvailable().RefCaCampaign = "Story";
                                  c.MutableIsCampaignAvailable().RefCamCampaignMission = "M2";
                              });
                      },
                      nullptr, true, nullptr},
        ConditionCase{"IsCampaignActivated",
                      []
                      {
                          return Made(
                              [](auto& c)
                              {
                                  c.MutableIsCampaignActivated().RefCaCampaign = "Story";
                                  c.MutableIsCampaignActivated().RefCamCampaignMission = "M2";
                              });
                      },
                      nullptr, true, nullptr},
        ConditionCase{"IsCampaignComplete",
                      []
                      {
                          return Made(
                              [](auto& c)
                              {
                                  c.MutableIsCampaignComplete().RefCaCampaign = "Story";
                                  c.MutableIsCampaignComplete().RefCamCampaignMission = "M2";
                              });
                      },
                      nullptr, false, nullptr},
        ConditionCase{"InvalidOperator", [] { return Compare(Constant(1), Op::OP_INVALID, Constant(1)); }, nullptr,
                      false, "Operation is invalid."}),
    [](const auto& info) { return std::string(info.param.Name); });

using ConditionalManagerTest = RulesPlayer;

// IsDay gives an error as soon as it is evaluated, so it shows whether a member was reached.
// Behind a failing member of All or a holding member of Any it must not be reached, and the plain
// bool comes back.
TEST_F(ConditionalManagerTest, AndAndOrStopAtTheMemberThatDecidesThem)
{
    EXPECT_FALSE(*Conditions.Evaluate(All({False(), IsDay()}), nullptr)) << "the IsDay behind a failing member";
    EXPECT_TRUE(*Conditions.Evaluate(Any({True(), IsDay()}), nullptr)) << "the IsDay behind a holding member";
    // Here the first member leaves the result open, so IsDay is evaluated and its error becomes
    // the result of the whole tree.
    for (const auto& deciding : {All({True(), IsDay()}), Any({False(), IsDay()})})
    {
        const auto held = Conditions.Evaluate(deciding, nullptr);
        ASSERT_FALSE(held) << "the IsDay that decides";
        EXPECT_EQ(held.Error().Message, "Invalid Condition case: IsDay");
        EXPECT_FALSE(Conditions.Holds(deciding, nullptr)) << "read as not holding";
    }
}

// The second row buries the failing expression inside an All inside a Not. The error has to come
// through both unchanged: if All read it as false, the Not would turn it into true.
TEST_F(ConditionalManagerTest, AnExpressionThatCannotBeEvaluatedFailsItsTestAsAValue)
{
    Gmt::NumExpressionProto variable;
    variable.SetVariable("charge");
    const std::vector<std::pair<Gmt::ConditionalProto, std::string>> rows = {
        {Compare(Gmt::NumExpressionProto{}, Op::OP_EQUAL, Constant(1)), "Invalid Expression type: None"},
        {Negate(All({True(), Compare(Constant(1), Op::OP_LESS, variable)})),
         "Variable charge needs a variable provider."},
    };
    for (const auto& [condition, message] : rows)
    {
        // Starts as a success, so the check below passes only if Evaluate stored an error. If the
        // call throws, the old value stays and the test stops there.
        Core::Result<bool> held = true;
        EXPECT_NO_THROW(held = Conditions.Evaluate(condition, nullptr)) << message;
        ASSERT_FALSE(held) << message;
        EXPECT_EQ(held.Error().Code, Core::ErrorCode::InvalidInput);
        EXPECT_EQ(held.Error().Message, message);
    }
}

TEST_F(ConditionalManagerTest, AProviderThatCannotAnswerFailsTheConditionAsAValue)
{
    // A number expression that asks the provider for "charge" instead of holding a constant.
    Gmt::NumExpressionProto variable;
    variable.SetVariable("charge");
    // The provider's failures come from inside the walk: the number of a test, the character in question.
    const Rules::DictionaryVariableProvider none(ContextMap{});
    // One provider serves both type errors: a text where a number is wanted, and a number where a
    // character id is wanted.
    const Rules::DictionaryVariableProvider mistyped(
        ContextMap{{"charge", std::string("high")}, {std::string(IRosterManager::GENERIC_CHAR_ID_CONTEXT_KEY), 4.0}});
    // Provider is a plain pointer to one of the two locals above, which outlive the rows.
    struct Row
    {
        const char* Name;
        Gmt::ConditionalProto Condition;
        const IExpressionVariableProvider* Provider;
        std::string Message;
    };
    // An absent name and a value of the wrong type have messages of their own. In the last row the
    // False comes first, so that Any has to go on to the member that fails.
    const std::vector<Row> rows = {
        {"number absent", Compare(variable, Op::OP_EQUAL, Constant(1)), &none, "Invalid variable name: charge"},
        {"number of another type", Compare(variable, Op::OP_EQUAL, Constant(1)), &mistyped,
         "Variable charge is not a double."},
        {"character absent", IsCharacter("Ace"), &none, "Invalid variable name: generic_char_id"},
        {"character of another type", Any({False(), IsCharacter("Ace")}), &mistyped,
         "Variable generic_char_id is not a string."},
    };
    for (const auto& row : rows)
    {
        Core::Result<bool> held = true;
        EXPECT_NO_THROW(held = Conditions.Evaluate(row.Condition, row.Provider)) << row.Name;
        ASSERT_FALSE(held) << row.Name;
        EXPECT_EQ(held.Error().Code, Core::ErrorCode::InvalidInput) << row.Name;
        EXPECT_EQ(held.Error().Message, row.Message) << row.Name;
    }
}

TEST_F(ConditionalManagerTest, EmptyCombinatorsAndMissingTemplates)
{
    // With no members, All has nothing that fails and holds, while Any has nothing that holds and
    // fails.
    EXPECT_TRUE(*Conditions.Evaluate(All({}), nullptr));
    EXPECT_FALSE(*Conditions.Evaluate(Any({}), nullptr));
    EXPECT_FALSE(*Conditions.Evaluate(Negate(All({})), nullptr));
    // An unset condition holds, as the None row of the table shows, so a Not around nothing gives
    // false.
    EXPECT_FALSE(*Conditions.Evaluate(Made([](auto& c) { c.MutableNot(); }), nullptr)) << "Not of no member";
    // The next three look the condition up by id. An empty id means no condition and holds; an
    // unknown id doesn't hold, and neither case is an error.
    EXPECT_TRUE(*Conditions.Evaluate(std::string_view(), nullptr));
    EXPECT_TRUE(*Conditions.Evaluate("Yes", nullptr));
    EXPECT_FALSE(*Conditions.Evaluate("NoSuchCondition", nullptr));
}

// Without a provider the character in question counts as the empty id, so the comparison is true
// for "" and false for a real id. It isn't an error, unlike a provider that lacks the name.
TEST_F(ConditionalManagerTest, IsCharacterWithoutAProviderHoldsOnlyForTheEmptyId)
{
    EXPECT_TRUE(*Conditions.Evaluate(IsCharacter(""), nullptr));
    EXPECT_FALSE(*Conditions.Evaluate(IsCharacter("Ace"), nullptr));
}

// Each id in turn becomes the character in question, and those for which the condition holds are
// kept.
TEST_F(ConditionalManagerTest, FiltersACharacterSetInItsOrder)
{
    EXPECT_EQ(Conditions.FilterCharacterSetByCondition({"A", "B", "C"}, IsCharacter("B")), (Keys{"B"}));
    const auto villains = Made([](auto& c) { c.MutableIsAlignment().Alignment = Common::CharacterAlignment::CA_HERO; });
    // The condition asks for heroes: Ace stays, Bolt is a villain and drops out, and the id Nobody
    // drops out without ending the filter.
    EXPECT_EQ(Conditions.FilterCharacterSetByCondition({"Bolt", "Ace", "Nobody"}, villains), (Keys{"Ace"}));
    // No ids give an empty result, even under a condition that holds.
    EXPECT_TRUE(Conditions.FilterCharacterSetByCondition({}, True()).empty());
    EXPECT_TRUE(Conditions.FilterCharacterSetByCondition({"A", "B"}, IsDay()).empty())
        << "a condition that cannot be evaluated holds for nobody";
}

// Two ways a mission can't be found, both giving false rather than an error value. The first is a
// campaign without that mission, which is also logged.
TEST_F(ConditionalManagerTest, AMissingCampaignMissionIsLoggedAndDoesNotHold)
{
    // Has to exist before Evaluate runs, or the log line wouldn't be caught.
    Core::Testing::LogCapture capture;
    const auto missing = Made(
        [](auto& c)
        {
            c.MutableIsCampaignComplete().RefCaCampaign = "Story";
            c.MutableIsCampaignComplete().RefCamCampaignMission = "M9";
        });
    EXPECT_FALSE(*Conditions.Evaluate(missing, nullptr));
    // One line is expected, naming both the campaign and the mission.
    EXPECT_EQ(capture.Containing("Campaign mission not found Story M9").size(), 1u);
    // Before the campaigns land there is no campaign manager: no mission is found either.
    auto none = Core::Singleton<Progression::ICampaignManager>::Temp(nullptr);
    // The table above shows this same condition holding, so false here comes from the manager
    // being absent. The check also shows that a null manager is tolerated.
    EXPECT_FALSE(*Conditions.Evaluate(Made(
                                          [](auto& c)
                                          {
                                              c.MutableIsCampaignAvailable().RefCaCampaign = "Story";
                                              c.MutableIsCampaignAvailable().RefCamCampaignMission = "M2";
                                          }),
                                      nullptr));
}

// A search by character needs the template behind a held quest to learn whom it belongs to. If
// that template is missing, the answer is unknown, so the result is an error and not false.
TEST_F(ConditionalManagerTest, AQuestTemplateMissingBehindARecordIsANotFoundValue)
{
    // The player holds a record for a quest id that has no template.
    Hold({QuestRecord("Orphan", 0)});
    const auto held =
        Conditions.Evaluate(Made([](auto& c) { c.MutableHasQuest().SetRefCiCharacter("Bolt"); }), nullptr);
    ASSERT_FALSE(held);
    EXPECT_EQ(held.Error().Code, Core::ErrorCode::NotFound);
    EXPECT_EQ(held.Error().Message, "No QuestGiverProto entry named 'Orphan' found");
}

// The members of the tree are, in order, a Not around the level test, an Any holding the hero
// level and shard tests, the skill test, and the bare level test. The finders go down into All and
// Any but not into Not, and return a pointer to the test they find, or null.
TEST_F(ConditionalManagerTest, TheFindersReturnTheFirstTestOfTheirFamilyDepthFirst)
{
    const auto shard = Compare(VaultQuantity("Shard_Ace"), Op::OP_GREATER_EQUAL, Constant(10));
    const auto level = Compare(EntitlementValue("PlayerLevel"), Op::OP_GREATER_EQUAL, Constant(10));
    const auto heroLevel = Compare(CharacterLevel("Ace"), Op::OP_GREATER, Constant(2));
    Gmt::NumExpressionProto rating;
    rating.MutableCharSkillRating().RefCiCharacterId = "Ace";
    // The constant stands on the left here, so the skill finder must look at both sides of a
    // comparison.
    const auto skill = Compare(Constant(3), Op::OP_LESS, rating);
    const auto tree = All({Negate(level), Any({True(), heroLevel, shard}), skill, level});

    using Rules::ConditionalHelper;
    // A null result ends the test before the next line dereferences it.
    ASSERT_NE(ConditionalHelper::FindFirstCharShardCondition(tree), nullptr);
    EXPECT_EQ(*ConditionalHelper::FindFirstCharShardCondition(tree), shard.NumTest());
    ASSERT_NE(ConditionalHelper::FindFirstPlayerLevelCondition(tree), nullptr);
    // Compares addresses, not values: the Not at index 0 holds an equal level test, and only the
    // address tells which one was found. It also shows that the pointer leads into the tree passed
    // in, so a caller must keep that tree alive while using it.
    EXPECT_EQ(ConditionalHelper::FindFirstPlayerLevelCondition(tree), &tree.And().Conditional[3].NumTest())
        << "the Not is not entered";
    ASSERT_NE(ConditionalHelper::FindFirstCharLevelCondition(tree), nullptr);
    EXPECT_EQ(*ConditionalHelper::FindFirstCharLevelCondition(tree), heroLevel.NumTest());
    ASSERT_NE(ConditionalHelper::FindFirstCharSkillRatingCondition(tree), nullptr);
    EXPECT_EQ(*ConditionalHelper::FindFirstCharSkillRatingCondition(tree), skill.NumTest());
    // The test is present, but under a Not, so it isn't reported.
    EXPECT_EQ(ConditionalHelper::FindFirstCharShardCondition(Negate(shard)), nullptr);
    // A vault quantity alone isn't enough: Gold is not a character shard.
    EXPECT_EQ(ConditionalHelper::FindFirstCharShardCondition(
                  Compare(VaultQuantity("Gold"), Op::OP_GREATER_EQUAL, Constant(1))),
              nullptr);
    EXPECT_EQ(ConditionalHelper::FirstPlayerLevelOnList({}), nullptr);
}

// Constant is a double, as in the number expression, so that rows can pass fractions, huge values
// and NaN. Boundary is the int level expected from it.
struct LevelCase
{
    const char* Name;
    Op Operator;
    double Constant;
    int Boundary;
};

class PlayerLevelData : public RulesPlayer, public testing::WithParamInterface<LevelCase>
{
};

// The pair holds the player's own level, 10, and then the level at the edge of the condition.
TEST_P(PlayerLevelData, GivesThePlayersLevelAndTheLevelThatMeetsTheTest)
{
    const auto& c = GetParam();
    SetTemplates(
        [&]
        {
            // Builds on the fixture's templates and adds one. It is stored as COND_Gate and asked
            // for as Gate. The level test sits second in an All, so it has to be searched for and
            // not just read from the top.
            auto all = RulesTemplates();
            all.push_back(Envelope("COND_Gate",
                                   [&](RuvadiGMTProto& e) {
                                       e.SetConditional(All({True(), Compare(EntitlementValue("PlayerLevel"),
                                                                             c.Operator, Constant(c.Constant))}));
                                   }));
            return all;
        }());
    // The player's level is the same in all rows; the operator and the constant change the second
    // number alone.
    EXPECT_EQ(Rules::ConditionalHelper::GetPlayerLevelConditionalData("Gate"), std::make_pair(10, c.Boundary));
}

// The boundary is one more than the outermost value that meets the test. For "greater than 10" the
// first such value is 11, which gives 12; for "less than 10" the last is 9, which gives 10.
// Fractions are cut first, so 10.9 counts as 10. NaN counts as 0, and "at least 0" gives 1. A
// constant of 1e300 stops at the largest int, and the added steps must not overflow past it.
INSTANTIATE_TEST_SUITE_P(
    Operators, PlayerLevelData,
    testing::Values(LevelCase{"Less", Op::OP_LESS, 10, 10}, LevelCase{"LessEqual", Op::OP_LESS_EQUAL, 10, 11},
                    LevelCase{"Greater", Op::OP_GREATER, 10, 12},
                    LevelCase{"GreaterEqual", Op::OP_GREATER_EQUAL, 10, 11}, LevelCase{"Equal", Op::OP_EQUAL, 10, 11},
                    LevelCase{"TruncatedTowardZero", Op::OP_LESS, 10.9, 10},
                    LevelCase{"HugeConstantSaturates", Op::OP_GREATER, 1e300, 2147483647},
                    LevelCase{"NaNReadsZero", Op::OP_GREATER_EQUAL, std::numeric_limits<double>::quiet_NaN(), 1},
                    LevelCase{"NegativeHugeConstant", Op::OP_LESS, -1e300, -2147483647 - 1}),
    [](const auto& info) { return std::string(info.param.Name); });

// A pair of -1 means that there is no level test to report, whether the id is empty, unknown or
// names a condition without one. An operator that has no boundary throws instead.
TEST_F(ConditionalManagerTest, PlayerLevelDataWithoutATestOrWithAnOperatorWithoutABoundary)
{
    // "Not equal to 3" is met on both sides of 3, so there is no single edge level to return.
    SetTemplates(
        []
        {
            auto all = RulesTemplates();
            all.push_back(Envelope(
                "COND_NotEqual", [](RuvadiGMTProto& e)
                { e.SetConditional(Compare(EntitlementValue("PlayerLevel"), Op::OP_NOT_EQUAL, Constant(3))); }));
            return all;
        }());
    using Rules::ConditionalHelper;
    EXPECT_EQ(ConditionalHelper::GetPlayerLevelConditionalData(""), std::make_pair(-1, -1));
    EXPECT_EQ(ConditionalHelper::GetPlayerLevelConditionalData("Missing"), std::make_pair(-1, -1));
    EXPECT_EQ(ConditionalHelper::GetPlayerLevelConditionalData("Yes"), std::make_pair(-1, -1)) << "no level test";
    // Uses try and catch instead of EXPECT_THROW because the text of the exception is checked as
    // well. Another exception type isn't caught here and fails the test.
    try
    {
        (void)ConditionalHelper::GetPlayerLevelConditionalData("NotEqual");
        // Reached when nothing was thrown; without it a call that returned normally would pass.
        ADD_FAILURE() << "no error";
    }
    catch (const std::out_of_range& e)
    {
        const std::string message = e.what();
        // Looks for two fragments, so the rest of the wording may change. The second makes sure
        // that the message names the operator.
        EXPECT_NE(message.find("not a valid operation for campaigns player level"), std::string::npos) << message;
        EXPECT_NE(message.find("OP_NOT_EQUAL"), std::string::npos) << message;
    }
}

// The match is exact and case-sensitive: "map" is known and "Map" is not. Several screens may
// share one feature, as the two campaign screens do, and an id need not resemble its feature, as
// "heroics" shows. An empty or unlisted id gives None.
TEST(FeatureStateHelper, MapsTheExactScreenIdToItsFeature)
{
    using State::FeatureState;
    const std::vector<std::pair<std::string_view, FeatureState>> rows = {
        {"campaigndetails", FeatureState::Campaign},
        {"campaignlist", FeatureState::Campaign},
        {"combatvisuals", FeatureState::Combat},
        {"heroics", FeatureState::RiftRescue},
        {"map", FeatureState::Map},
        {"roster", FeatureState::Roster},
        {"poioverview", FeatureState::POIScreen},
        {"missions", FeatureState::MissionScreen},
        {"playerprofile", FeatureState::PlayerProfile},
        {"combatcharacterselect", FeatureState::CombatCharacterSelect},
        {"Map", FeatureState::None},
        {"", FeatureState::None},
        {"store", FeatureState::None},
    };
    for (const auto& [screen, state] : rows)
        EXPECT_EQ(Rules::FeatureStateHelper::GetFeatureStateBasedOnScreen(screen), state) << screen;
}

} // namespace
} // namespace Ruvadi::State::Testing
