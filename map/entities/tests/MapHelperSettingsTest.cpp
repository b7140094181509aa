// The interaction-settings ids the map reads: the POIs' from the POI global settings, and the spawn settings that
// apply in the current reality.

#include "map/entities/MapHelper.h"
#include "map/entities/tests/MapEntitiesTestKit.h"

#include <gtest/gtest.h>

namespace Ruvadi::Map::Entities
{
namespace
{

using namespace Testing;
using Ids = std::set<std::string, std::less<>>;

class MapHelperSettings : public testing::Test
{
protected:
    // Only collects the settings and the realities they apply in. Nothing reaches the store until
    // Load is called, so a test adds all its settings first and loads afterwards.
    void SpawnSettings(const std::string& name, std::vector<std::string> realities)
    {
        m_templates.Add<Protos::Gmt::SpawnSettingsProto>(name).MutableSpawnSettings().RefArpAltRealities =
            std::move(realities);
    }
    void Load() { m_templates.Into(Store); }

    // Must stay above m_storeSlot, whose initializer uses it. Tests that need other templates fill
    // it directly.
    State::Rules::GmtStore Store;

private:
    Templates m_templates;
    Core::Singleton<State::IGmtManager>::Restore m_storeSlot = Core::Singleton<State::IGmtManager>::Temp(Store);
};

TEST_F(MapHelperSettings, PoiSettingsIdComesFromTheDefaultPoiSettings)
{
    Templates templates;
    templates.Add<Protos::Gmt::PoiGlobalSettingProto>("DefaultPoiSettings")
        .MutablePoiGlobalSetting()
        .RefMeisInteractionSettingsId = "poi_interaction";
    templates.Into(Store);

    EXPECT_EQ(MapHelper::GetPoiInteractionSettingsId(), std::optional<std::string>("poi_interaction"));
}

// A setting of the right type exists but under another name, so the lookup must go by the name and
// not take whichever one it finds.
TEST_F(MapHelperSettings, PoiSettingsIdIsNoneWithoutTheDefaultPoiSettings)
{
    Templates templates;
    templates.Add<Protos::Gmt::PoiGlobalSettingProto>("OtherPoiSettings")
        .MutablePoiGlobalSetting()
        .RefMeisInteractionSettingsId = "poi_interaction";
    templates.Into(Store);

    EXPECT_EQ(MapHelper::GetPoiInteractionSettingsId(), std::nullopt);
}

// With Prime as the reality, city_spawns matches through the first of its two entries and
// prime_only through its single one. An empty list means no reality, not every reality, so nowhere
// is left out.
TEST_F(MapHelperSettings, SpawnSettingsOfTheCurrentRealityComeWithoutTheirPrefix)
{
    SpawnSettings("city_spawns", {"Prime", "Shadow"});
    SpawnSettings("shadow_spawns", {"Shadow"});
    SpawnSettings("prime_only", {"Prime"});
    SpawnSettings("nowhere", {});
    Load();
    FixedReality prime("Prime");
    const auto realitySlot = Core::Singleton<State::IAltRealitiesManager>::Temp(prime);

    EXPECT_EQ(MapHelper::GetAllSpawnSettingsForCurrentReality(), (Ids{"city_spawns", "prime_only"}));
}

TEST_F(MapHelperSettings, SpawnSettingsNeedAReality)
{
    // A list holding the empty id must not match the lack of a reality.
    SpawnSettings("city_spawns", {"Prime", ""});
    Load();

    // Has to run before the slot below registers a manager. The second check then covers a manager
    // whose current reality is the empty id.
    EXPECT_TRUE(MapHelper::GetAllSpawnSettingsForCurrentReality().empty()) << "no realities manager";
    FixedReality none("");
    const auto realitySlot = Core::Singleton<State::IAltRealitiesManager>::Temp(none);
    EXPECT_TRUE(MapHelper::GetAllSpawnSettingsForCurrentReality().empty()) << "no current reality";
}

// A reality is registered, so the empty set is due to the missing templates alone. The suite has
// its own name because GoogleTest does not allow TEST and TEST_F to share one.
TEST(MapHelperSettingsWithoutTemplates, AreNone)
{
    FixedReality prime("Prime");
    const auto realitySlot = Core::Singleton<State::IAltRealitiesManager>::Temp(prime);
    EXPECT_EQ(MapHelper::GetPoiInteractionSettingsId(), std::nullopt);
    EXPECT_TRUE(MapHelper::GetAllSpawnSettingsForCurrentReality().empty());
}

} // namespace
} // namespace Ruvadi::Map::Entities
