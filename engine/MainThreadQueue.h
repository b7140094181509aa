#pragma once
// Work handed to the engine's main thread from any thread. Post is thread-safe; Drain runs on the main thread once
// per frame and runs only the tasks queued before it began (a task posting another defers it to the next frame).

#include <functional>
#include <mutex>
#include <vector>

namespace Ruvadi::Engine
{

class MainThreadQueue
{
public:
    using Task = std::function<void()>;

    void Post(Task task);
    [[nodiscard]] std::size_t Count() const;
    // Runs every task queued so far, in order; run is the caller's guarded invoke.
    void Drain(const std::function<void(Task&)>& run);

private:
    mutable std::mutex m_mutex; // held for one push, swap or count, never while a task runs
    std::vector<Task> m_tasks;
};

} // namespace Ruvadi::Engine
