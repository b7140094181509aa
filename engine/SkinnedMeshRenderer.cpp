/*
 * Poses a mesh on the CPU and copies either the result or the renderer itself. CurrentPose starts
 * from BlendedVertices, then skins positions, normals and tangents with one matrix per bone;
 * BakeMesh writes that pose into another mesh. Copying takes two steps: Clone keeps the original
 * bone pointers, and OnCloned has to follow to point them at the copied skeleton.
 */
#include "engine/SkinnedMeshRenderer.h"

#include "engine/CloneMap.h"
#include "engine/EngineLog.h"
#include "engine/GameObject.h"
#include "engine/Mesh.h"
#include "engine/Transform.h"

#include <cmath>
#include <string>

namespace Ruvadi::Engine
{

// Weights are indexed by the old mesh's shapes, so keeping them would apply them to unrelated
// shapes. An empty list reads as 0 for every index.
void SkinnedMeshRenderer::SetSharedMesh(std::shared_ptr<Mesh> mesh)
{
    SetDrawnMesh(std::move(mesh));
    m_weights.clear();
}

bool SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight)
{
    const Mesh* mesh = SharedMesh();
    // Without a mesh the count is 0, so every index is refused.
    const int count = mesh != nullptr ? mesh->BlendShapeCount() : 0;
    const std::string where = "skinned mesh renderer on '" + Owner().Name() + "': ";
    if (index < 0 || index >= count)
    {
        EngineLog::Write(LogType::Error, where + "blend shape index " + std::to_string(index) + " out of bounds (" +
                                             std::to_string(count) + " shapes)");
        return false;
    }
    // A NaN or infinity would spread through BlendedVertices into the vertices. Finite weights
    // outside 0 to 100 are stored as given, not clamped.
    if (!std::isfinite(weight))
    {
        EngineLog::Write(LogType::Error, where + "blend shape weight refused, not a finite number");
        return false;
    }
    // The first accepted weight grows the list to the full shape count, with the other shapes at
    // 0.
    if (m_weights.size() < static_cast<std::size_t>(count))
        m_weights.resize(static_cast<std::size_t>(count), 0.0f);
    m_weights[static_cast<std::size_t>(index)] = weight;
    return true;
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const
{
    return index >= 0 && static_cast<std::size_t>(index) < m_weights.size() ? m_weights[static_cast<std::size_t>(index)]
                                                                            : 0.0f;
}

std::vector<Vector3> SkinnedMeshRenderer::BlendedVertices() const
{
    const Mesh* mesh = SharedMesh();
    if (mesh == nullptr)
        return {};
    std::vector<Vector3> vertices = mesh->DeviceVertices();
    for (std::size_t shape = 0; shape < m_weights.size(); ++shape)
    {
        // A weight of 50 gives a share of 0.5, so an offset of (0, 2, 0) moves its vertex up by 1.
        const float share = m_weights[shape] / 100.0f;
        const auto& deltas = mesh->BlendShapeDeltas(static_cast<int>(shape));
        // Offsets are read by vertex index below, so a shape whose count differs from the mesh's
        // is left out.
        if (share == 0.0f || deltas.size() != vertices.size())
            continue;
        for (std::size_t v = 0; v < vertices.size(); ++v)
            vertices[v] += deltas[v] * share;
    }
    return vertices;
}

SkinnedMeshRenderer::Pose SkinnedMeshRenderer::CurrentPose() const
{
    Pose pose;
    const Mesh* mesh = SharedMesh();
    if (mesh == nullptr)
        return pose;
    pose.Vertices = BlendedVertices();
    pose.Normals = mesh->DeviceNormals();
    pose.Tangents = mesh->DeviceTangents();
    const std::vector<BoneWeight>& weights = mesh->DeviceBoneWeights();
    const std::vector<Matrix4x4>& bindPoses = mesh->DeviceBindPoses();
    const std::size_t count = pose.Vertices.size();
    // Weights are also read by vertex index, so their number has to equal the vertex count before
    // skinning starts.
    if (Bones.empty() || weights.size() != count || bindPoses.empty())
        return pose;
    // One matrix a bone, from the mesh's bind space to the renderer's space now; a bone without one adds nothing.
    const Matrix4x4 toRenderer = Owner().GetTransform().WorldToLocalMatrix();
    // With 5 bones and 3 bind poses, only bone indices 0 to 2 can move a vertex.
    const std::size_t usable = std::min(Bones.size(), bindPoses.size());
    std::vector<Matrix4x4> skin(usable);
    std::vector<bool> present(usable, false);
    for (std::size_t b = 0; b < usable; ++b)
        if (Bones[b] != nullptr)
        {
            // Read from right to left: the bind pose takes a vertex into the bone's space, the
            // bone's matrix places it in the world, and toRenderer brings it back.
            skin[b] = toRenderer * Bones[b]->LocalToWorldMatrix() * bindPoses[b];
            present[b] = true;
        }
    const bool hasNormals = pose.Normals.size() == count;
    const bool hasTangents = pose.Tangents.size() == count;
    for (std::size_t v = 0; v < count; ++v)
    {
        const BoneWeight& influence = weights[v];
        Vector3 position;
        Vector3 normal;
        Vector3 tangent;
        float total = 0.0f;
        for (std::size_t k = 0; k < 4; ++k)
        {
            const int bone = influence.BoneIndex[k];
            const float weight = influence.Weight[k];
            // The negated comparison also skips NaN, which a plain weight <= 0 test would let
            // through. The bone checks keep the lookups in present and skin within range.
            if (!(weight > 0.0f) || !std::isfinite(weight) || bone < 0 || static_cast<std::size_t>(bone) >= usable ||
                !present[static_cast<std::size_t>(bone)])
                continue;
            const Matrix4x4& m = skin[static_cast<std::size_t>(bone)];
            position += m.MultiplyPoint(pose.Vertices[v]) * weight;
            if (hasNormals)
                normal += m.MultiplyVector(pose.Normals[v]) * weight;
            if (hasTangents)
                tangent += m.MultiplyVector({pose.Tangents[v].x, pose.Tangents[v].y, pose.Tangents[v].z}) * weight;
            total += weight;
        }
        // No bone counted, so the blended vertex stays as it is and the division by total is
        // avoided.
        if (!(total > 0.0f))
            continue;
        // Dividing by the weights that counted makes up for skipped bones. With weights 0.5, 0.25
        // and 0.25 and the last bone gone, total is 0.75 and the sum is scaled by about 1.333;
        // otherwise the vertex would be pulled toward the origin.
        pose.Vertices[v] = position * (1.0f / total);
        if (hasNormals)
            pose.Normals[v] = normal.Normalized();
        if (hasTangents)
        {
            const Vector3 t = tangent.Normalized();
            // Only x, y and z form the direction; w is carried over from the mesh unchanged.
            pose.Tangents[v] = {t.x, t.y, t.z, pose.Tangents[v].w};
        }
    }
    return pose;
}

void SkinnedMeshRenderer::BakeMesh(Mesh& target) const
{
    const Mesh* mesh = SharedMesh();
    if (mesh == nullptr)
        return;
    Pose pose = CurrentPose();
    target.Clear();
    target.SetIndexFormat(mesh->GetIndexFormat());
    target.SetVertices(std::move(pose.Vertices));
    target.SetNormals(std::move(pose.Normals));
    target.SetTangents(std::move(pose.Tangents));
    target.SetUVs(mesh->DeviceUVs());
    target.SetColors(mesh->DeviceColors());
    const std::vector<std::uint32_t>& indices = mesh->DeviceIndices();
    const std::vector<SubMeshDescriptor>& parts = mesh->DeviceSubMeshes();
    target.SetTriangles(std::vector<std::uint32_t>(indices));
    if (parts.size() > 1)
    {
        target.SetSubMeshCount(static_cast<int>(parts.size()));
        for (std::size_t i = 0; i < parts.size(); ++i)
            target.SetSubMesh(static_cast<int>(i), parts[i]);
    }
    // Comes after the posed vertices are in place, since the pose can reach outside the source
    // mesh's bounds.
    target.RecalculateBounds();
}

std::shared_ptr<Component> SkinnedMeshRenderer::Clone() const
{
    auto copy = std::make_shared<SkinnedMeshRenderer>();
    copy->SetDrawnMesh(DrawnMeshShare());
    copy->SetSharedMaterials(SharedMaterials());
    copy->ShadowCasting = ShadowCasting;
    copy->SortingLayerID = SortingLayerID;
    copy->SortingOrder = SortingOrder;
    copy->m_weights = m_weights;
    copy->Bones = Bones;
    copy->RootBone = RootBone;
    copy->UpdateWhenOffscreen = UpdateWhenOffscreen;
    copy->SetEnabled(Enabled());
    return copy;
}

// Entries are replaced in place, so each bone keeps its slot and still lines up with its bind
// pose.
void SkinnedMeshRenderer::OnCloned(const CloneMap& copies)
{
    for (Transform*& bone : Bones)
        bone = copies.Find(bone);
    RootBone = copies.Find(RootBone);
}

} // namespace Ruvadi::Engine
