#pragma once
// What the components that draw a mesh with a material share (mesh renderers, and skinned mesh renderers in their
// bind pose): the mesh and the material, both shared with whoever built them, and where the mesh's bounds lie. The
// object's transform places the mesh and its layer decides which cameras see it. Main thread only.

#include "engine/Component.h"
#include "engine/Vector3.h"

#include <memory>

namespace Ruvadi::Engine
{

class Material;
class Mesh;

class MeshDrawer : public Component
{
public:
    // The mesh drawn (each kind of drawer names it its own way).
    [[nodiscard]] Mesh* DrawnMesh() const { return m_mesh.get(); }
    // Null draws with a default material: white, opaque, back faces culled.
    [[nodiscard]] Material* GetMaterial() const { return m_material.get(); }
    void SetMaterial(std::shared_ptr<Material> material) { m_material = std::move(material); }

    // The centre of the box around the mesh's uploaded vertices, in world space (the object's position without a
    // mesh or vertices); vertices that are not finite are left out of the box.
    [[nodiscard]] Vector3 WorldBoundsCentre() const;

protected:
    MeshDrawer() = default;
    void SetDrawnMesh(std::shared_ptr<Mesh> mesh) { m_mesh = std::move(mesh); }

private:
    std::shared_ptr<Mesh> m_mesh;
    std::shared_ptr<Material> m_material;
};

} // namespace Ruvadi::Engine
