// The hot paths of the platform base: a pooled promise's whole round (created, two handlers, completed, disposed)
// against the standard library's promise and a shared-state callback baseline, and object-pool get/put on the
// main-thread side and on the locked side.

#include "platform/ObjectPool.h"
#include "platform/promises/Promise.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <future>
#include <memory>
#include <thread>
#include <vector>

namespace
{

using namespace Corvane::Platform::Promises;

void PooledPromiseRound(benchmark::State& state)
{
    int sum = 0;
    for (auto _ : state)
    {
        Future<int> future;
        auto promise = Promise<int>::Create(future);
        future.OnSucceeded([&sum](const int& v) { sum += v; })
            .OnFailed([&sum](const ExceptionPtr&) { --sum; })
            .Dispose();
        promise.CompleteSucceeded(1);
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(PooledPromiseRound);

void StdPromiseRound(benchmark::State& state)
{
    int sum = 0;
    for (auto _ : state)
    {
        std::promise<int> promise;
        auto future = promise.get_future();
        promise.set_value(1);
        sum += future.get();
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(StdPromiseRound);

// What a promise costs without pooling: shared state with two handler lists, allocated per operation.
struct SharedState
{
    std::vector<std::function<void(int)>> Succeeded;
    std::vector<std::function<void()>> Failed;
};

void SharedPtrCallbackRound(benchmark::State& state)
{
    int sum = 0;
    for (auto _ : state)
    {
        auto shared = std::make_shared<SharedState>();
        shared->Succeeded.emplace_back([&sum](int v) { sum += v; });
        shared->Failed.emplace_back([&sum] { --sum; });
        auto producer = shared;
        for (auto& handler : producer->Succeeded)
            handler(1);
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(SharedPtrCallbackRound);

struct Pooled
{
    int Value = 0;
};

void ObjectPoolMainThreadSide(benchmark::State& state)
{
    Corvane::Platform::ObjectPool::CreatePool<Pooled>([](Pooled& p) { p.Value = 0; });
    Corvane::Platform::ObjectPool::MarkMainThread();
    Corvane::Platform::ObjectPool::PutObject(Corvane::Platform::ObjectPool::GetObject<Pooled>());
    for (auto _ : state)
    {
        auto object = Corvane::Platform::ObjectPool::GetObject<Pooled>();
        benchmark::DoNotOptimize(object.get());
        Corvane::Platform::ObjectPool::PutObject(std::move(object));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(ObjectPoolMainThreadSide);

void ObjectPoolLockedSide(benchmark::State& state)
{
    if (state.thread_index() == 0)
    {
        Corvane::Platform::ObjectPool::CreatePool<Pooled>([](Pooled& p) { p.Value = 0; });
        // Another thread is the main one, so every benchmark thread takes the lock.
        std::thread([] { Corvane::Platform::ObjectPool::MarkMainThread(); }).join();
    }
    for (auto _ : state)
    {
        auto object = Corvane::Platform::ObjectPool::GetObject<Pooled>();
        benchmark::DoNotOptimize(object.get());
        Corvane::Platform::ObjectPool::PutObject(std::move(object));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(ObjectPoolLockedSide)->Threads(1)->Threads(4);

} // namespace

BENCHMARK_MAIN();
