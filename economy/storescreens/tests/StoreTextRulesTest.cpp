// The store screens' small rules: the countdown text, the decimal values of the catalogue, picture addresses and
// the tab order.

#include "economy/storescreens/StoreCategoryType.h"
#include "economy/storescreens/StoreCountdownText.h"
#include "economy/storescreens/StoreImageAddress.h"
#include "economy/storescreens/StoreRuleValue.h"
#include "economy/storescreens/tests/FakeStoreTexts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace Corvane::Store
{
namespace
{

// All spans are 64-bit milliseconds, the unit Format and Plain are called with here; a day is
// 86,400,000.
constexpr std::int64_t kSecond = 1000;
constexpr std::int64_t kMinute = 60 * kSecond;
constexpr std::int64_t kHour = 60 * kMinute;
constexpr std::int64_t kDay = 24 * kHour;

struct CountdownCase
{
    // Becomes the suffix of the generated test name, so googletest needs it to be unique and free
    // of spaces and punctuation.
    const char* Name;
    std::int64_t RemainingMs;
    StoreCountdownText::Style Style;
    const char* Text;
};

class StoreCountdownTextCases : public testing::TestWithParam<CountdownCase>
{
};

TEST_P(StoreCountdownTextCases, FollowsTheCountdownRule)
{
    Testing::FakeStoreTexts texts;
    // The expected text is the text key, with its arguments in brackets when it has them, so a
    // case pins both the chosen form and the numbers put into it.
    EXPECT_EQ(StoreCountdownText::Format(texts, GetParam().RemainingMs, GetParam().Style), GetParam().Text);
}

using Style = StoreCountdownText::Style;
// The two styles part only once time is up: at zero or below a tile says expired, while the
// details page keeps the "expires soon" text. A positive span below one minute also reads as
// "soon", since it would otherwise show 0 hours 0 minutes. Leftover seconds are dropped, not
// rounded: 2 days, 3 hours, 4 minutes and 59 seconds gives (2,3,4).
INSTANTIATE_TEST_SUITE_P(
    Spans, StoreCountdownTextCases,
    testing::Values(
        //           name                  remaining                         style           text
        CountdownCase{"ThirtySeconds", 30 * kSecond, Style::Tile, "store_item_expires_soon_label"},
        CountdownCase{"Zero", 0, Style::Tile, "store_item_expired"},
        CountdownCase{"Past", -5 * kMinute, Style::Tile, "store_item_expired"},
        CountdownCase{"DetailsZero", 0, Style::Details, "store_item_expires_soon_label"},
        CountdownCase{"DetailsPast", -5 * kMinute, Style::Details, "store_item_expires_soon_label"},
        CountdownCase{"OneMinute", kMinute, Style::Tile, "hours_minutes_timer(0,1)"},
        CountdownCase{"ThreeHoursFive", 3 * kHour + 5 * kMinute, Style::Tile, "hours_minutes_timer(3,5)"},
        CountdownCase{"JustUnderADay", kDay - kMinute, Style::Tile, "hours_minutes_timer(23,59)"},
        // A whole day takes the days form (the span is not read as 0 hours 0 minutes).
        CountdownCase{"ExactlyADay", kDay, Style::Tile, "days_hours_minutes_timer(1,0,0)"},
        CountdownCase{"TwentyFiveHours", 25 * kHour, Style::Tile, "days_hours_minutes_timer(1,1,0)"},
        CountdownCase{"ThirtySixHours", 36 * kHour, Style::Details, "days_hours_minutes_timer(1,12,0)"},
        CountdownCase{"TwoDaysThreeFour", 2 * kDay + 3 * kHour + 4 * kMinute + 59 * kSecond, Style::Tile,
                      "days_hours_minutes_timer(2,3,4)"}),
    [](const testing::TestParamInfo<CountdownCase>& info) { return std::string(info.param.Name); });

TEST(StoreCountdownText, PlainGivesTheKeyAndItsArguments)
{
    // Two hours less a minute is 119 minutes, hence 1 and 59. Plain needs no text source and joins
    // key and arguments with spaces; at zero it follows the tile's wording.
    EXPECT_EQ(StoreCountdownText::Plain(2 * kHour - kMinute), "hours_minutes_timer 1 59");
    EXPECT_EQ(StoreCountdownText::Plain(0), "store_item_expired");
}

TEST(StoreRuleValue, ReadsDecimalIntegersAndNothingElse)
{
    struct Case
    {
        const char* Text;
        std::optional<std::int64_t> Value;
    };
    // The whole string has to be a number: blanks on either side, trailing letters, exponents and
    // hex prefixes all give no value instead of the part that could be read. A leading plus is
    // accepted, which std::from_chars alone would reject. The two long values sit on either side
    // of the 64-bit limit.
    const Case cases[] = {
        {"0", 0},
        {"-3", -3},
        {"+7", 7},
        {"1767225600000", 1767225600000},
        {"9223372036854775807", std::numeric_limits<std::int64_t>::max()},
        {"9223372036854775808", std::nullopt}, // out of range
        {"", std::nullopt},
        {"-", std::nullopt},
        {" 5", std::nullopt},
        {"5 ", std::nullopt},
        {"12x", std::nullopt},
        {"1e3", std::nullopt},
        {"0x10", std::nullopt},
        {"soon", std::nullopt},
    };
    for (const auto& c : cases)
    {
        // The checks in this loop don't stop the test, so the trace is what tells which input
        // failed.
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(StoreRuleValue::Parse("END_TIME_MS", c.Text), c.Value);
    }
    // The 32-bit reader refuses a value one past its maximum; a plain narrowing cast would turn
    // 2147483648 into -2147483648.
    EXPECT_EQ(StoreRuleValue::Parse32("order", "2147483647"), 2147483647);
    EXPECT_EQ(StoreRuleValue::Parse32("order", "2147483648"), std::nullopt);
    EXPECT_EQ(StoreRuleValue::Parse32("order", "-2147483648"), std::numeric_limits<std::int32_t>::min());
}

TEST(StoreImageAddress, OnlyALeadingHttpBecomesHttps)
{
    // Only the scheme at the very start is replaced. A search and replace over the whole string
    // would also rewrite the address carried in the query below.
    EXPECT_EQ(StoreImageAddress::Secure("http://cdn.example/store/a.png"), "https://cdn.example/store/a.png");
    EXPECT_EQ(StoreImageAddress::Secure("https://cdn.example/store/a.png"), "https://cdn.example/store/a.png");
    // An address that embeds another keeps it as it is.
    EXPECT_EQ(StoreImageAddress::Secure("http://cdn.example/p?next=http://other/x.png"),
              "https://cdn.example/p?next=http://other/x.png");
    EXPECT_EQ(StoreImageAddress::Secure("https://cdn.example/p?next=http://other/x.png"),
              "https://cdn.example/p?next=http://other/x.png");
    // Refusal means no value, not the input handed back. The list covers other schemes, an
    // upper-case scheme (the match is case-sensitive), a scheme with nothing after it, a missing
    // scheme and empty text.
    for (const char* refused : {"ftp://cdn.example/a.png", "file:///etc/passwd", "HTTP://cdn/a.png", "http://",
                                "https://", "cdn.example/a.png", ""})
    {
        SCOPED_TRACE(refused);
        EXPECT_EQ(StoreImageAddress::Secure(refused), std::nullopt);
    }
    // Tells a web address from a plain picture name such as the one below.
    EXPECT_TRUE(StoreImageAddress::IsAddress("https://cdn/a.png"));
    EXPECT_FALSE(StoreImageAddress::IsAddress("store_gems_icon"));
}

TEST(StoreCategoryType, OrdersTheFourTabs)
{
    const auto tabs = StoreCategoryType::GetIapTabs();
    // Has to be an ASSERT, because the lines below index the first four entries.
    ASSERT_EQ(tabs.size(), 4u);
    EXPECT_EQ(tabs[0], (StoreCategoryType::NameAndOrder{"SpecialOffers", 0}));
    EXPECT_EQ(tabs[1], (StoreCategoryType::NameAndOrder{"Deals", 1}));
    EXPECT_EQ(tabs[2], (StoreCategoryType::NameAndOrder{"Items", 2}));
    EXPECT_EQ(tabs[3], (StoreCategoryType::NameAndOrder{"Credits", 3}));
    // Tabs and categories share one order, so a change to either table alone fails here.
    EXPECT_EQ(StoreCategoryType::TabOrder(), StoreCategoryType::CategoryOrder());
    EXPECT_EQ(StoreCategoryType::CategoryKey, "category");
}

} // namespace
} // namespace Corvane::Store
