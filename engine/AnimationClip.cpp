#include "engine/AnimationClip.h"

#include "engine/GameObject.h"
#include "engine/Quaternion.h"
#include "engine/Transform.h"

#include <algorithm>
#include <cmath>

namespace Ruvadi::Engine
{

float AnimationClip::Length() const
{
    if (m_length > 0.0f || m_curves.empty())
        return m_length;
    float last = 0.0f;
    for (const TransformCurve& curve : m_curves)
        if (!curve.Curve.Keys().empty())
            last = std::max(last, curve.Curve.Keys().back().Time);
    return last;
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
    for (const Turn& turn : turns)
        turn.Target->LocalRotation = Quaternion::Euler(turn.Angles);
}

} // namespace Ruvadi::Engine
