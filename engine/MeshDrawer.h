#pragma once
// What the components that draw a mesh with materials share (mesh renderers, and skinned mesh renderers in their
// current pose): the mesh, shared with whoever built it, the first material slot of the renderer's materials, and
// where the mesh's bounds lie. The
// object's transform places the mesh and its layer decides which cameras see it. Main thread only.

#include "engine/RendererComponent.h"
#include "engine/Vector3.h"

#include <memory>
#include <utility>

namespace Ruvadi::Engine
{

class Material;
class Mesh;

class MeshDrawer : public RendererComponent
{
public:
    // The mesh drawn (each kind of drawer names it its own way).
    [[nodiscard]] Mesh* DrawnMesh() const { return m_mesh.get(); }
    // Null draws with a default material: white, opaque, back faces culled. The first material slot (the
    // renderer's instance once Materials() was asked for).
    [[nodiscard]] Material* GetMaterial() const { return FirstMaterial(); }
    void SetMaterial(std::shared_ptr<Material> material) { SetFirstMaterial(std::move(material)); }

    // The centre of the box around the mesh's uploaded vertices, in world space (the object's position without a
    // mesh or vertices); vertices that are not finite are left out of the box.
    [[nodiscard]] Vector3 WorldBoundsCentre() const;
    // The axis-aligned world box around the eight corners of the mesh's box as the transform places them.
    [[nodiscard]] Bounds WorldBounds() const override;

protected:
    MeshDrawer() = default;
    void SetDrawnMesh(std::shared_ptr<Mesh> mesh) { m_mesh = std::move(mesh); }
    [[nodiscard]] const std::shared_ptr<Mesh>& DrawnMeshShare() const { return m_mesh; }
    [[nodiscard]] std::shared_ptr<Mesh> ReleaseDrawnMesh() { return std::exchange(m_mesh, nullptr); }

private:
    std::shared_ptr<Mesh> m_mesh;
};

} // namespace Ruvadi::Engine
