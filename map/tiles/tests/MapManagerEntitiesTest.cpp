// The map manager's entities: updates routed to the first builder that takes them, the push of overlapping
// entities, and the channels that reach every builder (the player's fix, a completed spawn, an encounter's end, an
// opened screen) and the avatar's position.

#include "combat/presentation/api/EvtEncounterResolved.h"
#include "engine/RandomSource.h"
#include "engine/ShaderGlobals.h"
#include "map/api/EvtMapAvatarPosition.h"
#include "map/tiles/tests/MapManagerTestKit.h"
#include "protocol/core/MessageRef.h"
#include "protocol/inventory/CompletedSpawn.msg.h"
#include "state/api/StateChannels.h"
#include "ui/framework/api/EvtScreenOpened.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Ruvadi::Map::Tiles
{
namespace
{

using namespace Testing;
using Mirrin::GameEventType;

// A record type that no builder takes.
struct Unwanted
{
    // The type also serves as a switch: a test sets a builder's Accepts to it to make that builder
    // refuse TestSpot records.
    std::string Id;
};

// Starts from a map that is fully up, with two entity builders that take the same record type:
// Entities comes first and SameType second.
class MapManagerEntities : public testing::Test
{
protected:
    void SetUp() override
    {
        // Start-up waits for a fix, so one has to be on the channel before StartUp is called.
        Core::StaticCh<Mirrin::Location>::Set(Fix());
        ASSERT_TRUE(Scene.StartUp());
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the
        // builders without checking them.
        ASSERT_NE(Scene.Entities, nullptr);
        // Drops whatever start-up recorded, since the tests compare the complete list of calls.
        Scene.Entities->Calls.clear();
        Scene.SameType->Calls.clear();
    }

    MapManagerScene Scene;
};

TEST_F(MapManagerEntities, RoutesEachKindOfChangeToTheFirstBuilderThatTakesTheRecord)
{
    const TestSpot spot{"spawn-30", {0, 0, 30}};
    for (const auto type :
         {GameEventType::Visible, GameEventType::Updated, GameEventType::Hidden, GameEventType::Deleted})
        Scene.Manager->EntityUpdate(spot, type);
    // Comparing the whole list checks the order and also that each change arrived exactly once.
    EXPECT_EQ(Scene.Entities->Calls, (std::vector<std::string>{"Visible spawn-30", "Updated spawn-30",
                                                               "Hidden spawn-30", "Deleted spawn-30"}));
    EXPECT_TRUE(Scene.SameType->Calls.empty()) << "only the first builder that matches";
}

TEST_F(MapManagerEntities, GivesARecordTheFirstBuilderThatTakesItsType)
{
    // Entities now refuses TestSpot, so the search has to go on to the second builder.
    Scene.Entities->Accepts = typeid(Unwanted);
    Scene.Manager->EntityUpdate(TestSpot{"poi", {}}, GameEventType::Visible);
    EXPECT_TRUE(Scene.Entities->Calls.empty());
    EXPECT_EQ(Scene.SameType->Calls, (std::vector<std::string>{"Visible poi"}));
}

TEST_F(MapManagerEntities, IgnoresRecordsNoBuilderTakesAndChangesOfNoKnownKind)
{
    Scene.Manager->EntityUpdate(Unwanted{"x"}, GameEventType::Visible);
    Scene.Manager->EntityUpdate(TestSpot{"spawn", {}}, GameEventType::Unknown);
    // A number outside the known kinds, cast in to show that it is ignored just like Unknown.
    Scene.Manager->EntityUpdate(TestSpot{"spawn", {}}, static_cast<GameEventType>(7));
    EXPECT_TRUE(Scene.Entities->Calls.empty());
    EXPECT_TRUE(Scene.SameType->Calls.empty());
    EXPECT_TRUE(Scene.Manager->GetAllEntities().empty());
}

TEST_F(MapManagerEntities, ListsTheEntitiesOfEveryBuilderInBuilderOrder)
{
    Scene.Manager->EntityUpdate(TestSpot{"a", {0, 0, 100}}, GameEventType::Visible);
    // The two builders swap roles: the first stops taking TestSpot, so "b" goes to the second
    // while "a" stays with the first.
    Scene.Entities->Accepts = typeid(Unwanted);
    Scene.SameType->Accepts = typeid(TestSpot);
    Scene.Manager->EntityUpdate(TestSpot{"b", {0, 0, 200}}, GameEventType::Visible);
    const auto all = Scene.Manager->GetAllEntities();
    // Guards the indexing of the two entries below.
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->EntityId(), "a");
    EXPECT_EQ(all[1]->EntityId(), "b");
}

// One neighbour and one entity shown after it. Near is handed on in the record and picks the
// direction of the push: away from the neighbour when true, away from the player when false.
struct PushCase
{
    const char* Name;
    Engine::Vector3 Neighbour;
    Engine::Vector3 Shown;
    bool Near;
    bool MoveApart;
    Engine::Vector3 Expected; // where the shown entity ends up
};

// The base is already a gtest fixture, so only the parameter interface is added. Deriving from
// TestWithParam would bring in a second testing::Test.
class MapManagerPush : public MapManagerEntities, public testing::WithParamInterface<PushCase>
{
};

// The shown entity at (3, 0, 10) is 3 from its neighbour, inside the radius of 10. Away from the
// player it moves by 10 times (0.2873, 0, 0.9578) to about (5.87, 0, 19.58); away from the
// neighbour it moves along x to 13. At a distance of exactly 10 nothing moves, so the limit itself
// doesn't count as an overlap.
TEST_P(MapManagerPush, PushesAnOverlappingEntityByOneRadius)
{
    const auto& param = GetParam();
    Scene.Entities->MoveApart = param.MoveApart;
    // The neighbour is shown first, so it finds nobody to be pushed from; only the second entity
    // can move.
    Scene.Manager->EntityUpdate(TestSpot{"first", param.Neighbour}, GameEventType::Visible);
    Scene.Manager->EntityUpdate(TestSpot{"second", param.Shown, param.Near}, GameEventType::Visible);
    const auto* first = Scene.Entities->Find("first");
    const auto* second = Scene.Entities->Find("second");
    ASSERT_NE(second, nullptr);
    EXPECT_NEAR(second->Position().x, param.Expected.x, 1e-4);
    EXPECT_NEAR(second->Position().y, param.Expected.y, 1e-4);
    EXPECT_NEAR(second->Position().z, param.Expected.z, 1e-4);
    EXPECT_EQ(first->PositionOffset(), (Engine::Vector3{0, 0, 0})) << "the neighbour stays";
}

// The player stands at the origin; the radius is 10. (3, 0, 10) normalised is (0.2873, 0, 0.9578).
INSTANTIATE_TEST_SUITE_P(
    Cases, MapManagerPush,
    testing::Values(
        PushCase{
            "OutsideNearAwayFromThePlayer", {0, 0, 10}, {3, 0, 10}, false, true, {3 + 2.873479f, 0, 10 + 9.578263f}},
        PushCase{"InsideNearAwayFromTheNeighbour", {0, 0, 10}, {3, 0, 10}, true, true, {13, 0, 10}},
        PushCase{"NotWhenTheBuilderKeepsThemApartItself", {0, 0, 10}, {3, 0, 10}, false, false, {3, 0, 10}},
        PushCase{"NotWhenFarEnoughApart", {0, 0, 10}, {10, 0, 10}, false, true, {10, 0, 10}}),
    [](const auto& info) { return std::string(info.param.Name); });

// Two entities on one spot have no direction between them, so the push falls back on a random one.
TEST_F(MapManagerEntities, PushesAnEntityOnItsNeighboursSpotInTheSeededRandomDirection)
{
    Scene.Runtime().Extension<Engine::RandomSource>().Seed(42);
    // A second generator with the same seed predicts the numbers. It must draw x before z over the
    // same range, and nothing else may draw from the scene's generator after it is seeded.
    Engine::RandomSource expected(42);
    const float x = expected.Range(-1.0f, 1.0f);
    const float z = expected.Range(-1.0f, 1.0f);

    Scene.Manager->EntityUpdate(TestSpot{"first", {5, 0, 5}}, GameEventType::Visible);
    Scene.Manager->EntityUpdate(TestSpot{"second", {5, 0, 5}, true}, GameEventType::Visible);
    const auto offset = Scene.Entities->Find("second")->PositionOffset();
    // The two draws are scaled by the radius as they are, without normalising, so the length of
    // the push isn't always 10: with both near 1 it would be about 14.
    EXPECT_FLOAT_EQ(offset.x, x * 10);
    EXPECT_FLOAT_EQ(offset.y, 0);
    EXPECT_FLOAT_EQ(offset.z, z * 10);
    EXPECT_GT(std::abs(offset.x) + std::abs(offset.z), 0.0f);
}

TEST_F(MapManagerEntities, PushesOnceForEveryNeighbourItOverlaps)
{
    Scene.Manager->EntityUpdate(TestSpot{"a", {0, 0, 20}}, GameEventType::Visible);
    Scene.Manager->EntityUpdate(TestSpot{"b", {0, 0, 25}}, GameEventType::Visible); // pushed to z = 35
    Scene.Manager->EntityUpdate(TestSpot{"c", {0, 0, 24}}, GameEventType::Visible);
    // c overlaps a (z 20) and, once pushed to 34, b (z 35): two pushes north.
    EXPECT_NEAR(Scene.Entities->Find("b")->Position().z, 35, 1e-4);
    // The second push exists only because of the first: at 24, c is 11 from b at 35 and clear of
    // it, but at 34 it is 1 away.
    EXPECT_NEAR(Scene.Entities->Find("c")->Position().z, 44, 1e-4);
}

TEST_F(MapManagerEntities, GivesEveryBuilderThePlayersPositionFromEachFix)
{
    // Start-up has already delivered a fix, so the test counts from here rather than from zero.
    const int before = Scene.Entities->PlayerMoves;
    Core::StaticCh<Mirrin::Location>::Set(Fix(51.5079));
    EXPECT_EQ(Scene.Entities->PlayerMoves, before + 1);
    EXPECT_EQ(Scene.SameType->PlayerMoves, before + 1);
    // Ends the test before the function is called if no builder was given one.
    ASSERT_TRUE(Scene.Entities->GetPlayerPosition);
    // The first fix, at latitude 51.5074, is the origin. 0.0005 degrees further north, at about
    // 111,300 m to a degree, is some 55.7 m along z.
    EXPECT_NEAR(Scene.Entities->GetPlayerPosition().z, 55.7, 0.1);
    EXPECT_NEAR(Scene.Manager->PlayerPosition().z, 55.7, 0.1);
}

TEST_F(MapManagerEntities, PassesTheMapsChannelsOnToEveryBuilder)
{
    Protos::Inventory::CompletedSpawnsProto completed;
    completed.Id = "spawn-30";
    State::StateChannels::SendRecord(Protocol::RefTo(completed));
    Core::StaticCh<Combat::Presentation::EvtEncounterResolved>::Send({});
    Core::StaticCh<UI::Framework::EvtScreenOpened>::Send({"Map_Controller"});
    // One entry for each message, in the order sent. No frame runs in between, so the builders are
    // called during the send itself.
    const std::vector<std::string> expected{"Remove spawn-30", "Shown", "UpdateEntities"};
    EXPECT_EQ(Scene.Entities->Calls, expected);
    EXPECT_EQ(Scene.SameType->Calls, expected);
}

TEST_F(MapManagerEntities, WritesTheAvatarsPositionForThePlayableArea)
{
    Core::StaticCh<EvtMapAvatarPosition>::Send(EvtMapAvatarPosition{{12.5f, -4}});
    EXPECT_EQ(Scene.Manager->AvatarPosition(), (Engine::Vector2{12.5f, -4}));
    const auto value = Scene.Runtime().Extension<Engine::ShaderGlobals>().Get(MapManager::ShaderPlayableAreaLocation);
    ASSERT_TRUE(value.has_value());
    // The map's second coordinate goes into z, not y: (12.5, -4) becomes (12.5, 0, -4, 0).
    EXPECT_EQ(std::get<Engine::Vector4>(*value), (Engine::Vector4{12.5f, 0, -4, 0}));
}

// A plain TEST, because the fixture would already have started the map in SetUp.
TEST(MapManagerEntitiesBeforeStart, AreIgnoredUntilTheMapHasARoot)
{
    MapManagerScene scene;
    scene.Manager->EntityUpdate(TestSpot{"early", {}}, GameEventType::Visible);
    EXPECT_TRUE(scene.Manager->GetAllEntities().empty());
}

} // namespace
} // namespace Ruvadi::Map::Tiles
