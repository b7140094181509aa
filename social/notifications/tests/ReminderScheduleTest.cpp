// Drawing one reminder from its template: the exclusion of the entry used last time (by its index in the full
// lists, 0 included), the indices stored, the fire time that saturates, and the templates that give nothing.

#include "social/notifications/ReminderSchedule.h"

#include "engine/RandomSource.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Ruvadi::Social::Notifications
{
namespace
{
using Protos::Common::LocalNotificationDataProto;
using Protos::Gmt::LocalNotificationProto;

// The delay is in seconds; the default 3600 becomes 3,600,000 in the millisecond fire time.
LocalNotificationProto Template(std::vector<std::string> texts, std::vector<std::string> icons,
                                std::uint64_t seconds = 3600)
{
    LocalNotificationProto tmpl;
    tmpl.SecondAfterStart = seconds;
    tmpl.CopyMessages = std::move(texts);
    tmpl.IconsForCopyMessages = std::move(icons);
    return tmpl;
}

// The id is fixed to "reminder", so a test that needs another template's entry overwrites GmtId
// afterwards.
LocalNotificationDataProto LastUsed(std::uint32_t copyId, std::uint32_t iconId)
{
    LocalNotificationDataProto entry;
    entry.GmtId = "reminder";
    entry.CopyId = copyId;
    entry.IconId = iconId;
    return entry;
}

struct CandidateCase
{
    const char* Name;
    std::size_t Count;
    // No value means no history, while 0 is a real index that must be excluded; the two must not
    // be confused.
    std::optional<std::uint32_t> LastUsed;
    std::vector<std::uint32_t> Expected;
};

class CandidateIndicesTable : public testing::TestWithParam<CandidateCase>
{
};

TEST_P(CandidateIndicesTable, LeavesOutTheEntryUsedLastTime)
{
    // Vectors compare element by element, so the candidates must also come in ascending order.
    EXPECT_EQ(CandidateIndices(GetParam().Count, GetParam().LastUsed), GetParam().Expected);
}

// A single entry stays even if it was used last, since excluding it would leave nothing to draw.
// The last argument names each case from its Name, which must therefore be unique and hold only
// characters valid in a test name.
INSTANTIATE_TEST_SUITE_P(Cases, CandidateIndicesTable,
                         testing::Values(CandidateCase{"NoHistory", 3, std::nullopt, {0, 1, 2}},
                                         CandidateCase{"IndexTwoOfFour", 4, 2, {0, 1, 3}},
                                         CandidateCase{"IndexZeroIsExcludedToo", 3, 0, {1, 2}},
                                         CandidateCase{"TheOnlyEntryStays", 1, 0, {0}},
                                         CandidateCase{"AnIndexBeyondTheListExcludesNothing", 2, 5, {0, 1}},
                                         CandidateCase{"EmptyList", 0, 0, {}}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(ReminderSchedule, StoresIndicesOfTheFullListsAndNeverRepeatsTheLastText)
{
    const auto tmpl = Template({"t0", "t1", "t2", "t3"}, {"i0", "i1"});
    const auto last = LastUsed(2, 0);
    // One source serves all 200 draws, enough for each of the three allowed texts to turn up.
    Engine::RandomSource random(7);
    std::set<std::uint32_t> copies;
    for (int draw = 0; draw < 200; ++draw)
    {
        const auto drawn = DrawReminder("reminder", tmpl, &last, 1'000, random);
        ASSERT_TRUE(drawn.Record);
        const auto& record = *drawn.Record;
        EXPECT_NE(record.CopyId, 2U);
        EXPECT_EQ(record.IconId, 1U); // icon 0 was used last time and there are two
        // Ties the stored index to the full list. With 2 excluded the candidates are 0, 1 and 3;
        // picking the third must store 3, because storing its position 2 would point at "t2", the
        // text just ruled out.
        EXPECT_EQ(record.Body, tmpl.CopyMessages[record.CopyId]);
        EXPECT_EQ(record.Icon, tmpl.IconsForCopyMessages[record.IconId]);
        copies.insert(record.CopyId);
    }
    // Equality rather than a subset check, so a draw that could never reach the last text would
    // fail too.
    EXPECT_EQ(copies, (std::set<std::uint32_t>{0, 1, 3}));
}

TEST(ReminderSchedule, OneSourceForTheRunDrawsDifferentTexts)
{
    const auto tmpl = Template({"a", "b", "c", "d", "e", "f", "g", "h"}, {"i"});
    // Created once outside the loop: a source rebuilt with the same seed for each draw would start
    // over and give the same text every time.
    Engine::RandomSource shared(99);
    std::set<std::uint32_t> fromShared;
    for (int draw = 0; draw < 20; ++draw)
        fromShared.insert(DrawReminder("r", tmpl, nullptr, 0, shared).Record->CopyId);
    EXPECT_GT(fromShared.size(), 1U);
}

TEST(ReminderSchedule, FillsTheRecordButNotItsHeader)
{
    Engine::RandomSource random(1);
    const auto drawn = DrawReminder("reminder_1h", Template({"only"}, {"icon"}, 3600), nullptr, 5'000, random);
    ASSERT_TRUE(drawn.Record);
    EXPECT_EQ(drawn.Record->GmtId, "reminder_1h");
    // Milliseconds: 5,000 plus 3600 seconds times 1000 gives 3,605,000.
    EXPECT_EQ(drawn.Record->FireTime, 5'000U + 3'600'000U);
    EXPECT_EQ(drawn.Record->Header, "");
    EXPECT_EQ(drawn.Record->Body, "only");
    // The OS id is left empty as well, although the test's name mentions only the header.
    EXPECT_EQ(drawn.Record->OsId, "");
}

TEST(ReminderSchedule, ATemplateWithoutTextsOrIconsGivesNothing)
{
    Engine::RandomSource random(1);
    EXPECT_EQ(DrawReminder("r", Template({}, {"icon"}), nullptr, 0, random).Skip, ReminderSkip::NoTexts);
    EXPECT_EQ(DrawReminder("r", Template({"text"}, {}), nullptr, 0, random).Skip, ReminderSkip::NoIcons);
    // A skip reason comes without a record, so callers must check Record before reading it.
    EXPECT_FALSE(DrawReminder("r", Template({"text"}, {}), nullptr, 0, random).Record);
}

TEST(ReminderSchedule, FireTimeSaturatesInsteadOfWrapping)
{
    constexpr auto kMax = std::numeric_limits<std::uint64_t>::max();
    EXPECT_EQ(FireTimeAfter(1'000, 60), 61'000U);
    // Here the multiplication by 1000 would overflow; in the next check the product fits, but
    // adding 1,000 to a start only 10 below the maximum would wrap.
    EXPECT_EQ(FireTimeAfter(1'000, kMax), kMax);
    EXPECT_EQ(FireTimeAfter(kMax - 10, 1), kMax);
    // The largest delay whose product still fits: the result is exact, 615 below the maximum, so
    // saturation must not set in early.
    EXPECT_EQ(FireTimeAfter(0, kMax / 1000), (kMax / 1000) * 1000);
    // The device time is signed, so values above its range are clamped; a plain cast of the
    // unsigned maximum would give -1.
    EXPECT_EQ(DeviceFireTime(kMax), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(DeviceFireTime(42), 42);
}

TEST(ReminderSchedule, FindsTheFirstHistoryEntryOfTheTemplate)
{
    Protos::Inventory::PlayerLocalNotificationHistoryProto history;
    history.NotificationData.push_back(LastUsed(1, 1));
    // Renames the first entry so that the search has to pass over a non-matching one.
    history.NotificationData.back().GmtId = "other";
    history.NotificationData.push_back(LastUsed(2, 0));
    history.NotificationData.push_back(LastUsed(3, 0));
    const auto* found = FindHistoryEntry(&history, "reminder");
    ASSERT_NE(found, nullptr);
    // Two entries carry the id "reminder", with copy ids 2 and 3; the earlier one wins.
    EXPECT_EQ(found->CopyId, 2U);
    EXPECT_EQ(FindHistoryEntry(&history, "missing"), nullptr);
    // A null history is valid input and gives null, the same as an id that is not found.
    EXPECT_EQ(FindHistoryEntry(nullptr, "reminder"), nullptr);
}

} // namespace
} // namespace Ruvadi::Social::Notifications
