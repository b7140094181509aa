// Mission and allowance records: away-mission ids and states, daily-mission slots, free keys, and their bytes.

#include "protocol/inventory/AllowanceKeys.h"
#include "protocol/inventory/AwayMissionIds.h"
#include "protocol/inventory/DailyMissionSlots.h"
#include "protocol/tests/WireTest.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

namespace Ruvadi::Protos::Inventory
{
namespace
{

using namespace ::Ruvadi::Protocol::Tests;

struct IdCase
{
    const char* Name;
    const char* Id;
    bool Splits;
    const char* Source;
    const char* Mission;
    bool Daily;
};

class AwayMissionId : public testing::TestWithParam<IdCase>
{
};

TEST_P(AwayMissionId, SplitsAtTheOneFullStop)
{
    const IdCase& row = GetParam();
    const auto parts = SplitAwayMissionId(row.Id);
    ASSERT_EQ(parts.has_value(), row.Splits);
    if (parts)
    {
        EXPECT_EQ(parts->Source, row.Source);
        EXPECT_EQ(parts->MissionName, row.Mission);
    }
    EXPECT_EQ(IsDailyMissionAwayMission(row.Id), row.Daily);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AwayMissionId,
    testing::Values(IdCase{"DailySlotMission", "DailyMission_DM_a.AM_b", true, "DailyMission_DM_a", "AM_b", true},
                    IdCase{"StandaloneMission", "poi_17.AM_b", true, "poi_17", "AM_b", false},
                    IdCase{"NoFullStop", "DailyMission_DM_a", false, "", "", true},
                    IdCase{"TwoFullStops", "a.b.c", false, "", "", false},
                    IdCase{"PrefixOnlyInMissionPart", "poi.DailyMission_x", true, "poi", "DailyMission_x", false},
                    IdCase{"Empty", "", false, "", "", false}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(AwayMissionIds, DailySlotIdIsPrefixSlotFullStopAndMission)
{
    const std::string id = DailyAwayMissionId("DM_a", "AM_b");
    EXPECT_EQ(id, "DailyMission_DM_a.AM_b");
    EXPECT_TRUE(IsDailyMissionAwayMission(id));
}

TEST(AwayMissionIds, ExpireTimeDecidesTheState)
{
    AwayMissionStatusProto mission;
    EXPECT_EQ(AwayMissionStateOf(mission, 5000), AwayMissionState::NotStarted);
    mission.ExpireTime = 5000;
    EXPECT_EQ(AwayMissionStateOf(mission, 4999), AwayMissionState::Running);
    EXPECT_EQ(AwayMissionStateOf(mission, 5000), AwayMissionState::Finished);
    EXPECT_EQ(AwayMissionStateOf(mission, -1), AwayMissionState::Running);
}

enum class SlotKind
{
    Empty,
    Away,
    Quest,
    AllMissions,
};

struct TapCase
{
    const char* Name;
    SlotKind Kind;
    bool WaitingForReset;
    std::uint64_t ExpireTime; // of the away mission's record
    bool HasAwayRecord;
    bool QuestComplete;
    std::int32_t Progress;
    std::int32_t Total;
    DailySlotTap Expected;
};

class DailySlotTaps : public testing::TestWithParam<TapCase>
{
};

TEST_P(DailySlotTaps, FollowTheSlotState)
{
    const TapCase& row = GetParam();
    DailyMissionSlotStatusProto slot;
    slot.Id = "DM_a";
    slot.WaitingForReset = row.WaitingForReset;
    switch (row.Kind)
    {
    case SlotKind::Away:
        slot.MutableAwayMission().RefAmPickedAwayMission = "AM_b";
        break;
    case SlotKind::Quest:
        slot.MutableQuest().RefQgQuestGiver = "QG_c";
        break;
    case SlotKind::AllMissions:
        slot.MutableAllMissionCompleted().AllMissionCompletedProgress = row.Progress;
        slot.MutableAllMissionCompleted().TotalMission = row.Total;
        break;
    case SlotKind::Empty:
        break;
    }
    AwayMissionStatusProto away;
    away.Id = DailyAwayMissionId("DM_a", "AM_b");
    away.ExpireTime = row.ExpireTime;
    EXPECT_EQ(DailySlotTapAction(slot, row.HasAwayRecord ? &away : nullptr, row.QuestComplete, 1000), row.Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DailySlotTaps,
    testing::Values(
        //      name                    kind                   wait   expire has   quest  prog total expected
        TapCase{"WaitingForResetWins", SlotKind::Away, true, 500, true, true, 0, 0, DailySlotTap::Nothing},
        TapCase{"AwayNotStartedOpens", SlotKind::Away, false, 0, true, false, 0, 0,
                DailySlotTap::OpenAwayMissionDetails},
        TapCase{"AwayOutDoesNothing", SlotKind::Away, false, 1001, true, false, 0, 0, DailySlotTap::Nothing},
        TapCase{"AwayDueNowResolves", SlotKind::Away, false, 1000, true, false, 0, 0, DailySlotTap::Resolve},
        TapCase{"AwayWithoutRecordDoesNothing", SlotKind::Away, false, 0, false, false, 0, 0, DailySlotTap::Nothing},
        TapCase{"QuestCompleteResolves", SlotKind::Quest, false, 0, false, true, 0, 0, DailySlotTap::Resolve},
        TapCase{"QuestOpenDoesNothing", SlotKind::Quest, false, 0, false, false, 0, 0, DailySlotTap::Nothing},
        TapCase{"AllMissionsReachedResolves", SlotKind::AllMissions, false, 0, false, false, 5, 5,
                DailySlotTap::Resolve},
        TapCase{"AllMissionsShortDoesNothing", SlotKind::AllMissions, false, 0, false, false, 4, 5,
                DailySlotTap::Nothing},
        TapCase{"EmptySlotDoesNothing", SlotKind::Empty, false, 0, false, true, 0, 0, DailySlotTap::Nothing}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(DailyMissionSlots, CountdownNeedsATrackerWithAResetTime)
{
    DailyMissionSlotStatusProto slot;
    EXPECT_FALSE(HasResetCountdown(slot));
    slot.IntervalTracker.Mutable();
    EXPECT_FALSE(HasResetCountdown(slot));
    slot.IntervalTracker.Mutable().ResetTime = 1;
    EXPECT_TRUE(HasResetCountdown(slot));
}

TEST(DailyMissionSlots, AllMissionsProgressTextJoinsBothNumbers)
{
    DailyMissionSlotStatusProto::Types::AllMissionCompleteMissionData data;
    data.AllMissionCompletedProgress = 2;
    data.TotalMission = 5;
    EXPECT_EQ(AllMissionsProgressText(data), "2/5");
}

AllowanceTracker TimeTracker(std::initializer_list<std::int32_t> quantities, std::optional<std::int64_t> resetTime)
{
    AllowanceTracker tracker;
    tracker.Id = std::string(kFreeKeysTrackerId);
    auto& time = tracker.MutableAllowanceTimeTracker();
    for (const std::int32_t quantity : quantities)
    {
        auto& item = time.ReadyToCollectAllowanceFromTime.emplace_back();
        item.RefViVaultItemId = "Key";
        item.Quantity = quantity;
    }
    if (resetTime)
    {
        time.AllowanceFromTimeIntervalTracker.Mutable().ResetTime = *resetTime;
    }
    return tracker;
}

TEST(AllowanceKeys, KeysAreTheSumOfReadyQuantities)
{
    EXPECT_EQ(KeysAvailable(nullptr), 0);
    EXPECT_EQ(KeysAvailable(&Ruvadi::Protocol::DefaultInstance<AllowanceTracker>()), 0);
    const AllowanceTracker tracker = TimeTracker({2, 3}, std::nullopt);
    EXPECT_EQ(KeysAvailable(&tracker), 5);
    const AllowanceTracker huge = TimeTracker({INT32_MAX, INT32_MAX}, std::nullopt);
    EXPECT_EQ(KeysAvailable(&huge), 2 * static_cast<std::int64_t>(INT32_MAX));

    AllowanceTracker distance;
    distance.MutableAllowanceDistanceTracker().ReadyToCollectAllowanceFromDistance.emplace_back().Quantity = 4;
    EXPECT_EQ(KeysAvailable(&distance), 0);
}

TEST(AllowanceKeys, TimeToNextKeyCountsDownToTheResetTime)
{
    const AllowanceTracker tracker = TimeTracker({}, 60000);
    EXPECT_EQ(MillisToNextKey(&tracker, 45000), 15000);
    EXPECT_EQ(MillisToNextKey(&tracker, 60000), 0);
    EXPECT_EQ(MillisToNextKey(&tracker, 70000), 0);
    const AllowanceTracker noInterval = TimeTracker({1}, std::nullopt);
    EXPECT_EQ(MillisToNextKey(&noInterval, 0), 0);
    EXPECT_EQ(MillisToNextKey(nullptr, 0), 0);
}

TEST(AllowanceKeys, ATrackerKeepsTheLaterOfItsTwoMembers)
{
    // A time tracker (field 2) and then a distance tracker (field 3) with 6 meters walked.
    const auto tracker = ParseHex<AllowanceTracker>("0A 01 6B 12 00 1A 02 28 06");
    EXPECT_EQ(tracker.Id, "k");
    ASSERT_EQ(tracker.TrackingTypeCase(), AllowanceTracker::TrackingTypeOneofCase::AllowanceDistanceTracker);
    EXPECT_EQ(tracker.AllowanceDistanceTracker().MetersWalked, 6);
    EXPECT_EQ(KeysAvailable(&tracker), 0);
    EXPECT_EQ(ParseHex<AllowanceTracker>("0A 01 6B").TrackingTypeCase(), AllowanceTracker::TrackingTypeOneofCase::None);
}

TEST(MissionRecords, DistanceTrackerSkipsTheUndeclaredNumbersOneAndTwo)
{
    const auto tracker = ParseHex<AllowanceDistanceTracker>("0A 00 10 07 28 05");
    EXPECT_EQ(tracker.MetersWalked, 5);
    EXPECT_TRUE(tracker.ReadyToCollectAllowanceFromDistance.empty());
    EXPECT_EQ(UpperHex(tracker.ToByteArray()), "28 05");
}

class MissionRecordBytes : public GoldenRowTable
{
};

TEST_P(MissionRecordBytes, EncodeAsExpected)
{
    ExpectGolden(GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MissionRecordBytes,
    testing::Values(GoldenRow{"DistanceTrackerUsesNumbersThreeToSix",
                              []
                              {
                                  AllowanceDistanceTracker tracker;
                                  tracker.ReadyToCollectAllowanceFromDistance.emplace_back().Quantity = 1;
                                  tracker.DistanceResetIntervalTracker.Mutable();
                                  tracker.MetersWalked = 2;
                                  tracker.AllowanceDistanceRedeemAmount = 3;
                                  return tracker.ToByteArray();
                              },
                              "1A 02 10 01 22 00 28 02 30 03"},
                    GoldenRow{"NotStartedAwayMissionHasOnlyItsId",
                              []
                              {
                                  AwayMissionStatusProto mission;
                                  mission.Id = "a.b";
                                  return mission.ToByteArray();
                              },
                              "0A 03 61 2E 62"},
                    GoldenRow{"EmptyAllMissionsCaseIsWritten",
                              []
                              {
                                  DailyMissionSlotStatusProto slot;
                                  slot.MutableAllMissionCompleted();
                                  return slot.ToByteArray();
                              },
                              "62 00"}),
    GoldenRowName);

} // namespace
} // namespace Ruvadi::Protos::Inventory
