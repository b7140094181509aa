// The cross-game string table read with 2,000 keys through a screen's localization manager (locale service, table
// file, parse), and TruncateTextUtil on a 60-word right-to-left text to one and to three lines and a long Latin text
// to one line, against one plain layout of the same text; the layouts each cut asks for are reported.
#include "bench/TextLabelBenchScene.h"
#include "contacts/common/ServiceLocator.h"
#include "contacts/crossgame/LocalizationManager.h"
#include "contacts/crossgame/TruncateTextUtil.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "engine/SystemLanguage.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace
{

namespace CrossGame = Corvane::Platform::CrossGameSocial::Internal;
namespace Engine = Ruvadi::Engine;

// Two separate costs are measured here. LoadTable writes a temporary table file, points a
// runtime's streaming-assets path at it and has a new LocalizationManager load it in each
// iteration. The truncation benchmarks pass their text and line limit to Cut, which runs
// TruncateTextUtil on the label of a bench scene, and the last benchmark lays out the same
// right-to-left text once per iteration as the yardstick.
std::unique_ptr<Engine::Runtime> MakeRuntime(const std::string& streamingAssets)
{
    Engine::AppInfo app;
    app.FirstScene.clear();
    app.StreamingAssetsPath = streamingAssets;
    Engine::DeviceInfo device;
    device.SystemLanguage = static_cast<std::int32_t>(Engine::SystemLanguage::English);
    return std::make_unique<Engine::Runtime>(std::make_shared<Engine::ManualClock>(), app, device);
}

// A scratch streaming-assets folder holding one English table of `keys` keys; removed with the object.
struct TableFolder
{
    explicit TableFolder(int keys)
    {
        // A writable array is needed, since mkdtemp replaces the X characters in place with the
        // name it chose.
        char pattern[] = "/tmp/crossgame-table-bench-XXXXXX";
        // On failure root stays empty, which the destructor takes as nothing to remove; LoadTable
        // then reports that the table did not load.
        if (mkdtemp(pattern) == nullptr)
            return;
        root = pattern;
        const auto folder = root / "cvx-localization" / "cvx-bench";
        std::filesystem::create_directories(folder);
        std::string json = "{\"data\": [";
        for (int i = 0; i < keys; ++i)
        {
            // The separator goes in front of each entry but the first, so no comma trails the last
            // one, which JSON does not allow.
            if (i > 0)
                json += ",\n";
            const std::string number = std::to_string(i);
            json.append("\"bench_key_").append(number).append("\", \"The text of key ").append(number);
            json.append(" with an argument {0} and some words after it\"");
        }
        json += "]}";
        if (std::FILE* file = std::fopen((folder / "english.json").c_str(), "wb"))
        {
            std::fwrite(json.data(), 1, json.size(), file);
            std::fclose(file);
        }
    }
    ~TableFolder()
    {
        // With an error code remove_all reports a file system failure through it instead of
        // throwing, which in a destructor would end the program.
        std::error_code error;
        if (!root.empty())
            std::filesystem::remove_all(root, error);
    }
    std::filesystem::path root;
};

void LoadTable(benchmark::State& state)
{
    // Declared before the runtime, so the folder is removed only after the runtime that reads from
    // it is gone.
    const TableFolder folder(static_cast<int>(state.range(0)));
    auto runtime = MakeRuntime(folder.root.string());
    CrossGame::ServiceLocator registry("CrossGameSocial");
    bool loaded = true;
    for (auto _ : state)
    {
        // A new object and manager for each iteration keep the manager's set-up in the measured
        // time. The table id and the languages have to be set before Initialize, which needs them
        // to find the file.
        auto& object = runtime->CreateObject("Screen");
        auto& manager = object.AddComponent<CrossGame::LocalizationManager>();
        manager.SetTableId("cvx-bench");
        manager.SetSupportedLanguages({"english", "thai"});
        manager.Initialize(registry);
        // One miss makes the flag false for good, so a single failed load among many iterations
        // still marks the benchmark as failed.
        loaded = loaded && manager.HasKey("bench_key_0");
        benchmark::DoNotOptimize(manager.Localize("bench_key_1"));
        runtime->Destroy(object);
    }
    if (!loaded)
        state.SkipWithError("the table did not load");
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(LoadTable)->Arg(2000)->Unit(benchmark::kMillisecond);

using Ruvadi::Bench::ArabicWords;
using LabelScene = Ruvadi::Bench::TextLabelBenchScene;

void Cut(benchmark::State& state, const std::string& text, int lines)
{
    // The scene is built outside the loop, so all iterations cut the text for the same label and
    // its set-up is not timed.
    LabelScene scene;
    int layouts = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            CrossGame::TruncateTextUtil::GetText(*scene.label, text, std::nullopt, lines, layouts));
    state.counters["layouts"] = layouts;
}

void RightToLeftToLines(benchmark::State& state)
{
    Cut(state, ArabicWords(60), static_cast<int>(state.range(0)));
}
BENCHMARK(RightToLeftToLines)->Arg(1)->Arg(3)->Unit(benchmark::kMicrosecond);

void LatinToOneLine(benchmark::State& state)
{
    std::string text;
    // Sixty times eight characters give 480, the trailing space included.
    for (int i = 0; i < 60; ++i)
        text += "profile ";
    Cut(state, text, 1);
}
BENCHMARK(LatinToOneLine)->Unit(benchmark::kMicrosecond);

void OneLayoutOfTheRightToLeftText(benchmark::State& state)
{
    LabelScene scene;
    const std::string text = ArabicWords(60);
    for (auto _ : state)
        benchmark::DoNotOptimize(scene.label->LayOutLines(text));
}
BENCHMARK(OneLayoutOfTheRightToLeftText)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
