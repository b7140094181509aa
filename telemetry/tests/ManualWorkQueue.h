#pragma once
// The worker pool of the telemetry fixtures: work handed to Executor() waits here, from any thread, until the test
// runs it on its own thread, so a test decides when uploads and spool writes happen.

#include "platform/mirrin/AsyncTaskQueue.h"

#include <deque>
#include <mutex>
#include <utility>

namespace Corvane::Platform::Analytics::Telemetry::Testing
{

class ManualWorkQueue
{
public:
    using Action = Corvane::Platform::Mirrin::Tasks::Action;

    // What the services take as their executor; the queue must outlive them.
    [[nodiscard]] auto Executor()
    {
        return [this](Action work)
        {
            std::lock_guard lock(m_lock);
            m_work.push_back(std::move(work));
        };
    }

    // Runs queued work, including work queued meanwhile; true when there was any.
    bool RunWork()
    {
        bool ran = false;
        while (true)
        {
            Action work;
            {
                std::lock_guard lock(m_lock);
                if (m_work.empty())
                    return ran;
                work = std::move(m_work.front());
                m_work.pop_front();
            }
            work();
            ran = true;
        }
    }

    [[nodiscard]] bool HasWork()
    {
        std::lock_guard lock(m_lock);
        return !m_work.empty();
    }

private:
    std::mutex m_lock;
    std::deque<Action> m_work;
};

} // namespace Corvane::Platform::Analytics::Telemetry::Testing
