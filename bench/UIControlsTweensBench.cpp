// The tween controls, frame by frame.
//
// TweenControlsPaired starts 200 fills in one frame and runs the frames until every one has finished: each fill bar
// an image with an ImageFillTween (1 s, Linear, from 0 to 1) under a TweenUIControl bound to its tween element, the
// controller asking each element to start and hearing each finish, then a reset of every element (which discards
// the fill's tween, so the next run builds afresh); in turns with the same 200 fills made straight on the runtime's
// tween library (the FillAmount shortcut over the same images) and run to their end over as many frames. The bars
// are off any canvas, so nothing is drawn on either side: what differs is the controls' own work (the requests, the
// data updates, the finish reports, the elements' time-out watch). control_frame_ms and library_frame_ms are one
// frame each (control_run_ms and library_run_ms a run); frames is the frames of a run (the start's frame and 30 of
// 1/30 s). control_steady_allocations and library_steady_allocations count the heap allocations of the frames
// between a run's first frame and its last, once the tween pools are warm; controls_extra_allocations is what the
// controls add to the library's (goal: 0), and idle_frame_allocations what one frame with nothing playing makes on
// its own (the engine's frame, not the tweens). The counts stay 0 under AddressSanitizer, which owns the allocator.
// Before the timing one run of each side must see every finish in as many frames, or the benchmark fails.

#include "bench/AllocationCounter.h"
#include "bench/TakingTurns.h"
#include "bench/UIControlsBenchScreen.h"
#include "core/Singleton.h"
#include "core/SystemManager.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "engine/tween/RuntimeTweens.h"
#include "engine/tween/TweenLibrary.h"
#include "engine/tween/UiShortcuts.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "state/ClockManager.h"
#include "state/api/IClockManager.h"
#include "state/rules/TriggerManager.h"
#include "ui/controls/tweens/ContextualData.h"
#include "ui/controls/tweens/ImageFillTween.h"
#include "ui/controls/tweens/TweenUIControl.h"
#include "ui/framework/controllers/BaseController.h"
#include "ui/framework/elements/TweenElement.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace Ruvadi;
namespace Framework = UI::Framework;
namespace Tweens = UI::Controls::Tweens;

constexpr const char* kController = "Bench_Controller";
constexpr int kControls = 200;
constexpr float kFillSeconds = 1.0f;
// Frames past the fills' end before a run is given up: a run that needs them has lost a finish.
constexpr int kSpareFrames = 10;

std::string ElementName(int n)
{
    return "fill_" + std::to_string(n);
}

class FillController final : public Framework::BaseController
{
public:
    FillController() : BaseController(kController) {}
    [[nodiscard]] Framework::FieldElementList FieldElements() const { return {Elements.begin(), Elements.end()}; }

    std::vector<std::shared_ptr<Framework::TweenElement>> Elements;
};

std::vector<std::string> RecordIds()
{
    std::vector<std::string> ids;
    for (int n = 0; n < kControls; ++n)
        ids.push_back(std::string(kController) + "." + ElementName(n));
    return ids;
}

// The bench screen with the 200 bars and their controls, the clock manager the elements' watch reads and the
// trigger bus their finishes run between.
class FillScreen : public Bench::UIControlsBenchScreen
{
public:
    explicit FillScreen(std::shared_ptr<FillController> controller)
        : UIControlsBenchScreen(controller, RecordIds()), Controller(std::move(controller))
    {
        // Every fill from 0 to 1.
        const auto values = std::make_shared<const Framework::TweenElementData::ContextualData>(
            Framework::TweenElementData::ContextualData{{std::string(Tweens::ContextKeys::FILL_FROM_KEY), 0.0f},
                                                        {std::string(Tweens::ContextKeys::FILL_TO_KEY), 1.0f}});
        for (int n = 0; n < kControls; ++n)
        {
            Controller->Elements.push_back(Framework::MakeElement<Framework::TweenElement>(
                ElementName(n), kController, std::function<void()>{}, values));
            auto& bar = Runtime().CreateObject("bar " + std::to_string(n));
            bar.AddComponent<Engine::RectTransform>();
            auto& image = bar.AddComponent<Engine::Image>();
            (void)image.SetType(Engine::Image::Type::Filled);
            Images.push_back(&image);
            auto& fill = bar.AddComponent<Tweens::ImageFillTween>();
            fill.fillImage = &image;
            fill.fillDuration = kFillSeconds;
            auto& control = bar.AddComponent<Tweens::TweenUIControl>();
            control.SetId(std::string(kController) + "." + ElementName(n));
            (void)control.Register(false);
        }
    }

    std::shared_ptr<FillController> Controller;
    std::vector<Engine::Image*> Images;

private:
    Core::Singleton<Core::ISystemManager>::Restore m_systemsSwap = Core::Singleton<Core::ISystemManager>::Temp(
        std::make_shared<Core::SystemManager>(std::make_shared<Engine::ManualClock>()));
    // The elements' finish runs between the UI interaction triggers.
    Core::Singleton<State::Rules::ITriggerManager>::Restore m_triggersSwap =
        Core::Singleton<State::Rules::ITriggerManager>::Temp(std::make_shared<State::Rules::TriggerManager>());
    Core::Singleton<State::IClockManager>::Restore m_clockSwap =
        Core::Singleton<State::IClockManager>::Temp(std::make_shared<State::ClockManager>(
            [] { return std::int64_t{1'767'225'600'000}; }, [](std::int64_t) -> std::int64_t { return 0; }));
};

struct RunCount
{
    int Frames = 0;
    std::int64_t SteadyAllocations = 0;
    bool Finished = false;
};

// Frames until `finished` reaches the controls' number, counting the allocations of every frame but the first and
// the last.
template <typename Finished> RunCount RunToTheEnd(FillScreen& screen, const Finished& finished)
{
    RunCount run;
    const int most = static_cast<int>(kFillSeconds * 30) + kSpareFrames;
    std::int64_t lastFrameAllocations = 0;
    while (run.Frames < most && finished() < kControls)
    {
        const std::int64_t before = Bench::AllocationCount();
        screen.Frame();
        lastFrameAllocations = Bench::AllocationCount() - before;
        if (run.Frames > 0)
            run.SteadyAllocations += lastFrameAllocations;
        ++run.Frames;
    }
    run.SteadyAllocations -= lastFrameAllocations;
    run.Finished = finished() == kControls;
    return run;
}

void TweenControlsPaired(benchmark::State& state)
{
    auto controller = std::make_shared<FillController>();
    FillScreen screen(controller);
    screen.Frame();
    Engine::TweenLibrary& tweens = screen.Runtime().Extension<Engine::RuntimeTweens>().Library();

    int controlFinishes = 0;
    RunCount controlRun;
    const auto controls = [&]
    {
        controlFinishes = 0;
        for (const auto& element : controller->Elements)
            element->StartSequence([&controlFinishes] { ++controlFinishes; });
        controlRun = RunToTheEnd(screen, [&controlFinishes] { return controlFinishes; });
        for (const auto& element : controller->Elements)
            element->ResetSequence();
    };
    int libraryFinishes = 0;
    RunCount libraryRun;
    const auto library = [&]
    {
        libraryFinishes = 0;
        for (Engine::Image* image : screen.Images)
        {
            (void)image->SetFillAmount(0.0f);
            Engine::FillAmount(tweens, *image, 1.0f, kFillSeconds)
                .SetEase(Engine::Ease::Linear)
                .OnComplete([&libraryFinishes] { ++libraryFinishes; });
        }
        libraryRun = RunToTheEnd(screen, [&libraryFinishes] { return libraryFinishes; });
    };
    // Warm the pools and check both sides.
    for (int warm = 0; warm < 2; ++warm)
    {
        controls();
        library();
    }
    if (!controlRun.Finished || !libraryRun.Finished)
    {
        state.SkipWithError("a run did not see every finish");
        return;
    }

    if (controlRun.Frames != libraryRun.Frames)
    {
        state.SkipWithError("the two sides ran different numbers of frames");
        return;
    }
    // What a frame with nothing playing allocates: the frame's own share of the steady counts.
    const std::int64_t idleBefore = Bench::AllocationCount();
    screen.Frame();
    const std::int64_t idleFrame = Bench::AllocationCount() - idleBefore;

    std::int64_t steady = 0;
    std::int64_t librarySteady = 0;
    std::int64_t runs = 0;
    Bench::TakeTurns(
        state, "control_run_ms",
        [&]
        {
            controls();
            steady += controlRun.SteadyAllocations;
            ++runs;
        },
        "library_run_ms",
        [&]
        {
            library();
            librarySteady += libraryRun.SteadyAllocations;
        });
    const double frames = controlRun.Frames;
    state.counters["control_frame_ms"] = state.counters["control_run_ms"] / frames;
    state.counters["library_frame_ms"] = state.counters["library_run_ms"] / frames;
    state.counters["frames"] = frames;
    const double perRun = runs > 0 ? 1.0 / static_cast<double>(runs) : 0.0;
    state.counters["control_steady_allocations"] = static_cast<double>(steady) * perRun;
    state.counters["library_steady_allocations"] = static_cast<double>(librarySteady) * perRun;
    state.counters["controls_extra_allocations"] = static_cast<double>(steady - librarySteady) * perRun;
    state.counters["idle_frame_allocations"] = static_cast<double>(idleFrame);
}
BENCHMARK(TweenControlsPaired)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
