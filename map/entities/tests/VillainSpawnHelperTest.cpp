// The rewards a villain spawn offers: its reward option handed to the reward lookup with the spawn's crime type or
// gear category as the mapping kind needs, the lookup's items returned, and the soft failures that give an empty
// list and one warning each.

#include "map/entities/VillainSpawnHelper.h"

#include "core/Singleton.h"
#include "core/tests/LogCapture.h"
#include "economy/api/IRewardHelper.h"
#include "map/entities/tests/MapEntitiesTestKit.h"

#include <gmock/gmock.h>

#include <functional>
#include <memory>
#include <optional>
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

// The warnings are what these tests read (created here before the code first asks).
[[maybe_unused]] const Core::LogGroup& s_spawnLog =
    Core::LogGroup::Create("helpers.villain_spawn", Core::LogLevel::Warning);

// The reward lookup: records the option and the values it was asked with and answers one item per call, or an
// error when told to.
class RecordingRewardHelper final : public Economy::IRewardHelper
{
public:
    // What one lookup was asked with: the kind of reward option and a copy of the extra values,
    // since the span passed in may not outlive the call.
    struct Call
    {
        Protos::Gmt::RewardOptionProto::RewardTypeOneofCase Kind;
        std::vector<std::string> Values;
    };
    // Hands back the caller's own list, unsorted; no test here depends on the order.
    Core::Result<std::vector<Protos::Rpc::AwardedItemProto>*>
    GetSortedAwardedItemProtosByPriority(std::vector<Protos::Rpc::AwardedItemProto>& awards) const override
    {
        return &awards;
    }
    Core::Result<BoxItems> GetRewardsFromRewardOption(const Protos::Gmt::RewardOptionProto& option,
                                                      std::span<const std::string> additionalData) const override
    {
        // Recorded before the failure check, so a lookup that is told to fail is still counted.
        Calls.push_back({option.RewardTypeCase(), {additionalData.begin(), additionalData.end()}});
        if (Fails)
            return Core::Result<BoxItems>::Fail(Core::ErrorCode::InvalidInput, "reward box 'outer' contains itself");
        BoxItems items(1);
        // One fixed item, enough to show that the lookup's answer comes back to the caller.
        items[0].MutableItem().MutablePlayerVaultItem().RefViId = "VI_Coin";
        return items;
    }
    Core::Result<std::vector<std::int32_t>>
    GetEncounterStarRewardList(const Protos::Inventory::PlayerVaultItem& /*vaultItem*/, int /*starsEarned*/,
                               const Protos::Common::EncounterSource& /*encounterSource*/) const override
    {
        return std::vector<std::int32_t>{};
    }
    Core::Result<BoxItems> FlattenNestedBoxList(std::span<const Protos::Gmt::RewardBoxItemProto> items) const override
    {
        return BoxItems(items.begin(), items.end());
    }
    // Mutable because the interface's methods are const and the double still has to record.
    mutable std::vector<Call> Calls;
    bool Fails = false;
};

class VillainSpawnRewards : public testing::Test
{
protected:
    // Sets both the crime type and the gear category, so a mapping that picks the wrong one shows
    // up as a wrong value. With an empty function the reward option is left unset, since Mutable
    // is reached only inside the check.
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
    // Reduces items to their vault item ids, so the matchers can compare plain strings.
    static std::vector<std::string> Ids(const std::vector<Protos::Gmt::RewardBoxItemProto>& items)
    {
        std::vector<std::string> ids;
        for (const auto& item : items)
            ids.push_back(item.Item().PlayerVaultItem().RefViId);
        return ids;
    }

    // Declared before the slot that installs it, so the slot is restored before the fixture lets
    // go of the helper.
    std::shared_ptr<RecordingRewardHelper> Helper = std::make_shared<RecordingRewardHelper>();
    Core::Singleton<Economy::IRewardHelper>::Restore m_helperSlot =
        Core::Singleton<Economy::IRewardHelper>::Temp(Helper);
};

TEST_F(VillainSpawnRewards, ABoxOptionGivesTheLookupsItemsWithNoExtraValue)
{
    const auto source = SpawnSource([](auto& option) { option.SetRefRbRewardBoxId("outer"); });
    EXPECT_THAT(Ids(VillainSpawnHelper::GetVillainSpawnRewards(&source)), ElementsAre("VI_Coin"));
    ASSERT_THAT(Helper->Calls, SizeIs(1));
    EXPECT_EQ(Helper->Calls[0].Kind, Protos::Gmt::RewardOptionProto::RewardTypeOneofCase::RefRbRewardBoxId);
    // A reward box needs neither the crime type nor the gear category, so nothing may be passed
    // along although the spawn has both.
    EXPECT_THAT(Helper->Calls[0].Values, IsEmpty());
}

TEST_F(VillainSpawnRewards, ALookupErrorIsAnEmptyListAndOneWarning)
{
    // The lookup now answers with an error, whose message must appear in the one warning while the
    // caller gets an empty list.
    Helper->Fails = true;
    const auto source = SpawnSource([](auto& option) { option.SetRefRbRewardBoxId("outer"); });
    Core::Testing::LogCapture log;
    EXPECT_THAT(VillainSpawnHelper::GetVillainSpawnRewards(&source), IsEmpty());
    EXPECT_THAT(log.Containing("reward box 'outer' contains itself"), SizeIs(1));
}

TEST_F(VillainSpawnRewards, WithoutARewardHelperTheListIsEmpty)
{
    // Installs a null helper over the fixture's for this test's scope; leaving the scope puts the
    // fixture's back.
    const auto none = Core::Singleton<Economy::IRewardHelper>::Temp(std::shared_ptr<Economy::IRewardHelper>{});
    const auto source = SpawnSource([](auto& option) { option.SetRefRtRewardTableId("table"); });
    // The capture starts after the setup and before the call, so it covers only what the call
    // logs.
    Core::Testing::LogCapture log;
    EXPECT_THAT(VillainSpawnHelper::GetVillainSpawnRewards(&source), IsEmpty());
    EXPECT_THAT(log.Containing("no reward helper is installed"), SizeIs(1));
}

struct MappingCase
{
    const char* Name;
    bool CrimeMapping;
    const char* Expected; // the one value handed to the lookup
};

class VillainSpawnMappings : public VillainSpawnRewards, public testing::WithParamInterface<MappingCase>
{
};

// Runs once per mapping kind with the same spawn. The crime mapping must pass "Robbery" and the
// gear mapping "Gauntlets", each as the single extra value.
TEST_P(VillainSpawnMappings, PassTheSpawnsOwnValueForTheMappingKind)
{
    const auto& c = GetParam();
    const auto source = SpawnSource(
        [&c](auto& option)
        {
            if (c.CrimeMapping)
                option.SetRefCtrpCrimeTypeToRewardMappingId("crime_rewards");
            else
                option.SetRefGcrpGearCategoryToRewardMappingId("gear_rewards");
        });
    EXPECT_THAT(Ids(VillainSpawnHelper::GetVillainSpawnRewards(&source)), ElementsAre("VI_Coin"));
    // Checked before Calls[0] is read: ASSERT ends the test here if the lookup was not asked
    // exactly once.
    ASSERT_THAT(Helper->Calls, SizeIs(1));
    EXPECT_THAT(Helper->Calls[0].Values, ElementsAre(c.Expected));
}

INSTANTIATE_TEST_SUITE_P(Cases, VillainSpawnMappings,
                         testing::Values(MappingCase{"CrimeType", true, "Robbery"},
                                         MappingCase{"GearCategory", false, "Gauntlets"}),
                         [](const auto& info) { return std::string(info.param.Name); });

struct SoftFailureCase
{
    // Does double duty: it is the test name's suffix and it selects the wrapper in the test body,
    // so renaming a case means changing the comparisons there too.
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
    // Selecting the daily case leaves the source without spawn data.
    daily.EncounterSource.MutableDaily();
    // A null function leaves the spawn present but without a reward option.
    const auto noOption = SpawnSource(nullptr);
    // The three inputs fail one level deeper each time: no source, a source without a spawn, a
    // spawn without a reward option. A name that matches neither comparison falls to the last.
    const State::EncounterSourceWrapper* wrapper = name == "NoSource"  ? nullptr
                                                   : name == "NoSpawn" ? &daily
                                                                       : &noOption;

    Core::Testing::LogCapture log;
    EXPECT_THAT(VillainSpawnHelper::GetVillainSpawnRewards(wrapper), IsEmpty());
    // Exactly one line may hold the text, so a failure that is logged twice breaks the test as
    // well.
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
