/*
 * Drives the recording map entity builder with the changes a map stream would send and checks its
 * three effects: a log line for each routed change, a table of the entities in view, and deferred
 * subscriptions for points of interest. Records go in through OnEntityVisible, OnEntityUpdated,
 * OnEntityHidden and OnEntityDeleted and are matched by id. The entities' objects hang under a
 * root apart from the builder's own object, and all of them live in a runtime on a manual clock.
 * The subscription and local entity managers are swapped in through singletons for the length of a
 * test. The last tests cover which record types the builder accepts and how its template loads
 * from content.
 */
#include "app/RecordingMapEntityBuilder.h"

#include "core/Singleton.h"
#include "core/tests/LogCapture.h"
#include "engine/AppInfo.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "map/api/IPoiSubscriptionManager.h"
#include "map/entities/tests/MapEntitiesTestKit.h"
#include "protocol/inventory/MapObjectEntity.msg.h"

#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::App
{
namespace
{
namespace Mirrin = Corvane::Platform::Mirrin;
using testing::ElementsAre;
using testing::IsEmpty;

// Each call makes a separate record, so passing Spawn("spawn-30") to several methods shows that
// the builder goes by id and not by the record object. The coordinates matter just to the tests
// that pass their own.
Protos::EncounterSpawnProto Spawn(std::string id, double lat = 51.5, double lng = -0.12)
{
    Protos::EncounterSpawnProto spawn;
    spawn.Id = std::move(id);
    Protos::Point point;
    point.LatDegrees = lat;
    point.LonDegrees = lng;
    spawn.Location = point;
    return spawn;
}

// The builder under test is a component on its own object. Root stands in for the map's parent
// transform, so destroying the builder's object does not take Root with it.
class RecordingMapEntityBuilderTest : public testing::Test
{
protected:
    // The map's own calls go through the record's declared type, as EntityUpdate<T> does.
    template <typename T> Map::IMapEntity* Visible(const T& record)
    {
        // Returns what the builder made, or null when the id is already in view, so tests that use
        // the result check it first.
        return Builder.OnEntityVisible(Map::MapEntityRecord::Of(record), Root.GetTransform());
    }
    // Reads the builder's table, not the scene. The tests expect at most one id from it, so they
    // do not depend on an order among several.
    [[nodiscard]] std::vector<std::string> Ids()
    {
        std::vector<std::string> ids;
        for (auto* entity : Builder.GetEntities())
            ids.push_back(entity->EntityId());
        return ids;
    }
    // The filter keeps the builder's own lines and drops whatever else the runtime logs. It
    // includes the level and tag, so a line printed at another level would not be found.
    [[nodiscard]] std::vector<std::string> Lines() const { return Capture.Containing("I [app] map entity "); }

    // Declared first and so destroyed last, which keeps the capture in place while the runtime and
    // its objects are torn down.
    Core::Testing::LogCapture Capture;
    std::shared_ptr<Engine::ManualClock> m_clock = std::make_shared<Engine::ManualClock>();
    Engine::Runtime m_runtime{m_clock, Engine::AppInfo{}, Engine::DeviceInfo{}};
    // Both references point at objects owned by the runtime, which is why they come after it.
    Engine::GameObject& Root = m_runtime.CreateObject("EntityRoot");
    RecordingMapEntityBuilder& Builder =
        m_runtime.CreateObject("map_entity_builder").AddComponent<RecordingMapEntityBuilder>();
};

// Three records come into view, an update leaves the table alone, and hiding the spawn and
// deleting the base take one out each. That leaves "debug-200" alone.
TEST_F(RecordingMapEntityBuilderTest, PrintsEachRoutedChangeAndKeepsTheEntitiesInView)
{
    Protos::ClientStaticMapObjectProto poi;
    poi.Id = "base-50";
    Protos::DebugSpawnPointProto point;
    point.Id = "debug-200";
    Visible(Spawn("spawn-30"));
    Visible(poi);
    Visible(point);
    Builder.OnEntityUpdated(Map::MapEntityRecord::Of(Spawn("spawn-30")));
    Builder.OnEntityHidden(Map::MapEntityRecord::Of(Spawn("spawn-30")));
    Builder.OnEntityDeleted(Map::MapEntityRecord::Of(poi));

    // The matcher fixes the number and order of lines but only a part of each text, so details
    // after the id may change freely.
    EXPECT_THAT(Lines(), ElementsAre(testing::HasSubstr("map entity Visible EncounterSpawnProto spawn-30"),
                                     testing::HasSubstr("map entity Visible ClientStaticMapObjectProto base-50"),
                                     testing::HasSubstr("map entity Visible DebugSpawnPointProto debug-200"),
                                     testing::HasSubstr("map entity Updated EncounterSpawnProto spawn-30"),
                                     testing::HasSubstr("map entity Hidden EncounterSpawnProto spawn-30"),
                                     testing::HasSubstr("map entity Deleted ClientStaticMapObjectProto base-50")));
    EXPECT_THAT(Ids(), ElementsAre("debug-200"));
}

// What the builder asks of the POI subscriptions, in order.
class RecordingSubscriptions final : public Map::IPoiSubscriptionManager
{
public:
    // The verb in front of the id tells the calls apart: an immediate subscription would appear as
    // "now", so the tests also catch the builder using the wrong kind.
    std::vector<std::string> Asked;
    // The callbacks are dropped, so no subscription here is ever answered.
    void SubscribeToPoiImmediate(const std::string& poiId, SuccessCallback, FailureCallback) override
    {
        Asked.push_back("now " + poiId);
    }
    void SubscribeToPoiDeferred(const std::string& poiId) override { Asked.push_back("deferred " + poiId); }
    void UnsubscribeFromPoi(const std::string& poiId) override { Asked.push_back("unsubscribe " + poiId); }
    [[nodiscard]] Map::PoiSubscriptionCounts Counts() const override { return {}; }
    void SetRoadObserver(Map::IPoiSubscriptionRoadObserver*) override {}
};

// Sets the id and no location, as the tests that use it look at ids alone.
Protos::ClientStaticMapObjectProto Poi(std::string id)
{
    Protos::ClientStaticMapObjectProto poi;
    poi.Id = std::move(id);
    return poi;
}

// The rule is one subscription for each point of interest in view, from its first appearance until
// it leaves by whatever way: hidden, deleted, removed by id or gone with the builder. Spawns take
// no part.
TEST_F(RecordingMapEntityBuilderTest, APoiHoldsADeferredSubscriptionWhileItIsInView)
{
    RecordingSubscriptions subscriptions;
    // Held in a named variable because the manager is installed just for as long as this object
    // lives.
    auto swap = Core::Singleton<Map::IPoiSubscriptionManager>::Temp(subscriptions);
    const auto base = Poi("base-50");
    const auto site = Poi("site-450");
    Visible(base);
    Visible(base); // already in view
    Visible(Spawn("spawn-30"));
    Visible(site);
    // Four appearances give two requests: the repeated base adds none, and neither does the spawn.
    EXPECT_THAT(subscriptions.Asked, ElementsAre("deferred base-50", "deferred site-450"));
    subscriptions.Asked.clear();

    Builder.OnEntityHidden(Map::MapEntityRecord::Of(base));
    // Hiding already gave up the subscription, so this delete must not ask a second time;
    // otherwise one appearance would be paired with two unsubscribes.
    Builder.OnEntityDeleted(Map::MapEntityRecord::Of(base)); // gone already
    Builder.OnEntityDeleted(Map::MapEntityRecord::Of(Spawn("spawn-30")));
    EXPECT_THAT(subscriptions.Asked, ElementsAre("unsubscribe base-50"));
    subscriptions.Asked.clear();

    Visible(base); // the stream shows it again
    // Removal by id bypasses the record, yet it must release the subscription just as a hide does.
    Builder.TryRemoveEntityImmediately("site-450");
    EXPECT_THAT(subscriptions.Asked, ElementsAre("deferred base-50", "unsubscribe site-450"));
    subscriptions.Asked.clear();

    // Destroyed inside the test on purpose: the fixture's builder would otherwise outlive the
    // local subscriptions object and its unsubscribe would not be seen. Of the two, only "base-50"
    // is still in view, hence one request.
    m_runtime.Destroy(Builder.Owner());
    m_runtime.Tick();
    EXPECT_THAT(subscriptions.Asked, ElementsAre("unsubscribe base-50")) << "a builder that goes drops what it holds";
}

// A point known to the local entity manager comes from the device, so neither its arrival nor its
// departure may reach the subscriptions. "base-50" takes the same path beside it to show that the
// others still do.
TEST_F(RecordingMapEntityBuilderTest, ADeviceSidePoiHoldsNoSubscription)
{
    RecordingSubscriptions subscriptions;
    auto swap = Core::Singleton<Map::IPoiSubscriptionManager>::Temp(subscriptions);
    Map::Entities::Testing::FakeLocalEntities local;
    // The entry is empty; its key alone marks the id as local.
    local.Entries["local-poi"] = {};
    auto localSwap = Core::Singleton<Map::ILocalMapEntityManager>::Temp(local);
    Visible(Poi("local-poi"));
    Visible(Poi("base-50"));
    Builder.OnEntityHidden(Map::MapEntityRecord::Of(Poi("local-poi")));
    Builder.OnEntityHidden(Map::MapEntityRecord::Of(Poi("base-50")));
    EXPECT_THAT(subscriptions.Asked, ElementsAre("deferred base-50", "unsubscribe base-50"));
}

// The subscription manager is optional to the builder. The first check makes sure the slot really
// is empty, so the test cannot pass by way of a manager left installed.
TEST_F(RecordingMapEntityBuilderTest, WithoutSubscriptionsInstalledPoisStillComeAndGo)
{
    ASSERT_EQ(Core::Singleton<Map::IPoiSubscriptionManager>::Get(), nullptr);
    Visible(Poi("base-50"));
    EXPECT_THAT(Ids(), ElementsAre("base-50"));
    Builder.OnEntityHidden(Map::MapEntityRecord::Of(Poi("base-50")));
    EXPECT_THAT(Ids(), IsEmpty());
}

// Follows one record into its entity: id, kind, coordinates, and a scene object named after the id
// and parented to the given root. A second appearance gives null and adds neither an entry nor a
// child.
TEST_F(RecordingMapEntityBuilderTest, MakesOneEntityPerIdWithItsObjectUnderTheRoot)
{
    auto* made = Visible(Spawn("spawn-30", 51.6, -0.1));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->EntityId(), "spawn-30");
    EXPECT_EQ(made->EntityType(), Map::MapEntityKind::EncounterSpawn);
    EXPECT_DOUBLE_EQ(made->Location().LatitudeDeg, 51.6);
    EXPECT_DOUBLE_EQ(made->Location().LongitudeDeg, -0.1);
    ASSERT_NE(made->SceneObject(), nullptr);
    EXPECT_EQ(made->SceneObject()->GetTransform().Parent(), &Root.GetTransform());
    EXPECT_EQ(made->SceneObject()->Name(), "spawn-30");

    // The stream showing it again makes no second one.
    EXPECT_EQ(Visible(Spawn("spawn-30")), nullptr);
    EXPECT_THAT(Ids(), ElementsAre("spawn-30"));
    EXPECT_EQ(Root.GetTransform().Children().size(), 1u);
}

// An update changes the existing entity in place: the pointer taken earlier reads 51.7 afterwards,
// where it was made with 51.6.
TEST_F(RecordingMapEntityBuilderTest, AnUpdateMovesTheEntityAndAHiddenOneLeavesWithItsObject)
{
    auto* made = Visible(Spawn("spawn-30", 51.6, -0.1));
    ASSERT_NE(made, nullptr);
    // The id is kept instead of the pointer, because the object is looked up after it has been
    // destroyed.
    const auto objectId = made->SceneObject()->InstanceId();
    Builder.OnEntityUpdated(Map::MapEntityRecord::Of(Spawn("spawn-30", 51.7, -0.2)));
    EXPECT_DOUBLE_EQ(made->Location().LatitudeDeg, 51.7);

    Builder.OnEntityHidden(Map::MapEntityRecord::Of(Spawn("spawn-30")));
    EXPECT_THAT(Ids(), IsEmpty());
    // The entity leaves the table during the hide itself, as checked above; its scene object is
    // looked for after a tick, once the destruction has gone through.
    m_runtime.Tick();
    EXPECT_EQ(m_runtime.FindByInstanceId(objectId), nullptr);
    // Shown again after it was hidden: a new entity.
    EXPECT_NE(Visible(Spawn("spawn-30")), nullptr);
    EXPECT_THAT(Ids(), ElementsAre("spawn-30"));
}

// An unknown id is ignored by update, delete and removal alike. In particular, updating
// "spawn-120" must not create an entity; only an appearance does that.
TEST_F(RecordingMapEntityBuilderTest, ChangesOfEntitiesNotInViewLeaveTheTableAsItWas)
{
    Visible(Spawn("spawn-30"));
    Builder.OnEntityUpdated(Map::MapEntityRecord::Of(Spawn("spawn-120")));
    Builder.OnEntityDeleted(Map::MapEntityRecord::Of(Spawn("spawn-300")));
    Builder.TryRemoveEntityImmediately("nobody");
    EXPECT_THAT(Ids(), ElementsAre("spawn-30"));
    // The same call with a known id does remove it, so the silence for "nobody" above comes from
    // the missing id.
    Builder.TryRemoveEntityImmediately("spawn-30");
    EXPECT_THAT(Ids(), IsEmpty());
}

// "a" exists before the map hides its entities and "b" arrives while they are hidden. Both must be
// inactive, so the builder has to remember the setting and not just apply it to what is there.
TEST_F(RecordingMapEntityBuilderTest, HidesItsEntitiesWhileTheMapHidesThemAndMakesNewOnesHiddenToo)
{
    auto* first = Visible(Spawn("a"));
    Builder.SetEntitiesVisible(false);
    auto* second = Visible(Spawn("b"));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // ActiveSelf reads the object's own flag, so this shows that the entities are switched
    // themselves, not hidden through an inactive parent.
    EXPECT_FALSE(first->SceneObject()->ActiveSelf());
    EXPECT_FALSE(second->SceneObject()->ActiveSelf());
    Builder.SetEntitiesVisible(true);
    EXPECT_TRUE(first->SceneObject()->ActiveSelf());
    EXPECT_TRUE(second->SceneObject()->ActiveSelf());
}

TEST_F(RecordingMapEntityBuilderTest, MeasuresEachEntityFromThePlayersPosition)
{
    // Without a map manager every location sits at the scene origin.
    Builder.SetGetPlayerPosition([] { return Engine::Vector3{3.0f, 0.0f, 4.0f}; });
    // The position source is set before the entity is made, so its distance is ready at once: from
    // (3, 0, 4) to the origin it is the root of 9 + 16, which is 5.
    auto* made = Visible(Spawn("a"));
    ASSERT_NE(made, nullptr);
    EXPECT_FLOAT_EQ(made->DistanceFromPlayer(), 5.0f);
    Builder.SetGetPlayerPosition([] { return Engine::Vector3{0.0f, 0.0f, 2.0f}; });
    // Tells the builder to measure the entities it already holds again; from (0, 0, 2) the
    // distance becomes 2.
    Builder.OnPlayerPosChanged();
    EXPECT_FLOAT_EQ(made->DistanceFromPlayer(), 2.0f);
}

// One row of the type check: the type the caller declares, the record that really arrives, and
// whether the builder should take the pair.
struct MatchCase
{
    // Becomes the end of the test's name, so it may hold only letters, digits and underscores.
    const char* Name;
    std::type_index Declared;
    Map::MapEntityRecord Record;
    bool Matches;
};
// Static storage lets these records outlive the parameters made from them, so the cases hold
// whatever a MapEntityRecord keeps of its source.
const Protos::EncounterSpawnProto kSpawn;
const Protos::ClientStaticMapObjectProto kPoi;
const Protos::DebugSpawnPointProto kPoint;
const Protos::IncidentSpawnProto kIncident;

class RecordingMapEntityBuilderMatch : public RecordingMapEntityBuilderTest,
                                       public testing::WithParamInterface<MatchCase>
{
};

// The declared type and the record must agree and be one of the three accepted kinds. The last
// case pairs two accepted types that differ, a declared point of interest with a spawn record, and
// expects a refusal.
TEST_P(RecordingMapEntityBuilderMatch, TakesTheThreeStreamedRecordTypes)
{
    EXPECT_EQ(Builder.DoesEntityTypeMatch(GetParam().Declared, GetParam().Record), GetParam().Matches);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RecordingMapEntityBuilderMatch,
    testing::Values(
        MatchCase{"Spawn", typeid(Protos::EncounterSpawnProto), Map::MapEntityRecord::Of(kSpawn), true},
        MatchCase{"Poi", typeid(Protos::ClientStaticMapObjectProto), Map::MapEntityRecord::Of(kPoi), true},
        MatchCase{"DebugPoint", typeid(Protos::DebugSpawnPointProto), Map::MapEntityRecord::Of(kPoint), true},
        MatchCase{"Incident", typeid(Protos::IncidentSpawnProto), Map::MapEntityRecord::Of(kIncident), false},
        MatchCase{"DeclaredOtherwise", typeid(Protos::ClientStaticMapObjectProto), Map::MapEntityRecord::Of(kSpawn),
                  false}),
    [](const auto& info) { return std::string(info.param.Name); });

// Loads the builder the way content is loaded, by its address, and counts the components that act
// as a map entity builder.
TEST_F(RecordingMapEntityBuilderTest, IsTheOneBuilderOfItsContent)
{
    RegisterMapEntityBuilderTemplate(m_runtime);
    auto load = m_runtime.Content().LoadAsync<Engine::ObjectTemplate>(kMapEntityBuilderAddress);
    // The load completes over ticks; three frames are allowed before the check below reports it as
    // unfinished.
    for (int frame = 0; frame < 3 && !load.IsDone(); ++frame)
    {
        m_clock->Advance(1.0 / 30);
        m_runtime.Tick();
    }
    ASSERT_TRUE(load.IsDone());
    ASSERT_NE(load.Result(), nullptr);
    Engine::GameObject& object = load.Result()->Instantiate(m_runtime);
    int builders = 0;
    // Casts to the interface, so a builder of another class on the same object would be counted
    // too and break the expected one.
    for (const auto& component : object.Components())
        builders += dynamic_cast<Map::IMapEntityBuilder*>(component.get()) != nullptr ? 1 : 0;
    EXPECT_EQ(builders, 1);
    // Released last, since the template is still needed for Instantiate above.
    load.Release();
}

} // namespace
} // namespace Ruvadi::App
