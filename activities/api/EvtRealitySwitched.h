#pragma once
// Sent on its StaticCh after the server moved the player into another alternate reality (the new current reality
// is already in the inventory); the map's reality visuals listen to it. No fields.

namespace Ruvadi::Activities
{

struct EvtRealitySwitched
{
};

} // namespace Ruvadi::Activities
