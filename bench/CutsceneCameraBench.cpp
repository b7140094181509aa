// A cutscene camera whose panel is animated for 600 frames (20 s of cutscene): the texture mask ramps the curtain,
// offsets and angles every tick and the camera applies each setting to its render texture, with the engine's frame
// run between ticks. Counts the render textures made after the first frame (none unless the screen size changes)
// and the heap allocations of a warm tick (one mask setting written, one read back).

#include "bench/AllocationCounter.h"
#include "cinematics/AbstractActionInstance.h"
#include "cinematics/TextureMaskAction.h"
#include "cinematics/actors/CameraActor.h"
#include "cinematics/actors/CinematicRenderTexture.h"
#include "cinematics/api/Cutscene.h"
#include "cinematics/api/IPlaybackContext.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/RenderTexture.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <set>

namespace
{

using namespace Ruvadi;
using namespace Ruvadi::Cinematics;

// A camera actor and a texture mask action are set up once, and each iteration then plays the
// whole cutscene with new instances of both. BenchPlayback connects them by mapping an actor to
// its instance. In each frame the camera's tick start, the action's tick and the camera's tick end
// run in that order, and the engine's frame follows. Allocations are counted around the three
// ticks alone, while render textures are compared between the end of the first frame and the end
// of the last.
constexpr int kFrames = 600;

class BenchPlayback final : public IPlaybackContext
{
public:
    // Has to be set before Root() is called, which dereferences it without a check. AnimatedMask
    // does so before its loop.
    Engine::GameObject* RootObject = nullptr;
    [[nodiscard]] bool IsSimulation() const override { return false; }
    [[nodiscard]] int SegmentId() const override { return 0; }
    [[nodiscard]] Engine::Transform* Root() const override { return &RootObject->GetTransform(); }
    Core::Result<void> AddActorInstance(const AbstractActor& actor, AbstractActorInstance& instance) override
    {
        // The map does not own the instances. Registering the same actor again replaces its entry,
        // which is what happens in each iteration, as the actor stays and only its instance is
        // new.
        m_actors[&actor] = &instance;
        return Core::Result<void>::Ok();
    }
    [[nodiscard]] AbstractActorInstance* GetActorInstance(const AbstractActor& actor) override
    {
        const auto found = m_actors.find(&actor);
        return found != m_actors.end() ? found->second : nullptr;
    }
    Core::Result<void> AddActionInstance(const AbstractAction&, AbstractActionInstance&) override
    {
        return Core::Result<void>::Ok();
    }
    // Actions are accepted but not stored, so this lookup finds nothing; only actors can be looked
    // up in this playback.
    [[nodiscard]] AbstractActionInstance* GetActionInstance(const AbstractAction&) override { return nullptr; }
    [[nodiscard]] AbstractActorInstance* EnumActors(int) override { return nullptr; }
    void SetNextSegment(int) override {}
    void EndSegment(int) override {}

private:
    std::map<const AbstractActor*, AbstractActorInstance*> m_actors;
};

void AnimatedMask(benchmark::State& state)
{
    auto clock = std::make_shared<Engine::ManualClock>();
    Engine::Runtime runtime(clock, Engine::AppInfo{}, Engine::DeviceInfo{});
    Engine::GameObject& cutsceneObject = runtime.CreateObject("Cutscene");
    cutsceneObject.AddComponent<Cutscene>();
    Engine::GameObject& cameraObject = runtime.CreateObject("Cam_Main");
    cameraObject.GetTransform().SetParent(&cutsceneObject.GetTransform());
    cameraObject.AddComponent<Engine::Camera>().SetEnabled(false);
    auto& actor = cameraObject.AddComponent<Actors::CameraActor>();
    actor._isUICamera = true;
    Engine::GameObject& maskObject = runtime.CreateObject("Panel");
    maskObject.GetTransform().SetParent(&cameraObject.GetTransform());
    auto& mask = maskObject.AddComponent<TextureMaskAction>();
    // As long as the loop below, whose ticks run from 0 to 599, so the mask stays within its
    // duration in every frame.
    mask._duration = kFrames;
    mask._panModeLeft = true;
    MaskSetting& target = mask._maskSetting;
    target.KeyUVX = target.KeyCurtain = target.KeyTopAngle = target.KeyStartVerticalTop = true;
    target.Curtain = 0.8f;
    target.TopAngle = 0.7f;
    target.StartVerticalTop = 0.1f;
    target.KeyMaskMode = true;
    target.MaskMode = RectangleShaderMaskMode::SkewRectangularRight;
    actor.AddAction(mask);
    BenchPlayback playback;
    playback.RootObject = &runtime.CreateObject("PlaybackRoot");

    std::int64_t created = 0;
    std::int64_t allocations = 0;
    std::int64_t ticks = 0;
    for (auto _ : state)
    {
        // The camera instance is registered before either Fixup runs, so that a lookup of the
        // actor through the playback finds it; for an unregistered actor GetActorInstance returns
        // null.
        auto camera = actor.DoInstantiate(playback);
        (void)playback.AddActorInstance(actor, *camera);
        auto action = mask.InstantiateAction();
        action->Fixup(playback);
        camera->Fixup(playback);
        // A set keeps each texture once, so noting the same ones again does not change its size. A
        // null pointer counts as one entry at most.
        std::set<const Engine::RenderTexture*> textures;
        const auto note = [&]
        {
            if (const Actors::CinematicRenderTexture* texture = actor.GetRenderTexture())
                for (const auto* made : {texture->Rt().get(), texture->FrozenRt().get()})
                    textures.insert(made);
        };
        for (int frame = 0; frame < kFrames; ++frame)
        {
            // The count spans only the three tick calls. Advancing the clock and running the
            // engine's frame come after the difference is taken, so their allocations are left
            // out.
            const std::int64_t before = Bench::AllocationCount();
            camera->OnTickStart();
            action->Tick(*camera, static_cast<float>(frame));
            camera->OnTickDone();
            // Frame 0 is skipped because it does the first-time work, which leaves 599 counted
            // ticks per iteration.
            if (frame > 0)
            {
                allocations += Bench::AllocationCount() - before;
                ++ticks;
            }
            // Thirty frames a second make the 600 frames 20 seconds of engine time.
            clock->Advance(1.0 / 30.0);
            runtime.Tick();
            if (frame == 0)
                note();
        }
        // The size before the second note is the baseline. With two entries after frame 0 and the
        // same two at the end the difference is 0; one replaced texture at a new address makes it
        // 1.
        const std::size_t first = textures.size();
        note();
        created += static_cast<std::int64_t>(textures.size() - first);
        benchmark::DoNotOptimize(actor.GetRenderTexture());
        // The extra engine frame after Dispose lets the runtime run once more before the next
        // iteration creates its instances.
        camera->Dispose();
        runtime.Tick();
    }
    // The total over all iterations is divided by their number, so the counter reads as textures
    // per played cutscene.
    state.counters["render_textures_after_first_frame"] =
        benchmark::Counter(static_cast<double>(created), benchmark::Counter::kAvgIterations);
    state.counters["allocations_per_tick"] =
        ticks > 0 ? static_cast<double>(allocations) / static_cast<double>(ticks) : 0.0;
    state.SetItemsProcessed(state.iterations() * kFrames);
}
BENCHMARK(AnimatedMask)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
