// The telemetry library's hot paths: a log call of a disabled area (one bit test, no allocation) against one of an
// enabled area; popping the spool folder (10, 100 and 1,000 files of 20 KB) against a 16 ms frame; appending records
// with incremental size bookkeeping against recomputing the envelope's size; recording an event on one thread and
// four against encoding the same record alone, then flushing through our plug-in stand-in, whose fake of the
// telemetry actions must have received every record exactly once; and how long Flush holds the envelope lock.

#include "bench/AllocationCounter.h"
#include "engine/ManualClock.h"
#include "platform/mirrin/KestroEntryPoints.h"
#include "platform/mirrin/MirrinPlugin.h"
#include "plugin/fakegame/FakeTelemetryServer.h"
#include "protocol/telemetry/CommonTelemetry.msg.h"
#include "telemetry/BaseTelemetryRecorder.h"
#include "telemetry/ClientTelemetrySettingsDownloader.h"
#include "telemetry/InternalLogHandler.h"
#include "telemetry/LogService.h"
#include "telemetry/ManualPeriodicTimer.h"
#include "telemetry/TelemetryFileManager.h"
#include "telemetry/TelemetryRecorderUtilities.h"
#include "telemetry/TelemetryUploader.h"
#include "telemetry/TimeUtil.h"
#include "telemetry/tests/TelemetryFakes.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <dlfcn.h>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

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

using Scope = Telemetry::ClientTelemetryBatchProto::Types::TelemetryScopeId;
using Wrapper = Telemetry::ApprovedCommonTelemetryProto;
namespace Mirrin = Corvane::Platform::Mirrin;

// Records of 150 to 300 encoded bytes, the same for both sides of a comparison.
std::vector<Telemetry::ClientTelemetryRecordProto> MakeRecords(std::size_t count)
{
    std::vector<Telemetry::ClientTelemetryRecordProto> records(count);
    for (std::size_t i = 0; i < count; ++i)
    {
        records[i].RecordId = "01ARZ3NDEKTSV4RRFFQ69G5FAV";
        records[i].EventName = "CommonTelemetryBootTime";
        records[i].ClientTimestampMs = 1'700'000'000'000 + static_cast<std::int64_t>(i);
        records[i].EncodedMessage = std::string(90 + (i * 37) % 151, 'x');
    }
    return records;
}

// An uploader whose flushed envelopes are kept as unrun work items: for what happens on the recording thread only.
struct LocalUploader
{
    Ruvadi::Engine::ManualClock Clock;
    Telemetry::Utils::TimeUtil Time{Clock};
    Telemetry::ManualPeriodicTimer Timer;
    Telemetry::Testing::FakeAuthService Auth;
    Telemetry::Testing::PresentRpcManager Rpc;
    Telemetry::Testing::MemoryFileManager Files;
    Telemetry::ClientTelemetrySettingsDownloader Settings{Time, nullptr, Timer, 1};
    std::unique_ptr<Telemetry::TelemetryUploader> Uploader;
    std::vector<Mirrin::Tasks::Action> Kept;

    LocalUploader()
    {
        Auth.Connected = true;
        Settings.Initialize(nullptr, &Auth, {}, {}, true);
        Uploader = std::make_unique<Telemetry::TelemetryUploader>(
            &Rpc, &Auth, Settings, Files, std::vector<Telemetry::ITelemetryFileManager*>{}, Time, nullptr,
            [this](Mirrin::Tasks::Action work) { Kept.push_back(std::move(work)); });
    }
};

void AddEventWithIncrementalSize(benchmark::State& state)
{
    const auto records = MakeRecords(static_cast<std::size_t>(state.range(0)));
    LocalUploader local;
    Telemetry::ClientTelemetryBatchProto recomputed = Telemetry::TelemetryUploader::CreateEnvelope(Scope::GAME);
    for (const auto& record : records)
        recomputed.Events.push_back(record);
    bool agree = true;
    for (auto _ : state)
    {
        for (const auto& record : records)
            local.Uploader->AddEvent(record, Scope::GAME);
        benchmark::DoNotOptimize(local.Uploader->TotalEnvelopeSize());
        state.PauseTiming();
        agree = agree && local.Uploader->TotalEnvelopeSize() == static_cast<std::int32_t>(recomputed.CalculateSize());
        local.Uploader->Flush(); // back to an empty envelope (8 bytes)
        local.Kept.clear();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    if (!agree)
        state.SkipWithError("the incremental size differs from the encoded size");
}

void AddEventRecomputingTheSize(benchmark::State& state)
{
    const auto records = MakeRecords(static_cast<std::size_t>(state.range(0)));
    std::size_t total = 0;
    for (auto _ : state)
    {
        auto envelope = Telemetry::TelemetryUploader::CreateEnvelope(Scope::GAME);
        for (const auto& record : records)
        {
            const std::size_t before = envelope.CalculateSize();
            envelope.Events.push_back(record);
            total += envelope.CalculateSize() - before;
        }
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(AddEventWithIncrementalSize)->Arg(1)->Arg(100)->Arg(2000);
BENCHMARK(AddEventRecomputingTheSize)->Arg(1)->Arg(100)->Arg(2000);

class FrozenElapsed final : public Mirrin::Tasks::IElapsedTime
{
public:
    [[nodiscard]] double Seconds() const override { return 0; }
    [[nodiscard]] double Milliseconds() const override { return 0; }
};

// The telemetry on our plug-in stand-in in manual delivery: the plug-in client's queue with its pool, whose
// workers carry the uploads and file writes, and the fake of the telemetry actions behind the stand-in.
struct PluginTelemetry
{
    Mirrin::Native::KestroFakeControl Fake{};
    Mirrin::Tasks::AsyncTaskQueueImpl Queue{std::make_shared<FrozenElapsed>()};
    std::unique_ptr<Mirrin::MirrinPlugin> Plugin;
    std::unique_ptr<Ruvadi::Plugin::FakeGame::FakeTelemetryServer> Server;
    std::filesystem::path Folder =
        std::filesystem::temp_directory_path() / ("ruvadi_record_bench_" + std::to_string(::getpid()));
    Ruvadi::Engine::ManualClock Clock;
    Telemetry::Utils::TimeUtil Time{Clock};
    Telemetry::ManualPeriodicTimer Timer;
    Telemetry::Testing::FakeAuthService Auth;
    Telemetry::TelemetryRecorderUtilities Utilities{Time, nullptr};
    Telemetry::ClientTelemetrySettingsDownloader Settings{Time, nullptr, Timer, 3};
    std::unique_ptr<Telemetry::TelemetryFileManager> Files;
    std::unique_ptr<Telemetry::TelemetryUploader> Uploader;
    std::unique_ptr<Telemetry::BaseTelemetryRecorder<Wrapper>> Recorder;
    std::atomic<int> Outstanding{0};
    std::atomic<std::int64_t> Accepted{0};

    PluginTelemetry()
    {
        if (!Mirrin::KestroEntryPoints::LoadApiBindings())
            std::abort();
        auto* get = reinterpret_cast<Mirrin::Native::GetKestroFakeControlFn>(
            dlsym(Mirrin::KestroEntryPoints::LibraryHandle(), Mirrin::Native::kGetKestroFakeControlName));
        if (get == nullptr || get(&Fake) != 0)
            std::abort();
        Fake.Reset(Mirrin::Native::kFakeDeliveryManual);
        Server = std::make_unique<Ruvadi::Plugin::FakeGame::FakeTelemetryServer>(Fake);
        Server->Install();
        Mirrin::LogApi::SetLogLevelInternal(Mirrin::LogLevelInternal::Off);
        Mirrin::PluginStartInfo info;
        info.ProductName = "bench";
        info.ProductVersion = std::string("1");
        auto plugin = Mirrin::MirrinPlugin::Create(std::move(info), Queue);
        if (!plugin)
            std::abort();
        Plugin = std::move(*plugin);
        std::filesystem::remove_all(Folder);
        Auth.Connected = true;
        auto* rpc = &Plugin->RpcManager();
        Settings.Initialize(rpc, &Auth, {}, {}, true);
        Files = std::make_unique<Telemetry::TelemetryFileManager>(
            Telemetry::TelemetryFileManager::Options{Folder.string(), {}}, Time, nullptr);
        Uploader = std::make_unique<Telemetry::TelemetryUploader>(
            rpc, &Auth, Settings, *Files, std::vector<Telemetry::ITelemetryFileManager*>{}, Time, nullptr,
            [this, pool = Queue.BackgroundExecutor()](Mirrin::Tasks::Action work)
            {
                Outstanding.fetch_add(1);
                pool(
                    [this, work = std::move(work)]
                    {
                        work();
                        Outstanding.fetch_sub(1);
                    });
            });
        Telemetry::TelemetryEventSetters<Wrapper> setters;
        setters.Add(&Wrapper::SetBootTime);
        Recorder = std::make_unique<Telemetry::BaseTelemetryRecorder<Wrapper>>(
            Telemetry::RecorderServices{rpc, &Auth, Uploader.get(), &Settings, &Utilities}, Scope::GAME,
            Telemetry::Logging::InternalLogHandler(Telemetry::Logging::LogOptions::GameTelemetry, nullptr),
            std::move(setters));
    }
    ~PluginTelemetry()
    {
        Recorder.reset();
        Uploader.reset();
        Files.reset();
        Plugin.reset();
        Server.reset();
        Fake.Reset(Mirrin::Native::kFakeDeliveryManual);
        std::filesystem::remove_all(Folder);
    }

    // Flushes what is open and runs the pool's work, the stand-in's answers and their completions until all three
    // are quiet twice in a row; then tells whether every accepted record reached the fake exactly once.
    [[nodiscard]] bool FlushAndCheckDelivery()
    {
        Uploader->Flush();
        for (int clean = 0; clean < 2;)
        {
            Fake.DeliverPending();
            Queue.ProcessOnMain(1e9);
            clean = Outstanding.load() == 0 && Fake.PendingCount() == 0 ? clean + 1 : 0;
            std::this_thread::yield();
        }
        std::set<std::int64_t> tags;
        std::size_t records = 0;
        for (const auto& record : Server->Records())
        {
            const auto wrapper = Wrapper::ParseFrom(record.EncodedMessage);
            if (!wrapper)
                return false;
            tags.insert(wrapper->BootTime().DurationMs);
            ++records;
        }
        return records == static_cast<std::size_t>(Accepted.load()) && tags.size() == records;
    }
};

// Shared by the benchmark's threads: made by the first before the timed loop, gone after it (the loop's start and
// end are barriers for all threads).
std::unique_ptr<PluginTelemetry> s_pluginTelemetry;

void RecordEvent(benchmark::State& state)
{
    if (state.thread_index() == 0)
        s_pluginTelemetry = std::make_unique<PluginTelemetry>();
    std::int64_t tag = static_cast<std::int64_t>(state.thread_index()) << 40;
    std::int64_t accepted = 0;
    Telemetry::CommonTelemetryBootTime boot;
    boot.BootPhase = "bench";
    for (auto _ : state)
    {
        boot.DurationMs = ++tag;
        if (s_pluginTelemetry->Recorder->RecordEvent(boot) == Telemetry::RecordOutcome::Sampled)
            ++accepted;
    }
    s_pluginTelemetry->Accepted.fetch_add(accepted);
    state.SetItemsProcessed(state.iterations());
    if (state.thread_index() == 0)
    {
        // The other threads have left the loop: the end of the loop waits for all of them.
        if (!s_pluginTelemetry->FlushAndCheckDelivery())
            state.SkipWithError("the fake did not receive every record exactly once");
        s_pluginTelemetry.reset();
    }
}

// The baseline: the same record built and encoded, with nothing recorded.
void EncodeTheSameRecordAlone(benchmark::State& state)
{
    Ruvadi::Engine::ManualClock clock;
    const Telemetry::Utils::TimeUtil time(clock);
    const Telemetry::TelemetryRecorderUtilities utilities(time, nullptr);
    Telemetry::CommonTelemetryBootTime boot;
    boot.BootPhase = "bench";
    std::size_t bytes = 0;
    for (auto _ : state)
    {
        ++boot.DurationMs;
        Wrapper wrapper;
        wrapper.SetBootTime(boot);
        bytes += utilities.CreateTelemetryRecordProto(wrapper.ToByteArray(), 1.0).ToByteArray().size();
    }
    benchmark::DoNotOptimize(bytes);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(RecordEvent)->Threads(1)->Threads(4)->UseRealTime();
BENCHMARK(EncodeTheSameRecordAlone)->Threads(1)->Threads(4)->UseRealTime();

// How long Flush holds the envelope lock for a 200 KB envelope: the lock section is a swap with a fresh envelope,
// so the time does not grow with the envelope. Timed: the flush and the queueing of its work item, which is kept
// unrun so that freeing the envelope is not counted. The untimed refill of each iteration costs some eighty times
// the flush, so the iterations are fixed: left to the minimum time, a run would refill for minutes.
void FlushOf200KbEnvelope(benchmark::State& state)
{
    const auto records = MakeRecords(900); // about 200 KB encoded
    LocalUploader local;
    std::int32_t size = 0;
    std::size_t flushed = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        flushed += local.Kept.size();
        local.Kept.clear();
        for (const auto& record : records)
            local.Uploader->AddEvent(record, Scope::GAME);
        size = local.Uploader->TotalEnvelopeSize();
        state.ResumeTiming();
        local.Uploader->Flush();
    }
    flushed += local.Kept.size();
    state.counters["envelope_bytes"] = static_cast<double>(size);
    if (size < 180'000 || size > 220'000 || local.Uploader->TotalBatchSize() != 0 ||
        flushed != static_cast<std::size_t>(state.iterations()))
        state.SkipWithError("the envelope was not about 200 KB or the flush did not take it");
}
BENCHMARK(FlushOf200KbEnvelope)->Unit(benchmark::kMicrosecond)->Iterations(500);

} // namespace

BENCHMARK_MAIN();
