// The content layer's hot paths: the asset loader's inverse locator maps over 100,000 keys (against filling one
// hash map with the same pairs), an asset-list closure over a catalog of 50,000 GUIDs with 8 dependencies each from
// 500 roots, and one frame of the scene manager's progress callback with 10 loads in flight plus the download
// tracker's status with 3 downloads.

#include "boot/SceneManager.h"
#include "boot/content/AssetList.h"
#include "boot/content/AssetLoader.h"
#include "boot/content/DependencyCatalog.h"
#include "boot/content/DownloadTracker.h"
#include "boot/content/GuidText.h"
#include "boot/content/IDownloadItem.h"
#include "core/Singleton.h"
#include "core/tests/FakeFrameLoop.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace
{

using namespace Ruvadi;

// Makes 32 lower-case hex digits padded with zeros; the 33rd char is for the terminator. Number 0
// gives a text ending in 1 and number 255 one ending in 100, so the all-zero text never appears
// and different numbers never collide.
std::string GuidText(int n)
{
    char text[33];
    std::snprintf(text, sizeof text, "%032x", n + 1);
    return text;
}

Engine::AppInfo NoFirstScene()
{
    Engine::AppInfo app;
    app.FirstScene.clear();
    return app;
}

// Each key gets exactly one location with a path of its own. OneHashMapOfThePairs relies on this
// when it takes the front location of every key.
std::shared_ptr<Engine::ResourceLocator> MakeLocator(int keys)
{
    auto locator = std::make_shared<Engine::ResourceLocator>("main");
    for (int i = 0; i < keys; ++i)
        locator->Add(GuidText(i),
                     Engine::ResourceLocation{"Assets/Content/Asset" + std::to_string(i) + ".prefab", {}, 0, nullptr});
    return locator;
}

// The catalog of keys is built and put in use before the loop; an iteration is one full
// BuildInverseMaps over the same locators plus one lookup, which keeps the result in use.
void InverseLocatorMaps(benchmark::State& state)
{
    const int keys = static_cast<int>(state.range(0));
    Engine::Runtime runtime(std::make_shared<Engine::ManualClock>(), NoFirstScene(), Engine::DeviceInfo{});
    runtime.Content().UseLocators({MakeLocator(keys)});
    Boot::Content::AssetLoader loader(runtime.Content());
    const auto locators = runtime.Content().ResourceLocators();
    for (auto _ : state)
    {
        loader.BuildInverseMaps(locators);
        benchmark::DoNotOptimize(loader.TryLookupResourceLocationMap(locators.front()));
    }
    state.SetItemsProcessed(state.iterations() * keys);
}
BENCHMARK(InverseLocatorMaps)->Arg(100000)->Unit(benchmark::kMillisecond);

// The baseline: the same pairs into one hash map, the keys already parsed.
void OneHashMapOfThePairs(benchmark::State& state)
{
    const int keys = static_cast<int>(state.range(0));
    const auto locator = MakeLocator(keys);
    // Location pointers lead into the locator, so it has to stay alive for the whole benchmark.
    std::vector<std::pair<const Engine::ResourceLocation*, Core::Guid>> pairs;
    // Parse is dereferenced without a test, which holds because every key was written by GuidText
    // as 32 hex digits. Parsing here keeps its cost out of the baseline.
    for (const auto& key : locator->Keys())
        pairs.emplace_back(locator->Locate(key).front(), *Boot::Content::GuidText::Parse(key));
    for (auto _ : state)
    {
        // A new map each time without a reserve, so the time includes its growth and its release.
        std::unordered_map<const Engine::ResourceLocation*, Core::Guid> map;
        for (const auto& [location, guid] : pairs)
            map.emplace(location, guid);
        benchmark::DoNotOptimize(map.size());
    }
    state.SetItemsProcessed(state.iterations() * keys);
}
BENCHMARK(OneHashMapOfThePairs)->Arg(100000)->Unit(benchmark::kMillisecond);

void AssetListClosure(benchmark::State& state)
{
    constexpr int kGuids = 50000;
    constexpr int kDependencies = 8;
    const int roots = static_cast<int>(state.range(0));
    std::vector<std::string> strings;
    strings.reserve(kGuids);
    for (int i = 0; i < kGuids; ++i)
        strings.push_back(GuidText(i));
    std::vector<Boot::Content::RtAsset> assets;
    // Indices are 16-bit: each asset refers to neighbours within the first 32,768 texts, wrapping around.
    for (int i = 0; i < kGuids; ++i)
    {
        Boot::Content::RtDependency dependency;
        dependency._typeIndex = -1;
        // Asset 0 refers to texts 131, 262 and on to 1,048. For asset 5,000 the first sum is
        // 35,131, which wraps to 2,363. The remainder is at most 32,767, the largest value the
        // 16-bit index can hold.
        for (int d = 1; d <= kDependencies; ++d)
            dependency._guids.push_back(static_cast<std::int16_t>((i * 7 + d * 131) % 32768));
        assets.push_back(Boot::Content::RtAsset{i, {dependency}});
    }
    Engine::Runtime runtime(std::make_shared<Engine::ManualClock>(), NoFirstScene(), Engine::DeviceInfo{});
    Boot::Content::AssetLoader loader(runtime.Content());
    // The assets are moved in, but the texts are passed without a move because the loop below
    // still picks its roots from them.
    loader.ReadCatalog(std::make_shared<Boot::Content::DependencyCatalog>(std::move(assets), strings));
    std::int64_t added = 0;
    for (auto _ : state)
    {
        // A list starts empty in each iteration; a reused one would already hold the closure, and
        // later rounds would have little to add.
        Boot::Content::AssetList list(runtime.Content(), loader, nullptr);
        // Roots are spread 97 apart. With 500 of them the last is number 48,403, so the remainder
        // does not wrap and all roots differ.
        for (int r = 0; r < roots; ++r)
            list.AddByGuid(strings[static_cast<std::size_t>(r * 97 % kGuids)]);
        added += list.AssetCount();
        benchmark::DoNotOptimize(list.AssetCount());
    }
    // Sums over all iterations are divided by their number, so the counter shows the size of one
    // closure, roots and dependencies together.
    state.counters["guids"] = benchmark::Counter(static_cast<double>(added), benchmark::Counter::kAvgIterations);
}
BENCHMARK(AssetListClosure)->Arg(500)->Unit(benchmark::kMillisecond);

// A download stuck at a quarter of its size, so the tracker has the same sums to make in every
// frame: 1,536 of 6,144 bytes for three.
class Download final : public Boot::Content::IDownloadItem
{
public:
    std::int64_t DownloadedBytes() const override { return 512; }
    std::int64_t TotalBytes() const override { return 2048; }
    std::string DebugName() const override { return "bundle"; }
};

void SceneProgressFrame(benchmark::State& state)
{
    auto runtime = std::make_shared<Engine::Runtime>(std::make_shared<Engine::ManualClock>(), NoFirstScene(),
                                                     Engine::DeviceInfo{});
    const auto runtimeSwap = Core::Singleton<Engine::Runtime>::Temp(runtime);
    Core::Testing::FakeFrameLoop loop;
    Boot::Content::DownloadTracker tracker;
    // Created at full size and never resized, so the references given to the tracker keep pointing
    // at the same elements.
    std::vector<Download> downloads(3);
    for (auto& download : downloads)
        tracker.Add(download);
    Boot::SceneManager manager(*runtime);
    std::vector<std::string> names;
    // The scenes are registered under their names before Load asks for all ten in one call.
    for (int i = 0; i < 10; ++i)
    {
        names.push_back("Scene" + std::to_string(i));
        runtime->Content().RegisterScene("scene_" + names.back(), names.back());
    }
    manager.Load(Boot::SceneLoadData(names, false)); // ten loads in flight: nothing ticks the engine
    for (auto _ : state)
    {
        // The frame time is passed in by hand, since no engine frame runs here. Both calls belong
        // to one iteration, so the time is their sum.
        benchmark::DoNotOptimize(manager.ProgressStep(1.0f / 30));
        benchmark::DoNotOptimize(tracker.GetStatus());
    }
}
BENCHMARK(SceneProgressFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
