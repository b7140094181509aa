#pragma once
// What an animation job reads and writes at one evaluation: the local values of the animator's bound joints as the
// graph's nodes below the job produced them, and the root motion of the evaluation. Joints are bound once, through
// the animator, into handles that index the stream; nothing is looked up by name while the graph evaluates. Main
// thread only.
//
//     auto hand = BindStreamTransform(animator, *handTransform);      // once, when the job is made
//     hand.SetLocalPosition(stream, hand.GetLocalPosition(stream) * 1.1f);   // at each evaluation

#include "engine/Quaternion.h"
#include "engine/Vector3.h"

#include <vector>

namespace Ruvadi::Engine
{

class Animator;
class Transform;

struct JointPose
{
    Vector3 LocalPosition;
    Quaternion LocalRotation;
    Vector3 LocalScale{1.0f, 1.0f, 1.0f};
};

class AnimationStream
{
public:
    [[nodiscard]] bool IsValid() const { return m_valid; }
    // The evaluation's time step.
    [[nodiscard]] float DeltaTime() const { return m_deltaTime; }
    // The root motion of this evaluation, in the animator object's local space, and its rotation.
    Vector3 DeltaPosition;
    Quaternion DeltaRotation;

    // One entry per joint bound on the animator, by handle index.
    [[nodiscard]] std::vector<JointPose>& Joints() { return m_joints; }
    [[nodiscard]] const std::vector<JointPose>& Joints() const { return m_joints; }

private:
    friend class AnimationGraphCore;
    bool m_valid = false;
    float m_deltaTime = 0.0f;
    std::vector<JointPose> m_joints;
};

// A joint bound through an animator: its index in the animator's streams. Invalid (index -1) for a transform that
// is not the animator's object or below it.
struct TransformStreamHandle
{
    int Index = -1;

    [[nodiscard]] bool IsValid(const AnimationStream& stream) const
    {
        return Index >= 0 && static_cast<std::size_t>(Index) < stream.Joints().size();
    }
    [[nodiscard]] Vector3 GetLocalPosition(const AnimationStream& stream) const;
    void SetLocalPosition(AnimationStream& stream, const Vector3& position) const;
    [[nodiscard]] Quaternion GetLocalRotation(const AnimationStream& stream) const;
    void SetLocalRotation(AnimationStream& stream, const Quaternion& rotation) const;
    [[nodiscard]] Vector3 GetLocalScale(const AnimationStream& stream) const;
    void SetLocalScale(AnimationStream& stream, const Vector3& scale) const;
};

// Binds a joint of the animator's tree (the same transform twice gives the same handle).
TransformStreamHandle BindStreamTransform(Animator& animator, Transform& joint);

} // namespace Ruvadi::Engine
