// The POI entity: its model by type and faction, one instance across bands of one model, the reload when the
// type, the visibility flags or a faction base's defender change, and the live subscription it holds while it is
// on the map (asked for once, dropped once).

#include "map/entities/PoiMapEntity.h"

#include "engine/ObjectTemplate.h"
#include "map/api/IPoiSubscriptionManager.h"
#include "map/entities/MapEntityBuilder.h"
#include "map/entities/tests/MapEntityQueueTestKit.h"
#include "protocol/world/FactionBaseGmt.msg.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace Ruvadi::Map::Entities
{
namespace
{

using namespace Testing;
using testing::ElementsAre;
using Poi = Protos::ClientStaticMapObjectProto;

// Writes each request into one list in the order it came, with a word for its kind, so a test can
// check the kind, order and number of requests at once. The callbacks are dropped, so an immediate
// request never reports back.
class RecordingSubscriptions final : public IPoiSubscriptionManager
{
public:
    std::vector<std::string> Asked;
    void SubscribeToPoiImmediate(const std::string& poiId, SuccessCallback, FailureCallback) override
    {
        Asked.push_back("now " + poiId);
    }
    void SubscribeToPoiDeferred(const std::string& poiId) override { Asked.push_back("deferred " + poiId); }
    void UnsubscribeFromPoi(const std::string& poiId) override { Asked.push_back("unsubscribe " + poiId); }
    [[nodiscard]] PoiSubscriptionCounts Counts() const override { return {}; }
    void SetRoadObserver(IPoiSubscriptionRoadObserver*) override {}
};

// A POI `metres` east of the player.
Poi PoiAt(const std::string& id, double metres)
{
    Poi poi;
    poi.Id = id;
    auto& at = poi.Location.Mutable();
    at.LatDegrees = 0.0;
    // The scale is 100 m to a degree of longitude at the equator: a POI 50 m out gets 0.5 degrees.
    // Distances in the tests therefore stay round numbers.
    at.LonDegrees = metres / 100.0;
    return poi;
}

// Touching the faction base part also makes that the POI's type, so the result differs from a
// plain PoiAt even with an empty defender.
Poi FactionBase(const std::string& id, double metres, const std::string& defender)
{
    Poi poi = PoiAt(id, metres);
    poi.MutableFactionBase().RefFacDefendingFactionProto = defender;
    return poi;
}

EntityVisibilityAssetMapEntry Entry(Band band, std::string visual)
{
    return {band, EntityVisualReference(std::move(visual))};
}

// Sets up a store of templates, a content store of models and asset maps, and one builder for
// POIs. Tests show, update and delete POIs through the builder, run the queue with Settle and then
// look at the entity.
class PoiEntities : public testing::Test
{
protected:
    PoiEntities()
    {
        Templates templates;
        auto& settings = templates.Add<Protos::Gmt::MapEntityInteractionSettings>("poi_settings")
                             .MutableMapEntityInteractionSettings();
        // Distances pick the band: 30 m is NEAR, 130 m MID_1 and 350 m MID_2. The asset maps below
        // name a model for each of these bands or leave one out.
        for (const auto& [band, range] :
             {std::pair{Band::NEAR, 60}, std::pair{Band::MID_1, 200}, std::pair{Band::MID_2, 400}})
        {
            auto& threshold = settings.MapEntityThresholdSettings.emplace_back();
            threshold.MapEntityInteractionState = band;
            threshold.ExclusiveMaximumRange = range;
        }
        templates.Add<Protos::Gmt::PoiGlobalSettingProto>("DefaultPoiSettings")
            .MutablePoiGlobalSetting()
            .RefMeisInteractionSettingsId = "poi_settings";
        // A model is found through a chain of names: the defender "Wardens" names a faction base
        // template, that names the faction, the faction names "wardens_map", and this map names
        // "wardens_model" for the band. The names must agree at each link, or the base shows
        // nothing.
        templates.Add<Protos::Gmt::FactionBaseProto>("Wardens").MutableFactionBaseGmt().RefFacFaction = "Wardens";
        templates.Add<Protos::Gmt::FactionBaseProto>("Umbra").MutableFactionBaseGmt().RefFacFaction = "Umbra";
        templates.Add<Gmt::FactionProto>("Wardens").MutableFaction().U3DRefMapEntityAssetMapping = "wardens_map";
        templates.Add<Gmt::FactionProto>("Umbra").MutableFaction().U3DRefMapEntityAssetMapping = "umbra_map";
        // A faction whose asset map the content does not have.
        templates.Add<Protos::Gmt::FactionBaseProto>("Ghost").MutableFactionBaseGmt().RefFacFaction = "Ghost";
        templates.Add<Gmt::FactionProto>("Ghost").MutableFaction().U3DRefMapEntityAssetMapping = "ghost_map";
        // Done once the templates above are complete, since the builder and its entities look them
        // up in Store and not in the local collection.
        templates.Into(Store);

        auto& content = World.Runtime().Content();
        for (const char* visual : {"neutral_near", "neutral_far", "site_model", "wardens_model", "umbra_model"})
            content.Register(visual, EntityWorld::Visual(visual));
        // The neutral base shows one model at MID_1 and MID_2, another at NEAR.
        content.Register("wardens_map", std::make_shared<EntityVisualThresholdAssetMap>(
                                            "wardens_map", std::vector{Entry(Band::NEAR, "wardens_model"),
                                                                       Entry(Band::MID_1, "wardens_model")}));
        content.Register("umbra_map", std::make_shared<EntityVisualThresholdAssetMap>(
                                          "umbra_map", std::vector{Entry(Band::NEAR, "umbra_model"),
                                                                   Entry(Band::MID_1, "umbra_model")}));
        // The neutral and site maps are handed to the entity directly by the table below, while
        // the faction maps are registered as content because they are looked up by name.
        m_neutral = std::make_shared<EntityVisualThresholdAssetMap>(
            "neutral", std::vector{Entry(Band::NEAR, "neutral_near"), Entry(Band::MID_1, "neutral_far"),
                                   Entry(Band::MID_2, "neutral_far")});
        m_site = std::make_shared<EntityVisualThresholdAssetMap>(
            "site", std::vector{Entry(Band::NEAR, "site_model"), Entry(Band::MID_1, "site_model")});
        // Builds the object each time the builder needs a new POI entity. The function captures
        // this and reads the two asset maps when it runs, so it must not outlive the fixture.
        auto entityTemplate = std::make_shared<Engine::ObjectTemplate>(
            "poi entity",
            [this](Engine::Runtime& runtime) -> Engine::GameObject&
            {
                auto& root = runtime.CreateObject("poi");
                auto& entity = root.AddComponent<PoiMapEntity>();
                auto& visuals = runtime.CreateObject("Visuals", root.GetScene());
                visuals.GetTransform().SetParent(&root.GetTransform());
                // The visuals start switched off. A test later finds them active after loading,
                // which shows that the entity switched them on itself.
                visuals.SetActive(false);
                entity.SetVisualsParent(&visuals.GetTransform());
                entity.SetPoiVisibilityAssetMap(
                    PoiMapEntity::POIVisibilityAssetMap({{PoiMapEntity::PoiType::NeutralBase, false, m_neutral},
                                                         {PoiMapEntity::PoiType::ConstructionSite, false, m_site}}));
                return root;
            });
        Builder = &World.AddBuilder(MapEntityKind::Poi, entityTemplate);
    }

    // Gives null when the builder makes nothing or makes another kind of entity, so tests assert
    // on the result before using it. The model is not there yet at this point; it comes with
    // Settle.
    PoiMapEntity* Visible(const Poi& poi)
    {
        auto* made = Builder->OnEntityVisible(MapEntityRecord::Of(poi), World.Root->GetTransform());
        return made != nullptr ? dynamic_cast<PoiMapEntity*>(made) : nullptr;
    }
    // Queue steps and frames until the queue has nothing left to do.
    void Settle()
    {
        // A fixed number of rounds, each with a queue step first and a frame after it. The count
        // does not adapt to the work, so a longer load would need more rounds.
        for (int i = 0; i < 12; ++i)
        {
            World.Step();
            World.Runtime().Tick();
        }
    }
    // The builder is told after the position is set, because it works from the player's current
    // place. Once a POI is loaded, its band and model change within this call, without Settle.
    void MovePlayerTo(double metresEast)
    {
        World.Player = Engine::Vector3{static_cast<float>(metresEast), 0.0f, 0.0f};
        Builder->OnPlayerPosChanged();
    }
    static std::string Shown(const PoiMapEntity& entity)
    {
        const auto* instance = entity.PoiInstance();
        return instance != nullptr ? instance->Name() : std::string("(none)");
    }

    State::Rules::GmtStore Store;
    // The order of these members matters at the end: World goes first with its entities, then the
    // slot gives back the former store, then Store goes. Entities being torn down can still reach
    // their templates.
    Core::Singleton<State::IGmtManager>::Restore m_storeSlot = Core::Singleton<State::IGmtManager>::Temp(Store);
    EntityWorld World;
    MapEntityBuilder* Builder = nullptr;

private:
    std::shared_ptr<EntityVisualThresholdAssetMap> m_neutral;
    std::shared_ptr<EntityVisualThresholdAssetMap> m_site;
};

struct DataChangeCase
{
    const char* Name;
    // A plain function pointer, so the lambdas given for it must not capture anything.
    void (*Change)(Poi&);
    bool Different;
};

class PoiDataChanges : public testing::TestWithParam<DataChangeCase>
{
};

// The two POIs are equal except for the one change of the case, so the answer can be put down to
// that change alone.
TEST_P(PoiDataChanges, OnlyTypeFlagsAndDefenderChangeWhatAPoiShows)
{
    const Poi before = FactionBase("base-50", 50, "Wardens");
    Poi after = before;
    GetParam().Change(after);
    EXPECT_EQ(PoiMapEntity::IsPoiDataDifferent(before, after), GetParam().Different);
}

// The attacker does not count but the defender does, since the defender's faction decides the
// model. The type case turns the faction base into a construction site, which replaces the former
// part of the data.
INSTANTIATE_TEST_SUITE_P(
    Cases, PoiDataChanges,
    testing::Values(DataChangeCase{"Name", [](Poi& p) { p.Name = "Renamed"; }, false},
                    DataChangeCase{"Level", [](Poi& p) { p.Level = 7; }, false},
                    DataChangeCase{"AttackingFaction",
                                   [](Poi& p) { p.MutableFactionBase().RefFacAttackingFactionProto = "Umbra"; }, false},
                    DataChangeCase{"Sponsored", [](Poi& p) { p.IsSponsored = true; }, true},
                    DataChangeCase{"U13Visible", [](Poi& p) { p.U13Visible = true; }, true},
                    DataChangeCase{"Type", [](Poi& p) { p.MutableConstructionSite(); }, true},
                    DataChangeCase{"DefendingFaction",
                                   [](Poi& p) { p.MutableFactionBase().RefFacDefendingFactionProto = "Umbra"; }, true}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(PoiVisibilityAssetMap, APoiWithoutATypeReadsAsANeutralBase)
{
    auto neutral = std::make_shared<EntityVisualThresholdAssetMap>("neutral");
    auto crime = std::make_shared<EntityVisualThresholdAssetMap>("crime");
    // The row with the flag set comes first on purpose: a lookup that matched the type alone would
    // return it for the unflagged request as well. A type without a row gives null for both the
    // map and its handler.
    const PoiMapEntity::POIVisibilityAssetMap table(
        {{PoiMapEntity::PoiType::NeutralBase, true, crime}, {PoiMapEntity::PoiType::NeutralBase, false, neutral}});
    EXPECT_EQ(table.GetAssetMap(PoiMapEntity::PoiType::None, false), neutral);
    EXPECT_EQ(table.GetAssetMap(PoiMapEntity::PoiType::NeutralBase, true), crime);
    EXPECT_EQ(table.GetAssetMap(PoiMapEntity::PoiType::ConstructionSite, false), nullptr);
    EXPECT_EQ(table.GetAssetMapHandler(PoiMapEntity::PoiType::ConstructionSite, false), nullptr);
    EXPECT_NE(table.GetAssetMapHandler(PoiMapEntity::PoiType::None, false), nullptr);
}

TEST_F(PoiEntities, APoiWithoutATypeShowsTheNeutralBaseModelOfItsBand)
{
    auto* poi = Visible(PoiAt("poi-1", 30));
    ASSERT_NE(poi, nullptr);
    Settle();
    ASSERT_EQ(poi->CurVisualLoadState(), VisualLoadState::Loaded);
    EXPECT_EQ(poi->SceneObject()->Name(), "POI : poi-1");
    EXPECT_EQ(Shown(*poi), "neutral_near");
    EXPECT_TRUE(poi->VisualsParent()->Owner().ActiveSelf());

    // Both the model and its name change at once here, since the neutral map holds different
    // models for NEAR and MID_1.
    MovePlayerTo(-100); // 130 m: MID_1
    EXPECT_EQ(Shown(*poi), "neutral_far");
}

TEST_F(PoiEntities, TwoBandsOfOneModelKeepOneInstanceOnTheMap)
{
    auto* poi = Visible(FactionBase("base-50", 100, "Wardens"));
    ASSERT_NE(poi, nullptr);
    Settle();
    ASSERT_EQ(Shown(*poi), "wardens_model");
    const auto* first = poi->PoiInstance();

    // The player comes within 10 m of a base at 100 m. The band changes but the model does not, so
    // the same instance must stay; comparing pointers catches a needless rebuild that a comparison
    // of names would miss.
    MovePlayerTo(90); // NEAR, same model
    EXPECT_EQ(poi->CurrentInteractionState(), Band::NEAR);
    EXPECT_EQ(poi->PoiInstance(), first);
    EXPECT_EQ(poi->VisualsParent()->Children().size(), 1U);

    MovePlayerTo(-250); // 350 m: MID_2, which the faction's map leaves empty
    EXPECT_EQ(poi->PoiInstance(), nullptr);
}

TEST_F(PoiEntities, AFactionBaseShowsItsDefendersModelAndAChangedDefenderReloads)
{
    auto* poi = Visible(FactionBase("base-50", 50, "Wardens"));
    ASSERT_NE(poi, nullptr);
    Settle();
    ASSERT_TRUE(poi->FactionData().has_value());
    EXPECT_EQ(poi->FactionData()->U3DRefMapEntityAssetMapping, "wardens_map");
    EXPECT_EQ(Shown(*poi), "wardens_model");

    // The same id with a new defender is an update of the entity in place, so the pointer from
    // Visible stays valid. The old model is removed during the call and the new one arrives
    // through the queue.
    Builder->OnEntityUpdated(MapEntityRecord::Of(FactionBase("base-50", 50, "Umbra")));
    EXPECT_EQ(poi->PoiInstance(), nullptr) << "the old model goes at once";
    Settle();
    EXPECT_EQ(Shown(*poi), "umbra_model");
}

// The first update changes what is written about the POI but not what it looks like, so the
// instance survives. The second sets a visibility flag: the entity returns to Not_Loaded at once
// and builds a new instance, although the model has the same name.
TEST_F(PoiEntities, AnUpdateOfNameOrLevelKeepsTheModelAndAFlagChangeReloadsIt)
{
    auto* poi = Visible(PoiAt("site-450", 30));
    ASSERT_NE(poi, nullptr);
    Settle();
    const auto* first = poi->PoiInstance();
    ASSERT_NE(first, nullptr);

    Poi renamed = PoiAt("site-450", 30);
    renamed.Name = "Renamed";
    renamed.Level = 4;
    Builder->OnEntityUpdated(MapEntityRecord::Of(renamed));
    Settle();
    EXPECT_EQ(poi->PoiInstance(), first);

    Poi sponsored = renamed;
    sponsored.IsSponsored = true;
    Builder->OnEntityUpdated(MapEntityRecord::Of(sponsored));
    EXPECT_EQ(poi->CurVisualLoadState(), VisualLoadState::Not_Loaded);
    Settle();
    EXPECT_EQ(poi->CurVisualLoadState(), VisualLoadState::Loaded);
    ASSERT_NE(poi->PoiInstance(), nullptr);
    EXPECT_NE(poi->PoiInstance(), first);
    EXPECT_EQ(Shown(*poi), "neutral_near");
}

// A missing faction is a normal outcome and not a load error. The entity still reaches Loaded, so
// nothing waits for it, and VisualsFailed stays false.
TEST_F(PoiEntities, AFactionTypeWithoutAFactionShowsNoModelAndStillLoads)
{
    Poi enemy = PoiAt("enemy-1", 30);
    enemy.MutableEnemyBase(); // no faction named
    auto* poi = Visible(enemy);
    ASSERT_NE(poi, nullptr);
    EXPECT_FALSE(poi->FactionData().has_value());
    Settle();
    EXPECT_EQ(poi->CurVisualLoadState(), VisualLoadState::Loaded);
    EXPECT_EQ(poi->PoiInstance(), nullptr);
    EXPECT_FALSE(poi->VisualsFailed());
}

// Here the faction is found, and the chain breaks one link later, at the asset map. The entity
// again ends as Loaded without an instance.
TEST_F(PoiEntities, AFactionWhoseAssetMapIsMissingShowsNoModel)
{
    auto* poi = Visible(FactionBase("base-9", 30, "Ghost"));
    ASSERT_NE(poi, nullptr);
    ASSERT_TRUE(poi->FactionData().has_value());
    Settle();
    EXPECT_EQ(poi->CurVisualLoadState(), VisualLoadState::Loaded);
    EXPECT_EQ(poi->PoiInstance(), nullptr);
}

TEST_F(PoiEntities, APoiHoldsADeferredSubscriptionWhileItIsOnTheMap)
{
    RecordingSubscriptions subscriptions;
    // Must be declared after the recorder, so that the former manager is back in place before the
    // recorder is destroyed.
    auto swap = Core::Singleton<IPoiSubscriptionManager>::Temp(subscriptions);
    Visible(PoiAt("base-50", 50));
    Visible(PoiAt("base-50", 50)); // already in view
    Visible(PoiAt("site-450", 450));
    EXPECT_THAT(subscriptions.Asked, ElementsAre("deferred base-50", "deferred site-450"));
    subscriptions.Asked.clear();

    Builder->OnEntityDeleted(MapEntityRecord::Of(PoiAt("base-50", 50)));
    // The unsubscribe is looked for after a queue step, since the delete only takes full effect
    // there. That delay gives the next part room to show a POI again before it is dropped.
    World.Step();
    EXPECT_THAT(subscriptions.Asked, ElementsAre("unsubscribe base-50"));
    subscriptions.Asked.clear();

    // Shown again before the old object went: the subscription stays.
    Builder->OnEntityDeleted(MapEntityRecord::Of(PoiAt("site-450", 450)));
    Visible(PoiAt("site-450", 450));
    World.Step();
    EXPECT_TRUE(subscriptions.Asked.empty());

    // Destroying the builder's object inside the test lets the recorder still catch the last
    // unsubscribe. Builder must not be used after this line.
    World.Runtime().Destroy(Builder->Owner());
    EXPECT_THAT(subscriptions.Asked, ElementsAre("unsubscribe site-450")) << "a builder that goes drops what it holds";
}

// The log must hold one request and one unsubscribe, however many of the ways to remove a POI are
// taken. A second unsubscribe would show up as an extra entry.
TEST_F(PoiEntities, APoiRemovedWhileItsSubscriptionWaitsIsUnsubscribedOnce)
{
    RecordingSubscriptions subscriptions;
    auto swap = Core::Singleton<IPoiSubscriptionManager>::Temp(subscriptions);
    Visible(PoiAt("base-50", 50));
    // Hidden, then deleted, then its object destroyed with the builder: each path ends the one subscription once.
    Builder->OnEntityHidden(MapEntityRecord::Of(PoiAt("base-50", 50)));
    Builder->OnEntityDeleted(MapEntityRecord::Of(PoiAt("base-50", 50)));
    World.Step();
    World.Runtime().Destroy(Builder->Owner());
    World.Runtime().Tick();
    EXPECT_THAT(subscriptions.Asked, ElementsAre("deferred base-50", "unsubscribe base-50"));
}

TEST_F(PoiEntities, ADeviceSidePoiHoldsNoSubscription)
{
    RecordingSubscriptions subscriptions;
    auto swap = Core::Singleton<IPoiSubscriptionManager>::Temp(subscriptions);
    FakeLocalEntities local;
    // The key alone marks the POI as local; its value stays at the default.
    local.Entries["local-poi"] = {};
    auto localSwap = Core::Singleton<ILocalMapEntityManager>::Temp(local);
    Visible(PoiAt("local-poi", 20));
    Visible(PoiAt("base-50", 50));
    Builder->OnEntityDeleted(MapEntityRecord::Of(PoiAt("local-poi", 20)));
    Builder->OnEntityDeleted(MapEntityRecord::Of(PoiAt("base-50", 50)));
    World.Step();
    // The ordinary POI goes through the same steps as the local one and is recorded both times, so
    // the silence about "local-poi" comes from its being local.
    EXPECT_THAT(subscriptions.Asked, ElementsAre("deferred base-50", "unsubscribe base-50"));
}

} // namespace
} // namespace Ruvadi::Map::Entities
