#pragma once
// The game's one source of "now": the device clock plus the time warp the server sets per player, and the short
// texts and conversions of times. Installed at boot as Singleton<IClockManager>; main thread only.

#include "state/api/ClockDateTime.h"

#include <cstdint>
#include <string>

namespace Ruvadi::State
{

class IClockManager
{
public:
    virtual ~IClockManager() = default;

    [[nodiscard]] virtual ClockDateTime GetNow() const = 0;
    [[nodiscard]] virtual ClockDateTime GetNowUtc() const = 0;
    // Whole Unix seconds and milliseconds of GetNowUtc (rounded down).
    [[nodiscard]] virtual std::uint64_t GetNowUtcInSeconds() const = 0;
    [[nodiscard]] virtual std::uint64_t GetNowUtcInMilliseconds() const = 0;
    // lhs - rhs, wrapping, read as signed.
    [[nodiscard]] virtual std::int64_t GetDiff(std::uint64_t lhs, std::uint64_t rhs) const = 0;
    // "1h 1m 1s" for 3661 seconds; empty for a negative time.
    [[nodiscard]] virtual std::string GetTimeLeftStr(std::int64_t timeLeftSeconds) const = 0;
    // A date-time not marked UTC is the device's local time.
    [[nodiscard]] virtual std::int64_t DateTimeToMs(ClockDateTime dateTime) const = 0;
    [[nodiscard]] virtual ClockDateTime MsToDateTime(std::int64_t ms) const = 0;
};

} // namespace Ruvadi::State
