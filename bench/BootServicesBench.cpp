// The shell services' and the bulk download's hot paths: one frame of the bulk download with 50 requests in flight
// over 2,000 bundles of the fake content store (against the size computation's frame of 25 keys); taking and
// returning 1,000 pooled copies (against creating and destroying the same objects); and 20 unique-tag lookups a frame
// among 5,000 tag holders.

#include "boot/content/AssetBundleDownloader.h"
#include "boot/services/PoolObject.h"
#include "boot/services/Pooler.h"
#include "boot/services/PoolingManager.h"
#include "boot/services/RuntimeTagHelper.h"
#include "boot/services/RuntimeTagManager.h"
#include "core/Singleton.h"
#include "engine/AssetBundle.h"
#include "engine/AssetTable.h"
#include "engine/CertificateHandler.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/ObjectCloner.h"
#include "engine/ResourceLocator.h"
#include "engine/RoutineHost.h"
#include "engine/Runtime.h"
#include "plugin/fakegame/FakeAccountStore.h"
#include "plugin/fakegame/web/FakeContentStore.h"
#include "plugin/fakegame/web/FakeWebServer.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{

using namespace Ruvadi;

// Builds the settings for a runtime that has no first scene named. The pool and tag benchmarks
// pass an empty path, which leaves PersistentDataPath empty; Store passes its own temporary
// folder.
Engine::AppInfo App(const std::filesystem::path& folder)
{
    Engine::AppInfo app;
    app.FirstScene.clear();
    app.PersistentDataPath = folder.string();
    return app;
}

// The fake content store with a number of bundles, and a runtime whose catalog names them all.
struct Store
{
    // The process id in the folder name keeps two runs at the same time apart. Within one process
    // each Store gets the same path, so one must be destroyed before the next is made.
    explicit Store(int bundles, bool stalled)
        : Folder(std::filesystem::temp_directory_path() / ("ruvadi_bulk_bench_" + std::to_string(::getpid()))),
          Clock(std::make_shared<Engine::ManualClock>()), Runtime(Clock, App(Folder), Engine::DeviceInfo{}),
          Accounts(Plugin::FakeGame::FakeAccountStore::Open({}, *Clock))
    {
        auto started = Plugin::FakeGame::FakeWebServer::Start((Folder / "web").string(), Accounts);
        // Without a server there is nothing to measure, so the failure is thrown with the server's
        // own message before the result is dereferenced.
        if (!started)
            throw std::runtime_error(started.Error().Message);
        Web = std::move(*started);
        // The bundles are fetched over HTTPS from the local server, so the runtime is given a
        // handler built from that server's CA file. This needs Web to be set already.
        Runtime.Content().SetCertificateHandler(std::make_shared<Engine::CertificateHandler>(Web->CaFile()));
        // One fixture's bytes are served under every name, so all the bundles have the same size
        // and checksum and differ only in name.
        const std::string bytes = Web->Content().Bytes("fixture_bundle_00");
        auto locator = std::make_shared<Engine::ResourceLocator>("remote");
        for (int i = 0; i < bundles; ++i)
        {
            const std::string name = "bulk_" + std::to_string(i);
            Web->Content().Put(name, bytes);
            // A stalled bundle keeps its request open, which holds the number in flight steady
            // while the frame is timed.
            if (stalled)
                Web->Content().Script(name, {Plugin::FakeGame::ContentFault::Stall});
            Engine::AssetBundleRequestOptions options;
            options.BundleName = name;
            options.Hash = "v1";
            // The checksum and the size are taken from the very bytes the server hands out, so the
            // catalog and the content agree.
            options.Crc = Engine::AssetBundle::Crc32(bytes);
            options.BundleSize = static_cast<std::int64_t>(bytes.size());
            locator->Add(name,
                         Engine::ResourceLocation{"https://" + Web->Host() + "/content/" + name + ".bundle",
                                                  {},
                                                  options.BundleSize,
                                                  std::make_shared<const Engine::AssetBundleRequestOptions>(options)});
        }
        // The catalog goes in before a downloader is made, since the benchmarks build their
        // downloaders from this runtime.
        Runtime.Content().UseLocators({locator});
        Host = &Runtime.CreateObject("[bench]").AddComponent<Engine::RoutineHost>();
    }
    ~Store()
    {
        // The server works in a folder under Folder, so it is stopped before the tree is deleted.
        // The error code overload keeps a failed delete from throwing out of the destructor.
        Web.reset();
        std::error_code ignored;
        std::filesystem::remove_all(Folder, ignored);
    }
    // Moves game time by a thirtieth of a second and runs one tick, however long the real frame
    // took. With wait set, it first gives the web requests a real-time wait of 50 ms, because the
    // transfers run on real time and not on the manual clock.
    void Frame(bool wait)
    {
        if (wait)
            (void)Runtime.WaitForWebRequests(std::chrono::milliseconds(50));
        Clock->Advance(1.0 / 30);
        Runtime.Tick();
    }
    // Deletes only the bundles folder, so the next downloader has everything to fetch again while
    // the server's own web folder stays in place.
    void ClearCache()
    {
        std::error_code ignored;
        std::filesystem::remove_all(Folder / "bundles", ignored);
    }

    // The order of these members matters: Runtime is built from Clock and Folder, and Accounts
    // from the clock, so both must be declared before them.
    std::filesystem::path Folder;
    std::shared_ptr<Engine::ManualClock> Clock;
    Engine::Runtime Runtime;
    std::shared_ptr<Plugin::FakeGame::FakeAccountStore> Accounts;
    std::unique_ptr<Plugin::FakeGame::FakeWebServer> Web;
    Engine::RoutineHost* Host = nullptr;
};

// One frame of the bulk download while 50 requests are in flight and none has ended (the walk of the list).
void BulkDownloadFrameWith50InFlight(benchmark::State& state)
{
    Store store(2000, true);
    Boot::Content::AssetBundleDownloader downloader(store.Runtime, *store.Host);
    while (!downloader.CompletedCalculatingFileSize())
        store.Frame(false);
    (void)downloader.UpdateDownload();
    // The call just before the loop starts the requests, so that cost stays out of the timing and
    // the loop measures only the repeated walk.
    for (auto _ : state)
        benchmark::DoNotOptimize(downloader.UpdateDownload());
    // Reported so that a reader can check that the run really had 50 requests open.
    state.counters["in_flight"] = downloader.InFlight();
    // Ends the download while the store and its host still exist; the stalled requests would not
    // finish by themselves.
    downloader.Dispose();
}
BENCHMARK(BulkDownloadFrameWith50InFlight)->Unit(benchmark::kMicrosecond);

// Frames of a real bulk download of 2,000 bundles over HTTPS: each UpdateDownload drops the finished requests and
// starts new ones (a thread each); the frame's transfers end between the timed calls.
void BulkDownloadFrameWhileDownloading(benchmark::State& state)
{
    Store store(2000, false);
    // Held by pointer because the loop replaces the downloader each time a full download is done.
    auto downloader = std::make_unique<Boot::Content::AssetBundleDownloader>(store.Runtime, *store.Host);
    while (!downloader->CompletedCalculatingFileSize())
        store.Frame(false);
    for (auto _ : state)
    {
        const bool inFlight = downloader->UpdateDownload();
        state.PauseTiming();
        // Both tests are needed: with nothing in flight there may still be bundles pending, and
        // with none pending the last requests may still be running.
        if (!inFlight && downloader->Pending() == 0)
        {
            store.ClearCache();
            downloader = std::make_unique<Boot::Content::AssetBundleDownloader>(store.Runtime, *store.Host);
            while (!downloader->CompletedCalculatingFileSize())
                store.Frame(false);
        }
        store.Frame(true);
        state.ResumeTiming();
    }
}
// The count is fixed because the library otherwise picks it from the timed part alone, and here
// much of the real time passes while timing is paused. At 50 bundles a call, 2,000 take 40 calls,
// so 400 iterations would cover ten downloads.
BENCHMARK(BulkDownloadFrameWhileDownloading)->Unit(benchmark::kMicrosecond)->Iterations(400);

// The size computation of 2,000 keys; 80 frames of 25 keys each.
void BulkSizeComputation(benchmark::State& state)
{
    Store store(2000, true);
    int frames = 0;
    for (auto _ : state)
    {
        // UpdateDownload is not called here, so an iteration covers making the downloader, the
        // frames until its sizes are known, and destroying it.
        Boot::Content::AssetBundleDownloader downloader(store.Runtime, *store.Host);
        while (!downloader.CompletedCalculatingFileSize())
        {
            store.Frame(false);
            ++frames;
        }
        benchmark::DoNotOptimize(downloader.TotalDownload());
    }
    // kAvgIterations divides the total by the number of iterations, so the counter shows frames
    // for one computation: 2,000 keys at 25 a frame give 80.
    state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BulkSizeComputation)->Unit(benchmark::kMillisecond);

// The members are declared in the order they depend on each other: the runtime is in its singleton
// slot before the manager is made, and the manager exists before its own slot is filled.
// Destruction runs the other way round.
struct Pools
{
    Pools()
        : Clock(std::make_shared<Engine::ManualClock>()),
          Runtime(std::make_shared<Engine::Runtime>(Clock, App({}), Engine::DeviceInfo{})),
          RuntimeSwap(Core::Singleton<Engine::Runtime>::Temp(Runtime)),
          Manager(std::make_shared<Boot::Services::PoolingManager>(*Runtime)),
          ManagerSwap(Core::Singleton<Boot::Services::IPoolingManager>::Temp(Manager))
    {
        (void)Manager->Startup(0.0f);
        // The template has a child, so every copy is two objects. It is set inactive, and both
        // benchmarks activate each copy themselves, which makes their work comparable.
        auto& object = Runtime->CreateObject("spark");
        auto& child = Runtime->CreateObject("trail");
        child.GetTransform().SetParent(&object.GetTransform());
        object.SetActive(false);
        Template = &object.AddComponent<Boot::Services::PoolObject>("spark", 0.0f);
    }
    std::shared_ptr<Engine::ManualClock> Clock;
    std::shared_ptr<Engine::Runtime> Runtime;
    Core::Singleton<Engine::Runtime>::Restore RuntimeSwap;
    std::shared_ptr<Boot::Services::PoolingManager> Manager;
    Core::Singleton<Boot::Services::IPoolingManager>::Restore ManagerSwap;
    Boot::Services::PoolObject* Template = nullptr;
};

void TakeAndReturn1000PooledCopies(benchmark::State& state)
{
    Pools pools;
    pools.Manager->CreatePoolType(*pools.Template, 1000);
    // Lets the manager fill the pool before timing starts: one frame for each of the 1,000 copies
    // and one more.
    for (int frame = 0; frame < 1001; ++frame)
        pools.Runtime->Tick();
    std::vector<Boot::Services::PoolObject*> out(1000);
    for (auto _ : state)
    {
        // All 1,000 are taken before the first goes back, so the loop goes through the whole pool
        // and does not reuse one copy. Returning them all leaves the pool full for the next
        // iteration.
        for (auto& copy : out)
        {
            copy = pools.Manager->GetPooledObject("spark", -1.0f);
            copy->Owner().SetActive(true);
        }
        for (auto* copy : out)
            pools.Manager->ReturnPooledObject(*copy);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(TakeAndReturn1000PooledCopies)->Unit(benchmark::kMicrosecond);

// The baseline: the same copies made and destroyed each time (destruction completes at the frame's end).
void CreateAndDestroy1000Copies(benchmark::State& state)
{
    Pools pools;
    std::vector<Engine::GameObject*> made(1000);
    for (auto _ : state)
    {
        for (auto& object : made)
        {
            object = &Engine::ObjectCloner::Clone(*pools.Runtime, pools.Template->Owner(), nullptr);
            object->SetActive(true);
        }
        for (auto* object : made)
            pools.Runtime->Destroy(*object);
        // The tick is part of the timed work because destruction completes there; without it the
        // destroyed copies would pile up from one iteration to the next.
        pools.Runtime->Tick();
        benchmark::DoNotOptimize(made.data());
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(CreateAndDestroy1000Copies)->Unit(benchmark::kMicrosecond);

// 20 unique-tag lookups, one frame's worth, among 5,000 holders of a few tags each; the tags looked up sit on the
// last holders, so each lookup walks the whole list.
void UniqueTagLookupsAmong5000Holders(benchmark::State& state)
{
    auto clock = std::make_shared<Engine::ManualClock>();
    Engine::Runtime runtime(clock, App({}), Engine::DeviceInfo{});
    auto tags = std::make_shared<Boot::Services::RuntimeTagManager>();
    // The manager is put in the slot before the helpers are made, so that the helpers and the
    // lookups below work with the same one.
    const auto swap = Core::Singleton<Boot::Services::IRuntimeTagManager>::Temp(tags);
    for (int i = 0; i < 5000; ++i)
        runtime.CreateObject("holder").AddComponent<Boot::Services::RuntimeTagHelper>(
            std::vector<std::string>{"map_entity", "entity_" + std::to_string(i), "team_" + std::to_string(i % 4)});
    std::vector<std::string> wanted;
    // Gives entity_4980 to entity_4999, the unique tags of the last 20 holders made.
    for (int i = 0; i < 20; ++i)
        wanted.push_back("entity_" + std::to_string(4980 + i));
    // No tag changes between iterations here, unlike in the benchmark that follows.
    for (auto _ : state)
        for (const auto& tag : wanted)
            benchmark::DoNotOptimize(tags->GetTransformWithUniqueTag(tag));
    state.SetItemsProcessed(state.iterations() * 20);
}
BENCHMARK(UniqueTagLookupsAmong5000Holders)->Unit(benchmark::kMicrosecond);

// The same with a unique tag moving to another holder every frame, so the frame's lookups are answered afresh.
void UniqueTagLookupsAfterATagMoved(benchmark::State& state)
{
    auto clock = std::make_shared<Engine::ManualClock>();
    Engine::Runtime runtime(clock, App({}), Engine::DeviceInfo{});
    auto tags = std::make_shared<Boot::Services::RuntimeTagManager>();
    const auto swap = Core::Singleton<Boot::Services::IRuntimeTagManager>::Temp(tags);
    std::vector<Boot::Services::RuntimeTagHelper*> holders;
    for (int i = 0; i < 5000; ++i)
        holders.push_back(&runtime.CreateObject("holder").AddComponent<Boot::Services::RuntimeTagHelper>(
            std::vector<std::string>{"map_entity", "entity_" + std::to_string(i), "team_" + std::to_string(i % 4)}));
    std::vector<std::string> wanted;
    for (int i = 0; i < 20; ++i)
        wanted.push_back("entity_" + std::to_string(4980 + i));
    std::size_t next = 0;
    for (auto _ : state)
    {
        // The index wraps around the holders: iteration 0 tags holder 0, and iteration 5,000 tags
        // holder 0 again. The move is timed too, but only the 20 lookups count as items, so its
        // cost is spread over them.
        holders[next++ % holders.size()]->AddUniqueTag("current_target");
        for (const auto& tag : wanted)
            benchmark::DoNotOptimize(tags->GetTransformWithUniqueTag(tag));
    }
    state.SetItemsProcessed(state.iterations() * 20);
}
BENCHMARK(UniqueTagLookupsAfterATagMoved)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
