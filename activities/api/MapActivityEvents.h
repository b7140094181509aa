#pragma once
// The map activities' requests and news that the map screen hears, on their StaticCh: ask the alternate-reality
// select screen to open (the map screen's switch button), and the rift rescue's start and cancellation. No fields.
// Main thread only.

namespace Ruvadi::Activities
{

struct EvtOpenRealitySelect
{
};

struct EvtRiftRescueStart
{
};

struct EvtRiftRescueCancelled
{
};

} // namespace Ruvadi::Activities
