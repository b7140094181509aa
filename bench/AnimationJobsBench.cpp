// The rig's animation jobs at one evaluation: the twist-joint scale job and the joint lock job over 60 joints of a
// model (20 arm twist, 20 leg twist, 20 locked), run on a stream as a graph runs them, against the same arithmetic
// in a plain loop over the same poses; and a graph evaluating a clip over those joints with and without the two
// jobs. The jobs bind their joints once: an evaluation allocates nothing and looks nothing up by name.

#include "animation/api/CharacterParams.h"
#include "animation/playback/AnimationJointLockJob.h"
#include "animation/playback/RigTypeHelper.h"
#include "animation/playback/TwistJointScaleJob.h"
#include "bench/AllocationCounter.h"
#include "engine/AnimationClip.h"
#include "engine/AnimationCurve.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "engine/anim/AnimationGraph.h"
#include "engine/anim/AnimationStream.h"
#include "engine/tween/Animator.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace Ruvadi;
using Animation::Playback::AnimationJointLockJob;
using Animation::Playback::JointPath;
using Animation::Playback::JointPathCollection;
using Animation::Playback::RigTypeHelper;
using Animation::Playback::RuvadiAnimationJob;
using Animation::Playback::TwistJointScaleJob;

constexpr int kJointsPerKind = 20;
constexpr int kJoints = 3 * kJointsPerKind;
constexpr float kFrame = 1.0f / 30.0f;

std::shared_ptr<const JointPathCollection> PathsOf(const std::vector<std::string>& paths)
{
    std::vector<std::shared_ptr<const JointPath>> joints;
    for (const auto& path : paths)
        joints.push_back(std::make_shared<JointPath>(path));
    return std::make_shared<JointPathCollection>(std::move(joints));
}

// A Tall model with 60 joints under its root, a Medium clip keying every joint, and the rig data loaded.
struct RigModel
{
    RigModel()
    {
        auto rigs = std::make_shared<Animation::RigData>();
        rigs->_rigDefinitions[static_cast<std::size_t>(Animation::AnimationRigType::Medium)] = {0.50f, 0.80f, 1.00f};
        rigs->_rigDefinitions[static_cast<std::size_t>(Animation::AnimationRigType::Tall)] = {0.55f, 0.96f, 1.10f};
        Runtime.Extension<Animation::CharacterParams>().RigTypeParams = rigs;
        Root = &Runtime.CreateObject("Hero");
        Animator = &Root->AddComponent<Engine::Animator>();
        std::vector<std::string> arms;
        std::vector<std::string> legs;
        std::vector<std::shared_ptr<const JointPath>> locks;
        Clip = std::make_shared<Engine::AnimationClip>("Medium_Walk", 1.0f);
        Clip->WrapMode = Engine::ClipWrapMode::Loop;
        for (int i = 0; i < kJoints; ++i)
        {
            const std::string name = "Joint" + std::to_string(i);
            auto& joint = Runtime.CreateObject(name);
            joint.GetTransform().SetParent(&Root->GetTransform());
            Clip->SetCurve(name, Engine::TransformProperty::LocalPositionX,
                           Engine::AnimationCurve::Linear(0, 0.1f, 1, 0.2f));
            Clip->SetCurve(name, Engine::TransformProperty::LocalEulerY, Engine::AnimationCurve::Linear(0, 0, 1, 90));
            if (i < kJointsPerKind)
                arms.push_back(name);
            else if (i < 2 * kJointsPerKind)
                legs.push_back(name);
            else
                locks.push_back(std::make_shared<JointPath>(name));
            Animator->AvatarBones.push_back({name, {}, Engine::Quaternion::Euler({0, 10, 0}), {1, 1, 1}});
        }
        Helper = &Root->AddComponent<RigTypeHelper>();
        Helper->RigType = Animation::AnimationRigType::Tall;
        Helper->_armTwistJointsPaths = PathsOf(arms);
        Helper->_legTwistJointsPaths = PathsOf(legs);
        Helper->_lockJointPaths = locks;
        Helper->Init();
    }

    std::vector<std::shared_ptr<RuvadiAnimationJob>> Jobs(Engine::AnimationGraph graph)
    {
        const RigTypeHelper::RuvadiJobExtraData medium{Animation::AnimationRigType::Medium};
        auto jobs =
            Helper->CollectRequestedAnimationJobs(RuvadiAnimationJob::Placement::PostClip, graph, Animator, &medium);
        for (auto& job :
             Helper->CollectRequestedAnimationJobs(RuvadiAnimationJob::Placement::PreOutput, graph, Animator, nullptr))
            jobs.push_back(std::move(job));
        return jobs;
    }

    Engine::Runtime Runtime{std::make_shared<Engine::ManualClock>(), Engine::AppInfo{}, Engine::DeviceInfo{}};
    Engine::GameObject* Root = nullptr;
    Engine::Animator* Animator = nullptr;
    RigTypeHelper* Helper = nullptr;
    std::shared_ptr<Engine::AnimationClip> Clip;
};

void ReportAllocations(benchmark::State& state, std::int64_t allocations)
{
    state.counters["allocs_per_evaluation"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    state.SetItemsProcessed(state.iterations() * kJoints);
}

// The two jobs' values on a stream of the 60 joints, as the graph runs them.
void TwistAndLockJobsOver60Joints(benchmark::State& state)
{
    RigModel model;
    auto graph = Engine::AnimationGraph::Create(model.Runtime, "Hero", Engine::GraphUpdateMode::Manual);
    const auto jobs = model.Jobs(graph);
    auto twistJob = std::dynamic_pointer_cast<TwistJointScaleJob>(jobs.at(0))->JobValue();
    auto lockJob = std::dynamic_pointer_cast<AnimationJointLockJob>(jobs.at(1))->JobValue();
    Engine::AnimationStream stream;
    stream.Joints().resize(static_cast<std::size_t>(kJoints));
    std::int64_t allocations = 0;
    for (auto _ : state)
    {
        for (auto& pose : stream.Joints())
            pose.LocalPosition = {0.1f, 0.0f, 0.0f};
        const std::int64_t before = Bench::AllocationCount();
        twistJob->ProcessAnimation(stream);
        lockJob->ProcessAnimation(stream);
        allocations += Bench::AllocationCount() - before;
        benchmark::DoNotOptimize(stream.Joints().data());
    }
    ReportAllocations(state, allocations);
}
BENCHMARK(TwistAndLockJobsOver60Joints);

// The same scaling and holding written as a plain loop over the same poses: the floor the jobs are measured
// against.
void PlainLoopOfTheSameArithmetic(benchmark::State& state)
{
    std::vector<Engine::JointPose> poses(static_cast<std::size_t>(kJoints));
    const std::vector<Engine::Quaternion> rest(static_cast<std::size_t>(kJointsPerKind),
                                               Engine::Quaternion::Euler({0, 10, 0}));
    const float arm = 0.55f / 0.50f;
    const float leg = 0.96f / 0.80f;
    std::int64_t allocations = 0;
    for (auto _ : state)
    {
        for (auto& pose : poses)
            pose.LocalPosition = {0.1f, 0.0f, 0.0f};
        const std::int64_t before = Bench::AllocationCount();
        for (int i = 0; i < kJointsPerKind; ++i)
            poses[static_cast<std::size_t>(i)].LocalPosition = poses[static_cast<std::size_t>(i)].LocalPosition * arm;
        for (int i = kJointsPerKind; i < 2 * kJointsPerKind; ++i)
            poses[static_cast<std::size_t>(i)].LocalPosition = poses[static_cast<std::size_t>(i)].LocalPosition * leg;
        for (int i = 0; i < kJointsPerKind; ++i)
            poses[static_cast<std::size_t>(2 * kJointsPerKind + i)].LocalRotation = rest[static_cast<std::size_t>(i)];
        allocations += Bench::AllocationCount() - before;
        benchmark::DoNotOptimize(poses.data());
    }
    ReportAllocations(state, allocations);
}
BENCHMARK(PlainLoopOfTheSameArithmetic);

// A whole evaluation of a graph playing the clip over the 60 joints, with the twist job behind the clip and the
// lock job in front of the output (range 1) or without them (range 0).
void GraphEvaluationOver60Joints(benchmark::State& state)
{
    RigModel model;
    auto graph = Engine::AnimationGraph::Create(model.Runtime, "Hero", Engine::GraphUpdateMode::Manual);
    auto output = graph.CreateOutput("Animation", model.Animator);
    auto mixer = graph.CreateLayerMixer();
    auto clip = graph.CreateClipNode(model.Clip);
    mixer.AddInput(clip, 1.0f);
    output.SetSource(mixer);
    std::vector<std::shared_ptr<RuvadiAnimationJob>> jobs;
    if (state.range(0) != 0)
    {
        jobs = model.Jobs(graph);
        jobs[0]->Connect(clip);
        jobs[1]->Connect();
    }
    graph.Play();
    graph.Evaluate(kFrame);
    std::int64_t allocations = 0;
    for (auto _ : state)
    {
        const std::int64_t before = Bench::AllocationCount();
        graph.Evaluate(kFrame);
        allocations += Bench::AllocationCount() - before;
    }
    ReportAllocations(state, allocations);
    for (auto& job : jobs)
        job->Destroy();
}
BENCHMARK(GraphEvaluationOver60Joints)->Arg(0)->Arg(1);

} // namespace

BENCHMARK_MAIN();
