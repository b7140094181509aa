/*
 * Turns a transform about the vertical axis to face a point, with the measured angle setting how
 * long the tween lasts.
 */
#include "map/entities/EntityFacing.h"

#include "engine/Quaternion.h"
#include "engine/Transform.h"
#include "engine/tween/TweenShortcuts.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Ruvadi::Map::Entities
{

float FacingAngleDegrees(const Engine::Transform& transform, Engine::Vector3 point)
{
    Engine::Vector3 direction = point - transform.Position();
    // A point nearer than 0.00001 becomes the zero vector, so the length check below returns 0
    // instead of dividing by almost nothing.
    direction = direction.Magnitude() > 0.00001f ? direction.Normalized() : Engine::Vector3{};
    const Engine::Vector3 forward = transform.Rotation() * Engine::Vector3::Forward();
    const float lengths = direction.Magnitude() * forward.Magnitude();
    if (lengths < 1e-15f)
        return 0.0f;
    // Rounding can push the quotient just past 1 or -1, where acos would return NaN.
    const float cosine = std::clamp(Engine::Vector3::Dot(direction, forward) / lengths, -1.0f, 1.0f);
    return std::acos(cosine) * 180.0f / std::numbers::pi_v<float>;
}

void StopFacingTween(Engine::TweenHandle& facing)
{
    if (facing.IsActive())
        facing.Kill();
    facing = Engine::TweenHandle();
}

Engine::TweenHandle StartFacingTween(Engine::TweenLibrary& tweens, Engine::Transform& transform, Engine::Vector3 point,
                                     float halfRotationSeconds, Engine::Ease ease)
{
    // With halfRotationSeconds 0.5, a 90 degree angle gives 90 / 180 * 0.5 = 0.25 seconds.
    const double duration = FacingAngleDegrees(transform, point) / 180.0 * halfRotationSeconds;
    auto tween = Engine::LookAt(tweens, transform, point, duration, Engine::AxisConstraint::Y);
    tween.SetEase(ease);
    return tween;
}

} // namespace Ruvadi::Map::Entities
