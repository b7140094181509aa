#pragma once
// Draws a mesh made to be skinned to a skeleton. Until skinning arrives the mesh keeps its bind pose: its vertices as
// the mesh holds them, placed by the object's transform, seen by the cameras whose culling mask holds the object's
// layer, exactly as a mesh renderer draws them. The mesh and the material are shared with whoever built them. The
// renderer keeps a weight (0 to 100) for each of the mesh's blend shapes, by index; BlendedVertices mixes them in.
// Main thread only.
//
//     auto& renderer = object.AddComponent<SkinnedMeshRenderer>();
//     renderer.SetSharedMesh(mesh);
//     renderer.SetBlendShapeWeight(mesh->GetBlendShapeIndex("Morph.Nose_Long"), 100.0f);

#include "engine/MeshDrawer.h"
#include "engine/Vector3.h"

#include <memory>
#include <vector>

namespace Ruvadi::Engine
{

class Transform;

class SkinnedMeshRenderer final : public MeshDrawer
{
public:
    static constexpr const char* kTypeName = "Ruvadi.Engine.SkinnedMeshRenderer";
    static constexpr const char* kModuleName = "ruvadi_engine";

    [[nodiscard]] Mesh* SharedMesh() const { return DrawnMesh(); }
    // A new mesh starts every weight at 0.
    void SetSharedMesh(std::shared_ptr<Mesh> mesh);

    // An index outside the mesh's shapes, or a weight that is not finite, is refused with an error.
    bool SetBlendShapeWeight(int index, float weight);
    // 0 outside the mesh's shapes.
    [[nodiscard]] float GetBlendShapeWeight(int index) const;
    // The mesh's uploaded vertices with every shape's offsets mixed in by weight / 100.
    [[nodiscard]] std::vector<Vector3> BlendedVertices() const;

    // The skeleton's joints in the mesh's bone order, as the model set them up (not owned; the skeleton lives
    // under the same model).
    std::vector<Transform*> Bones;

private:
    std::vector<float> m_weights; // by shape index; shorter than the shapes until set
};

} // namespace Ruvadi::Engine
