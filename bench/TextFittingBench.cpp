// AbiTextEllipsis on a 60-word Arabic text cut to one and to three lines, and a long Latin text cut to one line,
// against one plain layout of the same text; the layouts each fit asks for are reported.
#include "bench/TextLabelBenchScene.h"
#include "contacts/import/AbiTextEllipsis.h"

#include <benchmark/benchmark.h>

#include <string>

namespace
{

using Corvane::Platform::AddressBookImport::Internal::AbiTextEllipsis;

using Ruvadi::Bench::ArabicWords;

struct Scene : Ruvadi::Bench::TextLabelBenchScene
{
    Scene()
    {
        fit = &label->Owner().AddComponent<AbiTextEllipsis>();
        fit->SetAutomaticallyAdjust(false);
        fit->SetLabel(label);
    }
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
