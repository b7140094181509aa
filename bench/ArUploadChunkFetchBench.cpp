// The chunked upload service's chunk fetch (open, seek, read, copy into the body's builder, the three tables) of
// 1, 4 and 64 MiB against a plain read and copy of the same bytes, with the peak memory the fetch holds per chunk
// byte (the heap's and the resident pages', whichever is more); and the bindings' cost per chunk through our stand-in
// of the native upload library: a session of 1,000 chunks of 4 KiB whose storage accepts every transfer without making
// one.

#include "arupload/BackendTopology.h"
#include "arupload/ChaffwindLibrary.h"
#include "arupload/ChunkFetch.h"
#include "arupload/GcsSignedUrlUploadService.h"
#include "arupload/UnlimitedRate.h"
#include "plugin/spatik/SpatikControl.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <malloc.h>
#include <new>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{

// Bytes held by the global operator new now and at most since the last reset (any thread).
std::atomic<std::int64_t> s_held{0};
std::atomic<std::int64_t> s_peak{0};

void Held(std::int64_t bytes)
{
    const std::int64_t now = s_held.fetch_add(bytes) + bytes;
    std::int64_t peak = s_peak.load();
    while (now > peak && !s_peak.compare_exchange_weak(peak, now))
    {
    }
}

} // namespace

void* operator new(std::size_t size)
{
    void* memory = std::malloc(size == 0 ? 1 : size);
    if (memory == nullptr)
        throw std::bad_alloc();
    Held(static_cast<std::int64_t>(malloc_usable_size(memory)));
    return memory;
}

void operator delete(void* memory) noexcept
{
    if (memory == nullptr)
        return;
    Held(-static_cast<std::int64_t>(malloc_usable_size(memory)));
    std::free(memory);
}

void operator delete(void* memory, std::size_t /*size*/) noexcept
{
    operator delete(memory);
}

namespace
{

using namespace Spatik::Chaffwind; // NOLINT: the service's types are this program's vocabulary

std::filesystem::path FileOf(std::size_t bytes)
{
    const auto folder = std::filesystem::temp_directory_path() / ("ruvadi_chunk_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const auto file = folder / std::to_string(bytes);
    if (!std::filesystem::exists(file) || std::filesystem::file_size(file) != bytes)
    {
        std::string content(bytes, '\0');
        std::mt19937 random(static_cast<unsigned>(bytes));
        for (auto& c : content)
            c = static_cast<char>(random());
        std::ofstream(file, std::ios::binary).write(content.data(), static_cast<std::streamsize>(content.size()));
    }
    return file;
}

std::shared_ptr<const ChaffwindUploadData> DescriptionOf(int chunks)
{
    std::vector<ChunkData> entries;
    for (int i = 0; i < chunks; ++i)
        entries.emplace_back("/bench/part-" + std::to_string(i), Authentication("w", "d"), Authentication("x", "d"));
    return std::make_shared<const ChaffwindUploadData>(
        "bench", chunks, ComposeData("/bench/all", Authentication("c", "d")), std::move(entries));
}

// The process's resident bytes now, and at most since ResetResidentPeak (the kernel's high-water mark): memory the
// fetch maps on its own is not counted by operator new.
std::int64_t StatusBytes(const char* key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(key) + ":";
    while (std::getline(status, line))
        if (line.rfind(prefix, 0) == 0)
            return std::stoll(line.substr(prefix.size())) * 1024;
    return 0;
}

void ResetResidentPeak()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

void ChunkFetchWhole(benchmark::State& state)
{
    const auto bytes = static_cast<std::size_t>(state.range(0)) * 1024 * 1024;
    const auto file = FileOf(bytes);
    const auto data = DescriptionOf(1);
    std::int64_t peak = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        ResetResidentPeak();
        const std::int64_t resident = StatusBytes("VmRSS");
        s_peak = s_held.load();
        const std::int64_t before = s_held.load();
        state.ResumeTiming();
        {
            auto chunk = ChunkFetch::Fetch(file, *data, 1, 0);
            benchmark::DoNotOptimize(chunk);
        }
        state.PauseTiming();
        peak = std::max({peak, s_peak.load() - before, StatusBytes("VmHWM") - resident});
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes));
    state.counters["peak_per_chunk_byte"] = static_cast<double>(peak) / static_cast<double>(bytes);
}
BENCHMARK(ChunkFetchWhole)->Arg(1)->Arg(4)->Arg(64)->Unit(benchmark::kMillisecond);

void ReadAndCopy(benchmark::State& state)
{
    const auto bytes = static_cast<std::size_t>(state.range(0)) * 1024 * 1024;
    const auto file = FileOf(bytes);
    std::vector<char> read(bytes);
    std::vector<char> copy(bytes);
    for (auto _ : state)
    {
        const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        std::size_t got = 0;
        while (got < bytes)
        {
            const auto n = ::pread(fd, read.data() + got, bytes - got, static_cast<off_t>(got));
            if (n <= 0)
                break;
            got += static_cast<std::size_t>(n);
        }
        ::close(fd);
        std::memcpy(copy.data(), read.data(), got);
        benchmark::DoNotOptimize(copy.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes));
}
BENCHMARK(ReadAndCopy)->Arg(1)->Arg(4)->Arg(64)->Unit(benchmark::kMillisecond);

// One Process of a 1,000-chunk session is one chunk through the bindings: the fetch callback with its three
// holders, the request the library builds, the claim, the driver and the response callback.
void UploadBindingsPerChunk(benchmark::State& state)
{
    constexpr int kChunks = 1000;
    if (const auto loaded = ::Chaffwind::ChaffwindLibrary::Load(); !loaded)
    {
        state.SkipWithError(loaded.Error().Message.c_str());
        return;
    }
    const auto get = reinterpret_cast<SpatikGetControlFn>(
        dlsym(::Chaffwind::ChaffwindLibrary::LibraryHandle(), kSpatikGetControlName));
    SpatikControl control{};
    get(&control);
    control.SetStorage("memory:", "", 0);
    const auto file = FileOf(static_cast<std::size_t>(kChunks) * 4096);
    const auto data = DescriptionOf(kChunks);
    std::mt19937_64 stages(1);
    BackendTopology topology(stages);
    Ruvadi::Engine::RandomSource random(1);
    GcsSignedUrlUploadService service(random);
    std::int64_t chunks = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        ::Chaffwind::UnlimitedRate unlimited;
        const std::vector<::Chaffwind::Rate*> rates = {&unlimited};
        auto session = service.CreateChaffwindUploadSession(topology.Stage(), file, data, kChunks, &rates, {}, {});
        state.ResumeTiming();
        for (int i = 0; i < kChunks; ++i)
            session->Process();
        chunks += kChunks;
        state.PauseTiming();
        session->Dispose();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(chunks);
}
BENCHMARK(UploadBindingsPerChunk)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
