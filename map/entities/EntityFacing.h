#pragma once
// The facing tween of an entity's character: turns a transform about the vertical axis toward the player, taking
// the half-turn time for 180 degrees and proportionally less for a smaller turn. Main thread only.
//
//     StopFacingTween(m_facing);
//     m_facing = StartFacingTween(tweens, *_heroParent, playerPosition, _heroHalfRotationSecs, _heroRotationEase);

#include "engine/Vector3.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"

namespace Ruvadi::Engine
{
class TweenLibrary;
class Transform;
} // namespace Ruvadi::Engine

namespace Ruvadi::Map::Entities
{

// Degrees between the transform's forward and the direction to the point; 0 when either is (almost) zero.
[[nodiscard]] float FacingAngleDegrees(const Engine::Transform& transform, Engine::Vector3 point);
// Stops the turn while it still plays and forgets its handle. A turn that reached the player's direction is already
// back in the library's pool, and its handle names nothing any more: it is only forgotten.
void StopFacingTween(Engine::TweenHandle& facing);
[[nodiscard]] Engine::TweenHandle StartFacingTween(Engine::TweenLibrary& tweens, Engine::Transform& transform,
                                                   Engine::Vector3 point, float halfRotationSeconds, Engine::Ease ease);

} // namespace Ruvadi::Map::Entities
