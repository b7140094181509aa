// The device-side map entities over the real template and inventory managers, a flat map that records what it is
// handed, a clock the test moves and a seeded random source: where entities are placed, when they reach the map,
// when the server is polled, and what happens to records that cannot be handled.

#include "map/entities/LocalMapEntityManager.h"

#include "core/Deleted.h"
#include "core/LogGroup.h"
#include "core/StaticCh.h"
#include "core/tests/FakeFrameLoop.h"
#include "core/tests/GroupLog.h"
#include "engine/RandomSource.h"
#include "map/entities/tests/LocalEntitiesTestKit.h"
#include "protocol/gamerpc/MapRpc.msg.h"
#include "state/tests/ManagerTestKit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Map::Entities
{
namespace
{

using namespace Testing;
using Mirrin::GameEventType;
using Update = FlatMap::Update;
using Protos::Inventory::LocalMapEntity;

// Compared exactly with the request type the fake RPC recorded, so other requests do not count as
// polls.
constexpr const char* kPollRequest = "ruvadi.protos.rpc.GetLocalMapObjectsRequestProto";

// The manager's log lines (its group opened at Trace first, so the traces are written too).
class ManagerLines : public Core::Testing::GroupLog
{
public:
    ManagerLines() : GroupLog(LocalMapEntityManager::kLogGroup, Core::LogLevel::Trace) {}
};

// Drives the manager through the same channels it listens to: Hold feeds inventory deltas and
// StandAt feeds fixes. The reaction is complete when the call returns, so tests check results on
// the next line. To start afresh within one test, clear the fix, dispose the manager, start it up
// again and hold the records anew.
class LocalMapEntityManagerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The channel is static and outlives a test; a fix left on it would make the manager
        // believe it already knows the player's position.
        Core::StaticCh<Mirrin::Location>::Clear();
        Manager = std::make_unique<LocalMapEntityManager>(LocalMapEntityManager::Services{
            .Map = &Map,
            .Inventory = Stage.Inventory.get(),
            .Gmt = Stage.Gmt.get(),
            .Conditions = &Conditions,
            .Clock = &Clock,
            .Rpc = &Stage.Rpc,
            .Updates = &Loop, // never run: the tests poll by hand
            .Random = &Random,
        });
        // Set before Startup so that the observer is in place for whatever the manager reports
        // first.
        Manager->SetRoadObserver(&Road);
        // A fatal failure in SetUp skips the test body, though TearDown still runs.
        ASSERT_EQ(Manager->Startup(0), Core::RepeatCall::Done);
    }
    void TearDown() override
    {
        // Disposed while the map, the stage and the channels it uses are still alive.
        Manager->Dispose();
        Core::StaticCh<Mirrin::Location>::Clear();
    }

    // One delta holding the records (the first one also starts the manager's listening).
    void Hold(const std::vector<LocalMapEntity>& records)
    {
        std::vector<Corvane::Platform::Internal::Protos::InventoryItemProto> entries;
        for (const auto& record : records)
            entries.push_back(State::Testing::Entry(Item(record)));
        // Runs all records through one delta. A failed ASSERT leaves this helper alone; the
        // calling test carries on with the failure recorded.
        ASSERT_TRUE(Stage.Apply(std::move(entries)));
    }
    // Puts the player at an absolute place on the grid, not a step from the last one. Besides
    // moving the player, it is how tests trigger a re-evaluation after changing the clock or the
    // condition.
    void StandAt(double eastM, double northM) { Core::StaticCh<Mirrin::Location>::Set(FixAt(eastM, northM)); }
    // Keeps the order of arrival, so the result reads as the history of one entity.
    [[nodiscard]] std::vector<Update> UpdatesOf(const std::string& id) const
    {
        std::vector<Update> found;
        for (const auto& update : Map.Updates)
            if (update.Id == id)
                found.push_back(update);
        return found;
    }
    [[nodiscard]] Protos::Point PlaceOf(const std::string& id) const
    {
        const auto& created = Manager->CreatedEntities();
        const auto found = created.find(id);
        // An entity that is not placed gives a default point, thousands of kilometres from the
        // origin, so distance checks near the origin fail rather than pass by chance.
        return found == created.end() ? Protos::Point{} : found->second;
    }
    [[nodiscard]] int Polls() const
    {
        int polls = 0;
        for (const auto& request : Stage.Rpc.Requests)
            polls += request.Type == kPollRequest ? 1 : 0;
        return polls;
    }

    // First, so the manager's log group is opened at Trace before anything logs to it.
    ManagerLines Lines;
    State::Testing::ManagerStage Stage;
    FlatMap Map;
    TestClock Clock;
    SwitchConditions Conditions;
    RecordingRoad Road;
    // A fixed seed makes placements repeatable from run to run; tests that compare places seed it
    // again themselves.
    Engine::RandomSource Random{42};
    Core::Testing::FakeFrameLoop Loop;
    // Declared last, so it is destroyed first, before the map, clock and other services it holds
    // pointers to.
    std::unique_ptr<LocalMapEntityManager> Manager;
};

TEST_F(LocalMapEntityManagerTest, RegistersAfterTheTemplatesAndTheMap)
{
    // The stage's recording system manager heard the registration of the manager made in SetUp.
    const auto& systems = Core::Singleton<Core::ISystemManager>::Require();
    const auto* recording = dynamic_cast<const Core::Testing::RecordingSystems*>(&systems);
    // The cast gives null when another kind of system manager is registered, so this must stop the
    // test before the pointer is used.
    ASSERT_NE(recording, nullptr);
    // Checked first because at() below throws on a missing name. The dependencies are compared as
    // a list, so their order counts too.
    ASSERT_TRUE(recording->Systems.contains("local_map_entity_manager"));
    EXPECT_EQ(recording->Dependencies.at("local_map_entity_manager"),
              (std::vector<std::string>{"gmt_manager", "map_manager"}));
}

TEST_F(LocalMapEntityManagerTest, NothingIsPlacedBeforeTheFirstInventoryEvent)
{
    Stage.SetTemplates({StaticPoiTemplate("Poi")});
    // Templates and a fix are both there; the one thing lacking is an inventory event, which is
    // what starts the manager's listening.
    StandAt(0, 0);
    EXPECT_TRUE(Map.Updates.empty());
    EXPECT_TRUE(Manager->CreatedEntities().empty());
}

TEST_F(LocalMapEntityManagerTest, StaticEntityStandsAtItsOverrideAndShowsInsideTheHundredMetreCircle)
{
    Stage.SetTemplates({StaticPoiTemplate("Poi")});
    // 50 m on both axes is about 71 m from the player, inside the circle.
    Hold({StaticRecord("poi-1", "Poi", 50, 50)});
    StandAt(0, 0);

    const auto place = PlaceOf("poi-1");
    EXPECT_LT(Map.MetresBetween(place, PointAt(50, 50)), 0.01f);
    EXPECT_EQ(UpdatesOf("poi-1"), (std::vector<Update>{{"Poi", "poi-1", GameEventType::Visible}}));
    ASSERT_EQ(Road.Places.size(), 1u);
    EXPECT_EQ(Road.Places[0].Kind, "Poi");
    EXPECT_FALSE(Road.Places[0].Follows);

    // Leaving the circle hides it once; coming back shows it once; moving about inside sends nothing.
    StandAt(0, -80); // 150 m away
    // Still outside, at about 149 m (50 east, 140 north), so this fix must not send a second
    // Hidden.
    StandAt(0, -90);
    StandAt(0, 0);
    // From here the entity is about 67 m away, so its visibility does not change.
    StandAt(5, 0);
    EXPECT_EQ(UpdatesOf("poi-1"), (std::vector<Update>{{"Poi", "poi-1", GameEventType::Visible},
                                                       {"Poi", "poi-1", GameEventType::Hidden},
                                                       {"Poi", "poi-1", GameEventType::Visible}}));
    // The place chosen stays for the run.
    EXPECT_LT(Map.MetresBetween(PlaceOf("poi-1"), place), 0.01f);
    // The observer hears of a placement, not of visibility: hiding and showing again adds no
    // entry.
    EXPECT_EQ(Road.Places.size(), 1u);
}

TEST_F(LocalMapEntityManagerTest, StaticEntityOnThePlayerIsMovedAtMostTwentyMetresAlongEachAxis)
{
    Stage.SetTemplates({StaticPoiTemplate("Poi")});
    Hold({StaticRecord("poi-1", "Poi", 3, 4)}); // 5 m from the player
    StandAt(0, 0);

    const auto scene = Map.World2Scene(Fix(PlaceOf("poi-1").LatDegrees, PlaceOf("poi-1").LonDegrees));
    // The player stands on the origin, so scene coordinates are offsets from the player. The bound
    // holds per axis: 20 m on both would be about 28 m in a straight line.
    EXPECT_LE(std::fabs(scene.x), 20.01f);
    EXPECT_LE(std::fabs(scene.z), 20.01f);
    EXPECT_GT(Map.MetresBetween(PlaceOf("poi-1"), PointAt(3, 4)), 0.01f); // it did move
    EXPECT_EQ(UpdatesOf("poi-1"), (std::vector<Update>{{"Poi", "poi-1", GameEventType::Visible}}));
}

TEST_F(LocalMapEntityManagerTest, FollowingEntityIsPlacedBetweenItsRespawnRadii)
{
    struct Case
    {
        float MinRadius;
        float MaxRadius;
        float NearestM; // the band the manager's default radii make of them
        float FarthestM;
    };
    const Case cases[] = {
        {110, 120, 110, 120}, // as the fake server gives them
        {20, 50, 20, 50},     // both radii as given
        {0, 0, 0, 80},        // max 0 becomes 80, min stays 0
        {30, 0, 10, 80},      // max 0 below min: both defaults
        {50, 20, 10, 80},     // min above max: both defaults
        {30, 30, 30, 30},     // equal radii: exactly that far
        {std::nanf(""), 30, 0, 30},
    };
    std::vector<LocalMapEntity> records;
    std::vector<Protos::Gmt::RuvadiGMTProto> templates;
    for (std::size_t i = 0; i < std::size(cases); ++i)
    {
        const auto name = "Spawn" + std::to_string(i);
        // The limit of 500 m is far beyond the widest band of 120 m, so no entity is placed a
        // second time for being too far off.
        templates.push_back(FollowSpawnTemplate(name, 500, cases[i].MinRadius, cases[i].MaxRadius));
        records.push_back(Record("spawn-" + std::to_string(i), name));
    }
    Stage.SetTemplates(templates);
    Hold(records);
    // Several seeds draw several places from each band, as one draw could fall inside a wrong band
    // by luck.
    for (std::uint64_t seed : {1u, 7u, 42u, 1234u})
    {
        // Seeded before the fix arrives, since following entities are placed at that moment.
        Random.Seed(seed);
        // With the old fix still on the channel, the restarted manager would not begin from an
        // unknown position.
        Core::StaticCh<Mirrin::Location>::Clear();
        Manager->Dispose();
        ASSERT_EQ(Manager->Startup(0), Core::RepeatCall::Done);
        Hold(records); // the first event after a start subscribes
        StandAt(0, 0);
        for (std::size_t i = 0; i < std::size(cases); ++i)
        {
            const auto id = "spawn-" + std::to_string(i);
            const float distance = Map.MetresBetween(PlaceOf(id), PointAt(0, 0));
            // The 5 cm of slack covers float rounding, which matters most for the equal radii,
            // where the band has no width.
            EXPECT_GE(distance, cases[i].NearestM - 0.05f) << id << " seed " << seed;
            EXPECT_LE(distance, cases[i].FarthestM + 0.05f) << id << " seed " << seed;
        }
    }
    ASSERT_FALSE(Road.Places.empty());
    // Places has gathered entries over all four seeds; the last one stands for the rest.
    EXPECT_TRUE(Road.Places.back().Follows);
    EXPECT_EQ(Road.Places.back().Kind, "EncounterSpawn");
}

TEST_F(LocalMapEntityManagerTest, SameSeedGivesTheSamePlace)
{
    Stage.SetTemplates({FollowSpawnTemplate("Spawn", 200, 110, 120)});
    // Set after SetUp has started the manager and before anything is placed. The second run seeds
    // at the same point, so both draw from the same state.
    Random.Seed(9);
    Hold({Record("spawn-1", "Spawn")});
    StandAt(0, 0);
    const auto first = PlaceOf("spawn-1");

    Core::StaticCh<Mirrin::Location>::Clear();
    Manager->Dispose();
    ASSERT_EQ(Manager->Startup(0), Core::RepeatCall::Done);
    Random.Seed(9);
    Hold({Record("spawn-1", "Spawn")});
    StandAt(0, 0);
    // Compared without tolerance: the same draws around the same fix go through the same
    // arithmetic, so even the last bit must agree.
    EXPECT_EQ(PlaceOf("spawn-1").LatDegrees, first.LatDegrees);
    EXPECT_EQ(PlaceOf("spawn-1").LonDegrees, first.LonDegrees);
}

TEST_F(LocalMapEntityManagerTest, FollowingEntityIsPlacedAnewOnlyOnceThePlayerIsBeyondItsLimit)
{
    // The entity starts 30 to 40 m from the origin. With limit 200, a walk to 50 m leaves it at
    // most 90 m away and one to 400 m at least 360 m. With the default 100 m, the walks give at
    // most 60 m and at least 260 m.
    struct Case
    {
        float Limit;       // MaxDistanceFromPlayer
        double StayNorthM; // a walk that keeps the entity
        double GoNorthM;   // a walk past the limit
    };
    for (const Case& c : {Case{200, 50, 400}, Case{0, 20, 300}}) // 0: the default 100 m
    {
        // Both recorders outlive the restart, so entries of the previous case would break the
        // exact lists below.
        Map.Updates.clear();
        Road.Places.clear();
        Core::StaticCh<Mirrin::Location>::Clear();
        Manager->Dispose();
        ASSERT_EQ(Manager->Startup(0), Core::RepeatCall::Done);
        Stage.SetTemplates({FollowSpawnTemplate("Spawn", c.Limit, 30, 40)});
        Hold({Record("spawn-1", "Spawn")});
        StandAt(0, 0);
        const auto first = PlaceOf("spawn-1");

        // The latitude must stay exactly the same: within the limit the place is kept, not
        // recomputed.
        StandAt(0, c.StayNorthM);
        EXPECT_EQ(PlaceOf("spawn-1").LatDegrees, first.LatDegrees) << "limit " << c.Limit;

        StandAt(0, c.GoNorthM);
        const float fromPlayer = Map.MetresBetween(PlaceOf("spawn-1"), PointAt(0, c.GoNorthM));
        // The new place is drawn around where the player stands now, in the same 30 to 40 m band.
        EXPECT_GE(fromPlayer, 29.9f) << "limit " << c.Limit;
        EXPECT_LE(fromPlayer, 40.1f) << "limit " << c.Limit;
        // The short walk sends nothing, and the long one sends a single Updated, not a Hidden
        // followed by a Visible.
        EXPECT_EQ(UpdatesOf("spawn-1"), (std::vector<Update>{{"EncounterSpawn", "spawn-1", GameEventType::Visible},
                                                             {"EncounterSpawn", "spawn-1", GameEventType::Updated}}))
            << "limit " << c.Limit;
        // One entry for the first placement and one for the move.
        EXPECT_EQ(Road.Places.size(), 2u) << "limit " << c.Limit;
    }
}

TEST_F(LocalMapEntityManagerTest, RecordsSharingASpawnTemplateReachTheMapUnderTheirOwnIds)
{
    Stage.SetTemplates({FollowSpawnTemplate("Spawn", 200, 30, 40)});
    // Both records lead to the template's single spawn, whose own id is "Spawn". Were that id
    // passed on, the map could not tell the two entities apart.
    Hold({Record("spawn-1", "Spawn"), Record("spawn-2", "Spawn")});
    StandAt(0, 0);
    EXPECT_EQ(Map.Updates, (std::vector<Update>{{"EncounterSpawn", "spawn-1", GameEventType::Visible},
                                                {"EncounterSpawn", "spawn-2", GameEventType::Visible}}));
}

TEST_F(LocalMapEntityManagerTest, FollowingEntityWaitsForTheFirstFix)
{
    Stage.SetTemplates({FollowSpawnTemplate("Spawn", 200, 110, 120)});
    // This first delta starts the listening; the second one then reaches a manager that is already
    // subscribed but has no player position to place around.
    Hold({Record("spawn-1", "Spawn")});
    Hold({Record("spawn-1", "Spawn")}); // a record change before any fix
    EXPECT_TRUE(Manager->CreatedEntities().empty());
    EXPECT_TRUE(Map.Updates.empty());
    StandAt(0, 0);
    // The two earlier record events leave no backlog: the first fix gives one update.
    EXPECT_EQ(UpdatesOf("spawn-1").size(), 1u);
}

TEST_F(LocalMapEntityManagerTest, ExpiredOrClaimedBoxIsSentHiddenOnEveryReevaluationAndToldOnce)
{
    // The first box ran out 1 ms ago and is unclaimed. The second has a minute left and was
    // claimed 5 ms ago, so the claim alone can hide it.
    struct Case
    {
        std::uint64_t ExpiryMs;
        std::uint64_t ClaimedAtMs;
        LocalEntityHiddenReason Reason;
    };
    const std::uint64_t now = Clock.Millis;
    for (const Case& c : {Case{now - 1, 0, LocalEntityHiddenReason::Expired},
                          Case{now + 60'000, now - 5, LocalEntityHiddenReason::Claimed}})
    {
        Map.Updates.clear();
        Road.Hidden.clear();
        Core::StaticCh<Mirrin::Location>::Clear();
        Manager->Dispose();
        ASSERT_EQ(Manager->Startup(0), Core::RepeatCall::Done);
        // The template is a plain POI; expiry and claim are read from the record's metadata,
        // whatever entity the template holds.
        Stage.SetTemplates({StaticPoiTemplate("Poi")});
        // The box stands about 42 m away, inside the circle, so distance is not what hides it.
        Hold({UpgradesRecord("box-1", "Poi", c.ExpiryMs, c.ClaimedAtMs)});
        StandAt(0, 0);
        StandAt(1, 0);
        StandAt(2, 0);
        // Three fixes give three Hidden updates, unlike an entity that leaves the circle, which is
        // sent Hidden once.
        EXPECT_EQ(UpdatesOf("box-1"), (std::vector<Update>{{"Poi", "box-1", GameEventType::Hidden},
                                                           {"Poi", "box-1", GameEventType::Hidden},
                                                           {"Poi", "box-1", GameEventType::Hidden}}));
        // The road observer hears of the hiding at the first fix and not again at the next two.
        ASSERT_EQ(Road.Hidden.size(), 1u);
        EXPECT_EQ(Road.Hidden[0].second, c.Reason);
    }
}

TEST_F(LocalMapEntityManagerTest, BoxExpiresWhenTheClockPassesItsExpiry)
{
    Stage.SetTemplates({StaticPoiTemplate("Poi")});
    Hold({UpgradesRecord("box-1", "Poi", Clock.Millis + 60'000, 0)});
    StandAt(0, 0);
    EXPECT_EQ(UpdatesOf("box-1"), (std::vector<Update>{{"Poi", "box-1", GameEventType::Visible}}));
    EXPECT_TRUE(Road.Hidden.empty());

    // One millisecond past the expiry of 60,000. Moving the clock tells the manager nothing; the
    // fix on the next line makes it compare the times.
    Clock.Millis += 60'001;
    StandAt(1, 0);
    EXPECT_EQ(UpdatesOf("box-1").back().Kind, GameEventType::Hidden);
    ASSERT_EQ(Road.Hidden.size(), 1u);
    EXPECT_EQ(Road.Hidden[0], std::make_pair(std::string("box-1"), LocalEntityHiddenReason::Expired));
}

TEST_F(LocalMapEntityManagerTest, RecordWithoutTemplateIsSkippedWhileTheOthersUpdate)
{
    Stage.SetTemplates({StaticPoiTemplate("Poi"), FollowSpawnTemplate("Spawn", 200, 30, 40)});
    // The lost record comes first, both in the delta and by id, so a pass that stopped at it would
    // leave the other two without updates. Its place is well inside the circle, so the missing
    // template is its one obstacle.
    Hold({StaticRecord("a-lost", "NoSuchTemplate", 10, 10), StaticRecord("b-poi", "Poi", 40, 40),
          Record("c-spawn", "Spawn")});
    StandAt(0, 0);
    // The POI is now about 462 m away, and the spawn, at least 460 m off, is beyond its limit of
    // 200 m.
    StandAt(0, 500); // far: the POI hides and the spawn follows
    EXPECT_EQ(UpdatesOf("b-poi"),
              (std::vector<Update>{{"Poi", "b-poi", GameEventType::Visible}, {"Poi", "b-poi", GameEventType::Hidden}}));
    EXPECT_EQ(UpdatesOf("c-spawn").size(), 2u);
    EXPECT_TRUE(UpdatesOf("a-lost").empty());
    EXPECT_FALSE(Manager->CreatedEntities().contains("a-lost"));
    // Named once, though both passes met it.
    const auto logged = Lines.Containing("a-lost");
    ASSERT_EQ(logged.size(), 1u);
    // The line has to name the missing template as well as the record, or it would be of little
    // help in finding the data at fault.
    EXPECT_NE(logged[0].find("NoSuchTemplate"), std::string::npos);
}

TEST_F(LocalMapEntityManagerTest, BadRecordsAreSkippedWithOneLineEach)
{
    Stage.SetTemplates({StaticPoiTemplate("Poi")});
    // Three ways to have no usable place: a latitude that is not a number, one outside -90 to 90,
    // and none at all in either record or template.
    auto notANumber = Record("nan-place", "Poi");
    notANumber.LocationOverride.Mutable().LatDegrees = std::nan("");
    notANumber.LocationOverride.Mutable().LonDegrees = 1.0;
    auto offTheGlobe = StaticRecord("off-globe", "Poi", 0, 0);
    offTheGlobe.LocationOverride.Mutable().LatDegrees = 123.0;
    const auto noPlace = Record("no-place", "Poi");
    Hold({notANumber, offTheGlobe, noPlace, StaticRecord("good", "Poi", 20, 20)});
    StandAt(0, 0);
    // A second pass over the same records, so that a line logged per pass would show up as two.
    StandAt(1, 0);

    EXPECT_EQ(UpdatesOf("good").size(), 1u);
    for (const char* id : {"nan-place", "off-globe", "no-place"})
    {
        EXPECT_TRUE(UpdatesOf(id).empty()) << id;
        EXPECT_FALSE(Manager->CreatedEntities().contains(id)) << id;
        // Counts lines that contain the id, which works because no id here is part of another.
        EXPECT_EQ(Lines.Containing(id).size(), 1u) << id;
    }
}

TEST_F(LocalMapEntityManagerTest, StaticEntityWithoutOverrideStandsAtItsTemplatesPlace)
{
    auto envelope = StaticPoiTemplate("Poi");
    // The record has no override, so the template's location is used: about 67 m from the player
    // and inside the circle.
    envelope.MutableLocalMapEntityTemplate().MutableStaticMapBehavior().Location = PointAt(-30, 60);
    Stage.SetTemplates({envelope});
    Hold({Record("poi-1", "Poi")});
    StandAt(0, 0);
    EXPECT_LT(Map.MetresBetween(PlaceOf("poi-1"), PointAt(-30, 60)), 0.01f);
}

TEST_F(LocalMapEntityManagerTest, ConditionTurningFalseDeletesTheEntityAndTrueAgainPlacesItAnew)
{
    auto envelope = StaticPoiTemplate("Poi");
    // Mutable() makes the condition present though empty. That is enough, since SwitchConditions
    // does not look at its content.
    envelope.MutableLocalMapEntityTemplate().RefCondVisibilityCondition.Mutable();
    Stage.SetTemplates({envelope});
    Hold({StaticRecord("poi-1", "Poi", 30, 0)});
    StandAt(0, 0);
    // Flipping the switch has no effect by itself; the next fix evaluates the condition again.
    Conditions.Holds = false;
    StandAt(1, 0);
    EXPECT_FALSE(Manager->CreatedEntities().contains("poi-1"));
    Conditions.Holds = true;
    StandAt(2, 0);
    // A failed condition sends Deleted, not Hidden, and the entity's place is forgotten with it.
    // The POI stays 28 to 30 m away throughout, so the circle plays no part.
    EXPECT_EQ(UpdatesOf("poi-1"), (std::vector<Update>{{"Poi", "poi-1", GameEventType::Visible},
                                                       {"Poi", "poi-1", GameEventType::Deleted},
                                                       {"Poi", "poi-1", GameEventType::Visible}}));
    // Told twice because the place was dropped and then chosen again, unlike an entity that merely
    // left the circle and came back.
    EXPECT_EQ(Road.Places.size(), 2u);
}

TEST_F(LocalMapEntityManagerTest, RecordChangeWhoseConditionFailsLeavesTheEntityUntilTheNextReevaluation)
{
    auto envelope = StaticPoiTemplate("Poi");
    envelope.MutableLocalMapEntityTemplate().RefCondVisibilityCondition.Mutable();
    Stage.SetTemplates({envelope});
    const auto record = StaticRecord("poi-1", "Poi", 30, 0);
    Hold({record});
    StandAt(0, 0);
    Conditions.Holds = false;
    // The record alone on its channel, without the inventory update that re-evaluates every record.
    Core::StaticCh<LocalMapEntity>::Send(record);
    // A record event whose condition fails neither deletes the entity nor sends an update for it.
    EXPECT_TRUE(Manager->CreatedEntities().contains("poi-1"));
    EXPECT_EQ(UpdatesOf("poi-1"), (std::vector<Update>{{"Poi", "poi-1", GameEventType::Visible}}));
    // A fix evaluates the existing entities too, and this is where the failed condition takes
    // effect.
    StandAt(1, 0);
    EXPECT_FALSE(Manager->CreatedEntities().contains("poi-1"));
    EXPECT_EQ(UpdatesOf("poi-1").back(), (Update{"Poi", "poi-1", GameEventType::Deleted}));
}

TEST_F(LocalMapEntityManagerTest, DeletedRecordLeavesTheMapAndItsPlace)
{
    Stage.SetTemplates({StaticPoiTemplate("Poi")});
    const auto record = StaticRecord("poi-1", "Poi", 30, 0);
    Hold({record});
    StandAt(0, 0);
    // Sent by hand on the deletion channel, so what follows is the manager's answer to that event
    // and not to an inventory delta.
    Core::StaticCh<Core::Deleted<LocalMapEntity>>::Send(Core::Deleted<LocalMapEntity>(record));
    EXPECT_EQ(UpdatesOf("poi-1").back(), (Update{"Poi", "poi-1", GameEventType::Deleted}));
    EXPECT_FALSE(Manager->CreatedEntities().contains("poi-1"));
    // With the place gone, the query falls back to an empty location instead of giving the last
    // known one.
    EXPECT_EQ(Manager->GetLocalMapEntityLocation("poi-1").LatitudeDeg, 0.0);
}

TEST_F(LocalMapEntityManagerTest, RecordChangeOnItsChannelUpdatesThatEntity)
{
    Stage.SetTemplates({StaticPoiTemplate("Poi")});
    Hold({StaticRecord("poi-1", "Poi", 30, 0)});
    StandAt(0, 0);
    // A new record arrives in a later delta: the record channel places it at once.
    Hold({StaticRecord("poi-2", "Poi", 0, 30)});
    // No fix was sent after the new record, so it was placed using the player position already
    // known.
    EXPECT_EQ(UpdatesOf("poi-2").front(), (Update{"Poi", "poi-2", GameEventType::Visible}));
}

// --- Polls ---------------------------------------------------------------------------------------------------

TEST_F(LocalMapEntityManagerTest, PollsInTheFirstFrameAndNeverTwiceWithinFifteenSeconds)
{
    std::vector<std::uint64_t> sentAt;
    const std::uint64_t start = Clock.Millis / 1000;
    // Twenty frames a second for a minute.
    for (int frame = 0; frame < 1200; ++frame)
    {
        // Computed from the start for each frame, so 1,200 frames cover 0 to 59.95 s without
        // adding up errors.
        Clock.Millis = start * 1000 + static_cast<std::uint64_t>(frame) * 50;
        const int before = Polls();
        (void)Manager->Poll(0.05f);
        if (Polls() > before)
            sentAt.push_back(Clock.Millis / 1000);
    }
    // The interval is counted in whole seconds and must exceed 15: at start + 15 the difference is
    // 15 and nothing is sent, at start + 16 it is. A fifth poll would fall at 64 s, after the last
    // frame.
    ASSERT_EQ(sentAt, (std::vector<std::uint64_t>{start, start + 16, start + 32, start + 48}));
    EXPECT_EQ(Road.Polls, 4);
}

TEST_F(LocalMapEntityManagerTest, ClockMovedBackMakesThePollDueAtOnce)
{
    // The first poll of a fresh manager is due at once, whatever the clock shows.
    Clock.SetSeconds(2'000'000'000);
    (void)Manager->Poll(0);
    ASSERT_EQ(Polls(), 1);
    Clock.SetSeconds(1'999'000'000); // the time warp takes the clock back
    (void)Manager->Poll(0);
    // The clock is now a million seconds earlier. Waiting for it to pass the old poll time again
    // would silence polling for more than eleven days.
    EXPECT_EQ(Polls(), 2);
    // From there on the interval holds again on the new clock.
    Clock.SetSeconds(1'999'000'015);
    (void)Manager->Poll(0);
    // The poll after the jump is the new starting point: 15 s later is not yet due, 16 s later is.
    EXPECT_EQ(Polls(), 2);
    Clock.SetSeconds(1'999'000'016);
    (void)Manager->Poll(0);
    EXPECT_EQ(Polls(), 3);
}

TEST_F(LocalMapEntityManagerTest, FailedPollKeepsTheEntitiesAndIsRepeatedAfterTheInterval)
{
    Stage.SetTemplates({StaticPoiTemplate("Poi")});
    Hold({StaticRecord("poi-1", "Poi", 30, 0)});
    StandAt(0, 0);
    // A copy, so that it can be compared with the live list after the failed poll.
    const auto before = Map.Updates;

    Stage.Rpc.NextFails = true;
    (void)Manager->Poll(0);
    // The request went out and its reply failed, so it still counts as a poll and starts the
    // interval.
    ASSERT_EQ(Polls(), 1);
    EXPECT_EQ(Lines.Containing("Get Local Map Objects Failed : down").size(), 1u);
    EXPECT_EQ(Map.Updates, before); // nothing hidden or deleted
    EXPECT_TRUE(Manager->IsLocalMapEntity("poi-1"));

    // Exactly 15 s on, which is not yet more than the interval; the further second below makes the
    // repeat due.
    Clock.Millis += 15'000;
    (void)Manager->Poll(0);
    EXPECT_EQ(Polls(), 1);
    Clock.Millis += 1'000;
    (void)Manager->Poll(0);
    EXPECT_EQ(Polls(), 2);
}

TEST_F(LocalMapEntityManagerTest, AnsweredPollLogsItsStatus)
{
    Protos::Rpc::GetLocalMapObjectsResponseProto reply;
    reply.Status = Protos::StatusCode::SUCCESS;
    // The fake hands back serialised bytes, so the reply is also parsed on its way to the log
    // line.
    Stage.Rpc.NextReply = reply.ToByteArray();
    (void)Manager->Poll(0);
    EXPECT_EQ(Lines.Containing("Get Local Map Objects : SUCCESS").size(), 1u);
    EXPECT_TRUE(Lines.Containing("Failed").empty());
}

TEST_F(LocalMapEntityManagerTest, PollThatCannotBeSentIsLoggedAndNotToldAsSent)
{
    // Here the request does not go out at all, unlike NextFails, where a sent request gets a
    // failed reply. That is why the road observer must not count it.
    Stage.Rpc.RefuseToSend = true;
    (void)Manager->Poll(0);
    EXPECT_EQ(Road.Polls, 0);
    EXPECT_EQ(Lines.Containing("Get Local Map Objects Failed : refused").size(), 1u);
}

// --- Queries -------------------------------------------------------------------------------------------------

TEST_F(LocalMapEntityManagerTest, QueriesAnswerByTheTemplatesEntity)
{
    auto crime = StaticPoiTemplate("Crime", true);
    Stage.SetTemplates(
        {StaticPoiTemplate("Poi"), crime, FollowSpawnTemplate("Spawn", 200, 30, 40), StaticBoxTemplate("Box")});
    // No fix is given in this test: these queries answer from records and templates, before
    // anything has a place. One record names a template that does not exist.
    Hold({StaticRecord("poi-1", "Poi", 30, 0), StaticRecord("crime-1", "Crime", 0, 30), Record("spawn-1", "Spawn"),
          StaticRecord("box-1", "Box", 20, 20), StaticRecord("lost-1", "Missing", 20, 20)});

    const auto poi = Manager->GetLocalPoi("poi-1");
    ASSERT_TRUE(poi.has_value());
    // The template sets no id on its POI, so this one must come from the record.
    EXPECT_EQ(poi->Id, "poi-1");
    EXPECT_EQ(poi->PoiTypeCase(), Protos::ClientStaticMapObjectProto::PoiTypeOneofCase::None);
    const auto crimeScene = Manager->GetLocalPoi("crime-1");
    ASSERT_TRUE(crimeScene.has_value());
    // The crime scene set in the template comes out as the POI's neutral base, with the record's
    // id on the active scene.
    ASSERT_EQ(crimeScene->PoiTypeCase(), Protos::ClientStaticMapObjectProto::PoiTypeOneofCase::NeutralBase);
    EXPECT_EQ(crimeScene->NeutralBase().ActiveCrimeScene->Id, "crime-1");

    // The flags say which query finds something. A record answers to the kind of entity its
    // template holds and no other; a lost template or an unknown id answers to none.
    struct Case
    {
        const char* Id;
        bool Poi;
        bool Encounter;
        bool Material;
    };
    for (const Case& c :
         {Case{"poi-1", true, false, false}, Case{"spawn-1", false, true, false}, Case{"box-1", false, false, true},
          Case{"lost-1", false, false, false}, Case{"nobody", false, false, false}})
    {
        EXPECT_EQ(Manager->GetLocalPoi(c.Id).has_value(), c.Poi) << c.Id;
        EXPECT_EQ(Manager->GetLocalEncounterSpawn(c.Id).has_value(), c.Encounter) << c.Id;
        EXPECT_EQ(Manager->GetLocalMaterialSpawn(c.Id).has_value(), c.Material) << c.Id;
        EXPECT_FALSE(Manager->GetLocalSpawn(c.Id).has_value()) << c.Id;
        EXPECT_FALSE(Manager->GetLocalRiftRescueSpawn(c.Id).has_value()) << c.Id;
    }
    EXPECT_EQ(Manager->GetLocalEncounterSpawn("spawn-1")->RefEncEncounterId, "LocalEncounter");
    // The spawn the map was given: a map entity's id finds a spawn of that id.
    EXPECT_EQ(Manager->GetLocalEncounterSpawn("spawn-1")->Id, "spawn-1");
    // Membership goes by the record, so an entity whose template is missing still counts.
    EXPECT_TRUE(Manager->IsLocalMapEntity("lost-1"));
    EXPECT_FALSE(Manager->IsLocalMapEntity("nobody"));
    EXPECT_EQ(Manager->GetLocalMapEntity("box-1")->RefLmeEntity, "Box");
    EXPECT_FALSE(Manager->GetLocalMapEntity("nobody").has_value());
    // A record with a missing template gives nothing, while an id without a record gives an empty
    // template, as checked next. Callers cannot take a returned template as proof that the entity
    // exists.
    EXPECT_FALSE(Manager->GetLocalMapEntityTemplate("lost-1").has_value());
    // No record: an empty template with an empty static behaviour.
    const auto none = Manager->GetLocalMapEntityTemplate("nobody");
    ASSERT_TRUE(none.has_value());
    EXPECT_EQ(none->MapBehaviorCase(), Protos::Gmt::LocalMapEntityTemplate::MapBehaviorOneofCase::StaticMapBehavior);
    EXPECT_EQ(none->EntityCase(), Protos::Gmt::LocalMapEntityTemplate::EntityOneofCase::None);
}

TEST_F(LocalMapEntityManagerTest, RecordWithoutTemplateNameGetsOneMadeFromItself)
{
    // The empty template name is what makes the manager build a template from the record. The
    // expiry of 123,000 ms lies long before the test clock's time, yet the queries below still
    // answer: they do not judge expiry.
    auto record = UpgradesRecord("box-1", "", 123'000, 0);
    record.MutableUpgradesSpawnMetadata().MapVisuals = "Boxes/Upgrade";
    record.MutableUpgradesSpawnMetadata().TimeUntilExpiry = 9'000;
    Hold({record});
    const auto made = Manager->GetLocalMapEntityTemplate("box-1");
    ASSERT_TRUE(made.has_value());
    ASSERT_EQ(made->MapBehaviorCase(), Protos::Gmt::LocalMapEntityTemplate::MapBehaviorOneofCase::StaticMapBehavior);
    EXPECT_EQ(made->StaticMapBehavior().Location->LatDegrees, record.LocationOverride->LatDegrees);
    const auto box = Manager->GetLocalMaterialSpawn("box-1");
    ASSERT_TRUE(box.has_value());
    EXPECT_EQ(box->Id, "box-1");
    EXPECT_EQ(box->Expiry, 123'000u);
    EXPECT_EQ(box->RewardBoxId, "UpgradesBox");
    EXPECT_EQ(box->Location->LonDegrees, record.LocationOverride->LonDegrees);
    EXPECT_EQ(box->MapVisuals, "Boxes/Upgrade");
    EXPECT_EQ(box->TimeUntilExpiry, 9'000u);
    // The test gives no rarity, so this is what the built entity has without one.
    EXPECT_EQ(box->Rarity, Protos::Gmt::RarityType::Common);

    // Called on the class, without a manager: the record's metadata is its whole input, and a
    // record without metadata gives nothing.
    const auto full = LocalMapEntityManager::GetUpgradesSpawnProto(record);
    ASSERT_TRUE(full.has_value());
    EXPECT_EQ(full->Expiry, 123'000u);
    EXPECT_FALSE(LocalMapEntityManager::GetUpgradesSpawnProto(Record("plain", "Poi")).has_value());
}

TEST_F(LocalMapEntityManagerTest, ATemplateWithoutMapBehaviorIsNeverPutOnTheMap)
{
    auto unplaced = FollowSpawnTemplate("Drifter", 500, 20, 50);
    // Removes the follow distances and leaves the encounter spawn, so the template has an entity
    // but no rule for where to stand.
    unplaced.MutableLocalMapEntityTemplate().ClearMapBehavior();
    Stage.SetTemplates({unplaced, StaticPoiTemplate("Poi")});
    Hold({Record("drifter-1", "Drifter"), StaticRecord("poi-1", "Poi", 30, 40)});
    StandAt(0, 0);
    // A second fix, so that both the first placement and a later re-evaluation pass over the
    // record.
    StandAt(5, 5);

    EXPECT_TRUE(UpdatesOf("drifter-1").empty());
    EXPECT_FALSE(UpdatesOf("poi-1").empty());
    for (const auto& placed : Road.Places)
        EXPECT_NE(placed.Id, "drifter-1");
    EXPECT_EQ(Manager->GetLocalMapEntityLocation("drifter-1").LatitudeDeg, 0.0);
    // The untouched default status tells callers there is no place, whereas a placed entity
    // reports Running.
    EXPECT_EQ(Manager->GetLocalMapEntityLocation("drifter-1").ProviderStatus, Mirrin::Location{}.ProviderStatus);
}

TEST_F(LocalMapEntityManagerTest, LocationQueriesGiveThePlaceChosenAndTheLastFix)
{
    Stage.SetTemplates({StaticPoiTemplate("Poi")});
    Hold({StaticRecord("poi-1", "Poi", 30, 40)});
    // The record is held but no fix has come, so there is neither a place nor a player position
    // yet.
    EXPECT_EQ(Manager->GetLocalMapEntityLocation("poi-1").LatitudeDeg, 0.0); // not placed yet
    EXPECT_EQ(Manager->GetCurrentPlayerLocationInPoint().LatDegrees, 0.0);

    StandAt(10, 20);
    const auto location = Manager->GetLocalMapEntityLocation("poi-1");
    const auto expected = PointAt(30, 40);
    // Equal to within a few units in the last place, which holds only if the override's degrees
    // are passed on as they are. A trip through the float scene would lose far more.
    EXPECT_DOUBLE_EQ(location.LatitudeDeg, expected.LatDegrees);
    EXPECT_DOUBLE_EQ(location.LongitudeDeg, expected.LonDegrees);
    EXPECT_EQ(location.AltitudeM, 0.0);
    // The place is chosen, not measured: it reports 0.1 m accuracy and the type Computed, where
    // the player's fix has 10 m and Measured. The timestamp is the clock's current second.
    EXPECT_DOUBLE_EQ(location.AccuracyM, 0.1);
    EXPECT_EQ(location.TimestampS, static_cast<double>(Clock.GetNowUtcInSeconds()));
    EXPECT_EQ(location.ProviderStatus, Mirrin::ProviderStatus::Running);
    EXPECT_EQ(location.LocationType, Mirrin::LocationType::Computed);
    const auto player = Manager->GetCurrentPlayerLocationInPoint();
    EXPECT_DOUBLE_EQ(player.LatDegrees, PointAt(10, 20).LatDegrees);
    EXPECT_DOUBLE_EQ(player.LonDegrees, PointAt(10, 20).LonDegrees);
}

} // namespace
} // namespace Ruvadi::Map::Entities
