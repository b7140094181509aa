// Layout documents over a screen of 200 nodes (a canvas with a title and a list of 49 rows in a vertical group;
// each row an image with a layout element and a button, holding a label, an icon and a badge): reading the
// document (against the JSON parse alone), building it, and both, against building the same tree in code with the same
// settings. Building is timed alone; the tree is destroyed outside the timing. Then the login scene with its screens
// as templates, read from the app's content folder (with the theme) and built; and the largest screen of the game's
// content by nodes built, the player profile (155 nodes with its avatar editor's template), instantiated from its
// loaded document in turns with the same tree built in code from its plain description (EngineLayoutPlainTree.h),
// the two trees checked alike first.

#include "bench/EngineLayoutPlainTree.h"
#include "bench/TakingTurns.h"
#include "engine/ManualClock.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutContent.h"
#include "engine/ui/LayoutDocument.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutOrigin.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace Ruvadi::Engine;

constexpr int kRows = 49; // 4 nodes a row, with the root, the title, the list and the footer: 200 nodes

AppInfo NoFirstScene()
{
    AppInfo app;
    app.FirstScene.clear();
    return app;
}

std::string RowText(int i)
{
    const std::string n = std::to_string(i);
    return R"({"name": "Row)" + n + R"(", "components": [{"type": "Image", "color": "#F1F3F4FF"},
        {"type": "LayoutElement", "minHeight": 132, "preferredHeight": 144},
        {"type": "Button", "targetGraphic": "List/Row)" +
           n + R"("}],
      "children": [
        {"name": "Label", "components": [
          {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "offsetMin": [160, 0], "offsetMax": [-160, 0]},
          {"type": "Text", "text": "Row )" +
           n + R"(", "fontSize": 44, "color": "#202124FF", "alignment": "MiddleLeft"}]},
        {"name": "Icon", "components": [
          {"type": "RectTransform", "anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "sizeDelta": [96, 96], "anchoredPosition": [80, 0]},
          {"type": "Image", "color": "#1A73E8FF"}]},
        {"name": "Badge", "components": [
          {"type": "RectTransform", "anchorMin": [1, 0.5], "anchorMax": [1, 0.5], "sizeDelta": [120, 96], "anchoredPosition": [-80, 0]},
          {"type": "Text", "text": ")" +
           n + R"(", "fontSize": 36, "alignment": "MiddleRight"}]}]})";
}

std::string ScreenText()
{
    std::string text = R"({"name": "Screen", "components": [{"type": "Canvas", "sortingOrder": 10},
        {"type": "CanvasScaler", "scaleMode": "ScaleWithScreenSize", "referenceResolution": [1080, 2340]},
        {"type": "GraphicRaycaster"}],
      "children": [
        {"name": "Title", "components": [
          {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 200]},
          {"type": "Text", "text": "Rows", "fontSize": 64, "style": ["Bold"], "alignment": "MiddleCenter"}]},
        {"name": "List", "components": [
          {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "offsetMin": [48, 200], "offsetMax": [-48, -200]},
          {"type": "VerticalLayoutGroup", "padding": 24, "spacing": 16, "childForceExpandHeight": false}],
         "children": [)";
    for (int i = 0; i < kRows; ++i)
    {
        if (i > 0)
            text += ',';
        text += RowText(i);
    }
    text += R"(]},
        {"name": "Footer", "components": [
          {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0], "sizeDelta": [0, 200]},
          {"type": "Text", "text": "Footer", "fontSize": 36, "alignment": "MiddleCenter"}]}]})";
    return text;
}

RectTransform& Make(Runtime& runtime, const char* name, RectTransform* parent)
{
    GameObject& object = runtime.CreateObject(name);
    if (parent != nullptr)
        object.GetTransform().SetParent(&parent->Owner().GetTransform());
    return object.AddComponent<RectTransform>();
}

Text& MakeText(RectTransform& rect, std::string text, float size, TextAnchor alignment)
{
    auto& label = rect.Owner().AddComponent<Text>();
    label.SetText(std::move(text));
    label.SetFontSize(size);
    label.SetAlignment(alignment);
    return label;
}

// The document's tree, written out by hand.
GameObject& BuildInCode(Runtime& runtime)
{
    RectTransform& root = Make(runtime, "Screen", nullptr);
    root.Owner().AddComponent<Canvas>().SetSortingOrder(10);
    auto& scaler = root.Owner().AddComponent<CanvasScaler>();
    scaler.SetScaleMode(ScaleMode::ScaleWithScreenSize);
    scaler.SetReferenceResolution({1080, 2340});
    root.Owner().AddComponent<GraphicRaycaster>();

    RectTransform& title = Make(runtime, "Title", &root);
    title.SetAnchorMin({0, 1});
    title.SetAnchorMax({1, 1});
    title.SetPivot({0.5f, 1});
    title.SetSizeDelta({0, 200});
    MakeText(title, "Rows", 64, TextAnchor::MiddleCenter).SetFontStyle(FontStyles::Bold);

    RectTransform& list = Make(runtime, "List", &root);
    list.SetAnchorMin({0, 0});
    list.SetAnchorMax({1, 1});
    list.SetOffsetMin({48, 200});
    list.SetOffsetMax({-48, -200});
    auto& column = list.Owner().AddComponent<VerticalLayoutGroup>();
    column.SetPadding({24, 24, 24, 24});
    column.SetSpacing(16);
    column.SetChildForceExpandHeight(false);
    for (int i = 0; i < kRows; ++i)
    {
        const std::string n = std::to_string(i);
        RectTransform& row = Make(runtime, ("Row" + n).c_str(), &list);
        auto& image = row.Owner().AddComponent<Image>();
        image.SetColor({0xF1 / 255.0f, 0xF3 / 255.0f, 0xF4 / 255.0f, 1});
        auto& element = row.Owner().AddComponent<LayoutElement>();
        element.SetMinHeight(132);
        element.SetPreferredHeight(144);
        row.Owner().AddComponent<Button>().SetTargetGraphic(&image);

        RectTransform& label = Make(runtime, "Label", &row);
        label.SetAnchorMin({0, 0});
        label.SetAnchorMax({1, 1});
        label.SetOffsetMin({160, 0});
        label.SetOffsetMax({-160, 0});
        MakeText(label, "Row " + n, 44, TextAnchor::MiddleLeft)
            .SetColor({0x20 / 255.0f, 0x21 / 255.0f, 0x24 / 255.0f, 1});

        RectTransform& icon = Make(runtime, "Icon", &row);
        icon.SetAnchorMin({0, 0.5f});
        icon.SetAnchorMax({0, 0.5f});
        icon.SetSizeDelta({96, 96});
        icon.SetAnchoredPosition({80, 0});
        icon.Owner().AddComponent<Image>().SetColor({0x1A / 255.0f, 0x73 / 255.0f, 0xE8 / 255.0f, 1});

        RectTransform& badge = Make(runtime, "Badge", &row);
        badge.SetAnchorMin({1, 0.5f});
        badge.SetAnchorMax({1, 0.5f});
        badge.SetSizeDelta({120, 96});
        badge.SetAnchoredPosition({-80, 0});
        MakeText(badge, n, 36, TextAnchor::MiddleRight);
    }
    RectTransform& footer = Make(runtime, "Footer", &root);
    footer.SetAnchorMin({0, 0});
    footer.SetAnchorMax({1, 0});
    footer.SetPivot({0.5f, 0});
    footer.SetSizeDelta({0, 200});
    MakeText(footer, "Footer", 36, TextAnchor::MiddleCenter);
    return root.Owner();
}

struct Engine
{
    std::shared_ptr<ManualClock> Clock = std::make_shared<ManualClock>();
    std::unique_ptr<Runtime> Run = std::make_unique<Runtime>(Clock, NoFirstScene(), DeviceInfo{});

    // Destroys the tree, outside the timing.
    void Clear(benchmark::State& state, GameObject& root)
    {
        state.PauseTiming();
        Run->Destroy(root);
        Run->Tick();
        state.ResumeTiming();
    }
};

void LayoutRead(benchmark::State& state)
{
    const std::string text = ScreenText();
    for (auto _ : state)
        benchmark::DoNotOptimize(LayoutDocument::Parse(text, "Screen.layout.json"));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
    state.counters["nodes"] =
        static_cast<double>(LayoutDocument::Parse(text, "Screen.layout.json").Document->NodeCount());
}
BENCHMARK(LayoutRead)->Unit(benchmark::kMicrosecond);

// The JSON parse alone, the floor under reading.
void LayoutJsonParseOnly(benchmark::State& state)
{
    const std::string text = ScreenText();
    for (auto _ : state)
        benchmark::DoNotOptimize(nlohmann::json::parse(text));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(LayoutJsonParseOnly)->Unit(benchmark::kMicrosecond);

void LayoutBuild(benchmark::State& state)
{
    const auto document = LayoutDocument::Parse(ScreenText(), "Screen.layout.json").Document;
    Engine engine;
    for (auto _ : state)
    {
        GameObject& root = document->Build(*engine.Run);
        benchmark::DoNotOptimize(&root);
        engine.Clear(state, root);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(document->NodeCount()));
}
BENCHMARK(LayoutBuild)->Unit(benchmark::kMicrosecond);

void LayoutReadAndBuild(benchmark::State& state)
{
    const std::string text = ScreenText();
    Engine engine;
    for (auto _ : state)
    {
        const auto read = LayoutDocument::Parse(text, "Screen.layout.json");
        GameObject& root = read.Document->Build(*engine.Run);
        benchmark::DoNotOptimize(&root);
        engine.Clear(state, root);
    }
}
BENCHMARK(LayoutReadAndBuild)->Unit(benchmark::kMicrosecond);

void CodeBuild(benchmark::State& state)
{
    Engine engine;
    for (auto _ : state)
    {
        GameObject& root = BuildInCode(*engine.Run);
        benchmark::DoNotOptimize(&root);
        engine.Clear(state, root);
    }
}
BENCHMARK(CodeBuild)->Unit(benchmark::kMicrosecond);

constexpr const char* kLoginScene = "ui/scenes/Login.layout";

// The login scene's document from the app's content folder: the files read, the theme and the templates included.
void GameSceneLoad(benchmark::State& state)
{
    std::string error;
    for (auto _ : state)
        benchmark::DoNotOptimize(LayoutContent::Load(RUVADI_APP_CONTENT_DIR, kLoginScene, &error));
    if (!error.empty())
        state.SkipWithError(error.c_str());
}
BENCHMARK(GameSceneLoad)->Unit(benchmark::kMicrosecond);

void GameSceneBuild(benchmark::State& state)
{
    std::string error;
    const auto scene = LayoutContent::Load(RUVADI_APP_CONTENT_DIR, kLoginScene, &error);
    if (scene == nullptr)
    {
        state.SkipWithError(error.c_str());
        return;
    }
    Engine engine;
    const std::size_t before = engine.Run->ObjectCount();
    std::size_t nodes = 0;
    for (auto _ : state)
    {
        GameObject& root = scene->Instantiate(*engine.Run);
        benchmark::DoNotOptimize(&root);
        state.PauseTiming();
        nodes = engine.Run->ObjectCount() - before;
        state.ResumeTiming();
        engine.Clear(state, root);
    }
    state.counters["nodes"] = static_cast<double>(nodes);
}
BENCHMARK(GameSceneBuild)->Unit(benchmark::kMicrosecond);

// The largest screen of the game's content, by the nodes it builds (its templates included).
constexpr const char* kLargestScreen = "ui/scenes/PlayerProfile.layout";

// The screen instantiated from its document, loaded and read beforehand as the content system keeps it, against the
// same tree built in code from its plain description; each tree is destroyed after its run, outside the timing.
void GameScreenPaired(benchmark::State& state)
{
    std::string error;
    const auto screen = LayoutContent::Load(RUVADI_APP_CONTENT_DIR, kLargestScreen, &error);
    if (screen == nullptr)
    {
        state.SkipWithError(error.c_str());
        return;
    }
    std::vector<Ruvadi::Bench::PlainNode> plain;
    try
    {
        plain = Ruvadi::Bench::PlainTreeReader(RUVADI_APP_CONTENT_DIR).Extract(kLargestScreen);
    }
    catch (const std::exception& e)
    {
        state.SkipWithError(e.what());
        return;
    }
    Engine engine;
    Runtime& run = *engine.Run;
    // The loader marks the root of the document's tree with the document's key; the code side does as much.
    const auto origin = std::make_shared<const std::string>(LayoutContent::DocumentKey(kLargestScreen));
    const auto buildInCode = [&]() -> GameObject&
    {
        GameObject& root = Ruvadi::Bench::BuildPlainTree(run, plain);
        root.AddComponent<LayoutOrigin>(origin);
        return root;
    };
    // The screen's pictures load as in the game, on a later frame (outside the timing).
    for (const auto& node : plain)
        for (const auto& part : node.Parts)
            if (const auto* image = std::get_if<Ruvadi::Bench::ImageSet>(&part); image && image->Sprite)
                run.Content().RegisterLoader(
                    *image->Sprite,
                    [key = *image->Sprite]() -> AssetTable::Made {
                        return {Sprite::FromTexture(key, std::make_shared<Texture2D>(4, 4)), {}};
                    });

    const std::size_t before = run.ObjectCount();
    GameObject& fromDocument = screen->Instantiate(run);
    const std::size_t built = run.ObjectCount() - before;
    GameObject& fromCode = buildInCode();
    Ruvadi::Bench::SameTrees same;
    const std::string differs = same.Compare(fromDocument, fromCode);
    run.Destroy(fromDocument);
    run.Destroy(fromCode);
    run.Tick();
    if (!differs.empty() || same.Objects() != built || built != plain.size())
    {
        state.SkipWithError(("the trees differ: " + (differs.empty() ? std::string("in size") : differs)).c_str());
        return;
    }

    GameObject* last = nullptr;
    Ruvadi::Bench::TakeTurnsAndTidy(
        state, "document_ms", [&] { last = &screen->Instantiate(run); }, "code_ms", [&] { last = &buildInCode(); },
        [&]
        {
            run.Destroy(*last);
            run.Tick();
        });
    state.counters["nodes"] = static_cast<double>(built);
    state.counters["components"] = static_cast<double>(same.Components());
}
BENCHMARK(GameScreenPaired)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
