// The faction pools of POI types (found by the entry's POI-typed field), a faction's place and weight in them, the
// base templates of factions, and the POI the faction-base screens show.

#include "map/entities/PoiHelper.h"

#include "map/entities/tests/MapEntitiesTestKit.h"

#include <gtest/gtest.h>

namespace Ruvadi::Map::Entities
{
namespace
{

using namespace Testing;
using Protos::PoiType;

// Tests fill m_templates through the helpers and then call Load, which puts the templates into
// Store. PoiHelper's static functions find Store through the singleton slot, so whatever is added
// after Load stays out of their sight unless Load runs again.
class PoiHelperPools : public testing::Test
{
protected:
    // Pool maps in template id order; the first is the one read.
    Protos::Gmt::PoiFactionPoolMapProto& PoolMap(const std::string& name)
    {
        return m_templates.Add<Protos::Gmt::PoiFactionPoolMapProto>(name).MutablePoiFactionPoolMap();
    }
    // The entry's Type is the field that lookups go by. The last argument fills the entry's other
    // field, which is called PoiType but is declared as a faction; it defaults to 0 and matters to
    // one test alone.
    static void Entry(Protos::Gmt::PoiFactionPoolMapProto& map, PoiType type, const std::string& pool,
                      int poiTypeField = 0)
    {
        auto& entry = map.Entries.emplace_back();
        entry.Type = type;
        entry.RefFacpFactionPool = pool;
        entry.PoiType = static_cast<Protos::Faction>(poiTypeField);
    }
    void Pool(const std::string& name, std::vector<std::pair<std::string, std::int64_t>> factions)
    {
        auto& pool = m_templates.Add<Gmt::FactionPoolProto>(name).MutableFactionPool();
        for (auto& [faction, weight] : factions)
        {
            auto& entry = pool.Pool.emplace_back();
            entry.RefFacFaction = faction;
            entry.Weight = weight;
        }
    }
    // The data makes a wrong lookup visible. ALLY_BASE has two entries, so order counts;
    // "guardians" is in both pools with weights 40 and 5, so the weight tells which pool was read;
    // and the construction pool hangs on a second map that must be ignored.
    void StandardPools()
    {
        auto& map = PoolMap("a_map");
        Entry(map, PoiType::ENEMY_BASE, "enemy_pool");
        Entry(map, PoiType::ALLY_BASE, "ally_pool");
        Entry(map, PoiType::ALLY_BASE, "second_ally_pool");
        Entry(PoolMap("b_map"), PoiType::CONSTRUCTION_SITE, "unread_pool");
        Pool("ally_pool", {{"guardians", 40}, {"wardens", 25}});
        Pool("enemy_pool", {{"syndicate", 70}, {"guardians", 5}});
        Pool("unread_pool", {{"builders", 1}});
    }
    void Load() { m_templates.Into(Store); }

    State::Rules::GmtStore Store;
    Templates m_templates;

private:
    // Declared after Store, so it is destroyed first and the singleton lets go of Store before
    // Store itself goes.
    Core::Singleton<State::IGmtManager>::Restore m_storeSlot = Core::Singleton<State::IGmtManager>::Temp(Store);
};

// For ALLY_BASE the second entry names "second_ally_pool" and must not win. A type without an
// entry in "a_map" gives an empty id, even when "b_map" has one for it.
TEST_F(PoiHelperPools, PoolOfATypeIsTheFirstMatchingEntryOfTheFirstMap)
{
    StandardPools();
    Load();

    EXPECT_EQ(PoiHelper::GetFactionPoolGmtIdByType(PoiType::ALLY_BASE), "ally_pool");
    EXPECT_EQ(PoiHelper::GetFactionPoolGmtIdByType(PoiType::ENEMY_BASE), "enemy_pool");
    EXPECT_EQ(PoiHelper::GetFactionPoolGmtIdByType(PoiType::CONSTRUCTION_SITE), "") << "only the first map is read";
    EXPECT_EQ(PoiHelper::GetFactionPoolGmtIdByType(PoiType::UNSET), "");
}

// A lookup that compared the wrong field would find "enemy_pool" under ALLY_BASE and nothing under
// ENEMY_BASE, the reverse of what is expected here.
TEST_F(PoiHelperPools, PoolIsFoundByThePoiTypedFieldNotTheFactionTypedOne)
{
    auto& map = PoolMap("a_map");
    // The faction-typed field holds the number of ALLY_BASE, the POI-typed one says ENEMY_BASE.
    Entry(map, PoiType::ENEMY_BASE, "enemy_pool", static_cast<int>(PoiType::ALLY_BASE));
    Load();

    EXPECT_EQ(PoiHelper::GetFactionPoolGmtIdByType(PoiType::ENEMY_BASE), "enemy_pool");
    EXPECT_EQ(PoiHelper::GetFactionPoolGmtIdByType(PoiType::ALLY_BASE), "");
}

TEST_F(PoiHelperPools, WithoutAPoolMapEveryTypeHasNoPool)
{
    Pool("ally_pool", {{"guardians", 40}});
    Load();

    EXPECT_EQ(PoiHelper::GetFactionPoolGmtIdByType(PoiType::ALLY_BASE), "");
    // Starts at a value that no pool uses, so the 0 below proves that a failed lookup writes the
    // weight and does not leave the caller's old number in place.
    std::int64_t weight = -1;
    EXPECT_FALSE(PoiHelper::IsFactionInPool(PoiType::ALLY_BASE, "guardians", weight));
    EXPECT_EQ(weight, 0);
}

// One lookup and its outcome. Name becomes part of the test's name, so it must be unique and made
// of letters, digits or underscores. Weight is 0 wherever Expected is false.
struct InPoolCase
{
    const char* Name;
    PoiType Type;
    const char* Faction;
    bool Expected;
    std::int64_t Weight;
};

// The base fixture is already a testing::Test, so the parameter comes from WithParamInterface.
// TestWithParam would bring in a second Test base.
class PoiHelperInPool : public PoiHelperPools, public testing::WithParamInterface<InPoolCase>
{
};

TEST_P(PoiHelperInPool, GivesTheFactionsEntryWeight)
{
    StandardPools();
    Load();
    const auto& c = GetParam();
    std::int64_t weight = -1;

    EXPECT_EQ(PoiHelper::IsFactionInPool(c.Type, c.Faction, weight), c.Expected);
    EXPECT_EQ(weight, c.Weight);
}

// "guardians" appears under both base types with different weights, which catches a lookup that
// ignores the type. An empty faction name is simply not found.
INSTANTIATE_TEST_SUITE_P(Factions, PoiHelperInPool,
                         testing::Values(InPoolCase{"FirstOfAllyPool", PoiType::ALLY_BASE, "guardians", true, 40},
                                         InPoolCase{"SecondOfAllyPool", PoiType::ALLY_BASE, "wardens", true, 25},
                                         InPoolCase{"NotInAllyPool", PoiType::ALLY_BASE, "syndicate", false, 0},
                                         InPoolCase{"InEnemyPool", PoiType::ENEMY_BASE, "syndicate", true, 70},
                                         InPoolCase{"LastOfEnemyPool", PoiType::ENEMY_BASE, "guardians", true, 5},
                                         InPoolCase{"TypeWithoutPool", PoiType::NEUTRAL_BASE, "guardians", false, 0},
                                         InPoolCase{"EmptyFaction", PoiType::ALLY_BASE, "", false, 0}),
                         [](const auto& info) { return std::string(info.param.Name); });

// The map names a pool that has no template. That reads like an empty pool: no faction is in it
// and the weight becomes 0.
TEST_F(PoiHelperPools, PoolTheTemplatesLackHoldsNoFaction)
{
    auto& map = PoolMap("a_map");
    Entry(map, PoiType::ALLY_BASE, "missing_pool");
    Entry(map, PoiType::ENEMY_BASE, "enemy_pool");
    Pool("enemy_pool", {{"syndicate", 70}});
    Load();
    std::int64_t weight = -1;

    EXPECT_FALSE(PoiHelper::IsFactionInPool(PoiType::ALLY_BASE, "guardians", weight));
    EXPECT_EQ(weight, 0);
    // The missing ally pool does not stop the enemy pool being read.
    EXPECT_TRUE(PoiHelper::IsFactionInAnyPool("syndicate"));
    EXPECT_FALSE(PoiHelper::IsFactionInAnyPool("guardians"));
}

// "guardians" is in both pools and "wardens" and "syndicate" in one each, so a match in either is
// enough. "builders" has a pool, but it belongs to neither base type.
TEST_F(PoiHelperPools, AnyPoolIsTheAllyOrTheEnemyPool)
{
    StandardPools();
    Load();

    EXPECT_TRUE(PoiHelper::IsFactionInAnyPool("wardens"));
    EXPECT_TRUE(PoiHelper::IsFactionInAnyPool("syndicate"));
    EXPECT_TRUE(PoiHelper::IsFactionInAnyPool("guardians"));
    EXPECT_FALSE(PoiHelper::IsFactionInAnyPool("builders")) << "the construction sites' pool is no base pool";
}

TEST_F(PoiHelperPools, FactionBaseDataExistsForTheBaseKindOfItsType)
{
    (void)m_templates.Add<Protos::Gmt::AllyBaseProto>("guardians").MutableAllyBaseGmt();
    (void)m_templates.Add<Protos::Gmt::EnemyBaseProto>("syndicate").MutableEnemyBaseGmt();
    // A template under the ally base key that holds another kind cannot be read as an ally base.
    (void)m_templates.Add<Protos::Gmt::AllyBaseProto>("wardens").MutableEnemyBaseGmt();
    Load();

    EXPECT_TRUE(PoiHelper::IsFactionGMTDataExist(PoiType::ALLY_BASE, "guardians"));
    EXPECT_FALSE(PoiHelper::IsFactionGMTDataExist(PoiType::ENEMY_BASE, "guardians"));
    EXPECT_TRUE(PoiHelper::IsFactionGMTDataExist(PoiType::ENEMY_BASE, "syndicate"));
    EXPECT_FALSE(PoiHelper::IsFactionGMTDataExist(PoiType::ALLY_BASE, "syndicate"));
    EXPECT_FALSE(PoiHelper::IsFactionGMTDataExist(PoiType::ALLY_BASE, "wardens"));
    // "guardians" has an ally base template, yet asking for FACTION_BASE still finds nothing: the
    // type chooses which kind of template is looked up, and this one has none here.
    EXPECT_FALSE(PoiHelper::IsFactionGMTDataExist(PoiType::FACTION_BASE, "guardians"));
    EXPECT_FALSE(PoiHelper::IsFactionGMTDataExist(PoiType::ALLY_BASE, "nobody"));
}

// A plain test without the fixture, so it puts no template store in place. The lookups must then
// answer as if nothing were found, and the weight is still set to 0.
TEST(PoiHelperWithoutTemplates, FindsNoPoolNorBase)
{
    std::int64_t weight = -1;
    EXPECT_EQ(PoiHelper::GetFactionPoolGmtIdByType(PoiType::ALLY_BASE), "");
    EXPECT_FALSE(PoiHelper::IsFactionInPool(PoiType::ALLY_BASE, "guardians", weight));
    EXPECT_EQ(weight, 0);
    EXPECT_FALSE(PoiHelper::IsFactionGMTDataExist(PoiType::ALLY_BASE, "guardians"));
}

TEST(PoiHelperCurrentPoi, IsSetWhileAPoiIsOpenAndClearedWhenItIsHidden)
{
    EXPECT_FALSE(PoiHelper::CurrentPoiObjectProto().has_value());
    Protos::PoiObjectProto poi;
    poi.Id = "poi-9";
    poi.PoiDataPerReality["Prime"].Level = 3;

    PoiHelper::SetCurrentPoiObjectProto(poi);
    const auto shown = PoiHelper::CurrentPoiObjectProto();
    ASSERT_TRUE(shown.has_value());
    EXPECT_EQ(shown->Id, "poi-9");
    const auto* prime = shown->PoiDataPerReality.Find("Prime");
    ASSERT_NE(prime, nullptr);
    EXPECT_EQ(prime->Level, 3);

    // The current POI is static state that outlives the test. Clearing it is the behaviour under
    // test, and it also leaves the empty start that the first line relies on if the tests are
    // repeated in one process.
    PoiHelper::SetCurrentPoiObjectProto(std::nullopt);
    EXPECT_FALSE(PoiHelper::CurrentPoiObjectProto().has_value());
}

} // namespace
} // namespace Ruvadi::Map::Entities
