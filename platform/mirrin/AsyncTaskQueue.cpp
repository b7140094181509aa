#include "platform/mirrin/AsyncTaskQueue.h"

#include "platform/mirrin/LogApi.h"

#include <condition_variable>
#include <thread>
#include <vector>

namespace Corvane::Platform::Mirrin::Tasks
{

// Background work of the queue: a fixed set of threads over one FIFO, joined when the queue goes.
class AsyncTaskQueueImpl::Pool
{
public:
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
    }
    void Post(Action work)
    {
        {
            std::lock_guard lock(m_lock);
            m_work.push_back(std::move(work));
        }
        m_wake.notify_one();
    }

private:
    void Run()
    {
        std::unique_lock lock(m_lock);
        while (true)
        {
            m_wake.wait(lock, [this] { return m_stop || !m_work.empty(); });
            if (m_stop)
                return;
            auto work = std::move(m_work.front());
            m_work.pop_front();
            lock.unlock();
            work();
            lock.lock();
        }
    }

    std::mutex m_lock;
    std::condition_variable m_wake;
    std::deque<Action> m_work;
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
