#include "engine/render/RasterBands.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

namespace Ruvadi::Engine
{
namespace
{

// Each band of a run is worked exactly once, over many runs of the same workers, whatever the threads and bands.
TEST(RasterBands, WorkEachBandOnceARun)
{
    struct Case
    {
        int Threads;
        int Bands;
    };
    for (const Case c : {Case{1, 1}, Case{1, 5}, Case{0, 3}, Case{2, 1}, Case{3, 2}, Case{4, 17}, Case{8, 64}})
    {
        RasterBands bands(c.Threads);
        EXPECT_EQ(bands.Threads(), c.Threads < 1 ? 1 : c.Threads);
        for (int run = 0; run < 50; ++run)
        {
            std::vector<std::atomic<int>> times(static_cast<std::size_t>(c.Bands));
            bands.Run(c.Bands, [&](int band) { times[static_cast<std::size_t>(band)].fetch_add(1 + run); });
            for (int band = 0; band < c.Bands; ++band)
                ASSERT_EQ(times[static_cast<std::size_t>(band)].load(), 1 + run)
                    << c.Threads << " threads, " << c.Bands << " bands, run " << run << ", band " << band;
        }
    }
}

// Started bands go on while the caller does other work they wait for; Finish returns once they are all done.
TEST(RasterBands, StartedBandsWorkWhileTheCallerGoesOn)
{
    RasterBands bands(4);
    std::atomic<bool> released{false};
    std::atomic<int> done{0};
    const std::function<void(int)> work = [&](int)
    {
        while (!released.load())
            std::this_thread::yield();
        done.fetch_add(1);
    };
    bands.Start(3, work);
    EXPECT_EQ(done.load(), 0);
    released.store(true);
    bands.Finish();
    EXPECT_EQ(done.load(), 3);
}

// A band's exception reaches the caller once the other bands are done, and the workers serve the next run.
TEST(RasterBands, ThrowTheFirstFailureAfterTheOtherBands)
{
    RasterBands bands(3);
    std::atomic<int> done{0};
    EXPECT_THROW(bands.Run(6,
                           [&](int band)
                           {
                               if (band == 2)
                                   throw std::runtime_error("band 2");
                               done.fetch_add(1);
                           }),
                 std::runtime_error);
    EXPECT_EQ(done.load(), 5);
    bands.Run(6, [&](int) { done.fetch_add(1); });
    EXPECT_EQ(done.load(), 11);
}

} // namespace
} // namespace Ruvadi::Engine
