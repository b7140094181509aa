/*
 * Holds an executor inside a callable, so that code holding the factory can make pool timers
 * without knowing which pool runs their callbacks.
 */
#include "telemetry/TimerFactory.h"

#include "telemetry/PoolPeriodicTimer.h"

#include <utility>

namespace Corvane::Platform::Analytics::Telemetry
{

TimerFactory PoolTimerFactory(Corvane::Platform::Mirrin::Tasks::TimedExecutor executor)
{
    return [executor = std::move(executor)](std::function<void()> callback) -> std::unique_ptr<IPeriodicTimer>
    {
        return std::make_unique<PoolPeriodicTimer>(executor, std::move(callback));
    };
}

} // namespace Corvane::Platform::Analytics::Telemetry
