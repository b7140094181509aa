// Throughput of the Xfer transfers over a structure of about 1 MB: binary save, binary load and content hash.

#include "core/xfer/XferHash.h"
#include "core/xfer/XferHelper.h"
#include "core/xfer/XferLoad.h"
#include "core/xfer/XferSave.h"

#include <benchmark/benchmark.h>

namespace
{
using namespace Ruvadi::Core::Xfer;

// A Document of many Records is run through three transfers: XferSave writes bytes, XferLoad
// rebuilds the records from them and XferHash computes a value. All three go through the same X
// methods, so the order of the calls in X defines the layout, and a change there affects saving,
// loading and hashing together. Each benchmark reports its throughput against the size of the
// saved form, which makes the three rates comparable.
class Record final : public IXferable
{
public:
    std::int64_t Id = 0;
    std::int32_t Count = 0;
    float Weight = 0;
    std::string Name;
    Ruvadi::Engine::Vector3 Position;
    bool Active = false;

    void X(IXfer& xfer) override
    {
        xfer.X(Id).X(Count).X(Weight).X(Name);
        XferHelper::X(xfer, Position);
        xfer.X(Active);
    }
};

class Document final : public IXferable
{
public:
    std::vector<std::unique_ptr<Record>> Records;
    void X(IXfer& xfer) override { XferHelper::X(xfer, Records); }
};

Document MakeDocument()
{
    Document document;
    // A running estimate that only decides when to stop adding records. The throughput figures use
    // the real size from SaveDocument instead.
    std::size_t bytes = 0;
    for (std::int32_t i = 0; bytes < 1024 * 1024; ++i)
    {
        auto record = std::make_unique<Record>();
        // The LL suffix makes this a 64-bit product; in 32 bits it would overflow from i = 3 on,
        // where it is 3000000021.
        record->Id = 1000000007LL * i;
        record->Count = i % 5000;
        record->Weight = static_cast<float>(i) * 0.25f;
        record->Name = "record_name_" + std::to_string(i);
        record->Position = {static_cast<float>(i), 1.0f, -static_cast<float>(i)};
        record->Active = (i & 1) != 0;
        bytes += 8 + 3 + 4 + 1 + record->Name.size() + 12 + 1 + 1;
        document.Records.push_back(std::move(record));
    }
    return document;
}

std::vector<std::uint8_t> SaveDocument(Document& document)
{
    std::vector<std::uint8_t> bytes;
    XferSave save(bytes);
    document.X(save);
    return bytes;
}

void XferSaveDocument(benchmark::State& state)
{
    Document document = MakeDocument();
    // One untimed save yields the exact size, which serves both to reserve the buffer, so that the
    // loop does not measure its growth, and to count the bytes.
    const std::size_t size = SaveDocument(document).size();
    std::vector<std::uint8_t> bytes;
    bytes.reserve(size);
    for (auto _ : state)
    {
        bytes.clear();
        XferSave save(bytes);
        document.X(save);
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(size));
}
BENCHMARK(XferSaveDocument);

void XferLoadDocument(benchmark::State& state)
{
    Document source = MakeDocument();
    const std::vector<std::uint8_t> bytes = SaveDocument(source);
    for (auto _ : state)
    {
        // Starting from an empty document makes each iteration allocate all its records again, and
        // freeing them at the end of the iteration is part of the time too.
        Document document;
        XferLoad load(bytes);
        document.X(load);
        if (!load.Status())
            state.SkipWithError("load failed");
        benchmark::DoNotOptimize(document.Records.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(XferLoadDocument);

void XferHashDocument(benchmark::State& state)
{
    Document document = MakeDocument();
    const std::size_t size = SaveDocument(document).size();
    for (auto _ : state)
    {
        XferHash hash;
        document.X(hash);
        benchmark::DoNotOptimize(hash.Value());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(size));
}
BENCHMARK(XferHashDocument);
} // namespace

BENCHMARK_MAIN();
