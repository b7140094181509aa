/*
 * Checks how a "last played" age is worked out and how a text is cut to fit a label. The time
 * tests pass in both the timestamp and the current time, and pin the zone where the exact local
 * date matters, so the machine's clock and zone do not decide a result. The truncation tests build
 * a label of known width, where the cut can be worked out by hand, and check the returned string
 * and often its line count. TruncateTextUtil::GetText also leaves traces on the label, its text
 * and the sign of its line spacing, and these are checked too.
 */
#include "engine/ui/Text.h"

#include "contacts/crossgame/TimeFormatUtil.h"
#include "contacts/crossgame/TruncateTextUtil.h"
#include "contacts/crossgame/tests/TextTestScene.h"
#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Utf.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <limits>
#include <string>

namespace Corvane::Platform::CrossGameSocial::Internal
{
namespace
{

using namespace std::chrono_literals;

// UTC milliseconds of a civil date and time.
std::int64_t UtcMs(std::chrono::year_month_day date, std::chrono::minutes time = 0min)
{
    // Dates before 1970 come out negative: 1969-12-31 23:00 gives -3,600,000. Whole hours can be
    // passed as the time because they convert to minutes without loss.
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               (std::chrono::sys_days(date) + time).time_since_epoch())
        .count();
}

TEST(TimeFormatUtil, TimestampsAreTheirUtcWallTime)
{
    using std::chrono::floor;
    // The result is a local time that carries the UTC fields unchanged, with no zone applied. That
    // is why it is compared with local_days.
    const auto midnight = TimeFormatUtil::TimestampToDateTime(UtcMs(2027y / 1 / 1));
    EXPECT_EQ(std::chrono::local_days(floor<std::chrono::days>(midnight)), std::chrono::local_days(2027y / 1 / 1));
    EXPECT_EQ(TimeFormatUtil::TimestampToDateTime(1) - TimeFormatUtil::UNIX_EPOCH,
              TimeFormatUtil::Ticks(TimeFormatUtil::TICKS_PER_MS));
    // Minus 86,400,000 ms is one day back, so timestamps before the epoch count downwards instead
    // of being held at zero.
    EXPECT_EQ(TimeFormatUtil::TimestampToDateTime(-86'400'000) - TimeFormatUtil::UNIX_EPOCH, -std::chrono::days(1));
}

TEST(TimeFormatUtil, ATimestampBeyondTheDateRangeIsHeldAtItsEdge)
{
    // Milliseconds are scaled up to finer ticks, which the largest 64-bit value would overflow. It
    // is held at MaxTimestampMs instead, on the last day of the year 9999.
    const auto latest = TimeFormatUtil::TimestampToDateTime(std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(latest, TimeFormatUtil::TimestampToDateTime(TimeFormatUtil::MaxTimestampMs));
    EXPECT_EQ(std::chrono::local_days(std::chrono::floor<std::chrono::days>(latest)),
              std::chrono::local_days(9999y / 12 / 31));
    const auto now = UtcMs(2027y / 1 / 1, 12h);
    // A date far ahead gives a negative count and one far back a large positive count; neither may
    // wrap round to the other sign.
    EXPECT_LT(TimeFormatUtil::DaysAgo(std::numeric_limits<std::int64_t>::max(), now), 0);
    EXPECT_EQ(TimeFormatUtil::KeyForDaysAgo(TimeFormatUtil::DaysAgo(std::numeric_limits<std::int64_t>::min(), now)),
              TimeFormatUtil::TWO_PLUS_AGO);
}

// NowMs and TimestampMs are both UTC milliseconds. Zone affects only the date that NowMs falls on.
struct DaysCase
{
    const char* Name;
    const char* Zone;
    std::int64_t NowMs;
    std::int64_t TimestampMs;
    std::int32_t Days;
    std::string_view Key;
};

class DaysAgo : public Testing::TextTestScene, public testing::WithParamInterface<DaysCase>
{
};

// Because only the current time is moved into the zone, the count can differ from the time
// elapsed. In Tokyo a timestamp ten minutes old gives 2 January less 1 January, so 1; in Los
// Angeles one five hours old gives 31 December less 1 January, so -1, which still reads as today.
TEST_P(DaysAgo, SubtractsTheTimestampsUtcDateFromTheLocalDate)
{
    // The zone has to be pinned before DaysAgo works out the local date.
    PinZone(GetParam().Zone);
    const auto days = TimeFormatUtil::DaysAgo(GetParam().TimestampMs, GetParam().NowMs);
    EXPECT_EQ(days, GetParam().Days);
    EXPECT_EQ(TimeFormatUtil::KeyForDaysAgo(days), GetParam().Key);
}

// Los Angeles is eight hours behind UTC in January, Tokyo nine ahead. Now in Los Angeles: 2026-12-31 22:00 local
// (2027-01-01 06:00 UTC); in Tokyo: 2027-01-02 01:00 local (2027-01-01 16:00 UTC).
INSTANTIATE_TEST_SUITE_P(
    TwoZones, DaysAgo,
    testing::Values(DaysCase{"WestSameUtcDateAsLocalToday", "America/Los_Angeles", UtcMs(2027y / 1 / 1, 6h),
                             UtcMs(2026y / 12 / 31, 23h), 0, TimeFormatUtil::TODAY},
                    DaysCase{"WestEarlierTodayInUtcIsAFutureDate", "America/Los_Angeles", UtcMs(2027y / 1 / 1, 6h),
                             UtcMs(2027y / 1 / 1, 1h), -1, TimeFormatUtil::TODAY},
                    DaysCase{"WestTheDayBefore", "America/Los_Angeles", UtcMs(2027y / 1 / 1, 6h),
                             UtcMs(2026y / 12 / 30, 0min), 1, TimeFormatUtil::YESTERDAY},
                    DaysCase{"WestTwoDaysBefore", "America/Los_Angeles", UtcMs(2027y / 1 / 1, 6h),
                             UtcMs(2026y / 12 / 29, 23h + 59min), 2, TimeFormatUtil::TWO_PLUS_AGO},
                    DaysCase{"EastMinutesAgoInUtcIsYesterday", "Asia/Tokyo", UtcMs(2027y / 1 / 1, 16h),
                             UtcMs(2027y / 1 / 1, 15h + 50min), 1, TimeFormatUtil::YESTERDAY},
                    DaysCase{"EastLaterUtcMidnightIsToday", "Asia/Tokyo", UtcMs(2027y / 1 / 1, 16h),
                             UtcMs(2027y / 1 / 2, 0min), 0, TimeFormatUtil::TODAY},
                    DaysCase{"EastTwoDaysBefore", "Asia/Tokyo", UtcMs(2027y / 1 / 1, 16h), UtcMs(2026y / 12 / 31, 0min),
                             2, TimeFormatUtil::TWO_PLUS_AGO},
                    DaysCase{"EastAYearBefore", "Asia/Tokyo", UtcMs(2027y / 1 / 1, 16h), UtcMs(2026y / 1 / 2, 0min),
                             365, TimeFormatUtil::TWO_PLUS_AGO},
                    DaysCase{"BeforeTheEpoch", "Etc/UTC", UtcMs(1970y / 1 / 1, 1h), UtcMs(1969y / 12 / 31, 23h), 1,
                             TimeFormatUtil::YESTERDAY}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(TimeFormatUtil, KeysOfAges)
{
    EXPECT_EQ(TimeFormatUtil::KeyForDaysAgo(-3), TimeFormatUtil::TODAY);
    // The literals fix the key strings themselves; comparing only with the constants would not
    // notice a changed value.
    EXPECT_EQ(TimeFormatUtil::KeyForDaysAgo(0), "last_played_today");
    EXPECT_EQ(TimeFormatUtil::KeyForDaysAgo(1), "last_played_yesterday");
    EXPECT_EQ(TimeFormatUtil::KeyForDaysAgo(2), "last_played_two_plus_days_ago");
    EXPECT_EQ(TimeFormatUtil::KeyForDaysAgo(400), TimeFormatUtil::TWO_PLUS_AGO);
}

// Box font at size 40: every code point advances 20 units, so a 300-wide label holds 15 of them a line.
class Truncate : public Testing::TextTestScene
{
protected:
    Ruvadi::Engine::Text& Label(float width)
    {
        auto& object = Runtime->CreateObject("Label");
        // Both anchors sit at one point, so the size delta is the label's actual size. The height
        // of 400 leaves room for several lines at font size 40.
        auto& rect = object.AddComponent<Ruvadi::Engine::RectTransform>();
        (void)rect.SetAnchors({0, 0}, {0, 0});
        (void)rect.SetSizeDelta({width, 400});
        auto& text = object.AddComponent<Ruvadi::Engine::Text>();
        (void)text.SetFontSize(40);
        return text;
    }
    // Lets the label lay the text out itself, so the count follows the same wrapping as the
    // display.
    [[nodiscard]] static std::size_t LineCount(const Ruvadi::Engine::Text& label, const std::string& text)
    {
        return label.LayOutLines(text).LineStarts.size();
    }
};

TEST_F(Truncate, ATextThatFitsComesBackUnchanged)
{
    // "Ada Lovelace" has 12 code points and is 240 wide, so it fits in 300.
    auto& label = Label(300);
    EXPECT_EQ(TruncateTextUtil::GetText(label, "Ada Lovelace"), "Ada Lovelace");
    // The test never set this text: GetText put the input on the label.
    EXPECT_EQ(label.GetText(), "Ada Lovelace");
    const std::string twoLines = "Bartholomew Fitzgerald";
    // 22 code points are 440 wide and need two lines, which the limit of 2 allows. Without that
    // argument the limit is one line.
    EXPECT_EQ(TruncateTextUtil::GetText(label, twoLines, std::nullopt, 2), twoLines);
}

TEST_F(Truncate, AThreeLineTextToOneLineIsTheStartOfItsFirstLineAndTheSuffix)
{
    auto& label = Label(300);
    const std::string text = "Bartholomew Fitzgerald Worthington the Third of Somewhere";
    // Makes sure that the text really needs cutting at this width.
    ASSERT_GE(LineCount(label, text), 3U);

    // With the 60-wide suffix the kept part must stay under 240: 12 characters make exactly 300
    // and fail, 11 make 280 and pass, and dropping the last one leaves 10.
    const std::string shown = TruncateTextUtil::GetText(label, text);

    // The first line is "Bartholomew " (12 code points, 240 wide); with the 60-wide suffix the cut steps back until
    // the kept characters and the suffix are narrower than the label, and the character measured last is dropped.
    EXPECT_EQ(shown, "Bartholome...");
    EXPECT_EQ(LineCount(label, shown), 1U);
    // The label still holds the whole text after a cut, so a caller has to assign the shortened
    // string itself.
    EXPECT_EQ(label.GetText(), text);
}

TEST_F(Truncate, KeepsWholeLinesBeforeTheLastAllowedOne)
{
    auto& label = Label(300);
    const std::string text = "one two three four five six seven eight nine ten eleven twelve";
    const std::string shown = TruncateTextUtil::GetText(label, text, std::string(" >"), 2);

    ASSERT_TRUE(shown.ends_with(" >")) << shown;
    // Taking off the two-byte suffix must leave an unbroken start of the input, with nothing lost
    // where the lines meet.
    EXPECT_TRUE(text.starts_with(shown.substr(0, shown.size() - 2))) << shown;
    EXPECT_EQ(LineCount(label, shown), 2U);
    EXPECT_GT(shown.size(), 15U); // more than the first line
}

TEST_F(Truncate, ALineBreakEndsTheKeptLine)
{
    auto& label = Label(300);
    // The break itself is dropped and no letter is lost: 10 code points and the suffix are 260
    // wide.
    EXPECT_EQ(TruncateTextUtil::GetText(label, "first line\nsecond line"), "first line...");
}

TEST_F(Truncate, CutsBetweenCodePoints)
{
    auto& label = Label(300);
    // Twenty emoji, each one code point of four UTF-8 bytes (two UTF-16 units).
    std::string text;
    // Twenty code points are 400 wide, so a cut is forced.
    for (int i = 0; i < 20; ++i)
        text += "\xF0\x9F\x98\x80";
    const std::string shown = TruncateTextUtil::GetText(label, text);

    ASSERT_TRUE(shown.ends_with("...")) << shown;
    const std::string kept = shown.substr(0, shown.size() - 3);
    // Whole emoji make the byte count a multiple of four. A sequence cut in the middle would also
    // show up below as a replacement character.
    EXPECT_EQ(kept.size() % 4, 0U);
    EXPECT_TRUE(text.starts_with(kept));
    EXPECT_EQ(Ruvadi::Engine::DecodeUtf8(kept).find(U'\uFFFD'), std::u32string::npos);
}

TEST_F(Truncate, FewerThanOneLineCountsAsOne)
{
    auto& label = Label(300);
    const std::string text = "Bartholomew Fitzgerald Worthington";
    EXPECT_EQ(TruncateTextUtil::GetText(label, text, std::nullopt, 0), TruncateTextUtil::GetText(label, text));
    // Zero and negative limits both act as one line, so the cut is the same as in the one-line
    // test above.
    EXPECT_EQ(TruncateTextUtil::GetText(label, text, std::nullopt, -4), "Bartholome...");
}

TEST_F(Truncate, ALabelWithoutWidthKeepsOnlyTheSuffix)
{
    auto& label = Label(0);
    // No character fits, yet the suffix is returned whole although it is wider than the label.
    EXPECT_EQ(TruncateTextUtil::GetText(label, "Ada Lovelace"), "...");
}

// Arabic words in display order: the logical end is at the left, so the suffix goes first and the last words stay.
const std::string kArabic = "\xD8\xB9\xD9\x84\xD9\x8A \xD8\xB3\xD9\x84\xD9\x85\xD9\x89 \xD8\xAD\xD8\xB3\xD9\x86 "
                            "\xD9\x85\xD8\xAD\xD9\x85\xD8\xAF \xD8\xB9\xD9\x85\xD8\xB1";

TEST_F(Truncate, ARightToLeftTextKeepsItsLastWordsAfterTheSuffix)
{
    auto& label = Label(260);
    // Receives the number of layouts that the call made.
    int layouts = 0;
    const std::string shown = TruncateTextUtil::GetText(label, kArabic, std::nullopt, 1, layouts);

    ASSERT_TRUE(shown.starts_with("...")) << shown;
    // The words are dropped from the front, so what follows the three dots must be the unchanged
    // end of the input.
    EXPECT_TRUE(kArabic.ends_with(shown.substr(3))) << shown;
    EXPECT_EQ(LineCount(label, shown), 1U);
    // One layout of the whole text, then one per candidate until one is too long.
    EXPECT_GT(layouts, 2);
}

TEST_F(Truncate, LeftToRightWordsInARightToLeftTextMoveAsOne)
{
    // The phrase has 13 code points and would just fill the 260, but the suffix brings it to 320.
    // "York City" with the suffix would have been 240.
    auto& label = Label(260);
    const std::string text = kArabic + " New York City";
    const std::string shown = TruncateTextUtil::GetText(label, text);
    // "New York City" is one word here: after the suffix it takes two lines of this label, so none of it is kept,
    // where single words would have kept "York City".
    EXPECT_EQ(shown, "...");
}

TEST_F(Truncate, TheLineSpacingSignFollowsTheDirectionEveryTime)
{
    auto& label = Label(260);
    (void)label.SetLineSpacing(1.5f);
    (void)TruncateTextUtil::GetText(label, kArabic);
    // The sign is set from the text's direction and not flipped on each call, so the second call
    // below gives the same value.
    EXPECT_FLOAT_EQ(label.LineSpacing(), -1.5f);
    (void)TruncateTextUtil::GetText(label, kArabic);
    EXPECT_FLOAT_EQ(label.LineSpacing(), -1.5f);
    (void)TruncateTextUtil::GetText(label, "Ada");
    // "Ada" fits without a cut, and the sign is still set back to positive.
    EXPECT_FLOAT_EQ(label.LineSpacing(), 1.5f);
}

} // namespace
} // namespace Corvane::Platform::CrossGameSocial::Internal
