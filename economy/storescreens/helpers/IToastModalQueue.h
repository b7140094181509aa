#pragma once
// The shared queue of toasts and modals: shows its entries one at a time in priority order (arrival order among
// equals), drops an entry whose duplicate key is already waiting, holds most entries back during the first 15
// seconds of game time, and can be paused. Main thread only.

#include "economy/storescreens/helpers/IToastModalQueueable.h"

#include <memory>

namespace Corvane::Helper::ToastModalQueue
{

class IToastModalQueue
{
public:
    virtual ~IToastModalQueue() = default;
    virtual void EnqueueMessage(std::shared_ptr<const Tessaly::IToastModalQueueable> message) = 0;
    // A paused queue starts no further display; the one under way goes on.
    virtual void SetPause(bool isPaused) = 0;
    // Nothing waiting, held back or on screen.
    [[nodiscard]] virtual bool IsEmpty() const = 0;
};

} // namespace Corvane::Helper::ToastModalQueue
