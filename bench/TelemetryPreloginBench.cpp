// The pre-login path's costs: one upload run's POST of a 100-record batch through the transport (request built on
// the engine's web request, key header, TLS to the fake gateway, answer checked and parsed) against a bare libcurl
// POST of the same bytes with the same headers to the same gateway: the difference is our layer's overhead. And a
// 100-record batch stored as a file, read back, parsed and deleted.

#include "engine/ManualClock.h"
#include "plugin/fakegame/FakeAccountStore.h"
#include "plugin/fakegame/web/FakeAnalyticsGateway.h"
#include "plugin/fakegame/web/FakeWebServer.h"
#include "protocol/telemetry/AnalyticsTelemetryBaseEnvelope.msg.h"
#include "protocol/telemetry/AnalyticsTelemetryV1Envelope.msg.h"
#include "protocol/telemetry/ClientTelemetryPlatform.msg.h"
#include "telemetry/LogService.h"
#include "telemetry/ManualTimerSet.h"
#include "telemetry/PreLoginRpcManager.h"
#include "telemetry/PreLoginTelemetryStorage.h"
#include "telemetry/RandomId.h"
#include "telemetry/TimeUtil.h"

#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace
{
namespace Telemetry = Corvane::Platform::Analytics::Telemetry;
// Strings are made whole and moved into the messages: g++ 12 at -O3 reads the assignment of a literal as an
// overlapping copy.
constexpr const char* kKey = "0f3c2a41-7d9e-4b61-a2c5-3e8f90b1d7aa";
constexpr const char* kPrefix = "GAME_CLIENT PlatformPreLoginTrackingPlexoproto";

Telemetry::V1::TelemetryBatchProto HundredRecords()
{
    Telemetry::V1::TelemetryBatchProto batch;
    batch.EnvironmentId = std::string("1");
    for (int i = 0; i < 100; ++i)
    {
        Telemetry::V1::TelemetryEventRecordProto record;
        record.EventName = std::string("PlatformPreLoginTrackingPlexoproto");
        auto& common = record.Common.Mutable();
        common.RecordId = Telemetry::Utils::RandomId::NewUlid(1'766'800'000'000 + i);
        common.IsQueryable = true;
        common.TelemetryScopeId = Telemetry::V1::TelemetryMetadataProto::Types::TelemetryScopeId::GAME_CLIENT;
        Telemetry::PlatformPreLoginTrackingPlexoproto step;
        Telemetry::LoginStartup startup;
        startup.MethodName = std::string("STARTUP");
        step.SetLoginStartup(startup);
        step.PreLoginMetadata.Mutable().PreLoginUserId = std::string("0123456789abcdef0123456789abcdef");
        step.PreLoginMetadata.Mutable().ClientTimestampMs = 1'766'800'000'000 + i;
        step.CommonFilters.Mutable().ApplicationIdentifier = std::string("com.ruvadi.client");
        step.CommonFilters.Mutable().OperatingSystemName = std::string("Linux");
        record.EncodedMessage = step.ToByteArray();
        batch.Events.push_back(record);
    }
    return batch;
}

// The fake web side with its gateway, started once for the program.
struct Gateway
{
    Gateway()
    {
        auto started = Ruvadi::Plugin::FakeGame::FakeWebServer::Start(Folder.string(), Accounts);
        if (!started)
            throw std::runtime_error(started.Error().Message);
        Web = std::move(*started);
        Web->Analytics().SetKey(kKey);
    }
    ~Gateway()
    {
        Web.reset();
        std::error_code ignored;
        std::filesystem::remove_all(Folder, ignored);
    }
    std::filesystem::path Folder =
        std::filesystem::temp_directory_path() / ("ruvadi_prelogin_bench_" + std::to_string(::getpid()));
    Ruvadi::Engine::ManualClock Clock;
    std::shared_ptr<Ruvadi::Plugin::FakeGame::FakeAccountStore> Accounts =
        Ruvadi::Plugin::FakeGame::FakeAccountStore::Open({}, Clock);
    std::unique_ptr<Ruvadi::Plugin::FakeGame::FakeWebServer> Web;
};

Gateway& Shared()
{
    static Gateway gateway;
    return gateway;
}

std::string RequestBytes()
{
    Telemetry::TelemetryRequestProto request;
    request.ApiVersion = std::string("1");
    request.MessageVersion = std::string("1");
    request.TelemetryBatch = HundredRecords().ToByteArray();
    return request.ToByteArray();
}

void UploadOfOneHundredRecordsThroughTheTransport(benchmark::State& state)
{
    auto& gateway = Shared();
    Telemetry::Logging::LogService log;
    Telemetry::ManualTimerSet timers;
    Telemetry::PreLoginTransportOptions options;
    options.EndpointUrl = "https://" + gateway.Web->Host();
    options.Key = kKey;
    options.CaFile = gateway.Web->CaFile();
    Telemetry::PreLoginRpcManager transport(
        options, [](Corvane::Platform::Mirrin::Tasks::Action work) { work(); }, timers.Factory(), &log);
    Telemetry::TelemetryRequestProto request;
    request.ApiVersion = std::string("1");
    request.MessageVersion = std::string("1");
    request.TelemetryBatch = HundredRecords().ToByteArray();
    for (auto _ : state)
    {
        bool delivered = false;
        transport.SendAsync<Telemetry::ClientTelemetryResponseProto>(
            request, [&](Ruvadi::Core::Result<Telemetry::ClientTelemetryResponseProto> reply)
            { delivered = reply && reply->Status == Telemetry::ClientTelemetryResponseProto::Types::Status::SUCCESS; });
        if (!delivered)
            state.SkipWithError("the upload was not delivered");
        benchmark::DoNotOptimize(delivered);
    }
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(UploadOfOneHundredRecordsThroughTheTransport)->Unit(benchmark::kMicrosecond);

std::size_t Discard(char*, std::size_t size, std::size_t count, void*)
{
    return size * count;
}

void BareCurlPostOfTheSameBytes(benchmark::State& state)
{
    auto& gateway = Shared();
    const std::string body = RequestBytes();
    const std::string url = "https://" + gateway.Web->Host() + "/gateway/client-telemetry-v2";
    const std::string ca = gateway.Web->CaFile();
    for (auto _ : state)
    {
        CURL* curl = curl_easy_init();
        curl_slist* headers = nullptr;
        headers = curl_slist_append(headers, "Content-Type: application/protobuf");
        headers = curl_slist_append(headers, (std::string("cvx-analytics-api-key: ") + kKey).c_str());
        headers = curl_slist_append(headers, "Expect:");
        curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
        curl_easy_setopt(curl, CURLOPT_CAINFO, ca.c_str());
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Discard);
        long status = 0;
        if (curl_easy_perform(curl) != CURLE_OK)
            state.SkipWithError("the bare POST failed");
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        benchmark::DoNotOptimize(status);
        curl_slist_free_all(headers);
        curl_easy_cleanup(curl);
    }
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BareCurlPostOfTheSameBytes)->Unit(benchmark::kMicrosecond);

void StoreAndReadBackAOneHundredRecordBatch(benchmark::State& state)
{
    const auto folder =
        std::filesystem::temp_directory_path() / ("ruvadi_prelogin_bench_store_" + std::to_string(::getpid()));
    Ruvadi::Engine::ManualClock clock;
    Telemetry::Utils::TimeUtil time(clock);
    Telemetry::Logging::LogService log;
    Telemetry::PreLoginTelemetryStorage storage(folder, time, &log);
    const std::string bytes = HundredRecords().ToByteArray();
    for (auto _ : state)
    {
        if (!storage.WriteToDisk(bytes, kPrefix))
            state.SkipWithError("the batch was not stored");
        auto popped = storage.PopTelemetryFromDisk<Telemetry::V1::TelemetryBatchProto>(kPrefix);
        benchmark::DoNotOptimize(popped);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}
BENCHMARK(StoreAndReadBackAOneHundredRecordBatch)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
