/*
 * Runs texts with tokens in braces through the text manager and checks the resolved text, the
 * success flag and the log. A table of cases drives one parameterised test on a manager with small
 * tables and fixed facts; the tests after it cover missing parameter lists, values read by key,
 * log messages and the limit on growth. A failed token usually leaves a partly resolved text
 * behind, so the text is checked along with the flag.
 */
#include "core/tests/LogCapture.h"
#include "ui/framework/text/TextManager.h"

#include <gtest/gtest.h>

namespace Ruvadi::UI::Framework::Text
{
namespace
{

using T = TokenTypeEnum;

struct Param
{
    TokenTypeEnum Type;
    const char* Key;
};

// One text with its parameters and expected outcome. The digit in a token counts only parameters
// of the matching type: with hero1, the number 4 and hero2 in the list, {c2h} takes hero2, the
// second character, although it stands third.
struct TokenCase
{
    const char* Name;
    const char* Value;
    std::vector<Param> Params;
    bool Ok;
    const char* Shown;
    // Empty means the manager keeps the culture it starts with.
    const char* Culture = "";
};

class TextTokens : public testing::TestWithParam<TokenCase>
{
protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(m_manager.AddTable("CharacterInfo", R"({"ValueTable":[
            {"Key":"hero1.HeroName","Value":"Blaze"},{"Key":"hero2.HeroName","Value":"Frost"},
            {"Key":"hero1.FullName","Value":"Ann Blaze"}]})",
                                       error))
            << error;
        // These entries feed particular cases. The noun with gender 1 picks "die" from
        // der:die:das, counting from 0; gender 9 lies beyond the pieces of der:die and is held to
        // the last one, again "die".
        ASSERT_TRUE(m_manager.AddTable("Common", R"({"ValueTable":[
            {"Key":"enemy","Value":"the enemy"},{"Key":"nested","Value":"all {u1 foe:foes}"},
            {"Key":"fire.Name","Value":"Fire"},{"Key":"noun","Value":"Sword","TextMetaData":{"Gender":1}},
            {"Key":"far","Value":"x","TextMetaData":{"Gender":9}}]})",
                                       error))
            << error;
        // Only the alias is known and the profile is empty, so {p1c} resolves and {p1n} fails. The
        // pronoun number is a piece index counted from 0: 2 for hero1 picks "she" from
        // they:they:she:he. For hero3 the index 3 is past the end of they:they and falls back to
        // the first piece. Any other id has no answer, which makes the token fail.
        m_manager.SetFacts(TextFacts{.PlayerAlias = [] { return std::optional<std::string>("Nova"); },
                                     .Profile = [] { return std::optional<TextFacts::PlayerProfile>(); },
                                     .CharacterPronouns = [](std::string_view id) -> std::optional<long long>
                                     {
                                         if (id == "hero1")
                                         {
                                             return 2;
                                         }
                                         if (id == "hero3")
                                         {
                                             return 3;
                                         }
                                         return std::nullopt;
                                     }});
    }
    TextManager m_manager;
};

TEST_P(TextTokens, ResolveAsWrittenOrReportWhy)
{
    const TokenCase& c = GetParam();
    if (c.Culture[0] != '\0')
    {
        // The result is dereferenced unchecked, so a case may only name a culture that FromName
        // knows.
        m_manager.SetCulture(*Culture::FromName(c.Culture));
    }
    std::vector<TextReference> params;
    for (const auto& p : c.Params)
    {
        params.emplace_back(p.Type, p.Key);
    }
    // Filled beforehand to show that the output is replaced on failure as well as on success.
    std::string resolved = "stale";
    EXPECT_EQ(m_manager.TryProcessTokens("UI.case", c.Value, &params, resolved), c.Ok);
    EXPECT_EQ(resolved, c.Shown);
}

// Failures come in two kinds. A token with no matching parameter ends the run, so later tokens
// stay as written; one whose parameter cannot be resolved is left in place and the rest go on, as
// in "{c1b} 4". Braces that hold capitals or malformed UTF-8 stay unchanged without counting as a
// failure. Plurality takes the first piece for 0, 1 and -1, also when written 1.00, and the second
// for 2, 0.5 and -3. Numbers may have 28 digits but not 29, and use the decimal separator of the
// culture.
const TokenCase kCases[] = {
    {"CloseFirst", "} then {n1}", {{T::Number, "3"}}, false, "} then {n1}"},
    {"OpenAtEnd", "{n1} then {", {{T::Number, "3"}}, false, "3 then {"},
    {"Repeated", "{n1} and {n1}", {{T::Number, "3"}}, true, "3 and 3"},
    {"Capitalised", "{N1}", {{T::Number, "3"}}, true, "{N1}"},
    {"Plural0", "{u1 a:b}", {{T::Plurality, "0"}}, true, "a"},
    {"Plural1", "{u1 a:b}", {{T::Plurality, "1"}}, true, "a"},
    {"PluralMinus1", "{u1 a:b}", {{T::Plurality, "-1"}}, true, "a"},
    {"Plural1Point0", "{u1 a:b}", {{T::Plurality, "1.00"}}, true, "a"},
    {"Plural2", "{u1 a:b}", {{T::Plurality, "2"}}, true, "b"},
    {"PluralHalf", "{u1 a:b}", {{T::Plurality, "0.5"}}, true, "b"},
    {"PluralMinus3", "{u1 a:b}", {{T::Plurality, "-3"}}, true, "b"},
    {"PluralOnePiece", "{u1 a}", {{T::Plurality, "5"}}, true, "a"},
    {"PluralNotANumber", "{u1 a:b}", {{T::Plurality, "two"}}, false, "{u1 a:b}"},
    {"Selector1", "{d1-1}", {{T::String, "A:B"}}, true, "A"},
    {"Selector2", "{d1-2}", {{T::String, "A:B"}}, true, "B"},
    {"Selector3", "{d1-3}", {{T::String, "A:B"}}, true, "A:B"},
    {"Selector0", "{d1-0}", {{T::String, "A:B"}}, true, "A"},
    {"NoSelector", "{d1}", {{T::String, "A:B"}}, true, "A"},
    {"SelectorsPerToken", "{d1}/{d1-2}", {{T::String, "A:B"}}, true, "A/B"},
    {"SecondCharacter",
     "{c2h} and {c1h}",
     {{T::Character, "hero1"}, {T::Number, "4"}, {T::Character, "hero2"}},
     true,
     "Frost and Blaze"},
    {"CharacterField", "{c1n}", {{T::Character, "hero1"}}, true, "Ann Blaze"},
    {"MissingParameterStops",
     "{c1h} {c2h} {n1}",
     {{T::Character, "hero1"}, {T::Number, "4"}},
     false,
     "Blaze {c2h} {n1}"},
    {"NoTypeStops", "{q1} {n1}", {{T::Number, "4"}}, false, "{q1} {n1}"},
    {"UnresolvableGoesOn", "{c1b} {n1}", {{T::Character, "hero1"}, {T::Number, "4"}}, false, "{c1b} 4"},
    {"PronounFemale", "{c1p they:they:she:he}", {{T::Character, "hero1"}}, true, "she"},
    {"PronounTooFewPieces", "{c1p they:they}", {{T::Character, "hero3"}}, true, "they"},
    {"PronounNoInfo", "{c1p they:she}", {{T::Character, "hero2"}}, false, "{c1p they:she}"},
    {"PronounNoBody", "{c1p}", {{T::Character, "hero1"}}, false, "{c1p}"},
    {"Gender", "{b1g der:die:das}", {{T::Faction, "Common.noun"}}, true, "die"},
    {"GenderClamped", "{b1g der:die}", {{T::Faction, "Common.far"}}, true, "die"},
    {"GenderNoMetadata", "{b1g der:die}", {{T::Faction, "Common.none"}}, false, "{b1g der:die}"},
    {"GeneralName", "{b1n}", {{T::Faction, "fire"}}, true, "Fire"},
    {"Effect", "{f1n}", {{T::Effect, "fire"}}, true, "Fire"},
    {"TargetThroughCommon", "hit {s1}", {{T::Target, "enemy"}}, true, "hit the enemy"},
    {"FilterKeepsItsOwnTokens", "{x1}", {{T::Filter, "nested"}}, true, "all {u1 foe"},
    {"PlayerAlias", "{p1c}", {{T::Player, ""}}, true, "Nova"},
    {"PlayerNoProfile", "{p1n}", {{T::Player, ""}}, false, "{p1n}"},
    {"NumberInvariant", "{n1}", {{T::Number, "2.50"}}, true, "2.50"},
    {"NumberSigned", "{n1}/{n2}", {{T::Number, "+007"}, {T::Number, "-.5"}}, true, "7/-0.5"},
    {"NumberGerman", "{n1}", {{T::Number, "2,5"}}, true, "2,5", "de-DE"},
    {"NumberGermanRejectsDot", "{n1}", {{T::Number, "2.5"}}, false, "{n1}", "de-DE"},
    {"CapitalPiecesStayAsWritten",
     "{u1 ÄRGER:Ärgern} {n1}",
     {{T::Plurality, "2"}, {T::Number, "4"}},
     true,
     "{u1 ÄRGER:Ärgern} 4"},
    {"TurkishKeepsLowerCaseTokens", "{u1 iron:irons}", {{T::Plurality, "2"}}, true, "irons", "tr-TR"},
    {"MalformedTokenStaysAsWritten",
     "{u1 a\xFF:b} {n1}",
     {{T::Plurality, "2"}, {T::Number, "4"}},
     true,
     "{u1 a\xFF:b} 4"},
    {"NumberExponent", "{n1}", {{T::Number, "1e5"}}, false, "{n1}"},
    {"NumberNaN", "{n1}", {{T::Number, "NaN"}}, false, "{n1}"},
    {"NumberInfinity", "{n1}", {{T::Number, "Infinity"}}, false, "{n1}"},
    {"NumberTooLong", "{n1}", {{T::Number, "12345678901234567890123456789"}}, false, "{n1}"},
    {"NumberLongestKept", "{n1}", {{T::Number, "1234567890123456789012345678"}}, true, "1234567890123456789012345678"},
    {"NumberEmpty", "{n1}", {{T::Number, ""}}, false, "{n1}"},
    {"NumberTwoSeparators", "{n1}", {{T::Number, "1.2.3"}}, false, "{n1}"},
    {"HeadTooShort", "{n} {n1}", {{T::Number, "4"}}, false, "{n} 4"},
    {"EmptyToken", "{} {n1}", {{T::Number, "4"}}, false, "{} 4"},
    {"NonDigitNumber", "{nx} {n1}", {{T::Number, "4"}}, false, "{nx} 4"},
    {"DashWithNothing", "{d1-} {n1}", {{T::String, "A"}, {T::Number, "4"}}, false, "{d1-} 4"},
    {"ParameterZero", "{n0}", {{T::Number, "4"}}, false, "{n0}"},
};

// The case name becomes part of the test name, so it must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, TextTokens, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<TokenCase>& caseInfo) { return caseInfo.param.Name; });

TEST(TextTokensList, AnAbsentParameterListIsAnEmptyOne)
{
    TextManager manager;
    std::string resolved;
    // With no list {n1} has no parameter and fails, while a text without tokens succeeds and is
    // copied as it stands.
    EXPECT_FALSE(manager.TryProcessTokens("UI.k", "a {n1} b", nullptr, resolved));
    EXPECT_EQ(resolved, "a {n1} b");
    EXPECT_TRUE(manager.TryProcessTokens("UI.k", "no tokens", nullptr, resolved));
    EXPECT_EQ(resolved, "no tokens");
}

TEST(TextTokensList, ResolveStringRunsTheProcessorOnlyOnValuesWithBraces)
{
    TextManager manager;
    std::string error;
    ASSERT_TRUE(manager.AddTable("UI", R"({"ValueTable":[{"Key":"keys","Value":"You hold {n1} {u1 key:keys}."},
        {"Key":"close","Value":"a } b"},{"Key":"broken","Value":"Oops {n1"}]})",
                                 error))
        << error;
    // Number and plurality are counted apart, so {n1} and {u1 ...} both use 1 though they read
    // different entries.
    const std::vector<TextReference> three{{T::Number, "3"}, {T::Plurality, "3"}};
    const std::vector<TextReference> one{{T::Number, "1"}, {T::Plurality, "1"}};
    std::string result;
    EXPECT_TRUE(manager.TryResolveString("UI.keys", result, &three));
    EXPECT_EQ(result, "You hold 3 keys.");
    EXPECT_TRUE(manager.TryResolveString("UI.keys", result, &one));
    EXPECT_EQ(result, "You hold 1 key.");
    // A lone closing brace does not start the processor, which would reject it as an incomplete
    // token. The broken entry has an opening brace, so it does run and fails.
    EXPECT_TRUE(manager.TryResolveString("UI.close", result, nullptr));
    EXPECT_EQ(result, "a } b");
    EXPECT_FALSE(manager.TryResolveString("UI.broken", result, &one));
    EXPECT_EQ(result, "Oops {n1");
}

TEST(TextTokensList, EachFailureNamesItsToken)
{
    TextManager manager;
    const std::vector<TextReference> params{{T::Plurality, "x"}};
    std::string resolved;
    // Created before the calls, so that it is in place when they log their messages.
    Core::Testing::LogCapture log;
    EXPECT_FALSE(manager.TryProcessTokens("UI.k", "a } b", &params, resolved));
    // Gives two messages from one text: "x" is not a number, so u1 is reported and skipped, then
    // c1h finds no character parameter.
    EXPECT_FALSE(manager.TryProcessTokens("UI.k", "{u1 a:b} {c1h}", &params, resolved));
    EXPECT_FALSE(manager.TryProcessTokens("UI.k", "{u1 a:b", &params, resolved));
    EXPECT_EQ(log.Containing("Incomplete token found: a } b").size(), 1U);
    EXPECT_EQ(log.Containing("Could not resolve token:u1 Key:x").size(), 1U);
    EXPECT_EQ(log.Containing("Token had no corresponding parameter : c1h in key UI.k").size(), 1U);
    EXPECT_EQ(log.Containing("Incomplete token found: {u1 a:b").size(), 1U);
}

TEST(TextTokensList, AnAnswerHoldingLaterTokensCannotGrowTheTextWithoutBound)
{
    TextManager manager;
    // The string parameter's piece k holds the token of piece k + 1 six times: each token replaced multiplies what
    // the next one finds by six (selectors are single digits, so nine tokens).
    std::string value;
    std::string parameter;
    for (int piece = 1; piece <= 9; ++piece)
    {
        value += "{d1-" + std::to_string(piece) + "}";
        for (int copy = 0; copy < 6 && piece < 9; ++copy)
        {
            parameter += "{d1-" + std::to_string(piece + 1) + "}";
        }
        // The ninth piece holds plain text, since a tenth could not be named by a one-digit
        // selector.
        parameter += piece < 9 ? ":" : "end";
    }
    const std::vector<TextReference> params{{T::String, parameter}};
    std::string resolved;
    Core::Testing::LogCapture log;
    // Each step leaves six new copies per token replaced plus the one already in the text, so the
    // counts run 1, 7, 43, 259, 1555, 9331, 55987. Replacing the seventh token would leave 335923
    // tokens of six bytes, about two million bytes and past the bound.
    EXPECT_FALSE(manager.TryProcessTokens("UI.grow", value, &params, resolved));
    // Here the output is the untouched input, unlike other failures, which keep the tokens
    // replaced so far.
    EXPECT_EQ(resolved, value);
    EXPECT_EQ(log.Containing("Text of key UI.grow grows past 1048576 bytes as its tokens are replaced").size(), 1U);

    // Below the bound texts resolve as the rule says: the first token's answer holds the second token, which then
    // replaces it too; the second's answer holds the first token's text, which was already replaced, so it stays.
    const std::vector<TextReference> small{{T::String, "{d1-2}a:b{d1-1}"}};
    EXPECT_TRUE(manager.TryProcessTokens("UI.small", "{d1-1}|{d1-2}", &small, resolved));
    // Step by step: {d1-1} gives "{d1-2}a|{d1-2}", then both {d1-2} become "b{d1-1}". The first
    // token is not visited again, so its text remains.
    EXPECT_EQ(resolved, "b{d1-1}a|b{d1-1}");
}

// The index counts from 0. One past the end falls back to the first piece, so 2 gives "a", but a
// negative index or an empty body gives an empty string.
TEST(TextReferenceBody, PiecesFallBackToTheFirst)
{
    const std::vector<std::string> body{"a", "b"};
    EXPECT_EQ(TextReference::ProcessTokenBody(body, 1), "b");
    EXPECT_EQ(TextReference::ProcessTokenBody(body, 2), "a");
    EXPECT_EQ(TextReference::ProcessTokenBody(body, -1), "");
    EXPECT_EQ(TextReference::ProcessTokenBody({}, 0), "");
}

} // namespace
} // namespace Ruvadi::UI::Framework::Text
