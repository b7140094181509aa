// The store library's log channel turned down: 10^6 Verbose calls with two format arguments while the channel "IAP"
// takes Warning at most, against the same calls with the channel at Verbose into a stream that only counts. The
// counter proves the first writes (and so formats) nothing.

#include "economy/storelibrary/IapLog.h"
#include "platform/debugging/LogService.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <memory>
#include <string>

namespace
{

using namespace Corvane::Platform;
using Corvane::Platform::InAppPurchases::IapConstants;
using Corvane::Platform::InAppPurchases::IapLog;

constexpr int kCalls = 1000000;

class CountingStream final : public Debugging::ILogStream
{
public:
    void LogMessage(std::string_view, Debugging::LogLevel, std::string_view) override { ++Written; }
    std::atomic<std::int64_t> Written{0};
};

void Run(benchmark::State& state, Debugging::LogLevel channelLevel)
{
    Debugging::LogService::ClearLogStreams();
    auto stream = std::make_shared<CountingStream>();
    Debugging::LogService::RegisterLogStream(stream);
    Debugging::LogService::SetMaxLogLevel(Debugging::LogLevel::Verbose);
    Debugging::LogService::SetMaxLogLevelForChannel(IapConstants::LogChannelName, channelLevel);
    stream->Written = 0; // the service announces a new stream with a line of its own
    const std::string sku = "sku_small";
    for (auto _ : state)
        for (int i = 0; i < kCalls; ++i)
            IapLog::Verbose("[IapManager] Received request to purchase SKU '{0}' ({1})", sku, i);
    state.counters["written"] = static_cast<double>(stream->Written.load());
    state.SetItemsProcessed(state.iterations() * kCalls);
    Debugging::LogService::ClearLogStreams();
    Debugging::LogService::ClearChannelMaxLogLevels();
}

void VerboseWithChannelAtWarning(benchmark::State& state)
{
    Run(state, Debugging::LogLevel::Warning);
}
BENCHMARK(VerboseWithChannelAtWarning)->Unit(benchmark::kMillisecond)->Iterations(3);

void VerboseWithChannelAtVerbose(benchmark::State& state)
{
    Run(state, Debugging::LogLevel::Verbose);
}
BENCHMARK(VerboseWithChannelAtVerbose)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
