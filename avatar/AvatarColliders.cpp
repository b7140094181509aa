/*
 * Finds the body's capsule collider for a given type, through a direct reference or, on a copied
 * body, by its path below the owner. The Clone methods carry over the content settings that a copy
 * needs.
 */
#include "avatar/AvatarColliders.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace Ruvadi::Avatar
{

Engine::CapsuleCollider* AvatarColliderInfo::GetMatchingCollider(AvatarCollider type) const
{
    // The first entry of the type decides: if it yields no collider, later entries of that type
    // are not tried.
    for (const AvatarColliderList& entry : AvatarColliders)
        if (entry.ColliderType == type)
        {
            if (Engine::CapsuleCollider* collider = entry.Collider.Get())
                return collider;
            if (entry.ColliderPath.empty() || IsDestroyed())
                return nullptr;
            const Engine::Transform* node = Owner().GetTransform().Find(entry.ColliderPath);
            return node != nullptr ? node->Owner().GetComponent<Engine::CapsuleCollider>() : nullptr;
        }
    return nullptr;
}

std::shared_ptr<Engine::Component> AvatarColliderInfo::Clone() const
{
    auto copy = std::make_shared<AvatarColliderInfo>();
    // The reference is left empty on purpose, which sends the copy's lookup to the path under its
    // own owner.
    for (const AvatarColliderList& entry : AvatarColliders)
        copy->AvatarColliders.push_back({entry.ColliderType, {}, entry.ColliderPath});
    return copy;
}

std::shared_ptr<Engine::Component> AvatarPartColliders::Clone() const
{
    auto copy = std::make_shared<AvatarPartColliders>();
    copy->PartColliders = PartColliders;
    copy->AttachWithWeights = AttachWithWeights;
    return copy;
}

} // namespace Ruvadi::Avatar
