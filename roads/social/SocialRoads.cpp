/*
 * Lists the social roads as table rows, pairing a place, a name, an option and a step name with a
 * function that attaches the road. Building the rows starts nothing; a road comes into being when
 * its row's function is called with the runtime and the options. Those functions ignore the road
 * host and forward to the road's own Attach.
 */
#include "roads/social/SocialRoads.h"

#include "app/common/AppOptions.h"
#include "engine/Runtime.h"
#include "roads/base/IRoadHost.h"
#include "roads/social/FriendsRoad.h"
#include "roads/social/InboxRoad.h"
#include "roads/social/NotificationsRoad.h"
#include "roads/social/ProfileRoad.h"
#include "roads/social/SocialCallsRoad.h"
#include "roads/social/TeamUpRoad.h"
#include "roads/social/ToastRoad.h"

#include <vector>

namespace Ruvadi::App
{

// Returns a fresh vector by value. The attach functions capture nothing, so a row may be copied or
// kept after this call.
std::vector<RoadRow> SocialRoads()
{
    using Engine::Runtime;
    // The first number is the row's place among the rows of every area, not an index in this list.
    // The places rise from 90 to 490 with gaps between them.
    return {
        {90, "InboxRoad", "--inbox", InboxRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, IRoadHost&)
         {
             InboxRoad::Attach(runtime, options);
         }},
        {100, "TeamUpRoad", "--team-up", TeamUpRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, IRoadHost&)
         {
             TeamUpRoad::Attach(runtime, options);
         }},
        {110, "FriendsRoad", "--friends", FriendsRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, IRoadHost&)
         {
             FriendsRoad::Attach(runtime, options);
         }},
        // Every run: the profile picture's line comes when the screens come up.
        {230, "ProfileRoad", "", ProfileRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, IRoadHost&)
         {
             // With no option named in its row, the road has to work out from the options itself
             // what was asked.
             ProfileRoad::Attach(runtime, options);
         }},
        {310, "NotificationsRoad", "", "",
         [](Runtime& runtime, const AppOptions& options, IRoadHost&)
         {
             NotificationsRoad::Attach(runtime, options);
         }},
        {410, "SocialCallsRoad", "--social-calls", SocialCallsRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, IRoadHost&)
         {
             SocialCallsRoad::Attach(runtime, options);
         }},
        // Its lines print on every run; the toast scenario gives it its pacing step.
        {490, "ToastRoad", "--scenario", ToastRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, IRoadHost&)
         {
             ToastRoad::Attach(runtime, options);
         }},
    };
}

} // namespace Ruvadi::App
