#pragma once
// Toasts over the store screens: short messages that slide in, stay and slide out, shown one at a time through the
// toast and modal queue, or at once. Main thread only.

#include "economy/storescreens/helpers/ISchedulerPromise.h"
#include "economy/storescreens/helpers/ToastModalQueuePriority.h"

#include <string>
#include <vector>

namespace Corvane::Helper::Toasts
{

class IToastService
{
public:
    virtual ~IToastService() = default;
    // Through the queue.
    virtual void DisplayMessage(const std::string& message, ToastModalQueue::ToastModalQueuePriority priority,
                                const std::string& noDupesId, bool isArOnly) = 0;
    // Each text through the queue, in order, with priority Default.
    virtual void DisplayMessage(const std::vector<std::string>& messages) = 0;
    // Now, replacing a toast on screen (the new one then starts fully shown). A held toast stays until
    // DismissToast or the next toast.
    virtual Moravel::Scheduler::SchedulerPromisePtr DisplayMessageImmediate(const std::string& message,
                                                                            bool holdToast) = 0;
    // A toast is showing or sliding away.
    [[nodiscard]] virtual bool ToastCurrentlyDisplaying() const = 0;
    virtual void DismissToast() = 0;
};

} // namespace Corvane::Helper::Toasts
