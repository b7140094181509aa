/*
 * Turns one projectile touch into its results for the shot, the screen and the obstacle. The
 * standard and the effect handler first resolve the touched body to a RiftRescueObject and act on
 * its reaction or type; the physics handler works on its own owner instead and needs no
 * RiftRescueObject. The handlers share no state: each takes what it needs from the collision data.
 * The lookup and cloning of RiftRescueObject are defined here too.
 */
#include "activities/riftrescue/RiftRescueCollisionHandlers.h"

#include "activities/riftrescue/IRiftRescueObjectDestroyer.h"
#include "activities/riftrescue/IRiftRescueObstacleController.h"
#include "activities/riftrescue/RiftRescueObject.h"
#include "activities/riftrescue/RiftRescueProjectile.h"
#include "boot/services/IPoolingManager.h"
#include "boot/services/PoolObject.h"
#include "core/Singleton.h"
#include "engine/GameObject.h"
#include "engine/Rigidbody.h"
#include "engine/Transform.h"

namespace Ruvadi::Activities::RiftRescue
{
namespace
{

// The object a touch stands for: the first RiftRescueObject on the touched body or below it.
RiftRescueObject* TouchedObject(const RiftRescueCollisionData& data)
{
    // The search starts at the body's transform, not at the collider touched; a touch without a
    // body stands for no object.
    const Engine::Transform* body = data.Hit.BodyTransform();
    return body != nullptr ? RiftRescueObject::FindOn(body->Owner()) : nullptr;
}

// Tests each component by dynamic_cast, so T can be an interface. The first match in component
// order wins; children are not searched, and no match gives null.
template <typename T> T* FirstOf(const Engine::GameObject& object)
{
    for (const auto& component : object.Components())
        if (auto* found = dynamic_cast<T*>(component.get()))
            return found;
    return nullptr;
}

} // namespace

RiftRescueObject* RiftRescueObject::FindOn(const Engine::GameObject& object)
{
    // Depth first as the engine's lookup below an object, walked here without a list: every touch asks.
    if (!object.ActiveInHierarchy())
        return nullptr;
    // The object itself wins over its children, and an earlier child's whole subtree over a later
    // child. An inactive object hides everything below it.
    if (auto* found = object.GetComponent<RiftRescueObject>())
        return found;
    for (const Engine::Transform* child : object.GetTransform().Children())
        if (auto* found = FindOn(child->Owner()))
            return found;
    return nullptr;
}

std::shared_ptr<Engine::Component> RiftRescueObject::Clone() const
{
    return std::make_shared<RiftRescueObject>(_projectileReactionType, objectType);
}

void RiftRescueStandardProjectileCollisionHandler::OnProjectileCollision(const RiftRescueCollisionData& collisionData)
{
    RiftRescueObject* touched = TouchedObject(collisionData);
    RiftRescueProjectile* projectile = collisionData.Projectile;
    if (touched == nullptr || projectile == nullptr)
        return;
    switch (touched->GetProjectileReactionType())
    {
    case ProjectileReactionType::Destroys:
        projectile->DoDestroy(touched);
        break;
    case ProjectileReactionType::Reflects:
    {
        // Mirrors the flight at the surface; the length is kept as long as the normal is a unit
        // vector. With d = (0.6, 0, 0.8) and n = (0, 0, -1), d . n is -0.8, so the result is d +
        // 1.6 n = (0.6, 0, -0.8).
        const Engine::Vector3 d = projectile->MovementDirection().Direction;
        const Engine::Vector3 n = collisionData.Hit.Normal;
        const Engine::Vector3 point = collisionData.Hit.Point;
        Engine::Transform& transform = projectile->Owner().GetTransform();
        // The projectile moves to the same point that becomes the new ray's origin, so its place
        // and its path agree; its rotation is left as it was.
        transform.SetPositionAndRotation(point, transform.Rotation());
        projectile->SetMovementDirection(
            Engine::Ray{.Origin = point, .Direction = d - n * (2.0f * Engine::Vector3::Dot(d, n))});
        break;
    }
    case ProjectileReactionType::None:
        break;
    }
}

std::shared_ptr<Engine::Component> RiftRescueStandardProjectileCollisionHandler::Clone() const
{
    return std::make_shared<RiftRescueStandardProjectileCollisionHandler>();
}

void RiftRescueCollisionVFXHandler::OnProjectileCollision(const RiftRescueCollisionData& collisionData)
{
    const RiftRescueObject* touched = TouchedObject(collisionData);
    if (touched == nullptr)
        return;
    // Only ObjectType::Target gets the target's effect; a SecondaryTarget counts as a non-target
    // here.
    const std::string& id =
        touched->GetObjectType() == ObjectType::Target ? _targetCollisionVFXId : _nonTargetCollisionVFXId;
    if (id.empty())
        return;
    // A missing pool logs its own error and gives nothing: no effect is shown.
    Boot::Services::PoolObject* effect =
        Core::Singleton<Boot::Services::IPoolingManager>::Require().GetPooledObject(id, -1.0f);
    if (effect == nullptr)
        return;
    Engine::Transform& transform = effect->Owner().GetTransform();
    // Placed while still being set up, before SetActive and Init, so that neither runs with the
    // effect at the place of its previous use.
    transform.SetPositionAndRotation(collisionData.Hit.Point, transform.Rotation());
    effect->Owner().SetActive(true);
    effect->Init();
}

std::shared_ptr<Engine::Component> RiftRescueCollisionVFXHandler::Clone() const
{
    // Both ids are strings, so swapping them would still compile: the constructor takes the
    // non-target id first.
    return std::make_shared<RiftRescueCollisionVFXHandler>(_nonTargetCollisionVFXId, _targetCollisionVFXId);
}

void RiftRescuePhysicsObstacleCollisionHandler::OnProjectileCollision(const RiftRescueCollisionData& collisionData)
{
    Engine::GameObject& obstacle = Owner();
    // The mover is stopped before the push, so that it does not go on steering the obstacle
    // against the impulse.
    if (auto* mover = FirstOf<IRiftRescueObstacleController>(obstacle))
        mover->SetEnabled(false);
    if (auto* body = obstacle.GetComponent<Engine::Rigidbody>(); body != nullptr && collisionData.Projectile != nullptr)
    {
        const RiftRescueProjectile& projectile = *collisionData.Projectile;
        // A zero direction normalises to zero: no push.
        const Engine::Vector3 push = projectile.MovementDirection().Direction.Normalized() * projectile.Speed();
        // Normalising first makes the impulse depend on the speed alone: a direction of (0, 0, 2)
        // at speed 10 pushes with (0, 0, 10). Without a projectile only the push is skipped; the
        // obstacle still goes.
        body->AddImpulseAtPosition(push, collisionData.Hit.Point);
    }
    DoDestroy();
}

void RiftRescuePhysicsObstacleCollisionHandler::OnCollisionEnter(const Engine::Collision& /*collision*/)
{
    OnBodyCollision();
}

void RiftRescuePhysicsObstacleCollisionHandler::OnBodyCollision()
{
    DoDestroy();
}

// Shared end of both ways in, a shot's touch and a contact of the obstacle's own body. How the
// obstacle disappears is left to the destroyer found on the same object.
void RiftRescuePhysicsObstacleCollisionHandler::DoDestroy()
{
    if (auto* destroyer = FirstOf<IRiftRescueObjectDestroyer>(Owner()))
        destroyer->DoDestroy();
}

std::shared_ptr<Engine::Component> RiftRescuePhysicsObstacleCollisionHandler::Clone() const
{
    return std::make_shared<RiftRescuePhysicsObstacleCollisionHandler>();
}

} // namespace Ruvadi::Activities::RiftRescue
