// Parse and serialise throughput of our generated messages against Google's runtime on the same schema and the
// same seeded data: a batch of template-like messages, each parsed and written on its own as the template cache
// does. Prints the ratios ours / Google at the end (above 1 means ours is faster).

#include "protocol/runtime/RandomMessage.h"
#include "protocol/tests/TemplateSample.msg.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <tests/TemplateSample.pb.h>
#include <vector>

namespace
{

using OurTemplate = Ruvadi::Protocol::Tests::TemplateSample;
using GoogleTemplate = ruvadi::protocol::tests::TemplateSample;

constexpr std::uint64_t kTemplates = 3000;

struct Corpus
{
    std::vector<std::string> Encoded;
    std::int64_t TotalBytes = 0;
};

const Corpus& Templates()
{
    // Built once and kept for the whole run; benchmarks only read it.
    static const Corpus corpus = []
    {
        Corpus built;
        Ruvadi::Protocol::RandomOptions options;
        options.MaxDepth = 3;
        options.MaxElements = 8;
        options.MaxStringLength = 24;
        options.FieldPercent = 85;
        options.UnnamedEnumValues = false;
        for (std::uint64_t seed = 0; seed < kTemplates; ++seed)
        {
            built.Encoded.push_back(Ruvadi::Protocol::RandomMessage<OurTemplate>(seed, options).ToByteArray());
            built.TotalBytes += static_cast<std::int64_t>(built.Encoded.back().size());
        }
        return built;
    }();
    return corpus;
}

void ParseOurs(benchmark::State& state)
{
    const Corpus& corpus = Templates();
    for (auto _ : state)
    {
        for (const std::string& bytes : corpus.Encoded)
        {
            auto parsed = OurTemplate::ParseFrom(bytes);
            benchmark::DoNotOptimize(parsed);
        }
    }
    state.SetBytesProcessed(state.iterations() * corpus.TotalBytes);
}

void ParseGoogle(benchmark::State& state)
{
    const Corpus& corpus = Templates();
    for (auto _ : state)
    {
        for (const std::string& bytes : corpus.Encoded)
        {
            GoogleTemplate parsed;
            benchmark::DoNotOptimize(parsed.ParseFromString(bytes));
            benchmark::DoNotOptimize(parsed);
        }
    }
    state.SetBytesProcessed(state.iterations() * corpus.TotalBytes);
}

void SerialiseOurs(benchmark::State& state)
{
    const Corpus& corpus = Templates();
    std::vector<OurTemplate> messages;
    for (const std::string& bytes : corpus.Encoded)
    {
        messages.push_back(*OurTemplate::ParseFrom(bytes));
    }
    for (auto _ : state)
    {
        for (const OurTemplate& message : messages)
        {
            std::string out = message.ToByteArray();
            benchmark::DoNotOptimize(out);
        }
    }
    state.SetBytesProcessed(state.iterations() * corpus.TotalBytes);
}

void SerialiseGoogle(benchmark::State& state)
{
    const Corpus& corpus = Templates();
    std::vector<GoogleTemplate> messages(corpus.Encoded.size());
    for (std::size_t i = 0; i < messages.size(); ++i)
    {
        messages[i].ParseFromString(corpus.Encoded[i]);
    }
    for (auto _ : state)
    {
        for (const GoogleTemplate& message : messages)
        {
            std::string out = message.SerializeAsString();
            benchmark::DoNotOptimize(out);
        }
    }
    state.SetBytesProcessed(state.iterations() * corpus.TotalBytes);
}

BENCHMARK(ParseOurs)->Unit(benchmark::kMillisecond);
BENCHMARK(ParseGoogle)->Unit(benchmark::kMillisecond);
BENCHMARK(SerialiseOurs)->Unit(benchmark::kMillisecond);
BENCHMARK(SerialiseGoogle)->Unit(benchmark::kMillisecond);

// Console output as usual, plus the bytes per second of each benchmark for the ratios.
class RatioReporter final : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
        {
            const auto found = run.counters.find("bytes_per_second");
            if (found != run.counters.end())
            {
                m_bytesPerSecond[run.benchmark_name()] = found->second.value;
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void PrintRatio(const char* what, const std::string& ours, const std::string& google) const
    {
        const auto a = m_bytesPerSecond.find(ours);
        const auto b = m_bytesPerSecond.find(google);
        if (a != m_bytesPerSecond.end() && b != m_bytesPerSecond.end() && b->second > 0)
        {
            std::printf("%s: ours %.1f MB/s, Google %.1f MB/s, ratio ours/Google %.2f\n", what, a->second / 1e6,
                        b->second / 1e6, a->second / b->second);
        }
    }

private:
    std::map<std::string, double> m_bytesPerSecond;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
    {
        return 1;
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("corpus: %llu template messages, %lld bytes\n", static_cast<unsigned long long>(kTemplates),
                static_cast<long long>(Templates().TotalBytes));
    reporter.PrintRatio("parse", "ParseOurs", "ParseGoogle");
    reporter.PrintRatio("serialise", "SerialiseOurs", "SerialiseGoogle");
    benchmark::Shutdown();
    return 0;
}
