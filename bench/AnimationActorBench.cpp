// The basic animated actor: 30 actors in their idle cycle (weighted idle picks, fidgets, the state changes at each
// clip's end) for 1,000 frames, against the same 30 animation components playing one clip each with nothing
// choosing what comes next.

#include "animation/actor/BAA_AnimCriteria.h"
#include "animation/actor/BasicAnimatedActor.h"
#include "animation/events/AnimEventLoader.h"
#include "animation/events/AnimationPrioritySetList.h"
#include "animation/playback/RigTypeHelper.h"
#include "animation/playback/SimpleAnimationComponent.h"
#include "avatar/mesh/IMeshAssembler.h"
#include "avatar/mesh/ObjectMeshInstance.h"
#include "bench/AllocationCounter.h"
#include "core/Singleton.h"
#include "engine/AnimationClip.h"
#include "engine/AssetTable.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/ObjectRef.h"
#include "engine/RandomSource.h"
#include "engine/Runtime.h"
#include "engine/tween/Animator.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace Ruvadi;
using Animation::Actor::BasicAnimatedActor;
using AnimState = BasicAnimatedActor::AnimState;

// Shared by both variants, so their frame times compare directly.
constexpr int kActors = 30;
// At 30 frames a second this is about 33 seconds of clock time, long enough for every clip in the
// table to end many times over.
constexpr int kFrames = 1000;
constexpr double kFrame = 1.0 / 30;

// One row drives both builders: Name is the key in MakeClips and the entry name in PrioritySet, so
// the two cannot drift apart.
struct Clip
{
    AnimState State;
    const char* Name;
    float Seconds;
};
// At 30 frames a second the clips last 60, 75 and 45 frames, so actors on different clips reach
// their ends in different frames.
constexpr Clip kClips[] = {
    {AnimState::Idle1, "Idle1", 2.0f}, {AnimState::Idle2, "Idle2", 2.5f}, {AnimState::Fidget1, "Fidget1", 1.5f}};

std::map<std::string, std::shared_ptr<Engine::AnimationClip>> MakeClips()
{
    std::map<std::string, std::shared_ptr<Engine::AnimationClip>> clips;
    for (const Clip& clip : kClips)
        clips[clip.Name] = std::make_shared<Engine::AnimationClip>(clip.Name, clip.Seconds);
    return clips;
}

// Builds one criteria per clip, tied to the clip's state, with a single animation set holding that
// one clip, so a state leaves no choice between clips. Each call makes a new set.
std::shared_ptr<const Animation::AnimationPrioritySet> PrioritySet()
{
    auto set = std::make_shared<Animation::AnimationPrioritySet>("BenchPrio");
    // The same feature state that IdleActorFrame passes to Instantiate; change the two together.
    set->AnimFeatureSetFlags = State::FeatureState::Map;
    for (const Clip& clip : kClips)
    {
        auto animationSet = std::make_shared<Animation::AnimationSet>();
        animationSet->Name = clip.Name;
        animationSet->Entries.push_back(
            {clip.Name, Animation::AnimationRigType::Medium, {Animation::AnimationRigType::Medium}});
        auto entry = std::make_shared<Animation::AnimationPrioritySetEntry>();
        entry->AnimationSet = std::move(animationSet);
        set->Entries.push_back(
            {std::make_shared<Animation::Actor::BAA_AnimCriteria>(clip.Name, clip.State), {std::move(entry)}});
    }
    return set;
}

// Models that come with their clips in place, as content preloaded them.
class Assembler final : public Engine::Component, public Avatar::Mesh::IMeshAssembler
{
public:
    // Builds a bare model under the requested parent, with the components an actor's animation
    // uses and no mesh. The optional int is ignored. Set and Clips must be filled in first, as
    // Clips is dereferenced without a check.
    std::shared_ptr<Avatar::Mesh::IMeshInstance> CreateInstance(const Avatar::Mesh::AbstractMeshData& data,
                                                                std::optional<int>) override
    {
        auto& model = GetRuntime().CreateObject("Hero");
        model.GetTransform().SetParent(data.Parent);
        model.AddComponent<Engine::Animator>();
        model.AddComponent<Animation::Events::AnimEventLoader>();
        model.AddComponent<Animation::Playback::RigTypeHelper>();
        auto& list = model.AddComponent<Animation::Events::AnimationPrioritySetList>();
        // Shared, not copied: every model from this assembler points to the same set.
        list.PrioritySets = {Set};
        // Fills the list's clip map directly, so no load is needed before a clip can play. The
        // entries are raw pointers; ownership stays with the map behind Clips.
        for (const auto& [key, clip] : *Clips)
            list.LoadedGUIDClipMap[key] = clip.get();
        auto instance = std::make_shared<Avatar::Mesh::ObjectMeshInstance>(model);
        return instance;
    }
    std::shared_ptr<const Animation::AnimationPrioritySet> Set;
    // Not owned; it points to Scene::Clips, so all assemblers share the same three clips.
    const std::map<std::string, std::shared_ptr<Engine::AnimationClip>>* Clips = nullptr;
};

struct Scene
{
    // Declared before Runtime, whose initializer takes it.
    std::shared_ptr<Engine::ManualClock> Clock = std::make_shared<Engine::ManualClock>();
    std::shared_ptr<Engine::Runtime> Runtime =
        std::make_shared<Engine::Runtime>(Clock, Engine::AppInfo{}, Engine::DeviceInfo{});
    Core::Singleton<Engine::Runtime>::Restore Slot = Core::Singleton<Engine::Runtime>::Temp(Runtime);
    std::map<std::string, std::shared_ptr<Engine::AnimationClip>> Clips = MakeClips();

    void Frame()
    {
        // The clock moves first, so that the tick sees a full frame of elapsed time; time passes
        // only through this call.
        Clock->Advance(kFrame);
        Runtime->Tick();
    }
};

// One frame of the runtime. Argument 1: 30 actors cycling idle and fidget clips; 0: 30 animation components each
// playing one looping clip (the component updates alone). Run for 1,000 frames.
void IdleActorFrame(benchmark::State& state)
{
    const bool actors = state.range(0) != 0;
    Scene scene;
    // A fixed seed repeats the same random sequence in every run, so results differ by the code's
    // speed and not by the picks.
    scene.Runtime->Extension<Engine::RandomSource>().Seed(85);
    auto& parent = scene.Runtime->CreateObject("Parent");
    auto loop = std::make_shared<Engine::AnimationClip>("Idle", 2.0f);
    loop->WrapMode = Engine::ClipWrapMode::Loop;
    if (actors)
    {
        // Registered before any actor is made. The factory keeps a reference to scene, which lives
        // until the function ends, and gives each object its own assembler with a new priority set
        // over the shared clips.
        scene.Runtime->Content().Register("ent_Hero",
                                          [&scene](Engine::Runtime& runtime) -> Engine::GameObject&
                                          {
                                              auto& object = runtime.CreateObject("ent_Hero");
                                              auto& assembler = object.AddComponent<Assembler>();
                                              assembler.Set = PrioritySet();
                                              assembler.Clips = &scene.Clips;
                                              return object;
                                          });
        auto config = std::make_shared<Animation::BAA_IdleFidgetConfig>("BenchIdleFidget");
        // Equal weights favour neither idle, so both clips stay in use.
        config->_idleWeightings = {{AnimState::Idle1, 1}, {AnimState::Idle2, 1}};
        config->_fidgetWeightings = {{AnimState::Fidget1, 1}};
        config->_chanceOfFidgetAfterIdle = 0.5f;
        std::vector<BasicAnimatedActor*> made;
        for (int i = 0; i < kActors; ++i)
            made.push_back(BasicAnimatedActor::Instantiate(*scene.Runtime, "Hero", &parent.GetTransform(), {1, 1, 1},
                                                           config, nullptr, std::nullopt, State::FeatureState::Map));
        // Ten frames are a third of a second, less than the shortest clip's 1.5 seconds. They run
        // ahead of the allocation count, which keeps their work out of the result.
        for (int i = 0; i < 10; ++i)
            scene.Frame();
        // Puts every actor in the same state before measuring; a null from Instantiate is skipped.
        for (BasicAnimatedActor* actor : made)
            if (actor != nullptr)
                actor->SetAnimState(AnimState::Idle1, Animation::OnAnimationEndBehavior::None);
    }
    else
    {
        // The baseline: the same number of models under the same parent, each with an animator and
        // a component but no actor, so the difference between the variants is the cost of choosing
        // and changing states.
        for (int i = 0; i < kActors; ++i)
        {
            auto& model = scene.Runtime->CreateObject("Hero");
            model.GetTransform().SetParent(&parent.GetTransform());
            model.AddComponent<Engine::Animator>();
            auto& component = model.AddComponent<Animation::Playback::SimpleAnimationComponent>();
            (void)component.PlayAnimationClip(loop, nullptr, 1.0f,
                                              Animation::Playback::SimpleAnimationComponentLayer::Default);
        }
    }
    // Read after the setup, so building the scene is not charged to the frames.
    const auto before = Bench::AllocationCount();
    for (auto _ : state)
        scene.Frame();
    // The count is for the whole program, hence the difference: 3,000 allocations over 1,000
    // iterations report 3 per frame. Under AddressSanitizer the counter does not move and this
    // reads 0.
    state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(Bench::AllocationCount() - before) /
                                                            static_cast<double>(state.iterations()));
}
// The fixed iteration count makes both variants cover the same stretch of clock time; left to
// itself, the library would choose a count for each from its speed.
BENCHMARK(IdleActorFrame)->Arg(1)->Arg(0)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
