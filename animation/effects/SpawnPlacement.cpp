/*
 * Gives a spawned object its starting pose, either by a short attachment to a model's attach point
 * or by parenting it to the source. Both ways apply the same local offset, and the attach point
 * way also returns the transform from which the flight begins.
 */
#include "animation/effects/SpawnPlacement.h"

#include "avatar/mesh/IAttachPointProvider.h"
#include "avatar/mesh/IAttachable.h"
#include "core/LogGroup.h"
#include "engine/GameObject.h"
#include "engine/Quaternion.h"
#include "engine/Transform.h"

namespace Ruvadi::Animation::Effects
{

Engine::Transform& SpawnPlacement::AtAttachPoint(Avatar::Mesh::IAttachPointProvider& provider,
                                                 Avatar::Mesh::IAttachable& attachable, Engine::Transform& src,
                                                 Avatar::Mesh::AttachPoint defaultAttach, std::string_view actionName,
                                                 const Core::LogGroup& log) const
{
    Avatar::Mesh::AttachPoint point = Point;
    if (point == Avatar::Mesh::AttachPoint::_Use_Default)
        point = defaultAttach;
    // Neither side named a point. This just warns; the provider is still called with _Use_Default.
    if (point == Avatar::Mesh::AttachPoint::_Use_Default)
        log.Warning("'{0}' neither action '{1}' nor the event dispatcher define a valid attach point",
                    src.Owner().Name(), actionName);
    provider.Attach(point, attachable);
    Engine::Transform& attachTransform = attachable.AttachTransform();
    // Must follow Attach, because the offset is relative to the parent that Attach gives.
    attachTransform.LocalPosition = LocalPosition;
    attachTransform.LocalRotation = Engine::Quaternion::Euler(LocalRotation);
    // Replaces the local rotation just written, while the position offset stays.
    if (RotationOverride != Avatar::Mesh::AttachPoint::None && provider.Has(RotationOverride))
        attachTransform.SetRotation(provider.Query(RotationOverride).Rotation);
    // Read before Detach, which takes the attachable off this parent.
    Engine::Transform* start = attachTransform.Parent() != nullptr ? attachTransform.Parent() : &src;
    provider.Detach(attachable);
    return *start;
}

void SpawnPlacement::UnderRoot(Engine::Transform& object, Engine::Transform& src) const
{
    object.SetParent(&src);
    object.LocalPosition = LocalPosition;
    object.LocalRotation = Engine::Quaternion::Euler(LocalRotation);
}

} // namespace Ruvadi::Animation::Effects
