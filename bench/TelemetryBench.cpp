// The telemetry library's hot paths: a log call of a disabled area (one bit test, no allocation) against one of an
// enabled area, and popping the spool folder (10, 100 and 1,000 files of 20 KB) against a 16 ms frame.

#include "bench/AllocationCounter.h"
#include "engine/ManualClock.h"
#include "telemetry/InternalLogHandler.h"
#include "telemetry/LogService.h"
#include "telemetry/TelemetryFileManager.h"
#include "telemetry/TimeUtil.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace
{

namespace Telemetry = Corvane::Platform::Analytics::Telemetry;
namespace Logging = Telemetry::Logging;

class CountingHandler final : public Logging::ILogHandler
{
public:
    void LogMessage(Logging::LogLevel, std::string_view message) override { Bytes += message.size(); }
    std::size_t Bytes = 0;
};

void LogCall(benchmark::State& state, Logging::LogOptions area)
{
    Logging::LogService service;
    auto handler = std::make_shared<CountingHandler>();
    service.RegisterLogHandler(handler);
    const Logging::InternalLogHandler log(area, &service);
    const std::string id = "record-0001";
    const auto allocationsBefore = Ruvadi::Bench::AllocationCount();
    for (auto _ : state)
        log.Info("Flushed envelope {0} with {1} records", id, 42);
    const auto allocations = Ruvadi::Bench::AllocationCount() - allocationsBefore;
    state.counters["allocs/call"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    const bool enabled = service.AreLogOptionsEnabled(area);
    if (enabled != (handler->Bytes > 0) || (!enabled && allocations != 0))
        state.SkipWithError("a disabled area wrote or allocated, or an enabled one wrote nothing");
}

void LogCallOfDisabledArea(benchmark::State& state)
{
    LogCall(state, Logging::LogOptions::Flush);
}
void LogCallOfEnabledArea(benchmark::State& state)
{
    LogCall(state, Logging::LogOptions::Basic);
}
BENCHMARK(LogCallOfDisabledArea);
BENCHMARK(LogCallOfEnabledArea);

void PopSpoolFiles(benchmark::State& state)
{
    const auto files = static_cast<std::size_t>(state.range(0));
    const auto folder = std::filesystem::temp_directory_path() / ("ruvadi_spool_bench_" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    Ruvadi::Engine::ManualClock clock;
    const Telemetry::Utils::TimeUtil time(clock);
    {
        Telemetry::TelemetryFileManager writer({folder.string(), folder.string()}, time, nullptr);
        Telemetry::ClientTelemetryBatchProto envelope;
        for (int i = 0; i < 80; ++i)
        {
            Telemetry::ClientTelemetryRecordProto record;
            record.RecordId = "01ARZ3NDEKTSV4RRFFQ69G5FAV";
            record.EncodedMessage = std::string(220, 'x');
            envelope.Events.push_back(record);
        }
        for (std::size_t i = 0; i < files; ++i)
        {
            if (!writer.WriteToDisk(envelope, ""))
            {
                state.SkipWithError("cannot write the spool files");
                return;
            }
        }
    }
    std::size_t popped = 0;
    double popSeconds = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        // A new manager, as after a restart: the files of the last pop are no longer in flight.
        auto manager = std::make_unique<Telemetry::TelemetryFileManager>(
            Telemetry::TelemetryFileManager::Options{folder.string(), folder.string()}, time, nullptr);
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        const auto envelopes = manager->PopTelemetryFromDisk("");
        popSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        popped = envelopes.size();
        benchmark::DoNotOptimize(envelopes.data());
    }
    std::filesystem::remove_all(folder);
    // How much of one 16 ms frame a pop takes on the recording thread.
    state.counters["frame_share"] = benchmark::Counter(popSeconds / 0.016, benchmark::Counter::kAvgIterations);
    if (popped != files)
        state.SkipWithError("the pop did not return every file");
}
BENCHMARK(PopSpoolFiles)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
