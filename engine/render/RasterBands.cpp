/*
 * Hands out band numbers from one counter guarded by m_lock, so a thread that finishes early takes
 * the next band. Start publishes a run and wakes the workers; Finish takes bands through the same
 * Share loop, then waits for those still running elsewhere.
 */
#include "engine/render/RasterBands.h"

#include <algorithm>

#if defined(__linux__)
#include <pthread.h>
#endif
#include <utility>

namespace Ruvadi::Engine
{

RasterBands::RasterBands(int threads)
{
    const int workers = std::max(threads, 1) - 1;
    m_workers.reserve(static_cast<std::size_t>(workers));
    for (int i = 0; i < workers; ++i)
        m_workers.emplace_back([this] { Serve(); });
}

RasterBands::~RasterBands()
{
    {
        const std::lock_guard<std::mutex> hold(m_lock);
        // Set under the lock, so a worker between testing its wait condition and falling asleep
        // cannot miss the wake-up.
        m_stopping = true;
    }
    m_wake.notify_all();
    for (std::thread& worker : m_workers)
        worker.join();
}

int RasterBands::DefaultThreads()
{
    const unsigned cores = std::thread::hardware_concurrency();
    // hardware_concurrency may return 0 when the count is unknown; the clamp turns that into 1.
    return static_cast<int>(std::clamp(cores, 1u, 4u));
}

void RasterBands::Start(int bands, const std::function<void(int)>& work)
{
    const std::lock_guard<std::mutex> hold(m_lock);
    m_work = &work;
    m_bands = std::max(bands, 0);
    m_next = 0;
    m_finished = 0;
    m_failure = nullptr;
    if (!m_workers.empty())
    {
        ++m_run;
        m_wake.notify_all();
    }
}

void RasterBands::Finish()
{
    Share();
    std::unique_lock<std::mutex> hold(m_lock);
    m_done.wait(hold, [this] { return m_finished == m_bands; });
    // A worker that wakes only now finds null in Share and goes back to waiting without touching
    // the caller's function.
    m_work = nullptr;
    if (m_failure != nullptr)
        std::rethrow_exception(std::exchange(m_failure, nullptr));
}

// Takes bands of the current run until none is left.
void RasterBands::Share()
{
    std::unique_lock<std::mutex> hold(m_lock);
    while (m_work != nullptr && m_next < m_bands)
    {
        const int band = m_next++;
        // Stays valid while unlocked: Finish cannot clear m_work until this band is counted below.
        const std::function<void(int)>& work = *m_work;
        hold.unlock();
        std::exception_ptr failure;
        try
        {
            work(band);
        }
        catch (...)
        {
            failure = std::current_exception();
        }
        hold.lock();
        if (failure != nullptr && m_failure == nullptr)
            m_failure = failure;
        // A band that threw is counted too, or Finish would wait forever.
        if (++m_finished == m_bands)
            m_done.notify_all();
    }
}

void RasterBands::Serve()
{
#if defined(__linux__)
    // Named for profilers and debuggers.
    (void)pthread_setname_np(pthread_self(), "raster band");
#endif
    std::uint64_t seen = 0;
    for (;;)
    {
        {
            std::unique_lock<std::mutex> hold(m_lock);
            m_wake.wait(hold, [&] { return m_stopping || m_run != seen; });
            if (m_stopping)
                return;
            seen = m_run;
        }
        Share();
    }
}

} // namespace Ruvadi::Engine
