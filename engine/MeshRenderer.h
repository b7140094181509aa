#pragma once
// Draws a mesh with a material in the world: the object's transform places it and its layer decides which cameras
// see it. The mesh and the material are shared with whoever built them. Main thread only.
//
//     auto& renderer = object.AddComponent<MeshRenderer>();
//     renderer.SetMesh(mesh);
//     renderer.SetMaterial(material);

#include "engine/Component.h"
#include "engine/Vector3.h"

#include <memory>

namespace Ruvadi::Engine
{

class Material;
class Mesh;
class Transform;

// The centre of the box around a mesh's uploaded vertices, in world space as the transform places them (the
// transform's position without a mesh or vertices); vertices that are not finite are left out of the box.
[[nodiscard]] Vector3 MeshWorldBoundsCentre(const Mesh* mesh, const Transform& transform);

class MeshRenderer final : public Component
{
public:
    [[nodiscard]] Mesh* GetMesh() const { return m_mesh.get(); }
    void SetMesh(std::shared_ptr<Mesh> mesh) { m_mesh = std::move(mesh); }
    // Null draws with a default material: white, opaque, back faces culled.
    [[nodiscard]] Material* GetMaterial() const { return m_material.get(); }
    void SetMaterial(std::shared_ptr<Material> material) { m_material = std::move(material); }

    // MeshWorldBoundsCentre of the mesh, placed by the object's transform.
    [[nodiscard]] Vector3 WorldBoundsCentre() const;

private:
    std::shared_ptr<Mesh> m_mesh;
    std::shared_ptr<Material> m_material;
};

} // namespace Ruvadi::Engine
