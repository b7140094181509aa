#pragma once
// A timer that calls its callback once after a due time and then every period, on a pool thread in a run and
// from Advance in tests (ManualPeriodicTimer). Changing or stopping it may be done from any thread.

#include <cstdint>

namespace Corvane::Platform::Analytics::Telemetry
{

class IPeriodicTimer
{
public:
    virtual ~IPeriodicTimer() = default;
    // Fires after dueMs, then every periodMs (0: once only).
    virtual void Change(std::int64_t dueMs, std::int64_t periodMs) = 0;
    virtual void Stop() = 0;
    [[nodiscard]] virtual bool IsRunning() const = 0;
};

} // namespace Corvane::Platform::Analytics::Telemetry
