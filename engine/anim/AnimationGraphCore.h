#pragma once
// The state behind the animation graph's handles: nodes in slots reused by generation, outputs, and the scratch
// streams an evaluation blends into. Private to the graph library (AnimationGraph.cpp).

#include "engine/AnimationClip.h"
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
    // One curve of a bound clip: the value it keys and where its key search starts (SampleCurve).
    struct Channel
    {
        std::uint32_t Curve = 0;  // index in the clip's curves
        std::uint32_t Target = 0; // the stream joint; for an Euler angle, the entry of the clip node's Turns
        std::uint32_t Cursor = 0;
        bool Euler = false;
        Vector3 JointPose::*Vector = &JointPose::LocalPosition; // of a joint, for a position or a scale
        float Vector3::*Value = &Vector3::x;                    // of the vector, or of the turn's angles
    };
    // A joint a bound clip turns: which of its Euler angles the clip keys (1: x, 2: y, 4: z), and those angles
    // while a sample sets them.
    struct TurnedJoint
    {
        std::uint32_t Joint = 0;
        std::uint8_t Axes = 0;
        Vector3 Angles;
    };
    // What a bound clip keys of a joint: its position, rotation or scale (any of their values).
    static constexpr std::uint8_t kKeysPosition = 1;
    static constexpr std::uint8_t kKeysRotation = 2;
    static constexpr std::uint8_t kKeysScale = 4;
    static constexpr std::uint8_t kHalvesKnown = 8;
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
        // What the clip's curves key on the animator it was bound against: the curves that key a bound joint, in
        // curve order, and the joints its Euler curves turn, each once.
        std::vector<Channel> Channels;
        std::vector<TurnedJoint> Turns;
        const Animator* BoundFor = nullptr;
        std::size_t BoundJointCount = 0;
        std::uint64_t Binding = 0; // which binding of the graph's made the lists above (0: none)
        // Mixers: the pose each port's clip is sampled into, and what it keys of each joint (the kKeys flags), port
        // after port, kept from one evaluation to the next. A pose's values its clip does not key stay at rest, so
        // they are set once, while the port keeps its clip, the clip its binding and the target its rest.
        struct ClipSlot
        {
            int Source = -1;
            std::uint64_t Binding = 0;
            std::uint64_t Rest = 0;
        };
        std::vector<ClipSlot> ClipSlots;
        std::vector<JointPose> ClipPoses;
        std::vector<std::uint8_t> ClipKeys;
        std::size_t ClipJoints = 0;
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
    };
    // The rest pose of each joint bound on the target, kept while the target and its number of joints stay (a bound
    // joint's rest never changes; joints are only added), and the sines and cosines of the rest rotations' Euler
    // half-angles, each worked out when a clip first keys an angle of that joint.
    struct RestPoses
    {
        const Animator* For = nullptr;
        std::size_t Count = 0;
        std::vector<JointPose> Poses;
        std::vector<EulerHalves> Halves;
        // 0 until a joint's halves are worked out, then kHalvesKnown and the axes (1: x, 2: y, 4: z) whose rest
        // half-angle is 0 (its sine 0, its cosine 1).
        std::vector<std::uint8_t> Still;
        std::vector<char> Finite; // whether the rest's position and scale are finite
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
    // A clip node reached: advanced once per evaluation, bound, listed when it has something to report.
    // joints: the target's number of bound joints, kept up to date.
    void Reach(Node& node, int index, float weight, int layer, double dt, Animator* target, std::size_t& joints);
    void Bind(Node& node, Animator& target);
    void Produce(int node, int depth, Animator* target, float dt);
    // The clip's curves at that time written over the count joints, whose keyed values hold the rest before (the
    // Euler angles into the node's turns); then the rotation of each joint it turns. Inline: a mixer of clips runs
    // them for each input.
    [[gnu::always_inline]] inline void SampleChannels(Node& node, float time, JointPose* joints, std::size_t count);
    [[gnu::always_inline]] inline void TurnJoints(const Node& node, JointPose* joints, std::size_t count);
    // The root motion of the clip's step from its previous time, for a clip that has any.
    static void SampleRootMotion(const Node& node, Vector3& deltaPosition, Quaternion& deltaRotation);
    // A mixer whose live inputs are all clips: each input sampled into a pose of its own, then every joint summed
    // over the inputs. False when an input is not a clip: out is left for the general blend.
    bool BlendClips(int node, Scratch& out);
    void Blend(int node, int depth, Animator* target, float dt);
    void LayerBlend(int node, int depth, Animator* target, float dt);
    // A script node's job over the stream its inputs made.
    [[gnu::noinline]] void RunJob(int node, int depth);
    // A level's stream made ready: no root motion yet; CopyRest puts its joints at rest.
    void ResetToRest(Scratch& scratch, float dt);
    void CopyRest(Scratch& scratch);
    static void SizeScratch(Scratch& scratch, std::size_t joints);
    void KeepRest(Animator* target);
    void LearnRestHalves(std::size_t joint);
    void CollectEvents(const Node& node, Animator& target);
    void Dispatch();
    void Apply(Animator& target, const AnimationStream& stream);

    std::vector<Scratch> m_scratch;
    // The live inputs of a mixer of clips, in port order: their slots, weights and root motion.
    struct ClipInputs
    {
        struct Input
        {
            Node* Clip = nullptr;
            float Time = 0.0f;                  // where its curves are sampled
            JointPose* Poses = nullptr;         // the port's slot
            const std::uint8_t* Keys = nullptr; // and what its clip keys
            float Weight = 0.0f;
            bool Positive = false; // the weight is over 0
            bool Moves = false;    // the clip has root motion
            Vector3 DeltaPosition;
            Quaternion DeltaRotation;
        };
        std::vector<Input> Inputs;
    };
    ClipInputs m_clipInputs;
    RestPoses m_rest;
    std::uint64_t m_restMade = 0; // the rest poses kept so far (a mixer's clip slots start from the last)
    std::uint64_t m_bindings = 0; // the clip bindings made so far
    std::vector<Reached> m_reached;
    std::vector<Posted> m_posted;
    std::uint64_t m_evaluation = 0;
    std::vector<std::pair<int, int>> m_ikLayers; // output, layer
};

} // namespace Ruvadi::Engine
