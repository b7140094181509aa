/*
 * Worker threads loop in Work, asleep on m_wake until an item is queued or m_stopping is set;
 * m_lock guards both. Queue appends and wakes one worker. The destructor sets the flag, wakes the
 * workers and joins them.
 */
#include "platform/ThreadPool.h"

#include "core/LogGroup.h"

#include <algorithm>
#include <exception>
#include <utility>

namespace Corvane::Platform
{

namespace
{
const Ruvadi::Core::LogGroup& Log()
{
    static const Ruvadi::Core::LogGroup& s_log =
        Ruvadi::Core::LogGroup::Create("platform.thread_pool", Ruvadi::Core::LogLevel::Error);
    return s_log;
}
} // namespace

ThreadPool::ThreadPool(int workerCount)
{
    // Zero or a negative count becomes 1, as without a worker no item would ever run.
    const int count = std::max(1, workerCount);
    m_workers.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        m_workers.emplace_back([this] { Work(); });
}

ThreadPool::~ThreadPool()
{
    {
        std::lock_guard lock(m_lock);
        m_stopping = true;
        m_queue.clear();
    }
    // One notification would leave other sleeping workers unaware of the flag, and join would wait
    // forever.
    m_wake.notify_all();
    for (auto& worker : m_workers)
        worker.join();
}

void ThreadPool::Queue(std::function<void()> work)
{
    {
        std::lock_guard lock(m_lock);
        if (m_stopping)
            return;
        m_queue.push_back(std::move(work));
    }
    m_wake.notify_one();
}

void ThreadPool::Work()
{
    for (;;)
    {
        std::function<void()> work;
        {
            std::unique_lock lock(m_lock);
            // The predicate covers spurious wake-ups and items queued before this worker began to
            // wait.
            m_wake.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
            if (m_stopping)
                return;
            work = std::move(m_queue.front());
            m_queue.pop_front();
        }
        // Runs outside the lock, so other workers proceed and an item may itself call Queue. An
        // exception leaving the thread function would terminate the process.
        try
        {
            work();
        }
        catch (const std::exception& failure)
        {
            Log().Error("a work item threw: {0}", failure.what());
        }
        catch (...)
        {
            Log().Error("a work item threw an unknown exception");
        }
    }
}

} // namespace Corvane::Platform
