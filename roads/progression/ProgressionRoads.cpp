/*
 * Builds the progression part of the road table: one row for each road, holding its place, name,
 * option, step name and a callback that attaches it. The callbacks capture nothing and only
 * forward to a class's static Attach, so building the rows starts no road. A road does its work
 * from the object that its Attach creates.
 */
#include "roads/progression/ProgressionRoads.h"

#include "app/common/AppOptions.h"
#include "engine/Runtime.h"
#include "roads/base/IRoadHost.h"
#include "roads/progression/CampaignRoad.h"
#include "roads/progression/MissionsRoad.h"
#include "roads/progression/ProgressionRoadLines.h"
#include "roads/progression/TrainingRoad.h"
#include "roads/progression/TutorialRoadLines.h"
#include "roads/progression/TutorialSampleRoad.h"

#include <vector>

namespace Ruvadi::App
{

// Returns a fresh vector on each call, with the rows written in ascending place, from 40 to 720.
std::vector<RoadRow> ProgressionRoads()
{
    using Engine::Runtime;
    return {
        {40, "MissionsRoad", "--missions", MissionsRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, IRoadHost&)
         {
             MissionsRoad::Attach(runtime, options);
         }},
        {180, "ProgressionRoadLines", "", "",
         [](Runtime& runtime, const AppOptions&, IRoadHost&)
         {
             // The line printers depend on no option, so this callback and the next one leave the
             // options unnamed and pass only the runtime.
             ProgressionRoadLines::Attach(runtime);
         }},
        {190, "TutorialRoadLines", "", "",
         [](Runtime& runtime, const AppOptions&, IRoadHost&)
         {
             TutorialRoadLines::Attach(runtime);
         }},
        {640, "TutorialSampleRoad", "--tutorial-sample", TutorialSampleRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, IRoadHost&)
         {
             TutorialSampleRoad::Attach(runtime, options);
         }},
        // With --training: the hero's training nodes and avatar item cards, and a tier completed.
        {710, "TrainingRoad", "--training", TrainingRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, IRoadHost&)
         {
             // Attach itself checks whether the option was given, so the callback can be called
             // without a test here.
             TrainingRoad::Attach(runtime, options);
         }},
        // With --campaign: the campaign's summary, its next missions played, the summary again.
        {720, "CampaignRoad", "--campaign", CampaignRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, IRoadHost&)
         {
             CampaignRoad::Attach(runtime, options);
         }},
    };
}

} // namespace Ruvadi::App
