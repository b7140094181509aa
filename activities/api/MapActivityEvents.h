#pragma once
// The map activities' requests and news that the map screen hears, on their StaticCh: ask the alternate-reality
// select screen to open (the map screen's switch button); the rift rescue's start and cancellation come with the rift
// rescue's events. No fields. Main thread only.

#include "activities/api/RiftRescueEvents.h"

namespace Ruvadi::Activities
{

struct EvtOpenRealitySelect
{
};

} // namespace Ruvadi::Activities
