#pragma once
// A fixed set of worker threads that run queued work items in arrival order (several at once, one per worker). The
// owner queues from any thread; destroying the pool lets the items under way finish, drops the ones not started
// and joins the workers. A work item must not throw (what it throws is caught and dropped, with one error line).
//
//     ThreadPool pool(2);
//     pool.Queue([data] { Crunch(*data); });

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace Corvane::Platform
{

class ThreadPool
{
public:
    // At least one worker.
    explicit ThreadPool(int workerCount);
    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;
    ~ThreadPool();

    // Any thread.
    void Queue(std::function<void()> work);
    [[nodiscard]] int WorkerCount() const { return static_cast<int>(m_workers.size()); }

private:
    void Work();

    std::mutex m_lock;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_queue;
    bool m_stopping = false;
    std::vector<std::thread> m_workers;
};

} // namespace Corvane::Platform
