/*
 * Builds the economy's rows of the road table, each with a place, a road's name, its option, its
 * step and a function that attaches it. The functions ignore the host and pass the runtime and the
 * options on. What happens when an option was not given is left to the road: CraftRoad::Attach
 * then creates nothing, while PoolRoad::Attach creates its road all the same.
 */
#include "roads/economy/EconomyRoads.h"

#include "app/common/AppOptions.h"
#include "engine/Runtime.h"
#include "roads/base/IRoadHost.h"
#include "roads/economy/CraftRoad.h"
#include "roads/economy/PoolRoad.h"
#include "roads/economy/RewardSampleRoad.h"
#include "roads/economy/StoreLibraryRoad.h"
#include "roads/economy/StoreRoad.h"
#include "roads/economy/StoreScreensRoad.h"
#include "roads/economy/VaultRoad.h"

#include <vector>

namespace Ruvadi::App
{

std::vector<RoadRow> EconomyRoads()
{
    using Engine::Runtime;
    // The places rise from 20 to 700 with gaps, which leaves room for rows in between. They are
    // ordered together with other areas' rows, so a changed number can also move a road past roads
    // that are not listed here.
    return {
        {20, "PoolRoad", "--pool-fight", PoolRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, IRoadHost&)
         {
             PoolRoad::Attach(runtime, options);
         }},
        {50, "StoreScreensRoad", "--store-screens", StoreScreensRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, IRoadHost&)
         {
             StoreScreensRoad::Attach(runtime, options);
         }},
        {460, "VaultRoad", "--vault", VaultRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, IRoadHost&)
         {
             VaultRoad::Attach(runtime, options);
         }},
        {470, "StoreRoad", "--store", StoreRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, IRoadHost&)
         {
             StoreRoad::Attach(runtime, options);
         }},
        // The catalogue line (--store-catalog) and the purchases (--buy-sku) of the store library.
        {480, "StoreLibraryRoad", "--buy-sku", StoreLibraryRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, IRoadHost&)
         {
             StoreLibraryRoad::Attach(runtime, options);
         }},
        {660, "RewardSampleRoad", "--reward-sample", RewardSampleRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, IRoadHost&)
         {
             RewardSampleRoad::Attach(runtime, options);
         }},
        {700, "CraftRoad", "--craft", CraftRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, IRoadHost&)
         {
             CraftRoad::Attach(runtime, options);
         }},
    };
}

} // namespace Ruvadi::App
