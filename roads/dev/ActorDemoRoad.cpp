/*
 * Plays an animated actor from content built in code and prints a line for each state it enters
 * until ten seconds of game time have passed. Attach registers a model template and puts the road
 * on a persistent object; the first LateUpdate builds the actor from that template, and later ones
 * wait for its animations, start the idle cycle and watch the clock. The clip table feeds both the
 * priority sets and the clips, joined by a shared key. States reach the road through a callback
 * that counts only while the cycle runs, and success and failure both leave through End.
 */
#include "roads/dev/ActorDemoRoad.h"

#include "animation/actor/BAA_AnimCriteria.h"
#include "animation/actor/BasicAnimatedActor.h"
#include "animation/api/AnimationPrioritySet.h"
#include "animation/api/AnimationSet.h"
#include "animation/events/AnimEventLoader.h"
#include "animation/events/AnimationPrioritySetList.h"
#include "animation/playback/RigTypeHelper.h"
#include "avatar/mesh/AbstractMeshAssembler.h"
#include "avatar/mesh/ObjectMeshInstance.h"
#include "engine/AnimationClip.h"
#include "engine/AssetTable.h"
#include "engine/EngineLog.h"
#include "engine/GameObject.h"
#include "engine/RandomSource.h"
#include "engine/Runtime.h"
#include "engine/WeakRef.h"
#include "engine/tween/Animator.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::App
{
namespace
{

using Animation::Actor::BasicAnimatedActor;
using AnimState = BasicAnimatedActor::AnimState;

constexpr const char* kObjectName = "[actor-demo]";
constexpr const char* kActorId = "Hero1";
// Frames the demo waits for the actor to become ready before it gives up.
constexpr int kFrameBudget = 600;

struct DemoClip
{
    AnimState State;
    const char* Name;
    float Seconds;
};
// A row added here gets its key, priority entry and clip by itself, but Build's weightings name
// their states by hand and need the new one too.
constexpr DemoClip kClips[] = {
    {AnimState::Idle1, "Idle1", 2.0f},
    {AnimState::Idle2, "Idle2", 2.0f},
    {AnimState::Fidget1, "Fidget1", 1.5f},
};

// Both the animation set's entry and the clip map take their key from here, so the two match:
// "Idle1" gives "Hero1_Idle1". The prefix is written out and does not follow kActorId.
std::string ClipKey(const char* name)
{
    return std::string("Hero1_") + name;
}

// The hero's priority sets: one BAA_AnimCriteria entry per clip, for the map's animations.
std::shared_ptr<const Animation::AnimationPrioritySet> HeroPrioritySet()
{
    auto set = std::make_shared<Animation::AnimationPrioritySet>("Hero1_PrioritySet");
    set->AnimFeatureSetFlags = State::FeatureState::Map;
    for (const DemoClip& clip : kClips)
    {
        auto animationSet = std::make_shared<Animation::AnimationSet>();
        animationSet->Name = clip.Name;
        animationSet->Entries.push_back(
            {ClipKey(clip.Name), Animation::AnimationRigType::Medium, {Animation::AnimationRigType::Medium}});
        auto entry = std::make_shared<Animation::AnimationPrioritySetEntry>();
        entry->AnimationSet = std::move(animationSet);
        entry->Priority = 1.0f;
        // Each criteria entry holds a single candidate, so the equal priorities decide nothing
        // between clips.
        set->Entries.push_back(
            {std::make_shared<Animation::Actor::BAA_AnimCriteria>(clip.Name, clip.State), {std::move(entry)}});
    }
    return set;
}

// The hero's template: every instance is a model with what the actor needs to animate it.
class HeroAssembler final : public Avatar::Mesh::AbstractMeshAssembler
{
protected:
    std::shared_ptr<Avatar::Mesh::IMeshInstance> DoCreateInstance(const Avatar::Mesh::AbstractMeshData& data,
                                                                  std::optional<int>) override
    {
        auto& model = GetRuntime().CreateObject(kActorId);
        model.GetTransform().SetParent(data.Parent);
        model.AddComponent<Engine::Animator>();
        model.AddComponent<Animation::Events::AnimEventLoader>();
        model.AddComponent<Animation::Playback::RigTypeHelper>();
        auto& list = model.AddComponent<Animation::Events::AnimationPrioritySetList>();
        list.PrioritySets = {HeroPrioritySet()};
        // A run without a login has no content catalog to preload clips through: the model comes with its clips,
        // which the preload then finds in place.
        for (const auto& [key, clip] : Clips)
            list.LoadedGUIDClipMap[key] = clip.get();
        return std::make_shared<Avatar::Mesh::ObjectMeshInstance>(model);
    }

public:
    // Owns the clips by key; the instances' lists are handed raw pointers to them, so this
    // template has to outlive its instances.
    std::map<std::string, std::shared_ptr<Engine::AnimationClip>> Clips;
};

// The clips are made inside the factory, so each template object it makes owns its own set.
void RegisterContent(Engine::AssetTable& content)
{
    content.Register(std::string(BasicAnimatedActor::ENTITY_PREFIX) + kActorId,
                     [](Engine::Runtime& runtime) -> Engine::GameObject&
                     {
                         auto& object = runtime.CreateObject("ent_Hero1_template");
                         auto& assembler = object.AddComponent<HeroAssembler>();
                         for (const DemoClip& clip : kClips)
                             assembler.Clips[ClipKey(clip.Name)] =
                                 std::make_shared<Engine::AnimationClip>(clip.Name, clip.Seconds);
                         return object;
                     });
}

void Print(const std::string& line)
{
    Engine::EngineLog::WriteConsole(Engine::LogType::Log, std::string("actor-demo: ") + line);
}

} // namespace

// Does nothing without the option. The content is registered before the component exists, since
// Build asks for the actor by id on the road's first LateUpdate.
void ActorDemoRoad::Attach(Engine::Runtime& runtime, const AppOptions& options)
{
    if (!options.ActorDemo)
        return;
    RegisterContent(runtime.Content());
    runtime.CreateObject(kObjectName, &runtime.PersistentScene()).AddComponent<ActorDemoRoad>();
}

void ActorDemoRoad::Build()
{
    // Set before anything can fail, so a failed build is not tried again on the next frame.
    m_built = true;
    Engine::Runtime& runtime = GetRuntime();
    // Seeded before the actor is made, so that draws from this source start from the same point in
    // every run.
    runtime.Extension<Engine::RandomSource>().Seed(kSeed);
    auto config = std::make_shared<Animation::BAA_IdleFidgetConfig>("Hero1_IdleFidgetConfig");
    config->_idleWeightings = {{AnimState::Idle1, 1}, {AnimState::Idle2, 1}};
    config->_fidgetWeightings = {{AnimState::Fidget1, 1}};
    config->_chanceOfFidgetAfterIdle = 0.5f;
    auto* actor = BasicAnimatedActor::Instantiate(runtime, kActorId, &Owner().GetTransform(), {1.0f, 1.0f, 1.0f},
                                                  std::move(config), nullptr, std::nullopt,
                                                  BasicAnimatedActor::DEFAULT_FEATURE_ANIMS);
    if (actor == nullptr)
    {
        End("the actor could not be made");
        return;
    }
    m_actor = &actor->Owner();
    // The callback is kept by the actor, so it holds the road weakly and checks that it still
    // exists.
    const Engine::WeakRef<ActorDemoRoad> self = Engine::MakeWeakRef(this);
    actor->SetStateEnteredCallback(
        [self](AnimState id, AnimState chosen)
        {
            ActorDemoRoad* road = self.Get();
            if (road == nullptr || road->Finished() || !road->m_cycling)
                return;
            ++road->m_states;
            Print(std::string(kActorId) + " " + BasicAnimatedActor::StateName(id) + " " +
                  BasicAnimatedActor::StateName(chosen));
        });
}

void ActorDemoRoad::LateUpdate()
{
    if (Finished())
        return;
    if (!m_built)
    {
        Build();
        return;
    }
    Engine::GameObject* object = m_actor.Get();
    auto* actor = object != nullptr ? object->GetComponent<BasicAnimatedActor>() : nullptr;
    if (actor == nullptr)
    {
        End("the actor was disposed");
        return;
    }
    if (!m_cycling)
    {
        if (actor->ActorAnimLoadState() != BasicAnimatedActor::LoadState::LOADED)
        {
            // Frames 1 to 600 of waiting pass; the 601st ends the demo.
            if (++m_waitedFrames > kFrameBudget)
            {
                End("the actor never became ready");
            }
            return;
        }
        // Raised before the first state is set, so that an entry reported from within that call is
        // already counted. The start time is taken here too, which keeps loading out of the ten
        // seconds.
        m_cycling = true;
        m_startedAt = GetRuntime().GameTime();
        actor->SetAnimState(AnimState::Idle1, Animation::OnAnimationEndBehavior::None);
        return;
    }
    // The small tolerance absorbs rounding in the summed frame times: 9.9999995 s elapsed counts
    // as 10 instead of costing one more frame.
    if (GetRuntime().GameTime() - m_startedAt + 1e-6 < kGameSeconds)
        return;
    End();
}

// Finishing comes first, so the state callback sees a finished road and prints nothing while the
// actor is disposed. When Build could not make an actor, m_actor is still empty and the disposal
// is skipped.
void ActorDemoRoad::End(std::string_view reason)
{
    Finish(reason);
    if (Engine::GameObject* object = m_actor.Get())
        if (auto* actor = object->GetComponent<BasicAnimatedActor>())
            actor->Dispose();
}

} // namespace Ruvadi::App
