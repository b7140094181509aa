#pragma once
// Draws a mesh with a material in the world: the object's transform places it and its layer decides which cameras
// see it. The mesh and the material are shared with whoever built them. Main thread only.
//
//     auto& renderer = object.AddComponent<MeshRenderer>();
//     renderer.SetMesh(mesh);
//     renderer.SetMaterial(material);

#include "engine/RendererComponent.h"
#include "engine/Vector3.h"

#include <memory>

namespace Ruvadi::Engine
{

class Material;
class Mesh;

class MeshRenderer final : public RendererComponent
{
public:
    [[nodiscard]] Mesh* GetMesh() const { return m_mesh.get(); }
    void SetMesh(std::shared_ptr<Mesh> mesh) { m_mesh = std::move(mesh); }
    // Null draws with a default material: white, opaque, back faces culled.
    // The first material slot (the renderer's instance once Materials() was asked for).
    [[nodiscard]] Material* GetMaterial() const { return FirstMaterial(); }
    void SetMaterial(std::shared_ptr<Material> material) { SetFirstMaterial(std::move(material)); }

    // The centre of the box around the mesh's uploaded vertices, in world space (the object's position without a
    // mesh or vertices); vertices that are not finite are left out of the box.
    [[nodiscard]] Vector3 WorldBoundsCentre() const;

private:
    std::shared_ptr<Mesh> m_mesh;
};

} // namespace Ruvadi::Engine
