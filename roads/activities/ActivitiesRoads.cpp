/*
 * Builds the rows that let the road table attach this area's roads. A row joins a place number,
 * the road's name, the option that asks for it and its step name to a function that calls the
 * road's Attach. Quests, the quest tracker and incidents also receive the host's scenario server;
 * the other three leave the host unused. The rows stand in rising order of place, from 30 to 740.
 */
#include "roads/activities/ActivitiesRoads.h"

#include "app/common/AppOptions.h"
#include "engine/Runtime.h"
#include "roads/activities/CinematicRoad.h"
#include "roads/activities/IncidentStartRoad.h"
#include "roads/activities/QuestRoad.h"
#include "roads/activities/QuestTrackerRoad.h"
#include "roads/activities/RiftRescueRoad.h"
#include "roads/activities/RingMatchRoad.h"
#include "roads/base/IRoadHost.h"
#include "roads/base/IScenarioServer.h"

#include <vector>

namespace Ruvadi::App
{

std::vector<RoadRow> ActivitiesRoads()
{
    using Engine::Runtime;
    // Building the vector attaches nothing. The lambdas capture nothing either, so a row holds no
    // reference that could outlive a runtime, its options or its host.
    return {
        {30, "QuestRoad", "--quest", QuestRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, IRoadHost& services)
         {
             QuestRoad::Attach(runtime, options, &services.Scenario());
         }},
        {60, "QuestTrackerRoad", "--quest-tracker", QuestTrackerRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, IRoadHost& services)
         {
             QuestTrackerRoad::Attach(runtime, options, &services.Scenario());
         }},
        {70, "RingMatchRoad", "--ring-match", RingMatchRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, IRoadHost&)
         {
             RingMatchRoad::Attach(runtime, options);
         }},
        {580, "CinematicRoad", "--cinematic", CinematicRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, IRoadHost&)
         {
             // No test for an empty --cinematic is needed here: Attach makes it, and still
             // registers the observers that print the cinematics' lines.
             CinematicRoad::Attach(runtime, options);
         }},
        {600, "IncidentStartRoad", "--incident", IncidentStartRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, IRoadHost& services)
         {
             IncidentStartRoad::Attach(runtime, options, &services.Scenario());
         }},
        // The rift rescue's lines on every run; with --rift-shots, the scripted player of a tapped rift rescue.
        {740, "RiftRescueRoad", "--rift-shots", RiftRescueRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, IRoadHost&)
         {
             RiftRescueRoad::Attach(runtime, options);
         }},
    };
}

} // namespace Ruvadi::App
