// AbiTextEllipsis on a 60-word Arabic text cut to one and to three lines, and a long Latin text cut to one line,
// against one plain layout of the same text; the layouts each fit asks for are reported.
#include "contacts/import/AbiTextEllipsis.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace
{

using Corvane::Platform::AddressBookImport::Internal::AbiTextEllipsis;
namespace Engine = Ruvadi::Engine;

std::string ArabicWords(int count)
{
    const char* words[] = {"\xD8\xB9\xD9\x84\xD9\x8A", "\xD8\xB3\xD9\x84\xD9\x85\xD9\x89", "\xD8\xAD\xD8\xB3\xD9\x86",
                           "\xD9\x85\xD8\xAD\xD9\x85\xD8\xAF", "\xD8\xB9\xD9\x85\xD8\xB1"};
    std::string text;
    for (int i = 0; i < count; ++i)
    {
        if (i > 0)
            text += ' ';
        text += words[i % 5];
    }
    return text;
}

struct Scene
{
    Scene()
    {
        Engine::AppInfo app;
        app.FirstScene.clear();
        runtime = std::make_unique<Engine::Runtime>(std::make_shared<Engine::ManualClock>(), app, Engine::DeviceInfo{});
        auto& canvas = runtime->CreateObject("Canvas");
        canvas.AddComponent<Engine::RectTransform>();
        canvas.AddComponent<Engine::Canvas>();
        auto& object = runtime->CreateObject("Label");
        (void)object.GetTransform().SetParent(&canvas.GetTransform());
        auto& rect = object.AddComponent<Engine::RectTransform>();
        (void)rect.SetAnchors({0, 0}, {0, 0});
        (void)rect.SetSizeDelta({800, 400});
        label = &object.AddComponent<Engine::Text>();
        (void)label->SetFontSize(40);
        fit = &object.AddComponent<AbiTextEllipsis>();
        fit->SetAutomaticallyAdjust(false);
        fit->SetLabel(label);
    }
    std::unique_ptr<Engine::Runtime> runtime;
    Engine::Text* label = nullptr;
    AbiTextEllipsis* fit = nullptr;
};

void Fit(benchmark::State& state, const std::string& text, int lines)
{
    Scene scene;
    scene.fit->SetMaxLines(lines);
    for (auto _ : state)
    {
        scene.label->SetText(text);
        scene.fit->UpdateText();
        benchmark::DoNotOptimize(scene.label->GetText());
    }
    state.counters["layouts"] = scene.fit->LayoutCalls();
}

void ArabicToLines(benchmark::State& state)
{
    Fit(state, ArabicWords(60), static_cast<int>(state.range(0)));
}
BENCHMARK(ArabicToLines)->Arg(1)->Arg(3)->Unit(benchmark::kMicrosecond);

void LatinToOneLine(benchmark::State& state)
{
    std::string text;
    for (int i = 0; i < 60; ++i)
        text += "contact ";
    Fit(state, text, 1);
}
BENCHMARK(LatinToOneLine)->Unit(benchmark::kMicrosecond);

void OneLayoutOfTheArabicText(benchmark::State& state)
{
    Scene scene;
    const std::string text = ArabicWords(60);
    for (auto _ : state)
        benchmark::DoNotOptimize(scene.label->LayOutLines(text));
}
BENCHMARK(OneLayoutOfTheArabicText)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
