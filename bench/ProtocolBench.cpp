// Parse and serialise throughput of our generated messages against Google's runtime on the same schemas, in one
// run, each message parsed into a fresh one and written on its own as the template cache does. Two corpora:
// "seeded", 3,000 seeded template-like messages of the test schema, and "fixtures", the fake backend's template
// envelopes and inventory records (encoded at build time), repeated to about 1 MB, so the figure holds on data
// shaped like the game's. Prints the ratios ours / Google at the end (above 1 means ours is faster).
//
// The figures are steady from one run to the next because nothing is first touched inside a measurement: both
// corpora and the messages that the serialise benchmarks write are made before the first benchmark runs, every
// benchmark warms up before it is timed, and the repetitions of all benchmarks run interleaved in random order
// (the default below), so a slow moment of the machine falls on both runtimes alike; the ratios are those of the
// medians.

#include "protocol/gamerpc/PlayerRpc.msg.h"
#include "protocol/gmt/GameMasterTemplate.msg.h"
#include "protocol/inventory/RuvadiInventory.msg.h"
#include "protocol/runtime/RandomMessage.h"
#include "protocol/tests/TemplateSample.msg.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <gamerpc/PlayerRpc.pb.h>
#include <gmt/GameMasterTemplate.pb.h>
#include <inventory/RuvadiInventory.pb.h>
#include <iterator>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <tests/TemplateSample.pb.h>
#include <vector>

namespace
{

namespace Ours
{
using Template = Ruvadi::Protocol::Tests::TemplateSample;
using Envelope = Ruvadi::Protos::Gmt::RuvadiGMTProto;
using Item = Ruvadi::Protos::Inventory::RuvadiInventoryItemProto;
} // namespace Ours

namespace Google
{
using Template = ruvadi::protocol::tests::TemplateSample;
using Envelope = ruvadi::protos::gmt::RuvadiGMTProto;
using Item = ruvadi::protos::inventory::RuvadiInventoryItemProto;
} // namespace Google

constexpr std::uint64_t kTemplates = 3000;
constexpr std::size_t kFixtureBytes = 1 << 20;

// One encoded message of a corpus; Kind picks its type (0: the first type of the corpus, 1: the second).
struct Record
{
    std::string Bytes;
    int Kind = 0;
};

struct Corpus
{
    std::vector<Record> Records;
    std::int64_t TotalBytes = 0;

    void Add(std::string bytes, int kind)
    {
        TotalBytes += static_cast<std::int64_t>(bytes.size());
        Records.push_back(Record{std::move(bytes), kind});
    }
};

Corpus MakeSeeded()
{
    Corpus built;
    Ruvadi::Protocol::RandomOptions options;
    options.MaxDepth = 3;
    options.MaxElements = 8;
    options.MaxStringLength = 24;
    options.FieldPercent = 85;
    options.UnnamedEnumValues = false;
    for (std::uint64_t seed = 0; seed < kTemplates; ++seed)
        built.Add(Ruvadi::Protocol::RandomMessage<Ours::Template>(seed, options).ToByteArray(), 0);
    return built;
}

std::string ReadFixture(const char* name)
{
    const std::string path = std::string(RUVADI_FAKEGAME_DATA_DIR) + "/" + name;
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof())
        bytes.clear();
    if (bytes.empty())
    {
        std::fprintf(stderr, "cannot read the fixture %s\n", path.c_str());
        std::exit(1);
    }
    return bytes;
}

// The fixtures' template envelopes (kind 0) and inventory records (kind 1), each as its own message in the bytes
// protoc wrote, the list repeated until it holds about a megabyte.
Corpus MakeFixtures()
{
    const auto templates = ReadFixture("Templates.bin");
    const auto inventory = ReadFixture("Inventory.bin");
    ruvadi::protos::gmt::UploadGameMasterTemplateRequest upload;
    ruvadi::protos::rpc::DevChangeInventoryItemsRequestProto items;
    if (!upload.ParseFromString(templates) || !items.ParseFromString(inventory))
    {
        std::fprintf(stderr, "the fixtures do not decode\n");
        std::exit(1);
    }
    Corpus once;
    for (const auto& envelope : upload.template_())
        once.Add(envelope.SerializeAsString(), 0);
    for (const auto& item : items.items())
        once.Add(item.SerializeAsString(), 1);
    Corpus built;
    while (built.TotalBytes < static_cast<std::int64_t>(kFixtureBytes))
        for (const Record& record : once.Records)
            built.Add(record.Bytes, record.Kind);
    return built;
}

// Everything the benchmarks read, made once before the first of them runs.
struct Data
{
    Corpus Seeded = MakeSeeded();
    Corpus Fixtures = MakeFixtures();
};

const Data& Corpora()
{
    static const Data data;
    return data;
}

template <class A, class B> struct Types
{
    using First = A;
    using Second = B;
};
using OurSeeded = Types<Ours::Template, Ours::Template>;
using GoogleSeeded = Types<Google::Template, Google::Template>;
using OurFixtures = Types<Ours::Envelope, Ours::Item>;
using GoogleFixtures = Types<Google::Envelope, Google::Item>;

template <class T> bool ParseOne(const std::string& bytes)
{
    if constexpr (requires { T::ParseFrom(std::string_view()); })
    {
        auto parsed = T::ParseFrom(bytes);
        benchmark::DoNotOptimize(parsed);
        return static_cast<bool>(parsed);
    }
    else
    {
        T parsed;
        const bool ok = parsed.ParseFromString(bytes);
        benchmark::DoNotOptimize(parsed);
        return ok;
    }
}

template <class T> std::string WriteOne(const T& message)
{
    if constexpr (requires { message.ToByteArray(); })
        return message.ToByteArray();
    else
        return message.SerializeAsString();
}

template <class T> T Decoded(const std::string& bytes)
{
    T message;
    bool ok = false;
    if constexpr (requires { T::ParseFrom(std::string_view()); })
    {
        auto parsed = T::ParseFrom(bytes);
        ok = static_cast<bool>(parsed);
        if (ok)
            message = std::move(*parsed);
    }
    else
        ok = message.ParseFromString(bytes);
    if (!ok)
    {
        std::fprintf(stderr, "a record of %zu bytes does not decode\n", bytes.size());
        std::exit(1);
    }
    return message;
}

const Corpus& CorpusOf(bool fixtures)
{
    return fixtures ? Corpora().Fixtures : Corpora().Seeded;
}

template <class Kinds> void Parse(benchmark::State& state, bool fixtures)
{
    const Corpus& corpus = CorpusOf(fixtures);
    for (auto _ : state)
    {
        for (const Record& record : corpus.Records)
        {
            const bool ok = record.Kind == 0 ? ParseOne<typename Kinds::First>(record.Bytes)
                                             : ParseOne<typename Kinds::Second>(record.Bytes);
            if (!ok)
            {
                state.SkipWithError("a record does not decode");
                return;
            }
        }
    }
    state.SetBytesProcessed(state.iterations() * corpus.TotalBytes);
}

// The decoded messages of one corpus for one runtime, made before the benchmarks run.
template <class Kinds> struct DecodedCorpus
{
    std::vector<typename Kinds::First> First;
    std::vector<typename Kinds::Second> Second;
    std::vector<int> Order;

    explicit DecodedCorpus(const Corpus& corpus)
    {
        for (const Record& record : corpus.Records)
        {
            Order.push_back(record.Kind);
            if (record.Kind == 0)
                First.push_back(Decoded<typename Kinds::First>(record.Bytes));
            else
                Second.push_back(Decoded<typename Kinds::Second>(record.Bytes));
        }
    }
};

// Kinds are the types of one corpus: its first call names that corpus.
template <class Kinds> const DecodedCorpus<Kinds>& Messages(bool fixtures)
{
    static const DecodedCorpus<Kinds> decoded(CorpusOf(fixtures));
    return decoded;
}

template <class Kinds> void Serialise(benchmark::State& state, bool fixtures)
{
    const DecodedCorpus<Kinds>& messages = Messages<Kinds>(fixtures);
    for (auto _ : state)
    {
        std::size_t first = 0;
        std::size_t second = 0;
        for (const int kind : messages.Order)
        {
            std::string out = kind == 0 ? WriteOne(messages.First[first++]) : WriteOne(messages.Second[second++]);
            benchmark::DoNotOptimize(out);
        }
    }
    state.SetBytesProcessed(state.iterations() * CorpusOf(fixtures).TotalBytes);
}

// Both runtimes in one benchmark, taking turns on chunks of 64 records (the one to go first alternates), each timed
// on its own: a slow moment of a loaded machine then falls on both alike, and the ratio of the two sums holds from
// run to run where the ratio of two benchmarks run apart does not. Reports both rates and their ratio.
template <class OurKinds, class GoogleKinds> void Paired(benchmark::State& state, bool fixtures, bool serialise)
{
    using Clock = std::chrono::steady_clock;
    constexpr std::size_t kChunk = 64;
    const Corpus& corpus = CorpusOf(fixtures);
    const DecodedCorpus<OurKinds>& ours = Messages<OurKinds>(fixtures);
    const DecodedCorpus<GoogleKinds>& google = Messages<GoogleKinds>(fixtures);
    // Index of each record among those of its kind, for the serialise side.
    std::vector<std::size_t> slot(corpus.Records.size());
    std::size_t counts[2] = {0, 0};
    for (std::size_t i = 0; i < corpus.Records.size(); ++i)
        slot[i] = counts[corpus.Records[i].Kind]++;
    const auto run = [&]<class Kinds>(const DecodedCorpus<Kinds>& decoded, std::size_t begin, std::size_t end)
    {
        const auto start = Clock::now();
        for (std::size_t i = begin; i < end; ++i)
        {
            const Record& record = corpus.Records[i];
            if (serialise)
            {
                std::string out =
                    record.Kind == 0 ? WriteOne(decoded.First[slot[i]]) : WriteOne(decoded.Second[slot[i]]);
                benchmark::DoNotOptimize(out);
            }
            else if (record.Kind == 0)
                benchmark::DoNotOptimize(ParseOne<typename Kinds::First>(record.Bytes));
            else
                benchmark::DoNotOptimize(ParseOne<typename Kinds::Second>(record.Bytes));
        }
        return std::chrono::duration<double>(Clock::now() - start).count();
    };
    double ourSeconds = 0;
    double googleSeconds = 0;
    bool oursFirst = true;
    for (auto _ : state)
    {
        for (std::size_t begin = 0; begin < corpus.Records.size(); begin += kChunk)
        {
            const std::size_t end = std::min(begin + kChunk, corpus.Records.size());
            if (oursFirst)
            {
                ourSeconds += run(ours, begin, end);
                googleSeconds += run(google, begin, end);
            }
            else
            {
                googleSeconds += run(google, begin, end);
                ourSeconds += run(ours, begin, end);
            }
            oursFirst = !oursFirst;
        }
    }
    const double bytes = static_cast<double>(state.iterations()) * static_cast<double>(corpus.TotalBytes);
    state.counters["ours_MBps"] = bytes / ourSeconds / 1e6;
    state.counters["google_MBps"] = bytes / googleSeconds / 1e6;
    state.counters["ratio"] = googleSeconds / ourSeconds;
}

void Register()
{
    struct Entry
    {
        const char* Name;
        void (*Run)(benchmark::State&, bool);
    };
    static constexpr Entry kEntries[] = {
        {"ParseOurs", &Parse<OurSeeded>},
        {"ParseGoogle", &Parse<GoogleSeeded>},
        {"SerialiseOurs", &Serialise<OurSeeded>},
        {"SerialiseGoogle", &Serialise<GoogleSeeded>},
    };
    static constexpr Entry kFixtureEntries[] = {
        {"ParseOurs", &Parse<OurFixtures>},
        {"ParseGoogle", &Parse<GoogleFixtures>},
        {"SerialiseOurs", &Serialise<OurFixtures>},
        {"SerialiseGoogle", &Serialise<GoogleFixtures>},
    };
    for (const bool fixtures : {false, true})
        for (const bool serialise : {false, true})
        {
            const std::string name =
                std::string(serialise ? "SerialisePaired" : "ParsePaired") + (fixtures ? "/fixtures" : "/seeded");
            const auto paired = fixtures ? &Paired<OurFixtures, GoogleFixtures> : &Paired<OurSeeded, GoogleSeeded>;
            benchmark::RegisterBenchmark(name.c_str(), [paired, fixtures, serialise](benchmark::State& state)
                                         { paired(state, fixtures, serialise); })
                ->Unit(benchmark::kMillisecond);
        }
    for (const bool fixtures : {false, true})
        for (const Entry& entry : fixtures ? std::span<const Entry>(kFixtureEntries) : std::span<const Entry>(kEntries))
            benchmark::RegisterBenchmark((std::string(entry.Name) + (fixtures ? "/fixtures" : "/seeded")).c_str(),
                                         [run = entry.Run, fixtures](benchmark::State& state) { run(state, fixtures); })
                ->Unit(benchmark::kMillisecond);
}

// Console output as usual, plus the bytes per second of each benchmark (of its median when repeated) for the ratios.
class RatioReporter final : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
        {
            const auto found = run.counters.find("bytes_per_second");
            const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (found != run.counters.end() && (single || median))
                m_bytesPerSecond[run.run_name.str()] = found->second.value;
            const auto ratio = run.counters.find("ratio");
            if (ratio != run.counters.end() && (single || median))
                m_paired[run.run_name.str()] = {run.counters.at("ours_MBps").value,
                                                run.counters.at("google_MBps").value, ratio->second.value};
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void PrintRatio(const std::string& what) const
    {
        const auto a = m_bytesPerSecond.find(what + "Ours/" + m_corpus);
        const auto b = m_bytesPerSecond.find(what + "Google/" + m_corpus);
        if (a != m_bytesPerSecond.end() && b != m_bytesPerSecond.end() && b->second > 0)
            std::printf("%s/%s: ours %.1f MB/s, Google %.1f MB/s, ratio ours/Google %.2f\n", what.c_str(),
                        m_corpus.c_str(), a->second / 1e6, b->second / 1e6, a->second / b->second);
    }

    void PrintRatios(const std::string& corpus)
    {
        m_corpus = corpus;
        PrintRatio("Parse");
        PrintRatio("Serialise");
        for (const char* what : {"Parse", "Serialise"})
        {
            const auto found = m_paired.find(std::string(what) + "Paired/" + corpus);
            if (found != m_paired.end())
                std::printf("%s/%s taking turns: ours %.1f MB/s, Google %.1f MB/s, ratio ours/Google %.2f\n", what,
                            corpus.c_str(), found->second.Ours, found->second.Google, found->second.Ratio);
        }
    }

private:
    struct PairedRates
    {
        double Ours = 0;
        double Google = 0;
        double Ratio = 0;
    };
    std::map<std::string, double> m_bytesPerSecond;
    std::map<std::string, PairedRates> m_paired;
    std::string m_corpus;
};

} // namespace

int main(int argc, char** argv)
{
    // Repeated and interleaved unless the caller says otherwise (see the top of this file).
    std::vector<char*> args(argv, argv + argc);
    std::string repetitions = "--benchmark_repetitions=5";
    std::string interleaving = "--benchmark_enable_random_interleaving=true";
    std::string warmUp = "--benchmark_min_warmup_time=0.2";
    const auto given = [&](std::string_view flag)
    {
        for (int i = 1; i < argc; ++i)
            if (std::string_view(argv[i]).starts_with(flag))
                return true;
        return false;
    };
    if (!given("--benchmark_repetitions"))
        args.push_back(repetitions.data());
    if (!given("--benchmark_enable_random_interleaving"))
        args.push_back(interleaving.data());
    if (!given("--benchmark_min_warmup_time"))
        args.push_back(warmUp.data());
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data()))
        return 1;
    Corpora();
    Messages<OurSeeded>(false);
    Messages<GoogleSeeded>(false);
    Messages<OurFixtures>(true);
    Messages<GoogleFixtures>(true);
    Register();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("corpora: seeded %zu messages, %lld bytes; fixtures %zu messages, %lld bytes\n",
                Corpora().Seeded.Records.size(), static_cast<long long>(Corpora().Seeded.TotalBytes),
                Corpora().Fixtures.Records.size(), static_cast<long long>(Corpora().Fixtures.TotalBytes));
    reporter.PrintRatios("seeded");
    reporter.PrintRatios("fixtures");
    benchmark::Shutdown();
    return 0;
}
