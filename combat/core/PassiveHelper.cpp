#include "combat/core/PassiveHelper.h"

namespace Ruvadi::Combat::Core
{

void PassiveHelper::RefreshPassiveStats(Actor& /*actor*/, Actor* /*current*/) {}

void PassiveHelper::RaiseBelowHealth(Actor& /*target*/, Actor* /*attacker*/, const NumberChange& /*change*/) {}

void PassiveHelper::RaiseDeath(Actor& /*dying*/, bool /*runNow*/) {}

} // namespace Ruvadi::Combat::Core
