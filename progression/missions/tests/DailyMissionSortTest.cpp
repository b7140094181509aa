/*
 * Checks the pure rules behind the daily list: the order of the slots and whether a reset
 * countdown shows days. The order is tested twice, by a table of small lists with their expected
 * result and by running the comparison over every combination of a small set of key values. None
 * of it needs a fixture, managers or a clock, because the functions work on the values passed in.
 */
#include "progression/missions/DailyMissionSort.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Ruvadi::Progression::Missions
{
namespace
{

using Interval = Protos::Common::ResetIntervalProto_Interval;

struct SortCase
{
    std::string Name;
    std::vector<DailySlotSortKey> Keys;
    // Positions in Keys, in the order they should be listed: {1, 0} means the second key comes
    // first.
    std::vector<std::size_t> Expected;
};

// The first two arguments are both bool and easy to swap: availability comes first, then
// complete-all.
DailySlotSortKey Key(bool available, bool completeAll, std::int64_t resetTime, int displayOrder, bool tracker = true)
{
    return DailySlotSortKey{.Available = available,
                            .CompleteAll = completeAll,
                            .HasTracker = tracker,
                            .ResetTime = resetTime,
                            .DisplayOrder = displayOrder};
}

TEST(DailyMissionSortTest, OrdersByAvailabilityKindResetTimeDisplayOrderAndTracker)
{
    // Where two keys disagree, the one that ranks higher must win. In the first pair the
    // unavailable slot has the better reset time, 1 against 9,000, and the better display order, 0
    // against 5, and is still listed last.
    const std::vector<SortCase> cases = {
        {"no slots", {}, {}},
        {"an unavailable slot after every available one, whatever its reset time",
         {Key(false, false, 1, 0), Key(true, false, 9'000, 5)},
         {1, 0}},
        {"complete-all after the other slots of its availability",
         {Key(true, true, 1, 0), Key(true, false, 5, 9), Key(false, false, 1, 0)},
         {1, 0, 2}},
        {"the earlier reset time first", {Key(true, false, 300, 0), Key(true, false, 200, 1)}, {1, 0}},
        {"equal reset times by display order", {Key(true, false, 100, 2), Key(true, false, 100, 1)}, {1, 0}},
        {"a slot without a tracker after those with one, its reset time unread",
         {Key(true, false, 0, 0, false), Key(true, false, 5'000, 3)},
         {1, 0}},
        {"two without a tracker by display order",
         {Key(true, false, 7, 4, false), Key(true, false, 1, 2, false)},
         {1, 0}},
        {"slots equal in every key keep their record order",
         {Key(true, false, 100, 1), Key(true, false, 100, 1), Key(true, false, 100, 1)},
         {0, 1, 2}},
        {"the new player's three slots: quest, away mission, complete-all",
         {Key(true, true, 1'000, 3), Key(true, false, 1'000, 2), Key(true, false, 1'000, 1)},
         {2, 1, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SortedDailySlotOrder(c.Keys), c.Expected) << c.Name;
}

// Standard sorting has undefined behaviour if its comparison breaks these rules, so a new sort key
// has to pass here as well as in the table.
TEST(DailyMissionSortTest, TheComparisonIsAStrictWeakOrdering)
{
    std::vector<DailySlotSortKey> keys;
    // Five bits give 32 keys, one bit for each field. For example 21 is 16 + 4 + 1: available, not
    // complete-all, reset time 100, display order 0, with a tracker.
    for (int bits = 0; bits < 32; ++bits)
        keys.push_back(Key((bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0 ? 100 : 50, (bits & 8) != 0 ? 1 : 0,
                           (bits & 16) != 0));
    for (const auto& a : keys)
    {
        // A key must not come before itself, which also covers slots that are equal in every
        // field.
        EXPECT_FALSE(DailySlotBefore(a, a));
        for (const auto& b : keys)
        {
            EXPECT_FALSE(DailySlotBefore(a, b) && DailySlotBefore(b, a));
            // Tries every triple, 32 x 32 x 32 = 32,768 in all, which is still quick.
            for (const auto& c : keys)
                if (DailySlotBefore(a, b) && DailySlotBefore(b, c))
                    EXPECT_TRUE(DailySlotBefore(a, c));
        }
    }
}

TEST(DailyMissionSortTest, DaysShowForDailyWithOrdinalAboveOneAndLongerIntervals)
{
    struct DaysCase
    {
        Interval Kind;
        int Ordinal;
        bool Days;
    };
    // The unit decides, not the length: 48 hours shows no days although it is two days long, while
    // a daily interval with ordinal 2 does. The value 42 matches none of the intervals above it
    // and must fall back to no days.
    const std::vector<DaysCase> cases = {
        {Interval::INTERVAL_NONE, 1, false},   {Interval::INTERVAL_MINUTES, 30, false},
        {Interval::INTERVAL_HOURS, 48, false}, {Interval::INTERVAL_DAILY, 1, false},
        {Interval::INTERVAL_DAILY, 2, true},   {Interval::INTERVAL_WEEKLY, 1, true},
        {Interval::INTERVAL_MONTHLY, 1, true}, {Interval::INTERVAL_YEARLY, 1, true},
        {static_cast<Interval>(42), 1, false},
    };
    for (const auto& c : cases)
    {
        Protos::Common::ResetIntervalProto interval;
        interval.ResetInterval = c.Kind;
        interval.Ordinal = c.Ordinal;
        EXPECT_EQ(ResetCountdownShowsDays(interval), c.Days)
            << "interval " << static_cast<int>(c.Kind) << " ordinal " << c.Ordinal;
    }
}

} // namespace
} // namespace Ruvadi::Progression::Missions
