#pragma once
// The periodic and one-shot timer of a run: each firing is a work item on the plug-in client's worker pool, put
// there when it falls due (Change(due, 0) fires once). A firing runs to its end before the next one is put on the
// pool, so callbacks never overlap; a late firing is not repeated to catch up. ManualPeriodicTimer is its twin in
// tests. Change and Stop from any thread, the callback included; the destructor waits for a callback in progress
// (unless the callback itself destroys the timer), so a destroyed owner is never called.
//
//     PoolPeriodicTimer timer(queue.TimedBackgroundExecutor(), [&downloader] { downloader.DownloadSettings(); });
//     timer.Change(0, 300'000);

#include "platform/mirrin/AsyncTaskQueue.h"
#include "telemetry/IPeriodicTimer.h"

#include <functional>
#include <memory>

namespace Corvane::Platform::Analytics::Telemetry
{

class PoolPeriodicTimer final : public IPeriodicTimer
{
public:
    using Callback = std::function<void()>;

    // The executor must outlive the timer's work items (the pool drops items that are not due when it stops).
    PoolPeriodicTimer(Corvane::Platform::Mirrin::Tasks::TimedExecutor executor, Callback callback);
    ~PoolPeriodicTimer() override;
    PoolPeriodicTimer(const PoolPeriodicTimer&) = delete;
    PoolPeriodicTimer& operator=(const PoolPeriodicTimer&) = delete;

    void Change(std::int64_t dueMs, std::int64_t periodMs) override;
    void Stop() override;
    [[nodiscard]] bool IsRunning() const override;

private:
    struct State;
    std::shared_ptr<State> m_state;
};

} // namespace Corvane::Platform::Analytics::Telemetry
