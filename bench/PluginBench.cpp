// The plug-in client's hot paths through our stand-in library, in manual delivery so every callback runs on the
// benchmark thread: an RPC round trip (create, pack, send, reply, split, main-thread callback) with 1 and 10
// actions per batch, and one frame's drain of 500 entity events with 200-byte payloads. Allocations per iteration
// are counted by the program's own operator new (bench/AllocationCounter.h).

#include "bench/AllocationCounter.h"
#include "platform/mirrin/KestroEntryPoints.h"
#include "platform/mirrin/MirrinPlugin.h"
#include "platform/mirrin/tests/KestroFakeControl.h"
#include "protocol/core/Rpc.msg.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <dlfcn.h>
#include <string>

namespace
{
using namespace Corvane::Platform::Mirrin;
using Ruvadi::Protos::MutatingRPCRequest;

class FrozenElapsed final : public Tasks::IElapsedTime
{
public:
    double Seconds() const override { return 0; }
    double Milliseconds() const override { return 0; }
};

std::int32_t Echo(void*, std::int32_t, const std::uint8_t* body, std::int32_t size, Native::KestroFakeWriteFn write,
                  void* context)
{
    write(context, body, size);
    return 1;
}

struct Stand
{
    Native::KestroFakeControl Fake{};
    Tasks::AsyncTaskQueueImpl Queue{std::make_shared<FrozenElapsed>(), &Tasks::AsyncTaskQueueImpl::RunInline};
    std::unique_ptr<MirrinPlugin> Plugin;

    explicit Stand(bool entities)
    {
        if (!KestroEntryPoints::LoadApiBindings())
            std::abort();
        auto* get = reinterpret_cast<Native::GetKestroFakeControlFn>(
            dlsym(KestroEntryPoints::LibraryHandle(), Native::kGetKestroFakeControlName));
        if (get == nullptr || get(&Fake) != 0)
            std::abort();
        Fake.Reset(Native::kFakeDeliveryManual);
        Fake.SetRpcHandler(7, &Echo, nullptr);
        LogApi::SetLogLevelInternal(LogLevelInternal::Off);
        PluginStartInfo info;
        info.ProductName = "bench";
        info.ProductVersion = std::string("1");
        if (entities)
            info.GameEntityParser = [](const std::string&, std::span<const std::uint8_t> payload)
            {
                auto message = MutatingRPCRequest::ParseFrom(payload);
                return message ? GameEntity::Of(std::move(*message)) : GameEntity();
            };
        auto plugin = MirrinPlugin::Create(std::move(info), Queue);
        if (!plugin)
            std::abort();
        Plugin = std::move(*plugin);
    }
    ~Stand() { Fake.Reset(Native::kFakeDeliveryManual); }
};

void RpcRoundTrip(benchmark::State& state)
{
    Stand stand(false);
    auto& rpc = stand.Plugin->RpcManager();
    const auto actions = static_cast<int>(state.range(0));
    MutatingRPCRequest request;
    request.TimestampMillis = 1'700'000'000'000;
    request.RpcRequest = std::string(64, 'r');
    const auto payload = request.ToByteArray();
    std::int64_t replies = 0;
    const auto before = Ruvadi::Bench::AllocationCount();
    for (auto _ : state)
    {
        std::vector<Rpc::ActionRequestPtr> batch;
        batch.reserve(static_cast<std::size_t>(actions));
        for (int i = 0; i < actions; ++i)
            batch.push_back(rpc.CreateActionRequest(
                7, payload, [&replies](const Tasks::IFuture<Rpc::IActionResponse>&) { ++replies; }, {}));
        benchmark::DoNotOptimize(rpc.Send(std::move(batch), 10000, 1000));
        stand.Fake.DeliverPending();
        stand.Queue.ProcessOnMain(10);
    }
    if (replies != state.iterations() * actions)
        state.SkipWithError("replies lost");
    state.counters["allocs/call"] = benchmark::Counter(static_cast<double>(Ruvadi::Bench::AllocationCount() - before) /
                                                       static_cast<double>(state.iterations()));
    state.SetItemsProcessed(state.iterations() * actions);
}
BENCHMARK(RpcRoundTrip)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);

void EntityDrain(benchmark::State& state)
{
    Stand stand(true);
    auto* entities = stand.Plugin->GameEntityManager();
    std::int64_t delivered = 0;
    entities->ListenTo<MutatingRPCRequest>([&delivered](const std::vector<GameEntityUpdate<MutatingRPCRequest>>& list)
                                           { delivered += static_cast<std::int64_t>(list.size()); });
    constexpr int kEvents = 500;
    MutatingRPCRequest entity;
    entity.RpcRequest = std::string(190, 'e');
    const auto payload = entity.ToByteArray(); // about 200 bytes
    std::vector<std::string> guids;
    for (int i = 0; i < kEvents / 2; ++i)
        guids.push_back("entity-" + std::to_string(i));
    std::uint64_t stamp = 1;
    for (auto _ : state)
    {
        state.PauseTiming();
        stand.Fake.QueueGameEvent(1, nullptr, 0, nullptr, 0);
        for (const auto& guid : guids)
        {
            stand.Fake.QueueGameEvent(8, guid.c_str(), stamp, reinterpret_cast<const std::uint8_t*>(payload.data()),
                                      static_cast<std::int32_t>(payload.size()));
            stand.Fake.QueueGameEvent(10, guid.c_str(), 0, nullptr, 0);
        }
        stand.Fake.QueueGameEvent(2, nullptr, 0, nullptr, 0);
        ++stamp;
        state.ResumeTiming();
        stand.Plugin->Update(); // the drain of this frame
        stand.Queue.ProcessOnMain(10);
    }
    if (delivered != state.iterations() * static_cast<std::int64_t>(guids.size()))
        state.SkipWithError("updates lost");
    state.SetItemsProcessed(state.iterations() * kEvents);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(guids.size() * payload.size()));
}
BENCHMARK(EntityDrain)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
