#pragma once
// How the two controllers of the missions screen share the one daily missions update request: the missions
// controller asks for it (its away rows' count-downs end), the daily controller sends it, keeping at most one in
// flight, and tells both lists when its reply has rebuilt the records. Sent on static channels; main thread only.

namespace Ruvadi::Progression::Missions
{

// Asks the daily missions controller for an update request (nothing is sent while one is in flight).
struct EvtDailyMissionUpdateRequested
{
};

// The reply of an update request arrived (its records already applied), whatever its status.
struct EvtDailyMissionSlotsUpdated
{
};

} // namespace Ruvadi::Progression::Missions
