/*
 * Builds the two table rows that tie an option to a road. Each row carries a number, a name, the
 * option, the road's step and a captureless function that passes the runtime and the options to
 * the road's Attach and ignores the host.
 */
#include "samples/DevSampleRoads.h"

#include "app/common/AppOptions.h"
#include "engine/Runtime.h"
#include "roads/base/IRoadHost.h"
#include "samples/DevPanelsRoad.h"
#include "samples/TestSceneRoad.h"

namespace Ruvadi::App
{

std::vector<RoadRow> DevSampleRoads()
{
    using Engine::Runtime;
    return {
        {370, "DevPanelsRoad", "--dev-panels", DevPanelsRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, IRoadHost&)
         {
             DevPanelsRoad::Attach(runtime, options);
         }},
        {380, "TestSceneRoad", "--test-scene", TestSceneRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, IRoadHost&)
         {
             TestSceneRoad::Attach(runtime, options);
         }},
    };
}

} // namespace Ruvadi::App
