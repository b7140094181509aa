#pragma once
// Workers that draw one picture's rows in bands at once, the renderer's stand-in for a device's many shader cores.
// A run hands out band numbers 0 to bands - 1, each to one caller of work (the calling thread takes its share), and
// returns only when every band is done. The workers are made once, wait between runs, and are stopped and joined
// when the bands go. They touch nothing but what work gives them: the caller keeps its game state to itself.
//
//     RasterBands bands(4);
//     bands.Run(16, [&](int band) { DrawRows(band); });

#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace Ruvadi::Engine
{

class RasterBands
{
public:
    // threads: 1 draws everything on the calling thread; n makes n - 1 workers. Values below 1 read as 1.
    explicit RasterBands(int threads);
    ~RasterBands();
    RasterBands(const RasterBands&) = delete;
    RasterBands& operator=(const RasterBands&) = delete;

    [[nodiscard]] int Threads() const { return static_cast<int>(m_workers.size()) + 1; }
    // The threads a renderer starts with: the processor's cores, at most four (a phone's big cores).
    [[nodiscard]] static int DefaultThreads();

    // work(band) for every band from 0 to bands - 1, each once, spread over the threads; returns when all are done.
    // An exception thrown by work is thrown again here once the others have finished (the first one, if several).
    void Run(int bands, const std::function<void(int)>& work)
    {
        Start(bands, work);
        Finish();
    }
    // Run in two halves: Start lets the workers take bands while the caller goes on (work must outlive the run, and
    // may wait for what the caller does meanwhile); Finish has the calling thread take the bands left and returns
    // when all are done. Every Start has its Finish.
    void Start(int bands, const std::function<void(int)>& work);
    void Finish();

private:
    void Serve();
    void Share();

    std::mutex m_lock;
    std::condition_variable m_wake;
    std::condition_variable m_done;
    std::vector<std::thread> m_workers;
    const std::function<void(int)>* m_work = nullptr;
    int m_bands = 0;
    int m_next = 0;     // the next band handed out
    int m_finished = 0; // bands done in this run
    std::uint64_t m_run = 0;
    bool m_stopping = false;
    std::exception_ptr m_failure;
};

} // namespace Ruvadi::Engine
