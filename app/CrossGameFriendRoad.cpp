// The road's "friend" entry of --crossgame (app/CrossGameRoad.h). This screen is not in this build yet: the entry says
// so and ends.
#include "app/CrossGameRoad.h"

namespace Ruvadi::App
{

void RunCrossGameFriend(CrossGameHost& host)
{
    host.NotBuilt();
}

} // namespace Ruvadi::App
