#pragma once
// An executor in front of another (the worker pool) that its owner can close: Close runs on the calling thread
// every work item not yet started and waits for those in progress, so the objects the items point at may go right
// after it, and nothing handed over is lost. Items handed over after Close run at once on the caller's thread. A
// pool that runs the forwarded step later finds nothing to do. Any thread; Close once, from the owner.
//
//     DrainingExecutor work(pool);
//     TelemetryUploader uploader(..., work.Executor());
//     ... work.Close();   // before the uploader goes

#include "platform/mirrin/AsyncTaskQueue.h"

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>

namespace Corvane::Platform::Analytics::Telemetry
{

class DrainingExecutor final
{
public:
    using Executor = Corvane::Platform::Mirrin::Tasks::Executor;
    using Action = Corvane::Platform::Mirrin::Tasks::Action;

    // An empty target runs every item at once on the caller's thread.
    explicit DrainingExecutor(Executor target);
    ~DrainingExecutor();
    DrainingExecutor(const DrainingExecutor&) = delete;
    DrainingExecutor& operator=(const DrainingExecutor&) = delete;

    [[nodiscard]] Executor AsExecutor() const;
    void Close();
    [[nodiscard]] bool IsClosed() const;

private:
    struct State
    {
        std::mutex Lock;
        std::condition_variable Idle;
        std::deque<Action> Pending;
        int Running = 0;
        bool Closed = false;
    };
    static void RunOne(const std::shared_ptr<State>& state);

    std::shared_ptr<State> m_state = std::make_shared<State>();
    Executor m_target;
};

} // namespace Corvane::Platform::Analytics::Telemetry
