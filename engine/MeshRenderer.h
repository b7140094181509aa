#pragma once
// Draws a mesh with a material in the world: the object's transform places it and its layer decides which cameras
// see it. The mesh and the material are shared with whoever built them. Main thread only.
//
//     auto& renderer = object.AddComponent<MeshRenderer>();
//     renderer.SetMesh(mesh);
//     renderer.SetMaterial(material);

#include "engine/MeshDrawer.h"

#include <memory>

namespace Ruvadi::Engine
{

class MeshRenderer final : public MeshDrawer
{
public:
    [[nodiscard]] Mesh* GetMesh() const { return DrawnMesh(); }
    void SetMesh(std::shared_ptr<Mesh> mesh) { SetDrawnMesh(std::move(mesh)); }
    // Lets go of the mesh and hands the renderer's share of it to the caller (null without one), as SetMesh(nullptr)
    // would but for a caller that wants to know whether it now holds the last share.
    [[nodiscard]] std::shared_ptr<Mesh> TakeMesh() { return ReleaseDrawnMesh(); }
    // A copy for a copied object: the same mesh and shared materials.
    [[nodiscard]] std::shared_ptr<Component> Clone() const override;
};

} // namespace Ruvadi::Engine
