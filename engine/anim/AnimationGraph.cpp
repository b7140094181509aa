#include "engine/anim/AnimationGraph.h"

#include "engine/AnimationClip.h"
#include "engine/AnimationEvent.h"
#include "engine/EngineLog.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/anim/AnimationGraphCore.h"
#include "engine/anim/CurveSampling.h"
#include "engine/anim/RuntimeAnimationGraphs.h"
#include "engine/tween/Animator.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Ruvadi::Engine
{
namespace
{

void Error(const std::string& message)
{
    EngineLog::Write(LogType::Error, "animation graph: " + message);
}

// A loop that runs for ever in one evaluation (a huge time step on a short clip) posts the events of this many
// passes at most: the last ones before the current time.
constexpr double kMaxPassesPerEvaluation = 64.0;

float Dot(const Quaternion& a, const Quaternion& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

Quaternion NormalizedOr(float x, float y, float z, float w, const Quaternion& fallback)
{
    const float length = std::sqrt(x * x + y * y + z * z + w * w);
    if (!(length > 1e-12f) || !std::isfinite(length))
        return fallback;
    return {x / length, y / length, z / length, w / length};
}

// The normalised linear blend from a to b (b taken on a's side of the sphere).
[[gnu::always_inline]] inline Quaternion Nlerp(const Quaternion& a, const Quaternion& b, float t)
{
    if (t <= 0.0f)
        return a;
    if (t >= 1.0f)
        return b;
    const float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
    const float s = 1.0f - t;
    const float u = t * sign;
    return NormalizedOr(a.x * s + b.x * u, a.y * s + b.y * u, a.z * s + b.z * u, a.w * s + b.w * u, a);
}

// Exact at both ends: t = 1 gives b itself.
Vector3 Lerp(const Vector3& a, const Vector3& b, float t)
{
    return a * (1.0f - t) + b * t;
}

JointPose RestOf(const Animator* target, std::size_t joint)
{
    if (target != nullptr && joint < target->StreamJoints().size())
    {
        const Animator::StreamJoint& bound = target->StreamJoints()[joint];
        return {bound.RestPosition, bound.RestRotation, bound.RestScale};
    }
    return {};
}

// A joint path is listed by the mask when it or one of its parents' paths is; an empty mask lists every joint.
bool Lists(const AvatarMask& mask, const std::string& path)
{
    if (mask.Paths.empty())
        return true;
    for (const std::string& listed : mask.Paths)
        if (listed.empty() || path == listed ||
            (path.size() > listed.size() && path.compare(0, listed.size(), listed) == 0 && path[listed.size()] == '/'))
            return true;
    return false;
}

// Quaternion::Euler, term for term, but a half-angle of exactly 0 takes its sine (0 of the angle's sign) and cosine
// (1) as they are: the axes a clip leaves at a rest of 0 cost no library calls.
constexpr float kDegToRad = 0.017453292f;

void SineCosine(float half, float& sine, float& cosine)
{
    if (half == 0.0f)
    {
        sine = half;
        cosine = 1.0f;
        return;
    }
    sine = std::sin(half);
    cosine = std::cos(half);
}

void HalfAngleSines(Vector3 degrees, EulerHalves& halves)
{
    SineCosine(degrees.x * kDegToRad * 0.5f, halves.SineX, halves.CosineX);
    SineCosine(degrees.y * kDegToRad * 0.5f, halves.SineY, halves.CosineY);
    SineCosine(degrees.z * kDegToRad * 0.5f, halves.SineZ, halves.CosineZ);
}

// Quaternion::Euler's product qy * qx * qz (z first, then x, then y) without the terms of its factors' zeros: the
// same numbers (a result of zero may have the other sign) for 12 products and 4 sums instead of 32 and 24.
Quaternion EulerRotation(const EulerHalves& halves)
{
    const float sx = halves.SineX;
    const float cx = halves.CosineX;
    const float sy = halves.SineY;
    const float cy = halves.CosineY;
    const float sz = halves.SineZ;
    const float cz = halves.CosineZ;
    // qy * qx
    const float x = cy * sx;
    const float y = sy * cx;
    const float z = -(sy * sx);
    const float w = cy * cx;
    // (qy * qx) * qz
    return {x * cz + y * sz, y * cz - x * sz, w * sz + z * cz, w * cz - z * sz};
}

bool IsEuler(TransformProperty property)
{
    return property == TransformProperty::LocalEulerX || property == TransformProperty::LocalEulerY ||
           property == TransformProperty::LocalEulerZ;
}

// Where a clip at that local time is sampled, within [0, length]: a looping clip wraps, another holds its ends; a
// clip without a length holds time 0.
inline float SampleTime(const AnimationClip& clip, double time)
{
    const double length = clip.Length();
    if (!(length > 0.0) || !std::isfinite(time))
        return 0.0f;
    double at = time;
    if (clip.IsLooping())
    {
        // Below 2^52 a positive quotient's integer part fits, and truncating it is its floor.
        const double cycles = time / length;
        const double whole = cycles > 0.0 && cycles < 4503599627370496.0
                                 ? static_cast<double>(static_cast<std::int64_t>(cycles))
                                 : std::floor(cycles);
        at = time - whole * length;
    }
    return static_cast<float>(std::clamp(at, 0.0, length));
}

bool Finite(double value)
{
    return std::isfinite(value);
}

} // namespace

// ---- The core ----

bool AnimationGraphCore::CanChange(const char* operation) const
{
    if (!Evaluating)
        return true;
    Error(std::string(operation) + " refused: graph \"" + Name + "\" is evaluating");
    return false;
}

Animator* AnimationGraphCore::TargetOf(const Output& output) const
{
    if (output.Target == nullptr)
        return nullptr;
    if (output.TargetOnObject && (output.TargetLife.expired() || output.Target->IsDestroyed()))
        return nullptr;
    return output.Target;
}

int AnimationGraphCore::NewNode(AnimationNodeKind kind)
{
    int index = -1;
    if (!FreeSlots.empty())
    {
        index = FreeSlots.back();
        FreeSlots.pop_back();
    }
    else
    {
        index = static_cast<int>(Nodes.size());
        Nodes.emplace_back();
    }
    Node& node = Nodes[index];
    const std::uint32_t generation = node.Generation;
    node = Node{};
    node.Generation = generation;
    node.Kind = kind;
    node.Alive = true;
    ++LiveNodes;
    return index;
}

void AnimationGraphCore::Unlink(int source)
{
    Node& node = Nodes[source];
    if (node.Consumer >= 0)
    {
        Port& port = Nodes[node.Consumer].Inputs[node.ConsumerPort];
        if (port.Source == source)
            port.Source = -1;
    }
    node.Consumer = -1;
    node.ConsumerPort = -1;
}

void AnimationGraphCore::DestroyNode(int index)
{
    Unlink(index);
    Node& node = Nodes[index];
    for (Port& port : node.Inputs)
        if (port.Source >= 0)
        {
            Nodes[port.Source].Consumer = -1;
            Nodes[port.Source].ConsumerPort = -1;
            port.Source = -1;
        }
    for (Output& output : Outputs)
        if (output.Source == index)
            output.Source = -1;
    const std::shared_ptr<IAnimationJob> job = std::move(node.Job);
    node.Clip.reset();
    node.Inputs.clear();
    node.Channels.clear();
    node.Turns.clear();
    node.Alive = false;
    node.Kind = AnimationNodeKind::None;
    ++node.Generation;
    FreeSlots.push_back(index);
    --LiveNodes;
}

bool AnimationGraphCore::WouldLoop(int consumer, int source) const
{
    // Each node feeds one consumer at most, so the nodes fed by consumer form one chain up to a root.
    for (int at = consumer; at >= 0; at = Nodes[at].Consumer)
        if (at == source)
            return true;
    return false;
}

void AnimationGraphCore::SizeScratch(Scratch& scratch, std::size_t joints)
{
    scratch.Stream.m_joints.resize(joints);
    scratch.RotationSums.resize(joints * 4);
    scratch.WeightSums.resize(joints);
}

void AnimationGraphCore::KeepRest(Animator* target)
{
    const std::size_t count = target != nullptr ? target->StreamJoints().size() : 0;
    m_rest.For = target;
    m_rest.Count = count;
    ++m_restMade;
    m_rest.Poses.resize(count);
    m_rest.Halves.resize(count);
    m_rest.Still.assign(count, 0);
    m_rest.Finite.resize(count);
    for (std::size_t j = 0; j < count; ++j)
    {
        const JointPose pose = RestOf(target, j);
        m_rest.Poses[j] = pose;
        m_rest.Finite[j] = std::isfinite(pose.LocalPosition.x) && std::isfinite(pose.LocalPosition.y) &&
                           std::isfinite(pose.LocalPosition.z) && std::isfinite(pose.LocalScale.x) &&
                           std::isfinite(pose.LocalScale.y) && std::isfinite(pose.LocalScale.z);
    }
}

void AnimationGraphCore::LearnRestHalves(std::size_t joint)
{
    EulerHalves& halves = m_rest.Halves[joint];
    HalfAngleSines(m_rest.Poses[joint].LocalRotation.EulerAngles(), halves);
    const auto still = [](float sine, float cosine)
    {
        return sine == 0.0f && cosine == 1.0f ? 1 : 0;
    };
    m_rest.Still[joint] =
        static_cast<std::uint8_t>(kHalvesKnown | still(halves.SineX, halves.CosineX) |
                                  still(halves.SineY, halves.CosineY) << 1 | still(halves.SineZ, halves.CosineZ) << 2);
}

void AnimationGraphCore::Bind(Node& node, Animator& target)
{
    node.Channels.clear();
    node.Turns.clear();
    if (!target.IsDestroyed())
    {
        Transform& root = target.Owner().GetTransform();
        const std::vector<AnimationClip::TransformCurve>& curves = node.Clip->Curves();
        for (std::size_t c = 0; c < curves.size(); ++c)
        {
            const AnimationClip::TransformCurve& curve = curves[c];
            int joint = target.FindStreamJoint(curve.Path);
            if (joint < 0)
            {
                Transform* found = curve.Path.empty() ? &root : root.Find(curve.Path);
                joint = found != nullptr ? target.BindStreamJoint(*found) : -1;
            }
            if (joint < 0)
                continue;
            static constexpr float Vector3::*kValues[3] = {&Vector3::x, &Vector3::y, &Vector3::z};
            const auto property = static_cast<int>(curve.Property);
            Channel channel;
            channel.Curve = static_cast<std::uint32_t>(c);
            channel.Target = static_cast<std::uint32_t>(joint);
            channel.Euler = IsEuler(curve.Property);
            channel.Vector =
                curve.Property >= TransformProperty::LocalScaleX ? &JointPose::LocalScale : &JointPose::LocalPosition;
            channel.Value = kValues[property % 3];
            if (channel.Euler)
            {
                // A joint's Euler curves share one turn: its rotation is made once from all three angles.
                std::size_t turn = 0;
                while (turn < node.Turns.size() && node.Turns[turn].Joint != channel.Target)
                    ++turn;
                if (turn == node.Turns.size())
                    node.Turns.push_back({channel.Target, 0, {}});
                node.Turns[turn].Axes |=
                    static_cast<std::uint8_t>(1 << (property - static_cast<int>(TransformProperty::LocalEulerX)));
                channel.Target = static_cast<std::uint32_t>(turn);
            }
            node.Channels.push_back(channel);
        }
    }
    node.BoundFor = &target;
    node.BoundJointCount = target.StreamJoints().size();
    node.Binding = ++m_bindings;
}

inline void AnimationGraphCore::Reach(Node& node, int index, float weight, int layer, double dt, Animator* target,
                                      std::size_t& joints)
{
    // Once per evaluation, also when two outputs reach it.
    if (node.AdvancedAt != m_evaluation)
    {
        node.AdvancedAt = m_evaluation;
        node.Previous = node.Time;
        node.Time += node.Speed * dt;
    }
    // Bound again only when the joints changed; binding may add joints.
    if (target != nullptr && (node.BoundFor != target || node.BoundJointCount != joints))
    {
        Bind(node, *target);
        joints = target->StreamJoints().size();
    }
    // Listed for what the evaluation reports after applying: the clip's events and its IK pass.
    if (node.PlayableIK || !node.Clip->Events().empty())
        m_reached.push_back({index, weight, layer});
}

void AnimationGraphCore::Visit(int index, float weight, int layer, double dt, Animator* target)
{
    Node& node = Nodes[index];
    switch (node.Kind)
    {
    case AnimationNodeKind::None:
        return;
    case AnimationNodeKind::Clip:
    {
        std::size_t joints = target != nullptr ? target->StreamJoints().size() : 0;
        Reach(node, index, weight, layer, dt, target, joints);
        return;
    }
    case AnimationNodeKind::Mixer:
    case AnimationNodeKind::Script:
    {
        // Reaching and binding clips creates no node: the nodes and their ports stay where they are.
        std::size_t joints = target != nullptr ? target->StreamJoints().size() : 0;
        for (const Port& port : node.Inputs)
        {
            if (port.Source < 0)
                continue;
            // A mixer's clips are reached here, without a call of their own.
            Node& source = Nodes[port.Source];
            if (source.Kind == AnimationNodeKind::Clip)
                Reach(source, port.Source, weight * port.Weight, layer, dt, target, joints);
            else
            {
                Visit(port.Source, weight * port.Weight, layer, dt, target);
                joints = target != nullptr ? target->StreamJoints().size() : 0;
            }
        }
        return;
    }
    case AnimationNodeKind::LayerMixer:
    {
        const std::size_t count = Nodes[index].Inputs.size();
        for (std::size_t p = 0; p < count; ++p)
        {
            const Port& port = Nodes[index].Inputs[p];
            if (port.Source < 0)
                continue;
            // A later override layer covers this one by its weight.
            float covered = 1.0f;
            for (std::size_t later = p + 1; later < count; ++later)
            {
                const Port& over = Nodes[index].Inputs[later];
                if (over.Source >= 0 && !over.Additive && over.Mask.Paths.empty())
                    covered *= 1.0f - std::clamp(over.Weight, 0.0f, 1.0f);
            }
            const float own = std::clamp(port.Weight, 0.0f, 1.0f) * covered;
            // The outermost layer mixer names the layer an IK pass reports.
            const int at = layer < 0 ? static_cast<int>(p) : layer;
            Visit(port.Source, weight * own, at, dt, target);
        }
        return;
    }
    }
}

inline void AnimationGraphCore::ResetToRest(Scratch& scratch, float dt)
{
    AnimationStream& stream = scratch.Stream;
    stream.m_valid = true;
    stream.m_deltaTime = dt;
    stream.DeltaPosition = Vector3::Zero();
    stream.DeltaRotation = Quaternion::Identity();
}

inline void AnimationGraphCore::CopyRest(Scratch& scratch)
{
    // The level has as many joints as the kept rest poses (Produce keeps both for the same target).
    JointPose* joints = scratch.Stream.m_joints.data();
    const JointPose* rest = m_rest.Poses.data();
    const std::size_t count = scratch.Stream.m_joints.size();
    for (std::size_t j = 0; j < count; ++j)
        joints[j] = rest[j];
}

void AnimationGraphCore::SampleChannels(Node& node, float time, JointPose* joints, std::size_t count)
{
    const std::vector<AnimationClip::TransformCurve>& clipCurves = node.Clip->Curves();
    const AnimationClip::TransformCurve* const curves = clipCurves.data();
    const std::size_t curveCount = clipCurves.size();
    TurnedJoint* const turns = node.Turns.data();
    // No library call in this loop: the values stay in registers from one curve to the next.
    for (Channel& channel : node.Channels)
    {
        // A curve gone from the clip since the binding keys nothing; the clip is bound again when next reached.
        if (channel.Curve >= curveCount)
        {
            node.BoundFor = nullptr;
            continue;
        }
        const float value = SampleCurve(curves[channel.Curve].Curve, time, channel.Cursor);
        if (channel.Euler)
            turns[channel.Target].Angles.*channel.Value = value;
        // A joint bound after this level was sized has no pose here (a job binds joints as it runs).
        else if (channel.Target < count)
            (joints[channel.Target].*channel.Vector).*channel.Value = value;
    }
}

void AnimationGraphCore::TurnJoints(const Node& node, JointPose* joints, std::size_t count)
{
    // The angles a clip leaves alone are those of the joint's rotation before sampling, its rest: their halves'
    // sines and cosines are the rest's, worked out once.
    for (const TurnedJoint& turn : node.Turns)
    {
        if (turn.Joint >= count)
            continue;
        if (!m_rest.Still[turn.Joint])
            LearnRestHalves(turn.Joint);
        // One angle keyed over a rest that does not turn about the other axes: the turn about that axis alone,
        // the numbers of the product (whose other terms are zeros and ones) but for the sign of a zero.
        const std::uint8_t axes = turn.Axes;
        if (((axes | m_rest.Still[turn.Joint]) & 7) == 7 && (axes & (axes - 1)) == 0)
        {
            float sine = 0.0f;
            float cosine = 1.0f;
            const float degrees = axes == 1 ? turn.Angles.x : axes == 2 ? turn.Angles.y : turn.Angles.z;
            SineCosine(degrees * kDegToRad * 0.5f, sine, cosine);
            // An angle that is not a number makes every term of the product not a number: that path below.
            if (cosine == cosine)
            {
                joints[turn.Joint].LocalRotation = axes == 1   ? Quaternion(sine, 0.0f, 0.0f, cosine)
                                                   : axes == 2 ? Quaternion(0.0f, sine, 0.0f, cosine)
                                                               : Quaternion(0.0f, 0.0f, sine, cosine);
                continue;
            }
        }
        EulerHalves halves = m_rest.Halves[turn.Joint];
        if (turn.Axes & 1)
            SineCosine(turn.Angles.x * kDegToRad * 0.5f, halves.SineX, halves.CosineX);
        if (turn.Axes & 2)
            SineCosine(turn.Angles.y * kDegToRad * 0.5f, halves.SineY, halves.CosineY);
        if (turn.Axes & 4)
            SineCosine(turn.Angles.z * kDegToRad * 0.5f, halves.SineZ, halves.CosineZ);
        joints[turn.Joint].LocalRotation = EulerRotation(halves);
    }
}

void AnimationGraphCore::SampleRootMotion(const Node& node, Vector3& deltaPosition, Quaternion& deltaRotation)
{
    // Between the previous and the current time, in the root's space at the previous time.
    const AnimationClip& clip = *node.Clip;
    const AnimationClip::RootMotionPose from = clip.RootMotionAt(node.Previous);
    const AnimationClip::RootMotionPose to = clip.RootMotionAt(node.Time);
    deltaPosition = Quaternion::Euler({0.0f, -from.YawDegrees, 0.0f}) * (to.Position - from.Position);
    deltaRotation = Quaternion::Euler({0.0f, to.YawDegrees - from.YawDegrees, 0.0f});
}

bool AnimationGraphCore::BlendClips(int index, Scratch& out)
{
    Node& mixer = Nodes[index];
    const Port* const ports = mixer.Inputs.data();
    const std::size_t portCount = mixer.Inputs.size();
    const std::size_t count = out.Stream.m_joints.size();
    if (mixer.ClipSlots.size() != portCount || mixer.ClipJoints != count)
    {
        mixer.ClipSlots.assign(portCount, {});
        mixer.ClipPoses.resize(portCount * count);
        mixer.ClipKeys.resize(portCount * count);
        mixer.ClipJoints = count;
    }
    ClipInputs& batch = m_clipInputs;
    if (batch.Inputs.size() < portCount)
        batch.Inputs.resize(portCount);
    const JointPose* rest = m_rest.Poses.data();
    ClipInputs::Input* made = batch.Inputs.data();
    // Every input is sampled before the sums, so that the inputs' work runs back to back. An input that is not a
    // clip sends the mixer to the general blend before anything is sampled.
    JointPose* const slotPoses = mixer.ClipPoses.data();
    std::uint8_t* const slotKeys = mixer.ClipKeys.data();
    Node::ClipSlot* const slots = mixer.ClipSlots.data();
    std::size_t n = 0;
    for (std::size_t p = 0; p < portCount; ++p)
    {
        const Port& port = ports[p];
        if (port.Source < 0 || port.Weight == 0.0f)
            continue;
        Node& clip = Nodes[port.Source];
        if (clip.Kind != AnimationNodeKind::Clip)
            return false;
        const AnimationClip& data = *clip.Clip;
        // Each input starts at rest, as a level of its own would.
        JointPose* poses = slotPoses + p * count;
        Node::ClipSlot& slot = slots[p];
        if (slot.Source != port.Source || slot.Binding != clip.Binding || slot.Rest != m_restMade)
        {
            std::copy(rest, rest + count, poses);
            std::uint8_t* keyed = slotKeys + p * count;
            std::fill_n(keyed, count, std::uint8_t{0});
            for (const Channel& channel : clip.Channels)
                if (!channel.Euler && channel.Target < count)
                    keyed[channel.Target] |= channel.Vector == &JointPose::LocalScale ? kKeysScale : kKeysPosition;
            for (const TurnedJoint& turn : clip.Turns)
                if (turn.Joint < count)
                    keyed[turn.Joint] |= kKeysRotation;
            slot = {port.Source, clip.Binding, m_restMade};
        }
        ClipInputs::Input& input = made[n++];
        input.Clip = &clip;
        input.Time = SampleTime(data, clip.Time);
        input.Poses = poses;
        input.Keys = slotKeys + p * count;
        input.Weight = port.Weight;
        input.Positive = port.Weight > 0.0f;
        input.Moves = data.HasRootMotion();
    }
    // Each step for every input before the next (the times above, the curves, the turns and the root motion): the
    // inputs' chains of dependent operations overlap.
    for (std::size_t k = 0; k < n; ++k)
        SampleChannels(*made[k].Clip, made[k].Time, made[k].Poses, count);
    for (std::size_t k = 0; k < n; ++k)
    {
        TurnJoints(*made[k].Clip, made[k].Poses, count);
        if (made[k].Moves)
            SampleRootMotion(*made[k].Clip, made[k].DeltaPosition, made[k].DeltaRotation);
    }

    // One input at full weight passes through unchanged: its pose, and its root motion.
    if (n == 1 && made[0].Weight == 1.0f)
    {
        std::copy(made[0].Poses, made[0].Poses + count, out.Stream.m_joints.data());
        if (made[0].Moves)
        {
            out.Stream.DeltaPosition = made[0].DeltaPosition;
            out.Stream.DeltaRotation = made[0].DeltaRotation;
        }
        return true;
    }

    // The root motion, input by input in port order. An input without motion (the identity turn) adds its weight to
    // the turn's w and to the weights; its zeros leave the other sums as they are (none of them can be -0).
    float rootSum[4] = {0, 0, 0, 0};
    float rootWeight = 0.0f;
    Vector3 rootPosition;
    for (std::size_t k = 0; k < n; ++k)
    {
        const float w = made[k].Weight;
        if (made[k].Moves)
        {
            const Quaternion& deltaRotation = made[k].DeltaRotation;
            rootPosition += made[k].DeltaPosition * w;
            const float sign = deltaRotation.w < 0.0f ? -w : w;
            rootSum[0] += deltaRotation.x * sign;
            rootSum[1] += deltaRotation.y * sign;
            rootSum[2] += deltaRotation.z * sign;
            rootSum[3] += deltaRotation.w * sign;
        }
        else
            rootSum[3] += w;
        rootWeight += w;
    }

    // Joint by joint, each joint's sums over the inputs in port order, held in registers between inputs; what the
    // weights leave short of 1 stays at rest. The weights' sum is the same for every joint: the root's.
    //
    // A value an input leaves at rest adds (rest - rest) x w, a zero of the weight's sign, which changes a sum only
    // when the sum is -0 and the zero is not: a sum that is -0 has been -0 from its start, so those zeros are left
    // out and one +0 is added instead when any of them was +0 (not when the rest is not finite, where the
    // difference is not a number). A rotation left at rest adds rest x w: on its own side of the sphere.
    const float weight = rootWeight;
    JointPose* poses = out.Stream.m_joints.data();
    for (std::size_t j = 0; j < count; ++j)
    {
        const JointPose& restPose = rest[j];
        const std::uint8_t all = m_rest.Finite[j] ? 0 : kKeysPosition | kKeysScale;
        Vector3 position = restPose.LocalPosition;
        Vector3 scale = restPose.LocalScale;
        float rotation[4] = {0.0f, 0.0f, 0.0f, 0.0f};
        bool positionZero = false;
        bool scaleZero = false;
        for (std::size_t k = 0; k < n; ++k)
        {
            const ClipInputs::Input& sampled = made[k];
            const float w = sampled.Weight;
            const std::uint8_t keyed = sampled.Keys[j] | all;
            const JointPose& input = sampled.Poses[j];
            if (keyed & kKeysPosition)
                position += (input.LocalPosition - restPose.LocalPosition) * w;
            else
                positionZero |= sampled.Positive;
            if (keyed & kKeysScale)
                scale += (input.LocalScale - restPose.LocalScale) * w;
            else
                scaleZero |= sampled.Positive;
            const Quaternion& turn = keyed & kKeysRotation ? input.LocalRotation : restPose.LocalRotation;
            const float sign = (keyed & kKeysRotation) && Dot(turn, restPose.LocalRotation) < 0.0f ? -w : w;
            rotation[0] += turn.x * sign;
            rotation[1] += turn.y * sign;
            rotation[2] += turn.z * sign;
            rotation[3] += turn.w * sign;
        }
        if (positionZero)
            position += Vector3();
        if (scaleZero)
            scale += Vector3();
        JointPose& pose = poses[j];
        pose.LocalPosition = position;
        pose.LocalScale = scale;
        const Quaternion& at = restPose.LocalRotation;
        if (weight == 0.0f)
        {
            pose.LocalRotation = at;
            continue;
        }
        const float left = std::max(0.0f, 1.0f - weight);
        pose.LocalRotation = NormalizedOr(rotation[0] + at.x * left, rotation[1] + at.y * left,
                                          rotation[2] + at.z * left, rotation[3] + at.w * left, at);
    }
    out.Stream.DeltaPosition = rootPosition;
    if (rootWeight != 0.0f)
    {
        const float left = std::max(0.0f, 1.0f - rootWeight);
        out.Stream.DeltaRotation =
            NormalizedOr(rootSum[0], rootSum[1], rootSum[2], rootSum[3] + left, Quaternion::Identity());
    }
    return true;
}

void AnimationGraphCore::Blend(int index, int depth, Animator* target, float dt)
{
    Scratch& out = m_scratch[depth];
    if (BlendClips(index, out))
        return;
    // One input at full weight (a job node over its clip, a lone clip in a mixer) passes through unchanged.
    int only = -1;
    int live = 0;
    for (const Port& port : Nodes[index].Inputs)
        if (port.Source >= 0 && port.Weight != 0.0f)
        {
            // A second live input settles it: the sums below.
            if (++live > 1)
                break;
            only = port.Weight == 1.0f ? port.Source : -1;
        }
    if (live == 1 && only >= 0)
    {
        Produce(only, depth + 1, target, dt);
        m_scratch[depth].Stream.m_joints = m_scratch[depth + 1].Stream.m_joints;
        m_scratch[depth].Stream.DeltaPosition = m_scratch[depth + 1].Stream.DeltaPosition;
        m_scratch[depth].Stream.DeltaRotation = m_scratch[depth + 1].Stream.DeltaRotation;
        return;
    }
    // Another mixer makes each input as it comes, in a level of its own, over the rest.
    CopyRest(out);
    const std::size_t count = out.Stream.m_joints.size();
    std::fill(out.RotationSums.begin(), out.RotationSums.end(), 0.0f);
    std::fill(out.WeightSums.begin(), out.WeightSums.end(), 0.0f);
    float rootSum[4] = {0, 0, 0, 0};
    float rootWeight = 0.0f;
    Vector3 rootPosition;
    for (std::size_t p = 0; p < Nodes[index].Inputs.size(); ++p)
    {
        const int source = Nodes[index].Inputs[p].Source;
        const float w = Nodes[index].Inputs[p].Weight;
        if (source < 0 || w == 0.0f)
            continue;
        Produce(source, depth + 1, target, dt);
        const Scratch& in = m_scratch[depth + 1];
        Scratch& sum = m_scratch[depth];
        // Taken after the input is made: a job may have bound joints, which renews the kept rest poses.
        const JointPose* restPoses = m_rest.Poses.data();
        const JointPose* inputs = in.Stream.m_joints.data();
        JointPose* poses = sum.Stream.m_joints.data();
        float* rotationSums = sum.RotationSums.data();
        float* weightSums = sum.WeightSums.data();
        for (std::size_t j = 0; j < count; ++j)
        {
            JointPose& pose = poses[j];
            const JointPose& input = inputs[j];
            const JointPose& rest = restPoses[j];
            pose.LocalPosition += (input.LocalPosition - rest.LocalPosition) * w;
            pose.LocalScale += (input.LocalScale - rest.LocalScale) * w;
            const float sign = Dot(input.LocalRotation, rest.LocalRotation) < 0.0f ? -w : w;
            float* rotation = rotationSums + j * 4;
            rotation[0] += input.LocalRotation.x * sign;
            rotation[1] += input.LocalRotation.y * sign;
            rotation[2] += input.LocalRotation.z * sign;
            rotation[3] += input.LocalRotation.w * sign;
            weightSums[j] += w;
        }
        rootPosition += in.Stream.DeltaPosition * w;
        const Quaternion& deltaRotation = in.Stream.DeltaRotation;
        const float sign = deltaRotation.w < 0.0f ? -w : w;
        rootSum[0] += deltaRotation.x * sign;
        rootSum[1] += deltaRotation.y * sign;
        rootSum[2] += deltaRotation.z * sign;
        rootSum[3] += deltaRotation.w * sign;
        rootWeight += w;
    }
    // What the weights leave short of 1 stays at rest.
    for (std::size_t j = 0; j < count; ++j)
    {
        if (out.WeightSums[j] == 0.0f)
            continue;
        JointPose& pose = out.Stream.m_joints[j];
        const Quaternion rest = pose.LocalRotation;
        const float left = std::max(0.0f, 1.0f - out.WeightSums[j]);
        pose.LocalRotation = NormalizedOr(
            out.RotationSums[j * 4 + 0] + rest.x * left, out.RotationSums[j * 4 + 1] + rest.y * left,
            out.RotationSums[j * 4 + 2] + rest.z * left, out.RotationSums[j * 4 + 3] + rest.w * left, rest);
    }
    out.Stream.DeltaPosition = rootPosition;
    if (rootWeight != 0.0f)
    {
        const float left = std::max(0.0f, 1.0f - rootWeight);
        out.Stream.DeltaRotation =
            NormalizedOr(rootSum[0], rootSum[1], rootSum[2], rootSum[3] + left, Quaternion::Identity());
    }
}

void AnimationGraphCore::LayerBlend(int index, int depth, Animator* target, float dt)
{
    const std::size_t count = m_scratch[depth].Stream.m_joints.size();
    // The graph's shape cannot change while it evaluates: the ports stay where they are while the inputs are made.
    for (Port& port : Nodes[index].Inputs)
    {
        if (port.Source < 0 || !(port.Weight > 0.0f))
            continue;
        Produce(port.Source, depth + 1, target, dt);
        if (target != nullptr && port.MaskedFor != target->StreamJoints().size())
        {
            port.MaskedJoints.assign(count, 1);
            for (std::size_t j = 0; j < count && j < target->StreamJoints().size(); ++j)
                port.MaskedJoints[j] = Lists(port.Mask, target->StreamJoints()[j].Path) ? 1 : 0;
            port.MaskedFor = target->StreamJoints().size();
        }
        const bool masked = !port.Mask.Paths.empty();
        const float w = std::min(port.Weight, 1.0f);
        const Scratch& in = m_scratch[depth + 1];
        Scratch& out = m_scratch[depth];
        JointPose* poses = out.Stream.m_joints.data();
        const JointPose* inputs = in.Stream.m_joints.data();
        if (!masked && !port.Additive)
        {
            // An override layer over every joint, the usual one.
            for (std::size_t j = 0; j < count; ++j)
            {
                JointPose& pose = poses[j];
                const JointPose& input = inputs[j];
                pose.LocalPosition = Lerp(pose.LocalPosition, input.LocalPosition, w);
                pose.LocalScale = Lerp(pose.LocalScale, input.LocalScale, w);
                pose.LocalRotation = Nlerp(pose.LocalRotation, input.LocalRotation, w);
            }
        }
        else
            for (std::size_t j = 0; j < count; ++j)
            {
                if (masked && (j >= port.MaskedJoints.size() || !port.MaskedJoints[j]))
                    continue;
                JointPose& pose = poses[j];
                const JointPose& input = inputs[j];
                if (port.Additive)
                {
                    const JointPose& rest = m_rest.Poses[j];
                    pose.LocalPosition += (input.LocalPosition - rest.LocalPosition) * w;
                    pose.LocalScale += (input.LocalScale - rest.LocalScale) * w;
                    const Quaternion change = rest.LocalRotation.Inverse() * input.LocalRotation;
                    pose.LocalRotation = (pose.LocalRotation * Nlerp(Quaternion::Identity(), change, w)).Normalized();
                }
                else
                {
                    pose.LocalPosition = Lerp(pose.LocalPosition, input.LocalPosition, w);
                    pose.LocalScale = Lerp(pose.LocalScale, input.LocalScale, w);
                    pose.LocalRotation = Nlerp(pose.LocalRotation, input.LocalRotation, w);
                }
            }
        // Root motion follows the layers that animate the root: the unmasked ones and those whose mask lists it.
        if (!masked || Lists(port.Mask, std::string()))
        {
            if (port.Additive)
            {
                out.Stream.DeltaPosition += in.Stream.DeltaPosition * w;
                out.Stream.DeltaRotation =
                    (out.Stream.DeltaRotation * Nlerp(Quaternion::Identity(), in.Stream.DeltaRotation, w)).Normalized();
            }
            else
            {
                out.Stream.DeltaPosition = Lerp(out.Stream.DeltaPosition, in.Stream.DeltaPosition, w);
                out.Stream.DeltaRotation = Nlerp(out.Stream.DeltaRotation, in.Stream.DeltaRotation, w);
            }
        }
    }
}

void AnimationGraphCore::Produce(int index, int depth, Animator* target, float dt)
{
    const std::size_t joints = target != nullptr ? target->StreamJoints().size() : 0;
    if (m_rest.For != target || m_rest.Count != joints)
        KeepRest(target);
    // Evaluate sizes the levels before it starts (a path is never longer than the graph has nodes), so references
    // to the levels stay good through the recursion; a level keeps its size from one evaluation to the next.
    Scratch& scratch = m_scratch[depth];
    if (scratch.Stream.m_joints.size() != joints)
        SizeScratch(scratch, joints);
    ResetToRest(scratch, dt);
    // A mixer writes every joint of its level itself.
    if (Nodes[index].Kind != AnimationNodeKind::Mixer && Nodes[index].Kind != AnimationNodeKind::Script)
        CopyRest(scratch);
    switch (Nodes[index].Kind)
    {
    case AnimationNodeKind::None:
        return;
    case AnimationNodeKind::Clip:
    {
        Node& clip = Nodes[index];
        SampleChannels(clip, SampleTime(*clip.Clip, clip.Time), scratch.Stream.m_joints.data(), joints);
        TurnJoints(clip, scratch.Stream.m_joints.data(), joints);
        if (clip.Clip->HasRootMotion())
            SampleRootMotion(clip, scratch.Stream.DeltaPosition, scratch.Stream.DeltaRotation);
        return;
    }
    case AnimationNodeKind::Mixer:
        Blend(index, depth, target, dt);
        return;
    case AnimationNodeKind::LayerMixer:
        LayerBlend(index, depth, target, dt);
        return;
    case AnimationNodeKind::Script:
        Blend(index, depth, target, dt);
        RunJob(index, depth);
        return;
    }
}

void AnimationGraphCore::RunJob(int index, int depth)
{
    // The job may outlive the node if it destroys it; the stream is the job's for the call.
    const std::shared_ptr<IAnimationJob> job = Nodes[index].Job;
    if (job != nullptr)
    {
        job->ProcessRootMotion(m_scratch[depth].Stream);
        job->ProcessAnimation(m_scratch[depth].Stream);
    }
}

void AnimationGraphCore::CollectEvents(const Node& node, Animator& target)
{
    const AnimationClip& clip = *node.Clip;
    const auto& events = clip.Events();
    const double from = node.Previous;
    const double to = node.Time;
    if (events.empty() || from == to || !std::isfinite(from) || !std::isfinite(to) || target.IsDestroyed())
        return;
    // Forwards a moment T is crossed when previous < T <= current, backwards when current <= T < previous, and
    // posted in the order played. A looping clip's moments come again every length.
    const bool forwards = to > from;
    const auto crossed = [&](double at)
    {
        return forwards ? from < at && at <= to : to <= at && at < from;
    };
    const auto post = [&](std::size_t e)
    {
        m_posted.push_back({node.Clip, e, &target, target.Owner().LifeToken()});
    };
    const double length = clip.Length();
    if (!clip.IsLooping() || !(length > 0.0))
    {
        for (std::size_t i = 0; i < events.size(); ++i)
        {
            const std::size_t e = forwards ? i : events.size() - 1 - i;
            if (crossed(events[e].Time))
                post(e);
        }
        return;
    }
    // Counted in whole passes (a bounded count: far from 0 a pass number plus one may not change).
    const double low = std::floor(std::min(from, to) / length);
    const double high = std::floor(std::max(from, to) / length);
    const double span = std::min(high - low, kMaxPassesPerEvaluation);
    const int passes = static_cast<int>(span);
    for (int k = 0; k <= passes; ++k)
    {
        const double pass = forwards ? high - span + k : low + span - k;
        for (std::size_t i = 0; i < events.size(); ++i)
        {
            const std::size_t e = forwards ? i : events.size() - 1 - i;
            if (crossed(pass * length + events[e].Time))
                post(e);
        }
    }
}

void AnimationGraphCore::Apply(Animator& target, const AnimationStream& stream)
{
    const auto& bound = target.StreamJoints();
    for (std::size_t j = 0; j < bound.size() && j < stream.Joints().size(); ++j)
    {
        // The animator's own object moves by root motion only.
        if (bound[j].Path.empty() || bound[j].Life.expired())
            continue;
        Transform& joint = *bound[j].Joint;
        joint.LocalPosition = stream.Joints()[j].LocalPosition;
        joint.LocalRotation = stream.Joints()[j].LocalRotation;
        joint.LocalScale = stream.Joints()[j].LocalScale;
    }
    target.SetRootMotionDelta(stream.DeltaPosition, stream.DeltaRotation);
    if (target.OnAnimatorMove && !target.IsDestroyed())
    {
        // A copy: the callback may clear or replace itself.
        const auto onMove = target.OnAnimatorMove;
        onMove();
    }
    else if (target.ApplyRootMotion && !target.IsDestroyed())
    {
        Transform& root = target.Owner().GetTransform();
        root.LocalPosition += root.LocalRotation * stream.DeltaPosition;
        root.LocalRotation = (root.LocalRotation * stream.DeltaRotation).Normalized();
    }
}

void AnimationGraphCore::Evaluate(float dt)
{
    if (!Valid)
        return;
    if (!std::isfinite(dt))
    {
        Error("evaluation of graph \"" + Name + "\" refused: the time step is not a finite number");
        return;
    }
    if (Evaluating)
    {
        Error("graph \"" + Name + "\" is already evaluating");
        return;
    }
    Evaluating = true;
    ++m_evaluation;
    m_posted.clear();
    m_ikLayers.clear();
    if (m_scratch.size() < static_cast<std::size_t>(LiveNodes) + 1)
        m_scratch.resize(static_cast<std::size_t>(LiveNodes) + 1);
    for (std::size_t o = 0; o < Outputs.size(); ++o)
    {
        const Output& output = Outputs[o];
        Animator* target = TargetOf(output);
        if (!IsLive(output.Source, output.SourceGeneration))
            continue;
        const int source = output.Source;
        const float step = target != nullptr && std::isfinite(target->Speed) ? dt * target->Speed : dt;
        m_reached.clear();
        Visit(source, 1.0f, -1, step, target);
        Produce(source, 0, target, step);
        if (target == nullptr)
            continue;
        Apply(*target, m_scratch[0].Stream);
        for (const Reached& reached : m_reached)
        {
            const Node& node = Nodes[reached.Node];
            if (!(reached.Weight > 0.0f))
                continue;
            if (!node.Clip->Events().empty())
                CollectEvents(node, *target);
            const std::pair<int, int> pass{static_cast<int>(o), std::max(reached.Layer, 0)};
            if (node.PlayableIK && std::find(m_ikLayers.begin(), m_ikLayers.end(), pass) == m_ikLayers.end())
                m_ikLayers.push_back(pass);
        }
    }
    Evaluating = false;
    Dispatch();
}

void AnimationGraphCore::Dispatch()
{
    // What the calls do (play, stop, destroy the graph, evaluate it again) cannot disturb the lists being walked.
    std::vector<std::pair<int, int>> ik = std::move(m_ikLayers);
    std::vector<Posted> posted = std::move(m_posted);
    std::sort(ik.begin(), ik.end());
    for (const auto& [output, layer] : ik)
    {
        if (static_cast<std::size_t>(output) >= Outputs.size())
            break;
        Animator* target = TargetOf(Outputs[output]);
        if (target != nullptr && target->OnAnimatorIK)
        {
            const auto call = target->OnAnimatorIK;
            call(layer);
        }
    }
    // Events found by the evaluation reach their animator's object even when a call before them destroyed the
    // graph; not when the object is gone.
    for (const Posted& post : posted)
    {
        if (post.Life.expired() || post.Target->IsDestroyed())
            continue;
        const AnimationEvent& event = post.Clip->Events()[post.Event];
        GameObject& object = post.Target->Owner();
        const std::weak_ptr<const void> life = object.LifeToken();
        for (std::size_t c = 0; c < object.Components().size(); ++c)
        {
            const std::shared_ptr<Component> component = object.Components()[c];
            if (component->IsDestroyed())
                continue;
            if (auto* receiver = dynamic_cast<IAnimationEventReceiver*>(component.get()))
                receiver->OnClipAnimationEvent(event, post.Clip);
            if (life.expired() || object.IsDestroyed())
                break;
        }
    }
    // The lists keep their room for the next evaluation unless one made during the calls took it.
    posted.clear();
    ik.clear();
    if (m_posted.empty() && m_posted.capacity() < posted.capacity())
        m_posted = std::move(posted);
    if (m_ikLayers.empty() && m_ikLayers.capacity() < ik.capacity())
        m_ikLayers = std::move(ik);
}

// ---- Nodes ----

AnimationNode::AnimationNode(std::shared_ptr<AnimationGraphCore> core, int index, std::uint32_t generation)
    : m_core(std::move(core)), m_index(index), m_generation(generation)
{
}

bool AnimationNode::IsValid() const
{
    return m_core != nullptr && m_core->IsLive(m_index, m_generation);
}

AnimationNodeKind AnimationNode::Kind() const
{
    return IsValid() ? m_core->Nodes[m_index].Kind : AnimationNodeKind::None;
}

AnimationGraph AnimationNode::Graph() const
{
    return IsValid() ? AnimationGraph(m_core) : AnimationGraph();
}

void AnimationNode::Destroy()
{
    if (IsValid() && m_core->CanChange("destroying a node"))
        m_core->DestroyNode(m_index);
}

int AnimationNode::InputCount() const
{
    return IsValid() ? static_cast<int>(m_core->Nodes[m_index].Inputs.size()) : 0;
}

namespace
{

// Whether source may feed node: an empty handle may (an empty port); a live node of the same graph that feeds
// nothing yet may, unless it would close a loop. Errors name what was wrong.
bool MayFeed(const AnimationGraphCore& core, int node, const AnimationNode& source, int sourceIndex, bool sameGraph)
{
    if (!source.IsValid())
        return true;
    if (!sameGraph)
    {
        Error("a node of another graph cannot be an input");
        return false;
    }
    if (core.Nodes[sourceIndex].Consumer >= 0)
        return false;
    if (core.WouldLoop(node, sourceIndex))
    {
        Error("connection refused: it would make a loop");
        return false;
    }
    return true;
}

bool FiniteWeight(float weight, const char* what)
{
    if (std::isfinite(weight))
        return true;
    Error(std::string(what) + " refused: the weight is not a finite number");
    return false;
}

} // namespace

int AnimationNode::AddInput(AnimationNode source, float weight)
{
    if (!IsValid() || !m_core->CanChange("adding an input"))
        return -1;
    if (m_core->Nodes[m_index].Kind == AnimationNodeKind::Clip)
    {
        Error("a clip node takes no inputs");
        return -1;
    }
    if (!FiniteWeight(weight, "adding an input") ||
        !MayFeed(*m_core, m_index, source, source.m_index, source.m_core == m_core))
        return -1;
    auto& node = m_core->Nodes[m_index];
    const int port = static_cast<int>(node.Inputs.size());
    AnimationGraphCore::Port added;
    added.Weight = weight;
    if (source.IsValid())
    {
        added.Source = source.m_index;
        m_core->Nodes[source.m_index].Consumer = m_index;
        m_core->Nodes[source.m_index].ConsumerPort = port;
    }
    m_core->Nodes[m_index].Inputs.push_back(std::move(added));
    return port;
}

bool AnimationNode::ConnectInput(int port, AnimationNode source, float weight)
{
    if (!IsValid() || !m_core->CanChange("connecting an input") || !source.IsValid())
        return false;
    auto& inputs = m_core->Nodes[m_index].Inputs;
    if (port < 0 || static_cast<std::size_t>(port) >= inputs.size() || inputs[port].Source >= 0)
        return false;
    if (!FiniteWeight(weight, "connecting an input") ||
        !MayFeed(*m_core, m_index, source, source.m_index, source.m_core == m_core))
        return false;
    inputs[port].Source = source.m_index;
    inputs[port].Weight = weight;
    m_core->Nodes[source.m_index].Consumer = m_index;
    m_core->Nodes[source.m_index].ConsumerPort = port;
    return true;
}

void AnimationNode::DisconnectInput(int port)
{
    if (!IsValid() || !m_core->CanChange("disconnecting an input"))
        return;
    const auto& inputs = m_core->Nodes[m_index].Inputs;
    if (port < 0 || static_cast<std::size_t>(port) >= inputs.size() || inputs[port].Source < 0)
        return;
    m_core->Unlink(inputs[port].Source);
}

AnimationNode AnimationNode::GetInput(int port) const
{
    if (!IsValid())
        return {};
    const auto& inputs = m_core->Nodes[m_index].Inputs;
    if (port < 0 || static_cast<std::size_t>(port) >= inputs.size() || inputs[port].Source < 0)
        return {};
    const int source = inputs[port].Source;
    return AnimationNode(m_core, source, m_core->Nodes[source].Generation);
}

AnimationNode AnimationNode::GetOutput() const
{
    if (!IsValid() || m_core->Nodes[m_index].Consumer < 0)
        return {};
    const int consumer = m_core->Nodes[m_index].Consumer;
    return AnimationNode(m_core, consumer, m_core->Nodes[consumer].Generation);
}

float AnimationNode::GetInputWeight(int port) const
{
    if (!IsValid())
        return 0.0f;
    const auto& inputs = m_core->Nodes[m_index].Inputs;
    return port >= 0 && static_cast<std::size_t>(port) < inputs.size() ? inputs[port].Weight : 0.0f;
}

void AnimationNode::SetInputWeight(int port, float weight)
{
    if (!IsValid() || !FiniteWeight(weight, "setting an input weight"))
        return;
    auto& inputs = m_core->Nodes[m_index].Inputs;
    if (port >= 0 && static_cast<std::size_t>(port) < inputs.size())
        inputs[port].Weight = weight;
}

void AnimationNode::SetLayerAdditive(int port, bool additive)
{
    if (Kind() != AnimationNodeKind::LayerMixer)
        return;
    auto& inputs = m_core->Nodes[m_index].Inputs;
    if (port >= 0 && static_cast<std::size_t>(port) < inputs.size())
        inputs[port].Additive = additive;
}

bool AnimationNode::IsLayerAdditive(int port) const
{
    if (Kind() != AnimationNodeKind::LayerMixer)
        return false;
    const auto& inputs = m_core->Nodes[m_index].Inputs;
    return port >= 0 && static_cast<std::size_t>(port) < inputs.size() && inputs[port].Additive;
}

void AnimationNode::SetLayerMask(int port, AvatarMask mask)
{
    if (Kind() != AnimationNodeKind::LayerMixer || !m_core->CanChange("setting a layer mask"))
        return;
    auto& inputs = m_core->Nodes[m_index].Inputs;
    if (port < 0 || static_cast<std::size_t>(port) >= inputs.size())
        return;
    inputs[port].Mask = std::move(mask);
    inputs[port].MaskedFor = static_cast<std::size_t>(-1);
}

const std::shared_ptr<const AnimationClip>& AnimationNode::Clip() const
{
    static const std::shared_ptr<const AnimationClip> none;
    return IsValid() ? m_core->Nodes[m_index].Clip : none;
}

void AnimationNode::SetTime(double time)
{
    if (Kind() != AnimationNodeKind::Clip)
        return;
    if (!Finite(time))
    {
        Error("clip time refused: not a finite number");
        return;
    }
    m_core->Nodes[m_index].Time = time;
    m_core->Nodes[m_index].Previous = time;
}

double AnimationNode::GetTime() const
{
    return Kind() == AnimationNodeKind::Clip ? m_core->Nodes[m_index].Time : 0.0;
}

double AnimationNode::GetPreviousTime() const
{
    return Kind() == AnimationNodeKind::Clip ? m_core->Nodes[m_index].Previous : 0.0;
}

std::pair<double, double> AnimationNode::GetTimes() const
{
    if (m_core == nullptr || !m_core->IsLive(m_index, m_generation))
        return {0.0, 0.0};
    const AnimationGraphCore::Node& node = m_core->Nodes[m_index];
    if (node.Kind != AnimationNodeKind::Clip)
        return {0.0, 0.0};
    return {node.Previous, node.Time};
}

void AnimationNode::SetSpeed(double speed)
{
    if (Kind() != AnimationNodeKind::Clip)
        return;
    if (!Finite(speed))
    {
        Error("clip speed refused: not a finite number");
        return;
    }
    m_core->Nodes[m_index].Speed = speed;
}

double AnimationNode::GetSpeed() const
{
    return Kind() == AnimationNodeKind::Clip ? m_core->Nodes[m_index].Speed : 0.0;
}

void AnimationNode::SetDone(bool done)
{
    if (Kind() == AnimationNodeKind::Clip)
        m_core->Nodes[m_index].Done = done;
}

bool AnimationNode::IsDone() const
{
    return Kind() == AnimationNodeKind::Clip && m_core->Nodes[m_index].Done;
}

void AnimationNode::SetApplyPlayableIK(bool apply)
{
    if (Kind() == AnimationNodeKind::Clip)
        m_core->Nodes[m_index].PlayableIK = apply;
}

bool AnimationNode::ApplyPlayableIK() const
{
    return Kind() == AnimationNodeKind::Clip && m_core->Nodes[m_index].PlayableIK;
}

IAnimationJob* AnimationNode::Job() const
{
    return Kind() == AnimationNodeKind::Script ? m_core->Nodes[m_index].Job.get() : nullptr;
}

// ---- Outputs ----

AnimationOutput::AnimationOutput(std::shared_ptr<AnimationGraphCore> core, int index)
    : m_core(std::move(core)), m_index(index)
{
}

bool AnimationOutput::IsValid() const
{
    return m_core != nullptr && m_core->Valid && m_index >= 0 &&
           static_cast<std::size_t>(m_index) < m_core->Outputs.size();
}

std::string_view AnimationOutput::Name() const
{
    return IsValid() ? std::string_view(m_core->Outputs[m_index].Name) : std::string_view();
}

void AnimationOutput::SetTarget(Animator* target)
{
    if (!IsValid())
        return;
    auto& output = m_core->Outputs[m_index];
    output.Target = target;
    m_core->ForgetRest();
    // An animator on an object is held until the object goes; a loose one is the caller's to keep alive.
    output.TargetOnObject = target != nullptr && !target->IsDestroyed();
    output.TargetLife = output.TargetOnObject ? target->Owner().LifeToken() : std::weak_ptr<const void>();
}

Animator* AnimationOutput::Target() const
{
    return IsValid() ? m_core->TargetOf(m_core->Outputs[m_index]) : nullptr;
}

void AnimationOutput::SetSource(AnimationNode source)
{
    if (!IsValid() || !m_core->CanChange("setting an output's source"))
        return;
    auto& output = m_core->Outputs[m_index];
    if (!source.IsValid())
    {
        output.Source = -1;
        return;
    }
    if (source.m_core != m_core)
    {
        Error("a node of another graph cannot be an output's source");
        return;
    }
    output.Source = source.m_index;
    output.SourceGeneration = source.m_generation;
}

AnimationNode AnimationOutput::Source() const
{
    if (!IsValid())
        return {};
    const auto& output = m_core->Outputs[m_index];
    if (!m_core->IsLive(output.Source, output.SourceGeneration))
        return {};
    return AnimationNode(m_core, output.Source, output.SourceGeneration);
}

// ---- Graphs ----

AnimationGraph::AnimationGraph(std::shared_ptr<AnimationGraphCore> core) : m_core(std::move(core)) {}

AnimationGraph AnimationGraph::Create(Runtime& runtime, std::string name, GraphUpdateMode mode)
{
    auto core = std::make_shared<AnimationGraphCore>();
    core->Name = std::move(name);
    core->Mode = mode;
    runtime.Extension<RuntimeAnimationGraphs>().Add(core);
    return AnimationGraph(std::move(core));
}

bool AnimationGraph::IsValid() const
{
    return m_core != nullptr && m_core->Valid;
}

void AnimationGraph::Destroy()
{
    if (!IsValid() || !m_core->CanChange("destroying the graph"))
        return;
    m_core->Valid = false;
    m_core->Playing = false;
    // Jobs and clips go now; handles still held read as invalid.
    for (auto& node : m_core->Nodes)
    {
        node.Alive = false;
        ++node.Generation;
        node.Job.reset();
        node.Clip.reset();
        node.Inputs.clear();
    }
    m_core->LiveNodes = 0;
    m_core->Outputs.clear();
}

std::string_view AnimationGraph::Name() const
{
    return IsValid() ? std::string_view(m_core->Name) : std::string_view();
}

void AnimationGraph::Play()
{
    if (IsValid())
        m_core->Playing = true;
}

void AnimationGraph::Stop()
{
    if (IsValid())
        m_core->Playing = false;
}

bool AnimationGraph::IsPlaying() const
{
    return IsValid() && m_core->Playing;
}

void AnimationGraph::SetUpdateMode(GraphUpdateMode mode)
{
    if (IsValid())
        m_core->Mode = mode;
}

GraphUpdateMode AnimationGraph::UpdateMode() const
{
    return IsValid() ? m_core->Mode : GraphUpdateMode::Manual;
}

void AnimationGraph::Evaluate(float dt)
{
    if (IsValid())
    {
        // Held for the call: an event receiver may drop the last other handle.
        const std::shared_ptr<AnimationGraphCore> core = m_core;
        core->Evaluate(dt);
    }
}

AnimationOutput AnimationGraph::CreateOutput(std::string name, Animator* target)
{
    if (!IsValid() || !m_core->CanChange("creating an output"))
        return {};
    m_core->Outputs.push_back({std::move(name), nullptr, {}, false, -1, 0});
    AnimationOutput output(m_core, static_cast<int>(m_core->Outputs.size() - 1));
    output.SetTarget(target);
    return output;
}

int AnimationGraph::OutputCount() const
{
    return IsValid() ? static_cast<int>(m_core->Outputs.size()) : 0;
}

AnimationOutput AnimationGraph::GetOutput(int index) const
{
    if (!IsValid() || index < 0 || static_cast<std::size_t>(index) >= m_core->Outputs.size())
        return {};
    return AnimationOutput(m_core, index);
}

AnimationNode AnimationGraphCore::MakeNode(const std::shared_ptr<AnimationGraphCore>& core, AnimationNodeKind kind,
                                           int inputCount)
{
    const int index = core->NewNode(kind);
    core->Nodes[index].Inputs.resize(static_cast<std::size_t>(std::max(inputCount, 0)));
    return AnimationNode(core, index, core->Nodes[index].Generation);
}

AnimationNode AnimationGraph::CreateLayerMixer(int inputCount)
{
    if (!IsValid() || !m_core->CanChange("creating a node"))
        return {};
    return AnimationGraphCore::MakeNode(m_core, AnimationNodeKind::LayerMixer, inputCount);
}

AnimationNode AnimationGraph::CreateMixer(int inputCount)
{
    if (!IsValid() || !m_core->CanChange("creating a node"))
        return {};
    return AnimationGraphCore::MakeNode(m_core, AnimationNodeKind::Mixer, inputCount);
}

AnimationNode AnimationGraph::CreateClipNode(std::shared_ptr<const AnimationClip> clip)
{
    if (!IsValid() || !m_core->CanChange("creating a node"))
        return {};
    if (clip == nullptr)
    {
        Error("a clip node needs a clip");
        return {};
    }
    AnimationNode node = AnimationGraphCore::MakeNode(m_core, AnimationNodeKind::Clip, 0);
    m_core->Nodes[node.m_index].Clip = std::move(clip);
    return node;
}

AnimationNode AnimationGraph::CreateScriptNode(std::shared_ptr<IAnimationJob> job, int inputCount)
{
    if (!IsValid() || !m_core->CanChange("creating a node"))
        return {};
    AnimationNode node = AnimationGraphCore::MakeNode(m_core, AnimationNodeKind::Script, inputCount);
    m_core->Nodes[node.m_index].Job = std::move(job);
    return node;
}

int AnimationGraph::NodeCount() const
{
    return IsValid() ? m_core->LiveNodes : 0;
}

} // namespace Ruvadi::Engine
