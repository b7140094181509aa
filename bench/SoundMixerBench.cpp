// One frame of the sound engine's mix: 64 looping voices of which 8 are fading, against a frame with no voice.

#include "engine/AppInfo.h"
#include "engine/AssetTable.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "engine/TextAsset.h"
#include "engine/sound/SoundEngine.h"
#include "engine/sound/SoundInitializer.h"
#include "engine/sound/SoundListener.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace Ruvadi::Engine;

constexpr double kFrame = 1.0 / 60;
constexpr const char* kInitBank = R"({"bank": "Init",
    "buses": [{"name": "Music", "scaledBy": "Music_Volume"}, {"name": "UI", "gainDb": -6, "scaledBy": "Sfxs_Volume"}],
    "events": [{"name": "Play_Loop", "bus": "Music", "loop": true, "gainDb": -3},
               {"name": "Play_Tap", "bus": "UI", "loop": true, "lengthMs": 250}]})";

// An engine that is up, with a listener, the given number of voices on as many objects and fades on the first few.
struct MixScene
{
    explicit MixScene(int voices, int fades)
    {
        runtime.Content().Register("Init", std::make_shared<TextAsset>("Init", kInitBank));
        auto& holder = runtime.CreateObject("SoundEngineInitializer");
        holder.AddComponent<SoundInitializer>();
        holder.AddComponent<SoundListener>();
        for (int i = 0; i < 5 && !engine.IsInitialized(); ++i)
        {
            clock->Advance(kFrame);
            runtime.Tick();
        }
        if (!engine.IsInitialized())
            std::abort();
        engine.SetRTPCValue(SoundIdFromName("Music_Volume"), 0.8f, nullptr);
        for (int i = 0; i < voices; ++i)
        {
            auto& object = runtime.CreateObject("voice_" + std::to_string(i));
            const char* event = i % 2 == 0 ? "Play_Loop" : "Play_Tap";
            if (engine.PostEvent(SoundIdFromName(event), &object) == kInvalidPlayingId)
                std::abort();
            // Fades far longer than any run, so that every frame of the benchmark does the same work.
            if (i < fades)
                engine.ExecuteActionOnEvent(SoundIdFromName(event), SoundEventAction::Pause, &object, 2'000'000'000,
                                            TransitionCurve::TransCurve_SCurve);
        }
    }

    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    Runtime runtime{clock, AppInfo{}, DeviceInfo{}};
    SoundEngine& engine = SoundEngine::Of(runtime);
};

void MixFrame(benchmark::State& state)
{
    MixScene scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state)
    {
        scene.engine.AdvanceTime(kFrame);
        scene.engine.RenderAudio();
        benchmark::DoNotOptimize(scene.engine.PlayingCount());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["voices"] = static_cast<double>(scene.engine.PlayingCount());
}
BENCHMARK(MixFrame)->Args({0, 0})->Args({64, 8})->ArgNames({"voices", "fades"});

} // namespace

BENCHMARK_MAIN();
