// Hero state records: busy status, training progress, upgrade slots and loadouts, read and on the wire.

#include "protocol/inventory/CharacterAvailability.h"
#include "protocol/inventory/CharacterLoadout.h"
#include "protocol/inventory/PlayerEquipables.msg.h"
#include "protocol/inventory/TrainingProgress.h"
#include "protocol/tests/WireTest.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace Ruvadi::Protos::Inventory
{
namespace
{

using namespace ::Ruvadi::Protocol::Tests;

enum class Reason
{
    None,
    Crafting,
    AwayMission,
};

AvailabilityStatus MakeStatus(Reason reason, std::uint64_t start, std::uint64_t expiry)
{
    AvailabilityStatus status;
    status.Start = start;
    status.Expiry = expiry;
    if (reason == Reason::Crafting)
    {
        status.MutableUpgradeCrafting().CharacterId = "Hero_A";
    }
    else if (reason == Reason::AwayMission)
    {
        status.MutableAwayMission().AwayMissionStatusId = "DailyMission_DM_1.AM_1";
    }
    return status;
}

struct BusyCase
{
    const char* Name;
    Reason Why;
    std::uint64_t StartMs;
    std::uint64_t ExpiryMs;
    std::int64_t NowMs;
    bool Busy;
    double SecondsLeft;
    double Progress;
    bool Over;
};

class BusyStatus : public testing::TestWithParam<BusyCase>
{
};

TEST_P(BusyStatus, ReadsCaseTimeLeftAndProgress)
{
    const BusyCase& row = GetParam();
    const AvailabilityStatus status = MakeStatus(row.Why, row.StartMs, row.ExpiryMs);
    EXPECT_EQ(IsBusy(status), row.Busy);
    EXPECT_DOUBLE_EQ(BusySecondsLeft(status, row.NowMs), row.SecondsLeft);
    EXPECT_DOUBLE_EQ(BusyProgress(status, row.NowMs), row.Progress);
    EXPECT_EQ(IsBusyPeriodOver(status, row.NowMs), row.Over);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BusyStatus,
    testing::Values(
        //       name                   reason              start   expiry   now     busy   left  progress over
        BusyCase{"NoReasonFutureExpiry", Reason::None, 0, 100000, 1000, false, 99.0, 0.01, false},
        BusyCase{"HalfWayCrafting", Reason::Crafting, 0, 10000, 5000, true, 5.0, 0.5, false},
        BusyCase{"AwayMissionJustStarted", Reason::AwayMission, 4000, 14000, 4000, true, 10.0, 0.0, false},
        BusyCase{"ExpiredShowsZeroLeft", Reason::Crafting, 0, 10000, 20000, true, 0.0, 1.0, true},
        BusyCase{"StartEqualsExpiryHasEmptyBar", Reason::Crafting, 5000, 5000, 1000, true, 4.0, 0.0, false},
        BusyCase{"NineHundredNinetyNineLeftIsOver", Reason::Crafting, 0, 10000, 9001, true, 0.999, 0.9001, true},
        BusyCase{"OneSecondLeftIsNotOver", Reason::Crafting, 0, 10000, 9000, true, 1.0, 0.9, false},
        BusyCase{"ClockBeforeStartClampsBar", Reason::Crafting, 10000, 20000, 0, true, 20.0, 0.0, false},
        BusyCase{"NegativeClockDoesNotWrap", Reason::Crafting, 0, 1000, -5000, true, 6.0, 0.0, false}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(CharacterAvailability, ExtremeInstantsSaturateInsteadOfOverflowing)
{
    const AvailabilityStatus farFuture = MakeStatus(Reason::Crafting, 0, UINT64_MAX);
    EXPECT_FALSE(IsBusyPeriodOver(farFuture, 0));
    EXPECT_FALSE(IsBusyPeriodOver(farFuture, INT64_MIN));
    EXPECT_GT(BusySecondsLeft(farFuture, INT64_MIN), 9.0e15);

    const AvailabilityStatus past = MakeStatus(Reason::Crafting, 0, 0);
    EXPECT_TRUE(IsBusyPeriodOver(past, INT64_MAX));
    EXPECT_DOUBLE_EQ(BusySecondsLeft(past, INT64_MAX), 0.0);
    EXPECT_FALSE(IsBusyPeriodOver(past, INT64_MIN));
}

TEST(CharacterAvailability, AvatarMissingRecordAndMissingStatusReadAsAvailable)
{
    PlayerCharacter busy;
    busy.AvailabilityStatus = MakeStatus(Reason::Crafting, 0, 10);
    const PlayerCharacter noStatus;

    EXPECT_FALSE(IsBusy(AvailabilityOf(kPlayerAvatarId, &busy)));
    EXPECT_FALSE(IsBusy(AvailabilityOf("Hero_A", nullptr)));
    EXPECT_FALSE(IsBusy(AvailabilityOf("Hero_A", &noStatus)));
    EXPECT_TRUE(IsBusy(AvailabilityOf("Hero_A", &busy)));
}

TEST(CharacterAvailability, CaseNamesAreTheScreenTextKeys)
{
    EXPECT_EQ(Ruvadi::Protocol::EnumName(MakeStatus(Reason::None, 0, 0).ReasonCase()), "None");
    EXPECT_EQ(Ruvadi::Protocol::EnumName(MakeStatus(Reason::Crafting, 0, 0).ReasonCase()), "UpgradeCrafting");
    EXPECT_EQ(Ruvadi::Protocol::EnumName(MakeStatus(Reason::AwayMission, 0, 0).ReasonCase()), "AwayMission");
}

TEST(CharacterAvailability, UpgradeSlotIndexFromTheServerIsBoundsChecked)
{
    PlayerCharacter hero;
    hero.UpgradeSlots.resize(2);
    hero.UpgradeSlots[1].Status = UpgradeSlotStatus::CRAFTING;

    ASSERT_NE(UpgradeSlotAt(hero, 1), nullptr);
    EXPECT_EQ(UpgradeSlotAt(hero, 1)->Status, UpgradeSlotStatus::CRAFTING);
    EXPECT_EQ(UpgradeSlotAt(hero, 2), nullptr);
    EXPECT_EQ(UpgradeSlotAt(hero, -1), nullptr);
    EXPECT_EQ(UpgradeSlotAt(hero, INT32_MAX), nullptr);
}

struct TierCase
{
    const char* Name;
    std::vector<std::int32_t> Progress;
    std::int32_t Tier;
    TierState Expected;
};

class TierStates : public testing::TestWithParam<TierCase>
{
};

TEST_P(TierStates, FollowTheEntriesReached)
{
    NodeStatus node;
    node.TierProgress = GetParam().Progress;
    EXPECT_EQ(TierStateOf(&node, GetParam().Tier), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, TierStates,
                         testing::Values(TierCase{"FirstOfTwoDone", {1, 1, 0}, 0, TierState::Completed},
                                         TierCase{"SecondDone", {1, 1, 0}, 1, TierState::Completed},
                                         TierCase{"LastEntryZeroRuns", {1, 1, 0}, 2, TierState::InProgress},
                                         TierCase{"BeyondEntriesNotBegun", {1, 1, 0}, 3, TierState::NotBegun},
                                         TierCase{"LastEntryOneIsDone", {1, 1, 1}, 2, TierState::Completed},
                                         TierCase{"LastEntryPartialRuns", {4}, 0, TierState::InProgress},
                                         TierCase{"EmptyNodeNotBegun", {}, 0, TierState::NotBegun},
                                         TierCase{"NegativeTierNotBegun", {1, 1, 1}, -1, TierState::NotBegun}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(TrainingProgress, NextTierAndProgressOfNodes)
{
    NodeStatus partial;
    partial.TierProgress = {1, 1, 0};
    NodeStatus finished;
    finished.TierProgress = {1, 1, 1};
    NodeStatus zeroFirst;
    zeroFirst.TierProgress = {0};

    EXPECT_EQ(NextTier(&partial), 3u);
    EXPECT_EQ(NextTier(&finished), 3u);
    EXPECT_EQ(NextTier(nullptr), 0u);
    EXPECT_TRUE(HasTrainingProgress(&partial));
    EXPECT_FALSE(HasTrainingProgress(&zeroFirst));
    EXPECT_FALSE(HasTrainingProgress(nullptr));
}

TEST(TrainingProgress, MissingRecordStatusOrNodeHasNoProgress)
{
    PlayerCharacter withNode;
    withNode.TrainingStatus.Mutable().NodeStatus["node_a"].TierProgress = {1};
    const PlayerCharacter withoutStatus;

    ASSERT_NE(FindNodeStatus(&withNode, "node_a"), nullptr);
    EXPECT_EQ(FindNodeStatus(&withNode, "node_b"), nullptr);
    EXPECT_EQ(FindNodeStatus(&withoutStatus, "node_a"), nullptr);
    EXPECT_EQ(FindNodeStatus(nullptr, "node_a"), nullptr);
}

TEST(TrainingProgress, UnpackedTierProgressParsesLikePacked)
{
    const auto packed = ParseHex<NodeStatus>("0A 03 01 01 00");
    const auto unpacked = ParseHex<NodeStatus>("08 01 08 01 08 00");
    EXPECT_EQ(packed.TierProgress, (std::vector<std::int32_t>{1, 1, 0}));
    EXPECT_EQ(unpacked, packed);
}

TEST(CharacterLoadout, SlotZeroSurvivesTheWireAndMissingSlotsAreEmpty)
{
    PlayerCharactersLoadout loadout;
    loadout.SelectedCharacterLoadout.Set(0, "Hero_A");
    EXPECT_EQ(UpperHex(loadout.ToByteArray()), "0A 08 12 06 48 65 72 6F 5F 41");

    const auto parsed = ParseHex<PlayerCharactersLoadout>(UpperHex(loadout.ToByteArray()));
    EXPECT_EQ(LoadoutHero(parsed, 0), "Hero_A");
    EXPECT_EQ(LoadoutHero(parsed, 1), "");
}

TEST(CharacterLoadout, AbilityListGrowsToTheHighestSlotWithinBounds)
{
    Ruvadi::Protos::Common::PlayerOrCharacterAbilityData data;
    data.SelectedAbilities.Set(1, "CCOA_second");
    data.SelectedAbilities.Set(-3, "CCOA_negative");
    data.SelectedAbilities.Set(INT32_MAX, "CCOA_far");
    EXPECT_EQ(SelectedAbilityList(data), (std::vector<std::string>{"", "CCOA_second"}));

    data.SelectedAbilities.Set(0, "CCOA_first");
    EXPECT_EQ(SelectedAbilityList(data), (std::vector<std::string>{"CCOA_first", "CCOA_second"}));
    EXPECT_TRUE(SelectedAbilityList(Ruvadi::Protos::Common::PlayerOrCharacterAbilityData()).empty());
}

class CharacterStateBytes : public GoldenRowTable
{
};

TEST_P(CharacterStateBytes, EncodeAsExpected)
{
    ExpectGolden(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Cases, CharacterStateBytes,
                         testing::Values(GoldenRow{"CraftingReasonUnderTagTen",
                                                   [] { return MakeStatus(Reason::Crafting, 0, 0).ToByteArray(); },
                                                   "52 08 0A 06 48 65 72 6F 5F 41"},
                                         GoldenRow{"InstantsBeforeReason",
                                                   []
                                                   {
                                                       AvailabilityStatus status;
                                                       status.Expiry = 2;
                                                       status.Start = 1;
                                                       status.MutableAwayMission();
                                                       return status.ToByteArray();
                                                   },
                                                   "08 02 10 01 5A 00"},
                                         GoldenRow{"SlotStatusZeroIsNotWritten",
                                                   []
                                                   {
                                                       UpgradeSlot slot;
                                                       slot.Status = UpgradeSlotStatus::NOT_EQUIPPED;
                                                       slot.CraftingExpiry = 1;
                                                       return slot.ToByteArray();
                                                   },
                                                   "18 01"},
                                         GoldenRow{"EquipableUseTrackerUnderTagTen",
                                                   []
                                                   {
                                                       PlayerEquipableProto equipable;
                                                       equipable.RefCcoeqEquipableId = "e";
                                                       equipable.UseLimitsTracker.Mutable();
                                                       return equipable.ToByteArray();
                                                   },
                                                   "0A 01 65 52 00"},
                                         GoldenRow{"TierProgressIsPacked",
                                                   []
                                                   {
                                                       NodeStatus node;
                                                       node.TierProgress = {1, 1, 0};
                                                       return node.ToByteArray();
                                                   },
                                                   "0A 03 01 01 00"}),
                         GoldenRowName);

} // namespace
} // namespace Ruvadi::Protos::Inventory
