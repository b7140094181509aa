/*
 * Checks how a piece of text becomes a culture, and what the list of supported languages holds.
 * Each row of the case table runs through ParseToCultureInfo and states the culture name and
 * two-letter language it must give. A second test fixes the size, the distinct codes and both ends
 * of the list.
 */
#include "telemetry/LocaleUtil.h"

#include <gtest/gtest.h>

#include <set>

namespace Corvane::Platform::Analytics::Telemetry::Utils
{
namespace
{

struct CultureCase
{
    const char* Name;
    const char* Input;
    const char* Culture; // empty: none
    const char* Language;
};
class ParseToCultureInfo : public testing::TestWithParam<CultureCase>
{
};

TEST_P(ParseToCultureInfo, GivesTheNamedCultureOrTheFirstSupportedCodeInTheInput)
{
    const auto culture = LocaleUtil::ParseToCultureInfo(GetParam().Input);
    // An empty expected name means that no culture may come back, so Language is not looked at in
    // those rows.
    if (std::string_view(GetParam().Culture).empty())
    {
        EXPECT_FALSE(culture.has_value());
        return;
    }
    ASSERT_TRUE(culture.has_value());
    EXPECT_EQ(culture->Name, GetParam().Culture);
    EXPECT_EQ(culture->TwoLetterISOLanguageName, GetParam().Language);
}
// A known culture keeps all its parts in normal casing, so "PT-br" gives "pt-BR". Otherwise a code
// found inside the text is used: "xx-en" gives "en" and "qqfr-de" gives "fr".
INSTANTIATE_TEST_SUITE_P(Cases, ParseToCultureInfo,
                         testing::Values(CultureCase{"LanguageAndRegion", "en-US", "en-US", "en"},
                                         CultureCase{"LanguageOnly", "pt", "pt", "pt"},
                                         CultureCase{"CaseNormalised", "PT-br", "pt-BR", "pt"},
                                         CultureCase{"Script", "zh-Hans-CN", "zh-Hans-CN", "zh"},
                                         CultureCase{"UnknownLanguageFallsBack", "xx-en", "en", "en"},
                                         CultureCase{"FirstCodeOfTheListWins", "qqfr-de", "fr", "fr"},
                                         CultureCase{"OtherKnownLanguage", "ga-IE", "ga-IE", "ga"},
                                         CultureCase{"Empty", "", "", ""}, CultureCase{"NoCodeInside", "QQ-XY", "", ""},
                                         CultureCase{"TooManyParts", "en-Latn-US-x", "en", "en"}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(LocaleUtil, SupportedLanguageHoldsEightyFiveInsertionsOfEightyThreeCodes)
{
    const auto list = LocaleUtil::SupportedLanguage();
    EXPECT_EQ(list.size(), 85u);
    // Two entries repeat earlier codes: 85 in the list, 83 in the set. A new code raises both
    // numbers, a repeated one only the first.
    EXPECT_EQ(std::set<std::string_view>(list.begin(), list.end()).size(), 83u);
    EXPECT_EQ(list.front(), "en");
    EXPECT_EQ(list.back(), "zu");
}

} // namespace
} // namespace Corvane::Platform::Analytics::Telemetry::Utils
