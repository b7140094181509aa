/*
 * Collects tasks under a mutex and runs them in batches on the draining thread.
 */
#include "engine/MainThreadQueue.h"

namespace Ruvadi::Engine
{

void MainThreadQueue::Post(Task task)
{
    const std::lock_guard lock(m_mutex);
    m_tasks.push_back(std::move(task));
}

std::size_t MainThreadQueue::Count() const
{
    const std::lock_guard lock(m_mutex);
    return m_tasks.size();
}

void MainThreadQueue::Drain(const std::function<void(Task&)>& run)
{
    std::vector<Task> tasks;
    {
        const std::lock_guard lock(m_mutex);
        // The swap empties the queue, so a running task can Post without deadlock or growing this
        // batch.
        tasks.swap(m_tasks);
    }
    for (auto& task : tasks)
        run(task);
}

} // namespace Ruvadi::Engine
