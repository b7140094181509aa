#pragma once
// A one-shot event: Wait blocks until Set has been called once; it stays set.

#include <condition_variable>
#include <mutex>

namespace Corvane::Platform::Mirrin::Tasks
{

class ManagedSingleWaitEvent
{
public:
    void Wait()
    {
        std::unique_lock lock(m_lock);
        m_changed.wait(lock, [this] { return m_isSet; });
    }
    void Set()
    {
        {
            std::lock_guard lock(m_lock);
            m_isSet = true;
        }
        m_changed.notify_all();
    }

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    bool m_isSet = false;
};

} // namespace Corvane::Platform::Mirrin::Tasks
