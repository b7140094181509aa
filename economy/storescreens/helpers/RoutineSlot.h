#pragma once
// The promise of the one routine a service has under way (a toast's or a modal's display or dismissal): kept until
// that routine finishes, by whatever end, unless another has taken its place meanwhile. Main thread only.
//
//     m_display.Keep(scheduler.Run(Show()));
//     if (m_display.Running()) ...

#include "economy/storescreens/helpers/ISchedulerPromise.h"

#include <memory>
#include <utility>

namespace Corvane::Helper::Scheduler
{

class RoutineSlot
{
public:
    RoutineSlot() = default;
    RoutineSlot(const RoutineSlot&) = delete;
    RoutineSlot& operator=(const RoutineSlot&) = delete;
    ~RoutineSlot() { *m_alive = nullptr; }

    // A promise that has finished already is not kept.
    void Keep(const Moravel::Scheduler::SchedulerPromisePtr& promise)
    {
        promise->Finally(
            [alive = m_alive, kept = promise.get()]
            {
                if (*alive != nullptr && (*alive)->m_promise.get() == kept)
                    (*alive)->m_promise = nullptr;
            });
        if (!promise->HasFinished())
            m_promise = promise;
    }
    // Lets go of the promise (its routine goes on) and hands it over.
    Moravel::Scheduler::SchedulerPromisePtr Take() { return std::exchange(m_promise, nullptr); }
    [[nodiscard]] bool Empty() const { return m_promise == nullptr; }
    [[nodiscard]] bool Running() const { return m_promise != nullptr && !m_promise->HasFinished(); }

private:
    Moravel::Scheduler::SchedulerPromisePtr m_promise;
    std::shared_ptr<RoutineSlot*> m_alive = std::make_shared<RoutineSlot*>(this);
};

} // namespace Corvane::Helper::Scheduler
