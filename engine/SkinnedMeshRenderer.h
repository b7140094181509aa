#pragma once
// Draws a mesh skinned to a skeleton in its current pose. The renderer keeps a weight (0 to 100) for each of the
// mesh's blend shapes, by index, and the skeleton's joints in the mesh's bone order. Posing is linear blend skinning
// on the CPU: the blend shapes are mixed in first, then each vertex is moved by up to four bones, each bone's share
// being its weight times the bone's current local-to-world matrix times its bind pose, brought back into the
// renderer's own space. A mesh without bone weights, or a renderer without bones, keeps its blended bind pose. Each
// sub-mesh draws with the material of its slot; the object's transform places the result and its layer decides
// which cameras see it. The mesh and the materials are shared with whoever built them. Main thread only.
//
//     auto& renderer = object.AddComponent<SkinnedMeshRenderer>();
//     renderer.SetSharedMesh(mesh);
//     renderer.Bones = {hips, spine, head};
//     renderer.SetBlendShapeWeight(mesh->GetBlendShapeIndex("Morph.Nose_Long"), 100.0f);
//     renderer.BakeMesh(posed);   // the pose as it is drawn now

#include "engine/MeshDrawer.h"
#include "engine/Vector3.h"
#include "engine/Vector4.h"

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

    // The current pose in the renderer's own space (what is drawn, before the object's transform): the uploaded
    // vertices and normals, blended, then skinned. A bone index outside the bones or the bind poses, or a bone that
    // is gone, adds nothing; a vertex that no bone moves keeps its blended place.
    struct Pose
    {
        std::vector<Vector3> Vertices;
        std::vector<Vector3> Normals;
        std::vector<Vector4> Tangents;
    };
    [[nodiscard]] Pose CurrentPose() const;
    // Fills target with the posed mesh: the current pose's vertices, normals and tangents and the mesh's texture
    // coordinates, colours, sub-meshes and index format, readable, without bones, weights or blend shapes (they
    // are baked in). Nothing is written without a mesh.
    void BakeMesh(Mesh& target) const;

    // The skeleton's joints in the mesh's bone order, as the model set them up (not owned; the skeleton lives
    // under the same model). Empty entries are allowed (a bone not found when rebinding).
    std::vector<Transform*> Bones;
    // The joint the skeleton hangs from (bounds are taken around it on a device); not owned, may be null.
    Transform* RootBone = nullptr;
    // Keep posing while no camera sees the renderer (a device skips that otherwise; here it is a recorded flag).
    bool UpdateWhenOffscreen = false;

    // A copy for a copied object: the same mesh, materials, weights, flags and bones; once the tree is copied the
    // bones and the root bone that lie inside it are the copied skeleton's, those outside it stay shared.
    [[nodiscard]] std::shared_ptr<Component> Clone() const override;
    void OnCloned(const CloneMap& copies) override;

private:
    std::vector<float> m_weights; // by shape index; shorter than the shapes until set
};

} // namespace Ruvadi::Engine
