#include "telemetry/ManualTimerSet.h"

#include <algorithm>
#include <utility>

namespace Corvane::Platform::Analytics::Telemetry
{
namespace
{
// What the factory hands out: stopping and dropping the set's timer when it goes. A firing in progress holds its
// own reference, so the timer outlives it.
class SetTimer final : public IPeriodicTimer
{
public:
    explicit SetTimer(std::shared_ptr<ManualPeriodicTimer> timer) : m_timer(std::move(timer)) {}
    ~SetTimer() override { m_timer->Stop(); }
    SetTimer(const SetTimer&) = delete;
    SetTimer& operator=(const SetTimer&) = delete;

    void Change(std::int64_t dueMs, std::int64_t periodMs) override { m_timer->Change(dueMs, periodMs); }
    void Stop() override { m_timer->Stop(); }
    [[nodiscard]] bool IsRunning() const override { return m_timer->IsRunning(); }

private:
    std::shared_ptr<ManualPeriodicTimer> m_timer;
};
} // namespace

ManualTimerSet::ManualTimerSet() : m_family(std::make_shared<Family>()) {}

std::vector<std::shared_ptr<ManualPeriodicTimer>> ManualTimerSet::Family::Live()
{
    std::lock_guard lock(Lock);
    std::vector<std::shared_ptr<ManualPeriodicTimer>> live;
    std::erase_if(Timers, [](const std::weak_ptr<ManualPeriodicTimer>& timer) { return timer.expired(); });
    for (const auto& weak : Timers)
        if (auto timer = weak.lock())
            live.push_back(std::move(timer));
    return live;
}

TimerFactory ManualTimerSet::Factory() const
{
    return [weakFamily =
                std::weak_ptr<Family>(m_family)](std::function<void()> callback) -> std::unique_ptr<IPeriodicTimer>
    {
        auto timer = std::make_shared<ManualPeriodicTimer>();
        timer->SetCallback(std::move(callback));
        if (const auto family = weakFamily.lock())
        {
            std::lock_guard lock(family->Lock);
            family->Timers.push_back(timer);
        }
        return std::make_unique<SetTimer>(std::move(timer));
    };
}

std::optional<std::int64_t> ManualTimerSet::NextDueInMs() const
{
    std::optional<std::int64_t> next;
    for (const auto& timer : m_family->Live())
        if (const auto due = timer->DueInMs(); due && (!next || *due < *next))
            next = *due;
    return next;
}

std::size_t ManualTimerSet::RunningTimers() const
{
    const auto live = m_family->Live();
    return static_cast<std::size_t>(
        std::count_if(live.begin(), live.end(), [](const auto& timer) { return timer->IsRunning(); }));
}

void ManualTimerSet::Advance(std::int64_t ms)
{
    std::int64_t remaining = std::max<std::int64_t>(ms, 0);
    // Step to each due time in turn, so firings of different timers run in time order and a timer made by a
    // firing starts at that firing's instant.
    for (;;)
    {
        const auto next = NextDueInMs();
        const std::int64_t step = next && *next <= remaining ? std::max<std::int64_t>(*next, 0) : remaining;
        for (const auto& timer : m_family->Live())
            timer->Advance(step);
        remaining -= step;
        if (remaining <= 0 && !(next && *next <= 0))
            break;
        if (remaining <= 0)
        {
            // Firings due now that were made or re-armed by the firings just run.
            const auto again = NextDueInMs();
            if (!again || *again > 0)
                break;
        }
    }
}

} // namespace Corvane::Platform::Analytics::Telemetry
