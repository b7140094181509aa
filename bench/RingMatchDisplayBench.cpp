// The ring match display over a five-ring game: each frame the engine's frame (the line ring moved and redrawn, the
// fading feedback) with the rules ticked, against the rules' tick alone on the same timetable. A first game runs end
// to end; the second, on a fresh display, is timed from its 150th frame (its first ring drawn) to its end, with the
// allocations per frame.

#include "activities/incident/minigame/DrawScalingRing.h"
#include "activities/incident/minigame/RingMatchDisplay.h"
#include "activities/incident/minigame/RingMatchEvents.h"
#include "activities/incident/minigame/RingMatchGameplay.h"
#include "activities/incident/minigame/RingMatchUI.h"
#include "activities/incident/minigame/tests/RingMatchTestKit.h"
#include "bench/AllocationCounter.h"
#include "core/Singleton.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "engine/ui/Button.h"
#include "state/rules/GmtStore.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace
{

using namespace Ruvadi;
using Protos::Gmt::AccuracyRangeProto;
using Protos::Gmt::RingMatchDataProto;
using Protos::Gmt::SuccessType;

constexpr int kFrames = 600;
constexpr int kWarmFrames = 150;
constexpr float kFrame = 1.0f / 30.0f;

// Five rings 1.5 s apart, each 2 s from 220 to 0 around the centre, after a 1 s introduction: 600 frames end to end.
RingMatchDataProto FiveRings()
{
    RingMatchDataProto config;
    config.Origin.Mutable().X = 562.5f;
    config.Origin.Mutable().Y = 1218.0f;
    config.TargetRingRadius = 100.0f;
    config.Width = 12.0f;
    config.IntroDuration = 1.0f;
    config.EndDuration = 3.0f;
    for (int i = 0; i < 5; ++i)
        config.TotalRings.push_back(Activities::Incident::Testing::Ring(1.5f, 2.0f));
    return config;
}

std::vector<AccuracyRangeProto> Bands()
{
    return Activities::Incident::Testing::FixtureBands();
}

struct Scene
{
    std::shared_ptr<Engine::ManualClock> Clock = std::make_shared<Engine::ManualClock>();
    std::shared_ptr<Engine::Runtime> Runtime =
        std::make_shared<Engine::Runtime>(Clock, Engine::AppInfo{}, Engine::DeviceInfo{});
    Core::Singleton<Engine::Runtime>::Restore Slot = Core::Singleton<Engine::Runtime>::Temp(Runtime);
    Activities::Incident::RingMatchUI* Ui = nullptr;

    // The display in code: its tap button and its own ring templates (the line ring, the zone rings).
    void MakeDisplay()
    {
        auto& root = Runtime->CreateObject("minigame_ringmatch_ui");
        auto& tap = Runtime->CreateObject("TapButton");
        tap.GetTransform().SetParent(&root.GetTransform());
        auto ui = std::make_shared<Activities::Incident::RingMatchUI>();
        ui->_playerInput = Engine::MakeWeakRef(&tap.AddComponent<Engine::Button>());
        Activities::Incident::RingMatchDisplay::BindTemplates(*ui);
        Ui = ui.get();
        root.Attach(std::move(ui));
    }
    void Frame()
    {
        Clock->Advance(kFrame);
        Runtime->Tick();
    }
};

std::unique_ptr<Activities::Incident::RingMatchGameplay> NewGame()
{
    auto made = Activities::Incident::RingMatchGameplay::Create(FiveRings(), Bands());
    return made ? std::move(*made) : nullptr;
}

// Argument 1: the display's frames with the rules; 2: the engine's frames with the rules and no display (what the
// engine's frame costs on its own); 3: the display's own per-frame steps (its fades and the moving ring, called
// directly after a warm-up in engine frames) with the rules, without the engine's frame; 0: the rules' tick alone.
void RingMatchDisplayFrame(benchmark::State& state)
{
    const bool display = state.range(0) == 1 || state.range(0) == 3;
    bool frames = state.range(0) == 1 || state.range(0) == 2 || state.range(0) == 3;
    const bool direct = state.range(0) == 3;
    Scene scene;
    auto templates = std::make_shared<State::Rules::GmtStore>();
    std::vector<Protos::Gmt::RuvadiGMTProto> envelopes;
    const char* names[] = {"B_Excellent", "B_Great", "B_Good", "B_Miss"};
    auto bands = Bands();
    for (int i = 0; i < 4; ++i)
    {
        auto& envelope = envelopes.emplace_back();
        envelope.TemplateId = State::IGmtManager::KeyOf<AccuracyRangeProto>(names[i]);
        envelope.MutableAccuracyRange() = bands[static_cast<std::size_t>(i)];
    }
    templates->SetTemplates(std::move(envelopes));
    const auto slot = Core::Singleton<State::IGmtManager>::Temp(templates);
    std::unique_ptr<Activities::Incident::RingMatchGameplay> game;
    // A game on its own display; each game gets a fresh one, as each incident's mini-game action makes it.
    const auto newGame = [&]
    {
        if (display)
        {
            if (scene.Ui != nullptr)
                scene.Runtime->Destroy(scene.Ui->Owner());
            scene.Frame();
            scene.MakeDisplay();
        }
        game = NewGame();
    };
    const auto step = [&]
    {
        if (frames)
            scene.Frame();
        else if (direct && scene.Ui != nullptr)
        {
            scene.Ui->Update();
            if (auto* ring = dynamic_cast<Activities::Incident::DrawScalingRing*>(scene.Ui->MovingRing()))
                ring->Update();
        }
        benchmark::DoNotOptimize(game->OnTick(kFrame));
    };
    newGame();
    for (int i = 0; i < kFrames; ++i)
        step(); // a first game end to end
    newGame();
    for (int i = 0; i < kWarmFrames; ++i)
        step(); // the second game's first ring is drawn: its buffers are warm
    frames = frames && !direct;
    const auto before = Bench::AllocationCount();
    for (auto _ : state)
        step();
    state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(Bench::AllocationCount() - before) /
                                                            static_cast<double>(state.iterations()));
}
BENCHMARK(RingMatchDisplayFrame)
    ->Arg(1)
    ->Arg(2)
    ->Arg(3)
    ->Arg(0)
    ->Iterations(kFrames - kWarmFrames)
    ->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
