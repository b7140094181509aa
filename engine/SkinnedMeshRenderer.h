#pragma once
// Draws a mesh made to be skinned to a skeleton. Until skinning arrives the mesh keeps its bind pose: its vertices as
// the mesh holds them, placed by the object's transform, seen by the cameras whose culling mask holds the object's
// layer, exactly as a mesh renderer draws them. The mesh and the material are shared with whoever built them. Main
// thread only.
//
//     auto& renderer = object.AddComponent<SkinnedMeshRenderer>();
//     renderer.SetSharedMesh(mesh);
//     renderer.SetMaterial(material);

#include "engine/MeshDrawer.h"

#include <memory>

namespace Ruvadi::Engine
{

class SkinnedMeshRenderer final : public MeshDrawer
{
public:
    static constexpr const char* kTypeName = "Ruvadi.Engine.SkinnedMeshRenderer";
    static constexpr const char* kModuleName = "ruvadi_engine";

    [[nodiscard]] Mesh* SharedMesh() const { return DrawnMesh(); }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh) { SetDrawnMesh(std::move(mesh)); }
};

} // namespace Ruvadi::Engine
