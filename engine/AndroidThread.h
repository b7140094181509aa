#pragma once
// A thread of the fake Java side: runs posted tasks in order on its own thread, as the platform's Android threads
// do. WaitIdle blocks until every task posted so far has run (tests use it instead of sleeping). The thread is
// stopped and joined on destruction.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace Ruvadi::Engine
{

class AndroidThread
{
public:
    AndroidThread();
    AndroidThread(const AndroidThread&) = delete;
    AndroidThread& operator=(const AndroidThread&) = delete;
    ~AndroidThread();

    void Post(std::function<void()> task);
    void WaitIdle();
    [[nodiscard]] std::thread::id Id() const { return m_thread.get_id(); }

private:
    void Run();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<std::function<void()>> m_tasks;
    std::uint64_t m_posted = 0;
    std::uint64_t m_done = 0;
    bool m_stop = false;
    std::thread m_thread;
};

} // namespace Ruvadi::Engine
