#include "plugin/fakegame/FakeMapWorld.h"

#include "platform/mirrin/IDeviceManager.h"
#include "platform/mirrin/IGameEntityManager.h"
#include "platform/mirrin/IMapViewManager.h"
#include "platform/mirrin/IMirrinPlugin.h"
#include "platform/mirrin/tests/PluginFixture.h"
#include "protocol/inventory/PlexoEntity.msg.h"

#include <gmock/gmock.h>

#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace Ruvadi::Plugin::FakeGame
{
namespace
{
namespace Mirrin = Corvane::Platform::Mirrin;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

// One change the client's entity store handed to a listener: "{kind} {type} {guid}".
using Change = std::string;

// The client's plug-in stack over the stand-in, with the world stepping before each frame's delivery, as the app
// runs it. The parser reads the stream's records as the game's parser does.
class FakeMapWorldTest : public Mirrin::Testing::PluginFixture
{
protected:
    void SetUp() override
    {
        // The base comes first, as DefaultStartInfo, Start and Fake belong to it.
        PluginFixture::SetUp();
        auto info = DefaultStartInfo();
        // Turns a streamed payload into the typed entity its listener expects. A payload that
        // cannot be parsed, or one of a kind not named here, gives an empty entity. A new kind in
        // the world needs a case here and a Listen call below.
        info.GameEntityParser = [](const std::string&, std::span<const std::uint8_t> payload) -> Mirrin::GameEntity
        {
            const auto parsed = Protos::PlexoMapEntity::ParseFrom(payload);
            if (!parsed)
                return {};
            using Case = Protos::PlexoMapEntity::EntityOneofCase;
            switch (parsed->EntityCase())
            {
            case Case::Poi:
                return Mirrin::GameEntity::Of(parsed->Poi());
            case Case::EncounterSpawn:
                return Mirrin::GameEntity::Of(parsed->EncounterSpawn());
            case Case::DebugSpawnPointProto:
                return Mirrin::GameEntity::Of(parsed->DebugSpawnPointProto());
            default:
                return {};
            }
        };
        Plugin = &Start(std::move(info));
        // The listeners are in place before the world exists, so the first record cannot slip past
        // them. The text is only the label written into Changes; nothing ties it to the template
        // argument, so keep the two in step.
        Listen<Protos::EncounterSpawnProto>("EncounterSpawnProto");
        Listen<Protos::ClientStaticMapObjectProto>("ClientStaticMapObjectProto");
        Listen<Protos::DebugSpawnPointProto>("DebugSpawnPointProto");
        Plugin->DeviceManager().AddLocationUpdate([this](const Mirrin::Location& fix) { Fixes.push_back(fix); });
        World = std::make_unique<FakeMapWorld>(Fake);
    }
    void TearDown() override
    {
        // The world was built on Fake, so it goes before the base takes its part down.
        World.reset();
        PluginFixture::TearDown();
    }

    template <typename T> void Listen(std::string type)
    {
        // type is captured by copy because the listener lives on after Listen has returned.
        Plugin->GameEntityManager()->ListenTo<T>(
            [this, type](const std::vector<Mirrin::GameEntityUpdate<T>>& updates)
            {
                for (const auto& update : updates)
                {
                    const char* kind = update.UpdateType() == Mirrin::GameEventType::Visible  ? "Visible"
                                       : update.UpdateType() == Mirrin::GameEventType::Hidden ? "Hidden"
                                                                                              : "Other";
                    Changes.push_back(std::string(kind) + " " + type + " " + update.Guid());
                    // Runs for hidden entities too and reads Location without a check, so each
                    // update must carry a record with a location.
                    Records[update.Guid()] = update.Entity().Location->LatDegrees;
                }
            });
    }
    // What the map does every frame: the main view on the last fix, with the game radius given.
    void SetViewOnFix(double gameRadiusM)
    {
        // ViewPoint takes the longitude first, whereas DistanceM, Offset and StartWalkTo take the
        // latitude first. The view does not follow the fix by itself: after a walk step it has to
        // be set again.
        Plugin->MapViewManager().SetView(
            FakeMapWorld::kMainViewId,
            Mirrin::ViewPoint{World->LongitudeDeg(), World->LatitudeDeg(), 886, gameRadiusM});
    }
    // One frame of the app: the world steps, the stand-in delivers, the client runs its frame; the listeners of a
    // scene run in the frame after its drain.
    void AppFrame()
    {
        // Counts up before the step, so the first frame is at 1 s and each later one a second
        // after it. The expected timestamps rest on this.
        World->Step(++Seconds);
        Frame();
    }
    // Empties the list as it returns it, so the next check sees only what came afterwards.
    std::vector<Change> TakeChanges() { return std::exchange(Changes, {}); }

    // Points to what Start() returned; the fixture does not delete it.
    Mirrin::IMirrinPlugin* Plugin = nullptr;
    std::unique_ptr<FakeMapWorld> World;
    std::vector<Mirrin::Location> Fixes;
    std::vector<Change> Changes;
    std::map<std::string, double> Records; // guid -> latitude of the record last delivered
    double Seconds = 0;
};

TEST_F(FakeMapWorldTest, PushesAUsableFixFromTheFirstFrame)
{
    AppFrame();
    // A frame without a world step: it lets the listener run for the fix of the first step and
    // adds no second one.
    Frame();
    ASSERT_FALSE(Fixes.empty());
    const auto& fix = Fixes.front();
    EXPECT_DOUBLE_EQ(fix.LatitudeDeg, 51.5074);
    EXPECT_DOUBLE_EQ(fix.LongitudeDeg, -0.1278);
    EXPECT_DOUBLE_EQ(fix.AccuracyM, 10.0);
    EXPECT_DOUBLE_EQ(fix.TimestampS, 1.0);
    EXPECT_EQ(fix.ProviderStatus, Mirrin::ProviderStatus::Running);
    EXPECT_EQ(fix.LocationType, Mirrin::LocationType::Measured);
    EXPECT_DOUBLE_EQ(Plugin->DeviceManager().CurrentLocation().LatitudeDeg, 51.5074);
}

TEST_F(FakeMapWorldTest, AHeldSignalPushesNoFixForItsSecondsThenTheFixesComeBack)
{
    AppFrame(); // 1 s
    // The hold begins with the next step, not with this call: from 2 s it lasts until 4.5 s, so
    // the steps at 2, 3 and 4 s push nothing and the one at 5 s does.
    World->HoldFixes(2.5);
    for (int i = 0; i < 4; ++i)
        AppFrame(); // 2 s (the hold starts, until 4.5 s), 3 s, 4 s, 5 s
    Frame();
    std::vector<double> times;
    for (const auto& fix : Fixes)
        times.push_back(fix.TimestampS);
    EXPECT_EQ(times, (std::vector<double>{1.0, 5.0}));

    World->HoldFixes(100);
    // Also lifts the hold of 100 s set just before it; otherwise there would be no fix at 6 s.
    World->HoldFixes(std::numeric_limits<double>::quiet_NaN()); // not a number: no hold
    AppFrame();
    Frame();
    EXPECT_EQ(Fixes.back().TimestampS, 6.0);
}

TEST_F(FakeMapWorldTest, StreamsNothingBeforeTheClientHasSetAView)
{
    // No view is set here. Steps alone must not stream anything, even though the fix is known from
    // the first one.
    for (int i = 0; i < 3; ++i)
        AppFrame();
    EXPECT_THAT(TakeChanges(), IsEmpty());
    EXPECT_THAT(World->VisibleIds(), IsEmpty());
}

struct RadiusCase
{
    // Becomes part of the test's name, so it must be unique and without spaces.
    const char* Name;
    double GameRadiusM;
    std::vector<std::string> Visible;
};
// Takes the parameter through WithParamInterface because the fixture is already a googletest test
// class; TestWithParam would bring in a second one.
class FakeMapWorldRadius : public FakeMapWorldTest, public testing::WithParamInterface<RadiusCase>
{
};

TEST_P(FakeMapWorldRadius, ShowsTheEntitiesWithinTheGameRadiusOfTheView)
{
    SetViewOnFix(GetParam().GameRadiusM);
    AppFrame();
    // Compares the order too, so the lists in the rows must follow the order in which the world
    // reports its entities. One frame is enough, as this asks the world directly and not the
    // client.
    EXPECT_EQ(World->VisibleIds(), GetParam().Visible);
}

// The number in an id is its distance in metres from the starting fix, which explains the rows: 20
// lies below the nearest entity at 30, 60 takes in 30 to 50, 250 leaves out spawn-300 and
// site-450, 350 adds the first of these and 500 the second.
INSTANTIATE_TEST_SUITE_P(
    Cases, FakeMapWorldRadius,
    testing::Values(RadiusCase{"None", 20, {}},
                    RadiusCase{"Near", 60, {"spawn-30", "base-50", "giver-35", "choice-38", "rift-35"}},
                    RadiusCase{"Middle",
                               250,
                               {"spawn-30", "spawn-120", "base-50", "debug-200", "giver-90", "rift-150", "choice-180",
                                "giver-35", "choice-38", "rift-35"}},
                    RadiusCase{"Wide",
                               350,
                               {"spawn-30", "spawn-120", "spawn-300", "base-50", "debug-200", "giver-90", "rift-150",
                                "choice-180", "giver-35", "choice-38", "rift-35"}},
                    RadiusCase{"Game",
                               500,
                               {"spawn-30", "spawn-120", "spawn-300", "base-50", "site-450", "debug-200", "giver-90",
                                "rift-150", "choice-180", "giver-35", "choice-38", "rift-35"}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(FakeMapWorldTest, StreamsEachEntityOnceAsVisibleWithItsRecord)
{
    SetViewOnFix(500);
    // Runs more frames than delivery needs, so an entity streamed again on a later step would show
    // up as an extra change.
    for (int i = 0; i < 4; ++i)
        AppFrame();
    EXPECT_THAT(
        TakeChanges(),
        UnorderedElementsAre("Visible EncounterSpawnProto spawn-30", "Visible EncounterSpawnProto spawn-120",
                             "Visible EncounterSpawnProto spawn-300", "Visible ClientStaticMapObjectProto base-50",
                             "Visible ClientStaticMapObjectProto site-450", "Visible DebugSpawnPointProto debug-200",
                             "Visible EncounterSpawnProto giver-90", "Visible EncounterSpawnProto rift-150",
                             "Visible EncounterSpawnProto choice-180", "Visible EncounterSpawnProto giver-35",
                             "Visible EncounterSpawnProto choice-38", "Visible EncounterSpawnProto rift-35"));
    // North-east and north-west of the fix lie north of it, south-west and south-east south of it.
    EXPECT_GT(Records["spawn-30"], 51.5074);
    // The two northern entities are checked with GT and the two southern ones with LT; a swapped
    // sign in the placement would break both pairs.
    EXPECT_GT(Records["debug-200"], 51.5074);
    EXPECT_LT(Records["spawn-120"], 51.5074);
    EXPECT_LT(Records["base-50"], 51.5074);
}

// The villain spawn overview shows the spawn's enemy from its visuals, and "spawn-300" asks an entry cost.
TEST_F(FakeMapWorldTest, EachSpawnShowsAHeroAndTheFarFightAsksAnEntryCost)
{
    int spawns = 0;
    for (const auto& entity : World->Entities())
    {
        // Views the payload's characters as bytes without copying them; the entity in the world
        // owns them and outlives the loop body.
        const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(entity.Payload.data()),
                                                  entity.Payload.size());
        const auto parsed = Protos::PlexoMapEntity::ParseFrom(bytes);
        ASSERT_TRUE(parsed) << entity.Id;
        if (parsed->EntityCase() != Protos::PlexoMapEntity::EntityOneofCase::EncounterSpawn)
            continue;
        ++spawns;
        const auto& spawn = parsed->EncounterSpawn();
        // Must stop the test when the list is empty, since front() below needs an element.
        ASSERT_FALSE(spawn.VisualReferences.empty()) << entity.Id;
        const auto& visual = spawn.VisualReferences.front();
        ASSERT_EQ(visual.VisualObjectCase(),
                  Protos::Gmt::SpawnVisualReferenceProto::VisualObjectOneofCase::VisualObjectActor)
            << entity.Id;
        EXPECT_THAT(visual.VisualObjectActor().RefCiCharacter, testing::AnyOf("Gavrin", "Vexa")) << entity.Id;
        // Checks both directions: spawn-300 has the cost entry, and the other spawns have none.
        EXPECT_EQ(spawn.RefCbpCostBoxEntry, entity.Id == "spawn-300" ? "Spawn_Entry" : "") << entity.Id;
    }
    // Twelve entities less base-50, site-450 and debug-200. Without this count the test would also
    // pass if the loop had met no spawn at all.
    EXPECT_EQ(spawns, 9);
}

// Works the distance and bearing of each entity back out of its coordinates with its own
// flat-earth arithmetic, so that it does not lean on the world's DistanceM and BearingDeg.
TEST_F(FakeMapWorldTest, PlacesTheEntitiesAtTheirDistancesAndBearingsFromTheStartingFix)
{
    struct Expected
    {
        double DistanceM;
        double BearingDeg;
    };
    const std::map<std::string, Expected> expected = {
        {"spawn-30", {30, 45}},    {"spawn-120", {120, 225}}, {"spawn-300", {300, 45}}, {"base-50", {50, 135}},
        {"site-450", {450, 135}},  {"debug-200", {200, 315}}, {"giver-90", {90, 270}},  {"rift-150", {150, 315}},
        {"choice-180", {180, 90}}, {"giver-35", {35, 180}},   {"choice-38", {38, 10}},  {"rift-35", {35, 300}},
    };
    // With equal sizes an entity left out is noticed; an id that is not in the table makes at()
    // throw below.
    ASSERT_EQ(World->Entities().size(), expected.size());
    // About 111,319 m for a degree of latitude, on a sphere with a radius of 6,378,137 m.
    constexpr double kMetresPerDegree = 6378137.0 * 3.14159265358979323846 / 180.0;
    for (const auto& entity : World->Entities())
    {
        const auto& want = expected.at(entity.Id);
        const double north = (entity.LatitudeDeg - 51.5074) * kMetresPerDegree;
        // Degrees of longitude shrink with the cosine of the latitude, to about 69.3 km here. The
        // plus takes away the starting longitude, which is -0.1278.
        const double east =
            (entity.LongitudeDeg + 0.1278) * kMetresPerDegree * std::cos(51.5074 * 3.14159265358979323846 / 180);
        EXPECT_NEAR(std::hypot(north, east), want.DistanceM, 0.05) << entity.Id;
        // With east as the first argument the angle runs clockwise from north, as a bearing does.
        // atan2 gives negative values for the western half, so giver-90 comes out as -90 and is
        // turned into 270.
        double bearing = std::atan2(east, north) * 180.0 / 3.14159265358979323846;
        if (bearing < 0)
            bearing += 360;
        EXPECT_NEAR(bearing, want.BearingDeg, 0.05) << entity.Id;
    }
}

TEST_F(FakeMapWorldTest, AWalkNorthHidesWhatIsLeftBehindOnceAndEndsAtItsDistance)
{
    SetViewOnFix(500);
    AppFrame();
    AppFrame();
    // Throws away the Visible changes of the arrival, which leaves only the Hidden ones for the
    // check at the end.
    TakeChanges();
    EXPECT_TRUE(World->WalkDone());

    World->StartWalk(1100, 10);
    EXPECT_FALSE(World->WalkDone());
    int frames = 0;
    // The limit makes a walk that never ends fail on the frame count instead of hanging the test.
    // 1,100 m at 10 m a step takes 110 frames.
    while (!World->WalkDone() && frames < 200)
    {
        AppFrame();
        // Set after the frame, so each step works with the view of the fix one step earlier. The
        // two frames after the loop step the world with the final view and deliver what is still
        // on its way.
        SetViewOnFix(500);
        ++frames;
    }
    AppFrame();
    AppFrame();
    EXPECT_EQ(frames, 110);
    EXPECT_NEAR(FakeMapWorld::DistanceM(51.5074, -0.1278, World->LatitudeDeg(), World->LongitudeDeg()), 1100, 0.01);
    EXPECT_DOUBLE_EQ(World->LongitudeDeg(), -0.1278);
    // Everything starts within 450 m of the fix, so 1,100 m north leaves it all behind, each entity hidden once.
    EXPECT_THAT(
        TakeChanges(),
        UnorderedElementsAre("Hidden EncounterSpawnProto spawn-30", "Hidden EncounterSpawnProto spawn-120",
                             "Hidden EncounterSpawnProto spawn-300", "Hidden ClientStaticMapObjectProto base-50",
                             "Hidden ClientStaticMapObjectProto site-450", "Hidden DebugSpawnPointProto debug-200",
                             "Hidden EncounterSpawnProto giver-90", "Hidden EncounterSpawnProto rift-150",
                             "Hidden EncounterSpawnProto choice-180", "Hidden EncounterSpawnProto giver-35",
                             "Hidden EncounterSpawnProto choice-38", "Hidden EncounterSpawnProto rift-35"));
    // The last fix the client received is where the world now stands, so no push was lost on the
    // way.
    EXPECT_NEAR(Fixes.back().LatitudeDeg, World->LatitudeDeg(), 1e-12);
}

TEST_F(FakeMapWorldTest, ShowsAnEntityAgainWhenTheViewComesBack)
{
    SetViewOnFix(60);
    AppFrame();
    AppFrame();
    // Moves the view about 1.4 km north while the fix stays where it is. That everything is hidden
    // shows that the view decides, not the player's position.
    Plugin->MapViewManager().SetView(FakeMapWorld::kMainViewId, Mirrin::ViewPoint{-0.1278, 51.52, 886, 60});
    AppFrame();
    AppFrame();
    SetViewOnFix(60);
    AppFrame();
    AppFrame();
    // Here the order counts: shown, hidden, shown again. Within each group base-50 comes last
    // although the world lists it before giver-35, because the client hands out updates by type.
    EXPECT_THAT(TakeChanges(),
                ElementsAre("Visible EncounterSpawnProto spawn-30", "Visible EncounterSpawnProto giver-35",
                            "Visible EncounterSpawnProto choice-38", "Visible EncounterSpawnProto rift-35",
                            "Visible ClientStaticMapObjectProto base-50", "Hidden EncounterSpawnProto spawn-30",
                            "Hidden EncounterSpawnProto giver-35", "Hidden EncounterSpawnProto choice-38",
                            "Hidden EncounterSpawnProto rift-35", "Hidden ClientStaticMapObjectProto base-50",
                            "Visible EncounterSpawnProto spawn-30", "Visible EncounterSpawnProto giver-35",
                            "Visible EncounterSpawnProto choice-38", "Visible EncounterSpawnProto rift-35",
                            "Visible ClientStaticMapObjectProto base-50"));
}

// Arguments for a walk north that must not start. NaN fails every comparison, so a check written
// as "not above 0" has to be worded to catch it, and an endless distance is refused as well.
struct WalkCase
{
    const char* Name;
    double NorthMetres;
    double StepMetres;
};
class FakeMapWorldNoWalk : public testing::TestWithParam<WalkCase>
{
};

TEST_P(FakeMapWorldNoWalk, WalksNothingForADistanceOrStepThatIsNotAbove0)
{
    // A default control is enough here: the tests ask the world itself and no client takes part.
    FakeMapWorld world(Mirrin::Native::KestroFakeControl{});
    world.StartWalk(GetParam().NorthMetres, GetParam().StepMetres);
    EXPECT_TRUE(world.WalkDone());
    // A step after the refusal shows that the fix really stays put, not merely that the walk is
    // reported as done.
    world.Step(1);
    EXPECT_DOUBLE_EQ(world.LatitudeDeg(), FakeMapWorld::kStartLatitudeDeg);
}

INSTANTIATE_TEST_SUITE_P(Cases, FakeMapWorldNoWalk,
                         testing::Values(WalkCase{"NoDistance", 0, 10}, WalkCase{"Backwards", -100, 10},
                                         WalkCase{"NoStep", 100, 0}, WalkCase{"NegativeStep", 100, -1},
                                         WalkCase{"DistanceNaN", std::numeric_limits<double>::quiet_NaN(), 10},
                                         WalkCase{"StepNaN", 100, std::numeric_limits<double>::quiet_NaN()},
                                         WalkCase{"Endless", std::numeric_limits<double>::infinity(), 10}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(FakeMapWorld, ALastShortStepEndsTheWalkAtItsDistance)
{
    FakeMapWorld world(Corvane::Platform::Mirrin::Native::KestroFakeControl{});
    // Goes 10, 20 and then 25 m: the third step is cut to the 5 m that remain, so the walk does
    // not overshoot to 30.
    world.StartWalk(25, 10);
    world.Step(1);
    world.Step(2);
    EXPECT_FALSE(world.WalkDone());
    world.Step(3);
    EXPECT_TRUE(world.WalkDone());
    EXPECT_NEAR(FakeMapWorld::DistanceM(FakeMapWorld::kStartLatitudeDeg, FakeMapWorld::kStartLongitudeDeg,
                                        world.LatitudeDeg(), world.LongitudeDeg()),
                25.0, 1e-6);
}

TEST(FakeMapWorld, AWalkWithAnIntervalStepsOnlyThatOftenWhileTheFixIsPushedEveryFrame)
{
    FakeMapWorld world(Corvane::Platform::Mirrin::Native::KestroFakeControl{});
    const auto walked = [&world]
    {
        return FakeMapWorld::DistanceM(FakeMapWorld::kStartLatitudeDeg, FakeMapWorld::kStartLongitudeDeg,
                                       world.LatitudeDeg(), world.LongitudeDeg());
    };
    // The interval of 1 s is measured from the last step taken: 20 m at 10.0, nothing at 10.5 and
    // 10.9, and the second 20 m at 11.0. The distance per step stays fixed, unlike in a walk to a
    // point.
    world.StartWalk(40, 20, 1.0);
    world.Step(10.0);
    EXPECT_NEAR(walked(), 20.0, 1e-6) << "the first step comes with the next frame";
    world.Step(10.5);
    world.Step(10.9);
    EXPECT_NEAR(walked(), 20.0, 1e-6) << "no step before the interval has passed";
    world.Step(11.0);
    EXPECT_NEAR(walked(), 40.0, 1e-6);
    EXPECT_TRUE(world.WalkDone());
}

// Metres from the starting fix to where the world's fix is now.
double Walked(const FakeMapWorld& world)
{
    return FakeMapWorld::DistanceM(FakeMapWorld::kStartLatitudeDeg, FakeMapWorld::kStartLongitudeDeg,
                                   world.LatitudeDeg(), world.LongitudeDeg());
}

// Follows three walks frame by frame with different directions and frame lengths, checking speed
// and heading on the way and the exact end. The last row is over within a single moving frame.
TEST(FakeMapWorld, AWalkToAPointGoesAtItsSpeedAndEndsOnThePoint)
{
    struct Case
    {
        const char* Name;
        double DistanceM;
        double BearingDeg;
        double FrameSeconds;
    };
    for (const Case& row : {Case{"EastEachFrame", 100, 90, 1.0 / 30}, Case{"SouthWestLongFrames", 300, 225, 0.25},
                            Case{"NorthOneFrame", 1, 0, 1.0}})
    {
        SCOPED_TRACE(row.Name);
        FakeMapWorld world(Mirrin::Native::KestroFakeControl{});
        const auto target = FakeMapWorld::Offset(FakeMapWorld::kStartLatitudeDeg, FakeMapWorld::kStartLongitudeDeg,
                                                 row.DistanceM, row.BearingDeg);
        ASSERT_TRUE(world.StartWalkTo(target.LatitudeDeg, target.LongitudeDeg, 1.4));
        EXPECT_FALSE(world.WalkDone());
        // An arbitrary start: only differences between times matter to the walk. The first step
        // has no earlier time to measure from, so it moves nothing.
        double now = 100;
        world.Step(now);
        EXPECT_DOUBLE_EQ(Walked(world), 0.0) << "the walk's clock starts with its first frame";
        // Each frame after it goes 1.4 m a second of the fix's time, straight towards the point.
        int frames = 0;
        while (!world.WalkDone() && frames < 100000)
        {
            const double before = Walked(world);
            world.Step(now += row.FrameSeconds);
            ++frames;
            // The frame that ends the walk is left out, as it covers only the rest. EastEachFrame
            // goes about 4.67 cm a frame, and after 2,142 frames some 4 cm remain.
            if (!world.WalkDone())
            {
                EXPECT_NEAR(Walked(world) - before, 1.4 * row.FrameSeconds, 1e-6) << "frame " << frames;
                EXPECT_NEAR(FakeMapWorld::BearingDeg(FakeMapWorld::kStartLatitudeDeg, FakeMapWorld::kStartLongitudeDeg,
                                                     world.LatitudeDeg(), world.LongitudeDeg()),
                            row.BearingDeg, 0.01);
            }
        }
        EXPECT_TRUE(world.WalkDone());
        // The distance divided by the metres per frame, rounded up: 2,143 frames for the first
        // row, 858 for the second and 1 for the third. Taking off 1e-9 keeps a rounding error just
        // above a whole number from adding a frame.
        EXPECT_EQ(frames, static_cast<int>(std::ceil(row.DistanceM / (1.4 * row.FrameSeconds) - 1e-9)));
        // Compared as equal doubles, not within a tolerance: the walk must end on the given point
        // itself, without the drift of its many small steps.
        EXPECT_DOUBLE_EQ(world.LatitudeDeg(), target.LatitudeDeg);
        EXPECT_DOUBLE_EQ(world.LongitudeDeg(), target.LongitudeDeg);
        world.Step(now += row.FrameSeconds);
        EXPECT_DOUBLE_EQ(world.LatitudeDeg(), target.LatitudeDeg) << "an ended walk stays where it ended";
    }
}

TEST(FakeMapWorld, AWalkToAPointWithAnIntervalStepsOnlyThatOftenAtItsSpeed)
{
    FakeMapWorld world(Mirrin::Native::KestroFakeControl{});
    const auto target = FakeMapWorld::Offset(FakeMapWorld::kStartLatitudeDeg, FakeMapWorld::kStartLongitudeDeg, 5, 90);
    // The distance follows the time since the last step: 1.4 m at 11.0, 3.5 m after the 1.5 s up
    // to 12.5, 4.9 m at 13.5, and the remaining 0.1 m at 14.5.
    ASSERT_TRUE(world.StartWalkTo(target.LatitudeDeg, target.LongitudeDeg, 1.4, 1.0));
    world.Step(10.0);
    world.Step(10.5);
    world.Step(10.9);
    EXPECT_DOUBLE_EQ(Walked(world), 0.0) << "no step before the interval has passed";
    world.Step(11.0);
    EXPECT_NEAR(Walked(world), 1.4, 1e-6);
    world.Step(12.5);
    EXPECT_NEAR(Walked(world), 1.4 + 1.4 * 1.5, 1e-6) << "a late report walks the time since the last";
    world.Step(13.5);
    EXPECT_FALSE(world.WalkDone());
    world.Step(14.5);
    EXPECT_TRUE(world.WalkDone());
    EXPECT_DOUBLE_EQ(world.LongitudeDeg(), target.LongitudeDeg);
}

// Each row has one bad value among otherwise good ones, so a refusal can be put down to that
// value.
TEST(FakeMapWorld, AWalkToAPointRefusesAPointOffTheGlobeOrASpeedThatIsNotAbove0)
{
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    struct Case
    {
        const char* Name;
        double LatitudeDeg;
        double LongitudeDeg;
        double MetresPerSecond;
    };
    for (const Case& row :
         {Case{"LatitudeBeyondThePole", 90.5, 0, 1.4}, Case{"LongitudeBeyond180", 51.5, -180.5, 1.4},
          Case{"LatitudeNaN", kNaN, 0, 1.4}, Case{"LongitudeNaN", 51.5, kNaN, 1.4}, Case{"NoSpeed", 51.5, 0, 0},
          Case{"Backwards", 51.5, 0, -1.4}, Case{"SpeedNaN", 51.5, 0, kNaN}, Case{"EndlessSpeed", 51.5, 0, kInfinity}})
    {
        SCOPED_TRACE(row.Name);
        FakeMapWorld world(Mirrin::Native::KestroFakeControl{});
        // The refused call must also end this walk, which would otherwise carry on north in the
        // steps below.
        world.StartWalk(100, 10); // a walk under way is replaced by nothing
        EXPECT_FALSE(world.StartWalkTo(row.LatitudeDeg, row.LongitudeDeg, row.MetresPerSecond));
        EXPECT_TRUE(world.WalkDone());
        world.Step(1);
        // A walk to a point only starts its clock on its first step, so it takes a second one to
        // show that nothing moves.
        world.Step(2);
        EXPECT_DOUBLE_EQ(Walked(world), 0.0);
    }
}

TEST(FakeMapWorld, AWalkNorthReplacesAWalkToAPoint)
{
    FakeMapWorld world(Mirrin::Native::KestroFakeControl{});
    const auto east = FakeMapWorld::Offset(FakeMapWorld::kStartLatitudeDeg, FakeMapWorld::kStartLongitudeDeg, 50, 90);
    ASSERT_TRUE(world.StartWalkTo(east.LatitudeDeg, east.LongitudeDeg, 1.4));
    // Two steps of 10 m finish this walk. Were the walk east still running, the second step would
    // change the longitude, which the check below rules out.
    world.StartWalk(20, 10);
    world.Step(1);
    world.Step(2);
    EXPECT_TRUE(world.WalkDone());
    EXPECT_DOUBLE_EQ(world.LongitudeDeg(), FakeMapWorld::kStartLongitudeDeg) << "north only";
    EXPECT_NEAR(Walked(world), 20.0, 1e-6);
}

} // namespace
} // namespace Ruvadi::Plugin::FakeGame
