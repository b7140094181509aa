#pragma once
// Holds the mesh an object shows, for the components that read it from the object (colliders, the AR kit's block
// meshes, whoever copies it). The renderer draws the mesh it is given itself. InstanceMesh gives the object a copy
// of its own to change (made at the first call; the shared mesh belongs to content). Main thread only.
//
//     object.AddComponent<MeshFilter>().SharedMesh = mesh;
//     filter.InstanceMesh()->SetTangents(tangents);   // this object only

#include "engine/Component.h"
#include "engine/Mesh.h"

#include <memory>

namespace Ruvadi::Engine
{

class MeshFilter final : public Component
{
public:
    std::shared_ptr<Mesh> SharedMesh;

    // The object's own copy of the shared mesh (which it becomes); null without a mesh.
    Mesh* InstanceMesh()
    {
        if (SharedMesh == nullptr)
            return nullptr;
        if (m_instance != SharedMesh)
        {
            m_instance = std::make_shared<Mesh>(*SharedMesh);
            SharedMesh = m_instance;
        }
        return m_instance.get();
    }

private:
    std::shared_ptr<Mesh> m_instance;
};

} // namespace Ruvadi::Engine
