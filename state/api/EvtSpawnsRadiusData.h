#pragma once
// Whether the map shows the radii around the player within which spawns are visible and can be interacted with,
// and their sizes. A value the map's spawn radius display keeps as its current data; nobody sends it.

namespace Ruvadi::State
{

struct EvtSpawnsRadiusData
{
    bool Active = false;
    float VisibilityRadius = 0.0F;
    float InteractionRadius = 0.0F;
};

} // namespace Ruvadi::State
