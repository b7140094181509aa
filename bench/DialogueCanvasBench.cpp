// A dialogue canvas of eight stacked boxes on the app's box documents: a frame in which one box changed (its line
// and the stack's rebuild, once, at the end of the frame) against a frame without changes (no rebuild). The
// rebuilds per frame are reported beside the times.

#include "cinematics/ui/DialogBoxCanvas.h"
#include "cinematics/ui/DialogBoxUIControl.h"
#include "engine/ManualClock.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/render/DefaultFonts.h"
#include "engine/ui/LayoutContent.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace Ruvadi;

// Holds the runtime that both benchmarks step. Build has to return true before Canvas or Boxes is
// used; both are plain pointers into the tree made in Runtime, so they are good only while the
// stage lives.
struct DialogueStage
{
    std::shared_ptr<Engine::ManualClock> Clock = std::make_shared<Engine::ManualClock>();
    std::unique_ptr<Engine::Runtime> Runtime;
    Cinematics::UI::DialogBoxCanvas* Canvas = nullptr;
    std::vector<Cinematics::UI::DialogBoxUIControl*> Boxes;

    bool Build(benchmark::State& state)
    {
        Engine::AppInfo app;
        app.ContentPath = RUVADI_APP_CONTENT_DIR;
        app.FirstScene.clear();
        Runtime = std::make_unique<Engine::Runtime>(Clock, app, Engine::DeviceInfo{});
        Engine::ScreenInfo screen;
        screen.Width = 1080;
        screen.Height = 2340;
        std::string error;
        // The chain stops at the first failure: a refused screen or missing fonts leaves canvas
        // null without reading its document, and the message below may then carry no cause.
        const auto canvas = Runtime->SetScreen(screen) && Engine::DefaultFonts::Install(*Runtime) != nullptr
                                ? Engine::LayoutContent::Load(*Runtime, "ui/cinematics/DialogBoxCanvas.layout", &error)
                                : nullptr;
        const auto box = Engine::LayoutContent::Load(*Runtime, "ui/cinematics/DialogBox.layout", &error);
        if (canvas == nullptr || box == nullptr)
        {
            state.SkipWithError(("the dialogue documents do not load: " + error).c_str());
            return false;
        }
        Canvas = Cinematics::UI::DialogBoxCanvas::Attach(canvas->Instantiate(*Runtime));
        // A null canvas from Attach ends the loop before its first step, and the count check below
        // reports it.
        for (int i = 0; i < 8 && Canvas != nullptr; ++i)
        {
            auto* added = Canvas->AddChild(*box);
            if (added == nullptr)
                break;
            added->SetSpeaker("Speaker " + std::to_string(i));
            added->SetText("Line " + std::to_string(i) + " of the scene, long enough to wrap onto a second row.");
            Boxes.push_back(added);
        }
        // Exactly eight are needed because the change benchmark indexes Boxes with frames % 8,
        // which reaches 7 without a bounds check.
        if (Boxes.size() != 8)
        {
            state.SkipWithError("the dialogue canvas did not take eight boxes");
            return false;
        }
        // Two untimed frames let work queued by the setup run before the callers read their
        // starting rebuild count.
        Frame();
        Frame();
        return true;
    }

    void Frame()
    {
        // The clock moves first, so the tick sees a time 1/30 s later. This is simulated time,
        // separate from the time measured.
        Clock->Advance(1.0 / 30);
        Runtime->Tick();
    }
};

void BM_DialogueCanvas_FrameAfterAChange(benchmark::State& state)
{
    DialogueStage stage;
    if (!stage.Build(state))
        return;
    const auto before = stage.Canvas->Rebuilds();
    std::int64_t frames = 0;
    for (auto _ : state)
    {
        stage.Boxes[static_cast<std::size_t>(frames % 8)]->SetText(frames % 2 == 0 ? "A short line."
                                                                                   : "A longer line that wraps.");
        // Requested before the frame, so the rebuild falls in this iteration's tick and time.
        stage.Canvas->RequestRebuildLayout();
        stage.Frame();
        ++frames;
    }
    // The setup's rebuilds drop out through before: 500 further rebuilds over 500 frames give 1.
    state.counters["rebuilds_per_frame"] =
        static_cast<double>(stage.Canvas->Rebuilds() - before) / static_cast<double>(frames);
}
BENCHMARK(BM_DialogueCanvas_FrameAfterAChange);

void BM_DialogueCanvas_FrameWithoutChanges(benchmark::State& state)
{
    DialogueStage stage;
    if (!stage.Build(state))
        return;
    const auto before = stage.Canvas->Rebuilds();
    std::int64_t frames = 0;
    for (auto _ : state)
    {
        stage.Frame();
        ++frames;
    }
    // A value above 0 means that some frame rebuilt the stack without a request from this loop.
    state.counters["rebuilds_per_frame"] =
        static_cast<double>(stage.Canvas->Rebuilds() - before) / static_cast<double>(frames);
}
BENCHMARK(BM_DialogueCanvas_FrameWithoutChanges);

} // namespace

BENCHMARK_MAIN();
