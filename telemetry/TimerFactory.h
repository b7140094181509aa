#pragma once
// Makes the one-shot and periodic timers of the pre-login path (the batching timer of each queue, the transport's
// retry waits, the settings timer): pool timers on a device, the clock-driven ManualTimerSet in the app's headless
// runs and in tests. Called from any thread.

#include "platform/mirrin/AsyncTaskQueue.h"
#include "telemetry/IPeriodicTimer.h"

#include <functional>
#include <memory>

namespace Corvane::Platform::Analytics::Telemetry
{

using TimerFactory = std::function<std::unique_ptr<IPeriodicTimer>(std::function<void()> callback)>;

// Timers whose firings are work items on the pool of the executor (PoolPeriodicTimer).
[[nodiscard]] TimerFactory PoolTimerFactory(Corvane::Platform::Mirrin::Tasks::TimedExecutor executor);

} // namespace Corvane::Platform::Analytics::Telemetry
