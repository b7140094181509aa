/*
 * Stores keyed curves, time-ordered events and root motion, and writes the pose for a given time
 * into an object tree. SampleAnimation wraps the time for a looping clip, evaluates each curve
 * into its target transform, and last places the root from RootMotionAt. RootMotionAt decides how
 * the time is held or repeated and leaves the motion inside one cycle to RootMotionWithin. Length,
 * which both depend on, falls back to LastKeyTime when no positive length was given.
 */
#include "engine/AnimationClip.h"

#include "engine/GameObject.h"
#include "engine/Quaternion.h"
#include "engine/Transform.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Ruvadi::Engine
{
namespace
{

// A time or a count in single precision; one beyond its range becomes the largest float of its sign.
float Narrow(double value)
{
    constexpr double kLargest = std::numeric_limits<float>::max();
    // NaN is passed on as it is.
    return static_cast<float>(std::isnan(value) ? value : std::clamp(value, -kLargest, kLargest));
}

} // namespace

float AnimationClip::LastKeyTime() const
{
    // Starting at 0 means a clip with no keys, or with keys only before time 0, has length 0.
    float last = 0.0f;
    for (const TransformCurve& curve : m_curves)
        if (!curve.Curve.Keys().empty())
            last = std::max(last, curve.Curve.Keys().back().Time);
    // Analytic motion has no keys, so it adds nothing to the length.
    if (m_rootMotion == RootMotionKind::Keyed)
        for (const AnimationCurve* curve : {&m_rootX, &m_rootY, &m_rootZ, &m_rootYaw})
            if (!curve->Keys().empty())
                last = std::max(last, curve->Keys().back().Time);
    return last;
}

void AnimationClip::AddEvent(AnimationEvent event)
{
    // The search needs the list already sorted; taking the place after equal times keeps events of
    // one time in the order added.
    const auto at = std::upper_bound(m_events.begin(), m_events.end(), event.Time,
                                     [](float time, const AnimationEvent& e) { return time < e.Time; });
    m_events.insert(at, std::move(event));
}

void AnimationClip::SetRootMotion(Vector3 velocityPerSecond, float yawDegreesPerSecond)
{
    m_rootMotion = RootMotionKind::Analytic;
    m_rootVelocity = velocityPerSecond;
    m_rootYawRate = yawDegreesPerSecond;
    // Emptied so that no keys of an earlier keyed motion stay behind.
    m_rootX = m_rootY = m_rootZ = m_rootYaw = AnimationCurve();
}

void AnimationClip::SetRootMotionCurves(AnimationCurve x, AnimationCurve y, AnimationCurve z, AnimationCurve yawDegrees)
{
    m_rootMotion = RootMotionKind::Keyed;
    m_rootVelocity = Vector3::Zero();
    m_rootYawRate = 0;
    m_rootX = std::move(x);
    m_rootY = std::move(y);
    m_rootZ = std::move(z);
    m_rootYaw = std::move(yawDegrees);
}

AnimationClip::RootMotionPose AnimationClip::RootMotionWithin(double time) const
{
    switch (m_rootMotion)
    {
    case RootMotionKind::None:
        break;
    case RootMotionKind::Analytic:
        return {m_rootVelocity * Narrow(time), m_rootYawRate * Narrow(time)};
    case RootMotionKind::Keyed:
    {
        const float at = Narrow(time);
        // Measured from time 0, so a curve that does not start at zero still moves the root from where it stood.
        return {Vector3{m_rootX.Evaluate(at) - m_rootX.Evaluate(0.0f), m_rootY.Evaluate(at) - m_rootY.Evaluate(0.0f),
                        m_rootZ.Evaluate(at) - m_rootZ.Evaluate(0.0f)},
                m_rootYaw.Evaluate(at) - m_rootYaw.Evaluate(0.0f)};
    }
    }
    return {};
}

AnimationClip::RootMotionPose AnimationClip::RootMotionAt(double time) const
{
    if (m_rootMotion == RootMotionKind::None || !std::isfinite(time))
        return {};
    const double length = Length();
    if (!(length > 0.0))
        return RootMotionWithin(time); // no end to hold or wrap at
    if (!IsLooping())
        return RootMotionWithin(std::clamp(time, 0.0, length));
    // For a length of 2 and a velocity of 3 along z, time 5 gives 2 cycles of 6 plus 1 second of
    // 3, so 15. Rounding down also serves times before 0: -0.5 gives -1 cycle and a part of 1.5
    // seconds, so -6 + 4.5 = -1.5.
    const double cycles = std::floor(time / length);
    const RootMotionPose whole = RootMotionWithin(length);
    const RootMotionPose part = RootMotionWithin(time - cycles * length);
    const float n = Narrow(cycles);
    return {whole.Position * n + part.Position, whole.YawDegrees * n + part.YawDegrees};
}

void AnimationClip::SetCurve(std::string path, TransformProperty property, AnimationCurve curve)
{
    for (TransformCurve& existing : m_curves)
        if (existing.Path == path && existing.Property == property)
        {
            existing.Curve = std::move(curve);
            return;
        }
    m_curves.push_back(TransformCurve{std::move(path), property, std::move(curve)});
}

void AnimationClip::SampleAnimation(GameObject& root, float time) const
{
    const float length = Length();
    float at = time;
    if (WrapMode == ClipWrapMode::Loop && length > 0.0f)
    {
        at = std::fmod(time, length);
        // fmod keeps the sign of the time: with length 2, -0.5 stays -0.5 and becomes 1.5 here. A
        // time of exactly 2 gives 0, the first pose.
        if (at < 0.0f)
            at += length;
    }
    // Euler curves of one object are gathered first, so its rotation is set once from all three angles.
    struct Turn
    {
        Transform* Target;
        Vector3 Angles;
    };
    std::vector<Turn> turns;
    for (const TransformCurve& curve : m_curves)
    {
        Transform* target = curve.Path.empty() ? &root.GetTransform() : root.GetTransform().Find(curve.Path);
        if (target == nullptr)
            continue;
        const float value = curve.Curve.Evaluate(at);
        switch (curve.Property)
        {
        case TransformProperty::LocalPositionX:
            target->LocalPosition.x = value;
            break;
        case TransformProperty::LocalPositionY:
            target->LocalPosition.y = value;
            break;
        case TransformProperty::LocalPositionZ:
            target->LocalPosition.z = value;
            break;
        case TransformProperty::LocalScaleX:
            target->LocalScale.x = value;
            break;
        case TransformProperty::LocalScaleY:
            target->LocalScale.y = value;
            break;
        case TransformProperty::LocalScaleZ:
            target->LocalScale.z = value;
            break;
        case TransformProperty::LocalEulerX:
        case TransformProperty::LocalEulerY:
        case TransformProperty::LocalEulerZ:
        {
            auto turn = std::find_if(turns.begin(), turns.end(), [&](const Turn& t) { return t.Target == target; });
            // The first Euler curve of an object reads its present angles; later ones find this
            // entry and change only their own axis.
            if (turn == turns.end())
                turn = turns.insert(turns.end(), Turn{target, target->LocalRotation.EulerAngles()});
            if (curve.Property == TransformProperty::LocalEulerX)
                turn->Angles.x = value;
            else if (curve.Property == TransformProperty::LocalEulerY)
                turn->Angles.y = value;
            else
                turn->Angles.z = value;
            break;
        }
        }
    }
    // Written only after the loop, when every keyed angle has been gathered.
    for (const Turn& turn : turns)
        turn.Target->LocalRotation = Quaternion::Euler(turn.Angles);
    if (HasRootMotion())
    {
        // Takes the original time, not the wrapped one: RootMotionAt adds up whole cycles itself,
        // and a wrapped time would throw the root back at each loop. Coming last, this overwrites
        // any position or rotation that curves with an empty path gave the root; its scale stays
        // as keyed.
        const RootMotionPose pose = RootMotionAt(time);
        root.GetTransform().LocalPosition = pose.Position;
        root.GetTransform().LocalRotation = Quaternion::Euler({0.0f, pose.YawDegrees, 0.0f});
    }
}

} // namespace Ruvadi::Engine
