#pragma once
// Sent on its StaticCh whenever the player profile works out whether something on it is new for the player; the
// hub's profile button shows its badge while HasBadge is true. Main thread only.

namespace Ruvadi::Social
{

struct EvtPlayerProfileBadgesUpdated
{
    bool HasBadge = false;
};

} // namespace Ruvadi::Social
