// The map manager's start-up: what it waits for, what it sends every start-up frame, the work of its first call
// done once, a kit that fails to start, a builder template that fails to load, and the visibility counters.

#include "map/tiles/tests/MapManagerTestKit.h"
#include "protocol/inventory/MapObjectEntity.msg.h"

#include <gtest/gtest.h>

namespace Ruvadi::Map::Tiles
{
namespace
{

using namespace Testing;

// Each test creates its own scene, since many must set a failure, an option or the fix before
// start-up begins. The fixture only counts the requests for the location permission.
class MapManagerStartup : public testing::Test
{
protected:
    int PermissionChecks = 0;
    // The subscription lives as long as the fixture whose counter it changes. It is declared after
    // the counter and so is destroyed before it.
    Core::ChList m_permissions = Core::StaticCh<UI::Screens::EvtCheckForLocationPermissions>::Subscribe(
        [this](const UI::Screens::EvtCheckForLocationPermissions&) { ++PermissionChecks; });
};

TEST_F(MapManagerStartup, WaitsForTheFirstFixAndAsksForTheLocationPermissionEveryFrame)
{
    MapManagerScene scene;
    // False means that start-up was still unfinished after the given number of frames.
    EXPECT_FALSE(scene.StartUp(20));
    // The first call and twenty frames, each with one check.
    EXPECT_EQ(PermissionChecks, 21);
    EXPECT_FALSE(scene.Manager->HaveViewpoint());
    EXPECT_EQ(scene.Manager->BuildersLoadedCount(), 0) << "the templates load only once a fix is in";

    // The same scene carries on from where it waited, and the fix alone is enough to let it
    // finish.
    Core::StaticCh<Mirrin::Location>::Set(Fix());
    EXPECT_TRUE(scene.StartUp(5));
    EXPECT_EQ(scene.Manager->TileBuilderCount(), 2u);
    EXPECT_EQ(scene.Manager->EntityBuilderCount(), 2u);
}

TEST_F(MapManagerStartup, IsUpOnlyOnceTheFixIsInAndBothTemplatesHaveLoaded)
{
    MapManagerScene scene;
    Core::StaticCh<Mirrin::Location>::Set(Fix());
    // The fix on the channel arrives within the first call; the loads complete on a later frame.
    EXPECT_EQ(scene.Manager->Startup(0), Core::RepeatCall::Again);
    EXPECT_TRUE(scene.Manager->HaveViewpoint());
    EXPECT_EQ(scene.Manager->BuildersLoadedCount(), 0);
    // Startup was called by hand, so the scene has to be told that it is still under way for Frame
    // to go on with it.
    scene.Starting = true;
    scene.Frame();
    EXPECT_FALSE(scene.Starting);
    // Counts the templates dealt with, not the builders on them: two templates here bring two tile
    // builders and two entity builders.
    EXPECT_EQ(scene.Manager->BuildersLoadedCount(), MapManager::MAX_BUILDERS);
    EXPECT_EQ(scene.Updates().Count(), 2u) << "the tile and the entity tick";
}

// Both calls pass a time of zero, so the elapsed time can't tell the first call from a later one.
// Work repeated by mistake would show as a failed kit, doubled listeners or a second root.
TEST_F(MapManagerStartup, DoesTheFirstCallsWorkOnceEvenWhenALaterFrameTakesNoTime)
{
    MapManagerScene scene;
    EXPECT_EQ(scene.Manager->Startup(0), Core::RepeatCall::Again);
    EXPECT_EQ(scene.Manager->Startup(0), Core::RepeatCall::Again);
    EXPECT_FALSE(scene.Manager->KitFailed()) << "a second start of the kit would have failed";
    // The exact list is compared, so registering a type twice would fail.
    EXPECT_EQ(scene.Listener.Types, (std::vector<std::type_index>{typeid(Protos::ClientStaticMapObjectProto),
                                                                  typeid(Protos::EncounterSpawnProto),
                                                                  typeid(Protos::DebugSpawnPointProto)}));
    int roots = 0;
    for (const auto* object : scene.Runtime().AllObjects())
        roots += object->Name() == "[MapManager.TileRoot]" ? 1 : 0;
    EXPECT_EQ(roots, 1);
    // The permission check is the one thing here that is meant to repeat, once for each call.
    EXPECT_EQ(PermissionChecks, 2);
}

TEST_F(MapManagerStartup, AKitThatCannotStartLeavesTheRestOfTheMapWorkingAndSaysSo)
{
    // Created before the scene, so that it also catches lines logged while the map starts.
    MapLines lines;
    MapManagerScene scene;
    // Must be set before StartUp, which is when the kit is started.
    scene.Control().FailInitialize = true;
    scene.Manager->SetRoadObserver(&scene.Road);
    Core::StaticCh<Mirrin::Location>::Set(Fix());
    // A failed kit doesn't hold start-up back: it still ends, with both roots in place.
    EXPECT_TRUE(scene.StartUp());

    EXPECT_TRUE(scene.Manager->KitFailed());
    ASSERT_EQ(scene.Road.KitFailures.size(), 1u);
    EXPECT_FALSE(scene.Road.KitFailures[0].empty());
    EXPECT_EQ(lines.Containing("The maps kit failed to start").size(), 1u);
    ASSERT_NE(scene.Manager->TileRoot(), nullptr);
    ASSERT_NE(scene.Manager->EntityRoot(), nullptr);
    // Conversions and the origin work without the kit.
    const Engine::Vector3 north = scene.Manager->World2Scene(Fix(51.5084));
    EXPECT_NEAR(north.z, 111.3, 0.1);
    // The plug-in still hears the view, so entities still stream.
    scene.Frame();
    EXPECT_FALSE(scene.Plugin.Views.Sent.empty());
    EXPECT_EQ(scene.Manager->TileCount(), 0u);
}

TEST_F(MapManagerStartup, AnObserverSetAfterTheKitFailedStillHearsOfIt)
{
    MapManagerScene scene;
    scene.Control().FailInitialize = true;
    (void)scene.Manager->Startup(0);
    // The failure happened when nobody was listening, so the manager has to remember it and report
    // it as soon as the observer is set.
    scene.Manager->SetRoadObserver(&scene.Road);
    EXPECT_EQ(scene.Road.KitFailures.size(), 1u);
}

// The two flags say which templates the scene can load. Fatal is the line logged for each failed
// attempt at the other one.
struct MissingTemplateCase
{
    const char* Name;
    bool TileTemplate;
    bool EntityTemplate;
    const char* Fatal;
};

class MapManagerMissingTemplate : public testing::TestWithParam<MissingTemplateCase>
{
};

// The first frame sees the load fail and starts the retry; the second sees the retry fail and
// gives up. That makes two lines about the load and one saying that the map starts without the
// template.
TEST_P(MapManagerMissingTemplate, ComesUpWithoutItAfterOneRetry)
{
    const auto& param = GetParam();
    MapLines lines;
    MapManagerScene scene(
        MapManagerScene::Options{.TileTemplate = param.TileTemplate, .EntityTemplate = param.EntityTemplate});
    Core::StaticCh<Mirrin::Location>::Set(Fix());
    // Mirrors the result of the first call, so that Frame continues the start-up only if it asked
    // to be called again.
    scene.Starting = scene.Manager->Startup(0) == Core::RepeatCall::Again;
    scene.Frame();
    EXPECT_TRUE(scene.Starting) << "the retry is still under way";
    EXPECT_EQ(lines.Containing(param.Fatal).size(), 1u);
    scene.Frame();
    EXPECT_FALSE(scene.Starting);
    EXPECT_EQ(lines.Containing(param.Fatal).size(), 2u);
    EXPECT_EQ(lines.Containing("The map starts without its").size(), 1u);
    // A template that was given up on counts as dealt with. Otherwise start-up would wait for it
    // for ever.
    EXPECT_EQ(scene.Manager->BuildersLoadedCount(), MapManager::MAX_BUILDERS);
    // The template that did load still brings both of its builders.
    EXPECT_EQ(scene.Manager->TileBuilderCount(), param.TileTemplate ? 2u : 0u);
    EXPECT_EQ(scene.Manager->EntityBuilderCount(), param.EntityTemplate ? 2u : 0u);
    // Either way the views go out, so the entity stream follows the player.
    scene.Frame();
    EXPECT_FALSE(scene.Plugin.Views.Sent.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MapManagerMissingTemplate,
    testing::Values(MissingTemplateCase{"TileBuilders", false, true, "Could not load map tile builder prefab"},
                    MissingTemplateCase{"EntityBuilders", true, false, "Could not load map entity builder prefab"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(MapManagerStartup, SendsTheFirstViewToTheRoadOnceWithTheFixAndTheRadii)
{
    MapManagerScene scene;
    scene.Manager->SetRoadObserver(&scene.Road);
    Core::StaticCh<Mirrin::Location>::Set(Fix());
    ASSERT_TRUE(scene.StartUp());
    // Further frames with an unchanged fix, to show that the road hears the first view once and
    // not on every tick.
    scene.Frame();
    scene.Frame();
    ASSERT_EQ(scene.Road.Views.size(), 1u);
    EXPECT_DOUBLE_EQ(scene.Road.Views[0].LatitudeDeg, 51.5074);
    EXPECT_DOUBLE_EQ(scene.Road.Views[0].LongitudeDeg, -0.1278);
    EXPECT_EQ(scene.Road.Views[0].MapRadiusM, 886.0f);
    EXPECT_EQ(scene.Road.Views[0].GameRadiusM, 500.0f);
    ASSERT_FALSE(scene.Plugin.Views.Sent.empty());
    const auto& sent = scene.Plugin.Views.Sent.back();
    EXPECT_EQ(sent.mapAreaRadiusM, 886.0);
    EXPECT_EQ(sent.gameAreaRadiusM, 500.0);
    // The kit's view point takes the longitude first and the latitude second, the reverse of the
    // order in which the fix is usually written.
    EXPECT_EQ(scene.Manager->KitViewPoint(), (Keelmark::ViewPoint{-0.1278, 51.5074, 886.0, 500.0}));
}

TEST_F(MapManagerStartup, AViewTheKitRefusesIsLoggedAndTheFrameGoesOn)
{
    MapLines lines;
    MapManagerScene scene;
    // No cover exists this far north: the kit's SetView throws.
    Core::StaticCh<Mirrin::Location>::Set(Fix(86.0, 0.0));
    ASSERT_TRUE(scene.StartUp());
    scene.Frame();
    scene.Frame();
    // Two frames give at least two lines: the view is tried again and logged each time, rather
    // than being given up after the first refusal.
    EXPECT_GE(lines.Containing("MapManager.OnTick _mapViewManager").size(), 2u);
    EXPECT_EQ(scene.Updates().Count(), 2u) << "the tick is kept";
    EXPECT_GE(scene.Plugin.Views.Sent.size(), 2u) << "the plug-in still gets its view";
}

// From and To are values of the visibility counter, used for the tile root and the entity root
// alike.
struct CounterCase
{
    const char* Name;
    int From;
    int To;
    bool RootActiveBefore; // set by hand, to see whether the counter touches it
    bool RootActiveAfter;
};

class MapManagerCounters : public testing::TestWithParam<CounterCase>
{
};

// The roots are switched by hand between the two counter values, so that a needless SetActive
// would show. From 1 to 2 a root switched off by hand must stay off, and from 0 to -1 one switched
// on must stay on; only a crossing between 0 and 1 may change it.
TEST_P(MapManagerCounters, TouchTheRootOnlyWhenItsStateChanges)
{
    const auto& param = GetParam();
    MapManagerScene scene;
    (void)scene.Manager->Startup(0);
    scene.Manager->SetMapVisible(param.From);
    scene.Manager->SetEntitiesVisible(param.From);
    // Has to come after the From value, whose own change could otherwise overwrite it.
    scene.Manager->TileRoot()->SetActive(param.RootActiveBefore);
    scene.Manager->EntityRoot()->SetActive(param.RootActiveBefore);
    scene.Manager->SetMapVisible(param.To);
    scene.Manager->SetEntitiesVisible(param.To);
    EXPECT_EQ(scene.Manager->TileRoot()->ActiveSelf(), param.RootActiveAfter);
    EXPECT_EQ(scene.Manager->EntityRoot()->ActiveSelf(), param.RootActiveAfter);
    // The counter keeps the value it was given, even -1, and isn't cut off at zero.
    EXPECT_EQ(scene.Manager->MapVisible(), param.To);
}

INSTANTIATE_TEST_SUITE_P(Cases, MapManagerCounters,
                         testing::Values(CounterCase{"OneToTwoLeavesIt", 1, 2, false, false},
                                         CounterCase{"OneToZeroDeactivates", 1, 0, true, false},
                                         CounterCase{"ZeroToOneActivates", 0, 1, false, true},
                                         CounterCase{"ZeroToMinusOneLeavesIt", 0, -1, true, true}),
                         [](const auto& info) { return std::string(info.param.Name); });

// No fix is sent: the roots exist, inactive, from the first start-up call on.
TEST_F(MapManagerStartup, StartsWithBothRootsInactive)
{
    MapManagerScene scene;
    (void)scene.Manager->Startup(0);
    EXPECT_FALSE(scene.Manager->TileRoot()->ActiveSelf());
    EXPECT_FALSE(scene.Manager->EntityRoot()->ActiveSelf());
}

TEST_F(MapManagerStartup, ShutdownReleasesTheKitAndARestartStartsItAgain)
{
    MapManagerScene scene;
    Core::StaticCh<Mirrin::Location>::Set(Fix());
    ASSERT_TRUE(scene.StartUp());
    scene.Frame();
    // Shows that there were tiles to release, so the zero after the shutdown means something.
    EXPECT_GT(scene.Manager->TileCount(), 0u);
    // Goes before Shutdown, which then finishes in a single call.
    scene.Manager->BeforeShutdown();
    EXPECT_EQ(scene.Manager->Shutdown(0), Core::RepeatCall::Done);
    EXPECT_EQ(scene.Manager->TileCount(), 0u);
    EXPECT_EQ(scene.Manager->TileRoot(), nullptr);
    // The tile tick and the entity tick are both taken off, so no frame reaches a manager without
    // roots.
    EXPECT_EQ(scene.Updates().Count(), 0u);

    // No second fix is sent; the restart comes up with what the first run left behind.
    ASSERT_TRUE(scene.StartUp());
    EXPECT_FALSE(scene.Manager->KitFailed());
    scene.Frame();
    EXPECT_GT(scene.Manager->TileCount(), 0u);
    // Three after two runs, not six: the restart doesn't pile its listeners on top of the first
    // run's.
    EXPECT_EQ(scene.Listener.Types.size(), 3u) << "the stream's listeners are registered once per run";
}

} // namespace
} // namespace Ruvadi::Map::Tiles
