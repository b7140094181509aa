#include "combat/presentation/board/CombatCamera.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace Ruvadi::Combat::Presentation
{

namespace
{

// The engine's tests for "equal to zero" and "equal to the identity" (the squared length of 1e-5 in single
// precision, and a dot product with the identity close to 1).
constexpr float kZeroSquaredLength = 9.9999994e-11f;
constexpr float kIdentityDot = 0.999999f;

[[nodiscard]] bool IsZero(Engine::Quaternion q)
{
    return q.x == 0.0f && q.y == 0.0f && q.z == 0.0f && q.w == 0.0f;
}

[[nodiscard]] bool IsIdentity(Engine::Quaternion q)
{
    return q.w > kIdentityDot; // the dot product with the identity
}

} // namespace

void CombatCamera::ResetTargetTransform(Engine::Transform* newTarget, const Ruvadi::Core::Geometry::Xform& offset)
{
    Engine::Transform& rig = Owner().GetTransform();
    Engine::Transform* const parent = newTarget != nullptr ? newTarget : _rootTransform;
    const Engine::Vector3 worldPosition = rig.Position();
    const Engine::Quaternion worldRotation = rig.Rotation();
    rig.SetParent(parent);
    rig.SetPositionAndRotation(worldPosition, worldRotation);

    if (offset.Position.SqrMagnitude() < kZeroSquaredLength)
        rig.LocalPosition = Engine::Vector3::Zero();
    else
        rig.SetPositionAndRotation(offset.Position, rig.Rotation());

    // A rotation of four zeros is no rotation at all: applied as a world rotation it would collapse the rig's axes,
    // so it counts as the identity, as an offset that was never set does.
    if (IsZero(offset.Rotation) || IsIdentity(offset.Rotation))
        rig.LocalRotation = Engine::Quaternion::Identity();
    else
        rig.SetRotation(offset.Rotation.Normalized());
}

std::shared_ptr<Engine::Component> CombatCamera::Clone() const
{
    // The root is a reference into the scene, which a copy's scene sets again.
    return std::make_shared<CombatCamera>();
}

} // namespace Ruvadi::Combat::Presentation
