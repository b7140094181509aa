#pragma once
// The telemetry library's clocks over the engine's clock (the app's system clock, the tests' ManualClock). NowMs is
// the local wall-clock time counted as if it were UTC (what record timestamps and spool file names carry), UtcNowMs
// the true Unix time; elapsed times (flush interval, settings timer) are measured on MonotonicMs, which no clock
// change or daylight-saving shift moves. Any thread may read it; the zone offset may change while others read.

#include <atomic>
#include <chrono>
#include <cstdint>

namespace Ruvadi::Engine
{
class IClock;
}

namespace Corvane::Platform::Analytics::Telemetry::Utils
{

class TimeUtil final
{
public:
    // Ticks of 100 ns, the unit of a date and time.
    static constexpr std::int64_t TICKS_PER_MS = 10000;
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

    // The clock is borrowed and must outlive this object. zoneOffsetMs is local time minus UTC.
    explicit TimeUtil(const Ruvadi::Engine::IClock& clock, std::int64_t zoneOffsetMs = 0);

    // Milliseconds from UNIX_EPOCH (1970-01-01 00:00, no zone attached) of a date and time given in ticks from
    // that epoch, truncated toward zero.
    [[nodiscard]] static constexpr std::int64_t DateTimeToTimestamp(Ticks sinceEpoch)
    {
        return sinceEpoch.count() / TICKS_PER_MS;
    }

    [[nodiscard]] std::int64_t NowMs() const;
    [[nodiscard]] std::int64_t UtcNowMs() const;
    // Milliseconds on the monotonic clock, from an arbitrary origin: only differences mean anything.
    [[nodiscard]] std::int64_t MonotonicMs() const;

    [[nodiscard]] std::int64_t ZoneOffsetMs() const { return m_zoneOffsetMs.load(std::memory_order_relaxed); }
    // A time-zone change or daylight-saving shift of the device.
    void SetZoneOffsetMs(std::int64_t zoneOffsetMs) { m_zoneOffsetMs.store(zoneOffsetMs, std::memory_order_relaxed); }

    // The device's offset of local time from UTC at the given Unix time, from the operating system's zone data;
    // for the host that builds the TimeUtil of a real run.
    [[nodiscard]] static std::int64_t SystemZoneOffsetMs(std::int64_t unixMs);

private:
    const Ruvadi::Engine::IClock& m_clock;
    std::atomic<std::int64_t> m_zoneOffsetMs;
};

} // namespace Corvane::Platform::Analytics::Telemetry::Utils
