/*
 * Checks what RiftRescueInitValues::Make and the RiftRescueMapTransitionData constructor put into
 * their results. Small builders produce one encounter source per kind, and the parameterized suite
 * passes each to Make with a null template. A separate test passes real templates to see when a
 * faction is carried over. The tests share no state, so their order does not matter.
 */
#include "activities/api/RiftRescueEvents.h"
#include "activities/api/RiftRescueMapTransitionData.h"

#include <gtest/gtest.h>

#include <string>

namespace Ruvadi::Activities
{
namespace
{

using Protos::Common::EncounterSource;
using Protos::Gmt::RarityType;

// CrLevel and Rarity are the expected results, not inputs. Name becomes the test name suffix, so
// it must be unique and hold only characters gtest accepts there.
struct SourceCase
{
    const char* Name;
    EncounterSource Source;
    std::int32_t CrLevel;
    RarityType Rarity;
};

EncounterSource SpawnSource()
{
    EncounterSource source;
    source.MutableSpawn().CrLevel = 4;
    source.MutableSpawn().Rarity = RarityType::Rare;
    return source;
}

EncounterSource CampaignSource()
{
    EncounterSource source;
    source.MutableCampaign().CrLevel = 7;
    source.MutableCampaign().Rarity = RarityType::Epic;
    return source;
}

EncounterSource DailySource()
{
    EncounterSource source;
    // The returned reference is dropped on purpose: the call alone selects the Daily case, and no
    // level or rarity is set.
    source.MutableDaily();
    return source;
}

EncounterSource FactionBaseSource()
{
    EncounterSource source;
    source.MutableFactionBase();
    return source;
}

class RiftRescueStartValuesFromSource : public testing::TestWithParam<SourceCase>
{
};

TEST_P(RiftRescueStartValuesFromSource, TakeChallengeLevelAndRarityOnlyFromSpawnAndCampaignSources)
{
    const auto values = RiftRescueInitValues::Make("RR_RescueWardens", GetParam().Source, nullptr);

    EXPECT_EQ(values.RefRrRiftRescueDataProto, "RR_RescueWardens");
    EXPECT_EQ(values.CRLevel, GetParam().CrLevel);
    EXPECT_EQ(values.Rarity, GetParam().Rarity);
    // The source must survive even when it supplies no level: Daily yields 0 and NoRarity but
    // still reports its own case.
    EXPECT_EQ(values.EncounterSource.SourceTypeCase(), GetParam().Source.SourceTypeCase());
    EXPECT_FALSE(values.DataProto.has_value());
    EXPECT_TRUE(values.RefFacFaction.empty());
}

// The expected numbers repeat what the builders set, 4 with Rare and 7 with Epic, so change both
// together.
INSTANTIATE_TEST_SUITE_P(Sources, RiftRescueStartValuesFromSource,
                         testing::Values(SourceCase{"Spawn", SpawnSource(), 4, RarityType::Rare},
                                         SourceCase{"Campaign", CampaignSource(), 7, RarityType::Epic},
                                         SourceCase{"Daily", DailySource(), 0, RarityType::NoRarity},
                                         SourceCase{"FactionBase", FactionBaseSource(), 0, RarityType::NoRarity}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(RiftRescueStartValues, CarryTheFactionOnlyWhenTheTemplateRewardsOne)
{
    Gmt::RiftRescueProto faction;
    faction.SetRefFacFaction("FAC_Wardens");
    Gmt::RiftRescueProto character;
    character.SetRefCiRewardCharacter("Vexa");

    const auto withFaction = RiftRescueInitValues::Make("RR_A", SpawnSource(), &faction);
    const auto withCharacter = RiftRescueInitValues::Make("RR_B", SpawnSource(), &character);

    EXPECT_EQ(withFaction.RefFacFaction, "FAC_Wardens");
    // Proves the template did arrive, so the empty faction below comes from its character reward
    // and not from a null template.
    ASSERT_TRUE(withCharacter.DataProto.has_value());
    EXPECT_TRUE(withCharacter.RefFacFaction.empty());
}

TEST(RiftRescueMapTransitionData, TargetsARiftRescueAndShowsItsCharacter)
{
    Corvane::Platform::Mirrin::Location where;
    where.LatitudeDeg = 51.5;
    // The consumable count 2 and the charge cost 1 differ, so mixing them up would fail the
    // checks.
    const RiftRescueMapTransitionData data("Vexa", where, {{"VI_Charge", 2}}, 1);

    EXPECT_EQ(data.TargetEncounterType(), Protos::Gmt::EncounterProto::TypeOneofCase::RefRrRiftRescue);
    EXPECT_EQ(data.TransitionCharacter(), "Vexa");
    EXPECT_DOUBLE_EQ(data.SelectedSpawnLocation.LatitudeDeg, 51.5);
    EXPECT_EQ(data.UsedConsumables.at("VI_Charge"), 2);
    EXPECT_EQ(data.ChargeCost, 1);
}

} // namespace
} // namespace Ruvadi::Activities
