/*
 * Ties each device road's place, name, command-line flag and step name to a function that attaches
 * it to a runtime. The functions capture nothing, so the returned rows hold no runtime or options
 * and can be built before either exists. Roads that need the scenario server take its address from
 * the host when they attach; the others leave the host unused.
 */
#include "roads/device/DeviceRoads.h"

#include "app/common/AppOptions.h"
#include "engine/Runtime.h"
#include "roads/base/IRoadHost.h"
#include "roads/base/IScenarioServer.h"
#include "roads/device/MarketingLinkRoad.h"
#include "roads/device/NewsfeedRoad.h"
#include "roads/device/SoundRoad.h"
#include "roads/device/StrideLinkProbeRoad.h"
#include "roads/device/StrideLinkRoad.h"
#include "roads/device/TelemetryFakeRoad.h"
#include "roads/device/UARoad.h"

#include <vector>

namespace Ruvadi::App
{

std::vector<RoadRow> DeviceRoads()
{
    using Engine::Runtime;
    // Places rise down the list and settle where a row stands among the other areas' rows, so the
    // number, not the position here, is what counts once the areas are joined.
    return {
        {260, "MarketingLinkRoad", "--marketing-link", MarketingLinkRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, IRoadHost&)
         {
             MarketingLinkRoad::Attach(runtime, options);
         }},
        {270, "UARoad", "", "",
         [](Runtime& runtime, const AppOptions& options, IRoadHost& services)
         {
             UARoad::Attach(runtime, options, &services.Scenario());
         }},
        {290, "StrideLinkRoad", "--stridelink", StrideLinkRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, IRoadHost& services)
         {
             StrideLinkRoad::Attach(runtime, options, &services.Scenario());
         }},
        {300, "StrideLinkProbeRoad", "--stridelink-probe", StrideLinkProbeRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, IRoadHost& services)
         {
             // The probe keeps this pointer for later frames and for its logout handler, so the
             // scenario server has to outlive the road.
             StrideLinkProbeRoad::Attach(runtime, options, &services.Scenario());
         }},
        {320, "NewsfeedRoad", "--newsfeed-read", NewsfeedRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, IRoadHost&)
         {
             NewsfeedRoad::Attach(runtime, options);
         }},
        {350, "TelemetryFakeRoad", "", "",
         [](Runtime& runtime, const AppOptions&, IRoadHost& services)
         {
             // This row has no flag or step name, and the road is not given the options.
             TelemetryFakeRoad::Attach(runtime, &services.Scenario());
         }},
        // The vibration line at boot on every run; the journal's lines with --sound-log; the music slider's drag.
        {730, "SoundRoad", "--music-volume", SoundRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, IRoadHost&)
         {
             SoundRoad::Attach(runtime, options);
         }},
    };
}

} // namespace Ruvadi::App
