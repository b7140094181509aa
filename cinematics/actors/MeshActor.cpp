/*
 * Supplies the mesh actor base with a hash, a name and a model instance, all of which depend on
 * the assembler in _mesh.
 */
#include "cinematics/actors/MeshActor.h"

#include "avatar/mesh/AbstractMeshData.h"
#include "avatar/mesh/IMeshAssembler.h"
#include "cinematics/XHash.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

#include <optional>

namespace Ruvadi::Cinematics::Actors
{

Core::Xfer::IXfer& MeshActor::XHash(Core::Xfer::IXfer& xfer) const
{
    return Cinematics::XHash(xfer, _mesh);
}

// m_meshName counts only while an assembler is set; without one the kind name is returned even if
// m_meshName is filled.
std::string MeshActor::GetAbstractActorName() const
{
    return _mesh != nullptr ? m_meshName : std::string(kKindName);
}

// The model is made at the zero position with no rotation, relative to root.
std::shared_ptr<Avatar::Mesh::IMeshInstance> MeshActor::CreateMeshInstance(Engine::GameObject* root,
                                                                           const std::string& /*layerOverride*/) const
{
    if (_mesh == nullptr || root == nullptr)
        return nullptr;
    // The base puts the model on its layer afterwards.
    return _mesh->CreateInstance(
        Avatar::Mesh::AbstractMeshData(Engine::Vector3{}, Engine::Quaternion::Identity(), &root->GetTransform()),
        std::nullopt);
}

} // namespace Ruvadi::Cinematics::Actors
