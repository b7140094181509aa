#include "combat/core/PassiveHelper.h"

namespace Ruvadi::Combat::Core
{

void PassiveHelper::RefreshPassiveStats(Actor& /*actor*/, Actor* /*current*/) {}

void PassiveHelper::RaiseBelowHealth(Actor& /*target*/, Actor* /*attacker*/, const NumberChange& /*change*/) {}

} // namespace Ruvadi::Combat::Core
