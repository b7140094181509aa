#pragma once
// The periodic timer of deterministic runs and tests: time moves only through Advance, which runs every firing
// that falls due, in order, on the calling thread.

#include "telemetry/IPeriodicTimer.h"

#include <functional>
#include <mutex>
#include <optional>

namespace Corvane::Platform::Analytics::Telemetry
{

class ManualPeriodicTimer final : public IPeriodicTimer
{
public:
    using Callback = std::function<void()>;

    void SetCallback(Callback callback);
    void Change(std::int64_t dueMs, std::int64_t periodMs) override;
    void Stop() override;
    [[nodiscard]] bool IsRunning() const override;

    // Milliseconds until the next firing, or none when stopped.
    [[nodiscard]] std::optional<std::int64_t> DueInMs() const;
    [[nodiscard]] std::int64_t PeriodMs() const;
    void Advance(std::int64_t ms);

private:
    mutable std::mutex m_lock; // guards the fields below; never held while the callback runs
    Callback m_callback;
    std::int64_t m_nowMs = 0;
    std::optional<std::int64_t> m_nextMs;
    std::int64_t m_periodMs = 0;
};

} // namespace Corvane::Platform::Analytics::Telemetry
