/*
 * Collects vertices in parallel arrays with a separate index list, then turns them into a mesh.
 * Vertex calls return the index of their first vertex, which callers pass as the offset when
 * adding triangles. Build leaves the collected data in place, while BuildAndClearInto moves the
 * buffers into the mesh and empties the builder. To avoid allocating for each mesh, it keeps a
 * small pool of spare array sets, filled from released meshes and from unused replacements. The
 * four vertex arrays must stay equal in length.
 */
#include "core/geometry/MeshBuilder.h"

#include "core/LogGroup.h"

#include <algorithm>
#include <string>
#include <utility>

namespace Ruvadi::Core::Geometry
{

using Engine::Color;
using Engine::Vector2;
using Engine::Vector3;

namespace
{
const LogGroup& Log()
{
    static const LogGroup& s_log = LogGroup::Create("core.mesh_builder", LogLevel::Warning);
    return s_log;
}

// Takes the total size needed, not the extra. With capacity 1000, a need of 1001 reserves 2000,
// while a need of 5000 reserves 5000.
template <typename T> void Reserve(std::vector<T>& buffer, std::size_t needed)
{
    // Grow at least geometrically: raising the capacity to exactly the batch's need on every batch would copy the
    // whole buffer on each add.
    if (buffer.capacity() < needed)
        buffer.reserve(std::max(needed, buffer.capacity() * 2));
}

// The contents of a builder's buffer for a mesh. A buffer at least half full is handed over whole, and the builder
// goes on with the spare (at least the size just built, so the next tile of that size fills it without growing);
// a buffer mostly empty (after a larger mesh) is copied exactly, so the mesh does not hold the slack.
template <typename T> std::vector<T> HandOver(std::vector<T>& buffer, std::vector<T>& spare)
{
    const std::size_t size = buffer.size();
    // With capacity 1000, 600 elements are handed over and 400 are copied. After a copy the buffer
    // still holds its elements and the spare is untouched, so the caller must clear the one and
    // can return the other to the pool.
    if (size * 2 < buffer.capacity())
        return std::vector<T>(buffer.begin(), buffer.end());
    // The inner exchange empties the spare as it becomes the new buffer, so the same storage
    // cannot be offered to the pool again.
    std::vector<T> full = std::exchange(buffer, std::exchange(spare, {}));
    // A spare arrives with the contents of its former mesh.
    buffer.clear();
    buffer.reserve(size);
    return full;
}

// A sum of element counts, not bytes; it serves only to rank sets and to recognise one without
// storage.
[[nodiscard]] std::size_t Capacity(const Engine::Mesh::Arrays& arrays)
{
    return arrays.Vertices.capacity() + arrays.Normals.capacity() + arrays.UVs.capacity() + arrays.Colors.capacity() +
           arrays.Indices.capacity();
}
} // namespace

// Clearing a vector keeps its capacity, so the next mesh refills the same storage. The spare sets
// are not touched.
void MeshBuilder::Clear()
{
    m_vertices.clear();
    m_normals.clear();
    m_uv.clear();
    m_colors.clear();
    m_indices.clear();
}

// The smallest of the four, since a vertex needs room in each array.
std::size_t MeshBuilder::VertexCapacity() const
{
    return std::min({m_vertices.capacity(), m_normals.capacity(), m_uv.capacity(), m_colors.capacity()});
}

// The lift keeps differently coloured surfaces of one layer at separate heights. Green on layer 2
// with factor 0.5 gives 2 * LAYER_FACTOR + 1; a colour other than blue, green or red gets the
// layer's height alone.
float MeshBuilder::LayerHeight(Color color, float colorFactor, int maplayer)
{
    float k = 0.0f;
    if (Color::Approximately(color, Color::Blue()))
        k = 1.0f;
    else if (Color::Approximately(color, Color::Green()))
        k = 2.0f;
    else if (Color::Approximately(color, Color::Red()))
        k = 3.0f;
    return static_cast<float>(maplayer) * LAYER_FACTOR + colorFactor * k;
}

void MeshBuilder::ReserveVertices(std::size_t batch)
{
    const std::size_t needed = m_vertices.size() + batch;
    Reserve(m_vertices, needed);
    Reserve(m_normals, needed);
    Reserve(m_uv, needed);
    Reserve(m_colors, needed);
}

// No lift here: the position is stored as given, with the default colour.
int MeshBuilder::Add(Vector3 v, Vector3 n, Vector2 uv)
{
    const int first = VertexCount();
    Push(v, n, uv, Color());
    return first;
}

int MeshBuilder::Add(Vector3 v, Vector3 n, Vector2 uv, Color color, float colorFactor, int maplayer)
{
    const int first = VertexCount();
    Push(v + Vector3(0.0f, LayerHeight(color, colorFactor, maplayer), 0.0f), n, uv, color);
    return first;
}

// Returns the index of the first new vertex. The caller must still fill the positions and texture
// coordinates of the new range.
std::size_t MeshBuilder::Extend(std::size_t count, Vector3 n, Color color)
{
    ReserveVertices(count);
    const std::size_t base = m_vertices.size();
    // Each array written once: the normals and colours with their values, the rest zero for the caller.
    m_vertices.resize(base + count);
    m_uv.resize(base + count);
    m_normals.resize(base + count);
    m_colors.resize(base + count);
    // Taken after the resizes, which may move the storage.
    Vector3* const normals = m_normals.data() + base;
    Engine::Color* const colors = m_colors.data() + base;
    for (std::size_t i = 0; i < count; ++i)
        normals[i] = n;
    for (std::size_t i = 0; i < count; ++i)
        colors[i] = color;
    return base;
}

// The callbacks run after the arrays have grown, so their input must not be a view of this
// builder's own arrays, which may have moved by then.
template <typename Position, typename Uv>
void MeshBuilder::AppendBatch(std::size_t count, Vector3 n, Color color, Position position, Uv uv)
{
    // One array at a time, each a plain loop the compiler can keep in registers, rather than four push_backs per
    // vertex: a tile adds a hundred thousand vertices.
    const std::size_t base = Extend(count, n, color);
    Vector3* const vertices = m_vertices.data() + base;
    Vector2* const uvs = m_uv.data() + base;
    for (std::size_t i = 0; i < count; ++i)
        vertices[i] = position(i);
    for (std::size_t i = 0; i < count; ++i)
        uvs[i] = uv(i);
}

// Texture coordinates come from the x and z of each position, a projection from above.
int MeshBuilder::AddBatch(std::span<const Vector3> v, Vector3 n)
{
    const int first = VertexCount();
    AppendBatch(
        v.size(), n, Color(), [&](std::size_t i) { return v[i]; },
        [&](std::size_t i) { return Vector2(v[i].x, v[i].z); });
    return first;
}

int MeshBuilder::AddBatch(std::span<const Vector3> v, Vector3 n, Color color, float colorFactor, int maplayer)
{
    return AddBatch(v, Vector3(), n, color, colorFactor, maplayer);
}

int MeshBuilder::AddBatch(std::span<const Vector3> v, Vector3 dv, Vector3 n, Color color, float colorFactor,
                          int maplayer)
{
    const int first = VertexCount();
    // The offset moves only the position; the texture coordinates still come from the original
    // point. A vertex (3, 0, 5) with dv (10, 0, 0) lands at x = 13 but keeps (3, 5).
    const Vector3 lift = dv + Vector3(0.0f, LayerHeight(color, colorFactor, maplayer), 0.0f);
    AppendBatch(
        v.size(), n, color, [&](std::size_t i) { return v[i] + lift; },
        [&](std::size_t i) { return Vector2(v[i].x, v[i].z); });
    return first;
}

int MeshBuilder::AddBatch(std::span<const Vector3> v, std::span<const Vector3> dv, Vector3 n, Color color,
                          float colorFactor, int maplayer)
{
    const int first = VertexCount();
    // Checked before anything is added, so a short offset list leaves the builder unchanged. The
    // return value is the same as on success. Surplus offsets are ignored.
    if (dv.size() < v.size())
    {
        Log().Error("AddBatch with {0} offsets for {1} vertices", dv.size(), v.size());
        return first;
    }
    const Vector3 lift(0.0f, LayerHeight(color, colorFactor, maplayer), 0.0f);
    AppendBatch(
        v.size(), n, color, [&](std::size_t i) { return v[i] + dv[i] + lift; },
        [&](std::size_t i) { return Vector2(v[i].x, v[i].z); });
    return first;
}

int MeshBuilder::AddBatch(std::span<const Vector3> v, std::span<const Vector2> uv, Vector3 n, Color color,
                          float colorFactor, int maplayer)
{
    const int first = VertexCount();
    // As with offsets, too few coordinates add nothing and surplus ones are ignored.
    if (uv.size() < v.size())
    {
        Log().Error("AddBatch with {0} texture coordinates for {1} vertices", uv.size(), v.size());
        return first;
    }
    const Vector3 lift(0.0f, LayerHeight(color, colorFactor, maplayer), 0.0f);
    AppendBatch(
        v.size(), n, color, [&](std::size_t i) { return v[i] + lift; }, [&](std::size_t i) { return uv[i]; });
    return first;
}

// The indices count from the start of their own vertex batch; offset is the value that batch
// returned. Indices 0, 1, 2 with offset 100 become 100, 101, 102.
void MeshBuilder::AddBatch(std::span<const int> tri, int offset)
{
    const std::size_t base = m_indices.size();
    Reserve(m_indices, base + tri.size());
    m_indices.resize(base + tri.size());
    std::int32_t* const out = m_indices.data() + base;
    for (std::size_t i = 0; i < tri.size(); ++i)
        out[i] = tri[i] + offset;
}

int MeshBuilder::AddQuad(Vector3 v0, Vector3 v1, Vector3 v2, Vector3 v3, Color color, float colorFactor,
                         Color outlineColor, float outlineWidth, int maplayer)
{
    return AddQuad(v0, v1, v2, v3, {0, 0}, {1, 0}, {1, 1}, {0, 1}, color, colorFactor, outlineColor, outlineWidth,
                   maplayer);
}

int MeshBuilder::AddQuad(Vector3 v0, Vector3 v1, Vector3 v2, Vector3 v3, Vector2 uv0, Vector2 uv1, Vector2 uv2,
                         Vector2 uv3, Color color, float colorFactor, Color outlineColor, float outlineWidth,
                         int maplayer)
{
    const int t1 = VertexCount();
    const Vector3 e01 = (v1 - v0).Normalized();
    const Vector3 e30 = (v0 - v3).Normalized();
    // The normal comes from the two edges at v0 alone, so the corners should lie in one plane.
    // Corners (0,0,0), (0,0,1), (1,0,1), (1,0,0) give a normal pointing up; the reverse order
    // gives one pointing down.
    const Vector3 n = Vector3::Cross(e30, e01).Normalized();
    // The four corners share their lift, so it is worked out once (as Add would for each).
    const Vector3 lift(0.0f, LayerHeight(color, colorFactor, maplayer), 0.0f);
    Push(v0 + lift, n, uv0, color);
    Push(v1 + lift, n, uv1, color);
    Push(v2 + lift, n, uv2, color);
    Push(v3 + lift, n, uv3, color);
    Add(t1, t1 + 1, t1 + 2);
    Add(t1, t1 + 2, t1 + 3);
    if (outlineWidth == 0.0f)
        return t1;

    // The outline is a second, larger quad. Each corner moves by the width along both of its
    // edges, away from the quad, and along the normal: in the example above v0 goes to (-w, w, -w)
    // before the lift.
    const int t2 = VertexCount();
    const Vector3 e12 = (v2 - v1).Normalized();
    const Vector3 e23 = (v3 - v2).Normalized();
    const float w = outlineWidth;
    const Vector3 outlineLift(0.0f, LayerHeight(outlineColor, colorFactor, maplayer), 0.0f);
    Push(v0 + (n + e30 - e01) * w + outlineLift, n, uv0, outlineColor);
    Push(v1 + (n + e01 - e12) * w + outlineLift, n, uv1, outlineColor);
    Push(v2 + (n + e12 - e23) * w + outlineLift, n, uv2, outlineColor);
    Push(v3 + (n + e23 - e30) * w + outlineLift, n, uv3, outlineColor);
    // Wound opposite to the main quad, so the outline faces the other way.
    Add(t2, t2 + 2, t2 + 1);
    Add(t2, t2 + 3, t2 + 2);
    // With an outline the result is the outline's first vertex; the quad itself starts at t1.
    return t2;
}

std::unique_ptr<Engine::Mesh> MeshBuilder::Build(std::string_view meshName) const
{
    auto mesh = std::make_unique<Engine::Mesh>("MeshBuilder_Build_" + std::string(meshName));
    // 16-bit indices would silently wrap past 65535 vertices and tie triangles to the wrong vertices.
    if (m_vertices.size() > kMax16BitVertices)
        mesh->SetIndexFormat(Engine::IndexFormat::UInt32);
    mesh->SetVertices(m_vertices);
    mesh->SetNormals(m_normals);
    mesh->SetUVs(m_uv);
    mesh->SetColors(m_colors);
    mesh->SetTriangles(m_indices);
    mesh->UploadMeshData(true);
    return mesh;
}

std::shared_ptr<Engine::Mesh> MeshBuilder::BuildAndClear(std::string_view meshName)
{
    // The name stays empty here because BuildAndClearInto sets it through Renew.
    auto mesh = std::make_shared<Engine::Mesh>(std::string());
    BuildAndClearInto(*mesh, meshName);
    return mesh;
}

void MeshBuilder::BuildAndClearInto(Engine::Mesh& mesh, std::string_view meshName)
{
    constexpr std::string_view kPrefix = "MeshBuilder_Build_";
    m_meshName.assign(kPrefix);
    m_meshName += meshName;
    // Before Renew and before a spare is taken, so the mesh's own former arrays can serve as the
    // replacement buffers in this same call.
    Offer(mesh.ReleaseDeviceArrays());
    mesh.Renew(m_meshName);
    if (m_vertices.size() > kMax16BitVertices)
        mesh.SetIndexFormat(Engine::IndexFormat::UInt32);
    // This must follow the index format choice above, since the hand-over empties m_vertices and
    // its size would no longer tell.
    Engine::Mesh::Arrays next = TakeLargestSpare();
    mesh.SetVertices(HandOver(m_vertices, next.Vertices));
    mesh.SetNormals(HandOver(m_normals, next.Normals));
    mesh.SetUVs(HandOver(m_uv, next.UVs));
    mesh.SetColors(HandOver(m_colors, next.Colors));

    // The mesh keeps its indices unsigned, so they are converted rather than handed over: into the spare when it
    // fits them without much slack.
    const std::size_t indexCount = m_indices.size();
    std::vector<std::uint32_t> indices;
    // For 900 indices, a spare with capacity from 900 to 1800 is used. A larger one stays in next
    // and returns to the pool, so the mesh does not hold the excess.
    if (next.Indices.capacity() >= indexCount && next.Indices.capacity() <= 2 * indexCount)
        indices = std::exchange(next.Indices, {});
    indices.assign(m_indices.begin(), m_indices.end());
    mesh.SetTriangles(std::move(indices));
    mesh.UploadMeshData(true);

    // Needed even after the hand-over: the indices were only converted, and sparsely filled
    // buffers were only copied.
    Clear();
    Offer(std::move(next)); // what the buffers did not need goes back
}

void MeshBuilder::Recycle(Engine::Mesh& mesh)
{
    Offer(mesh.ReleaseDeviceArrays());
}

// A set without storage is dropped so that it takes no slot. When the pool is full, the new set
// replaces the smallest one if it is larger, and is otherwise freed on return.
void MeshBuilder::Offer(Engine::Mesh::Arrays arrays)
{
    const std::size_t capacity = Capacity(arrays);
    if (capacity == 0)
        return;
    if (m_spares.size() < kMaxSpareSets)
    {
        m_spares.reserve(kMaxSpareSets);
        m_spares.push_back(std::move(arrays));
        return;
    }
    auto smallest = std::min_element(m_spares.begin(), m_spares.end(),
                                     [](const auto& a, const auto& b) { return Capacity(a) < Capacity(b); });
    if (Capacity(*smallest) < capacity)
        *smallest = std::move(arrays);
}

// The order of the pool carries no meaning, so the last set fills the gap. An empty pool yields
// empty arrays, and HandOver then reserves fresh storage.
Engine::Mesh::Arrays MeshBuilder::TakeLargestSpare()
{
    if (m_spares.empty())
        return {};
    auto largest = std::max_element(m_spares.begin(), m_spares.end(),
                                    [](const auto& a, const auto& b) { return Capacity(a) < Capacity(b); });
    Engine::Mesh::Arrays taken = std::move(*largest);
    // Avoids moving the last set onto itself.
    if (largest != m_spares.end() - 1)
        *largest = std::move(m_spares.back());
    m_spares.pop_back();
    return taken;
}

} // namespace Ruvadi::Core::Geometry
