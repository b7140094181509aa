// What the response bridge does with every chunk answer from the native upload library: copy the whole finished
// buffer, verify it as an UploadChunkResponse and read it, for an answer of about 1 KiB (goal: under 2 µs), beside a
// plain copy of the same bytes.

#include "arupload/NativeCall.h"
#include "arupload/schema/UploadTables.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace Ruvadi::Bench
{
namespace
{

using namespace Tulm::Schema::Upload;

std::vector<std::uint8_t> ResponseOfAbout(std::size_t bytes)
{
    Builder builder(1024);
    const auto bucket = builder.CreateString("bucket");
    const auto object = builder.CreateString("uploads/capture/chunk-0001");
    const auto target = UploadServiceInfo::CreateUploadServiceInfo(
        builder, ServiceInfos::GCSServiceInfo, GCSServiceInfo::CreateGCSServiceInfo(builder, object, bucket).Union());
    const auto chunkInfo = UploadChunkInfo::CreateUploadChunkInfo(builder, 1, target);
    const auto message = builder.CreateString(std::string(bytes > 160 ? bytes - 160 : 0, 'm'));
    UploadChunkResponse::FinishUploadChunkResponseBuffer(
        builder, UploadChunkResponse::CreateUploadChunkResponse(builder, {}, chunkInfo, ChunkStatus::stored, message));
    return {builder.GetBufferPointer(), builder.GetBufferPointer() + builder.GetSize()};
}

void ResponseCopyWithVerification(benchmark::State& state)
{
    const auto bytes = ResponseOfAbout(static_cast<std::size_t>(state.range(0)));
    const ChaffwindFBIntermediateBuffer record{.ptr = bytes.data(), .size = bytes.size(), .hasSize = 1};
    for (auto _ : state)
    {
        const auto response = Chaffwind::ResponseFromLibrary(record);
        benchmark::DoNotOptimize(response->Status());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(ResponseCopyWithVerification)->Arg(1024);

void PlainCopy(benchmark::State& state)
{
    const auto bytes = ResponseOfAbout(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state)
    {
        std::vector<std::uint8_t> copy(bytes.size());
        std::memcpy(copy.data(), bytes.data(), bytes.size());
        benchmark::DoNotOptimize(copy.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(PlainCopy)->Arg(1024);

} // namespace
} // namespace Ruvadi::Bench

BENCHMARK_MAIN();
