#pragma once
// The device's local time as the fitness summaries need it: the offset from UTC at an instant, and the conversions
// between UTC instants and local wall-clock times (in milliseconds). HostTimeZone is the machine's zone; tests give
// a zone of their own with a daylight-saving change. Any thread.
//
//     const auto local = ToLocal(zone, utcNow);      // wall-clock time in that zone
//     const auto back = ToUtc(zone, local);          // the instant again

#include <chrono>

namespace Corvane::Platform::StrideLink
{

using UtcMillis = std::chrono::sys_time<std::chrono::milliseconds>;
using LocalMillis = std::chrono::local_time<std::chrono::milliseconds>;

class ILocalTimeZone
{
public:
    virtual ~ILocalTimeZone() = default;
    // Local wall-clock time minus UTC at the instant.
    [[nodiscard]] virtual std::chrono::seconds UtcOffsetAt(std::chrono::sys_seconds instant) const = 0;
};

// The zone of the machine the client runs on (its C library's local time).
class HostTimeZone final : public ILocalTimeZone
{
public:
    [[nodiscard]] std::chrono::seconds UtcOffsetAt(std::chrono::sys_seconds instant) const override;
};

[[nodiscard]] LocalMillis ToLocal(const ILocalTimeZone& zone, UtcMillis instant);
// A wall-clock time that a change of offset skips or repeats maps to an instant within that change.
[[nodiscard]] UtcMillis ToUtc(const ILocalTimeZone& zone, LocalMillis local);

} // namespace Corvane::Platform::StrideLink
