// Spread volleys: 1,000 shots of a five-projectile spread in three volleys, each shot flown to its end, from pools
// of 3 that grow to the fifteen projectiles a shot has out at once. Allocations are counted per shot once the pool
// has grown (the first shot), against the first shot's own.

#include "activities/riftrescue/RiftRescueGameplayContent.h"
#include "activities/riftrescue/RiftRescueProjectile.h"
#include "activities/riftrescue/RiftRescueSpreadEmitter.h"
#include "bench/AllocationCounter.h"
#include "boot/services/PoolingManager.h"
#include "core/Singleton.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace Ruvadi::Activities::RiftRescue
{
namespace
{

// Measures what a spread shot costs while its projectile pool is still growing and after it has
// grown. Each iteration builds a fresh VolleyWorld, flies one shot and reads the allocation count,
// flies the other 999, then runs empty frames as a baseline. A shot is driven by hand: the emitter
// fires, and frames advance the clock and tick the runtime until the completion callback raises a
// counter. Building and tearing down the world happen with the timer paused.
constexpr int kShots = 1000;
// The 1.0 matters: 1 / 30 in integers would be 0 and the clock would never advance.
constexpr double kFrameSeconds = 1.0 / 30;

Engine::AppInfo NoFirstScene()
{
    Engine::AppInfo app;
    app.FirstScene.clear();
    return app;
}

class VolleyWorld
{
public:
    VolleyWorld()
        : m_runtime(std::make_shared<Engine::Runtime>(m_clock, NoFirstScene(), Engine::DeviceInfo{})),
          m_runtimeSwap(Core::Singleton<Engine::Runtime>::Temp(m_runtime)),
          m_pools(std::make_shared<Boot::Services::PoolingManager>(*m_runtime)),
          m_poolsSwap(Core::Singleton<Boot::Services::IPoolingManager>::Temp(m_pools))
    {
        (void)m_pools->Startup(0.0f);
        auto& hostObject = m_runtime->CreateObject("EmitterHost");
        auto& host = hostObject.AddComponent<Engine::RoutineHost>();
        // Refers to a component on an object built in the runtime, so the runtime has to outlive
        // the emitter that receives it.
        auto& projectile = *RiftRescueGameplayContent::BuildProjectile(*m_runtime).GetComponent<RiftRescueProjectile>();

        RiftRescueProjectileEmitterData shot;
        shot.ShotItem.RefRrscShotConfig = "RRSC_Spread";
        shot.ShotTier.Address = "RiftRescueProjectile";
        // Well below the 3 * 5 = 15 projectiles of one shot, so the first shot has to grow the
        // pool.
        shot.ShotTier.PoolSize = 3;
        auto& emitter = shot.ShotTier.Emitter.Mutable();
        emitter.VollyCount = 3;
        emitter.VollyInterval = 0.0f;
        emitter.Speed = 12.0f;
        auto& spread = emitter.MutableSpreadEmitter();
        spread.ProjectilesToShoot = 5;
        spread.SpreadAngle = 40.0f;
        // Moves shot away, so the emitter and spread references taken from it must not be used
        // past this point.
        m_emitter = std::make_unique<RiftRescueSpreadEmitter>(
            std::move(shot), projectile,
            RiftRescueBaseEmitter::Host{.Pools = m_pools.get(), .Routines = Engine::MakeWeakRef(&host)});
        // Captures this, so the object must stay at one address while the emitter lives.
        m_emitter->OnVolleyComplete().Add([this](const RiftRescueVolleyResults&) { ++m_completed; });
        Frame();
    }
    ~VolleyWorld()
    {
        // Goes first because the emitter holds a plain pointer to the pools, which are shut down
        // next.
        m_emitter.reset();
        (void)m_pools->Shutdown(0.0f);
    }

    // Fires one shot and runs frames until its volley-complete event; false when it never completed.
    bool FlyOneShot()
    {
        // The completion count only ever rises, so a shot is judged against its value just before
        // firing.
        const int before = m_completed;
        m_emitter->Shoot(kAim);
        // Gives up after 120 frames, 4 seconds of clock time. At speed 12 the 2 units of depth
        // take about 0.17 s, some 5 or 6 frames, so the limit only ends a shot that is stuck.
        for (int frame = 0; frame < 120 && m_completed == before; ++frame)
        {
            Frame();
            ++m_frames;
        }
        return m_completed > before;
    }
    // Frames with nothing in flight: what the engine's frame itself allocates.
    void IdleFrames(int count)
    {
        for (int frame = 0; frame < count; ++frame)
            Frame();
    }
    // Covers only frames run inside FlyOneShot; the constructor's frame and the idle ones are left
    // out.
    [[nodiscard]] std::int64_t FramesFlown() const { return m_frames; }

private:
    // From the origin along +z; a flight leaves its depth band 2 units on.
    static constexpr RiftRescueCastTargetingData kAim{
        .WorldSpaceTargetingRay = {.Origin = {0, 0, 0}, .Direction = {0, 0, 1}},
        .MaxZDistance = 2.0f,
        .MinZDistance = -1.0f};

    void Frame()
    {
        m_clock->Advance(kFrameSeconds);
        m_runtime->Tick();
    }

    // Must stay ahead of m_runtime: members are initialized in declaration order, and the runtime
    // is constructed with this clock.
    std::shared_ptr<Engine::ManualClock> m_clock = std::make_shared<Engine::ManualClock>();
    std::shared_ptr<Engine::Runtime> m_runtime;
    Core::Singleton<Engine::Runtime>::Restore m_runtimeSwap;
    std::shared_ptr<Boot::Services::PoolingManager> m_pools;
    Core::Singleton<Boot::Services::IPoolingManager>::Restore m_poolsSwap;
    std::unique_ptr<RiftRescueSpreadEmitter> m_emitter;
    int m_completed = 0;
    std::int64_t m_frames = 0;
};

void SpreadVolleys(benchmark::State& state)
{
    // These four add up over the iterations and are divided by their number at the end.
    double firstShotAllocations = 0;
    double laterAllocations = 0;
    double idleFrameAllocations = 0;
    double framesPerShot = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        // A new world per iteration, so that every first shot starts from a pool that has not
        // grown.
        auto world = std::make_unique<VolleyWorld>();
        state.ResumeTiming();
        const std::int64_t start = Bench::AllocationCount();
        if (!world->FlyOneShot())
        {
            state.SkipWithError("the first shot never completed");
            return;
        }
        const std::int64_t grown = Bench::AllocationCount();
        // Starts at 1 because the first shot has already flown, which leaves 999.
        for (int shot = 1; shot < kShots; ++shot)
            if (!world->FlyOneShot())
            {
                state.SkipWithError("a shot never completed");
                return;
            }
        firstShotAllocations += static_cast<double>(grown - start);
        laterAllocations += static_cast<double>(Bench::AllocationCount() - grown);
        framesPerShot += static_cast<double>(world->FramesFlown()) / kShots;
        state.PauseTiming();
        const std::int64_t idle = Bench::AllocationCount();
        // Gives the frame's own allocations, to be set against the per-shot figures: a shot of 6
        // frames includes 6 times this amount.
        world->IdleFrames(100);
        idleFrameAllocations += static_cast<double>(Bench::AllocationCount() - idle) / 100.0;
        state.ResumeTiming();
        state.PauseTiming();
        // Destroyed here by hand; left to the end of the scope, the teardown would run with the
        // timer on.
        world.reset();
        state.ResumeTiming();
    }
    const auto runs = static_cast<double>(state.iterations());
    state.counters["shots"] = kShots;
    state.counters["allocs_first_shot"] = firstShotAllocations / runs;
    // Divides by 999, the shots flown after the first.
    state.counters["allocs/later_shot"] = laterAllocations / runs / (kShots - 1);
    state.counters["allocs/idle_frame"] = idleFrameAllocations / runs;
    state.counters["frames/shot"] = framesPerShot / runs;
    state.SetItemsProcessed(state.iterations() * kShots);
}
BENCHMARK(SpreadVolleys)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
} // namespace Ruvadi::Activities::RiftRescue

BENCHMARK_MAIN();
