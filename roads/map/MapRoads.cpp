/*
 * Builds the map area's rows of the road table, each with its place, the road's name, its option,
 * its step and a function that attaches the road to the runtime. Roads that need the device moved
 * do not see the scenario server itself: small adapters wrap it in the start, done, position and
 * heading functions those roads ask for. Two faction roads and the lost-signal road reach the
 * server more directly, by pointer or by a single lambda. Nothing runs while the table is built;
 * the server is asked for only when a row's function is called.
 */
#include "roads/map/MapRoads.h"

#include "app/common/AppOptions.h"
#include "core/Singleton.h"
#include "engine/Runtime.h"
#include "platform/mirrin/IDeviceManager.h"
#include "platform/mirrin/IMirrinPlugin.h"
#include "roads/base/IRoadHost.h"
#include "roads/base/IScenarioServer.h"
#include "roads/map/DriveRoad.h"
#include "roads/map/FactionBasePushRoad.h"
#include "roads/map/FactionRoomsRoad.h"
#include "roads/map/GpsLostRoad.h"
#include "roads/map/KeyPanelRoad.h"
#include "roads/map/MapLocationView.h"
#include "roads/map/MapTapRoad.h"
#include "roads/map/MapTransitionRoad.h"
#include "roads/map/MapViewRoad.h"
#include "roads/map/PlaySecondsRoad.h"
#include "roads/map/RealityRoad.h"
#include "roads/map/RealitySelectRoad.h"
#include "roads/map/RecentreRoad.h"
#include "roads/map/SpeedRoadLines.h"
#include "roads/map/WalkToRoad.h"

#include <optional>
#include <vector>

namespace Ruvadi::App
{

namespace
{

// The server side's walk of the device fix (the fake backend's), for the recentre scenario; the services outlive
// the roads.
RecentreRoad::Walk ServerWalk(IScenarioServer& scenario)
{
    // The functions hold the server by reference, so the Walk can be copied freely but must not be
    // called once the server is gone.
    RecentreRoad::Walk walk;
    walk.Start = [&scenario](double northMetres, double stepMetres)
    {
        // The third argument is the time between steps, which ServerDrive fills from its caller.
        // RecentreRoad's Start has no such parameter, so it is fixed at zero here.
        scenario.StartLocationWalk(northMetres, stepMetres, 0.0);
    };
    walk.Done = [&scenario]
    {
        return scenario.LocationWalkDone();
    };
    return walk;
}

// Bridges two sources: the position is read from the platform plug-in, as the app sees it, while
// the walk is started and watched on the scenario server.
WalkToRoad::Device ServerWalkTo(IScenarioServer& scenario)
{
    WalkToRoad::Device device;
    device.Position = []() -> std::optional<WalkToRoad::Point>
    {
        // Looked up at each call and not captured, so the function can be made before the plug-in
        // is installed and follows a plug-in installed later.
        auto* plugin = Core::Singleton<Corvane::Platform::Mirrin::IMirrinPlugin>::Get(); // Get: none: no device
        if (plugin == nullptr)
            return std::nullopt;
        const auto fix = plugin->DeviceManager().CurrentLocation();
        // Copies the two coordinates into the road's own Point, so the road needs none of the
        // platform's location types.
        return WalkToRoad::Point{fix.LatitudeDeg, fix.LongitudeDeg};
    };
    device.WalkTo =
        [&scenario](double latitudeDeg, double longitudeDeg, double metresPerSecond, double stepEverySeconds)
    {
        // The server's answer is returned to the road as it is. The order is latitude, longitude,
        // speed in metres per second, then seconds between steps; all four are doubles, so a
        // swapped pair would still compile.
        return scenario.StartLocationWalkTo(latitudeDeg, longitudeDeg, metresPerSecond, stepEverySeconds);
    };
    device.Done = [&scenario]
    {
        // The question names no walk, and the recentre walk and the drive ask the same one, so the
        // answer is not tied to the road that started the movement.
        return scenario.LocationWalkDone();
    };
    return device;
}

// Uses the same server call as ServerWalk, but lets the road choose the time between steps and
// adds the compass, which the walk does not have.
DriveRoad::Device ServerDrive(IScenarioServer& scenario)
{
    DriveRoad::Device device;
    device.Start = [&scenario](double northMetres, double stepMetres, double stepEverySeconds)
    {
        scenario.StartLocationWalk(northMetres, stepMetres, stepEverySeconds);
    };
    device.Done = [&scenario]
    {
        return scenario.LocationWalkDone();
    };
    device.Heading = [&scenario](double headingDeg, double timestampS)
    {
        // The heading is in degrees and its timestamp in seconds; both are passed on unchanged, so
        // the road supplies the clock.
        scenario.SetCompassHeading(headingDeg, timestampS);
    };
    return device;
}

} // namespace

// Returns a new vector at each call. Places rise from 80 to 610 with gaps, so a row can be put in
// without renumbering the rest: 535 sits between the drive at 530 and the map view at 540. The
// place decides the order among all areas' rows, so changing a number moves the road. The name is
// unique here, but the option is not, as three rows carry --scenario.
std::vector<RoadRow> MapRoads()
{
    using Engine::Runtime;
    return {
        {80, "RealityRoad", "--switch-reality", RealityRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, IRoadHost&)
         {
             // The row's function does not test the option; it hands over the whole set of
             // options, as the other rows that take options do.
             RealityRoad::Attach(runtime, options);
         }},
        {120, "RealitySelectRoad", "--reality-select", RealitySelectRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, IRoadHost&)
         {
             RealitySelectRoad::Attach(runtime, options);
         }},
        // Its panel line prints on every run; the option collects the keys.
        {450, "KeyPanelRoad", "--collect-keys", KeyPanelRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, IRoadHost&)
         {
             KeyPanelRoad::Attach(runtime, options);
         }},
        // The fake backend walks the device fix; the road waits for the walk and the tiles it brings.
        {500, "RecentreRoad", "--scenario", RecentreRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, IRoadHost& services)
         {
             // The server is fetched when the row is attached, and the Walk made from it keeps
             // that reference for as long as the road holds it.
             RecentreRoad::Attach(runtime, options, ServerWalk(services.Scenario()));
         }},
        // The map's own camera once landed; under the developer view when one is asked for.
        {510, "MapLocationView", "", "",
         [](Runtime& runtime, const AppOptions& options, IRoadHost&)
         {
             MapLocationView::Attach(runtime, options);
         }},
        {520, "SpeedRoadLines", "", "",
         [](Runtime& runtime, const AppOptions&, IRoadHost&)
         {
             SpeedRoadLines::Attach(runtime);
         }},
        // The fake backend drives the device; the road waits for the drive.
        {530, "DriveRoad", "--scenario", DriveRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, IRoadHost& services)
         {
             DriveRoad::Attach(runtime, options, ServerDrive(services.Scenario()));
         }},
        // The fake backend holds the device's fixes; the road waits for the bad-signal prompt to open and close.
        {535, "GpsLostRoad", "--scenario", GpsLostRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, IRoadHost& services)
         {
             // The capture binds to the server itself and not to the host parameter, whose name
             // ends with this call. What the server answers to the hold goes back to the road.
             GpsLostRoad::Attach(runtime, options,
                                 [&scenario = services.Scenario()](double seconds)
                                 { return scenario.HoldLocationFixes(seconds); });
         }},
        {540, "MapViewRoad", "--map-view", MapViewRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, IRoadHost&)
         {
             MapViewRoad::Attach(runtime, options);
         }},
        // The fake backend walks the device fix; a tap waits for its entity to come in reach.
        {545, "WalkToRoad", "--walk-to", WalkToRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, IRoadHost& services)
         {
             WalkToRoad::Attach(runtime, options, ServerWalkTo(services.Scenario()));
         }},
        {550, "MapTapRoad", "--tap-map-entity", MapTapRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, IRoadHost&)
         {
             MapTapRoad::Attach(runtime, options);
         }},
        {560, "FactionBasePushRoad", "", FactionBasePushRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, IRoadHost& services)
         {
             // Takes the server's address instead of wrapped functions, so this road, like
             // FactionRoomsRoad below, can call anything the server offers. The pointer comes from
             // a reference and is therefore not null here.
             FactionBasePushRoad::Attach(runtime, options, &services.Scenario());
         }},
        {570, "FactionRoomsRoad", "--faction-rooms", FactionRoomsRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, IRoadHost& services)
         {
             FactionRoomsRoad::Attach(runtime, options, &services.Scenario());
         }},
        {590, "MapTransitionRoad", "--map-transition", MapTransitionRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, IRoadHost&)
         {
             MapTransitionRoad::Attach(runtime, options);
         }},
        {610, "PlaySecondsRoad", "--play-seconds", PlaySecondsRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, IRoadHost&)
         {
             PlaySecondsRoad::Attach(runtime, options);
         }},
    };
}

} // namespace Ruvadi::App
