#include "engine/SkinnedMeshRenderer.h"

#include "engine/GameObject.h"
#include "engine/MeshRenderer.h"

namespace Ruvadi::Engine
{

Vector3 SkinnedMeshRenderer::WorldBoundsCentre() const
{
    return MeshWorldBoundsCentre(m_mesh.get(), Owner().GetTransform());
}

} // namespace Ruvadi::Engine
