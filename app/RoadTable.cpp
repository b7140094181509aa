/*
 * Gathers the option and road rows of the area folders and flattens the roads into one list sorted
 * by place. RoadAreas builds everything afresh at each call, and RoadTable consumes such a fresh
 * result, so neither keeps state between calls.
 */
#include "app/RoadTable.h"

#include "roads/activities/ActivitiesOptions.h"
#include "roads/activities/ActivitiesRoads.h"
#include "roads/combat/CombatOptions.h"
#include "roads/combat/CombatRoads.h"
#include "roads/contacts/ContactsOptions.h"
#include "roads/contacts/ContactsRoads.h"
#include "roads/dev/DevOptions.h"
#include "roads/dev/DevRoads.h"
#include "roads/device/DeviceOptions.h"
#include "roads/device/DeviceRoads.h"
#include "roads/economy/EconomyOptions.h"
#include "roads/economy/EconomyRoads.h"
#include "roads/login/LoginOptions.h"
#include "roads/login/LoginRoads.h"
#include "roads/map/MapOptions.h"
#include "roads/map/MapRoads.h"
#include "roads/progression/ProgressionOptions.h"
#include "roads/progression/ProgressionRoads.h"
#include "roads/social/SocialOptions.h"
#include "roads/social/SocialRoads.h"
#include "samples/DevSampleRoads.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace Ruvadi::App
{

std::vector<RoadArea> RoadAreas()
{
    // The dev area has two sources: its own roads first, then those of the samples, listed under
    // the one heading "dev".
    std::vector<RoadRow> devRoads = DevRoads();
    std::ranges::move(DevSampleRoads(), std::back_inserter(devRoads));
    return {
        {"map", MapOptions(), MapRoads()},
        {"combat", CombatOptions(), CombatRoads()},
        {"login", LoginOptions(), LoginRoads()},
        {"activities", ActivitiesOptions(), ActivitiesRoads()},
        {"progression", ProgressionOptions(), ProgressionRoads()},
        {"economy", EconomyOptions(), EconomyRoads()},
        {"social", SocialOptions(), SocialRoads()},
        {"device", DeviceOptions(), DeviceRoads()},
        {"contacts", ContactsOptions(), ContactsRoads()},
        {"dev", DevOptions(), std::move(devRoads)},
    };
}

std::vector<RoadRow> RoadTable()
{
    std::vector<RoadRow> rows;
    // The temporary lives until the loop ends, so its rows can be moved out instead of copied.
    for (auto& area : RoadAreas())
        std::move(area.Roads.begin(), area.Roads.end(), std::back_inserter(rows));
    // Stable, so rows with equal places keep the area order above: map at 20, combat at 10 and dev
    // at 20 come out as combat, map, dev.
    std::stable_sort(rows.begin(), rows.end(), [](const RoadRow& a, const RoadRow& b) { return a.Place < b.Place; });
    return rows;
}

} // namespace Ruvadi::App
