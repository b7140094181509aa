#pragma once
// Sent on its StaticCh when the player confirms the AR ground point with the placement button; the ground-plane
// step then reports the portal marker's position to whoever waits for it. Main thread only.

namespace Ruvadi::Map
{

struct EvtGroundPlaneSet
{
};

} // namespace Ruvadi::Map
