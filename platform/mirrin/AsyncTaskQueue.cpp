#include "platform/mirrin/AsyncTaskQueue.h"

#include "platform/mirrin/LogApi.h"

#include <condition_variable>
#include <map>
#include <thread>
#include <vector>

namespace Corvane::Platform::Mirrin::Tasks
{

// Background work of the queue: a fixed set of threads over one FIFO and a set of timed items, joined when the
// queue goes. An idle worker sleeps until the earliest timed item is due; a due item joins the FIFO's end.
class AsyncTaskQueueImpl::Pool
{
public:
    using TimePoint = std::chrono::steady_clock::time_point;

    explicit Pool(unsigned threads)
    {
        for (unsigned i = 0; i < threads; ++i)
            m_threads.emplace_back([this] { Run(); });
    }
    ~Pool()
    {
        {
            std::lock_guard lock(m_lock);
            m_stop = true;
        }
        m_wake.notify_all();
        for (auto& thread : m_threads)
            thread.join();
        // Timed items that never came due are released here, outside the lock.
    }
    void Post(Action work)
    {
        {
            std::lock_guard lock(m_lock);
            if (m_stop)
                return;
            m_work.push_back(std::move(work));
        }
        m_wake.notify_one();
    }
    void PostAt(TimePoint due, Action work)
    {
        {
            std::lock_guard lock(m_lock);
            if (m_stop)
                return;
            m_timed.emplace(due, std::move(work));
        }
        // Every sleeper re-reads the earliest due time.
        m_wake.notify_all();
    }

private:
    void Run()
    {
        std::unique_lock lock(m_lock);
        while (!m_stop)
        {
            const auto now = std::chrono::steady_clock::now();
            while (!m_timed.empty() && m_timed.begin()->first <= now)
            {
                m_work.push_back(std::move(m_timed.begin()->second));
                m_timed.erase(m_timed.begin());
            }
            if (m_work.empty())
            {
                if (m_timed.empty())
                    m_wake.wait(lock);
                else
                {
                    const TimePoint earliest = m_timed.begin()->first; // another worker may take the item meanwhile
                    m_wake.wait_until(lock, earliest);
                }
                continue;
            }
            auto work = std::move(m_work.front());
            m_work.pop_front();
            lock.unlock();
            work();
            work = nullptr; // what the work captured goes before the lock is taken again
            lock.lock();
        }
    }

    std::mutex m_lock;
    std::condition_variable m_wake;
    std::deque<Action> m_work;
    std::multimap<TimePoint, Action> m_timed;
    bool m_stop = false;
    std::vector<std::thread> m_threads;
};

AsyncTaskQueueImpl::AsyncTaskQueueImpl(std::shared_ptr<const IElapsedTime> clock, Executor executor)
    : m_clock(std::move(clock)), m_executor(std::move(executor))
{
    if (!m_executor)
    {
        m_pool = std::make_unique<Pool>(2);
        m_executor = [pool = m_pool.get()](Action work)
        {
            pool->Post(std::move(work));
        };
    }
}

TimedExecutor AsyncTaskQueueImpl::TimedBackgroundExecutor() const
{
    if (!m_pool)
        return {};
    return [pool = m_pool.get()](std::chrono::steady_clock::time_point due, Action work)
    {
        pool->PostAt(due, std::move(work));
    };
}

AsyncTaskQueueImpl::~AsyncTaskQueueImpl()
{
    m_pool.reset(); // join the workers before the queue they append to goes
}

void AsyncTaskQueueImpl::Append(Task task)
{
    std::lock_guard lock(m_lock);
    m_tasksToComplete.push_back(std::move(task));
}

void AsyncTaskQueueImpl::DispatchOnMain(Action action, TokenPtr token)
{
    Append(Task{std::move(action), std::move(token)});
}

void AsyncTaskQueueImpl::DispatchAsync(Action action, Action complete, TokenPtr token)
{
    m_executor(
        [this, action = std::move(action), complete = std::move(complete), token = std::move(token)]() mutable
        {
            if (token && token->IsCancelled())
                return;
            try
            {
                if (action)
                    action();
            }
            catch (...)
            {
                // A failed background action is logged and its completion dropped; it never ends the process.
                LogApi::LogError(std::current_exception());
                return;
            }
            Append(Task{std::move(complete), std::move(token)});
        });
}

std::int32_t AsyncTaskQueueImpl::ProcessOnMain(double budgetMs)
{
    const double start = m_clock->Milliseconds();
    while (true)
    {
        Task task;
        {
            std::lock_guard lock(m_lock);
            if (!(start + budgetMs > m_clock->Milliseconds()))
                return static_cast<std::int32_t>(m_tasksToComplete.size());
            if (m_tasksToComplete.empty())
                return 0;
            task = std::move(m_tasksToComplete.front());
            m_tasksToComplete.pop_front();
        }
        if (!task.Complete || (task.Token && task.Token->IsCancelled()))
            continue;
        // One failing task must not cost the frame its plug-in update and entity drain, nor the tasks after it.
        try
        {
            task.Complete();
        }
        catch (...)
        {
            LogApi::LogError(std::current_exception());
        }
    }
}

} // namespace Corvane::Platform::Mirrin::Tasks
