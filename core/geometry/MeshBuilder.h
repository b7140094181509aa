#pragma once
// Collects vertices (position, normal, texture coordinate, colour) and triangle indices in growable buffers and
// turns them into one engine mesh. A builder is reused: Clear keeps the buffers' capacity so the next tile fills
// the same memory. Vertices can be lifted by 0.0015 per map layer and further for three marker colours; quads can
// carry an outline. Main thread only.
//
//     builder.Clear();
//     builder.AddQuad(v0, v1, v2, v3, colour, 0.01f, outline, 0.1f, layer);
//     auto mesh = builder.Build("roads_12_34");
//
// A builder that makes one large mesh after another (a tile's roads) uses BuildAndClear instead, which hands the
// filled buffers to the mesh rather than copying them, and gives it the arrays of meshes it no longer needs
// (Recycle), so that in a steady stream of tiles nothing is copied or allocated for the vertex data.

#include "engine/Color.h"
#include "engine/Mesh.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Core::Geometry
{

class MeshBuilder
{
public:
    static constexpr float LAYER_FACTOR = 0.0015f;
    // Above this many vertices a built mesh switches to 32-bit indices.
    static constexpr std::size_t kMax16BitVertices = 65535;

    MeshBuilder() = default;

    void Clear();
    [[nodiscard]] int VertexCount() const { return static_cast<int>(m_vertices.size()); }
    [[nodiscard]] int IndexCount() const { return static_cast<int>(m_indices.size()); }

    // Each vertex-adding operation returns the index of the first vertex it added (the count before the call).
    int Add(Engine::Vector3 v, Engine::Vector3 n, Engine::Vector2 uv);
    int Add(Engine::Vector3 v, Engine::Vector3 n, Engine::Vector2 uv, Engine::Color color, float colorFactor,
            int maplayer);
    int AddBatch(std::span<const Engine::Vector3> v, Engine::Vector3 n);
    int AddBatch(std::span<const Engine::Vector3> v, Engine::Vector3 n, Engine::Color color, float colorFactor,
                 int maplayer);
    int AddBatch(std::span<const Engine::Vector3> v, Engine::Vector3 dv, Engine::Vector3 n, Engine::Color color,
                 float colorFactor, int maplayer);
    // dv must hold at least as many entries as v; a shorter dv adds nothing and is reported.
    int AddBatch(std::span<const Engine::Vector3> v, std::span<const Engine::Vector3> dv, Engine::Vector3 n,
                 Engine::Color color, float colorFactor, int maplayer);
    // Vertices with texture coordinates of their own (uv[i] for v[i]), lifted as Add lifts one: uv must hold at
    // least as many entries as v; a shorter uv adds nothing and is reported.
    int AddBatch(std::span<const Engine::Vector3> v, std::span<const Engine::Vector2> uv, Engine::Vector3 n,
                 Engine::Color color, float colorFactor, int maplayer);

    // count vertices with the normal and colour, whose positions and texture coordinates write(positions, uvs, lift)
    // writes in place, each position already lifted as Add lifts one (lift is that offset): a generated strip goes
    // into the buffers without a copy of its own. The pointers are good for the call only.
    template <typename Write>
    int AddWritten(std::size_t count, Engine::Vector3 n, Engine::Color color, float colorFactor, int maplayer,
                   Write&& write)
    {
        const int first = VertexCount();
        const Engine::Vector3 lift(0.0f, LayerHeight(color, colorFactor, maplayer), 0.0f);
        const std::size_t base = Extend(count, n, color);
        write(m_vertices.data() + base, m_uv.data() + base, lift);
        return first;
    }

    void Add(int t1, int t2, int t3)
    {
        m_indices.push_back(t1);
        m_indices.push_back(t2);
        m_indices.push_back(t3);
    }
    void AddBatch(std::span<const int> tri, int offset);

    // A quad with texture coordinates (0,0), (1,0), (1,1), (0,1).
    int AddQuad(Engine::Vector3 v0, Engine::Vector3 v1, Engine::Vector3 v2, Engine::Vector3 v3, Engine::Color color,
                float colorFactor, Engine::Color outlineColor, float outlineWidth, int maplayer);
    // A quad and, for a non-zero outlineWidth, its outline: a second quad grown by the width along both edges of
    // each corner and lifted by it along the face normal, wound the other way. Returns the first vertex of the last
    // quad added.
    int AddQuad(Engine::Vector3 v0, Engine::Vector3 v1, Engine::Vector3 v2, Engine::Vector3 v3, Engine::Vector2 uv0,
                Engine::Vector2 uv1, Engine::Vector2 uv2, Engine::Vector2 uv3, Engine::Color color, float colorFactor,
                Engine::Color outlineColor, float outlineWidth, int maplayer);

    // A new mesh named "MeshBuilder_Build_" + meshName from copies of the buffers, uploaded and no longer readable.
    // The builder keeps its data.
    [[nodiscard]] std::unique_ptr<Engine::Mesh> Build(std::string_view meshName) const;
    // Build and Clear in one, the same mesh made without copying the vertex data: the mesh takes over each vertex
    // buffer that is at least half full (one less full is copied, so a mesh never holds much more memory than its
    // data), and the builder carries on with the largest set of recycled arrays, or new buffers of the size just
    // built. The indices are converted into a recycled array that fits them, or a new one.
    [[nodiscard]] std::shared_ptr<Engine::Mesh> BuildAndClear(std::string_view meshName);
    // The same into a mesh its caller keeps from tile to tile instead of a new one: the mesh is renewed
    // (Mesh::Renew) under the name, whatever arrays it still has first offered to later builds as Recycle offers
    // them. Once the buffers, the spares and the mesh's name have the size of what is built, nothing is allocated.
    void BuildAndClearInto(Engine::Mesh& mesh, std::string_view meshName);
    // Takes the arrays of a mesh that is going away (its device copy is freed, Mesh::ReleaseDeviceArrays) for later
    // builds to fill. At most kMaxSpareSets sets are kept, the largest.
    void Recycle(Engine::Mesh& mesh);
    static constexpr std::size_t kMaxSpareSets = 4;

    // Layer height of a vertex: maplayer * 0.0015 plus colorFactor times 1, 2, 3 for pure blue, green, red.
    [[nodiscard]] static float LayerHeight(Engine::Color color, float colorFactor, int maplayer);

    [[nodiscard]] const std::vector<Engine::Vector3>& Vertices() const { return m_vertices; }
    [[nodiscard]] const std::vector<Engine::Vector3>& Normals() const { return m_normals; }
    [[nodiscard]] const std::vector<Engine::Vector2>& UVs() const { return m_uv; }
    [[nodiscard]] const std::vector<Engine::Color>& Colors() const { return m_colors; }
    [[nodiscard]] const std::vector<std::int32_t>& Indices() const { return m_indices; }
    // The smallest capacity among the vertex buffers (to check that a rebuilt tile reuses its memory).
    [[nodiscard]] std::size_t VertexCapacity() const;
    [[nodiscard]] std::size_t IndexCapacity() const { return m_indices.capacity(); }
    // The recycled sets waiting to be filled.
    [[nodiscard]] std::size_t SpareSets() const { return m_spares.size(); }

private:
    void ReserveVertices(std::size_t batch);
    // Grows the vertex buffers by count, the new normals and colours set and the positions and texture coordinates
    // left for the caller; the index of the first new vertex.
    std::size_t Extend(std::size_t count, Engine::Vector3 n, Engine::Color color);
    void Push(Engine::Vector3 v, Engine::Vector3 n, Engine::Vector2 uv, Engine::Color color)
    {
        m_vertices.push_back(v);
        m_normals.push_back(n);
        m_uv.push_back(uv);
        m_colors.push_back(color);
    }
    // Appends count vertices: position(i) and uv(i) for the i-th, all with the normal and colour.
    template <typename Position, typename Uv>
    void AppendBatch(std::size_t count, Engine::Vector3 n, Engine::Color color, Position position, Uv uv);
    void Offer(Engine::Mesh::Arrays arrays);
    [[nodiscard]] Engine::Mesh::Arrays TakeLargestSpare();

    std::vector<Engine::Vector3> m_vertices;
    std::vector<Engine::Vector3> m_normals;
    std::vector<Engine::Vector2> m_uv;
    std::vector<Engine::Color> m_colors;
    std::vector<std::int32_t> m_indices;
    std::vector<Engine::Mesh::Arrays> m_spares;
    // The full name of the mesh being built, composed here so that a renewed mesh takes it without a new string.
    std::string m_meshName;
};

} // namespace Ruvadi::Core::Geometry
