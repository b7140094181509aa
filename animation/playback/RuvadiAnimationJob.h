#pragma once
// The base of the animation jobs a model's rig puts into an animation graph: a job node (a script node running the
// job's value) inserted behind one clip node (PostClip) or between the graph's output and its source (PreOutput),
// and taken out again. Jobs bind their joints into stream handles once, when they are built; Destroy unlinks the
// node and frees the handles. Main thread only.
//
//     auto jobs = rigHelper.CollectRequestedAnimationJobs(Placement::PreOutput, graph, &animator, nullptr);
//     for (auto& job : jobs) job->Connect();   // each nearer the output than the one before
//     ...
//     job->Destroy();

#include "engine/anim/AnimationGraph.h"
#include "engine/anim/AnimationStream.h"

#include <memory>
#include <vector>

namespace Ruvadi::Engine
{
class Animator;
class Transform;
} // namespace Ruvadi::Engine

namespace Ruvadi::Animation::Playback
{

class RuvadiAnimationJob
{
public:
    enum class Placement
    {
        None = 0,
        PostClip = 1,
        PreOutput = 2,
    };

    RuvadiAnimationJob(Engine::AnimationGraph graph, Engine::Animator* animator);
    virtual ~RuvadiAnimationJob();
    RuvadiAnimationJob(const RuvadiAnimationJob&) = delete;
    RuvadiAnimationJob& operator=(const RuvadiAnimationJob&) = delete;

    // Builds the job's value (CreateJob).
    void Init();
    // Follows the clip node, then Connect().
    void Connect(Engine::AnimationNode clipNode);
    // Takes the graph's output 0, makes the job node and inserts it by the placement.
    void Connect();
    // Takes the job node out and destroys it.
    void Disconnect();
    // Disconnect while the graph is valid, then Dispose. Safe to call twice.
    void Destroy();

    [[nodiscard]] virtual Placement JobPlacement() const { return Placement::None; }
    [[nodiscard]] Engine::AnimationNode Playable() const { return m_playable; }
    // Handle arrays still held (freed by Dispose).
    [[nodiscard]] std::size_t HandleArrayCount() const { return m_streamHandles.size(); }

    // The first input port of from whose input is find; -1 when none.
    static int GetInputIndex(Engine::AnimationNode find, Engine::AnimationNode from);

protected:
    // A new script node on the graph running the job's value, with no inputs.
    virtual Engine::AnimationNode GetPlayable() = 0;
    virtual void CreateJob() = 0;
    // Frees the handle arrays.
    virtual void Dispose();

    // One handle per transform, bound through the animator, in order; kept until Dispose.
    const std::vector<Engine::TransformStreamHandle>& CreateJointArray(const std::vector<Engine::Transform*>& joints);

    Engine::AnimationGraph m_graph;
    Engine::AnimationOutput m_output;
    Engine::Animator* m_animator = nullptr;
    Engine::AnimationNode m_playable;
    Engine::AnimationNode m_animationClipPlayable;

private:
    void ConnectPlayable();

    std::vector<std::unique_ptr<std::vector<Engine::TransformStreamHandle>>> m_streamHandles;
    bool m_destroyed = false;
};

} // namespace Ruvadi::Animation::Playback
