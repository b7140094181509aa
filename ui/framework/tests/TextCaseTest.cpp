#include "core/Utf8.h"
#include "ui/framework/text/Culture.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace Ruvadi::UI::Framework::Text
{
namespace
{

struct CaseMappingCase
{
    const char* Name;
    const char* Locale; // "" for the root rules
    const char* Input;
    const char* Lower;
    const char* Title;
};

class TextCaseMapping : public testing::TestWithParam<CaseMappingCase>
{
};

TEST_P(TextCaseMapping, FollowsTheRulesOfTheLocale)
{
    const CaseMappingCase& c = GetParam();
    EXPECT_EQ(ToLowerText(c.Input, std::string_view(c.Locale)), c.Lower);
    EXPECT_EQ(ToTitleText(c.Input, std::string_view(c.Locale)), c.Title);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextCaseMapping,
    testing::Values(CaseMappingCase{"Empty", "", "", "", ""},
                    CaseMappingCase{"Ascii", "", "The OLD road", "the old road", "The Old Road"},
                    CaseMappingCase{"WordBreaksOfTheRoot", "", "o'NEIL's x-RAY", "o'neil's x-ray", "O'neil's X-Ray"},
                    // Root: the capital dotted I keeps its dot as a combining mark.
                    CaseMappingCase{"RootDottedI", "", "ISTANBUL İZMIR", "istanbul i\u0307zmir", "Istanbul İzmir"},
                    CaseMappingCase{"TurkishDotlessI", "tr-TR", "ISTANBUL İZMIR", "ıstanbul izmır", "Istanbul İzmır"},
                    CaseMappingCase{"TurkishTitleDotsTheI", "tr-TR", "istanbul ızmir", "istanbul ızmir",
                                    "İstanbul Izmir"},
                    CaseMappingCase{"UnderscoreSeparator", "tr_TR", "TITLE", "tıtle", "Tıtle"},
                    // Without a capital I an ASCII text lowers alike in every locale.
                    CaseMappingCase{"TurkishNoCapitalI", "tr-TR", "ROAD {N2}", "road {n2}", "Road {N2}"},
                    CaseMappingCase{"TurkishTokenI", "tr-TR", "{F1n} LIMIT", "{f1n} lımıt", "{F1n} Lımıt"},
                    CaseMappingCase{"LithuanianAsciiJ", "lt", "JAM JIG", "jam jig", "Jam Jig"},
                    CaseMappingCase{"TokenLower", "", "u1 foe:foes", "u1 foe:foes", "U1 Foe:Foes"},
                    CaseMappingCase{"AzeriAsTurkish", "az", "TITLE", "tıtle", "Tıtle"},
                    CaseMappingCase{"DutchIJ", "nl-NL", "ijsland", "ijsland", "IJsland"},
                    CaseMappingCase{"RootIJ", "", "ijsland", "ijsland", "Ijsland"},
                    // Lithuanian keeps the dot of i under an accent written above it.
                    CaseMappingCase{"LithuanianAccentedI", "lt", "Ì", "i\u0307\u0300", "Ì"},
                    CaseMappingCase{"RootAccentedI", "", "Ì", "ì", "Ì"},
                    CaseMappingCase{"GreekFinalSigma", "", "ΟΔΟΣ ΣΟΦΙΑΣ", "οδος σοφιας", "Οδος Σοφιας"},
                    CaseMappingCase{"GermanSharpS", "de-DE", "GROẞE straße", "große straße", "Große Straße"},
                    CaseMappingCase{"SharpSTitleGrows", "", "ßa", "ßa", "Ssa"},
                    // Each maximal subpart of a malformed sequence becomes one U+FFFD (a sequence cut short is one
                    // subpart); the letters around it are still mapped.
                    CaseMappingCase{"BadLeadByte", "", "A\xFFZ", "a\uFFFDz", "A\uFFFDZ"},
                    CaseMappingCase{"TruncatedSequence", "", "AB\xE2\x82XY", "ab\uFFFDxy", "Ab\uFFFDXy"},
                    CaseMappingCase{"TruncatedAtTheEnd", "", "AB\xC3", "ab\uFFFD", "Ab\uFFFD"},
                    CaseMappingCase{"ReplacementCharacterKept", "", "A\uFFFDB", "a\uFFFDb", "A\uFFFDB"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(TextCaseMappingInput, MalformedBytesAreReplacedAsCoreReplacesThem)
{
    // No letters, so the mapping leaves nothing but the replacement to compare.
    const char* inputs[] = {
        "\xC0\xAF",         // overlong '/'
        "\xED\xA0\x80",     // a UTF-16 surrogate
        "\xF4\x90\x80\x80", // beyond U+10FFFF
        "1\x80-\xBF.",      // stray continuation bytes
        "\xF0\x9F\x98",     // a four-byte sequence cut short
    };
    for (const char* input : inputs)
    {
        const std::string sanitized = Core::SanitizeUtf8(input);
        EXPECT_NE(sanitized, input);
        EXPECT_EQ(ToLowerText(input, std::string_view()), sanitized) << Core::OneLineText(input);
        EXPECT_EQ(ToTitleText(input, std::string_view()), sanitized) << Core::OneLineText(input);
    }
}

TEST(TextCaseMappingInput, AValidTextBeyondTheBasicPlaneRoundTrips)
{
    // U+10400 DESERET CAPITAL LONG I lowers to U+10428: both take a surrogate pair in UTF-16.
    EXPECT_EQ(ToLowerText("\U00010400x", std::string_view()), "\U00010428x");
    EXPECT_EQ(ToTitleText("\U00010428x", std::string_view()), "\U00010400x");
}

TEST(TextCaseMappingInput, AnAsciiTextLowersAsTheSameTextWithALetterBeyondAscii)
{
    // Every ASCII byte but NUL; the é after it takes the whole text through the full Unicode mapping of the locale,
    // whose answer for the ASCII part the short ASCII form must give too.
    std::string ascii;
    for (int c = 1; c < 0x80; ++c)
        ascii += static_cast<char>(c);
    const std::string withoutCapitalI = std::string(ascii).erase(ascii.find('I'), 1);
    for (const char* locale : {"", "tr-TR", "az", "lt", "nl-NL", "de-DE", "el"})
    {
        for (const std::string& text : {ascii, withoutCapitalI, std::string("JIJ\xCC\x81"), std::string("Ij")})
        {
            const std::string full = ToLowerText(text + "\xC3\xA9", std::string_view(locale));
            ASSERT_GE(full.size(), 2u);
            EXPECT_EQ(ToLowerText(text, std::string_view(locale)) + "\xC3\xA9", full)
                << locale << ": " << Core::OneLineText(text);
        }
    }
}

TEST(TextCaseMappingCulture, TheCultureNamesItsRules)
{
    const auto turkish = Culture::FromName("tr-TR");
    ASSERT_TRUE(turkish.has_value());
    EXPECT_EQ(turkish->DecimalSeparator, ',');
    EXPECT_EQ(ToLowerText("TITLE", *turkish), "tıtle");
    EXPECT_EQ(ToTitleText("istanbul", *turkish), "İstanbul");
    EXPECT_EQ(ToLowerText("TITLE", Culture::Invariant()), "title");
    EXPECT_EQ(ToTitleText("istanbul", Culture::Invariant()), "Istanbul");
    EXPECT_EQ(ToLowerText("TITLE", *Culture::FromName("de-DE")), "title");
}

struct SeparatorCase
{
    const char* Name;
    char Decimal;
    std::string_view Group;
};

class CultureSeparators : public testing::TestWithParam<SeparatorCase>
{
};

TEST_P(CultureSeparators, AreTheCulturesOwn)
{
    const auto culture = Culture::FromName(GetParam().Name);
    ASSERT_TRUE(culture.has_value());
    EXPECT_EQ(culture->DecimalSeparator, GetParam().Decimal);
    EXPECT_EQ(culture->GroupSeparator, GetParam().Group);
}

INSTANTIATE_TEST_SUITE_P(Cultures, CultureSeparators,
                         testing::Values(SeparatorCase{"invariant", '.', ","}, SeparatorCase{"en-US", '.', ","},
                                         SeparatorCase{"de-DE", ',', "."},
                                         // U+202F NARROW NO-BREAK SPACE, as French writes "1 234,5".
                                         SeparatorCase{"fr-FR", ',', "\xE2\x80\xAF"}, SeparatorCase{"tr-TR", ',', "."}),
                         [](const testing::TestParamInfo<SeparatorCase>& info)
                         {
                             std::string name = info.param.Name;
                             std::erase(name, '-');
                             return name;
                         });

} // namespace
} // namespace Ruvadi::UI::Framework::Text
