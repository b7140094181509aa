#pragma once
// A triangle mesh as the engine keeps it: per-vertex positions, normals, first texture channel and colours, and a
// triangle index list in the mesh's index format, cut into sub-meshes (each a start and a count in that one list,
// drawn with the renderer's material of the same slot). A mesh made to be skinned also holds a bind pose per bone
// and up to four bone influences a vertex. Owned by whoever built it; copies (the copy constructor) are whole and
// independent. Main thread only.

#include "engine/Bounds.h"
#include "engine/Color.h"
#include "engine/IndexFormat.h"
#include "engine/LiveCount.h"
#include "engine/Matrix4x4.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"
#include "engine/Vector4.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Engine
{

// The four strongest bone influences on one vertex: indices into the renderer's bones (and the mesh's bind poses)
// and their weights. Weights of 0 add nothing; the skinning divides by the sum of the weights it uses.
struct BoneWeight
{
    std::array<int, 4> BoneIndex{0, 0, 0, 0};
    std::array<float, 4> Weight{0.0f, 0.0f, 0.0f, 0.0f};

    friend bool operator==(const BoneWeight&, const BoneWeight&) = default;
};

// One sub-mesh: its triangles are the IndexCount indices from IndexStart of the mesh's triangle list. FirstVertex
// and VertexCount are the range of vertices those indices reach (0 and 0 when it has none).
struct SubMeshDescriptor
{
    int IndexStart = 0;
    int IndexCount = 0;
    int FirstVertex = 0;
    int VertexCount = 0;

    friend bool operator==(const SubMeshDescriptor&, const SubMeshDescriptor&) = default;
};

class Mesh;

// One input of Mesh::CombineMeshes: a sub-mesh of a mesh placed by a matrix. The mesh is read, not held.
struct CombineInstance
{
    const Mesh* Source = nullptr;
    int SubMeshIndex = 0;
    Matrix4x4 Transform;
};

class Mesh : public LiveCount<Mesh>
{
public:
    // A mesh's five arrays, as its device copy holds them.
    struct Arrays
    {
        std::vector<Vector3> Vertices;
        std::vector<Vector3> Normals;
        std::vector<Vector2> UVs;
        std::vector<Color> Colors;
        std::vector<std::uint32_t> Indices;
    };

    explicit Mesh(std::string name) : m_name(std::move(name)) {}

    [[nodiscard]] const std::string& Name() const { return m_name; }

    // Must be chosen before the triangles are set; 16-bit indices address at most 65535 vertices.
    void SetIndexFormat(IndexFormat format) { m_indexFormat = format; }
    [[nodiscard]] IndexFormat GetIndexFormat() const { return m_indexFormat; }

    // The setters, like the readers below, are refused with an engine error once the mesh is no longer readable:
    // such a mesh can never be uploaded again, so new data would only be lost.
    void SetVertices(std::vector<Vector3> vertices)
    {
        Write(m_vertices, std::move(vertices), "vertices", &m_deviceVertices);
    }
    void SetNormals(std::vector<Vector3> normals) { Write(m_normals, std::move(normals), "normals", &m_deviceNormals); }
    void SetUVs(std::vector<Vector2> uv) { Write(m_uv, std::move(uv), "uv", &m_deviceUv); }
    void SetColors(std::vector<Color> colors) { Write(m_colors, std::move(colors), "colors", &m_deviceColors); }
    // The extra vertex streams that effect shaders read: UV channels 1 to 7 with four numbers a vertex, and the
    // tangents. Recorded with the mesh (the headless renderer draws without them); a channel outside 1 to 7 is
    // refused with an engine error.
    void SetUVs(int channel, std::vector<Vector4> uv);
    [[nodiscard]] const std::vector<Vector4>& GetUVs(int channel) const;
    void SetTangents(std::vector<Vector4> tangents)
    {
        Write(m_tangents, std::move(tangents), "tangents", &m_deviceTangents);
    }
    [[nodiscard]] const std::vector<Vector4>& Tangents() const { return m_tangents; }
    // Indices are stored at the width of the index format, as the device would hold them: with 16-bit indices a
    // value above 65535 keeps only its low 16 bits.
    void SetTriangles(std::span<const std::int32_t> indices);
    // The same from a list the mesh takes over, so a large mesh's indices are not copied.
    void SetTriangles(std::vector<std::uint32_t> indices);
    // Setting the whole list makes it one sub-mesh. SetSubMeshCount keeps the sub-meshes there are (a new one is
    // empty, at the end of the list; dropping sub-meshes drops their indices); a count below 1 is refused.
    [[nodiscard]] int SubMeshCount() const { return static_cast<int>(m_subMeshes.size()); }
    void SetSubMeshCount(int count);
    // Empty (all zero) outside the sub-meshes.
    [[nodiscard]] SubMeshDescriptor GetSubMesh(int index) const;
    // Places a sub-mesh over a part of the list as it stands; a range outside the list is refused with an error.
    void SetSubMesh(int index, SubMeshDescriptor descriptor);
    // The indices of one sub-mesh (empty outside the sub-meshes or on a mesh that is no longer readable).
    [[nodiscard]] std::vector<std::uint32_t> GetTriangles(int subMesh) const;
    // Replaces one sub-mesh's indices; the other sub-meshes keep theirs, and the list stays in sub-mesh order (a
    // sub-mesh's start moves by what the earlier ones grew or shrank). A sub-mesh outside the count is refused.
    void SetTriangles(std::vector<std::uint32_t> indices, int subMesh);
    [[nodiscard]] int GetIndexStart(int subMesh) const { return GetSubMesh(subMesh).IndexStart; }
    [[nodiscard]] int GetIndexCount(int subMesh) const { return GetSubMesh(subMesh).IndexCount; }

    // One matrix per bone: from the mesh's space into the bone's space in the pose the mesh was modelled in (the
    // inverse of the bone's local-to-world matrix then, relative to the renderer).
    void SetBindPoses(std::vector<Matrix4x4> bindPoses)
    {
        Write(m_bindPoses, std::move(bindPoses), "bindposes", &m_deviceBindPoses);
    }
    [[nodiscard]] const std::vector<Matrix4x4>& BindPoses() const { return Readable(m_bindPoses, "bindposes"); }
    // One entry a vertex, or none: a mesh without weights is drawn unskinned.
    void SetBoneWeights(std::vector<BoneWeight> weights)
    {
        Write(m_boneWeights, std::move(weights), "boneWeights", &m_deviceBoneWeights);
    }
    [[nodiscard]] const std::vector<BoneWeight>& BoneWeights() const { return Readable(m_boneWeights, "boneWeights"); }

    // The box around the vertices (left out: those that are not finite); kept until recalculated or set, as on a
    // device. Uploading recalculates it.
    [[nodiscard]] const Bounds& GetBounds() const { return m_bounds; }
    void SetBounds(Bounds bounds) { m_bounds = bounds; }
    void RecalculateBounds();

    // Replaces this mesh's arrays with the inputs one after the other: each input's vertices placed by its matrix
    // (normals and tangents turned by it, renormalised), the indices of its chosen sub-mesh moved past the vertices
    // before it. Merged, the result is one sub-mesh; otherwise one sub-mesh per input in order. Colours, texture
    // coordinates, tangents and bone weights are kept where any input has them (white, zero, zero and no influence
    // for inputs without). Blend shapes and bind poses are not combined. Above 65,535 vertices the indices become
    // 32-bit. An input without a mesh, or with a sub-mesh it does not have, is left out with an error; an input
    // that is no longer readable is left out the same way.
    void CombineMeshes(std::span<const CombineInstance> inputs, bool mergeSubMeshes = true);

    // Empties every array, the sub-meshes (one, empty), the blend shapes, bind poses and weights; the device copy
    // stays until the next upload.
    void Clear();

    // Sends the data to the graphics device; with markNoLongerReadable the CPU copy is released (it becomes the
    // device copy rather than being copied and freed). Without it the mesh stays readable, and from then on each
    // edit (an array set, the triangles or sub-meshes changed, a combine) reaches the device copy at once. A mesh that
    // is no longer readable has nothing left to send: the call is refused with an error and the device copy stays.
    void UploadMeshData(bool markNoLongerReadable);

    // Frees the device copy as destroying the mesh would, but hands its arrays (emptied, their memory kept) to the
    // caller, so whoever builds the next mesh of that size can fill them instead of fresh memory. The mesh draws
    // nothing afterwards.
    [[nodiscard]] Arrays ReleaseDeviceArrays();
    // Makes the mesh a new one named name, as if just constructed (readable, empty, 16-bit indices, nothing on the
    // device), keeping the memory of its name and sub-mesh lists: a builder that refills one mesh object tile after
    // tile takes its arrays back first (ReleaseDeviceArrays), then renews it rather than making another mesh. The
    // device copy changes, so the mesh has a new DeviceRevision.
    void Renew(std::string_view name);

    [[nodiscard]] bool IsReadable() const { return m_readable; }
    [[nodiscard]] bool IsUploaded() const { return m_uploaded; }
    [[nodiscard]] std::size_t VertexCount() const { return m_vertexCount; }

    // The device-side copy: what was uploaded (the CPU copy may be gone).
    [[nodiscard]] const std::vector<Vector3>& DeviceVertices() const { return m_deviceVertices; }
    [[nodiscard]] const std::vector<Vector3>& DeviceNormals() const { return m_deviceNormals; }
    [[nodiscard]] const std::vector<Vector2>& DeviceUVs() const { return m_deviceUv; }
    [[nodiscard]] const std::vector<Color>& DeviceColors() const { return m_deviceColors; }
    [[nodiscard]] const std::vector<std::uint32_t>& DeviceIndices() const { return m_deviceIndices; }
    [[nodiscard]] const std::vector<SubMeshDescriptor>& DeviceSubMeshes() const { return m_deviceSubMeshes; }
    [[nodiscard]] const std::vector<Vector4>& DeviceTangents() const { return m_deviceTangents; }
    [[nodiscard]] const std::vector<Matrix4x4>& DeviceBindPoses() const { return m_deviceBindPoses; }
    [[nodiscard]] const std::vector<BoneWeight>& DeviceBoneWeights() const { return m_deviceBoneWeights; }
    // Changes each time the device copy's positions or indices may have changed (an upload, an edit that reaches
    // the device copy, a release). Numbers are never reused by another mesh, so whoever keeps data derived from the
    // device copy (a collider's triangle tree) can tell by this number alone whether it still holds; a copy of a
    // mesh carries its source's number, as it carries the same data.
    [[nodiscard]] std::uint64_t DeviceRevision() const { return m_deviceRevision; }

    // Blend shapes: named offsets of every vertex that a skinned mesh renderer mixes in by weight (0 to 100 each).
    // A name already used or a list of offsets of another length than the vertices is refused with an error (-1);
    // otherwise the new shape's index.
    int AddBlendShape(std::string name, std::vector<Vector3> deltaVertices);
    [[nodiscard]] int BlendShapeCount() const { return static_cast<int>(m_blendShapes.size()); }
    // The name of the shape at the index; empty outside the shapes.
    [[nodiscard]] const std::string& GetBlendShapeName(int index) const;
    // The index of the shape of that name, or -1.
    [[nodiscard]] int GetBlendShapeIndex(std::string_view name) const;
    [[nodiscard]] const std::vector<Vector3>& BlendShapeDeltas(int index) const;

    // The CPU copy. Once the mesh is no longer readable the copy is gone: reading it is a mistake of the caller,
    // reported as an engine error naming the mesh and the array, and answered with an empty array (the device
    // copy above is what the renderer reads).
    [[nodiscard]] const std::vector<Vector3>& Vertices() const { return Readable(m_vertices, "vertices"); }
    [[nodiscard]] const std::vector<Vector3>& Normals() const { return Readable(m_normals, "normals"); }
    [[nodiscard]] const std::vector<Vector2>& UVs() const { return Readable(m_uv, "uv"); }
    [[nodiscard]] const std::vector<Color>& Colors() const { return Readable(m_colors, "colors"); }
    [[nodiscard]] const std::vector<std::uint32_t>& Triangles() const { return Readable(m_indices, "triangles"); }

private:
    // The array itself while the mesh is readable; otherwise the error, and the array (empty by then).
    template <typename T> const std::vector<T>& Readable(const std::vector<T>& array, std::string_view what) const
    {
        if (!m_readable)
            ReportNotReadable(what);
        return array;
    }
    // A mesh uploaded and still readable keeps its device copy in step with each array written, as a device's
    // mesh does.
    template <typename T>
    void Write(std::vector<T>& array, std::vector<T> values, std::string_view what, std::vector<T>* device = nullptr)
    {
        if (!m_readable)
        {
            ReportNotReadable(what);
            return;
        }
        array = std::move(values);
        if (m_deviceFollows && device != nullptr)
        {
            *device = array;
            TouchDevice();
            if (device == static_cast<const void*>(&m_deviceVertices))
                m_vertexCount = m_vertices.size();
        }
    }
    // The same for the index list and the sub-meshes.
    void FollowIndices();
    // A new device revision (DeviceRevision).
    void TouchDevice();
    void ReportNotReadable(std::string_view what) const;
    // A sub-mesh over indices [start, start + count) of the CPU list, with the vertex range they reach.
    [[nodiscard]] SubMeshDescriptor DescribeRange(std::size_t start, std::size_t count) const;

    struct BlendShape
    {
        std::string Name;
        std::vector<Vector3> Deltas;
    };

    std::string m_name;
    std::vector<BlendShape> m_blendShapes;
    IndexFormat m_indexFormat = IndexFormat::UInt16;
    std::vector<Vector3> m_vertices;
    std::vector<Vector3> m_normals;
    std::vector<Vector2> m_uv;
    std::vector<Color> m_colors;
    std::array<std::vector<Vector4>, 8> m_extraUvs; // channel 0 stays empty: its UVs are m_uv
    std::vector<Vector4> m_tangents;
    std::vector<std::uint32_t> m_indices;
    std::vector<SubMeshDescriptor> m_subMeshes{SubMeshDescriptor{}};
    std::vector<Matrix4x4> m_bindPoses;
    std::vector<BoneWeight> m_boneWeights;
    Bounds m_bounds;
    std::vector<Vector3> m_deviceVertices;
    std::vector<Vector3> m_deviceNormals;
    std::vector<Vector2> m_deviceUv;
    std::vector<Color> m_deviceColors;
    std::vector<std::uint32_t> m_deviceIndices;
    std::vector<SubMeshDescriptor> m_deviceSubMeshes;
    std::vector<Vector4> m_deviceTangents;
    std::vector<Matrix4x4> m_deviceBindPoses;
    std::vector<BoneWeight> m_deviceBoneWeights;
    std::size_t m_vertexCount = 0;
    std::uint64_t m_deviceRevision = 0;
    bool m_readable = true;
    bool m_uploaded = false;
    bool m_deviceFollows = false; // uploaded with the arrays kept: edits reach the device copy at once
};

} // namespace Ruvadi::Engine
