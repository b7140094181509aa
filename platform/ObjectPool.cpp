#include "platform/ObjectPool.h"

#include <atomic>

namespace Corvane::Platform
{

namespace
{

// Start-up state of the pool system: the setup functions and whether they have run. Guarded by the pool lock.
struct StartUp
{
    std::vector<std::function<void()>> Initializers;
    bool Started = false;
    std::atomic<bool> Done{false};
    std::atomic<std::int32_t> MainThreadId{0};
};

StartUp& State()
{
    static StartUp state;
    return state;
}

} // namespace

void ObjectPool::MarkMainThread()
{
    State().MainThreadId.store(Promises::Callback::ThreadChecker::CurrentThreadToken().ManagedThreadId());
}

Promises::Callback::ThreadCheckerToken ObjectPool::MainThreadToken()
{
    return Promises::Callback::ThreadCheckerToken(State().MainThreadId.load(std::memory_order_relaxed));
}

void ObjectPool::AddInitializer(std::function<void()> setup)
{
    std::lock_guard lock(s_poolLockObject);
    if (State().Started)
    {
        setup();
        return;
    }
    State().Initializers.push_back(std::move(setup));
}

void ObjectPool::EnsureStarted()
{
    auto& state = State();
    if (state.Done.load(std::memory_order_acquire))
        return;
    std::lock_guard lock(s_poolLockObject);
    // Re-entrant: the setup functions' own CreatePool calls come back here on this thread and find Started set.
    if (state.Started)
        return;
    state.Started = true;
    try
    {
        for (const auto& setup : state.Initializers)
            setup();
    }
    catch (...)
    {
        // A failing setup function ends the start-up with its failure; the next operation tries again.
        state.Started = false;
        throw;
    }
    state.Done.store(true, std::memory_order_release);
}

void ObjectPool::Clear()
{
    EnsureStarted();
    for (auto& [type, pool] : s_mainThreadPools)
        pool->Clear();
    std::lock_guard lock(s_poolLockObject);
    for (auto& [type, pool] : s_threadSafePools)
        pool->Clear();
}

} // namespace Corvane::Platform
