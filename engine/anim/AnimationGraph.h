#pragma once
// The engine's animation graph: a graph of nodes (layer mixers, mixers, clip nodes and script nodes running
// animation jobs) whose outputs drive animators. A graph updates on the game clock (advanced in the animation step,
// after the animators) or manually (only by Evaluate). Evaluation advances every clip node the outputs reach, blends
// their sampled joint values by the weights along the path (an additive layer port adds), sums their root motion
// between the previous and the current time, runs the script nodes' jobs from the clips outwards and posts the clip
// events whose time was crossed to the animator's object. Graphs, nodes and outputs are value handles: copies name
// the same object, and a handle of a destroyed one is invalid (calls through it do nothing and answer defaults).
// Main thread only; jobs run on the main thread too. docs/Animation.md holds the contracts.
//
//     auto graph = AnimationGraph::Create(runtime, "Hero", GraphUpdateMode::Manual);
//     auto output = graph.CreateOutput("Animation", &animator);
//     auto mixer = graph.CreateLayerMixer();
//     auto idle = graph.CreateClipNode(idleClip);
//     mixer.AddInput(idle, 1.0f);
//     output.SetSource(mixer);
//     graph.Play();
//     graph.Evaluate(1.0f / 30.0f);

#include "engine/Quaternion.h"
#include "engine/Vector3.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Ruvadi::Engine
{

class AnimationClip;
class AnimationGraphCore;
class AnimationStream;
class Animator;
class Runtime;
class Transform;

enum class GraphUpdateMode
{
    GameTime, // advanced every frame in the animation step, by the scaled frame time
    Manual,   // advanced only by Evaluate
};

enum class AnimationNodeKind
{
    None,
    LayerMixer,
    Mixer,
    Clip,
    Script,
};

// The joints a layer port animates, as paths below the animator's object ("Hips/Spine"); a joint under a listed
// path counts as listed. Empty: every joint.
struct AvatarMask
{
    std::vector<std::string> Paths;
};

// What a script node runs at each evaluation, on the stream of its inputs blended as a mixer blends them (one input
// at weight 1: exactly the pose and root motion that input produced), in graph order from the clips outwards. A job
// holds numbers and stream handles fixed when it is made. While it runs, the graph refuses changes of its shape.
class IAnimationJob
{
public:
    virtual ~IAnimationJob() = default;
    virtual void ProcessRootMotion(AnimationStream& stream) { static_cast<void>(stream); }
    virtual void ProcessAnimation(AnimationStream& stream) = 0;
};

class AnimationGraph;

class AnimationNode
{
public:
    AnimationNode() = default;

    [[nodiscard]] bool IsValid() const;
    [[nodiscard]] AnimationNodeKind Kind() const;
    [[nodiscard]] AnimationGraph Graph() const;
    // Destroys the node: it leaves its consumer's port (the port stays, empty), its inputs lose their consumer and an
    // output whose source it was has none.
    void Destroy();

    // Ports. A node feeds at most one consumer (its output 0); connecting a node that already feeds one fails.
    [[nodiscard]] int InputCount() const;
    // Appends a port fed by source (invalid: an empty port); the port's index, or -1 when source feeds another node.
    // Also -1, with an error: a loop, a node of another graph, an input on a clip node, a weight that is not finite.
    int AddInput(AnimationNode source, float weight = 0.0f);
    // Feeds an existing empty port; false when the port does not exist, is taken or source feeds another node.
    bool ConnectInput(int port, AnimationNode source, float weight);
    // Empties the port (its weight stays); the source no longer has a consumer.
    void DisconnectInput(int port);
    [[nodiscard]] AnimationNode GetInput(int port) const;
    // The consumer this node feeds (output 0), or an invalid handle.
    [[nodiscard]] AnimationNode GetOutput() const;
    [[nodiscard]] float GetInputWeight(int port) const;
    // A weight that is not finite is refused with an error; the old one stays.
    void SetInputWeight(int port, float weight);

    // Layer mixers: an additive port adds its input's pose to the ports before it; a masked port animates only
    // the joints of its mask.
    void SetLayerAdditive(int port, bool additive);
    [[nodiscard]] bool IsLayerAdditive(int port) const;
    void SetLayerMask(int port, AvatarMask mask);

    // Clip nodes. The local time grows by speed x dt at each evaluation (a looping clip's time keeps growing past
    // its length; sampling wraps it). SetTime sets both times, so no moment counts as crossed.
    [[nodiscard]] const std::shared_ptr<const AnimationClip>& Clip() const;
    void SetTime(double time);
    [[nodiscard]] double GetTime() const;
    [[nodiscard]] double GetPreviousTime() const;
    // Both times with one check of the handle: {previous, current}, {0, 0} for another node or an invalid handle.
    [[nodiscard]] std::pair<double, double> GetTimes() const;
    void SetSpeed(double speed);
    [[nodiscard]] double GetSpeed() const;
    void SetDone(bool done);
    [[nodiscard]] bool IsDone() const;
    void SetApplyPlayableIK(bool apply);
    [[nodiscard]] bool ApplyPlayableIK() const;

    // Script nodes: the job they run.
    [[nodiscard]] IAnimationJob* Job() const;

    friend bool operator==(const AnimationNode& a, const AnimationNode& b)
    {
        return a.m_core == b.m_core && a.m_index == b.m_index && a.m_generation == b.m_generation;
    }

private:
    friend class AnimationGraph;
    friend class AnimationGraphCore;
    friend class AnimationOutput;
    AnimationNode(std::shared_ptr<AnimationGraphCore> core, int index, std::uint32_t generation);

    std::shared_ptr<AnimationGraphCore> m_core;
    int m_index = -1;
    std::uint32_t m_generation = 0;
};

// One output of a graph: a name, the animator it drives and the node it takes its pose from.
class AnimationOutput
{
public:
    AnimationOutput() = default;

    [[nodiscard]] bool IsValid() const;
    [[nodiscard]] std::string_view Name() const;
    void SetTarget(Animator* target);
    [[nodiscard]] Animator* Target() const;
    void SetSource(AnimationNode source);
    [[nodiscard]] AnimationNode Source() const;

private:
    friend class AnimationGraph;
    AnimationOutput(std::shared_ptr<AnimationGraphCore> core, int index);

    std::shared_ptr<AnimationGraphCore> m_core;
    int m_index = -1;
};

class AnimationGraph
{
public:
    AnimationGraph() = default;
    // A new graph, stopped. A game-time graph is advanced by the runtime's animation step while it plays.
    static AnimationGraph Create(Runtime& runtime, std::string name, GraphUpdateMode mode = GraphUpdateMode::GameTime);

    [[nodiscard]] bool IsValid() const;
    // Destroys the graph with every node and output; every handle of it becomes invalid.
    void Destroy();
    [[nodiscard]] std::string_view Name() const;

    void Play();
    void Stop();
    [[nodiscard]] bool IsPlaying() const;
    void SetUpdateMode(GraphUpdateMode mode);
    [[nodiscard]] GraphUpdateMode UpdateMode() const;
    // Advances the graph by dt seconds and applies it to the outputs' animators (playing or not, either mode).
    void Evaluate(float dt);

    AnimationOutput CreateOutput(std::string name, Animator* target);
    [[nodiscard]] int OutputCount() const;
    [[nodiscard]] AnimationOutput GetOutput(int index) const;

    AnimationNode CreateLayerMixer(int inputCount = 0);
    AnimationNode CreateMixer(int inputCount = 0);
    AnimationNode CreateClipNode(std::shared_ptr<const AnimationClip> clip);
    AnimationNode CreateScriptNode(std::shared_ptr<IAnimationJob> job, int inputCount = 0);
    // Live nodes (for bounds in tests and benchmarks).
    [[nodiscard]] int NodeCount() const;

    friend bool operator==(const AnimationGraph& a, const AnimationGraph& b) { return a.m_core == b.m_core; }

private:
    friend class AnimationNode;
    explicit AnimationGraph(std::shared_ptr<AnimationGraphCore> core);

    std::shared_ptr<AnimationGraphCore> m_core;
};

} // namespace Ruvadi::Engine
