#pragma once
// The state behind the animation graph's handles: nodes in slots reused by generation, outputs, and the scratch
// streams an evaluation blends into. Private to the graph library (AnimationGraph.cpp).

#include "engine/anim/AnimationGraph.h"
#include "engine/anim/AnimationStream.h"
#include "engine/tween/Animator.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::Engine
{

// The sines and cosines of an Euler rotation's half-angles, as the Euler step works them out.
struct EulerHalves
{
    float SineX = 0.0f;
    float CosineX = 1.0f;
    float SineY = 0.0f;
    float CosineY = 1.0f;
    float SineZ = 0.0f;
    float CosineZ = 1.0f;
};

class AnimationGraphCore
{
public:
    struct Port
    {
        int Source = -1; // node slot, or -1 for an empty port
        float Weight = 0.0f;
        bool Additive = false;
        AvatarMask Mask;
        // Which of the animator's joints the mask lists, by stream index (built when the joints change).
        std::vector<char> MaskedJoints;
        std::size_t MaskedFor = static_cast<std::size_t>(-1);
    };
    struct Node
    {
        AnimationNodeKind Kind = AnimationNodeKind::None;
        std::uint32_t Generation = 0;
        bool Alive = false;
        std::vector<Port> Inputs;
        int Consumer = -1; // the node whose port this one feeds
        int ConsumerPort = -1;
        // Clip nodes.
        std::shared_ptr<const AnimationClip> Clip;
        double Time = 0;
        double Previous = 0;
        double Speed = 1;
        std::uint64_t AdvancedAt = 0; // the evaluation that last advanced it
        bool Done = false;
        bool PlayableIK = false;
        // Which stream joint each of the clip's curves keys (-1: none), for the animator it was bound against.
        std::vector<int> CurveJoints;
        // Per curve, where its key search starts (SampleCurve).
        std::vector<std::uint32_t> CurveCursors;
        const Animator* BoundFor = nullptr;
        std::size_t BoundJointCount = 0;
        // Script nodes.
        std::shared_ptr<IAnimationJob> Job;
    };
    struct Output
    {
        std::string Name;
        Animator* Target = nullptr;
        std::weak_ptr<const void> TargetLife; // the target's object; unset for an animator on no object
        bool TargetOnObject = false;
        int Source = -1;
        std::uint32_t SourceGeneration = 0;
    };

    std::string Name;
    GraphUpdateMode Mode = GraphUpdateMode::GameTime;
    bool Valid = true;
    bool Playing = false;
    bool Evaluating = false;
    std::vector<Node> Nodes;
    std::vector<int> FreeSlots;
    int LiveNodes = 0;
    std::vector<Output> Outputs;

    [[nodiscard]] bool IsLive(int index, std::uint32_t generation) const
    {
        return Valid && index >= 0 && static_cast<std::size_t>(index) < Nodes.size() && Nodes[index].Alive &&
               Nodes[index].Generation == generation;
    }
    // Refuses (with an error) a change of the graph's shape while it evaluates.
    [[nodiscard]] bool CanChange(const char* operation) const;
    [[nodiscard]] Animator* TargetOf(const Output& output) const;

    int NewNode(AnimationNodeKind kind);
    // A handle to a new node with that many empty ports.
    static AnimationNode MakeNode(const std::shared_ptr<AnimationGraphCore>& core, AnimationNodeKind kind,
                                  int inputCount);
    void DestroyNode(int index);
    void Unlink(int source);
    // Whether making source an input of consumer would close a loop.
    [[nodiscard]] bool WouldLoop(int consumer, int source) const;

    void Evaluate(float dt);
    // Drops the kept rest poses (the output's target changed).
    void ForgetRest() { m_rest.For = nullptr; }

private:
    // One level of the evaluation's recursion: the stream its node produces and the sums a mixer blends in.
    struct Scratch
    {
        AnimationStream Stream;
        std::vector<float> RotationSums; // four per joint
        std::vector<float> WeightSums;
        std::vector<Vector3> Angles;
        std::vector<char> Turned;
        std::vector<int> TurnedJoints; // the joints whose Turned is set, in the order first turned
    };
    // The rest pose of each joint bound on the target, kept while the target and its number of joints stay (a bound
    // joint's rest never changes; joints are only added), and the rest rotations as Euler angles, each worked out
    // when a clip first keys an angle of that joint.
    struct RestPoses
    {
        const Animator* For = nullptr;
        std::size_t Count = 0;
        std::vector<JointPose> Poses;
        std::vector<Vector3> Angles;
        std::vector<char> AnglesKnown;
    };
    struct Reached
    {
        int Node = -1;
        float Weight = 0.0f;
        int Layer = 0;
    };
    struct Posted
    {
        std::shared_ptr<const AnimationClip> Clip;
        std::size_t Event = 0;
        Animator* Target = nullptr;
        std::weak_ptr<const void> Life; // the target's object
    };

    void Visit(int node, float weight, int layer, double dt, Animator* target);
    // A clip node reached: advanced once per evaluation, bound, listed.
    void Reach(int node, float weight, int layer, double dt, Animator* target);
    void Bind(Node& node, Animator& target);
    void Produce(int node, int depth, Animator* target, float dt);
    void SampleClip(Node& node, Scratch& into);
    // Where a clip's curves are sampled: count joints at rest, their Euler angles and turned flags (indexed as the
    // joints), the list that gets offset + joint for each joint first turned, and the root motion.
    struct Sampled
    {
        JointPose* Joints = nullptr;
        std::size_t Count = 0;
        char* Turned = nullptr;
        Vector3* Angles = nullptr;
        std::size_t Offset = 0;
        std::vector<int>* TurnedJoints = nullptr;
        Vector3* DeltaPosition = nullptr;
        Quaternion* DeltaRotation = nullptr;
    };
    // The curves' values at the clip's time and its root motion; the Euler angles wait for Turn.
    void SampleCurves(Node& node, const Sampled& into);
    // The listed joints' rotations from their angles; their flags cleared.
    void Turn(JointPose* joints, const Vector3* angles, char* turned, const std::vector<int>& turnedJoints);
    // A mixer whose live inputs are all clips: every input sampled side by side before the sums, so that the
    // inputs' work (their curves, then their Euler steps) runs back to back. Whether the inputs qualify.
    bool SampleClipInputs(int node, std::size_t joints);
    // Adds the sampled inputs to the level's sums (positions, scales, rotation and weight sums).
    void SumClipInputs(Scratch& out, std::size_t count);
    void Blend(int node, int depth, Animator* target, float dt);
    void LayerBlend(int node, int depth, Animator* target, float dt);
    // A script node's job over the stream its inputs made.
    [[gnu::noinline]] void RunJob(int node, int depth);
    void ResetToRest(Scratch& scratch, float dt);
    static void SizeScratch(Scratch& scratch, std::size_t joints);
    void KeepRest(Animator* target);
    void LearnRestAngles(std::size_t joint);
    void CollectEvents(const Node& node, Animator& target);
    void Dispatch();
    void Apply(Animator& target, const AnimationStream& stream);

    std::vector<Scratch> m_scratch;
    // The inputs of a mixer of clips, each input's joints after the one before: poses, angles and flags.
    struct ClipInputs
    {
        struct Input
        {
            float Weight = 0.0f;
            Vector3 DeltaPosition;
            Quaternion DeltaRotation;
        };
        std::vector<Input> Inputs;
        std::size_t Count = 0; // the inputs sampled last
        std::vector<JointPose> Poses;
        std::vector<Vector3> Angles;
        std::vector<char> Turned;
        std::vector<int> TurnedJoints;
    };
    ClipInputs m_clipInputs;
    std::vector<EulerHalves> m_halves; // one per joint being turned
    RestPoses m_rest;
    std::vector<Reached> m_reached;
    std::vector<Posted> m_posted;
    std::uint64_t m_evaluation = 0;
    std::vector<std::pair<int, int>> m_ikLayers; // output, layer
};

} // namespace Ruvadi::Engine
