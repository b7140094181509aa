// The primary interaction radii of the current reality, from the POI settings and the spawn types' settings, the
// POU label helpers over the same templates, and the current reality's looks, loading once the inventory arrives.

#include "engine/Material.h"
#include "engine/ShaderGlobals.h"
#include "map/api/MapEntityInteractionState.h"
#include "map/api/Reality.h"
#include "map/ar/RealityList.h"
#include "map/tiles/PouHelper.h"
#include "map/tiles/tests/MapManagerTestKit.h"
#include "protocol/core/MessageRef.h"
#include "protocol/gmt/GameMasterTemplate.msg.h"
#include "state/api/EvtInventoryReceived.h"
#include "state/api/IAltRealitiesManager.h"
#include "state/api/IGmtManager.h"
#include "state/api/StateChannels.h"
#include "state/rules/GmtStore.h"

#include <gtest/gtest.h>

namespace Ruvadi::Map::Tiles
{
namespace
{

using namespace Testing;
using Band = MapEntityInteractionState;

// Stands in for the reality manager with Prime as the current reality throughout, so a template
// counts as current by naming "Prime". A switch is refused at once: the failure callback runs
// before the call returns, if one was given.
class FixedReality final : public State::IAltRealitiesManager
{
public:
    [[nodiscard]] std::string CurrentRealityId() const override { return "Prime"; }
    [[nodiscard]] RealityData AvailableRealityData() const override { return {}; }
    void SwitchReality(std::string_view, Callback, Callback onFailure) override
    {
        if (onFailure)
            onFailure();
    }
};

// Templates built by name, each under its kind's prefix.
class Templates
{
public:
    // Puts all bands into one envelope in the order given. A band may repeat: {NEAR, 45} and
    // {NEAR, 70} become two thresholds, which the cases below rely on.
    Templates& Settings(const std::string& name, std::vector<std::pair<Band, int>> bands)
    {
        auto& envelope = Add<Protos::Gmt::MapEntityInteractionSettings>(name);
        for (const auto& [band, range] : bands)
        {
            Protos::Gmt::MapEntityThresholdSettings threshold;
            threshold.MapEntityInteractionState = band;
            threshold.ExclusiveMaximumRange = range;
            envelope.MutableMapEntityInteractionSettings().MapEntityThresholdSettings.push_back(threshold);
        }
        return *this;
    }
    // The settings id is stored as given and not looked up, so a case can point at settings that
    // are never added, as "Gone" does.
    Templates& PoiSettings(const std::string& interactionSettings)
    {
        Add<Protos::Gmt::PoiGlobalSettingProto>("DefaultPoiSettings")
            .MutablePoiGlobalSetting()
            .RefMeisInteractionSettingsId = interactionSettings;
        return *this;
    }
    Templates& SpawnSettings(const std::string& name, std::vector<std::string> realities)
    {
        Add<Protos::Gmt::SpawnSettingsProto>(name).MutableSpawnSettings().RefArpAltRealities = std::move(realities);
        return *this;
    }
    // Joins a spawn type to its realities through spawnSettings and to its ranges through
    // interactionSettings. Both are plain names, so the templates they refer to may be added later
    // in the chain or not at all.
    Templates& SpawnType(const std::string& name, const std::string& spawnSettings,
                         const std::string& interactionSettings)
    {
        auto& type = Add<Protos::Gmt::SpawnTypeProto>(name).MutableSpawnType();
        type.RefSspSpawnSettingsId = spawnSettings;
        type.RefMeisInteractionSettingsId = interactionSettings;
        return *this;
    }
    Templates& PouLabel(const std::string& name, std::vector<std::string> categories)
    {
        Add<Protos::Gmt::RuvadiPouLabel>(name).MutableRuvadiPouLabel().Categories = std::move(categories);
        return *this;
    }
    // Hands the collected envelopes over by move, so a builder is meant for one call, made after
    // the last template is added.
    void Into(State::Rules::GmtStore& store) { store.SetTemplates(std::move(m_envelopes)); }

private:
    // T decides the key alone; the caller fills the matching payload through the Mutable call it
    // makes on the result. The reference holds until the next Add, since growing the vector may
    // move the envelopes.
    template <class T> Protos::Gmt::RuvadiGMTProto& Add(const std::string& name)
    {
        auto& envelope = m_envelopes.emplace_back();
        envelope.TemplateId = State::IGmtManager::KeyOf<T>(name);
        return envelope;
    }
    std::vector<Protos::Gmt::RuvadiGMTProto> m_envelopes;
};

// One set of templates and the radii it must give. Expected needs at least one entry, because the
// test reads its front.
struct ThresholdCase
{
    // Becomes part of the test's name, so it must be unique among the cases and made of letters,
    // digits or underscores.
    const char* Name;
    std::function<void(Templates&)> Make;
    std::vector<std::int32_t> Expected;
};

class MapManagerThreshold : public testing::TestWithParam<ThresholdCase>
{
protected:
    // Empty while the shader global is unset. An empty optional compares unequal to any float, so
    // a radius that was never published fails the check instead of being read.
    [[nodiscard]] std::optional<float> PlayableRadius()
    {
        return Scene.Runtime().Extension<Engine::ShaderGlobals>().GetGlobalFloat(MapManager::ShaderPlayableAreaRadius);
    }

    // Member order matters: the store and the reality come first, then their singleton slots, then
    // the scene that creates the manager. Destruction runs in reverse, so the manager goes while
    // both singletons are still in place.
    State::Rules::GmtStore Store;
    FixedReality Reality;
    Core::Singleton<State::IGmtManager>::Restore m_storeSlot = Core::Singleton<State::IGmtManager>::Temp(Store);
    Core::Singleton<State::IAltRealitiesManager>::Restore m_realitySlot =
        Core::Singleton<State::IAltRealitiesManager>::Temp(Reality);
    MapManagerScene Scene;
};

TEST_P(MapManagerThreshold, ListsTheNearRangesLargestFirst)
{
    Templates templates;
    GetParam().Make(templates);
    // The store is filled before start-up because the radii are worked out during that first call;
    // no frame has to run.
    templates.Into(Store);
    (void)Scene.Manager->Startup(0);
    EXPECT_EQ(Core::StaticCh<PrimaryThresholdRadius>::Get().radiusList, GetParam().Expected);
    // The largest radius, first in the list, is also the playable area radius given to the
    // shaders.
    EXPECT_EQ(PlayableRadius(), static_cast<float>(GetParam().Expected.front()));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MapManagerThreshold,
    testing::Values(
        ThresholdCase{"NoSettings", [](Templates&) {}, {60}},
        ThresholdCase{
            "PoiSettingsOnly",
            [](Templates& t) {
                // Of the two NEAR ranges 45 and 70 the POI settings contribute the larger one, and
                // the MID_1 range of 200 does not count.
                t.PoiSettings("Poi").Settings("Poi", {{Band::NEAR, 45}, {Band::NEAR, 70}, {Band::MID_1, 200}});
            },
            {70}},
        ThresholdCase{"PoiSettingsMissing", [](Templates& t) { t.PoiSettings("Gone"); }, {60}},
        ThresholdCase{"SpawnsOfTheCurrentRealityOnly",
                      [](Templates& t)
                      {
                          // Common gives both its NEAR ranges, 40 and 25. Elsewhere belongs to
                          // another reality, so its 90 is left out, and Unsettled adds nothing
                          // because its settings do not exist. The default 60 is absent once a
                          // range has been found.
                          t.SpawnSettings("PrimeSpawns", {"Prime"})
                              .SpawnSettings("OtherSpawns", {"Other"})
                              .SpawnType("Common", "PrimeSpawns", "Spawn")
                              .SpawnType("Elsewhere", "OtherSpawns", "Far")
                              .SpawnType("Unsettled", "PrimeSpawns", "NoSuchSettings")
                              .Settings("Spawn", {{Band::NEAR, 40}, {Band::NEAR, 25}, {Band::MID_1, 100}})
                              .Settings("Far", {{Band::NEAR, 90}});
                      },
                      {40, 25}},
        ThresholdCase{"Both",
                      [](Templates& t)
                      {
                          // The POI settings and Rare both give 60, which is listed once, ahead of
                          // Common's 40. The MID ranges 200, 100 and 250 are dropped. Rare can
                          // name both a spawn type and its settings because the kinds have
                          // different key prefixes.
                          t.PoiSettings("Poi")
                              .Settings("Poi", {{Band::NEAR, 60}, {Band::MID_1, 200}})
                              .SpawnSettings("PrimeSpawns", {"Prime"})
                              .SpawnType("Common", "PrimeSpawns", "Spawn")
                              .SpawnType("Rare", "PrimeSpawns", "Rare")
                              .Settings("Spawn", {{Band::NEAR, 40}, {Band::MID_1, 100}, {Band::MID_2, 250}})
                              .Settings("Rare", {{Band::NEAR, 60}});
                      },
                      {60, 40}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(MapManagerThresholdLog, NamesTheMissingPoiSettings)
{
    // Opened before the manager starts, so that the line written during start-up is captured.
    MapLines lines;
    State::Rules::GmtStore store;
    auto slot = Core::Singleton<State::IGmtManager>::Temp(store);
    Templates templates;
    templates.PoiSettings("Gone");
    templates.Into(store);
    MapManagerScene scene;
    (void)scene.Manager->Startup(0);
    EXPECT_EQ(lines.Containing("Couldn't find POI Interaction Settings with id Gone").size(), 1u);
}

TEST(MapManagerThresholdUpdate, FollowsTheClientSpawnPointSettingsWhenTheyArrive)
{
    State::Rules::GmtStore store;
    FixedReality reality;
    auto storeSlot = Core::Singleton<State::IGmtManager>::Temp(store);
    auto realitySlot = Core::Singleton<State::IAltRealitiesManager>::Temp(reality);
    MapManagerScene scene;
    (void)scene.Manager->Startup(0);
    ASSERT_EQ(Core::StaticCh<PrimaryThresholdRadius>::Get().radiusList, (std::vector<std::int32_t>{60}));

    Templates templates;
    templates.SpawnSettings("PrimeSpawns", {"Prime"})
        .SpawnType("Common", "PrimeSpawns", "Spawn")
        .Settings("Spawn", {{Band::NEAR, 40}});
    // Changing the store does not by itself change the published radii; they stay at 60 until the
    // right template message arrives.
    templates.Into(store);
    // Left empty on purpose of the check: the new radius of 40 comes from the templates in the
    // store, not from this message.
    const Protos::Gmt::SpawnsPointSettingClientProto settings;
    State::StateChannels::SendTemplate("SPSC_Something_Else", Protocol::RefTo(settings));
    EXPECT_EQ(Core::StaticCh<PrimaryThresholdRadius>::Get().radiusList, (std::vector<std::int32_t>{60}));
    // This id triggers the recalculation, while the one sent before it left the list alone.
    State::StateChannels::SendTemplate("SPSC_Spawn_Point_Setting_Client", Protocol::RefTo(settings));
    EXPECT_EQ(Core::StaticCh<PrimaryThresholdRadius>::Get().radiusList, (std::vector<std::int32_t>{40}));
}

TEST(PouHelper, ListsTheLabelsOfEachCategoryInTurn)
{
    State::Rules::GmtStore store;
    auto slot = Core::Singleton<State::IGmtManager>::Temp(store);
    Templates templates;
    templates.PouLabel("Cafe", {"food", "drink"}).PouLabel("Park", {"green"}).PouLabel("Pub", {"drink"});
    templates.Into(store);
    const std::vector<std::string> categories{"drink", "green", "none", "food"};
    const auto labels = PouHelper::GetPouLabelsFromCategories(categories);
    const auto key = [](const char* name)
    {
        return State::IGmtManager::KeyOf<Protos::Gmt::RuvadiPouLabel>(name);
    };
    // Labels follow the order of the categories asked for: drink gives Cafe and Pub, green gives
    // Park, none gives nothing, and food gives Cafe again. Duplicates are kept.
    EXPECT_EQ(labels, (std::vector<std::string>{key("Cafe"), key("Pub"), key("Park"), key("Cafe")}));
    // The result is the label's name without the key's prefix.
    EXPECT_EQ(PouHelper::GetFirstPouLabelStringFromList(labels), "Cafe");
}

TEST(PouHelper, HasNoFirstLabelForAnEmptyListOrAnEmptyFirstEntry)
{
    EXPECT_EQ(PouHelper::GetFirstPouLabelStringFromList({}), std::nullopt);
    // The first entry alone decides: an empty one gives no label even though a usable key follows
    // it.
    const std::vector<std::string> emptyFirst{"", "PL_Park"};
    EXPECT_EQ(PouHelper::GetFirstPouLabelStringFromList(emptyFirst), std::nullopt);
}

TEST(MapManagerLooks, TheInventoryStartsLoadingTheCurrentRealitysLooks)
{
    State::Rules::GmtStore store;
    FixedReality reality;
    auto storeSlot = Core::Singleton<State::IGmtManager>::Temp(store);
    auto realitySlot = Core::Singleton<State::IAltRealitiesManager>::Temp(reality);
    Protos::Gmt::RuvadiGMTProto prime;
    // The start of the chain under test: the current reality Prime leads to this template, which
    // names List_Prime, whose look refers to the material PrimeDay_ground.
    prime.TemplateId = "ARP_Prime";
    prime.MutableAltReality().U3DRefVisualSettings = "List_Prime";
    store.SetTemplates({prime});
    MapManagerScene scene;
    auto look = std::make_shared<Reality>("PrimeDay");
    look->groundMaterial = RealityReference<Engine::Material>("PrimeDay_ground");
    auto list = std::make_shared<AR::RealityList>("List_Prime");
    // The list shares the look with the test, so a material loaded through the list shows up in
    // the test's own pointer.
    list->realities.push_back(look);
    scene.Runtime().Content().Register("PrimeDay_ground", std::make_shared<Engine::Material>("PrimeDay_ground"));
    scene.Runtime().Content().Register("List_Prime", list);
    (void)scene.Manager->Startup(0);
    ASSERT_EQ(scene.Runtime().Content().CountsOf("List_Prime").Completed, 0);

    Core::StaticCh<State::EvtInventoryReceived>::Send({});
    // Start-up was called directly, so Starting is still false and these frames run the engine
    // tick and the frame loop without further start-up steps. The list has to load before its
    // material can be requested, hence several frames.
    for (int i = 0; i < 20; ++i)
        scene.Frame();

    // The count is exact: the list is loaded once, however many frames pass afterwards.
    EXPECT_EQ(scene.Runtime().Content().CountsOf("List_Prime").Completed, 1);
    EXPECT_TRUE(look->groundMaterial.IsLoaded());
}

} // namespace
} // namespace Ruvadi::Map::Tiles
