// The store screens' special-offer pictures: 100 downloads from the fake web side, each answered after 50 ms, run
// as the screens run them (StoreImageDownload routines on the screens' scheduler, polled once a frame), against the
// same 100 requests answered at once. Counters: frames until all 100 arrived, and the cost of a frame in which no
// answer arrived, the polling of the routines still waiting (the target: under 0.1 ms a frame, no blocking call).

#include "core/Singleton.h"
#include "economy/storescreens/StoreImageDownload.h"
#include "economy/storescreens/helpers/Scheduler.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "engine/Texture2D.h"
#include "plugin/fakegame/FakeAccountStore.h"
#include "plugin/fakegame/web/FakeWebServer.h"
#include "ui/framework/controls/UIWebSettings.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <unistd.h>

namespace
{

using namespace Ruvadi;
namespace Store = Corvane::Store;

constexpr int kDownloads = 100;

struct Fixture
{
    std::shared_ptr<Engine::ManualClock> Clock = std::make_shared<Engine::ManualClock>();
    std::filesystem::path Folder =
        std::filesystem::temp_directory_path() / ("ruvadi_store_pictures_bench_" + std::to_string(::getpid()));
    std::shared_ptr<Plugin::FakeGame::FakeAccountStore> Accounts =
        Plugin::FakeGame::FakeAccountStore::Open({}, *Clock, "key", {});
    std::unique_ptr<Plugin::FakeGame::FakeWebServer> Web;
    std::unique_ptr<Engine::Runtime> Runtime;
    Corvane::Helper::Scheduler::Scheduler* Scheduler = nullptr;
    Core::Singleton<UI::Framework::IUIWebSettings>::Restore Trust;

    Fixture()
    {
        auto started = Plugin::FakeGame::FakeWebServer::Start(Folder.string(), Accounts);
        if (started)
            Web = std::move(*started);
        Runtime = std::make_unique<Engine::Runtime>(Clock, Engine::AppInfo{}, Engine::DeviceInfo{});
        Scheduler = &Runtime->CreateObject("scheduler").AddComponent<Corvane::Helper::Scheduler::Scheduler>();
        if (Web)
            Trust = Core::Singleton<UI::Framework::IUIWebSettings>::Temp(
                std::make_shared<UI::Framework::UIWebSettings>(Web->CaFile()));
    }
    ~Fixture()
    {
        Runtime.reset();
        Web.reset();
        std::error_code ignored;
        std::filesystem::remove_all(Folder, ignored);
    }
};

void Run(benchmark::State& state, bool slow)
{
    Fixture fixture;
    if (!fixture.Web)
    {
        state.SkipWithError("the fake web side did not start");
        return;
    }
    double pollSeconds = 0;
    std::int64_t pollFrames = 0;
    std::int64_t frames = 0;
    for (auto _ : state)
    {
        if (slow)
        {
            std::vector<Plugin::FakeGame::FakeWebAnswer> answers(kDownloads, Plugin::FakeGame::FakeWebAnswer::Slow(50));
            fixture.Web->Script(Plugin::FakeGame::FakeWebServer::kStorePicturePath, answers);
        }
        int arrived = 0;
        for (int i = 0; i < kDownloads; ++i)
            fixture.Scheduler->Run(
                Store::StoreImageDownload::Run(
                    *fixture.Runtime, "https://" + fixture.Web->Host() + "/store/sku_" + std::to_string(i) + ".png",
                    [&arrived](std::shared_ptr<Engine::Texture2D> texture) { arrived += texture != nullptr ? 1 : 0; }),
                Corvane::Helper::Scheduler::SchedulerFlags::NONE);
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (arrived < kDownloads && std::chrono::steady_clock::now() < limit)
        {
            fixture.Clock->Advance(1.0 / 60);
            const int before = arrived;
            const auto start = std::chrono::steady_clock::now();
            fixture.Runtime->Tick();
            const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            ++frames;
            // A frame in which no answer arrived is the polling alone (an arrival also decodes its picture).
            if (arrived == before)
            {
                pollSeconds += took;
                ++pollFrames;
            }
            // A frame of 1/60 s of the game's time, and of the wall's: the answers come at their own pace.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (arrived < kDownloads)
            state.SkipWithError("the downloads did not all arrive");
        benchmark::DoNotOptimize(arrived);
    }
    state.counters["frames_per_100"] = benchmark::Counter(static_cast<double>(frames) / state.iterations());
    state.counters["poll_frame_ms"] =
        benchmark::Counter(pollFrames > 0 ? 1000.0 * pollSeconds / static_cast<double>(pollFrames) : 0.0);
}

void BM_StorePictures100At50ms(benchmark::State& state)
{
    Run(state, true);
}
void BM_StorePictures100AtOnce(benchmark::State& state)
{
    Run(state, false);
}

BENCHMARK(BM_StorePictures100At50ms)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_StorePictures100AtOnce)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
