// Typed game calls per second through the whole stack in manual delivery: IGameRpc::Send (table lookup,
// envelope), the RPC manager, our libCorvaneLabsPlugin.so, the fake game server's answer, the reply split, the
// main-thread task queue, the envelope unwrapped, the delta applied and the typed reply parsed for the callback.
// A plain call (get-or-create player) and an inventory-changing one (player location) are compared.

#include "core/Singleton.h"
#include "platform/mirrin/KestroEntryPoints.h"
#include "platform/mirrin/MirrinPlugin.h"
#include "platform/mirrin/tests/KestroFakeControl.h"
#include "platform/network/GameRpc.h"
#include "plugin/fakegame/FakeGameServer.h"
#include "protocol/gamerpc/PlayerRpc.msg.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <dlfcn.h>

namespace
{
using namespace Corvane::Platform::Mirrin;
namespace Rpc = Ruvadi::Protos::Rpc;

// Time never moves on this clock, so the task queue's behaviour does not depend on how fast the
// machine runs.
class FrozenElapsed final : public Tasks::IElapsedTime
{
public:
    double Seconds() const override { return 0; }
    double Milliseconds() const override { return 0; }
};

struct Stand
{
    Native::KestroFakeControl Fake{};
    // Declared before Plugin, which is created with this queue, and so destroyed after it.
    Tasks::AsyncTaskQueueImpl Queue{std::make_shared<FrozenElapsed>(), &Tasks::AsyncTaskQueueImpl::RunInline};
    std::unique_ptr<MirrinPlugin> Plugin;
    std::unique_ptr<Ruvadi::Plugin::FakeGame::FakeGameServer> Game;
    Ruvadi::Platform::Network::GameRpc Client;
    std::int64_t Deltas = 0;

    Stand()
    {
        // The bindings come first because the symbol lookup below needs the library's handle. A
        // failed step in this set-up aborts, since no benchmark could run without it.
        if (!KestroEntryPoints::LoadApiBindings())
            std::abort();
        // Looks up the control function by name in the loaded library and lets it fill Fake; a
        // missing symbol or a non-zero result ends the run.
        auto* get = reinterpret_cast<Native::GetKestroFakeControlFn>(
            dlsym(KestroEntryPoints::LibraryHandle(), Native::kGetKestroFakeControlName));
        if (get == nullptr || get(&Fake) != 0)
            std::abort();
        // Manual delivery is chosen before the plugin is created, so answers wait for Deliver
        // instead of arriving at a moment of their own.
        Fake.Reset(Native::kFakeDeliveryManual);
        LogApi::SetLogLevelInternal(LogLevelInternal::Off);
        PluginStartInfo info;
        info.ProductName = "bench";
        info.ProductVersion = std::string("1");
        auto plugin = MirrinPlugin::Create(std::move(info), Queue);
        auto data =
            Ruvadi::Plugin::FakeGame::FakeGameData::Load(Ruvadi::Plugin::FakeGame::FakeGameData::DefaultFolder());
        if (!plugin || !data)
            std::abort();
        Plugin = std::move(*plugin);
        // Built on an empty owner, this shared pointer refers to the plugin without counting or
        // deleting it. Plugin stays the sole owner, so the singleton has to be cleared before
        // Plugin is destroyed.
        Ruvadi::Core::Singleton<IMirrinPlugin>::Set(
            std::shared_ptr<IMirrinPlugin>(std::shared_ptr<void>{}, Plugin.get()));
        Game = std::make_unique<Ruvadi::Plugin::FakeGame::FakeGameServer>(Fake, std::move(*data));
        Game->Install();
        Client.SetInventoryUpdate(
            [this](const Ruvadi::Platform::Network::InventoryDeltaProto&)
            {
                ++Deltas;
                return Ruvadi::Core::Result<void>::Ok();
            });
        // A fixed time keeps the real clock out of the inventory path.
        Client.SetInventoryUpdateTime([] { return std::int64_t{1000}; });
    }
    // Undoes the set-up while the members still live: the handlers that capture this go first,
    // then the game server, then the singleton's pointer, which must not outlast Plugin.
    ~Stand()
    {
        Client.SetInventoryUpdate({});
        Client.SetInventoryUpdateTime({});
        Game.reset();
        Ruvadi::Core::Singleton<IMirrinPlugin>::Set(nullptr);
        Fake.Reset(Native::kFakeDeliveryManual);
    }
    // The order matters: delivering the answers is what leaves work on the queue, and processing
    // it then reaches the reply callback. The other way round, a reply would wait for the next
    // call.
    void Deliver()
    {
        Fake.DeliverPending();
        Queue.ProcessOnMain(10);
    }
};

// The caller names TResponse, and TRequest is deduced. Each iteration sends one request and
// delivers its answer before the next, so one call is in flight at a time.
template <typename TResponse, typename TRequest> void TypedCalls(benchmark::State& state, const TRequest& request)
{
    Stand stand;
    std::int64_t replies = 0;
    for (auto _ : state)
    {
        auto id = stand.Client.Send<TResponse>(request, [&replies](const TResponse&) { ++replies; });
        benchmark::DoNotOptimize(id);
        stand.Deliver();
    }
    // Every send must have reached its callback; otherwise the time would cover calls that were
    // never completed.
    if (replies != state.iterations())
        state.SkipWithError("replies lost");
    // A running total, not a rate: divide it by the iterations to see how many deltas one call
    // brings.
    state.counters["deltas"] = static_cast<double>(stand.Deltas);
    state.SetItemsProcessed(state.iterations());
}

void PlainCall(benchmark::State& state)
{
    Rpc::GetOrCreatePlayerRequestProto request;
    request.CreateIfNeeded = true;
    TypedCalls<Rpc::GetOrCreatePlayerResponseProto>(state, request);
}
BENCHMARK(PlainCall)->Unit(benchmark::kMicrosecond);

// The same position is sent every time, so the iterations differ only in what the fake server
// keeps between calls.
void MutatingCall(benchmark::State& state)
{
    Rpc::UpdatePlayerLocationRequestProto request;
    request.LatDegrees = 51.5;
    request.LngDegrees = -0.12;
    TypedCalls<Rpc::UpdatePlayerLocationResponseProto>(state, request);
}
BENCHMARK(MutatingCall)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
