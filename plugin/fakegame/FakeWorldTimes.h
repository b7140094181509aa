#pragma once
// The times in the player's records that the fake game server's handlers count against the client's clock: when a
// daily mission slot and a store location reset, when an away mission and a hero's busy period end, and when a POI's
// supply-drop cooldown ends. A world read back at the next start moves them by the time between the runs (the key
// tracker counts on the host's wall clock, so its times need no move). Pure; any thread.
//
//     if (ShiftClientTimes(record, -elapsedMs))
//         world.Put(record);

#include "protocol/inventory/RuvadiInventory.msg.h"

#include <cstdint>

namespace Ruvadi::Plugin::FakeGame
{

// Moves each such time of the record that is set (not 0) by shiftMs, never to 0 or below, which would read as
// unset: at most to the first millisecond. False when the record holds none.
bool ShiftClientTimes(Protos::Inventory::RuvadiInventoryItemProto& record, std::int64_t shiftMs);

} // namespace Ruvadi::Plugin::FakeGame
