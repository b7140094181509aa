#pragma once
// The countdown the tiles, the categories and the details page run on the screens' scheduler: first it shows its
// area, then once a second it shows the remaining time's text; once the end has passed it shows the text of a zero
// span, runs the expiry action and ends. Times are UTC milliseconds of the given clock. Main thread.
//
//     StoreCountdownRoutine::Restart(m_scheduler, Owner(), m_countdown, {.EndTimeMs = end, ...});

#include "economy/storescreens/StoreCountdownText.h"
#include "economy/storescreens/helpers/IRoutine.h"
#include "economy/storescreens/helpers/IScheduler.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Corvane::Store
{

class StoreCountdownRoutine
{
public:
    struct Setup
    {
        std::int64_t EndTimeMs = 0;
        StoreCountdownText::Style Style = StoreCountdownText::Style::Tile;
        const Ruvadi::UI::Framework::ITextManager* Texts = nullptr; // none: the keys themselves
        std::function<std::int64_t()> NowMs;
        std::function<void()> OnStart; // the countdown's area shown
        std::function<void(const std::string& text, std::int64_t remainingMs)> OnText;
        std::function<void()> OnExpired; // after the zero span's text
    };
    [[nodiscard]] static std::unique_ptr<Corvane::Moravel::Scheduler::IRoutine> Make(Setup setup);
    // Stops the countdown held in running and, given a scheduler, runs a new one bound to context in its place.
    static void Restart(Corvane::Helper::Scheduler::IScheduler* scheduler, Ruvadi::Engine::GameObject& context,
                        Corvane::Moravel::Scheduler::SchedulerPromisePtr& running, Setup setup);
};

} // namespace Corvane::Store
