#include "app/RoadTable.h"

#include "roads/activities/ActivitiesRoads.h"
#include "roads/combat/CombatRoads.h"
#include "roads/contacts/ContactsRoads.h"
#include "roads/dev/DevRoads.h"
#include "roads/device/DeviceRoads.h"
#include "roads/economy/EconomyRoads.h"
#include "roads/login/LoginRoads.h"
#include "roads/map/MapRoads.h"
#include "roads/progression/ProgressionRoads.h"
#include "roads/social/SocialRoads.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace Ruvadi::App
{

std::vector<RoadArea> RoadAreas()
{
    return {
        {"map", MapRoads()},
        {"combat", CombatRoads()},
        {"login", LoginRoads()},
        {"activities", ActivitiesRoads()},
        {"progression", ProgressionRoads()},
        {"economy", EconomyRoads()},
        {"social", SocialRoads()},
        {"device", DeviceRoads()},
        {"contacts", ContactsRoads()},
        {"dev", DevRoads()},
    };
}

std::vector<RoadRow> RoadTable()
{
    std::vector<RoadRow> rows;
    for (auto& area : RoadAreas())
        std::move(area.Roads.begin(), area.Roads.end(), std::back_inserter(rows));
    std::stable_sort(rows.begin(), rows.end(), [](const RoadRow& a, const RoadRow& b) { return a.Place < b.Place; });
    return rows;
}

} // namespace Ruvadi::App
