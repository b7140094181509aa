// The paging and counting controls, frame by frame.
//
// TabGlidePaired times one glide of a tab view of 20 pages (each with a canvas of its own) from the first page to the
// last: 60 engine frames of 1/60 s in which the view steps its damped spring, moves its content and switches its
// pages' canvases, in turns with the same 60 steps of the smooth-damp formula in a plain loop. glide_ms and
// formula_ms are one glide each. Before the timing one glide must end on the last page, or the benchmark fails.
//
// CountDownPaired times 60 frames of 1/60 s of 200 count-downs bound to their elements (the engine's frame and the
// update pass), in turns with 200 bare reads of the clock manager per frame over as many frames. countdown_ms and
// clock_ms are the 60 frames each. formatted is the texts the count-downs wrote in the 60 frames (one a second
// each: 200), between_refreshes those written outside the frame in which most were written (goal: 0, no string
// formatting between refreshes).

#include "bench/AllocationCounter.h"
#include "bench/TakingTurns.h"
#include "bench/UIBenchServices.h"
#include "core/Singleton.h"
#include "core/SystemManager.h"
#include "engine/AppInfo.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "engine/SmoothDamp.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "state/ClockManager.h"
#include "state/api/IClockManager.h"
#include "ui/controls/CountDownTimerUIControl.h"
#include "ui/controls/TabView.h"
#include "ui/framework/api/IUIManager.h"
#include "ui/framework/controllers/BaseController.h"
#include "ui/framework/elements/CountDownElement.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace Ruvadi;
namespace Framework = UI::Framework;

constexpr int kPages = 20;
constexpr int kGlideFrames = 60;
constexpr double kFrameSeconds = 1.0 / 60;
constexpr float kPageWidth = 400.0f;
constexpr float kSnapTime = 0.3f;
constexpr int kCountDowns = 200;
constexpr int kCountDownFrames = 60;
constexpr const char* kController = "Bench_Controller";

// The engine with a screen canvas, on a manual clock; the services are declared first, so that the controls go
// while they are still installed.
class BenchScreen
{
public:
    BenchScreen()
    {
        auto& canvas = m_runtime.CreateObject("canvas");
        canvas.AddComponent<Engine::RectTransform>();
        canvas.AddComponent<Engine::Canvas>();
        Canvas = &canvas;
    }
    Engine::RectTransform& Rect(const std::string& name, Engine::GameObject& parent)
    {
        auto& object = m_runtime.CreateObject(name);
        object.GetTransform().SetParent(&parent.GetTransform());
        return object.AddComponent<Engine::RectTransform>();
    }
    void Frame()
    {
        m_clock->Advance(kFrameSeconds);
        m_runtime.Tick();
        Services.Loop->Frame();
    }

    Bench::UIBenchServices Services;
    std::shared_ptr<Engine::ManualClock> m_clock = std::make_shared<Engine::ManualClock>();
    Engine::Runtime m_runtime{m_clock, Engine::AppInfo{}, Engine::DeviceInfo{}};
    Engine::GameObject* Canvas = nullptr;
};

void TabGlidePaired(benchmark::State& state)
{
    BenchScreen screen;
    auto& view = screen.Rect("tabs", *screen.Canvas);
    (void)view.SetSizeDelta({kPageWidth, 600});
    auto& viewport = screen.Rect("viewport", view.Owner());
    (void)viewport.SetAnchorMin({0, 0});
    (void)viewport.SetAnchorMax({1, 1});
    (void)viewport.SetSizeDelta({0, 0});
    auto& content = screen.Rect("content", viewport.Owner());
    (void)content.SetPivot({0, 1});
    for (int i = 0; i < kPages; ++i)
        screen.Rect("page " + std::to_string(i), content.Owner()).Owner().AddComponent<Engine::Canvas>();
    auto& tabs = view.Owner().AddComponent<UI::Controls::TabView>();
    tabs.SetViewport(&viewport);
    tabs.SetContent(&content);
    tabs.SetSnapTime(kSnapTime);
    screen.Frame();
    screen.Frame();

    const auto glide = [&]
    {
        tabs.SnapToTabIndex(0);
        tabs.SetSelectedTabIndex(kPages - 1);
        for (int frame = 0; frame < kGlideFrames; ++frame)
            screen.Frame();
    };
    glide();
    if (tabs.SelectedTabIndex() != kPages - 1)
    {
        state.SkipWithError("the glide did not end on the last page");
        return;
    }
    const auto formula = [&]
    {
        float position = 0.0f;
        float velocity = 0.0f;
        const float target = kPageWidth * static_cast<float>(kPages - 1);
        for (int frame = 0; frame < kGlideFrames; ++frame)
            position = Engine::SmoothDamp(position, target, velocity, kSnapTime, static_cast<float>(kFrameSeconds));
        benchmark::DoNotOptimize(position);
    };
    Bench::TakeTurns(state, "glide_ms", glide, "formula_ms", formula);
}
BENCHMARK(TabGlidePaired)->Unit(benchmark::kMillisecond);

class BenchController final : public Framework::BaseController
{
public:
    BenchController() : BaseController(kController) {}
};

void CountDownPaired(benchmark::State& state)
{
    BenchScreen screen;
    const auto uiSwap = Core::Singleton<Framework::IUIManager>::Temp(screen.Services.Ui);
    screen.Services.Ui->RegisterController(std::make_shared<BenchController>());
    Engine::ManualClock& clock = *screen.m_clock;
    // The clock manager registers itself as a system; nothing starts it here.
    const auto systemsSwap =
        Core::Singleton<Core::ISystemManager>::Temp(std::make_shared<Core::SystemManager>(screen.m_clock));
    auto clocks = std::make_shared<State::ClockManager>([&clock] { return clock.UnixMillis(); },
                                                        [](std::int64_t) -> std::int64_t { return 0; });
    const auto clockSwap = Core::Singleton<State::IClockManager>::Temp(clocks);
    const std::int64_t end = clock.UnixMillis() + 90'061'500;

    std::vector<std::shared_ptr<Framework::CountDownElement>> elements;
    std::vector<UI::Controls::CountDownTimerUIControl*> controls;
    for (int n = 0; n < kCountDowns; ++n)
    {
        const std::string name = "timer_" + std::to_string(n);
        elements.push_back(
            Framework::MakeElement<Framework::CountDownElement>(name, kController, end, std::function<void()>{}));
        elements.back()->SetDaysVisible(true);
        auto& object = screen.Rect("timer " + std::to_string(n), *screen.Canvas).Owner();
        object.AddComponent<Engine::Text>();
        auto& control = object.AddComponent<UI::Controls::CountDownTimerUIControl>();
        control.SetId(std::string(kController) + "." + name);
        (void)control.Register(false);
        controls.push_back(&control);
    }
    for (int frame = 0; frame < 3; ++frame)
        screen.Frame();

    std::int64_t formatted = 0;
    std::int64_t between = 0;
    std::int64_t runs = 0;
    const auto written = [&]
    {
        std::uint64_t total = 0;
        for (const auto* control : controls)
            total += control->TextsWritten();
        return total;
    };
    const auto countDown = [&]
    {
        std::vector<std::uint64_t> perFrame;
        std::uint64_t before = written();
        for (int frame = 0; frame < kCountDownFrames; ++frame)
        {
            screen.Frame();
            const std::uint64_t now = written();
            perFrame.push_back(now - before);
            before = now;
        }
        std::uint64_t all = 0;
        for (const auto count : perFrame)
            all += count;
        formatted += static_cast<std::int64_t>(all);
        between += static_cast<std::int64_t>(all - *std::max_element(perFrame.begin(), perFrame.end()));
        ++runs;
    };
    const auto reads = [&]
    {
        std::uint64_t sum = 0;
        for (int frame = 0; frame < kCountDownFrames; ++frame)
            for (int n = 0; n < kCountDowns; ++n)
                sum += Core::Singleton<State::IClockManager>::Get()->GetNowUtcInMilliseconds();
        benchmark::DoNotOptimize(sum);
    };
    Bench::TakeTurns(state, "countdown_ms", countDown, "clock_ms", reads);
    state.counters["formatted"] = runs > 0 ? static_cast<double>(formatted) / static_cast<double>(runs) : 0;
    state.counters["between_refreshes"] = runs > 0 ? static_cast<double>(between) / static_cast<double>(runs) : 0;
    for (auto* control : controls)
        control->Unregister();
}
BENCHMARK(CountDownPaired)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
