#pragma once
// Timed triggers: callbacks that fire once when the wall clock passes a given instant, tested every frame between
// the systems' AfterStartup and BeforeShutdown. Main thread only.
//
//     auto* timers = &Singleton<ITimerTriggerManager>::Require();
//     ITimerTriggerManager::TimeTrigger refresh{resetAtMs, DailySlot{3}, [this](const TriggerContext&) { ... }};
//     if (!timers->ContainsTrigger(refresh))
//         timers->AddTrigger(refresh);

#include "core/TriggerContext.h"

#include <cstdint>
#include <functional>

namespace Ruvadi::Core
{

class ITimerTriggerManager
{
public:
    struct TimeTrigger
    {
        std::int64_t Time = 0;  // Unix ms (UTC) to fire at
        TriggerContext Context; // the trigger's identity, handed to the callback
        std::function<void(const TriggerContext&)> Callback;

        // Equal when the contexts are equal.
        bool operator==(const TimeTrigger& other) const { return Context == other.Context; }
    };

    // Orders triggers by Time; an empty trigger (no context) orders before any other.
    struct FirstHitTriggerComparer
    {
        [[nodiscard]] int Compare(const TimeTrigger* a, const TimeTrigger* b) const
        {
            if (a == nullptr || b == nullptr)
                return (a == nullptr ? 0 : 1) - (b == nullptr ? 0 : 1);
            return a->Time < b->Time ? -1 : (a->Time > b->Time ? 1 : 0);
        }
    };

    virtual ~ITimerTriggerManager() = default;
    [[nodiscard]] virtual bool ContainsTrigger(const TimeTrigger& data) const = 0;
    // Inserts in time order (among equal times, the one added last fires first); it does not look for an equal
    // trigger, callers test ContainsTrigger first.
    virtual void AddTrigger(TimeTrigger data) = 0;
    // Removes the first equal trigger.
    virtual bool RemoveTrigger(const TimeTrigger& data) = 0;
};

} // namespace Ruvadi::Core
