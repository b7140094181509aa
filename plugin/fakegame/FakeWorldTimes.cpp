/*
 * Moves the clock times inside one inventory record in place, so that a world read back later
 * keeps its countdowns in step with the client's clock. The record's kind selects which fields
 * hold such times, and Shift applies the same rule to each of them. Kinds not listed are left
 * untouched and answer false.
 */
#include "plugin/fakegame/FakeWorldTimes.h"

#include <limits>
#include <type_traits>

namespace Ruvadi::Plugin::FakeGame
{
namespace
{

// One time of either signedness, moved; false when it is unset.
template <class T> bool Shift(T& time, std::int64_t shiftMs)
{
    // Zero means unset and must stay so. With a shift of -7000, 9000 becomes 2000, and 5000 would
    // become -2000 and is held at 1.
    if (time == 0)
        return false;
    const auto moved = static_cast<std::int64_t>(time) + shiftMs;
    if constexpr (std::is_unsigned_v<T>)
        time = moved < 1 ? T{1} : static_cast<T>(moved);
    else
        time = moved < 1 ? T{1} : moved;
    return true;
}

} // namespace

bool ShiftClientTimes(Protos::Inventory::RuvadiInventoryItemProto& record, std::int64_t shiftMs)
{
    using Kind = Protos::Inventory::RuvadiInventoryItemProto::TypeOneofCase;
    bool shifted = false;
    switch (record.TypeCase())
    {
    case Kind::DailyMissionSlotStatus:
        if (auto& slot = record.MutableDailyMissionSlotStatus(); slot.IntervalTracker)
            shifted = Shift(slot.IntervalTracker.Mutable().ResetTime, shiftMs);
        break;
    case Kind::AwayMissionStatus:
        shifted = Shift(record.MutableAwayMissionStatus().ExpireTime, shiftMs);
        break;
    case Kind::PlayerCharacter:
        if (auto& hero = record.MutablePlayerCharacter(); hero.AvailabilityStatus)
        {
            auto& busy = hero.AvailabilityStatus.Mutable();
            shifted = Shift(busy.Start, shiftMs);
            // Shift stands left of the || so that it runs even when Start has already moved.
            shifted = Shift(busy.Expiry, shiftMs) || shifted;
        }
        break;
    case Kind::PoiInteractionStatus:
        shifted = Shift(record.MutablePoiInteractionStatus().LastCooldownEndTimestampMs, shiftMs);
        break;
    case Kind::PlayerStoreSlots:
        for (auto& location : record.MutablePlayerStoreSlots().SlotLocations)
            if (location.IntervalTracker)
                shifted = Shift(location.IntervalTracker.Mutable().ResetTime, shiftMs) || shifted;
        break;
    default:
        break;
    }
    return shifted;
}

} // namespace Ruvadi::Plugin::FakeGame
