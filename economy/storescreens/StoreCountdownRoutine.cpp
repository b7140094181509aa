/*
 * Runs a countdown as a scheduler routine: each step reads the clock, reports the remaining time
 * as text and waits a second, until the end has passed. Restart replaces the countdown behind an
 * owner's promise, stopping the old one first.
 */
#include "economy/storescreens/StoreCountdownRoutine.h"

#include "economy/storescreens/helpers/Schedule.h"
#include "ui/framework/api/ITextManager.h"

#include <algorithm>
#include <utility>

namespace Corvane::Store
{
namespace
{

class Countdown final : public Corvane::Moravel::Scheduler::IRoutine
{
public:
    explicit Countdown(StoreCountdownRoutine::Setup setup) : m_setup(std::move(setup)) {}

    bool MoveNext() override
    {
        m_current = nullptr;
        // Further steps after the end do nothing, so OnExpired is called at most once.
        if (m_ended)
            return false;
        if (!m_started)
        {
            m_started = true;
            if (m_setup.OnStart)
                m_setup.OnStart();
        }
        // Worked out from the clock each time, so late steps add no drift: end 5000 at 3800 leaves
        // 1200.
        const std::int64_t remaining = m_setup.EndTimeMs - (m_setup.NowMs ? m_setup.NowMs() : 0);
        Show(std::max<std::int64_t>(remaining, 0));
        // Exactly 0 is not yet expired: it shows zero and waits once more. Below 0 the text is
        // still zero, as the value shown is clamped.
        if (remaining < 0)
        {
            m_ended = true;
            if (m_setup.OnExpired)
                m_setup.OnExpired();
            return false;
        }
        m_current = Corvane::Helper::Scheduler::Schedule::Wait(1.0f);
        return true;
    }
    [[nodiscard]] Corvane::Moravel::Scheduler::ISchedule* Current() const override { return m_current; }

private:
    void Show(std::int64_t remainingMs)
    {
        if (!m_setup.OnText)
            return;
        // Without a text manager the description's key is shown unformatted.
        const std::string text = m_setup.Texts != nullptr
                                     ? StoreCountdownText::Format(*m_setup.Texts, remainingMs, m_setup.Style)
                                     : StoreCountdownText::Describe(remainingMs, m_setup.Style).Key;
        m_setup.OnText(text, remainingMs);
    }

    StoreCountdownRoutine::Setup m_setup;
    Corvane::Moravel::Scheduler::ISchedule* m_current = nullptr;
    bool m_started = false;
    bool m_ended = false;
};

} // namespace

std::unique_ptr<Corvane::Moravel::Scheduler::IRoutine> StoreCountdownRoutine::Make(Setup setup)
{
    return std::make_unique<Countdown>(std::move(setup));
}

void StoreCountdownRoutine::Restart(Corvane::Helper::Scheduler::IScheduler* scheduler,
                                    Ruvadi::Engine::GameObject& context,
                                    Corvane::Moravel::Scheduler::SchedulerPromisePtr& running, Setup setup)
{
    if (running)
        running->Stop();
    // With no scheduler the old countdown is still stopped and the promise stays null.
    running = nullptr;
    if (scheduler != nullptr)
        running = scheduler->Run(&context, Make(std::move(setup)), Corvane::Helper::Scheduler::SchedulerFlags::NONE);
}

} // namespace Corvane::Store
