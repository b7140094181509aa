// The platform screens' per-frame work: the letter-spacing pass over long texts against a plain copy of the same
// vertex list (goal: under 100 µs each, and linear in the text), and one frame with 100 running scheduler routines
// and 100 playing transitions against an empty frame.

#include "engine/AppInfo.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIVertex.h"
#include "login/gui/AlphaTransition.h"
#include "login/gui/GuiController.h"
#include "login/gui/LetterSpacer.h"
#include "login/gui/Scheduler.h"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace Ruvadi::Engine;
using Corvane::Platform::GuiFrameworkCommon::AlphaTransition;
using Corvane::Platform::GuiFrameworkCommon::GuiController;
using Corvane::Platform::GuiFrameworkCommon::LetterSpacer;
using Corvane::Platform::GuiFrameworkCommon::Scheduler;

constexpr double kFrame = 1.0 / 60;

enum class Shape
{
    SingleLine = 0, // 2,000 letters on one line
    Multiline = 1,  // 2,000 letters laid out 40 to a line, found from the mesh
    ShortLines = 2, // 1,000 one-letter lines ("a\n" a thousand times)
};

struct Input
{
    std::u32string Text;
    std::vector<UIVertex> Vertices;
    bool Multiline = false;
};

// A text and a mesh laid out as the toolkit's text lays it out: six vertices a character, 20 units apart, lines
// going back to the left.
Input MakeInput(Shape shape)
{
    Input input;
    input.Multiline = shape == Shape::Multiline;
    for (int i = 0; i < 2'000; ++i)
        input.Text.push_back(shape == Shape::ShortLines && i % 2 == 1 ? U'\n' : static_cast<char32_t>(U'a' + i % 26));
    int column = 0;
    for (const char32_t c : input.Text)
    {
        for (int k = 0; k < 6; ++k)
            input.Vertices.push_back(
                UIVertex{{20.0f * static_cast<float>(column) + (k % 2) * 18.0f, 0.0f, 0.0f}, {}, {}});
        const bool lineEnds = c == U'\n' || (shape == Shape::Multiline && column == 39);
        column = lineEnds ? 0 : column + 1;
    }
    return input;
}

void LetterSpacing(benchmark::State& state)
{
    const Input input = MakeInput(static_cast<Shape>(state.range(0)));
    std::vector<UIVertex> work;
    for (auto _ : state)
    {
        work = input.Vertices;
        LetterSpacer::Apply(input.Text, work, 10.0f, 40.0f, TextAnchor::MiddleCenter, input.Multiline);
        benchmark::DoNotOptimize(work.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(input.Text.size()));
}
BENCHMARK(LetterSpacing)->ArgName("shape")->Arg(0)->Arg(1)->Arg(2);

// The same vertex list copied and nothing else: what the spacing pass costs beyond its copy.
void PlainVertexCopy(benchmark::State& state)
{
    const Input input = MakeInput(static_cast<Shape>(state.range(0)));
    std::vector<UIVertex> work;
    for (auto _ : state)
    {
        work = input.Vertices;
        benchmark::DoNotOptimize(work.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(input.Text.size()));
}
BENCHMARK(PlainVertexCopy)->ArgName("shape")->Arg(0)->Arg(1)->Arg(2);

class BenchScreen final : public GuiController
{
};

struct World
{
    std::shared_ptr<ManualClock> Clock = std::make_shared<ManualClock>();
    Runtime Engine{Clock, AppInfo{}, DeviceInfo{}};

    void Frame()
    {
        Clock->Advance(kFrame);
        Engine.Tick();
    }
};

// 100 animations on ten schedulers and 100 screens fading in, none of them ending during the run.
void FrameWithRoutinesAndTransitions(benchmark::State& state)
{
    World world;
    world.Frame();
    float sink = 0.0f;
    for (int s = 0; s < 10; ++s)
    {
        auto& scheduler = world.Engine.CreateObject("Scheduler " + std::to_string(s)).AddComponent<Scheduler>();
        for (int r = 0; r < 10; ++r)
            scheduler.Animate(1e9f, [&sink](float t) { sink += t; }).Dispose();
    }
    for (int i = 0; i < 100; ++i)
    {
        GameObject& object = world.Engine.CreateObject("Screen " + std::to_string(i));
        auto& group = object.AddComponent<CanvasGroup>();
        auto& screen = object.AddComponent<BenchScreen>();
        auto& fade = object.AddComponent<AlphaTransition>();
        fade.SetTargetCanvasGroup(&group);
        fade.SetDuration(1e9f);
        screen.Open();
    }
    world.Frame();
    for (auto _ : state)
        world.Frame();
    benchmark::DoNotOptimize(sink);
    state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(FrameWithRoutinesAndTransitions);

void EmptyFrame(benchmark::State& state)
{
    World world;
    world.Frame();
    for (auto _ : state)
        world.Frame();
}
BENCHMARK(EmptyFrame);

} // namespace
