#pragma once
// A clock that moves only when told: tests and fixed-step runs advance it before each frame. Thread-safe reads.

#include "engine/IClock.h"

#include <atomic>

namespace Ruvadi::Engine
{

class ManualClock final : public IClock
{
public:
    explicit ManualClock(std::int64_t unixMillis = 1'700'000'000'000) : m_unixMillis(unixMillis) {}

    [[nodiscard]] double MonotonicSeconds() const override { return m_seconds.load(); }
    [[nodiscard]] std::int64_t UnixMillis() const override { return m_unixMillis.load(); }

    // Moves both clocks on; the wall clock by the same span, rounded to whole milliseconds.
    void Advance(double seconds)
    {
        m_seconds.store(m_seconds.load() + seconds);
        m_unixMillis.fetch_add(static_cast<std::int64_t>(seconds * 1000.0 + (seconds >= 0 ? 0.5 : -0.5)));
    }
    void SetUnixMillis(std::int64_t unixMillis) { m_unixMillis.store(unixMillis); }

private:
    std::atomic<double> m_seconds{0.0};
    std::atomic<std::int64_t> m_unixMillis;
};

} // namespace Ruvadi::Engine
