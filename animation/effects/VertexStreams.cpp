/*
 * Each Awake fetches the mesh from the owner's mesh filter, works out one point and fills a whole
 * stream with it, one equal entry per vertex, and leaves the object alone when there is no filter
 * or mesh; Clone copies only settings, so baking is left to the copy's own Awake.
 */
#include "animation/effects/VertexStreams.h"

#include "engine/GameObject.h"
#include "engine/Mesh.h"
#include "engine/MeshFilter.h"
#include "engine/Transform.h"

#include <vector>

namespace Ruvadi::Animation::Effects
{

void SetShaderRotationPoint::Awake()
{
    auto* filter = Owner().GetComponent<Engine::MeshFilter>();
    Engine::Mesh* mesh = filter != nullptr ? filter->InstanceMesh() : nullptr;
    if (mesh == nullptr)
        return;
    Engine::Vector3 point;
    if (useWorldPosition)
        point = Owner().GetTransform().Position();
    else
    {
        // With rotationPoint at local (1, 0, 0) and the object at (5, 0, 0), a static object bakes
        // (6, 0, 0) and a moving one (1, 0, 0).
        if (rotationPoint != nullptr)
            point = rotationPoint->LocalPosition;
        if (objectIsStatic)
            point = point + Owner().GetTransform().Position();
    }
    mesh->SetUVs(channel, std::vector<Engine::Vector4>(mesh->Vertices().size(), {point.x, point.y, point.z, 0.0f}));
}

std::shared_ptr<Engine::Component> SetShaderRotationPoint::Clone() const
{
    auto copy = std::make_shared<SetShaderRotationPoint>();
    copy->rotationPoint = rotationPoint;
    copy->channel = channel;
    copy->useWorldPosition = useWorldPosition;
    copy->objectIsStatic = objectIsStatic;
    return copy;
}

void SetVertexStream::Awake()
{
    auto* filter = Owner().GetComponent<Engine::MeshFilter>();
    Engine::Mesh* mesh = filter != nullptr ? filter->InstanceMesh() : nullptr;
    if (mesh == nullptr)
        return;
    const Engine::Vector3 at = Owner().GetTransform().Position();
    mesh->SetTangents(std::vector<Engine::Vector4>(mesh->Vertices().size(), {at.x, at.y, at.z, 0.0f}));
}

std::shared_ptr<Engine::Component> SetVertexStream::Clone() const
{
    // The class has no settings, so a new instance is a full copy.
    return std::make_shared<SetVertexStream>();
}

} // namespace Ruvadi::Animation::Effects
