#include "animation/playback/ScaledRootMotAnimComponent.h"

#include "engine/AnimationClip.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

#include <cmath>
#include <numbers>

namespace Ruvadi::Animation::Playback
{
namespace
{

using Engine::Quaternion;
using Engine::Vector3;

float Dot(Vector3 a, Vector3 b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

Vector3 Cross(Vector3 a, Vector3 b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float Length(Vector3 v)
{
    return std::sqrt(Dot(v, v));
}

// Brings a yaw difference within -180..180.
float WrapDegrees(float degrees)
{
    if (std::fabs(degrees) > 180.0f)
        degrees += degrees > 0.0f ? -360.0f : 360.0f;
    return degrees;
}

Quaternion AxisAngle(Vector3 unitAxis, double radians)
{
    const auto half = radians * 0.5;
    const auto s = static_cast<float>(std::sin(half));
    return {unitAxis.x * s, unitAxis.y * s, unitAxis.z * s, static_cast<float>(std::cos(half))};
}

// The shortest rotation turning from onto to; the identity when either is zero.
Quaternion FromToRotation(Vector3 from, Vector3 to)
{
    const float lengths = Length(from) * Length(to);
    if (lengths <= 1e-12f)
        return Quaternion::Identity();
    const float cosine = std::fmax(-1.0f, std::fmin(1.0f, Dot(from, to) / lengths));
    Vector3 axis = Cross(from, to);
    float axisLength = Length(axis);
    if (axisLength <= 1e-7f * lengths)
    {
        if (cosine > 0.0f)
            return Quaternion::Identity();
        // Opposite directions: half a turn about any axis across them, up where it is across.
        axis = Cross(from, Vector3(0.0f, 1.0f, 0.0f));
        if (Length(axis) <= 1e-6f * Length(from))
            axis = Cross(from, Vector3(1.0f, 0.0f, 0.0f));
        axisLength = Length(axis);
    }
    return AxisAngle(axis * (1.0f / axisLength), std::acos(static_cast<double>(cosine)));
}

// The rotation t of the way from the identity to q, t not clamped (2 turns twice as far).
Quaternion SlerpFromIdentity(Quaternion q, float t)
{
    if (q.w < 0.0f)
        q = {-q.x, -q.y, -q.z, -q.w};
    const Vector3 axis(q.x, q.y, q.z);
    const float sinHalf = Length(axis);
    if (sinHalf <= 1e-7f)
        return Quaternion::Identity();
    const double angle = 2.0 * std::atan2(static_cast<double>(sinHalf), static_cast<double>(q.w));
    return AxisAngle(axis * (1.0f / sinHalf), angle * static_cast<double>(t));
}

float Yaw(Quaternion rotation)
{
    return rotation.EulerAngles().y;
}

} // namespace

void ScaledRootMotAnimComponent::Init()
{
    const bool first = !m_initialized;
    SimpleAnimationComponent::Init();
    if (!first)
        return;
    // The scaling moves the character itself from the deltas; the graph moving it as well would move it twice.
    if (m_animator != nullptr)
        m_animator->ApplyRootMotion = false;
    m_playableGraph.SetUpdateMode(Engine::GraphUpdateMode::Manual);
    m_playableGraph.Play();
}

Engine::Transform* ScaledRootMotAnimComponent::AnimatedTransform() const
{
    if (m_objectToApplyRootMotionTo != nullptr)
        return m_objectToApplyRootMotionTo;
    return m_animator != nullptr ? &m_animator->Owner().GetTransform() : nullptr;
}

ClipDataPtr ScaledRootMotAnimComponent::PlayAnimationWithScalingRootMotion(const ClipPtr& clip, float blendDuration,
                                                                           const Xform& inXform,
                                                                           const PlayAnimationData* animationData)
{
    m_animationInterrupted = false;
    ClipDataPtr instance =
        PlayAnimationClip(clip, animationData, blendDuration, SimpleAnimationComponentLayer::Default);
    RootMotionClip = clip;
    RootmotionClipData = instance;
    m_rootMotionTarget = inXform;
    const Engine::Transform& animated =
        m_animator != nullptr ? m_animator->Owner().GetTransform() : Owner().GetTransform();
    m_startingPosition = Xform::FromWorldTransform(animated);
    m_desiredDeltaPos = inXform.Position - m_startingPosition.Position;
    m_desiredDeltaYRot = WrapDegrees(Yaw(inXform.Rotation) - Yaw(m_startingPosition.Rotation));
    const Xform endPose = SampleAnimationAtTime(clip != nullptr ? clip->Length() : 0.0f);
    m_deltaAnimPos = m_startingPosition.Rotation * endPose.Position;
    m_deltaAnimYRot = WrapDegrees(Yaw(endPose.Rotation));
    m_rotBtwnAnimAndDesired = FromToRotation(m_deltaAnimPos, m_desiredDeltaPos);
    m_currentPos = m_startingPosition.Position;
    return instance;
}

ScaledRootMotAnimComponent::Xform ScaledRootMotAnimComponent::SampleAnimationAtTime(float time)
{
    Engine::Transform& animated = m_animator != nullptr ? m_animator->Owner().GetTransform() : Owner().GetTransform();
    Engine::Transform* parent = animated.Parent();
    const Xform remembered = Xform::FromWorldTransform(animated);
    const Vector3 rememberedLocalScale = animated.LocalScale;
    // Detached, keeping its world pose, so the sample is the clip's own pose in world terms.
    animated.SetParent(nullptr);
    animated.SetPositionAndRotation(remembered.Position, remembered.Rotation);
    if (RootMotionClip != nullptr)
        RootMotionClip->SampleAnimation(animated.Owner(), time);
    const Xform sampled = Xform::FromWorldTransform(animated);
    animated.SetParent(parent);
    animated.SetPositionAndRotation(remembered.Position, remembered.Rotation);
    animated.LocalScale = rememberedLocalScale;
    return sampled;
}

void ScaledRootMotAnimComponent::Update()
{
    SimpleAnimationComponent::Update();
    if (!m_playableOutput.IsValid() || m_playableOutput.Target() == nullptr || RootMotionClip == nullptr ||
        RootmotionClipData == nullptr)
        return;
    Engine::Transform* moved = AnimatedTransform();
    if (moved == nullptr)
        return;
    const Engine::AnimationNode node = RootmotionClipData->ClipPlayable();
    const double length = RootMotionClip->Length();
    const double t = node.GetTime();
    if (t >= length)
    {
        // Placed once, in the frame that reached the end; the frames after leave the character where it stands.
        if (!m_animationInterrupted && node.GetPreviousTime() < length)
            moved->SetPositionAndRotation(m_rootMotionTarget.Position, m_rootMotionTarget.Rotation);
        return;
    }
    // The animator's deltas are in the clip's space at its start (the clip's root motion does not turn with its
    // yaw), as the clip's whole displacement is: both are turned by the start rotation.
    const Vector3 dp = m_startingPosition.Rotation * m_animator->DeltaPosition();
    const Quaternion dq = m_animator->DeltaRotation();
    if (m_deltaAnimYRot != 0.0f)
        moved->SetRotation(moved->Rotation() * SlerpFromIdentity(dq, m_desiredDeltaYRot / m_deltaAnimYRot));
    const float l = Length(m_deltaAnimPos);
    if (l > 0.0f)
    {
        const Vector3 u = l > 0.00001f ? m_deltaAnimPos * (1.0f / l) : Vector3();
        const float a = Dot(dp, u);
        const float f = a / l;
        // A target behind the clip's own direction is walked away from until the placement at the end.
        const float s = Dot(m_desiredDeltaPos, m_deltaAnimPos) >= 0.0f ? 1.0f : -1.0f;
        m_currentPos = m_currentPos + m_desiredDeltaPos * (f * s);
        const Vector3 across = m_rotBtwnAnimAndDesired * (dp - u * a);
        moved->SetPositionAndRotation(m_currentPos + across, moved->Rotation());
    }
}

} // namespace Ruvadi::Animation::Playback
