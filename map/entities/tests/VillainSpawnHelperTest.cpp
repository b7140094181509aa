// The rewards a villain spawn offers: the items of its reward option (nested boxes flattened, a reward table's
// standard entry), looked up for the spawn's crime type or gear category, and the soft failures that give an empty
// list and one warning each.

#include "map/entities/VillainSpawnHelper.h"

#include "core/Singleton.h"
#include "core/tests/LogCapture.h"
#include "economy/api/RewardHelper.h"
#include "map/entities/tests/MapEntitiesTestKit.h"
#include "state/rules/GmtStore.h"

#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <vector>

namespace Ruvadi::Map::Entities
{
namespace
{

using namespace Testing;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

// The warnings are what these tests read: both groups from Warning (created here before the code first asks).
[[maybe_unused]] const Core::LogGroup& s_spawnLog =
    Core::LogGroup::Create("helpers.villain_spawn", Core::LogLevel::Warning);
[[maybe_unused]] const Core::LogGroup& s_rewardLog =
    Core::LogGroup::Create("economy.reward_helper", Core::LogLevel::Warning);

class VillainSpawnRewards : public testing::Test
{
protected:
    VillainSpawnRewards()
    {
        Templates templates;
        auto& outer = templates.Add<Protos::Gmt::RewardBoxProto>("outer").MutableRewardBox();
        outer.Items.emplace_back().MutableItem().MutablePlayerVaultItem().RefViId = "VI_Coin";
        outer.Items.emplace_back().MutableNestedBox().RefRbBoxId = "inner";
        auto& inner = templates.Add<Protos::Gmt::RewardBoxProto>("inner").MutableRewardBox();
        inner.Items.emplace_back().MutableItem().MutablePlayerVaultItem().RefViId = "VI_Gem";
        inner.Items.emplace_back().MutableNestedBox().RefRbBoxId = "outer"; // a loop ends at the depth limit
        auto& table = templates.Add<Protos::Gmt::RewardTableProto>("table").MutableRewardTable();
        auto& failure = table.Rewards.emplace_back();
        failure.Level = Protos::Rpc::SuccessLevel::SUCCESSLEVEL_FAILURE;
        failure.Reward.Mutable().RefRbRewardBoxId = "outer";
        auto& standard = table.Rewards.emplace_back();
        standard.Level = Protos::Rpc::SuccessLevel::SUCCESSLEVEL_STANDARD;
        standard.Reward.Mutable().RefRbRewardBoxId = "inner";
        templates.Into(Store);
    }

    static State::EncounterSourceWrapper SpawnSource(const std::function<void(Protos::Gmt::RewardOptionProto&)>& option)
    {
        State::EncounterSourceWrapper wrapper;
        auto& spawn = wrapper.EncounterSource.MutableSpawn();
        spawn.CrimeTypeId = "Robbery";
        spawn.GearCategoryId = "Gauntlets";
        if (option)
            option(spawn.RewardOption.Mutable());
        return wrapper;
    }
    static std::vector<std::string> Ids(const std::vector<Protos::Gmt::RewardBoxItemProto>& items)
    {
        std::vector<std::string> ids;
        for (const auto& item : items)
            ids.push_back(item.Item().PlayerVaultItem().RefViId);
        return ids;
    }

    State::Rules::GmtStore Store;
    Core::Singleton<State::IGmtManager>::Restore m_storeSlot = Core::Singleton<State::IGmtManager>::Temp(Store);
};

TEST_F(VillainSpawnRewards, ABoxGivesItsItemsWithNestedBoxesFlattened)
{
    const auto source = SpawnSource([](auto& option) { option.SetRefRbRewardBoxId("outer"); });
    const auto ids = Ids(VillainSpawnHelper::GetVillainSpawnRewards(&source));
    ASSERT_GE(ids.size(), 2u);
    EXPECT_EQ(ids[0], "VI_Coin");
    EXPECT_EQ(ids[1], "VI_Gem");
    // The loop back to the outer box stops at the depth limit instead of running away.
    EXPECT_LE(ids.size(), 2u * (Economy::RewardHelper::kMaxNestedBoxDepth + 1));
}

TEST_F(VillainSpawnRewards, ATableGivesItsStandardEntrysBox)
{
    const auto source = SpawnSource([](auto& option) { option.SetRefRtRewardTableId("table"); });
    const auto ids = Ids(VillainSpawnHelper::GetVillainSpawnRewards(&source));
    ASSERT_FALSE(ids.empty());
    EXPECT_EQ(ids.front(), "VI_Gem");
}

struct MappingCase
{
    const char* Name;
    bool CrimeMapping;
    const char* CrimeType;
    const char* GearCategory;
    int Warnings;
};

class VillainSpawnMappings : public VillainSpawnRewards, public testing::WithParamInterface<MappingCase>
{
};

TEST_P(VillainSpawnMappings, PassTheSpawnsOwnValueForTheMappingKind)
{
    const auto& c = GetParam();
    auto source = SpawnSource(
        [&c](auto& option)
        {
            if (c.CrimeMapping)
                option.SetRefCtrpCrimeTypeToRewardMappingId("crime_rewards");
            else
                option.SetRefGcrpGearCategoryToRewardMappingId("gear_rewards");
        });
    source.EncounterSource.MutableSpawn().CrimeTypeId = c.CrimeType;
    source.EncounterSource.MutableSpawn().GearCategoryId = c.GearCategory;
    Core::Testing::LogCapture log;
    EXPECT_THAT(VillainSpawnHelper::GetVillainSpawnRewards(&source), IsEmpty());
    EXPECT_THAT(log.Containing("needs a"), SizeIs(c.Warnings));
}

INSTANTIATE_TEST_SUITE_P(Cases, VillainSpawnMappings,
                         testing::Values(MappingCase{"CrimeTypeGiven", true, "Robbery", "", 0},
                                         MappingCase{"CrimeTypeMissing", true, "", "Gauntlets", 1},
                                         MappingCase{"GearCategoryGiven", false, "", "Gauntlets", 0},
                                         MappingCase{"GearCategoryMissing", false, "Robbery", "", 1}),
                         [](const auto& info) { return std::string(info.param.Name); });

struct SoftFailureCase
{
    const char* Name;
    const char* Warning;
};

class VillainSpawnSoftFailures : public VillainSpawnRewards, public testing::WithParamInterface<SoftFailureCase>
{
};

TEST_P(VillainSpawnSoftFailures, GiveAnEmptyListAndOneWarning)
{
    const std::string name = GetParam().Name;
    State::EncounterSourceWrapper daily;
    daily.EncounterSource.MutableDaily();
    const auto noOption = SpawnSource(nullptr);
    const State::EncounterSourceWrapper* wrapper = name == "NoSource"  ? nullptr
                                                   : name == "NoSpawn" ? &daily
                                                                       : &noOption;

    Core::Testing::LogCapture log;
    EXPECT_THAT(VillainSpawnHelper::GetVillainSpawnRewards(wrapper), IsEmpty());
    EXPECT_THAT(log.Containing(GetParam().Warning), SizeIs(1));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VillainSpawnSoftFailures,
    testing::Values(SoftFailureCase{"NoSource", "Can't get reward box item list. EncounterSource is null"},
                    SoftFailureCase{"NoSpawn", "Can't get reward box item list. EncounterSource.Spawn data is null"},
                    SoftFailureCase{
                        "NoRewardOption",
                        "Can't get reward box item list. EncounterSource.Spawn reward option data is null"}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace Ruvadi::Map::Entities
