// The cutscene player's tick: 64 actors with 8 actions each in one segment, ticked for 900 frames (30 s of
// cutscene), against the same action steps in a plain loop over plain structs. The tick counts its heap
// allocations once warm (the first tick of each playback is not counted).

#include "bench/AllocationCounter.h"
#include "cinematics/AbstractAction.h"
#include "cinematics/AbstractActionInstance.h"
#include "cinematics/AbstractActor.h"
#include "cinematics/AbstractActorInstance.h"
#include "cinematics/CutscenePlayer.h"
#include "cinematics/api/Cutscene.h"
#include "core/IUpdateManager.h"
#include "core/Singleton.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"

#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace Ruvadi;
using namespace Ruvadi::Cinematics;

// One tick runs 64 × 8 = 512 action steps. A playback is 900 ticks, the first of them untimed, so
// 899 × 512 = 460,288 steps are timed in each iteration.
constexpr int kActors = 64;
constexpr int kActions = 8;
constexpr int kFrames = 900;
constexpr float kFrame = 1.0f / 30.0f;

// What one action does each tick: moves its actor's time on by its own rate.
float StepValue(float current, float frame, int index)
{
    // The index plus one gives action 0 a share too. At frame 30, action 0 adds 0.03 and action 7
    // adds 0.24; the eight actions of one actor together add 0.036 times the frame.
    return current + frame * 0.001f * static_cast<float>(index + 1);
}

class BenchActorInstance final : public AbstractActorInstance
{
public:
    using AbstractActorInstance::AbstractActorInstance;
    [[nodiscard]] Engine::GameObject* GetRootGameObject() const override { return nullptr; }
    [[nodiscard]] float GetFloat(Attribute a) const override { return m_floats[Slot(a)]; }
    void Set(Attribute a, float value) override { m_floats[Slot(a)] = value; }

private:
    // The remainder keeps every attribute inside the 16 floats without a map. Attributes whose
    // values differ by a multiple of 16 share a slot.
    static std::size_t Slot(Attribute a) { return static_cast<std::size_t>(a) % 16; }
    std::array<float, 16> m_floats{};
};

class BenchActor final : public AbstractActor
{
public:
    [[nodiscard]] std::unique_ptr<AbstractActorInstance> DoInstantiate(IPlaybackContext&) override
    {
        return std::make_unique<BenchActorInstance>(*this);
    }
};

class BenchAction final : public AbstractAction
{
public:
    // Copied when the action is instantiated, so it has to be set before a player is created; a
    // later change reaches only new instances.
    int Index = 0;
    [[nodiscard]] std::string ActionName() const override { return "BenchAction"; }
    [[nodiscard]] std::unique_ptr<AbstractActionInstance> InstantiateAction() const override
    {
        return std::make_unique<Instance>(*this);
    }

private:
    class Instance final : public AbstractActionInstance
    {
    public:
        explicit Instance(const BenchAction& action) : AbstractActionInstance(action), m_index(action.Index) {}

    protected:
        // Reads and writes the same attribute of the actor's instance, so an actor's eight actions
        // build on each other's result.
        ActionState DoTick(IAttributeList& dest, float frame) override
        {
            dest.Set(Attribute::AnimationTime, StepValue(dest.GetFloat(Attribute::AnimationTime), frame, m_index));
            // The limit lies far above the 900 ticks of a playback, so that the actions keep
            // running and every timed tick has its full work.
            return frame < 100000.0f ? ActionState::Running : ActionState::Done;
        }

    private:
        int m_index;
    };
};

// The player registers its tick; the benchmark calls it itself.
class NoFrameLoop final : public Engine::Component, public Core::IUpdateManager
{
public:
    // The function handed over is dropped, so the player's steps come only from the benchmark's
    // own Tick calls and none is counted twice.
    void Add(Core::UpdateFunc) override {}
    void Remove(Core::UpdateFunc) override {}
    [[nodiscard]] Engine::Component& GetMonoBehavior() override { return *this; }
};

// The order of the members matters: the runtime needs the clock, the loop is made in the runtime,
// and the swap needs the loop. Destruction runs the other way, so the swap goes before the runtime
// that holds the loop.
struct Stage
{
    Stage()
    {
        auto& cutsceneObject = runtime.CreateObject("cine_Bench");
        cutscene = &cutsceneObject.AddComponent<Cutscene>();
        for (int a = 0; a < kActors; ++a)
        {
            auto& actorObject = runtime.CreateObject("Actor" + std::to_string(a));
            // The transform hierarchy and the cutscene's actor list are filled separately; the
            // actions below are likewise both parented to their actor and added to it.
            actorObject.GetTransform().SetParent(&cutsceneObject.GetTransform());
            auto& actor = actorObject.AddComponent<BenchActor>();
            cutscene->AddActor(actor);
            for (int i = 0; i < kActions; ++i)
            {
                auto& actionObject = runtime.CreateObject("Action" + std::to_string(i));
                actionObject.GetTransform().SetParent(&actorObject.GetTransform());
                auto& action = actionObject.AddComponent<BenchAction>();
                action.Index = i;
                actor.AddAction(action);
            }
        }
    }

    std::shared_ptr<Engine::ManualClock> clock = std::make_shared<Engine::ManualClock>();
    Engine::Runtime runtime{clock, Engine::AppInfo{}, Engine::DeviceInfo{}};
    NoFrameLoop& loop = runtime.CreateObject("loop").AddComponent<NoFrameLoop>();
    Core::Singleton<Core::IUpdateManager>::Restore loopSwap = Core::Singleton<Core::IUpdateManager>::Temp(loop);
    Cutscene* cutscene = nullptr;
};

void BM_CutscenePlayerTick(benchmark::State& state)
{
    // Built once, outside the timed loop: the cutscene, 64 actors and 512 actions are shared by
    // all playbacks, and only the player is made anew.
    Stage stage;
    std::int64_t allocations = 0;
    std::int64_t counted = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        auto player = CutscenePlayer::Create(*stage.cutscene, Core::Geometry::Xform{}, nullptr);
        player->Tick(kFrame); // warm
        state.ResumeTiming();
        // Read after the player's creation and its warm tick, and again straight after the loop,
        // so setup and teardown stay out of the allocation count.
        const auto before = Bench::AllocationCount();
        for (int f = 1; f < kFrames; ++f)
            benchmark::DoNotOptimize(player->Tick(kFrame));
        allocations += Bench::AllocationCount() - before;
        counted += kFrames - 1;
        state.PauseTiming();
        // Teardown and the runtime's tick run with the timer stopped. It has to be resumed
        // afterwards, because the next iteration begins by pausing a running timer.
        player->Dispose();
        player.reset();
        stage.runtime.Tick();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(counted);
    state.counters["allocs_per_tick"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(counted));
    // The rate is ticks per second and the inversion makes it seconds per tick: 899 ticks in 8.99
    // ms show as 10 µs.
    state.counters["per_tick"] =
        benchmark::Counter(static_cast<double>(counted), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CutscenePlayerTick)->Unit(benchmark::kMillisecond);

// The same steps without the player: 64 actors' values, 8 steps each a frame.
void BM_PlainLoopTick(benchmark::State& state)
{
    struct PlainAction
    {
        int Index;
        int State;
    };
    struct PlainActor
    {
        std::array<float, 16> Floats{};
        std::vector<PlainAction> Actions;
    };
    // Made outside the timed loop, so the floats carry on from one iteration to the next while the
    // frame restarts at zero.
    std::vector<PlainActor> actors(kActors);
    for (auto& actor : actors)
        for (int i = 0; i < kActions; ++i)
            actor.Actions.push_back({i, 0});
    std::int64_t counted = 0;
    for (auto _ : state)
    {
        float frame = 0.0f;
        for (int f = 1; f < kFrames; ++f)
        {
            for (auto& actor : actors)
                for (auto& action : actor.Actions)
                    actor.Floats[2] = StepValue(actor.Floats[2], frame, action.Index);
            // kFrame × 30 is about 1, so the frame counts 0, 1, 2 up to 898 over the 899 passes.
            frame += kFrame * 30.0f;
            // A compiler barrier after each frame, there to keep the writes of successive frames
            // from being merged or dropped.
            benchmark::ClobberMemory();
        }
        // Counts 899 ticks an iteration, as the player's benchmark does, so the two per_tick
        // figures compare directly.
        counted += kFrames - 1;
    }
    state.SetItemsProcessed(counted);
    state.counters["per_tick"] =
        benchmark::Counter(static_cast<double>(counted), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PlainLoopTick)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
