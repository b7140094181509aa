/*
 * Runs posted tasks one at a time on a dedicated thread, with one mutex guarding the queue, the
 * two counters and the stop flag. Post counts a task in, Run counts it done once it has returned
 * or thrown, and WaitIdle compares the counts.
 */
#include "engine/AndroidThread.h"

#include "engine/EngineLog.h"

namespace Ruvadi::Engine
{

AndroidThread::AndroidThread() : m_thread([this] { Run(); }) {}

AndroidThread::~AndroidThread()
{
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

void AndroidThread::Post(std::function<void()> task)
{
    {
        std::lock_guard lock(m_mutex);
        m_tasks.push_back(std::move(task));
        ++m_posted;
    }
    m_wake.notify_one();
}

void AndroidThread::WaitIdle()
{
    std::unique_lock lock(m_mutex);
    // Tasks posted after this point do not prolong the wait.
    const auto target = m_posted;
    m_idle.wait(lock, [&] { return m_done >= target; });
}

void AndroidThread::Run()
{
    std::unique_lock lock(m_mutex);
    for (;;)
    {
        m_wake.wait(lock, [&] { return m_stop || !m_tasks.empty(); });
        // Stopping alone does not end the loop: tasks still queued at destruction run first.
        if (m_tasks.empty())
            return;
        auto task = std::move(m_tasks.front());
        m_tasks.pop_front();
        // Unlocked while the task runs, so the task may itself call Post.
        lock.unlock();
        // The fake Java side never lets a failure cross back into the engine.
        try
        {
            task();
        }
        catch (const std::exception& e)
        {
            EngineLog::WriteException(e);
        }
        catch (...)
        {
            EngineLog::Write(LogType::Exception, "Android thread task failed: unknown exception");
        }
        lock.lock();
        ++m_done;
        m_idle.notify_all();
    }
}

} // namespace Ruvadi::Engine
