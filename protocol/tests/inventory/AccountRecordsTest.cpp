// Account, device and map-entity records: player level, entitlements, reality, collectables, notification
// history, upgrade spawns, and their bytes.

#include "protocol/inventory/AccountRecords.h"

#include "protocol/inventory/DebugState.msg.h"
#include "protocol/inventory/PlayerSettings.msg.h"
#include "protocol/inventory/PlayerStat.msg.h"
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

PlayerEntitlement Entitlement(std::int32_t value)
{
    PlayerEntitlement entitlement;
    entitlement.RefEnEntitlementId = std::string(kPlayerLevelEntitlement);
    entitlement.Value = value;
    return entitlement;
}

struct LevelCase
{
    const char* Name;
    std::optional<std::int32_t> Value;
    std::int64_t Level;
    std::int32_t ExpressionValue;
    bool QueueFinished;
};

class EntitlementValues : public testing::TestWithParam<LevelCase>
{
};

TEST_P(EntitlementValues, GiveLevelExpressionValueAndQueueState)
{
    const LevelCase& row = GetParam();
    const PlayerEntitlement entitlement = Entitlement(row.Value.value_or(0));
    const PlayerEntitlement* record = row.Value ? &entitlement : nullptr;
    EXPECT_EQ(PlayerLevel(record), row.Level);
    EXPECT_EQ(EntitlementExpressionValue(record), row.ExpressionValue);
    EXPECT_EQ(IsExperienceQueueFinished(record), row.QueueFinished);
}

INSTANTIATE_TEST_SUITE_P(Cases, EntitlementValues,
                         testing::Values(LevelCase{"NoRecord", std::nullopt, 1, -1, false},
                                         LevelCase{"ValueZero", 0, 1, 0, false}, LevelCase{"ValueFour", 4, 5, 4, true},
                                         LevelCase{"Negative", -3, -2, -3, false},
                                         LevelCase{"LargestValueDoesNotOverflow", INT32_MAX,
                                                   static_cast<std::int64_t>(INT32_MAX) + 1, INT32_MAX, true}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(AccountRecords, CurrentRealityFallsBackToTheStartingReality)
{
    PlayerAltReality record;
    EXPECT_EQ(CurrentRealityId(nullptr, "ARP_start"), "ARP_start");
    EXPECT_EQ(CurrentRealityId(&record, "ARP_start"), "ARP_start");
    EXPECT_EQ(CurrentRealityId(&record, ""), "");
    record.RefArpCurrentRealityId = "ARP_other";
    EXPECT_EQ(CurrentRealityId(&record, "ARP_start"), "ARP_other");
}

TEST(AccountRecords, BlueprintsAndNamelessRecordsAreNotOwned)
{
    PlayerAvatarCollectableProto record;
    record.RefAvcoId = "AVCO_hat";
    EXPECT_TRUE(IsOwnedCollectable(record));
    record.IsBlueprint = true;
    EXPECT_FALSE(IsOwnedCollectable(record));
    EXPECT_FALSE(IsOwnedCollectable(PlayerAvatarCollectableProto()));
}

TEST(AccountRecords, NotificationHistoryGivesTheFirstEntryOfATemplate)
{
    PlayerLocalNotificationHistoryProto history;
    auto& first = history.NotificationData.emplace_back();
    first.GmtId = "LN_a";
    first.CopyId = 2;
    auto& second = history.NotificationData.emplace_back();
    second.GmtId = "LN_a";
    second.CopyId = 5;

    ASSERT_EQ(FindNotificationHistory(&history, "LN_a"), &history.NotificationData[0]);
    EXPECT_EQ(FindNotificationHistory(&history, "LN_b"), nullptr);
    EXPECT_EQ(FindNotificationHistory(nullptr, "LN_a"), nullptr);
}

TEST(AccountRecords, OnlyAChosenIndexInsideTheListIsSkipped)
{
    EXPECT_EQ(CandidateToSkip(2, 3), std::optional<std::size_t>(2));
    EXPECT_EQ(CandidateToSkip(0, 3), std::nullopt);
    EXPECT_EQ(CandidateToSkip(3, 3), std::nullopt);
    EXPECT_EQ(CandidateToSkip(UINT32_MAX, 3), std::nullopt);
    EXPECT_EQ(CandidateToSkip(1, 0), std::nullopt);
}

struct SpawnCase
{
    const char* Name;
    bool HasSpawn;
    std::uint64_t Expiry;
    std::uint64_t ClaimedAt;
    std::int64_t NowMs;
    bool Hidden;
};

class UpgradeSpawnVisibility : public testing::TestWithParam<SpawnCase>
{
};

TEST_P(UpgradeSpawnVisibility, HidesExpiredOrClaimedSpawns)
{
    const SpawnCase& row = GetParam();
    LocalMapEntity entity;
    entity.Id = "lme_1";
    if (row.HasSpawn)
    {
        entity.MutableUpgradesSpawnMetadata().Expiry = row.Expiry;
        entity.MutableUpgradesSpawnMetadata().ClaimedAt = row.ClaimedAt;
    }
    EXPECT_EQ(HasUpgradeSpawn(entity), row.HasSpawn);
    EXPECT_EQ(IsUpgradeSpawnHidden(entity, row.NowMs), row.Hidden);
}

INSTANTIATE_TEST_SUITE_P(Cases, UpgradeSpawnVisibility,
                         testing::Values(SpawnCase{"ExpiryEqualsNowIsShown", true, 5000, 0, 5000, false},
                                         SpawnCase{"OneMillisecondLaterIsHidden", true, 5000, 0, 5001, true},
                                         SpawnCase{"ClaimedIsHidden", true, 9000, 1, 5000, true},
                                         SpawnCase{"NoSpawnDataIsNeverHidden", false, 0, 0, 5000, false},
                                         SpawnCase{"NegativeClockKeepsItShown", true, 0, 0, -1, false}),
                         [](const auto& info) { return std::string(info.param.Name); });

class AccountRecordBytes : public GoldenRowTable
{
};

TEST_P(AccountRecordBytes, EncodeAsExpected)
{
    ExpectGolden(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Cases, AccountRecordBytes,
                         testing::Values(GoldenRow{"EntitlementFieldFourComesLast",
                                                   []
                                                   {
                                                       PlayerEntitlement entitlement;
                                                       entitlement.Id = "a";
                                                       entitlement.RefEnEntitlementId = "b";
                                                       entitlement.TimeGranted = 1;
                                                       entitlement.Value = 2;
                                                       return entitlement.ToByteArray();
                                                   },
                                                   "0A 01 61 10 01 18 02 22 01 62"},
                                         GoldenRow{"SettingsBothFalseIsEmpty",
                                                   [] { return PlayerSettings().ToByteArray(); }, ""},
                                         GoldenRow{"DebugStateSwitches",
                                                   []
                                                   {
                                                       DebugStateProto state;
                                                       state.ShowDebugMapView = true;
                                                       return state.ToByteArray();
                                                   },
                                                   "10 01"},
                                         GoldenRow{"EntityWithoutMetadataHasNoFieldFifteen",
                                                   []
                                                   {
                                                       LocalMapEntity entity;
                                                       entity.Id = "x";
                                                       return entity.ToByteArray();
                                                   },
                                                   "0A 01 78"},
                                         GoldenRow{"EmptySpawnMetadataIsWritten",
                                                   []
                                                   {
                                                       LocalMapEntity entity;
                                                       entity.MutableUpgradesSpawnMetadata();
                                                       return entity.ToByteArray();
                                                   },
                                                   "7A 00"},
                                         GoldenRow{"StatKeyUnderFieldOne",
                                                   []
                                                   {
                                                       PlayerStat stat;
                                                       stat.Id.Mutable();
                                                       stat.Value = 3;
                                                       return stat.ToByteArray();
                                                   },
                                                   "0A 00 10 03"}),
                         GoldenRowName);

TEST(AccountRecords, SettingsWithoutBytesReadAsUnsubscribed)
{
    EXPECT_FALSE(ParseHex<PlayerSettings>("").EmailSubscription);
    EXPECT_TRUE(ParseHex<PlayerSettings>("08 01").EmailSubscription);
}

} // namespace
} // namespace Ruvadi::Protos::Inventory
