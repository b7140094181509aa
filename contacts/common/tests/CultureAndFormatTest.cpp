/*
 * Checks how language codes become cultures, and how numbers and epoch times are written in a
 * culture. The fixture records the platform log and pins the UI culture to en-US and ICU's default
 * zone to UTC, so fallbacks and clock times have one expected value on whichever machine runs
 * them. The culture and time tests build on that fixture. The language-code and number tests pass
 * in what they need and run without it.
 */
#include "contacts/common/CultureInfoUtil.h"
#include "contacts/common/SystemLanguageUtil.h"
#include "contacts/common/TimeUtil.h"
#include "platform/tests/RecordingStream.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <unicode/timezone.h>

namespace Corvane::Platform::AddressBookImport::Internal
{
namespace
{

// The device's culture and zone pinned, the platform log recorded.
class PinnedCulture : public Debugging::Testing::LogServiceFixture
{
protected:
    void SetUp() override
    {
        // An override replaces the base fixture's SetUp, so the base has to be called by hand
        // here, and again in TearDown.
        LogServiceFixture::SetUp();
        Log = std::make_shared<Debugging::Testing::RecordingStream>();
        Debugging::LogService::RegisterLogStream(Log);
        // The fallback for an unsupported language and the format call without a culture both
        // resolve to this value below.
        CultureInfo::SetCurrentUICulture(CultureInfo::FromName("en-US"));
        // ICU's adoptDefault takes ownership of the zone, so nothing deletes it here.
        icu::TimeZone::adoptDefault(icu::TimeZone::createTimeZone("Etc/UTC"));
    }
    void TearDown() override
    {
        // The default zone belongs to the whole process and one test moves it to Bangkok. Setting
        // UTC again keeps that from reaching the tests that run later.
        icu::TimeZone::adoptDefault(icu::TimeZone::createTimeZone("Etc/UTC"));
        LogServiceFixture::TearDown();
    }
    // Counts the recorded messages that contain the text. A message that holds it twice still
    // counts once.
    [[nodiscard]] int Lines(std::string_view text) const
    {
        int count = 0;
        for (const auto& line : Log->Lines)
            count += line.Message.find(text) != std::string::npos ? 1 : 0;
        return count;
    }
    std::shared_ptr<Debugging::Testing::RecordingStream> Log;
};

struct CultureCase
{
    const char* Name;
    const char* Language;
    const char* Country;
    const char* Culture;
};

// The base is a fixture already, so the parameter comes in through WithParamInterface;
// TestWithParam would add a second testing::Test base.
class ImportCultures : public PinnedCulture, public testing::WithParamInterface<CultureCase>
{
};

TEST_P(ImportCultures, PickTheCultureOfTheLanguage)
{
    EXPECT_EQ(CultureInfoUtil::LanguageCountryCodeToCultureInfo(GetParam().Language, GetParam().Country).Name(),
              GetParam().Culture);
    // The pinned culture is en-US as well, so for the English row the name alone can't tell a
    // match from the fallback. The missing warning does.
    EXPECT_EQ(Lines("unsupported by address book import"), 0);
}

// Several countries differ from the resulting culture's: GB still gives en-US, CN gives zh-TW and
// MX gives es-ES. In these rows the language decides.
INSTANTIATE_TEST_SUITE_P(
    Eleven, ImportCultures,
    testing::Values(CultureCase{"English", "en", "GB", "en-US"}, CultureCase{"Thai", "th", "TH", "th-TH"},
                    CultureCase{"Korean", "ko", "KR", "ko-KR"}, CultureCase{"Chinese", "zh", "CN", "zh-TW"},
                    CultureCase{"Spanish", "es", "MX", "es-ES"}, CultureCase{"Italian", "it", "IT", "it-IT"},
                    CultureCase{"Russian", "ru", "RU", "ru-RU"}, CultureCase{"French", "fr", "CA", "fr-FR"},
                    CultureCase{"German", "de", "AT", "de-DE"}, CultureCase{"Japanese", "ja", "JP", "ja-JP"},
                    CultureCase{"BrazilianPortuguese", "pt", "BR", "pt-BR"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(PinnedCulture, PortugueseOutsideBrazilWarnsAndGivesTheDeviceCulture)
{
    EXPECT_EQ(CultureInfoUtil::LanguageCountryCodeToCultureInfo("pt", "PT").Name(), "en-US");
    EXPECT_EQ(Lines("Language pt country code PT unsupported by address book import"), 1);
    // The language code is compared exactly.
    EXPECT_EQ(CultureInfoUtil::LanguageCountryCodeToCultureInfo("EN", "US").Name(), "en-US");
    // The count runs on from the first lookup, so 2 means that "EN" warned too. Its en-US result
    // is therefore the device culture and not a match for English.
    EXPECT_EQ(Lines("unsupported by address book import"), 2);
}

TEST(LanguageCodes, FollowTheEnginesListWithTheOldCodes)
{
    using Ruvadi::Engine::SystemLanguage;
    // The position in the table is the enum's numeric value. Entries 17 and 20 are the old ISO
    // codes "iw" and "in", now "he" and "id", and "zh" stands at 6, 40 and 41.
    const std::string expected[] = {"af", "ar", "eu", "by", "bg", "ca", "zh", "cs", "da", "nl", "en",
                                    "et", "fo", "fi", "fr", "de", "el", "iw", "hu", "is", "in", "it",
                                    "ja", "ko", "lv", "lt", "no", "pl", "pt", "ro", "ru", "sh", "sk",
                                    "sl", "es", "sv", "th", "tr", "uk", "vi", "zh", "zh", "en"};
    // The bound has to equal the table's 43 entries; a larger one would read past the array.
    for (int value = 0; value < 43; ++value)
        EXPECT_EQ(SystemLanguageUtil::LanguageCodeForLanguage(static_cast<SystemLanguage>(value)), expected[value])
            << Ruvadi::Engine::SystemLanguageName(static_cast<SystemLanguage>(value));
    // 43 is the first value after the table and -1 lies before it. Both fall back to English.
    EXPECT_EQ(SystemLanguageUtil::LanguageCodeForLanguage(static_cast<SystemLanguage>(43)), "en");
    EXPECT_EQ(SystemLanguageUtil::LanguageCodeForLanguage(static_cast<SystemLanguage>(-1)), "en");
}

struct NumberCase
{
    const char* Name;
    const char* Culture;
    std::int64_t Whole;
    double Fraction;
    const char* WholeShown;
    const char* FractionShown;
};

class BigNumbers : public testing::TestWithParam<NumberCase>
{
};

TEST_P(BigNumbers, GroupDigitsAsTheCultureDoes)
{
    using CrossGameSocial::Internal::CultureInfoUtil;
    const auto culture = CultureInfo::FromName(GetParam().Culture);
    EXPECT_EQ(CultureInfoUtil::FormatBigLong(culture, GetParam().Whole), GetParam().WholeShown);
    EXPECT_EQ(CultureInfoUtil::FormatBigDouble(culture, GetParam().Fraction), GetParam().FractionShown);
}

// The fraction is shown with one decimal, and halves round away from zero. 1234.25 and -2.25 are
// exact in binary, so they are true ties: rounding to even would show 1,234.2 and -2.2.
INSTANTIATE_TEST_SUITE_P(Cultures, BigNumbers,
                         testing::Values(NumberCase{"English", "en-US", 1234567, 1234.25, "1,234,567", "1,234.3"},
                                         NumberCase{"German", "de-DE", 1234567, 1234.25, "1.234.567", "1.234,3"},
                                         NumberCase{"Small", "en-US", 999, 0.05, "999", "0.1"},
                                         NumberCase{"Negative", "en-US", -1000, -2.25, "-1,000", "-2.3"}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(BigNumbers, IntsGroupAsLongsDo)
{
    using CrossGameSocial::Internal::CultureInfoUtil;
    // The largest 32-bit int, so all ten digits are grouped.
    EXPECT_EQ(CultureInfoUtil::FormatBigInt(CultureInfo::FromName("en-US"), 2147483647), "2,147,483,647");
}

TEST_F(PinnedCulture, FormatsEpochTimesInTheDeviceZone)
{
    // 2021-03-04 05:06:07 UTC.
    constexpr std::int64_t kMs = 1614834367000;
    const auto english = CultureInfo::FromName("en-US");
    // The patterns are in .NET style: "dddd" is the full weekday name, "tt" the AM/PM mark, and
    // text in single quotes is copied as it is.
    EXPECT_EQ(TimeUtil::MsToCulturalString(kMs, "yyyy-MM-dd HH:mm:ss", english), "2021-03-04 05:06:07");
    EXPECT_EQ(TimeUtil::MsToCulturalString(kMs, "MMM d, yyyy", english), "Mar 4, 2021");
    EXPECT_EQ(TimeUtil::MsToCulturalString(kMs, "dddd 'at' h:mm tt", english), "Thursday at 5:06 AM");
    icu::TimeZone::adoptDefault(icu::TimeZone::createTimeZone("Asia/Bangkok"));
    // Bangkok is seven hours ahead of UTC, so 05:06 becomes 12:06. The zone in force at the time
    // of the call counts, not the one from the calls above.
    EXPECT_EQ(TimeUtil::MsToCulturalString(kMs, "HH:mm", english), "12:06");
    // Without a culture: the device's.
    EXPECT_EQ(TimeUtil::MsToCulturalString(kMs, "MMM", std::nullopt), "Mar");
}

TEST_F(PinnedCulture, ShowsTheChineseShortTimeWithTheDayPeriodFirst)
{
    constexpr std::int64_t kAfternoon = 1614834367000 + 10 * 3600 * 1000; // 15:06 UTC
    const auto chinese = CultureInfo::FromName("zh-TW");
    const std::string shown = TimeUtil::MsToCulturalString(kAfternoon, "t", chinese);
    // Comparing "t" with the spelled-out pattern leaves the wording of the day period to the
    // locale data. The next check then fixes just the clock time at the end.
    EXPECT_EQ(shown, TimeUtil::MsToCulturalString(kAfternoon, "tt h:mm", chinese));
    EXPECT_TRUE(shown.ends_with("3:06")) << shown;
    // Any other format is the culture's own.
    EXPECT_EQ(TimeUtil::MsToCulturalString(kAfternoon, "HH:mm", chinese), "15:06");
}

} // namespace
} // namespace Corvane::Platform::AddressBookImport::Internal
