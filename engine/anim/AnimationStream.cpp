/*
 * Reads and writes one joint's local pose in a stream by the handle's index. An index of -1 or
 * past the stream's joints reads a default and writes nothing. The scale's default is one, not
 * zero, so a job that multiplies what it reads does not collapse the joint.
 */
#include "engine/anim/AnimationStream.h"

#include "engine/Transform.h"
#include "engine/tween/Animator.h"

namespace Ruvadi::Engine
{

Vector3 TransformStreamHandle::GetLocalPosition(const AnimationStream& stream) const
{
    return IsValid(stream) ? stream.Joints()[Index].LocalPosition : Vector3::Zero();
}

void TransformStreamHandle::SetLocalPosition(AnimationStream& stream, const Vector3& position) const
{
    if (IsValid(stream))
        stream.Joints()[Index].LocalPosition = position;
}

Quaternion TransformStreamHandle::GetLocalRotation(const AnimationStream& stream) const
{
    return IsValid(stream) ? stream.Joints()[Index].LocalRotation : Quaternion::Identity();
}

void TransformStreamHandle::SetLocalRotation(AnimationStream& stream, const Quaternion& rotation) const
{
    if (IsValid(stream))
        stream.Joints()[Index].LocalRotation = rotation;
}

Vector3 TransformStreamHandle::GetLocalScale(const AnimationStream& stream) const
{
    return IsValid(stream) ? stream.Joints()[Index].LocalScale : Vector3{1.0f, 1.0f, 1.0f};
}

void TransformStreamHandle::SetLocalScale(AnimationStream& stream, const Vector3& scale) const
{
    if (IsValid(stream))
        stream.Joints()[Index].LocalScale = scale;
}

TransformStreamHandle BindStreamTransform(Animator& animator, Transform& joint)
{
    // The index counts the joints of this animator only; in another animator's stream it may pass
    // the bounds check and name another joint.
    return {animator.BindStreamJoint(joint)};
}

} // namespace Ruvadi::Engine
