/*
 * Awake subscribes to the camera poses, OnChannel turns the owner as they arrive, and OnDestroy
 * ends the subscription.
 */
#include "map/entities/MapBillboard.h"

#include "core/StaticCh.h"
#include "engine/GameObject.h"
#include "engine/Quaternion.h"
#include "engine/Transform.h"

namespace Ruvadi::Map::Entities
{

void MapBillboard::Awake()
{
    _subscriptions = Core::StaticCh<MapCameraLocation>::Subscribe(*this);
}

Core::ChListenerResult MapBillboard::OnChannel(const MapCameraLocation& location)
{
    // The channel may still hold the listener in the frame its object goes.
    if (IsDestroyed() || Owner().IsDestroyed())
        return Core::ChListenerResult::RemoveListener;
    auto& transform = Owner().GetTransform();
    const Engine::Vector3 position = transform.Position();
    const Engine::Vector3 camera = location.Location();
    // Looking away mirrors the camera through the object: with the object at 3 and the camera at 1
    // the target is 5, so forward is +2 instead of -2.
    const Engine::Vector3 target = _lookAway ? position * 2.0f - camera : camera;
    const Engine::Vector3 forward = target - position;
    // A camera at the object's own position gives no direction, so the last rotation stays.
    if (forward.SqrMagnitude() > 0.0f)
        transform.SetRotation(Engine::Quaternion::LookRotation(forward, Engine::Vector3::Up()));
    return Core::ChListenerResult::KeepListener;
}

void MapBillboard::OnDestroy()
{
    _subscriptions.Dispose();
}

} // namespace Ruvadi::Map::Entities
