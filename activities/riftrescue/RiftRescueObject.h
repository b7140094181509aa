#pragma once
// What a rift rescue projectile touched: the component on every object a projectile can hit, authored with the kind
// of object it is and how a projectile reacts to it. The standard collision handler ends a flight on a `Destroys`
// object (a hit on it) and bends it off a `Reflects` one; the gameplay logic counts a shot as a hit through objects
// of type `Target` and as neither hit nor miss through `SecondaryTarget`. Main thread only.
//
//     auto& monster = object.AddComponent<RiftRescueObject>(ProjectileReactionType::Destroys, ObjectType::Target);

#include "engine/Component.h"

#include <memory>

namespace Ruvadi::Activities::RiftRescue
{

enum class ObjectType
{
    None = 0,
    Target = 1,
    SecondaryTarget = 2,
    Obstacle = 3,
};

enum class ProjectileReactionType
{
    None = 0,
    Reflects = 1,
    Destroys = 2,
};

class RiftRescueObject final : public Engine::Component
{
public:
    RiftRescueObject() = default;
    RiftRescueObject(ProjectileReactionType reaction, ObjectType type)
        : _projectileReactionType(reaction), objectType(type)
    {
    }

    [[nodiscard]] ProjectileReactionType GetProjectileReactionType() const { return _projectileReactionType; }
    [[nodiscard]] ObjectType GetObjectType() const { return objectType; }

    // Authored values (the content's).
    ProjectileReactionType _projectileReactionType = ProjectileReactionType::None;
    ObjectType objectType = ObjectType::None;

    // The first on the object or below it (active objects only), or null: what a touched body stands for.
    [[nodiscard]] static RiftRescueObject* FindOn(const Engine::GameObject& object);

protected:
    [[nodiscard]] std::shared_ptr<Engine::Component> Clone() const override;
};

} // namespace Ruvadi::Activities::RiftRescue
