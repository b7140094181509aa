#pragma once
// Draws a mesh made to be skinned to a skeleton. Until skinning arrives the mesh keeps its bind pose: its vertices as
// the mesh holds them, placed by the object's transform, seen by the cameras whose culling mask holds the object's
// layer, exactly as a mesh renderer draws them. The mesh and the material are shared with whoever built them. Main
// thread only.
//
//     auto& renderer = object.AddComponent<SkinnedMeshRenderer>();
//     renderer.SetSharedMesh(mesh);
//     renderer.SetMaterial(material);

#include "engine/Component.h"
#include "engine/Vector3.h"

#include <memory>

namespace Ruvadi::Engine
{

class Material;
class Mesh;

class SkinnedMeshRenderer final : public Component
{
public:
    [[nodiscard]] Mesh* SharedMesh() const { return m_mesh.get(); }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh) { m_mesh = std::move(mesh); }
    // Null draws with a default material: white, opaque, back faces culled.
    [[nodiscard]] Material* GetMaterial() const { return m_material.get(); }
    void SetMaterial(std::shared_ptr<Material> material) { m_material = std::move(material); }

    // The centre of the box around the mesh's uploaded vertices in the bind pose, in world space.
    [[nodiscard]] Vector3 WorldBoundsCentre() const;

private:
    std::shared_ptr<Mesh> m_mesh;
    std::shared_ptr<Material> m_material;
};

} // namespace Ruvadi::Engine
