#pragma once
// One entry of the toast and modal queue: a callback that shows the message and answers the promise of that display
// (the queue goes on once it has finished), its priority, its duplicate key (empty: no duplicate check), and two
// values the queue carries without acting on them (the AR flag and a description, the message's text).

#include "economy/storescreens/helpers/ISchedulerPromise.h"
#include "economy/storescreens/helpers/ToastModalQueuePriority.h"

#include <functional>
#include <string>

namespace Corvane::Tessaly
{

class IToastModalQueueable
{
public:
    using DisplayCallback = std::function<Moravel::Scheduler::SchedulerPromisePtr()>;

    virtual ~IToastModalQueueable() = default;
    [[nodiscard]] virtual const DisplayCallback& DisplayMessageCallback() const = 0;
    [[nodiscard]] virtual Helper::ToastModalQueue::ToastModalQueuePriority Priority() const = 0;
    [[nodiscard]] virtual const std::string& NoDupesId() const = 0;
    [[nodiscard]] virtual bool IsArOnly() const = 0;
    [[nodiscard]] virtual const std::string& Description() const = 0;
};

} // namespace Corvane::Tessaly
