#include "samples/AnimDemo.h"

#include "animation/api/CharacterParams.h"
#include "animation/playback/ActivateObjectsOnWake.h"
#include "animation/playback/AnimationJointLockJob.h"
#include "animation/playback/PlayDelayedAnimation.h"
#include "animation/playback/PlaySimpleAnimationOnStart.h"
#include "animation/playback/RigTypeHelper.h"
#include "animation/playback/ScaledRootMotAnimComponent.h"
#include "animation/playback/SimpleAnimationComponent.h"
#include "animation/playback/TentacleAnimationStates.h"
#include "animation/playback/TentaclePropAttacher.h"
#include "animation/playback/TwistJointScaleJob.h"
#include "engine/AnimationClip.h"
#include "engine/AnimationCurve.h"
#include "engine/AppInfo.h"
#include "engine/EngineLog.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/ParentConstraint.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/tween/Animator.h"
#include "standin/RigTypeData.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::App
{
namespace
{

using Animation::AnimationRigType;
using Animation::Playback::ActivateObjectsOnWake;
using Animation::Playback::AnimationJointLockJob;
using Animation::Playback::ClipDataPtr;
using Animation::Playback::JointPath;
using Animation::Playback::JointPathCollection;
using Animation::Playback::PlayAnimationData;
using Animation::Playback::PlayDelayedAnimation;
using Animation::Playback::PlaySimpleAnimationOnStart;
using Animation::Playback::RigTypeHelper;
using Animation::Playback::RuvadiAnimationJob;
using Animation::Playback::ScaledRootMotAnimComponent;
using Animation::Playback::SimpleAnimationComponent;
using Animation::Playback::SimpleAnimationComponentLayer;
using Animation::Playback::TentacleAnimationStates;
using Animation::Playback::TentaclePropAttacher;
using Animation::Playback::TwistJointScaleJob;

constexpr std::int64_t kDefaultFrameBudget = 600;
// After the one-shot's end, how long its layer takes to fade out.
constexpr float kOneshotFade = 0.2f;

void Print(const std::string& line)
{
    Engine::EngineLog::WriteConsole(Engine::LogType::Log, "anim-demo: " + line);
}

// A value as printed: three decimals (or the given count), and a value that rounds to zero is 0, never -0.
std::string Number(float value, int decimals = 3)
{
    const double scale = std::pow(10.0, decimals);
    double rounded = std::round(static_cast<double>(value) * scale) / scale;
    if (rounded == 0.0)
        rounded = 0.0;
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, rounded);
    return text;
}

std::string_view RigName(AnimationRigType type)
{
    static constexpr std::array<std::string_view, 7> kNames{"Child", "Large", "Medium", "Monster",
                                                            "Small", "Tall",  "Tiny"};
    const auto index = static_cast<std::size_t>(type);
    return index < kNames.size() ? kNames[index] : std::string_view("Unknown");
}

// A node of a graph's front as printed: a job by its kind, a mixer with its port count.
std::string Describe(const Engine::AnimationNode& node)
{
    switch (node.Kind())
    {
    case Engine::AnimationNodeKind::Script:
        if (dynamic_cast<const AnimationJointLockJob::Job*>(node.Job()) != nullptr)
            return "AnimationJointLockJob";
        if (dynamic_cast<const TwistJointScaleJob::Job*>(node.Job()) != nullptr)
            return "TwistJointScaleJob";
        return "Script";
    case Engine::AnimationNodeKind::LayerMixer:
        return "LayerMixer(" + std::to_string(node.InputCount()) + ")";
    case Engine::AnimationNodeKind::Mixer:
        return "Mixer(" + std::to_string(node.InputCount()) + ")";
    case Engine::AnimationNodeKind::Clip:
        return "Clip(" + (node.Clip() != nullptr ? node.Clip()->Name() : std::string()) + ")";
    case Engine::AnimationNodeKind::None:
        break;
    }
    return "None";
}

// The output, then every node from its source inwards along input 0 through the jobs, up to the first mixer.
std::string GraphFront(const Engine::AnimationGraph& graph)
{
    const Engine::AnimationOutput output = graph.GetOutput(0);
    std::string line = "graph " + std::string(graph.Name()) + " output " + std::string(output.Name());
    Engine::AnimationNode node = output.Source();
    for (int depth = 0; node.IsValid() && depth < 16; ++depth)
    {
        line += " <- " + Describe(node);
        if (node.Kind() != Engine::AnimationNodeKind::Script)
            break;
        node = node.GetInput(0);
    }
    return line;
}

std::shared_ptr<const JointPathCollection> PathsOf(std::vector<std::string> paths)
{
    std::vector<std::shared_ptr<const JointPath>> joints;
    for (auto& path : paths)
        joints.push_back(std::make_shared<JointPath>(std::move(path)));
    return std::make_shared<JointPathCollection>(std::move(joints));
}

Engine::GameObject& Child(Engine::Runtime& runtime, const std::string& name, Engine::GameObject& parent,
                          Engine::Vector3 position)
{
    auto& object = runtime.CreateObject(name);
    object.GetTransform().SetParent(&parent.GetTransform());
    object.GetTransform().LocalPosition = position;
    return object;
}

// A character of the rig type: an animator over a small skeleton (hips, an arm and a leg twist joint, a head),
// the rig type helper with the twist joints and, when asked, the head as its one lock joint, and the animation
// component (which asks the helper for its front jobs as it builds its graph).
SimpleAnimationComponent& MakeCharacter(Engine::Runtime& runtime, const std::string& name, AnimationRigType rig,
                                        bool lockHead)
{
    auto& root = runtime.CreateObject(name);
    auto& animator = root.AddComponent<Engine::Animator>();
    auto& hips = Child(runtime, "Hips", root, {0.0f, 1.0f, 0.0f});
    Child(runtime, "L_ArmTwist", hips, {0.3f, 0.4f, 0.0f});
    Child(runtime, "L_LegTwist", hips, {0.1f, -0.5f, 0.0f});
    Child(runtime, "Head", hips, {0.0f, 0.7f, 0.0f});
    animator.AvatarBones = {{"Hips", {0.0f, 1.0f, 0.0f}, {}, {1, 1, 1}}, {"Head", {0.0f, 0.7f, 0.0f}, {}, {1, 1, 1}}};
    auto& helper = root.AddComponent<RigTypeHelper>();
    helper.RigType = rig;
    helper._armTwistJointsPaths = PathsOf({"Hips/L_ArmTwist"});
    helper._legTwistJointsPaths = PathsOf({"Hips/L_LegTwist"});
    if (lockHead)
        helper._lockJointPaths = {std::make_shared<JointPath>("Hips/Head")};
    helper.Init();
    return root.AddComponent<SimpleAnimationComponent>();
}

std::shared_ptr<Engine::AnimationClip> MakeClip(const std::string& name, float length, bool loop)
{
    auto clip = std::make_shared<Engine::AnimationClip>(name, length);
    clip->WrapMode = loop ? Engine::ClipWrapMode::Loop : Engine::ClipWrapMode::Once;
    clip->SetCurve("Hips/L_ArmTwist", Engine::TransformProperty::LocalEulerX,
                   Engine::AnimationCurve::Linear(0, 0, length, 30));
    return clip;
}

// What the demo waits for, and what it printed.
struct DemoState
{
    bool TwistPrinted = false;
    int WaveEnds = 0;
    float WaveEndTime = -1.0f;
    bool LayersPrinted = false;
    bool RootMotionPrinted = false;
    bool StartUpPrinted = false;
    int DelayedChecks = 0; // 0: none yet, 1: seen waiting (or not), 2: printed
    bool DelayedWaiting = false;
};

// The start-up players as model templates carry them: a banner that starts two clips together and shows its glow
// when it wakes, a sentry whose stretch starts after half a second, and a tentacle that starts its base idle and
// binds its joints to the props beside it.
struct StartUpModels
{
    SimpleAnimationComponent* Banner = nullptr;
    std::vector<std::shared_ptr<Engine::AnimationClip>> BannerClips; // the order printed
    Engine::GameObject* Glow = nullptr;
    PlayDelayedAnimation* Sentry = nullptr;
    std::shared_ptr<Engine::AnimationClip> Stretch;
    Engine::GameObject* Tentacle = nullptr;
    std::shared_ptr<Engine::AnimationClip> TentacleIdle;
    std::vector<Engine::GameObject*> TentacleJoints;
};

constexpr float kSentryDelay = 0.5f;

Engine::GameObject& Child(Engine::Runtime& runtime, const std::string& name, Engine::GameObject& parent)
{
    auto& object = runtime.CreateObject(name);
    object.GetTransform().SetParent(&parent.GetTransform());
    return object;
}

StartUpModels MakeStartUpModels(Engine::Runtime& runtime)
{
    StartUpModels models;
    auto& banner = runtime.CreateObject("Banner");
    banner.AddComponent<Engine::Animator>();
    models.Banner = &banner.AddComponent<SimpleAnimationComponent>();
    models.Glow = &Child(runtime, "Glow", banner);
    models.Glow->SetActive(false);
    banner.AddComponent<ActivateObjectsOnWake>(models.Glow);
    PlayAnimationData idle;
    idle.endWeight = 0.6f;
    PlayAnimationData flutter;
    flutter.endWeight = 0.4f;
    models.BannerClips = {MakeClip("Flutter", 1.0f, true), MakeClip("Idle", 2.0f, true)};
    banner.AddComponent<PlaySimpleAnimationOnStart>(
        std::vector<PlaySimpleAnimationOnStart::AnimationComponentFields>{{models.BannerClips[1], idle},
                                                                          {models.BannerClips[0], flutter}},
        0.0f, SimpleAnimationComponentLayer::Default);

    auto& sentry = runtime.CreateObject("Sentry");
    sentry.AddComponent<Engine::Animator>();
    models.Stretch = MakeClip("Stretch", 1.0f, false);
    models.Sentry = &sentry.AddComponent<PlayDelayedAnimation>(models.Stretch, kSentryDelay);

    auto& kraken = runtime.CreateObject("Kraken");
    Child(runtime, "Tentacle_A_Prop", kraken);
    Child(runtime, "Tentacle_B_Prop", kraken);
    models.Tentacle = &Child(runtime, "Tentacle", Child(runtime, "Rig", kraken));
    auto& root = Child(runtime, "Root", *models.Tentacle);
    for (const char* joint : {"Tentacle_A_01", "Tentacle_B", "Fin"})
        models.TentacleJoints.push_back(&Child(runtime, joint, root));
    models.Tentacle->AddComponent<Engine::Animator>();
    models.TentacleIdle = MakeClip("TentacleIdle", 2.0f, true);
    models.Tentacle->AddComponent<TentacleAnimationStates>(models.TentacleIdle);
    models.Tentacle->AddComponent<TentaclePropAttacher>();
    return models;
}

// The banner's clips with their weights, its glow, the tentacle's clip and each tentacle joint's prop, once the
// models have started.
void PrintStartUp(const StartUpModels& models)
{
    std::string line = "start-up Banner";
    for (const auto& clip : models.BannerClips)
        if (const auto* played = models.Banner->GetClipData(clip, SimpleAnimationComponentLayer::Default);
            played != nullptr && !played->empty())
            line += " " + clip->Name() + " " + Number(played->front()->Weight());
    line += models.Glow->ActiveSelf() ? ", Glow shown" : ", Glow hidden";
    Print(line);

    std::string tentacle = "tentacle";
    if (auto* animation = models.Tentacle->GetComponent<SimpleAnimationComponent>();
        animation != nullptr && animation->GetClipData(models.TentacleIdle, SimpleAnimationComponentLayer::Default))
        tentacle += " " + models.TentacleIdle->Name();
    for (const Engine::GameObject* joint : models.TentacleJoints)
    {
        const auto* constraint = joint->GetComponent<Engine::ParentConstraint>();
        const Engine::Transform* prop =
            constraint != nullptr && constraint->SourceCount() > 0 ? constraint->GetSourceTransform(0) : nullptr;
        tentacle += ", " + joint->Name() + " -> " + (prop != nullptr ? prop->Owner().Name() : std::string("none"));
    }
    Print(tentacle);
}

// The clip-instance collector of a clip authored for Medium: the model's helper with the clip's rig type; the Tall
// model's twist job is printed once.
PlayAnimationData AuthoredForMedium(SimpleAnimationComponent& character, DemoState& state)
{
    PlayAnimationData data;
    data.GetAnimationJobs = [&character, &state](RuvadiAnimationJob::Placement placement, Engine::AnimationGraph graph)
    {
        std::vector<std::shared_ptr<RuvadiAnimationJob>> jobs;
        auto* helper = character.Owner().GetComponent<RigTypeHelper>();
        if (helper == nullptr)
            return jobs;
        const RigTypeHelper::RuvadiJobExtraData clipRig{AnimationRigType::Medium};
        jobs = helper->CollectRequestedAnimationJobs(placement, std::move(graph), character.GetAnimator(), &clipRig);
        for (const auto& job : jobs)
            if (const auto* twist = dynamic_cast<const TwistJointScaleJob*>(job.get());
                twist != nullptr && !state.TwistPrinted)
            {
                state.TwistPrinted = true;
                Print("twist job " + std::string(RigName(twist->ClipRigType())) + "->" +
                      std::string(RigName(helper->RigType)) + " arm " + Number(twist->JobValue()->ArmScaleFactor) +
                      " leg " + Number(twist->JobValue()->LegScaleFactor));
            }
        return jobs;
    };
    return data;
}

} // namespace

AnimDemo::AnimDemo(double frameSeconds, std::optional<std::int64_t> frames)
    : m_frameSeconds(frameSeconds), m_frameBudget(frames.value_or(kDefaultFrameBudget))
{
}

int AnimDemo::Run()
{
    // Outlives the engine, whose objects' listeners write it until they are gone.
    DemoState state;
    auto clock = std::make_shared<Engine::ManualClock>();
    Engine::AppInfo app;
    app.FirstScene.clear(); // the engine alone: no boot scene
    Engine::Runtime runtime(clock, app, Engine::DeviceInfo{});
    runtime.Extension<Animation::CharacterParams>().RigTypeParams = FixtureRigTypeData();

    // The graph of a Tall hero with one lock joint.
    auto& hero = MakeCharacter(runtime, "Hero", AnimationRigType::Tall, true);
    Print(GraphFront(hero.PlayableGraph()));

    // A clip authored for Medium on the Tall hero and on a Medium model: only the Tall one gets a twist job.
    const auto mediumWalk = MakeClip("Medium_Walk", 1.0f, true);
    const PlayAnimationData onHero = AuthoredForMedium(hero, state);
    hero.PlayAnimationClip(mediumWalk, &onHero, 0.0f, SimpleAnimationComponentLayer::Default);
    auto& sidekick = MakeCharacter(runtime, "Sidekick", AnimationRigType::Medium, false);
    const PlayAnimationData onSidekick = AuthoredForMedium(sidekick, state);
    sidekick.PlayAnimationClip(mediumWalk, &onSidekick, 0.0f, SimpleAnimationComponentLayer::Default);

    // A one-shot wave over a looping idle: the one-shot layer fades in, and out again at the wave's end.
    auto& waver = MakeCharacter(runtime, "Waver", AnimationRigType::Medium, false);
    waver.PlayAnimationClip(MakeClip("Idle", 2.0f, true), nullptr, 0.0f, SimpleAnimationComponentLayer::Default);
    const ClipDataPtr wave =
        waver.PlayAnimationClip(MakeClip("Wave", 1.0f, false), nullptr, 0.0f, SimpleAnimationComponentLayer::Oneshot);
    waver.FadeLayer(SimpleAnimationComponentLayer::Oneshot, 1.0f, 0.1f);
    wave->Events.OnAnimationEnd = [&waver, &state, &runtime]
    {
        if (++state.WaveEnds == 1)
        {
            state.WaveEndTime = runtime.Time();
            waver.FadeLayer(SimpleAnimationComponentLayer::Oneshot, 0.0f, kOneshotFade);
            Print("Wave end " + std::to_string(state.WaveEnds));
        }
    };

    // A clip walking 2 m forward while turning 90 degrees, scaled onto a pose 3 m to the side turned 45 degrees.
    auto& walkerObject = runtime.CreateObject("Walker");
    walkerObject.AddComponent<Engine::Animator>();
    auto& walker = walkerObject.AddComponent<ScaledRootMotAnimComponent>();
    auto walkTurn = std::make_shared<Engine::AnimationClip>("WalkTurn", 1.0f);
    walkTurn->SetRootMotion({0.0f, 0.0f, 2.0f}, 90.0f);
    ScaledRootMotAnimComponent::Xform target;
    target.Position = {3.0f, 0.0f, 0.0f};
    target.Rotation = Engine::Quaternion::Euler({0.0f, 45.0f, 0.0f});
    const ClipDataPtr move = walker.PlayAnimationWithScalingRootMotion(walkTurn, 0.0f, target, nullptr);
    if (move != nullptr)
        move->Events.OnAnimationEnd = [&walkerObject, &state]
        {
            if (state.RootMotionPrinted)
                return;
            state.RootMotionPrinted = true;
            const Engine::Transform& placed = walkerObject.GetTransform();
            const Engine::Vector3 at = placed.Position();
            float yaw = placed.Rotation().EulerAngles().y;
            if (yaw > 180.0f)
                yaw -= 360.0f;
            Print("root-motion end (" + Number(at.x) + ", " + Number(at.y) + ", " + Number(at.z) + ") yaw " +
                  Number(yaw, 1));
        };

    const StartUpModels startUp = MakeStartUpModels(runtime);

    for (std::int64_t frame = 0; frame < m_frameBudget; ++frame)
    {
        clock->Advance(m_frameSeconds);
        runtime.Tick();
        if (!state.StartUpPrinted)
        {
            state.StartUpPrinted = true;
            PrintStartUp(startUp);
        }
        // The sentry is asked before and after its delay: waiting at 0.4 s, playing at 0.7 s.
        if (state.DelayedChecks == 0 && runtime.Time() >= kSentryDelay - 0.1f)
        {
            state.DelayedWaiting = !startUp.Sentry->HasStarted();
            state.DelayedChecks = 1;
        }
        if (state.DelayedChecks == 1 && runtime.Time() >= kSentryDelay + 0.2f)
        {
            auto* animation = startUp.Sentry->AnimComponent();
            const bool playing = startUp.Sentry->HasStarted() && animation != nullptr &&
                                 animation->GetClipData(startUp.Stretch, SimpleAnimationComponentLayer::Default);
            Print(std::string("delayed Stretch ") + (state.DelayedWaiting ? "waiting" : "playing") + " at " +
                  Number(kSentryDelay - 0.1f, 1) + " s, " + (playing ? "playing" : "waiting") + " at " +
                  Number(kSentryDelay + 0.2f, 1) + " s");
            state.DelayedChecks = 2;
        }
        if (!state.LayersPrinted && state.WaveEnds > 0 &&
            static_cast<double>(runtime.Time()) >=
                static_cast<double>(state.WaveEndTime + kOneshotFade) + m_frameSeconds)
        {
            state.LayersPrinted = true;
            Print("layers default " + Number(waver.GetLayerWeight(SimpleAnimationComponentLayer::Default)) +
                  " oneshot " + Number(waver.GetLayerWeight(SimpleAnimationComponentLayer::Oneshot)));
        }
        if (state.LayersPrinted && state.RootMotionPrinted && state.DelayedChecks == 2)
            break;
    }
    runtime.Quit();
    if (!state.TwistPrinted || !state.LayersPrinted || !state.RootMotionPrinted || state.DelayedChecks != 2)
    {
        Engine::EngineLog::WriteErrorConsole(Engine::LogType::Error,
                                             "anim-demo: not every part ended within the frame budget");
        return 1;
    }
    return 0;
}

} // namespace Ruvadi::App
